/*
 * Deals the boss reward into a fixed row of boxes and keeps track of which are chosen. Start pads
 * and shuffles the items, stores them on the blackboard and builds one box per slot, restoring
 * choices already recorded there. The boxes then call pushCountPlus and pushCountMinus, which keep
 * the count and the press order in pushButtonList.
 */
#include "game/menus/items/RewardTreasureBoxItemListSelectMenu.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/RewardTreasureBoxIconButtonTreasureBox.h"

ENGINE_REGISTER(RewardTreasureBoxItemListSelectMenu) {
    r.Field("contentObject", &RewardTreasureBoxItemListSelectMenu::contentObjectPath);
    r.Field("treasureBoxCloseImage", &RewardTreasureBoxItemListSelectMenu::treasureBoxCloseImage);
    r.Field("treasureBoxNoitemImage", &RewardTreasureBoxItemListSelectMenu::treasureBoxNoitemImage);
    r.Method("pushCountPlus", &RewardTreasureBoxItemListSelectMenu::pushCountPlus);
    r.Method("pushCountMinus", &RewardTreasureBoxItemListSelectMenu::pushCountMinus);
    r.Method("pushNUmberCheck", &RewardTreasureBoxItemListSelectMenu::pushNUmberCheck);
}

void RewardTreasureBoxItemListSelectMenu::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    }
    GameMaster* hub = gameMasterScript.Get();
    if (hub) {
        StageResultManegerScript = hub->StageResultManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
    }
    pressButtonBack = nullptr;
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    if (!board || !items) {
        engine::Log::Warning("RewardTreasureBoxItemListSelectMenu: no flag board or item manager; no box is dealt");
        return;
    }
    contensButtonObj = engine::Template::Load(kButtonTemplate);
    itemList = items->GetItemListFromBossTreasureBoxItem();
    auto& slots = board->randomItemList;
    // A short roll is filled up with SP bags: five items take slots 0 to 4 and the rest get item
    // 74. Items beyond the last slot are dropped.
    for (int i = 0; i < BlackBoard::kRewardSlotCount; ++i)
        slots[i] = i < static_cast<int>(itemList.size()) ? itemList[i] : kSpBagItemID;
    // Swaps each slot with a randomly picked one. Nothing is overwritten, so the dealt items stay
    // the same and only their places change.
    for (int i = 0; i < BlackBoard::kRewardSlotCount; ++i) {
        index = engine::Random::Range(0, BlackBoard::kRewardSlotCount);
        cash = slots[i];
        slots[i] = slots[index];
        slots[index] = cash;
    }
    // Recounted from the stored choices, so the number agrees with the boxes marked again below.
    board->rewardTreasureBoxSelectCount = static_cast<int>(board->pushButtonList.size());
    engine::Transform* content = engine::ObjectPath::Lazy(this, contentObject, contentObjectPath);
    if (!content) content = transform();
    for (int i = 0; i < BlackBoard::kRewardSlotCount; ++i) {
        // A slot whose box cannot be built stays null, and pushCountPlus checks for that before
        // resetting a box.
        buttonScript[i] = nullptr;
        if (!contensButtonObj) continue;
        engine::GameObject* o = contensButtonObj->Instantiate(world(), content);
        auto* box = o ? o->GetComponent<RewardTreasureBoxIconButtonTreasureBox>() : nullptr;
        if (!box) continue;
        buttonScript[i] = box;
        box->treasureBoxCloseImage = treasureBoxCloseImage;
        box->treasureBoxNoitemImage = treasureBoxNoitemImage;
        box->itemID = slots[i];
        // An empty slot has no item icon to look up and gets the no-item image instead.
        box->iconImageData =
            slots[i] == BlackBoard::kEmptyRewardSlot ? treasureBoxNoitemImage : items->Item2dIconGet(slots[i]);
        box->rewardTreasureBoxItemListSelectMenuScript = this;
        box->pushFlag = false;
        // The slot index doubles as the id kept in pushButtonList and as the index into
        // buttonScript, so the three must stay aligned.
        box->buttonID = i;
        if (board->RewardTreasurePushCheck(i)) box->IcomButtonPress();
        // Comes after the fields are filled because it applies the closed image at once.
        box->IconInit();
    }
    items->maxItem = BlackBoard::kRewardSlotCount;
}

// Below the limit the count rises; at the limit the oldest choice gives way and the count stays.
// With a limit of 2 and choices 3 and 5, pressing 1 resets box 3 and leaves 5 and 1. The new id
// goes to the end, which keeps the list in press order.
void RewardTreasureBoxItemListSelectMenu::pushCountPlus(int id) {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return;
    if (board->rewardTreasureBoxSelectCount < board->rewardTreasureBoxMaxCount) {
        ++board->rewardTreasureBoxSelectCount;
    } else if (!board->pushButtonList.empty()) {
        const int first = board->pushButtonList.front();
        if (first >= 0 && first < BlackBoard::kRewardSlotCount)
            if (RewardTreasureBoxIconButtonTreasureBox* box = buttonScript[first].Get()) box->IcomButtonReset();
        board->pushButtonList.erase(board->pushButtonList.begin());
    }
    board->pushButtonList.push_back(id);
}

// Removes the id wherever it stands in the list, so the remaining choices keep their order. A
// count already at zero is left there.
void RewardTreasureBoxItemListSelectMenu::pushCountMinus(int id) {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board || board->rewardTreasureBoxSelectCount <= 0) return;
    --board->rewardTreasureBoxSelectCount;
    auto& list = board->pushButtonList;
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}

bool RewardTreasureBoxItemListSelectMenu::pushNUmberCheck(int id) {
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    return board &&
           std::find(board->pushButtonList.begin(), board->pushButtonList.end(), id) != board->pushButtonList.end();
}
