// The equipment detail menus: opening by detail code, levels raised for SP and
// refunded, the maximum and minimum with their counting display, refusals with
// their lines and sound, and closing through the return button or the back key.
#include "game/menus/items/EquipItemDetailInformationMenu.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/menus/items/EquipItemDetailInformationMenuArmor.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "game/menus/items/OptionInformationBoard.h"
#include "game/menus/items/SettingLvSPShortage.h"
#include "tests/engine/ui/UITestDriver.h"
#include "tests/game/menus/items/EquipLevelFixture.h"

namespace {

using Steps = EquipLevelSteps;

// Covers the life of a detail page: a code written to the hub opens it on the next frame, its
// buttons trade SP for levels of the selected entry, and the return button or back key closes it.
// Saved level, wallet and award counter change at the press itself; only the displayed number and
// the fades need frames to pass. An open page owns the top entry of the back-key stack and has to
// remove just that one on closing, because the screen behind keeps its own entry below.
class EquipItemDetailInformationMenuTest : public equiptest::EquipLevelTest {
protected:
    void SetUp() override {
        EquipLevelTest::SetUp();
        engine::GameObject* o = Place("EquipItemDetailInformationMenu");
        ASSERT_TRUE(o);
        menu = o->GetComponent<EquipItemDetailInformationMenu>();
        ASSERT_TRUE(menu);
        // Selects entry 0, the one each SetEntry and LevelOf call in these tests works on.
        hub->setCounter = 0;
        hub->itemPreviewNumberNow = save->targetWeaponItemIDget(0);
    }
    // Opens the weapon (code 1) or armour (code 2) page.
    void Open(int code) {
        // One frame is enough for the menu to take the code, but not for its fade, so tests that
        // check alpha or scale run on for a while first.
        hub->detailButtonFlag = code;
        Step();
    }
    float Alpha() const { return menu->gameObject()->GetComponent<engine::CanvasGroup>()->alpha; }

    EquipItemDetailInformationMenu* menu = nullptr;
};

TEST_F(EquipItemDetailInformationMenuTest, LevelCostsUseTheSinglePrecisionFactor) {
    // The first four costs fit 16 * L^3 + 40 * L + 15000 exactly. For level 200 that gives
    // 128023000, one less than expected here, so exact integer arithmetic would fail the last
    // case.
    const std::pair<int64_t, int64_t> cases[] = {
        {2, 15208}, {5, 17200}, {10, 31400}, {100, 16019000}, {200, 128023001}};
    for (const auto& [L, cost] : cases) EXPECT_EQ(Cost(L), cost) << L;
}

TEST_F(EquipItemDetailInformationMenuTest, ACodeOpensItsPageAndPushesTheMenuOnTheBackKeyStack) {
    Open(9);  // outside 1..8: nothing opens and the code stays
    EXPECT_EQ(hub->detailButtonFlag, 9);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Open(2);
    EXPECT_EQ(hub->detailButtonFlag, 0);
    EXPECT_EQ(menu->weaponArmorFlag, 2);
    Run(0.4);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(menu->InformationBoardAllObj->transform()->LocalScale().x, 1);
    // The two basic pages share one menu, so opening armour must also leave the weapon page
    // invisible.
    EXPECT_FLOAT_EQ(menu->basicInformationBoardArmorObj->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(menu->basicInformationBoardObj->GetComponent<engine::CanvasGroup>()->alpha, 0);
    // Stops the test before back() is called on an empty stack, which would be undefined.
    ASSERT_FALSE(back->TopBackMenuObjectName.empty());
    EXPECT_EQ(back->TopBackMenuObjectName.back(), menu->gameObject()->name());
    EXPECT_EQ(TextOf(menu->detailItemLevelArmor), "1");
    EXPECT_EQ(TextOf(menu->detailItemLimitLevelArmor), "100");
}

TEST_F(EquipItemDetailInformationMenuTest, TheOptionPageShowsTheEntrysOptionsAndTheTabsSwapThePages) {
    Open(1);
    auto* options = menu->optionInformationBoardObj->GetComponent<OptionInformationBoard>();
    ASSERT_TRUE(options);
    ASSERT_TRUE(options->OptionName[0]);
    EXPECT_FALSE(options->OptionName[0]->text().empty());
    // The tabs cross-fade the pages, so both alphas are checked after each press: one page must
    // reach 1 and the other 0.
    menu->detailInformationAddStatusTagPush();
    Run(0.4);
    EXPECT_FLOAT_EQ(menu->optionInformationBoardObj->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(menu->basicInformationBoardObj->GetComponent<engine::CanvasGroup>()->alpha, 0);
    menu->detailInformationbasicTagPush();
    Run(0.4);
    EXPECT_FLOAT_EQ(menu->optionInformationBoardObj->GetComponent<engine::CanvasGroup>()->alpha, 0);
    EXPECT_FLOAT_EQ(menu->basicInformationBoardObj->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(EquipItemDetailInformationMenuTest, OneLevelUpPaysItsCostAndOneDownRefundsIt) {
    Open(1);
    SetEntry(true, 0, 1, 100);
    level->expSPpoint = Cost(2);  // exactly enough
    menu->WeaponLevelUpPush();
    EXPECT_EQ(LevelOf(true, 0), 2);
    EXPECT_EQ(level->expSPpoint, 0);
    // The award counter moves with the level, up by one here and back to 0 after the refund, so
    // raising and lowering in turn gains nothing.
    EXPECT_EQ(Award(), 1);
    EXPECT_EQ(TextOf(menu->detailItemLevel), "2");
    EXPECT_TRUE(Played(Steps::kGainSound));
    EXPECT_EQ(level->playerAvanceWeaponLavel, 2) << "the equipped entry's working level follows";
    Rest();
    menu->WeaponLevelDownPush();
    EXPECT_EQ(LevelOf(true, 0), 1);
    // The refund equals the price paid for level 2, so a raise followed by a lowering leaves the
    // wallet where it began.
    EXPECT_EQ(level->expSPpoint, 15208);
    EXPECT_EQ(Award(), 0);
    EXPECT_TRUE(Played(Steps::kClickSound));
    Rest();
    menu->WeaponLevelDownPush();  // at level 1
    EXPECT_EQ(LevelOf(true, 0), 1);
    EXPECT_EQ(level->expSPpoint, 15208);
    EXPECT_TRUE(Played(Steps::kRefuseSound));
}

TEST_F(EquipItemDetailInformationMenuTest, RefusedRaisesPostTheirLinesAndChangeNothing) {
    struct Case {
        int64_t now, limit, wallet;
        std::string line2;
    };
    // The first case has ample SP but sits at its limit; the second is far from its limit but one
    // SP short of level 10. Each reason must refuse alone and post its own second line.
    const Case cases[] = {
        {10, 10, 1'000'000'000, Local(Steps::kAtLimit)},
        {9, 100, Cost(10) - 1, Local(Steps::kShortSP) + " 31,400"},
    };
    Open(2);
    for (const Case& c : cases) {
        SetEntry(false, 0, c.now, c.limit);
        level->expSPpoint = c.wallet;
        Rest();
        menu->ArmorLevelUpPush();
        EXPECT_EQ(LevelOf(false, 0), c.now);
        EXPECT_EQ(level->expSPpoint, c.wallet);
        EXPECT_EQ(Award(), 0);
        EXPECT_TRUE(Played(Steps::kRefuseSound));
        EXPECT_TRUE(ui->SPshotegeMessageFlag);
        EXPECT_EQ(ui->SPshotegeMessage1, Local(Steps::kCannotRaise));
        EXPECT_EQ(ui->SPshotegeMessage2, c.line2);
    }
}

TEST_F(EquipItemDetailInformationMenuTest, MaximumPaysEveryLevelAtOnceAndCountsTheShownNumberUp) {
    Open(1);
    level->expSPpoint = 409'726'944;
    // Ties the literal to the helper: the costs of levels 2 to 100 add up to 409,726,944, so the
    // wallet pays for the whole climb and ends at exactly 0.
    ASSERT_EQ(level->expSPpoint, CostSum(2, 100));
    menu->WeaponLevelMaximumUpPush();
    EXPECT_EQ(LevelOf(true, 0), 100);
    EXPECT_EQ(level->expSPpoint, 0);
    // One award for each level gained, 100 - 1 = 99, although the button was pressed once.
    EXPECT_EQ(Award(), 99);
    EXPECT_FALSE(menu->pushFlag);
    menu->WeaponLevelDownPush();  // held while the count runs
    menu->WeaponLevelMinimumDownPush();
    EXPECT_EQ(LevelOf(true, 0), 100);
    // The saved level is already 100, but the text still shows the old 1, which becomes the first
    // entry of the list.
    std::vector<std::string> shown{TextOf(menu->detailItemLevel)};
    for (int f = 0; f < 60 && !menu->pushFlag; ++f) {
        Step();
        const std::string t = TextOf(menu->detailItemLevel);
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_TRUE(menu->pushFlag);
    // The values match five even steps of 19.8 from 1, rounded: 20.8, 40.6, 60.4, 80.2 and 100.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "21", "41", "60", "80", "100"}));
    EXPECT_TRUE(Played(Steps::kGainSound));
}

TEST_F(EquipItemDetailInformationMenuTest, MaximumWithoutSPForOneLevelOnlyRefuses) {
    Open(1);
    SetEntry(true, 0, 7, 100);
    level->expSPpoint = Cost(8) - 1;
    menu->WeaponLevelMaximumUpPush();
    EXPECT_TRUE(menu->pushFlag);
    EXPECT_EQ(LevelOf(true, 0), 7);
    EXPECT_EQ(TextOf(menu->detailItemLevel), "7");
    EXPECT_TRUE(Played(Steps::kRefuseSound));
    // Unlike a refused single raise, a refused maximum posts no message lines; the sound is its
    // only answer checked here.
    EXPECT_FALSE(ui->SPshotegeMessageFlag);
}

TEST_F(EquipItemDetailInformationMenuTest, MinimumRefundsEveryLevelAndCountsDownToOne) {
    // Set before the page opens, so the text starts at 5 and the count has its proper first value.
    SetEntry(false, 0, 5, 100);
    Open(2);
    menu->ArmorLevelMinimumDownPush();
    EXPECT_EQ(LevelOf(false, 0), 1);
    // The costs of reaching levels 2, 3, 4 and 5 together.
    EXPECT_EQ(level->expSPpoint, 64144);
    // The counter takes one off for each level given back and is not stopped at 0: four levels
    // down from 0 make -4.
    EXPECT_EQ(Award(), -4);
    std::vector<std::string> shown{TextOf(menu->detailItemLevelArmor)};
    for (int f = 0; f < 60 && !menu->pushFlag; ++f) {
        Step();
        const std::string t = TextOf(menu->detailItemLevelArmor);
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    Rest();
    menu->ArmorLevelMinimumDownPush();  // at level 1
    EXPECT_TRUE(menu->pushFlag);
    EXPECT_TRUE(Played(Steps::kRefuseSound));
}

TEST_F(EquipItemDetailInformationMenuTest, ADamagedLevelFarAboveTheCapGoesDownWithoutHanging) {
    Open(2);
    // About 1.1 trillion levels, so a loop over each of them would not end in reasonable time. The
    // int64_t matters, because shifting a plain 32-bit int by 40 is undefined.
    SetEntry(false, 0, int64_t{1} << 40, int64_t{1} << 40);
    menu->ArmorLevelMinimumDownPush();
    EXPECT_EQ(LevelOf(false, 0), 1);
    // Only levels up to the cap are refunded, which bounds both the work and the SP handed back.
    EXPECT_EQ(level->expSPpoint, CostSum(2, LevelManeger::kLevelCap));
}

TEST_F(EquipItemDetailInformationMenuTest, TheBackKeyClosesTheOpenMenuOnlyOnce) {
    Open(1);
    Run(0.6);  // past the back key's guard after the close button registered
    const size_t depth = back->TopBackMenuObjectName.size();
    // Puts a screen's entry directly beneath the menu's own. The depth was taken before this
    // insert, so one entry removed by the back key brings the size back to it.
    back->TopBackMenuObjectName.insert(back->TopBackMenuObjectName.end() - 1, "ScreenCloseButton(Clone)");
    back->BackKeyMenuButtonPush();
    EXPECT_EQ(back->TopBackMenuObjectName.size(), depth);
    EXPECT_EQ(back->TopBackMenuObjectName.back(), "ScreenCloseButton(Clone)");
    Run(0.6);
    EXPECT_FLOAT_EQ(menu->InformationBoardAllObj->transform()->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // An invisible group that still blocked raycasts would swallow clicks meant for the screen
    // behind.
    EXPECT_FALSE(menu->gameObject()->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    menu->ReturnButtonPushRTN();  // closed already: the screen's entry stays
    EXPECT_EQ(back->TopBackMenuObjectName.back(), "ScreenCloseButton(Clone)");
}

TEST_F(EquipItemDetailInformationMenuTest, EscapeClosesTheOpenDetailMenuAndNotTheScreenBehindIt) {
    // Taken before the menu opens, so the stack must return to this size once the menu's own entry
    // has come and gone.
    const size_t before = back->TopBackMenuObjectName.size();
    const int screen = ui->nowMenuNumber;
    const std::string script = ui->MenuScriptName();
    Open(2);
    Run(0.9);
    engine::UITestDriver driver(*engine);
    // Goes through real key input, unlike the direct back-key call in the test above, so the path
    // from keyboard to menu is covered as well.
    driver.Key(engine::KeyCode::Escape);
    Run(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_EQ(back->TopBackMenuObjectName.size(), before);
    EXPECT_EQ(ui->nowMenuNumber, screen) << "the screen behind stays";
    EXPECT_EQ(ui->MenuScriptName(), script);
}

TEST_F(EquipItemDetailInformationMenuTest, TheArmourTwinOpensOnlyForArmourOrInAddStatusModeAndClosesByTheBackKey) {
    engine::GameObject* o = Place("EquipItemDetailInformationMenuArmor");
    ASSERT_TRUE(o);
    auto* twin = o->GetComponent<EquipItemDetailInformationMenuArmor>();
    menu->gameObject()->SetActive(false);  // the twin alone reads the codes here
    hub->detailButtonFlag = 1;
    Step();
    // The armour menu leaves a weapon code in place instead of clearing it, so another menu can
    // still take it.
    EXPECT_EQ(hub->detailButtonFlag, 1);
    hub->detailButtonFlag = 2;
    Step();
    EXPECT_EQ(hub->detailButtonFlag, 0);
    Run(0.6);
    EXPECT_FLOAT_EQ(o->transform()->LocalScale().x, 1);
    SetEntry(false, 0, 3, 100);
    level->expSPpoint = Cost(4);
    twin->ArmorLevelUpPush();
    EXPECT_EQ(LevelOf(false, 0), 4);
    EXPECT_EQ(TextOf(twin->detailItemLevel), "4");
    twin->ReturnButtonPush();  // the back key's way: close type 2
    Run(0.4);
    EXPECT_FLOAT_EQ(o->transform()->LocalScale().x, 0);
    // An empty stack is accepted too; what must not remain is the closed menu's own name on top.
    EXPECT_TRUE(back->TopBackMenuObjectName.empty() || back->TopBackMenuObjectName.back() != o->name());
}

TEST_F(EquipItemDetailInformationMenuTest, TheShortMessageBoardShowsPostedLinesForTwoAndAHalfSeconds) {
    engine::GameObject* o = Place("SettingLvSPShortage");
    ASSERT_TRUE(o);
    auto* shortage = o->GetComponent<SettingLvSPShortage>();
    Open(1);
    SetEntry(true, 0, 100, 100);
    menu->WeaponLevelUpPush();
    Step();
    // The board has taken the lines and cleared the flag within one frame, so the same post is not
    // shown twice.
    EXPECT_FALSE(ui->SPshotegeMessageFlag);
    EXPECT_EQ(TextOf(shortage->messageText), Local(Steps::kCannotRaise));
    EXPECT_EQ(TextOf(shortage->NextSPText), Local(Steps::kAtLimit));
    Run(1.0);
    EXPECT_FLOAT_EQ(o->transform()->LocalScale().x, 1);
    // With the second before it this makes about 3 seconds, past the 2.5 for which the lines stay
    // up plus the time to shrink.
    Run(2.0);
    EXPECT_FLOAT_EQ(o->transform()->LocalScale().x, 0);
}

}  // namespace

namespace {

// Adds nothing to the level fixture and places no detail menu itself.
class DetailCodeTest : public equiptest::EquipLevelTest {};

TEST_F(DetailCodeTest, EachSetterPostsItsCodeWithTheClick) {
    // Called by name, as the menu buttons call them.
    const std::pair<const char*, int> setters[] = {
        {"DetailMenuFlagSet", 1},
        {"DetailMenuFlagSetArmor", 2},
        {"DetailMenuFlagSetWeaponRegeneration", 3},
        {"DetailMenuFlagSetWeaponAddAtatus", 4},
        {"DetailMenuFlagSetWeaponAddAtatusMaterial", 5},
        {"DetailMenuFlagSetArmorRegeneration", 6},
        {"DetailMenuFlagSetArmorAddAtatus", 7},
        {"DetailMenuFlagSetArmorAddAtatusMaterial", 8},
    };
    for (const auto& [setter, code] : setters) {
        Rest();
        // The setter is looked up by its name at run time, so renaming one would still compile and
        // show up here as a failed send.
        EXPECT_TRUE(ui->gameObject()->SendMessage(setter)) << setter;
        // Read straight after the send, with no frame between in which a menu could take the code
        // and reset it to 0.
        EXPECT_EQ(hub->detailButtonFlag, code);
        EXPECT_TRUE(Played(EquipLevelSteps::kClickSound)) << code;
    }
}

}  // namespace
