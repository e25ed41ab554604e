/*
 * Polls the game master's preview number and rewrites a name and a description text when it
 * changes. The shared state is that number on GameMaster plus the show flag on BlackBoard, both
 * read in Show. The object is hidden by a zero scale rather than switched off, so the same
 * component can bring itself back.
 */
#include "game/menus/items/RewardTreasureBoxitemInformationBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(RewardTreasureBoxitemInformationBoard) {
    r.Field("ContinueItemNameText", &RewardTreasureBoxitemInformationBoard::namePath);
    r.Field("ContinueitemDescriptionNameText", &RewardTreasureBoxitemInformationBoard::descriptionPath);
}

void RewardTreasureBoxitemInformationBoard::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) {
        ItemManegerScript = hub->ItemManegerScript;
        // Cleared before Show runs, so the board starts hidden whatever number was left there
        // before.
        hub->itemPreviewNumberNow = BlackBoard::kEmptyRewardSlot;
    }
    oldItemNum = -1;
    Show();
}

void RewardTreasureBoxitemInformationBoard::Update() {
    const GameMaster* hub = gameMasterScript.Get();
    if (!hub || hub->itemPreviewNumberNow == oldItemNum) return;
    // Only a new number leads to a redraw; the show flag is read at that moment.
    Show();
    oldItemNum = hub->itemPreviewNumberNow;
}

void RewardTreasureBoxitemInformationBoard::Show() {
    const GameMaster* hub = gameMasterScript.Get();
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    const int id = hub ? hub->itemPreviewNumberNow : BlackBoard::kEmptyRewardSlot;
    if (id != BlackBoard::kEmptyRewardSlot && board && board->rewardTreasureBoxShowItemFlag) {
        // A negative number other than the empty slot leaves scale and texts as they were.
        if (id < 0) return;
        transform()->SetLocalScale(workOne);
        if (ItemManeger* items = ItemManegerScript.Get()) {
            if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueItemNameText, namePath))
                t->SetText(items->GetItemNameFromItemID(id));
            if (engine::Text* t = engine::ObjectPath::Lazy(this, ContinueitemDescriptionNameText, descriptionPath))
                t->SetText(items->GetItemDescriptionFromItemID(id));
        }
        return;
    }
    transform()->SetLocalScale(workZero);
}
