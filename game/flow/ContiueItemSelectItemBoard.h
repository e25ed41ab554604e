#pragma once
// One row of the continue-item list: the item's name, description and the
// number held, filled when the row starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameMaster;
class ItemManeger;
class SaveManeger;

class ContiueItemSelectItemBoard : public engine::Component {
public:
    int itemID = 0;  // set by the list
    engine::Ref<engine::Text> ContinueItemNameText;
    engine::Ref<engine::Text> ContinueitemDescriptionNameText;
    engine::Ref<engine::Text> ContinueItemCountText;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    // Where the template names the three texts (paths from this object).
    std::string namePath;
    std::string descriptionPath;
    std::string countPath;

    void Start() override;
};
