/*
 * Follows the game master's preview number and writes that item's name and description into two
 * texts. Start draws once, then Update redraws whenever the number differs from oldItemNum. Unlike
 * the reward board it has no hidden state and leaves the number on the game master alone.
 */
#include "game/menus/items/TreasureBoxitemInformationBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(TreasureBoxitemInformationBoard) {
    r.Field("ContinueItemNameText", &TreasureBoxitemInformationBoard::namePath);
    r.Field("ContinueitemDescriptionNameText", &TreasureBoxitemInformationBoard::descriptionPath);
}

void TreasureBoxitemInformationBoard::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) ItemManegerScript = hub->ItemManegerScript;
    // With -1 remembered, the first Update draws again unless the preview number is itself -1.
    oldItemNum = -1;
    Show();
}

void TreasureBoxitemInformationBoard::Update() {
    const GameMaster* hub = gameMasterScript.Get();
    if (!hub || hub->itemPreviewNumberNow == oldItemNum) return;
    Show();
    oldItemNum = hub->itemPreviewNumberNow;
}

void TreasureBoxitemInformationBoard::Show() {
    const GameMaster* hub = gameMasterScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    // Without either manager the texts keep their content.
    if (!hub || !items) return;
    const int id = hub->itemPreviewNumberNow;
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueItemNameText, namePath))
        t->SetText(items->GetItemNameFromItemID(id));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueitemDescriptionNameText, descriptionPath))
        t->SetText(items->GetItemDescriptionFromItemID(id));
}
