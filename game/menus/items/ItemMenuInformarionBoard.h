#pragma once
// The item menu's text board: name, description, stock and maximum of the
// selected item, with a gear sub-board naming where a gear item is worn.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameMaster;

class ItemMenuInformarionBoard : public engine::Component {
public:
    engine::Ref<engine::Text> ContinueItemNameText;
    engine::Ref<engine::Text> ContinueitemDescriptionNameText;
    engine::Ref<engine::Text> ContinueItemCountText;
    engine::Ref<engine::Text> ContinueItemMaxCountText;
    engine::Ref<engine::GameObject> GearItemInformatoinBoardObj;
    engine::Ref<engine::Text> GearItemNameText;
    engine::Ref<engine::Text> GearItemDescriptionNameText;
    engine::Ref<engine::Text> GearItemEquipPosText;
    // Where a gear item is worn, by gear sub-category (translation keys).
    std::array<std::string, 4> gearPosName{"頭", "背", "背", "顔"};
    int oldPreviweNum = -1;
    engine::Ref<GameMaster> gameMasterScript;

    // Paths from this object (template fields).
    std::string namePath, descriptionPath, countPath, maxCountPath;
    std::string gearBoardPath, gearNamePath, gearDescriptionPath, gearPosPath;

    void Start() override;
    void Update() override;
    void BoardFill();
};
