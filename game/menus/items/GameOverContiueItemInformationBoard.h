#pragma once
// The board beside the continue items: the chosen item's name, description and
// the number held, redrawn in the frame after the choice changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameMaster;
class ItemManeger;

class GameOverContiueItemInformationBoard : public engine::Component {
public:
    engine::Ref<engine::Text> ContinueItemNameText;
    engine::Ref<engine::Text> ContinueitemDescriptionNameText;
    engine::Ref<engine::Text> itemCount;
    std::string namePath;
    std::string descriptionPath;
    std::string countPath;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    int oldItemNum = -1;

    void Start() override;
    void Update() override;

private:
    void Show();
};
