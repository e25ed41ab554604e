#pragma once
// Rows (name, description, number held) for the consumables of sub-category 0
// held now.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
}
class GameMaster;
class ItemManeger;

class UseItemToBoxSelectContent : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "UI/AreaSelectItemSelectItemBoard";

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    std::shared_ptr<const engine::Template> ContinueItemSelectNumberBoardObj;
    int itemCnt = 0;
    std::vector<int> itemList;

    void Start() override;
};
