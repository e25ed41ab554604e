#pragma once
// An item list the area selection may show: one board for every item of the
// item sheet's main category 0, sub-category 0, held or not, in sheet order.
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

class AreaSelectItemSelectContent : public engine::Component {
public:
    static constexpr const char* kBoardTemplate = "UI/AreaSelectItemSelectItemBoard";

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    std::shared_ptr<const engine::Template> ContinueItemSelectNumberBoardObj;
    int itemCnt = 0;
    std::vector<int> itemList;

    void Start() override;
};
