#pragma once
// The content of the continue-item list: one row for every continue item of
// the item sheet (main category 3, sub-category 0), held or not, in sheet order.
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

class ContinueItemSelectContent : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "UI/ContiueItemSelectItemBoard";

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    std::shared_ptr<const engine::Template> ContinueItemSelectNumberBoardObj;
    int itemCnt = 0;
    std::vector<int> itemList;

    void Start() override;
};
