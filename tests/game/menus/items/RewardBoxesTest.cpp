// The result's reward boxes on the shipped main scene: the deal (the roll padded
// with SP bags), choosing and unchoosing boxes, the get button's refusal and
// the opening that hands the items and the bonus SP over, the rank boost shown
// and counted down, and the way back to the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/BossTreasurBoxReward.h"
#include "game/menus/items/RewardTreasureBoxIconButtonTreasureBox.h"
#include "game/menus/items/RewardTreasureBoxItemListSelectMenu.h"
#include "game/stage/DropItems.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Item ID that fills the boxes left over when the roll has fewer than eight items.
constexpr int kSpBag = 74;

// Boots the main scene for each test and keeps pointers to the objects the reward flow passes
// through: the roll in ItemManeger, the picks and choices on BlackBoard, and the screens in
// UIManeger.
class RewardBoxesTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        gametest::MainSceneTest::SetUp();
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        items = On<ItemManeger>("ItemManeger");
        levels = On<LevelManeger>("LevelManeger");
        board = hub ? hub->gameMasterBaclCoardScript.Get() : nullptr;
        // Everything is checked before the first use, since the next line already goes through ui.
        ASSERT_TRUE(hub && ui && items && levels && board);
        ui->MenuButtonAllScaleOut("dummy");
        Run(0.6);
    }
    // The box screen dealt from `roll` with `picks` picks, built and started.
    RewardTreasureBoxItemListSelectMenu* BoxScreen(const std::vector<int>& roll, int picks) {
        // The roll, the number of picks and an empty choice list must be in place before the open
        // call, because the deal is made from them.
        items->tblData = roll;
        board->rewardTreasureBoxMaxCount = picks;
        board->pushButtonList.clear();
        ui->BattleResultTresureBoxOpen();
        Step(2);
        // Gives null when the part is not on screen, so callers assert on the result before going
        // on.
        engine::GameObject* part = ui->FindShownPart("RewardTreasureBoxItemListSelectMenu");
        return part ? part->GetComponent<RewardTreasureBoxItemListSelectMenu>() : nullptr;
    }
    // A null list gives a null box, but the index is not checked and must stay within the eight
    // boxes.
    static RewardTreasureBoxIconButtonTreasureBox* Box(RewardTreasureBoxItemListSelectMenu* list, int i) {
        return list ? list->buttonScript[static_cast<size_t>(i)].Get() : nullptr;
    }
    static engine::Color Tint(RewardTreasureBoxIconButtonTreasureBox* box) {
        return box->gameObject()->GetComponent<engine::Image>()->color();
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    ItemManeger* items = nullptr;
    LevelManeger* levels = nullptr;
    BlackBoard* board = nullptr;
};

TEST_F(RewardBoxesTest, ARollOfThreeIsDealtWithFiveSpBagsIntoEightBoxes) {
    const std::vector<int> roll = {0, 1, 2};
    RewardTreasureBoxItemListSelectMenu* list = BoxScreen(roll, 3);
    ASSERT_NE(list, nullptr);
    // The dealt order is left open, so a sorted copy is compared. The bag's ID 74 is larger than
    // the rolled IDs 0 to 2, which puts the five bags at the end.
    std::vector<int> dealt(board->randomItemList.begin(), board->randomItemList.end());
    std::vector<int> want = {0, 1, 2, kSpBag, kSpBag, kSpBag, kSpBag, kSpBag};
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, want);
    EXPECT_EQ(items->maxItem, 8);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(Box(list, i), nullptr);
        // Box i carries entry i of the deal, so a position in the choice list also names the item.
        EXPECT_EQ(Box(list, i)->itemID, board->randomItemList[static_cast<size_t>(i)]);
        EXPECT_FALSE(Box(list, i)->pushFlag);
    }
    EXPECT_EQ(board->RewardTreasureBoxOpenBoxItemCountGet(), 8) << "no box is dealt empty";
}

TEST_F(RewardBoxesTest, OneBoxMoreThanThePicksDropsTheFirstChoiceAndAChosenBoxUnchooses) {
    RewardTreasureBoxItemListSelectMenu* list = BoxScreen({5, 6}, 2);
    ASSERT_NE(list, nullptr);
    Box(list, 0)->IconButtonPush();
    Box(list, 1)->IconButtonPush();
    Box(list, 2)->IconButtonPush();
    // The choices form a queue. With two picks, pressing 0, 1 and 2 gives {0}, {0, 1} and then {1,
    // 2}, as the oldest choice makes room.
    EXPECT_EQ(board->pushButtonList, (std::vector<int>{1, 2}));
    EXPECT_EQ(board->rewardTreasureBoxSelectCount, 2);
    EXPECT_FALSE(Box(list, 0)->pushFlag);
    // Green tells the two tints apart: it is 1 in white and 0 in red.
    EXPECT_EQ(Tint(Box(list, 0)).g, 1.0f) << "the dropped box is white again";
    EXPECT_EQ(Tint(Box(list, 2)).g, 0.0f) << "a chosen box is red";
    // Pressing a box that is already chosen takes it out of the list and leaves the other choice
    // alone.
    Box(list, 1)->IconButtonPush();
    EXPECT_EQ(board->pushButtonList, (std::vector<int>{2}));
    EXPECT_EQ(board->rewardTreasureBoxSelectCount, 1);
}

TEST_F(RewardBoxesTest, TooFewChosenOnlyPostsTheShortMessage) {
    RewardTreasureBoxItemListSelectMenu* list = BoxScreen({5}, 2);
    ASSERT_NE(list, nullptr);
    Box(list, 3)->IconButtonPush();
    // Cleared after the box press, so a set flag can only come from the get button.
    ui->SPshotegeMessageFlag = false;
    ui->RewardTreasureBoxItemGet();
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_FALSE(board->rewardTreasureBoxItemGetFlag);
    // The get button stays on screen, so the player can choose another box and press again.
    EXPECT_NE(ui->FindShownPart("ItemGettMenuButton"), nullptr);
}

TEST_F(RewardBoxesTest, OpeningHandsTheChosenItemsAndBonusSpOverAndTheOkLeadsBackToTheMenus) {
    const int potion = 0;
    // Starting from an empty stock lets the later counts be read as what this opening handed over.
    items->ItemCountRewrite(potion, 0);
    RewardTreasureBoxItemListSelectMenu* list = BoxScreen({potion}, 2);
    ASSERT_NE(list, nullptr);
    int potionBox = -1, bagBox = -1;
    for (int i = 0; i < 8; ++i) {
        // The roll holds a single potion, so the other seven boxes are bags and the first of them
        // will do.
        if (Box(list, i)->itemID == potion) potionBox = i;
        else if (bagBox < 0) bagBox = i;
    }
    ASSERT_GE(potionBox, 0);
    // The order of the presses matters: the reward list checked below has the potion first and the
    // bag second.
    Box(list, potionBox)->IconButtonPush();
    Box(list, bagBox)->IconButtonPush();
    // With a factor of 1 the SP gained can be compared directly with rewardBonusSP.
    levels->SPgetDouble = 1;  // as the heroine of the play left it
    levels->getExpSP = 0;
    ui->RewardTreasureBoxItemGet();
    EXPECT_TRUE(board->rewardTreasureBoxItemGetFlag);
    // tblData held the roll until now; the get button replaces it with the contents of the chosen
    // boxes.
    EXPECT_EQ(items->tblData, (std::vector<int>{potion, kSpBag}));
    EXPECT_GT(items->rewardBonusSP, 0);
    Step(2);
    EXPECT_EQ(ui->FindShownPart("ItemGettMenuButton"), nullptr);
    EXPECT_NE(ui->FindShownPart("BossTreasurBoxReward"), nullptr) << "the chest stands";
    Run(1.0);
    EXPECT_EQ(items->GetItemCountFromItemID(potion), 0) << "nothing is handed over before 1.6 s";
    // Brings the time since the press to a little over 1.7 s, past the moment of the hand-over.
    Run(0.7);
    EXPECT_EQ(items->GetItemCountFromItemID(potion), 1);
    EXPECT_EQ(items->GetItemCountFromItemID(kSpBag), 0) << "an SP bag is never stocked";
    EXPECT_EQ(levels->getExpSP, items->rewardBonusSP) << "the bonus is gained as SP";
    EXPECT_NE(ui->FindShownPart("MultipleDigitsSPGetBonusSPLineImage"), nullptr);
    engine::GameObject* chest = ui->FindShownPart("BossTreasurBoxReward");
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetComponent<BossTreasurBoxReward>()->DropsMade(), 2);
    // Unchosen boxes cannot be pressed any more; the chosen ones show what they held.
    EXPECT_TRUE(Box(list, potionBox)->showItemFlag);
    // Finds a box that was not chosen by stepping past the bag if needed: with the potion in 7 and
    // the bag in 0, box 1 is taken.
    const int other = (potionBox + 1) % 8 == bagBox ? (potionBox + 2) % 8 : (potionBox + 1) % 8;
    EXPECT_FALSE(Box(list, other)->showItemFlag);
    ASSERT_NE(ui->FindShownPart("RewardTreasureBoxItemOKButton"), nullptr);
    // Set to true first, so the false expected below proves that leaving the result changed it.
    hub->isGamePlay = true;
    ui->ResultMenuInit();
    Run(1.0);
    EXPECT_FALSE(hub->isGamePlay) << "the result leads back to the menus";
    EXPECT_TRUE(Saw("back to the top"));
}

TEST_F(RewardBoxesTest, EightPicksOpenEveryBoxWhateverWasChosen) {
    RewardTreasureBoxItemListSelectMenu* list = BoxScreen({1, 2, 3}, 8);
    ASSERT_NE(list, nullptr);
    // No box has been pressed; with as many picks as boxes the get button fills the choice list
    // itself.
    ui->RewardTreasureBoxItemGet();
    EXPECT_EQ(board->pushButtonList.size(), 8u);
    EXPECT_EQ(items->tblData.size(), 8u);
}

TEST_F(RewardBoxesTest, TheRankBoostRaisesThePicksShowsItsImageAndCountsDown) {
    board->BoostChanceBattleRandUp = 2;
    ui->TowerModeResultRewardPush();
    EXPECT_GE(board->rewardTreasureBoxMaxCount, 4) << "rank A or better";
    EXPECT_EQ(items->tblData.size(), 8u) << "the roll is padded to eight";
    Step();
    EXPECT_NE(ui->FindShownPart("BoostChanceEffect"), nullptr);
    // While the boost image is shown the box menu must not be open yet.
    EXPECT_NE(ui->MenuScriptName(), "TowerBattleResulrTreasureMenu");
    Run(3.1);
    // Showing the boost uses up one of the two.
    EXPECT_EQ(board->BoostChanceBattleRandUp, 1);
    EXPECT_EQ(ui->MenuScriptName(), "TowerBattleResulrTreasureMenu");

    board->BoostChanceBattleRandUp = 0;
    ui->TowerModeResultRewardPush();
    // No frame is stepped here, so the menu has to be open when the call returns.
    EXPECT_EQ(ui->MenuScriptName(), "TowerBattleResulrTreasureMenu") << "without the boost it opens at once";
}

TEST_F(RewardBoxesTest, ASecondGetPressWhileTheBoxesOpenGrantsNothingTwice) {
    const int potion = 0;
    items->ItemCountRewrite(potion, 0);
    // Eight picks let the get button work without any box being pressed first.
    RewardTreasureBoxItemListSelectMenu* list = BoxScreen({potion}, 8);
    ASSERT_NE(list, nullptr);
    ui->RewardTreasureBoxItemGet();
    // Both presses fall in the same frame, before any of the opening's delays have run.
    ui->RewardTreasureBoxItemGet();
    Run(2.0);
    EXPECT_EQ(items->GetItemCountFromItemID(potion), 1);
    int chests = 0;
    // The whole part list is walked, because a lookup by name would find one chest and miss a
    // second. Entries whose object is gone are skipped.
    for (const UIManeger::MenuObjectData& p : ui->menuSetObject)
        if (engine::GameObject* o = p.menuObject.Get(); o && o->name() == "BossTreasurBoxReward(Clone)") ++chests;
    EXPECT_EQ(chests, 1);
}

}  // namespace
