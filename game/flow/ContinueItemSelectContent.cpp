#include "game/flow/ContinueItemSelectContent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "game/data/ItemManeger.h"
#include "game/flow/ContiueItemSelectItemBoard.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(ContinueItemSelectContent) {}

void ContinueItemSelectContent::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) ItemManegerScript = hub->ItemManegerScript;
    ItemManeger* items = ItemManegerScript.Get();
    if (!items) {
        engine::Log::Warning("ContinueItemSelectContent: no item manager; the list stays empty");
        return;
    }
    ContinueItemSelectNumberBoardObj = engine::Template::Load(kRowTemplate);
    itemList =
        items->GetItemListFromItemCategory(GameMaster::kContinueItemCategory, GameMaster::kContinueItemSubCategory);
    items->maxItem = static_cast<int>(itemList.size());
    if (!ContinueItemSelectNumberBoardObj) return;  // the missing template is logged once by its loader
    for (const int id : itemList) {
        engine::GameObject* row = ContinueItemSelectNumberBoardObj->Instantiate(world(), transform());
        if (!row) continue;
        if (auto* board = row->GetComponent<ContiueItemSelectItemBoard>()) board->itemID = id;
    }
}
