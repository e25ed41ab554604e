/*
 * Tests the pause menu's life: a press, a short wait, the stopped clock, page changes and the
 * resume. SetUp gives two small menu scripts and builds a canvas, a heroine with her tap input and
 * the pause manager on top of the base scene. The tests then press buttons through their scripts
 * and watch the hub's flags, the time scale, the tap flag and the list of shown parts. Since a
 * pause stops game time, waits inside it must be counted with RunReal, while RunFor suits the time
 * before and after.
 */
#include "game/ui/PauseMenuManeger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/PauseButtonScript.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {

// The template names no operation; what a press does comes from the button's line in the menu
// script.
std::string PauseButtonJson(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "rect": {"sizeDelta": [300, 120]}, "components": [{"type": "Image"}, {"type": "Button"},
              {"type": "PauseButtonScript"}]})";
}

class PauseMenuManegerTest : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        PutTemplate("UI/PauseBoard", menutest::PartJson("PauseBoard"));
        PutTemplate("UI/PageBoard", menutest::PartJson("PageBoard"));
        for (const char* b : {"Resume", "ToPage", "Back", "Share", "Leave"})
            PutTemplate(std::string("UI/") + b, PauseButtonJson(b));
        gametest::PutText("Text/UIprefabList", "PauseBoard\nPageBoard\nResume\nToPage\nBack\nShare\nLeave\nEOF");
        // One image and three buttons, hence the four entries the tests count. A button's fifth
        // field names the operation its press runs. With menuScaleOut in the last field the parts
        // shrink away first and the operation follows later; with dummy, as on Resume, it runs at
        // once.
        PutScript("PauseTopMenu", "fixImage,PauseBoard,0/100,0/300,dummy,dummy\n"
                                  "fixButton,Resume,0/0,0/0,PauseMenuQit,dummy\n"
                                  "fixButton,ToPage,0/-100,0/-100,UseItemSelect,menuScaleOut\n"
                                  "fixButton,Share,0/-200,0/-200,PostShareButtonPush,dummy\n"
                                  "EOF");
        // The page that ToPage's operation opens. Its Back button leads to the top page again,
        // also by way of a scale-out.
        PutScript("UseItemBoxItemGetMessage", "fixImage,PageBoard,0/100,0/100,dummy,dummy\n"
                                              "fixButton,Back,0/-100,0/-100,PauseTopMenu,menuScaleOut\n"
                                              "EOF");
        // The templates, the list and the scripts are in place before the objects are made and the
        // first frame runs.
        Build();
        engine::World& w = engine.world();
        engine::GameObject* canvasObj = w.CreateGameObject("PauseMenuCanvas");
        canvasObj->AddComponent<engine::RectTransform>();
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::CanvasGroup>();
        // The canvas and its field exist before the manager's first frame.
        engine::GameObject* field = w.CreateGameObject("PauseMenuField", canvasObj->transform());
        field->AddComponent<engine::RectTransform>();
        heroine = w.CreateGameObject("Heroine");
        tap = heroine->AddComponent<TapControll>();
        tap->SetEnabled(false);
        hub->playerObjectNow = heroine;
        pause = w.CreateGameObject("PauseMenuManeger")->AddComponent<PauseMenuManeger>();
        Step();
        pause->pauseButtonScriptGet();
        // Set after the setup frame, so each test starts with pausing allowed and no pause
        // running.
        hub->pauseOKFlag = true;
        hub->pauseFlag = false;
    }
    void TearDown() override {
        // A test may end while paused, and the time scale is static, so a zero would stop the
        // clock of the next test.
        engine::Time::SetTimeScale(1);
        MenuSceneTest::TearDown();
    }
    // Steps frames of real time (the game's clock stands while paused).
    void RunReal(double seconds) {
        // RunFor would loop forever during a pause, because game time no longer moves. The small
        // margin in the loop keeps rounding in the summed frame times from adding an extra frame.
        const double end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() + 1e-6 < end) Step();
    }
    // Counts live parts only: an entry whose object is already destroyed gives null and is
    // skipped. The suffix is what instantiating a template adds to its name.
    int Shown(const std::string& templateName) const {
        int n = 0;
        for (const auto& p : pause->menuSetObject)
            if (const engine::GameObject* o = p.menuObject.Get(); o && o->name() == templateName + "(Clone)") ++n;
        return n;
    }
    void Press(const std::string& templateName) {
        for (const auto& p : pause->menuSetObject)
            if (engine::GameObject* o = p.menuObject.Get(); o && o->name() == templateName + "(Clone)") {
                // Returns right after the press, since the operation may rebuild menuSetObject and
                // make the loop's iterator invalid.
                o->GetComponent<PauseButtonScript>()->PushButton();
                return;
            }
        ADD_FAILURE() << "no shown " << templateName;
    }
    // The 0.3 s outlast the wait before the menu opens, so the top page is up and the clock
    // stopped on return.
    void PauseNow() {
        pause->PauseButtonPush();
        RunReal(0.3);
    }

    engine::GameObject* heroine = nullptr;
    TapControll* tap = nullptr;
    PauseMenuManeger* pause = nullptr;
};

TEST_F(PauseMenuManegerTest, PressStopsTheGameAfterTheCaptureWait) {
    tap->tapOKflag = true;
    pause->PauseButtonPush();
    EXPECT_TRUE(hub->pauseFlag);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // the capture's wait runs on game time first
    // Game time still runs here, so RunFor works. The clock stops within the next 0.1 s, which is
    // why that step counts real time.
    RunFor(0.2);
    EXPECT_EQ(Shown("PauseBoard"), 0);
    RunReal(0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(hub->pauseOKFlag);
    EXPECT_FALSE(tap->tapOKflag);
    EXPECT_EQ(Shown("PauseBoard"), 1);
    EXPECT_EQ(Shown("Resume"), 1);
}

TEST_F(PauseMenuManegerTest, ADoublePressGivesOnePause) {
    pause->PauseButtonPush();
    pause->PauseButtonPush();
    Step();
    // This third press comes a frame later, while the wait of the first is still running. A second
    // pause would show as doubled parts.
    pause->PauseButtonPush();
    RunReal(0.8);
    EXPECT_EQ(Shown("PauseBoard"), 1);
    EXPECT_EQ(pause->menuSetObject.size(), 4u);
    // A press while paused is ignored too.
    pause->PauseButtonPush();
    RunReal(0.5);
    EXPECT_EQ(pause->menuSetObject.size(), 4u);
}

TEST_F(PauseMenuManegerTest, APressWhilePausingIsForbiddenIsIgnored) {
    hub->pauseOKFlag = false;
    pause->PauseButtonPush();
    RunFor(0.5);
    EXPECT_FALSE(hub->pauseFlag);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(pause->menuSetObject.empty());
}

TEST_F(PauseMenuManegerTest, ResumeRestoresTheTimeScaleAndTheLockItSaved) {
    for (const bool lockedBefore : {false, true}) {
        // The second pass starts with input already locked. Resuming must bring back the saved
        // state, not simply unlock.
        tap->tapOKflag = !lockedBefore;
        PauseNow();
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_FALSE(tap->tapOKflag);
        Press("Resume");
        // Checked without a step in between, so the resume has to take effect within the press
        // itself.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(tap->tapOKflag, !lockedBefore) << lockedBefore;
        EXPECT_FALSE(hub->pauseFlag);
        EXPECT_TRUE(hub->pauseOKFlag);
        EXPECT_FALSE(hub->pauseImagePushFlag);
        // Lets the closed menu finish before the next pass pauses again.
        RunFor(0.5);
    }
}

TEST_F(PauseMenuManegerTest, PagesAndShareKeepTheLockFromBeforeThePause) {
    tap->tapOKflag = true;
    PauseNow();
    Press("ToPage");
    RunReal(0.7);
    ASSERT_EQ(Shown("PageBoard"), 1);
    Press("Back");
    RunReal(0.7);
    ASSERT_EQ(Shown("PauseBoard"), 1);
    EXPECT_FALSE(tap->tapOKflag);
    // Setting up the top page again happens while input is locked. If that lock were saved as the
    // state from before the pause, the Resume below would leave the heroine locked.
    Press("Share");
    RunReal(0.1);
    // The top page is set up again over itself: one of each part, input still locked.
    EXPECT_EQ(Shown("PauseBoard"), 1);
    EXPECT_EQ(Shown("Resume"), 1);
    EXPECT_FALSE(tap->tapOKflag);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Press("Resume");
    EXPECT_TRUE(tap->tapOKflag);
}

TEST_F(PauseMenuManegerTest, AScaleOutButtonCallsItsOperationAfterItsDelayOfRealTime) {
    PauseNow();
    Press("ToPage");
    engine::GameObject* pressed = nullptr;
    for (const auto& p : pause->menuSetObject)
        if (engine::GameObject* o = p.menuObject.Get(); o && o->name() == "ToPage(Clone)") pressed = o;
    ASSERT_NE(pressed, nullptr);
    // A Ref turns false once its object is destroyed, so the last check can ask about the button
    // without touching a dead pointer.
    engine::Ref<engine::GameObject> pressedRef = pressed;
    RunReal(0.15);
    // The pressed button waits 0.2 s before it shrinks; the others shrink at once.
    EXPECT_GT(pressedRef->transform()->LocalScale().x, 0.5f);
    // About 0.55 s after the press the new page is still absent, and at about 0.65 s it must be
    // there, so the operation's delay is pinned between the two.
    RunReal(0.4);
    EXPECT_EQ(Shown("PageBoard"), 0);
    RunReal(0.1);
    EXPECT_EQ(Shown("PageBoard"), 1);
    EXPECT_EQ(Shown("PauseBoard"), 0);
    Step();
    EXPECT_FALSE(pressedRef);
}

TEST_F(PauseMenuManegerTest, ADelayedCallWaitsForThePause) {
    PauseNow();
    Press("ToPage");
    // Resumed before the delay ran out: the page's operation never runs.
    pause->PauseMenuQit();
    // Game time runs again after the resume, and a full second is well past the delay, so a call
    // that survived would have opened the page.
    RunFor(1.0);
    EXPECT_EQ(Shown("PageBoard"), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseMenuManegerTest, LeavingWaitsForTheSpecialMoveToEnd) {
    auto* heroineControl = heroine->AddComponent<controller>();
    heroineControl->SetEnabled(false);
    hub->playerObjectNowScript = heroineControl;
    tap->tapOKflag = true;
    PauseNow();
    // Stands for a special move still under way when the player chooses to leave.
    hub->SpecialMoveReadyFlag = false;
    pause->GameTopMenuReturn();
    // The clock must run again for the move to finish, so pausing and input stay locked and the
    // heroine gets a long invincible time meanwhile. The unchanged menuCommandMode shows that the
    // return itself has not begun.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(hub->pauseOKFlag);
    EXPECT_FALSE(tap->tapOKflag);
    EXPECT_FLOAT_EQ(heroineControl->playerInvincibleTime, 999.0f);
    EXPECT_EQ(ui->menuCommandMode, 0);
}

}  // namespace
