/*
 * Looks up one item by itemID at start and writes its name and description into two texts found by
 * path. There is no Update, so setting itemID after Start has run changes nothing on screen.
 */
#include "game/menus/items/SelectItemOnlyBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(SelectItemOnlyBoard) {
    r.Field("itemID", &SelectItemOnlyBoard::itemID);
    r.Field("ContinueItemNameText", &SelectItemOnlyBoard::namePath);
    r.Field("ContinueitemDescriptionNameText", &SelectItemOnlyBoard::descriptionPath);
}

void SelectItemOnlyBoard::Start() {
    engine::GameObject* o = engine::Find("GameMaster");
    GameMaster* hub = o ? o->GetComponent<GameMaster>() : nullptr;
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    // Object, game master and item manager must all be there; otherwise the texts stay untouched.
    if (!items) return;
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueItemNameText, namePath))
        t->SetText(items->GetItemNameFromItemID(itemID));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueitemDescriptionNameText, descriptionPath))
        t->SetText(items->GetItemDescriptionFromItemID(itemID));
}
