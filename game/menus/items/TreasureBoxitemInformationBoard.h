#pragma once
// The board beside a treasure or stock list: the previewed item's name and
// description, redrawn in the frame after the preview changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameMaster;
class ItemManeger;

class TreasureBoxitemInformationBoard : public engine::Component {
public:
    engine::Ref<engine::Text> ContinueItemNameText;
    engine::Ref<engine::Text> ContinueitemDescriptionNameText;
    std::string namePath;
    std::string descriptionPath;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    int oldItemNum = -1;

    void Start() override;
    void Update() override;

protected:
    // Fills the board for the previewed item.
    virtual void Show();
};
