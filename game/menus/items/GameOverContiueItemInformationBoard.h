#pragma once
// The board beside the continue items: the chosen item's name, description and
// the number held, redrawn in the frame after the choice changes.
#include <string>

#include "engine/core/Object.h"
#include "game/menus/items/TreasureBoxitemInformationBoard.h"

namespace engine {
class Text;
}
class GameOverContiueItemInformationBoard : public TreasureBoxitemInformationBoard {
public:
    engine::Ref<engine::Text> itemCount;
    std::string countPath;

protected:
    void Show() override;
};
