// The equipment level-up menu: its opening, the SP numbers it shows, the single
// steps, and the paced maximum and minimum with their pauses.
#include "game/menus/items/REItemMenuMultipleDigitsSPAll.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "game/menus/items/ReItemMenuLevelUpItemDetailInformationMenu.h"
#include "game/ui/MultipleDigits.h"
#include "tests/game/menus/items/EquipLevelFixture.h"

namespace {

using Steps = EquipLevelSteps;

// Drives the level-up menu through the real UI calls. Each test sets entry levels and limits
// before OpenMenu, then presses the board's methods directly and steps frames by hand.
class REItemMenuLevelUpTest : public equiptest::EquipLevelTest {
protected:
    // Opens the menu on weapon (0) or armour (1) entry 0.
    void OpenMenu(int kind) {
        // The menu takes its target from these hub fields, so they must be written before it is
        // opened.
        hub->itemSubCategory = kind;
        hub->setCounter = 0;
        hub->itemPreviewNumberNow = kind == 0 ? save->targetWeaponItemIDget(0) : save->targetArmorItemIDget(0);
        ui->REItemMenuLevelUp();
        // The two boards are looked up among the shown parts, so frames must pass before the
        // search.
        Step(3);
        engine::GameObject* sp = ui->FindShownPart("REItemMenuMultipleDigitsSPAll");
        engine::GameObject* detail = ui->FindShownPart("ReItemMenuLevelUpItemDetailInformationMenu");
        ASSERT_TRUE(sp && detail);
        board = sp->GetComponent<REItemMenuMultipleDigitsSPAll>();
        detailBoard = detail->GetComponent<ReItemMenuLevelUpItemDetailInformationMenu>();
        ASSERT_TRUE(board && detailBoard);
    }
    // Widget 1 holds the SP needed for the next level, widget 0 the SP needed up to the limit, and
    // widget 2 the SP owned.
    int64_t Shown(int widget) const { return board->MultipleDigitsDisplay[static_cast<size_t>(widget)]->valueWork; }
    // The level each frame while the repeat runs, one entry per change.
    std::vector<int64_t> Follow(bool weapon) {
        // The list starts with the level at the moment of the call, so whatever the press itself
        // already did shows as the first entry.
        std::vector<int64_t> seen{LevelOf(weapon, 0)};
        // The repeat is over once pushFlag is true again; the 120 frames only bound the wait if it
        // never ends.
        for (int f = 0; f < 120 && !board->pushFlag; ++f) {
            Step();
            if (seen.back() != LevelOf(weapon, 0)) seen.push_back(LevelOf(weapon, 0));
        }
        return seen;
    }

    REItemMenuMultipleDigitsSPAll* board = nullptr;
    ReItemMenuLevelUpItemDetailInformationMenu* detailBoard = nullptr;
};

TEST_F(REItemMenuLevelUpTest, TheMenuOpensAsMenu26AndShowsTheNeedsOfTheChosenEntry) {
    SetEntry(true, 0, 98, 100);
    level->expSPpoint = 10'000;
    OpenMenu(0);
    EXPECT_EQ(ui->nowMenuNumber, 26);
    EXPECT_EQ(ui->MenuScriptName(), "REItemMenuLevelUP");
    EXPECT_EQ(hub->detailButtonFlag, 1) << "the code stays while the menu is open";
    EXPECT_EQ(TextOf(board->nextLevelText), "Lv 99");
    EXPECT_EQ(TextOf(board->limitLevelText), "Lv 100");
    // Level 99 costs 15,543,744 and level 100 costs 16,019,000, which together make the 31,562,744
    // expected in widget 0.
    EXPECT_EQ(Shown(1), 15'543'744);
    EXPECT_EQ(Shown(0), 31'562'744);
    EXPECT_EQ(Shown(2), 10'000);
    EXPECT_EQ(TextOf(detailBoard->detailItemLevel), "98");
    EXPECT_EQ(detailBoard->MultipleDigitsDisplay[0]->valueWork, level->PlayerAtkGetAllItemMenuWeapon(98));
}

TEST_F(REItemMenuLevelUpTest, AtTheLimitBothNeedsShowZero) {
    SetEntry(false, 0, 100, 100);
    OpenMenu(1);
    EXPECT_EQ(TextOf(board->nextLevelText), "Lv 100");
    EXPECT_EQ(Shown(0), 0);
    EXPECT_EQ(Shown(1), 0);
    board->EquipLevelUpPush();
    EXPECT_EQ(ui->SPshotegeMessage2, Local(Steps::kAtLimit));
    EXPECT_TRUE(Played(Steps::kRefuseSound));
}

TEST_F(REItemMenuLevelUpTest, SingleStepsMoveTheLevelAndTheDetailBoardFollowsANextFrame) {
    OpenMenu(1);
    // Exactly the price of level 2, so the step is affordable and leaves 0 SP behind.
    level->expSPpoint = Cost(2);
    board->EquipLevelUpPush();
    EXPECT_EQ(LevelOf(false, 0), 2);
    EXPECT_EQ(board->nowSelectLevel, 2);
    EXPECT_EQ(Award(), 1);
    EXPECT_EQ(Shown(2), 0);
    Step();
    EXPECT_EQ(TextOf(detailBoard->detailItemLevelArmor), "2");
    Rest();
    board->EquipLevelDownPush();
    EXPECT_EQ(LevelOf(false, 0), 1);
    // Going down refunds the full price of the level given up.
    EXPECT_EQ(level->expSPpoint, Cost(2));
    EXPECT_TRUE(Played(Steps::kClickSound));
    Step();
    EXPECT_EQ(TextOf(detailBoard->detailItemLevelArmor), "1");
}

TEST_F(REItemMenuLevelUpTest, TheMaximumPausesWhereTheLevelFirstPassesEachThreshold) {
    OpenMenu(0);
    // The sum of the prices of levels 2 to 100 pays for the whole climb from level 1 with nothing
    // left over.
    level->expSPpoint = CostSum(2, 100);
    board->EquipLevelMaximumUpPush();
    board->EquipLevelDownPush();  // held while the repeat runs
    // 21 is already reached when the press returns; 41, 81 and 100 follow in later frames. A down
    // press that got through would put a lower level into this list.
    EXPECT_EQ(Follow(true), (std::vector<int64_t>{21, 41, 81, 100}));
    EXPECT_EQ(level->expSPpoint, 0);
    EXPECT_EQ(Award(), 99);
    EXPECT_TRUE(board->pushFlag);
}

TEST_F(REItemMenuLevelUpTest, TheMinimumPausesAfterTheFirstLevelsAndLowersTheRestAtOnce) {
    SetEntry(true, 0, 100, 100);
    OpenMenu(0);
    board->EquipLevelMinimumDownPush();
    // The press lowers 100 to 99, two paced steps give 98 and 97, and the remaining 96 levels go
    // in one change.
    EXPECT_EQ(Follow(true), (std::vector<int64_t>{99, 98, 97, 1}));
    EXPECT_EQ(level->expSPpoint, CostSum(2, 100));
    EXPECT_EQ(Award(), -99);
}

TEST_F(REItemMenuLevelUpTest, AMaximumThatCannotPayEndsSilentlyWithTheButtonsFree) {
    SetEntry(true, 0, 5, 100);
    OpenMenu(0);
    // One SP short of level 6, the smallest shortage that must stop the repeat before its first
    // level.
    level->expSPpoint = Cost(6) - 1;
    Rest();
    board->EquipLevelMaximumUpPush();
    // No frame is stepped after the press, so the buttons must be free as soon as the call
    // returns.
    EXPECT_TRUE(board->pushFlag);
    EXPECT_EQ(LevelOf(true, 0), 5);
    EXPECT_FALSE(Played(Steps::kRefuseSound) || Played(Steps::kGainSound) || Played(Steps::kClickSound));
    EXPECT_FALSE(ui->SPshotegeMessageFlag);
}

TEST_F(REItemMenuLevelUpTest, ADamagedLimitFarAboveTheCapIsSummedOnlyToTheCap) {
    // Two levels below the cap leaves two prices to add. A sum running to the stored limit of 2^40
    // would have to walk about a trillion levels.
    SetEntry(true, 0, LevelManeger::kLevelCap - 2, int64_t{1} << 40);
    OpenMenu(0);
    EXPECT_EQ(Shown(1), Cost(LevelManeger::kLevelCap - 1));
    EXPECT_EQ(Shown(0), Cost(LevelManeger::kLevelCap - 1) + Cost(LevelManeger::kLevelCap));
}

}  // namespace
