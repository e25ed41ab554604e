/*
 * Checks how BlackBoard counts and lists its reward slots and stores the gift list, on a bare
 * engine with no scene loaded.
 */
#include "game/flow/BlackBoard.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

namespace {

class BlackBoardTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // The engine has to be declared above the board, because members are initialised in order and
    // this initialiser uses its world.
    BlackBoard* board = engine.world().CreateGameObject("GameMaster")->AddComponent<BlackBoard>();
};

TEST_F(BlackBoardTest, RewardSlotsHoldZeroBeforeTheFirstDeal) {
    for (int id : board->randomItemList) EXPECT_EQ(id, 0);
    // An ID of 0 still counts as a filled slot; only kEmptyRewardSlot marks an empty one.
    EXPECT_EQ(board->RewardTreasureBoxOpenBoxItemCountGet(), 8);
    board->RewardTreasureBoxOpenBoxEnufCount();
    EXPECT_EQ(board->pushButtonList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(board->initScreenFlag);
    EXPECT_EQ(board->minimapScale, 0.0f);
    EXPECT_TRUE(board->pet01GetItemListBuffer.empty());
}

TEST_F(BlackBoardTest, OpenedBoxesAreListedAgainOnEverySweep) {
    // Slots 1 and 3 are empty, which leaves 8 - 2 = 6.
    board->randomItemList = {74, BlackBoard::kEmptyRewardSlot, 3, BlackBoard::kEmptyRewardSlot, 5, 6, 7, 8};
    EXPECT_EQ(board->RewardTreasureBoxOpenBoxItemCountGet(), 6);
    board->RewardTreasureBoxOpenBoxEnufCount();
    EXPECT_EQ(board->pushButtonList, (std::vector<int>{0, 2, 4, 5, 6, 7}));
    // A sweep appends without clearing, so the six indices become twelve.
    board->RewardTreasureBoxOpenBoxEnufCount();
    EXPECT_EQ(board->pushButtonList.size(), 12u);
    EXPECT_TRUE(board->RewardTreasurePushCheck(2));
    EXPECT_FALSE(board->RewardTreasurePushCheck(1));
    // This replaces the list instead of appending, and includes the empty slots.
    board->RewardTreasureAllButtonPush();
    EXPECT_EQ(board->pushButtonList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(BlackBoardTest, GiftListIsACopy) {
    std::vector<int> roll{63, 12, 4};
    board->Pet01GetItemListBufferSet(roll);
    roll[0] = 1;
    roll.push_back(9);
    EXPECT_EQ(board->Pet01GetItemListBufferGet(), (std::vector<int>{63, 12, 4}));
}

}  // namespace
