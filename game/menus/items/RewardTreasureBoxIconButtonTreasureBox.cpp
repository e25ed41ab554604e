/*
 * Runs one reward box through choosing, opening and preview. The list menu fills in the fields and
 * calls IconInit; presses then report the choice back to the list, while the blackboard flags tell
 * Update when to lock the box and when to reveal its content. pushFlag marks a chosen box and
 * showItemFlag a revealed one.
 */
#include "game/menus/items/RewardTreasureBoxIconButtonTreasureBox.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/RewardTreasureBoxItemListSelectMenu.h"

ENGINE_REGISTER(RewardTreasureBoxIconButtonTreasureBox) {
    r.Field("iconImage", &RewardTreasureBoxIconButtonTreasureBox::iconImagePath);
    r.Method("IconInit", &RewardTreasureBoxIconButtonTreasureBox::IconInit);
    r.Method("IconButtonPush", &RewardTreasureBoxIconButtonTreasureBox::IconButtonPush);
    r.Method("IcomButtonPress", &RewardTreasureBoxIconButtonTreasureBox::IcomButtonPress);
    r.Method("IcomButtonReset", &RewardTreasureBoxIconButtonTreasureBox::IcomButtonReset);
}

// Prefers the image named by the registered path and falls back to the one on this object, so the
// result can still be null.
engine::Image* RewardTreasureBoxIconButtonTreasureBox::Icon() {
    if (engine::Image* i = engine::ObjectPath::Lazy(this, iconImage, iconImagePath)) return i;
    return gameObject()->GetComponent<engine::Image>();
}

// Expects treasureBoxCloseImage to be set already. It leaves pushFlag alone, so a choice restored
// before this call survives.
void RewardTreasureBoxIconButtonTreasureBox::IconInit() {
    showItemFlag = false;
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterScript = o->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) {
        saveManegerScript = hub->saveManegerScript;
        audioManegerScript = hub->audioManegerScript;
    }
    button = gameObject()->GetComponent<engine::Button>();
    if (engine::Image* icon = Icon()) icon->SetSprite(treasureBoxCloseImage);
    // The timer starts at minus 1.5 and the reveal waits for it to reach zero, which gives a delay
    // of 1.5 seconds.
    delayTime = -kRevealDelay;
}

void RewardTreasureBoxIconButtonTreasureBox::IcomButtonPress() {
    pushFlag = true;
    if (engine::Image* image = gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 0, 0, 1});
}

void RewardTreasureBoxIconButtonTreasureBox::IcomButtonReset() {
    pushFlag = false;
    if (engine::Image* image = gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 1});
}

void RewardTreasureBoxIconButtonTreasureBox::IconButtonPush() {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("Pickup&Clicks13 - Mono", workZero);
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    // Once the rewards are taken the choice is frozen, and a press only selects the item to
    // preview.
    if (board && board->rewardTreasureBoxItemGetFlag) {
        if (hub) hub->itemPreviewNumberNow = itemID;
        return;
    }
    RewardTreasureBoxItemListSelectMenu* list = rewardTreasureBoxItemListSelectMenuScript.Get();
    if (pushFlag) {
        if (list) list->pushCountMinus(buttonID);
        IcomButtonReset();
    } else {
        if (hub) hub->itemPreviewNumberNow = itemID;
        // With the choice full, the list resets its oldest box during this call; this box is
        // marked afterwards.
        if (list) list->pushCountPlus(buttonID);
        IcomButtonPress();
    }
}

void RewardTreasureBoxIconButtonTreasureBox::Update() {
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return;
    engine::Button* b = button.Get();
    // Locks the boxes that were not chosen; chosen ones stay pressable for the preview.
    if (b && b->interactable() && board->rewardTreasureBoxItemGetFlag && !pushFlag) b->SetInteractable(false);
    if (!board->rewardTreasureBoxShowItemFlag || showItemFlag) return;
    const bool pressable = b && b->interactable();
    // After the opening, an unchosen and locked box never starts its timer. If showing is allowed
    // before the opening, this test does not hold and unchosen boxes are revealed too.
    if (!pressable && !pushFlag && board->rewardTreasureBoxItemGetFlag) return;
    delayTime += engine::Time::DeltaTime();
    if (delayTime < 0) return;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("OpenChest13- Mono", workZero);
    if (engine::Image* icon = Icon()) icon->SetSprite(iconImageData);
    // Ends the countdown for good, so the sound and the sprite change happen once per IconInit.
    showItemFlag = true;
}
