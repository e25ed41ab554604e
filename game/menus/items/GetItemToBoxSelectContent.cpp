#include "game/menus/items/GetItemToBoxSelectContent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemSelectContent.h"

ENGINE_REGISTER(GetItemToBoxSelectContent) {}

void GetItemToBoxSelectContent::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) ItemManegerScript = hub->ItemManegerScript;
    ItemManeger* items = ItemManegerScript.Get();
    if (!items) {
        engine::Log::Warning("GetItemToBoxSelectContent: no item manager; the list stays empty");
        return;
    }
    ContinueItemSelectNumberBoardObj = engine::Template::Load(kRowTemplate);
    itemList = items->GetItemDataTableCheckOut();
    std::vector<int> rows;
    for (const int id : itemList)
        if (items->MaxItemCapacityCheck(id, 1)) rows.push_back(id);
    const int made = ContinueItemSelectNumberBoardObj
                         ? ItemSelectContent::BoardsMake(world(), *ContinueItemSelectNumberBoardObj, transform(), rows)
                         : 0;
    items->maxItem = made;
}
