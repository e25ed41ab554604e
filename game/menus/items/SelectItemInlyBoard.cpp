/*
 * Fills three texts once, at start, with the name, description and count that the item manager
 * returns for itemID. The manager is reached through the GameMaster object, and nothing is
 * refreshed later, so a change in the count does not show until a new board starts.
 */
#include "game/menus/items/SelectItemInlyBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(SelectItemInlyBoard) {
    r.Field("itemID", &SelectItemInlyBoard::itemID);
    r.Field("ContinueItemNameText", &SelectItemInlyBoard::namePath);
    r.Field("ContinueitemDescriptionNameText", &SelectItemInlyBoard::descriptionPath);
    r.Field("ContinueItemCountText", &SelectItemInlyBoard::countPath);
}

void SelectItemInlyBoard::Start() {
    engine::GameObject* o = engine::Find("GameMaster");
    GameMaster* hub = o ? o->GetComponent<GameMaster>() : nullptr;
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    // A break at any link of the lookup ends here, and the texts keep their earlier content.
    if (!items) return;
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueItemNameText, namePath))
        t->SetText(items->GetItemNameFromItemID(itemID));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueitemDescriptionNameText, descriptionPath))
        t->SetText(items->GetItemDescriptionFromItemID(itemID));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueItemCountText, countPath))
        t->SetText(std::to_string(items->GetItemCountFromItemID(itemID)));
}
