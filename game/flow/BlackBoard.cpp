#include "game/flow/BlackBoard.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(BlackBoard) {
    r.Method("RewardTreasurePushCheck", &BlackBoard::RewardTreasurePushCheck);
    r.Method("RewardTreasureAllButtonPush", &BlackBoard::RewardTreasureAllButtonPush);
    r.Method("RewardTreasureBoxOpenBoxEnufCount", &BlackBoard::RewardTreasureBoxOpenBoxEnufCount);
    r.Method("RewardTreasureBoxOpenBoxItemCountGet", &BlackBoard::RewardTreasureBoxOpenBoxItemCountGet);
}

void BlackBoard::Awake() {
    // The screen set-up is applied again after every load of the main scene.
    initScreenFlag = false;
}

void BlackBoard::Pet01GetItemListBufferSet(const std::vector<int>& itemList) {
    // A copy: the caller reuses its roll buffer for the next gift.
    pet01GetItemListBuffer.assign(itemList.begin(), itemList.end());
}

bool BlackBoard::RewardTreasurePushCheck(int num) {
    return std::find(pushButtonList.begin(), pushButtonList.end(), num) != pushButtonList.end();
}

void BlackBoard::RewardTreasureAllButtonPush() {
    pushButtonList.clear();
    for (int i = 0; i < kRewardSlotCount; ++i) pushButtonList.push_back(i);
}

void BlackBoard::RewardTreasureBoxOpenBoxEnufCount() {
    // Appends without clearing: a second call lists the filled boxes again.
    for (int i = 0; i < kRewardSlotCount; ++i)
        if (randomItemList[i] != kEmptyRewardSlot) pushButtonList.push_back(i);
}

int BlackBoard::RewardTreasureBoxOpenBoxItemCountGet() {
    return static_cast<int>(
        std::count_if(randomItemList.begin(), randomItemList.end(), [](int id) { return id != kEmptyRewardSlot; }));
}
