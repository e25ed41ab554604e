/*
 * On start it takes the item manager from the hub, asks the subclass for its item ids and makes
 * one board row under this object for each id that passes RowFor.
 */
#include "game/menus/items/ItemRowListContent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemSelectContent.h"

void ItemRowListContent::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) ItemManegerScript = hub->ItemManegerScript;
    ItemManeger* items = ItemManegerScript.Get();
    if (!items) {
        engine::Log::Warning(ListName(), ": no item manager; the list stays empty");
        return;
    }
    ContinueItemSelectNumberBoardObj = engine::Template::Load(RowTemplate());
    itemList = ListItems(*items);
    std::vector<int> rows;
    for (const int id : itemList)
        if (RowFor(*items, id)) rows.push_back(id);
    // A missing row template is logged once by its loader.
    const int made = ContinueItemSelectNumberBoardObj
                         ? ItemSelectContent::BoardsMake(world(), *ContinueItemSelectNumberBoardObj, transform(), rows)
                         : 0;
    // With 10 listed ids of which 4 pass RowFor, maxItem becomes 10 when the whole list counts,
    // otherwise the rows made, at most 4, or 0 without a template.
    items->maxItem = CountsWholeList() ? static_cast<int>(itemList.size()) : made;
}
