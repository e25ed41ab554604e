/*
 * Fills one list row a single time, in Start: it takes the item manager from the hub, then looks
 * up name, description and count by itemID. The itemID has to be set before Start runs, since
 * nothing here writes the texts again when it changes.
 */
#include "game/flow/ContiueItemSelectItemBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(ContiueItemSelectItemBoard) {
    r.Field("itemID", &ContiueItemSelectItemBoard::itemID);
    r.Field("ContinueItemNameText", &ContiueItemSelectItemBoard::namePath);
    r.Field("ContinueitemDescriptionNameText", &ContiueItemSelectItemBoard::descriptionPath);
    r.Field("ContinueItemCountText", &ContiueItemSelectItemBoard::countPath);
}

void ContiueItemSelectItemBoard::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    if (GameMaster* hub = gameMasterScript.Get()) {
        // GameMaster fills these two references in its own Start, so the row gets a manager only
        // if the hub has started first.
        saveManegerScript = hub->saveManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
    }
    ItemManeger* items = ItemManegerScript.Get();
    // Without an item manager the three texts are left untouched.
    if (!items) return;
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueItemNameText, namePath))
        t->SetText(items->GetItemNameFromItemID(itemID));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueitemDescriptionNameText, descriptionPath))
        t->SetText(items->GetItemDescriptionFromItemID(itemID));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueItemCountText, countPath))
        t->SetText(std::to_string(items->GetItemCountFromItemID(itemID)));
}
