#include "game/menus/home/AreaSelectItemSelectContent.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "game/data/ItemManeger.h"
#include "game/flow/ContiueItemSelectItemBoard.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(AreaSelectItemSelectContent) {}

void AreaSelectItemSelectContent::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) ItemManegerScript = hub->ItemManegerScript;
    ItemManeger* items = ItemManegerScript.Get();
    if (!items) return;
    ContinueItemSelectNumberBoardObj = engine::Template::Load(kBoardTemplate);
    itemList = items->GetItemListFromItemCategory(0, 0);
    items->maxItem = static_cast<int>(itemList.size());
    if (!ContinueItemSelectNumberBoardObj) return;
    for (const int id : itemList) {
        engine::GameObject* row = ContinueItemSelectNumberBoardObj->Instantiate(world(), transform());
        if (!row) continue;
        if (auto* board = row->GetComponent<ContiueItemSelectItemBoard>()) board->itemID = id;
    }
}
