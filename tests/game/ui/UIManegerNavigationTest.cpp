// Opening, closing and going back by menu number; overlays and yes/no
// confirmations; the heal point's exits.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/player/controller.h"
#include "game/ui/UIButtonScript.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {

using menutest::MenuSceneTest;

// Runs small scripts written by the tests in the menu test scene, where a probe records the
// operations called. "Menu" places two parts and "QuestionYesNo" two more, and the part counts
// checked below rest on that.
class UIManegerNavigationTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        PutStandardParts();
        PutScript("Menu", "image,A,0/0,0/0,d,d\nbutton,Plain,0/200,0/200,ProbeA,menuScaleOut\nEOF");
        PutScript("QuestionYesNo", "button,Button,-200/0,-200/0,ProbeA,dummy\nimage,B,0/100,0/100,dummy,dummy\nEOF");
    }
};

TEST_F(UIManegerNavigationTest, TheBackButtonFollowsTheTableForEveryMenuNumber) {
    Build();
    struct Case {
        int old;
        const char* operation;  // "" does nothing
    };
    // The row is picked by the old menu number. An empty name marks a number from which back leads
    // nowhere; -1 and 9999 stand for values that are no menu number at all.
    const Case cases[] = {
        {1, "TopMenuInit"},
        {2, "SurvivalModeMenuInit"},
        {3, ""},
        {4, "BattleArenaSelectMenuInit"},
        {5, "PlayerLevelSelectInit"},
        {6, "HomeMenuInit"},
        {7, ""},
        {8, "BattleArenaLevelSelectMenuInit"},
        {9, "BattleWorldSlectMenuInit"},
        {10, "WorkshopArmorInit"},
        {11, "ItemMenuToWorkshopSynthesisMenuWait"},
        {12, "WorkshopSynthesisWeaponRegenerationInit"},
        {13, "WorkshopSynthesisWeaponCrystallizationInit"},
        {14, "ItemMenuInitWait"},
        {15, "ItemMenuToWorkshopArmorSynthesisMenuWait"},
        {16, "WorkshopSynthesisArmorRegenerationInit"},
        {17, "WorkshopSynthesisArmorCrystallizationInit"},
        {18, "WorkshopSynthesisWeaponAddStatusInit"},
        {19, "WorkshopSynthesisWeaponAddStatusMaterialSelectInit"},
        {20, "WorkshopSynthesisArmorAddStatusInit"},
        {21, "SettingMenuInitWait"},
        {22, "SettingMenuEffectSettingInitWait"},
        {23, "HomeMenuInit"},
        {24, "ArchiveRecordsInit"},
        {25, "HomeMenuInit"},
        {26, "REItemMenuLevelUpWait"},
        {27, "ExchangesMenuWait"},
        {28, ""},
        {-1, ""},
        {9999, ""},
    };
    for (const Case& c : cases) {
        probe->calls.clear();
        // Both numbers are set again for each row, because a press that leads somewhere changes
        // them: the current 14 becomes the old one. A press that leads nowhere must leave the old
        // number as it was.
        ui->nowMenuNumber = 14;
        ui->oldMenuNumber = c.old;
        ui->MenuBackButtonPush();
        if (*c.operation) {
            EXPECT_EQ(probe->Names(), std::vector<std::string>{c.operation}) << c.old;
            EXPECT_EQ(ui->oldMenuNumber, 14) << c.old;
        } else {
            EXPECT_TRUE(probe->calls.empty()) << c.old;
            EXPECT_EQ(ui->oldMenuNumber, c.old) << c.old;
        }
    }
    // Number 0 is checked by lookup only, without a press. The comparison is by text, not by
    // pointer.
    EXPECT_STREQ(UIManeger::BackOperation(0), "OpeningBackButton");
}

TEST_F(UIManegerNavigationTest, OpeningMovesTheNumbersAndBackWalksBetweenTheLastTwo) {
    Build();
    ui->nowMenuNumber = 6;  // home
    ui->MenuOpen("Menu", 14, "#A9B670FF");
    EXPECT_EQ(ui->oldMenuNumber, 6);
    EXPECT_EQ(ui->nowMenuNumber, 14);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 2);
    EXPECT_FALSE(hub->pauseOKFlag);
    ui->MenuBackButtonPush();
    EXPECT_EQ(probe->Names(), std::vector<std::string>{"HomeMenuInit"});
    // Home's own opener opened it as 6 again; back from there reopens the item menu.
    EXPECT_EQ(ui->nowMenuNumber, 6);
    EXPECT_EQ(ui->oldMenuNumber, 14);
    // The first back swapped the pair 6 and 14, so a second one returns to 14 and does not go
    // further back than that.
    ui->MenuBackButtonPush();
    EXPECT_EQ(probe->calls.back().name, "ItemMenuInitWait");
}

TEST_F(UIManegerNavigationTest, ClosingPulsesThePressedPartAndAllowsPausingAfterAQuarterSecond) {
    Build();
    Open("Menu");
    // Lets both parts reach full size, so a scale below 1 afterwards can only come from the
    // closing.
    RunFor(0.2);
    engine::GameObject* pressed = Part("Plain");
    engine::GameObject* other = Part("A");
    // Takes the name of the placed object, which is the template's name with "(Clone)" added.
    ui->MenuButtonAllScaleOut("Plain(Clone)");
    // The parts leave the list of shown parts at once, while their objects live on until they have
    // shrunk.
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Scale(pressed), 1.0f);  // the pressed button stays at full size first
    EXPECT_LT(Scale(other), 1.0f);
    EXPECT_FALSE(hub->pauseOKFlag);
    // 0.1 + 0.17 = 0.27 s is just past the quarter second. The last run reaches 0.52 s, when the
    // objects are gone.
    RunFor(0.17);
    EXPECT_TRUE(hub->pauseOKFlag);
    EXPECT_LT(Scale(pressed), 1.0f);
    RunFor(0.25);
    EXPECT_EQ(engine::Find("Plain(Clone)"), nullptr);
    EXPECT_EQ(engine::Find("A(Clone)"), nullptr);
}

TEST_F(UIManegerNavigationTest, AYesNoOverlayJoinsTheMenuAndItsNoLeavesTheMenuBelow) {
    Build();
    Open("Menu");
    Step();
    // Opening a menu forbids pausing, so the flag is raised by hand to show that the overlay
    // lowers it too.
    hub->pauseOKFlag = true;
    queue->SystemMessageSet("line");
    ui->HelpPartsAdd("QuestionYesNo");
    EXPECT_FALSE(hub->pauseOKFlag);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 4);
    EXPECT_FLOAT_EQ(Scale(Part("B")), 1.0f);  // overlays do not pop
    Step();                                   // the overlay's close button registers
    ASSERT_EQ(back->TopBackMenuObjectName, std::vector<std::string>{"Button(Clone)"});

    // The no answer: back-key entry dropped, overlay parts gone after 0.1 s, queue emptied.
    ui->HelpPartsDestroyAndBufferErase();
    EXPECT_TRUE(back->TopBackMenuObjectName.empty());
    EXPECT_EQ(back->backKeyObject.count("Button(Clone)"), 0u);
    EXPECT_TRUE(queue->systemMessageText.empty());
    EXPECT_TRUE(board->budButtonFlag);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 2);
    // The count drops straight away, but the overlay's objects stay for 0.1 s, so they are looked
    // for only after that.
    RunFor(0.12);
    EXPECT_EQ(engine::Find("B(Clone)"), nullptr);
    EXPECT_NE(engine::Find("A(Clone)"), nullptr);
    EXPECT_NE(engine::Find("Plain(Clone)"), nullptr);
}

TEST_F(UIManegerNavigationTest, AnOverlayWithAMissingPartStillPlacesTheRest) {
    // Only the middle line can be placed: the first names an unknown template and the third has
    // too few fields. The menu's 2 parts therefore become 3.
    PutScript("BrokenYesNo", "image,Nowhere,0/0,0/0,d,d\nimage,B,0/0,0/0,d,d\nimage,A,0/0");
    Build();
    Open("Menu");
    ui->HelpPartsAdd("BrokenYesNo");
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 3);
    EXPECT_EQ(log.Count("UI/BrokenYesNo:1: no part template \"Nowhere\""), 1u);
    EXPECT_EQ(log.Count("UI/BrokenYesNo:3: a part line needs 4 fields"), 1u);
    // Takes away the one part that was really placed, not one for each line of the overlay's
    // script, so the menu keeps its own two.
    ui->HelpPartsDestroy();
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 2);
}

TEST_F(UIManegerNavigationTest, NextScriptOpensHalfASecondAfterTheClose) {
    PutScript("First", "image,A,0/0,0/0,d,d\nwaitNextTime,0.2\nallMenuScaleOutNext,Second\nEOF");
    PutScript("Second", "image,B,0/0,0/0,d,d\nEOF");
    Build();
    ui->nowMenuNumber = 9;
    Open("First");
    // The close comes at about 0.2 s and the next script half a second later, so part B is still
    // missing at 0.25 + 0.45 = 0.7 s and there by 0.8 s.
    RunFor(0.25);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
    RunFor(0.45);
    EXPECT_EQ(Part("B"), nullptr);
    RunFor(0.1);
    EXPECT_NE(Part("B"), nullptr);
    EXPECT_EQ(ui->nowMenuNumber, 9);  // number, colour and backdrop stay
}

TEST_F(UIManegerNavigationTest, TheHealPointExitPicksItsNextScriptByTheGauge) {
    PutScript("Pet01HealingPointMenu003_01", "image,A,0/0,0/0,d,d\nEOF");
    PutScript("Pet01HealingPointMenu003_02", "image,B,0/0,0/0,d,d\nEOF");
    Build();
    engine::GameObject* heroine = engine.world().CreateGameObject("PlayerObject(Clone)");
    auto* hero = heroine->AddComponent<controller>();
    hub->playerObjectNow = heroine;
    hub->playerObjectNowScript = hero;
    // 999 is the value of a full gauge, and only that takes the second script; 998.5 still counts
    // as not full.
    for (const auto& [gauge, part] : std::vector<std::pair<float, const char*>>{{998.5f, "A"}, {999.0f, "B"}}) {
        hero->chargeGaugeParameter = gauge;
        // Raised before each exit, so that the false below shows the exit lowering it.
        board->Pet01AppearFlag = true;
        ui->Pet01ItemHealingPointExit();
        EXPECT_FALSE(board->Pet01AppearFlag);
        EXPECT_NE(Part(part), nullptr) << gauge;
        EXPECT_TRUE(board->tutorialSkipFlag);  // the next script runs with presses allowed
    }
    hero->chargeGaugeParameter = 10;
    ui->ChargeGaugeFullSet();
    EXPECT_FLOAT_EQ(hero->chargeGaugeParameter, 999.0f);
    hub->pauseOKFlag = false;
    // This exit opens no further script: it allows pausing again and leaves presses held, where
    // the exit above had allowed them.
    ui->Pet01ItemHealingPointExitWait();
    EXPECT_TRUE(hub->pauseOKFlag);
    EXPECT_FALSE(board->tutorialSkipFlag);
}

}  // namespace
