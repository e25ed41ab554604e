// The add-status detail boards: the target or material shown by code, levels
// raised and lowered on the spot, and the maximum and minimum counting with a
// click on every tick.
#include "game/menus/items/AddstatusItemDetailInformationMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/menus/items/AddStatusItemDetailInformationMenuArmor.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "tests/game/menus/items/EquipLevelFixture.h"

namespace {

using Steps = EquipLevelSteps;

// Drives the weapon and armour add-status boards through the detail code that both of them watch:
// a test writes the code, runs a frame, and the active board takes it and shows one entry. Level
// presses then change the saved level and the SP wallet at once, while a maximum or minimum press
// leaves the shown number to catch up over later frames. During that catch-up pushFlag is false
// and further presses do nothing, so tests let the count finish before pressing again.
class AddstatusDetailTest : public equiptest::EquipLevelTest {
protected:
    void SetUp() override {
        EquipLevelTest::SetUp();
        weapon = Place("AddstatusItemDetailInformationMenu")->GetComponent<AddstatusItemDetailInformationMenu>();
        armor =
            Place("AddStatusItemDetailInformationMenuArmor")->GetComponent<AddStatusItemDetailInformationMenuArmor>();
        ASSERT_TRUE(weapon && armor);
        // Target and material point at different entries, so the entry a board opens tells which
        // code it followed: code 1 gives entry 0 and code 2 gives entry 1.
        board->addStatusTargetItemSetCounter = 0;
        board->addStatusMaterialItemSetCounter = 1;
    }
    // The board's level text while a maximum or minimum counts, one entry per change.
    std::vector<std::string> Count(AddstatusItemDetailInformationMenu* b) {
        std::vector<std::string> seen{TextOf(b->detailItemLevel)};
        // Sixty frames bound the wait, so a count that never finishes fails the caller's checks
        // instead of hanging the run. The text is read after each step, so the change made on the
        // finishing frame is kept too.
        for (int f = 0; f < 60 && !b->pushFlag; ++f) {
            Step();
            if (seen.back() != TextOf(b->detailItemLevel)) seen.push_back(TextOf(b->detailItemLevel));
        }
        return seen;
    }

    AddstatusItemDetailInformationMenu* weapon = nullptr;
    AddStatusItemDetailInformationMenuArmor* armor = nullptr;
};

TEST_F(AddstatusDetailTest, CodeOneShowsTheTargetAndCodeTwoTheMaterialInBothBoards) {
    SetEntry(true, 1, 4, 20);
    SetEntry(false, 1, 6, 30);
    hub->detailButtonFlag = 2;
    Step();
    EXPECT_EQ(hub->detailButtonFlag, 0);
    EXPECT_EQ(weapon->equipNumber, 1);
    EXPECT_EQ(TextOf(weapon->detailItemLevel), "4");
    EXPECT_EQ(TextOf(weapon->detailItemLimitLevel), "20");
    EXPECT_FALSE(TextOf(weapon->detailItemSpecialMoveNameText).empty());
    hub->detailButtonFlag = 1;
    weapon->gameObject()->SetActive(false);  // the armour board reads this one
    Step();
    EXPECT_EQ(armor->equipNumber, 0);
    EXPECT_EQ(TextOf(armor->detailItemLevel), "1");
    Run(0.4);
    EXPECT_FLOAT_EQ(armor->transform()->LocalScale().x, 1);
    armor->ReturnButtonPush();
    Run(0.4);
    EXPECT_FLOAT_EQ(armor->transform()->LocalScale().x, 0);
}

TEST_F(AddstatusDetailTest, RefusalsAtTheLimitAndOneSPShortLeaveTheWalletAlone) {
    hub->detailButtonFlag = 1;
    Step();
    SetEntry(true, 0, 10, 10);
    // A full wallet shows that the limit alone refuses the raise.
    level->expSPpoint = 99'999'999;
    weapon->WeaponLevelUpPush();
    EXPECT_EQ(ui->SPshotegeMessage2, Local(Steps::kAtLimit));
    EXPECT_EQ(level->expSPpoint, 99'999'999);
    SetEntry(true, 0, 4, 10);
    // One SP less than level 5 costs. The message names the whole cost of 17,200, not the single
    // SP that is missing.
    level->expSPpoint = Cost(5) - 1;
    Rest();
    weapon->WeaponLevelUpPush();
    EXPECT_EQ(ui->SPshotegeMessage2, Local(Steps::kShortSP) + " 17,200");
    EXPECT_TRUE(Played(Steps::kRefuseSound));
    EXPECT_EQ(LevelOf(true, 0), 4);
    level->expSPpoint = Cost(5);
    // Pressed straight after the refusal with no rest between: a refused press does not hold back
    // the next one.
    weapon->WeaponLevelUpPush();
    EXPECT_EQ(LevelOf(true, 0), 5);
    EXPECT_EQ(Award(), 0) << "these boards leave the counter alone";
}

TEST_F(AddstatusDetailTest, TheMinimumFromSixRefundsAtOnceAndCountsFiveFourTwoOne) {
    SetEntry(false, 0, 6, 100);
    hub->detailButtonFlag = 1;
    weapon->gameObject()->SetActive(false);
    Step();
    armor->ArmorLevelMinimumDownPush();
    EXPECT_EQ(LevelOf(false, 0), 1);
    // The refund covers the costs of reaching levels 2 to 6, since level 1 is the floor and was
    // never paid for.
    EXPECT_EQ(level->expSPpoint, CostSum(2, 6));
    // Level 3 is never shown. The list matches four even steps of 1.25 down from 6, rounded: 4.75,
    // 3.5, 2.25 and 1 give 5, 4, 2 and 1.
    EXPECT_EQ(Count(armor), (std::vector<std::string>{"6", "5", "4", "2", "1"}));
}

TEST_F(AddstatusDetailTest, TheMaximumWithSPForThreeLevelsRisesThreeAndWithNoneOnlyClicks) {
    hub->detailButtonFlag = 1;
    Step();
    SetEntry(true, 0, 2, 100);
    // Exactly the costs of levels 3, 4 and 5, so the raise from 2 stops at 5 because the wallet is
    // empty, far below the limit of 100.
    level->expSPpoint = CostSum(3, 5);
    weapon->WeaponLevelMaximumUpPush();
    EXPECT_EQ(LevelOf(true, 0), 5);
    EXPECT_EQ(level->expSPpoint, 0);
    weapon->WeaponLevelUpPush();  // held during the count
    EXPECT_EQ(LevelOf(true, 0), 5);
    Count(weapon);
    EXPECT_TRUE(weapon->pushFlag);
    EXPECT_EQ(TextOf(weapon->detailItemLevel), "5");
    Rest();
    weapon->WeaponLevelMaximumUpPush();
    // With nothing affordable no count starts, so pushFlag stays true and the board is not held.
    EXPECT_TRUE(weapon->pushFlag);
    EXPECT_TRUE(Played(Steps::kRefuseSound));
    EXPECT_EQ(LevelOf(true, 0), 5);
}

}  // namespace
