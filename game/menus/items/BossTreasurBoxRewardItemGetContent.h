#pragma once
// Rows of single-item boards for every entry of the current roll (what the
// chosen reward boxes held).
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

class BossTreasurBoxRewardItemGetContent : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "UI/SelectItemOnlyBoard";

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    std::shared_ptr<const engine::Template> ContinueItemSelectNumberBoardObj;
    int itemCnt = 0;
    std::vector<int> itemList;

    void Start() override;
};
