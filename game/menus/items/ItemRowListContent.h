#pragma once
// The item lists made of one board row per item: they differ only in the row
// template, which items they list, which of those get a row and what the item
// manager counts as the list's length.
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

class ItemRowListContent : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    std::shared_ptr<const engine::Template> ContinueItemSelectNumberBoardObj;
    int itemCnt = 0;
    std::vector<int> itemList;

    void Start() override;

protected:
    // The list's class name, for the log.
    virtual const char* ListName() const = 0;
    virtual const char* RowTemplate() const = 0;
    virtual std::vector<int> ListItems(ItemManeger& items) const = 0;
    // Which listed items get a row: every one unless a list says otherwise.
    virtual bool RowFor(ItemManeger& /*items*/, int /*itemID*/) const { return true; }
    // The item manager's count: the rows made, or the whole list.
    virtual bool CountsWholeList() const { return false; }
};
