// The back key on the fixed clock: the close button of the top menu, the 0.8 s
// and 0.5 s guards, a closed menu, and a menu whose script lost its close button.
#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/headless/ScriptedInput.h"
#include "engine/input/KeyCode.h"
#include "engine/time/Time.h"
#include "tests/engine/ui/UITestDriver.h"
#include "game/flow/BackKeyInput.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {

using menutest::MenuSceneTest;

class MenuManegerTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        PutStandardParts();
        PutScript("Menu", "image,A,0/0,0/0,d,d\nbutton,Button,0/200,0/200,ProbeA,now\nEOF");
    }
    void Back() { driver->Key(engine::KeyCode::Escape); }
    size_t Presses() const {
        size_t n = 0;
        for (const MenuProbe::Call& c : probe->calls) n += c.name == "ProbeA";
        return n;
    }
    std::unique_ptr<engine::UITestDriver> driver;
};

TEST_F(MenuManegerTest, OneBackActionPerPointEightSecondsAndNoneRightAfterAButtonRegisters) {
    Build();
    driver = std::make_unique<engine::UITestDriver>(engine);
    Open("Menu");
    Step();
    ASSERT_EQ(back->TopBackMenuObjectName, std::vector<std::string>{"Button(Clone)"});
    Back();  // within 0.5 s of the registration
    EXPECT_EQ(Presses(), 0u);
    RunFor(0.5);
    Back();
    EXPECT_EQ(Presses(), 1u);
    RunFor(0.45);
    Back();  // 0.5 s after the first
    EXPECT_EQ(Presses(), 1u);
    RunFor(0.4);
    Back();  // 0.9 s after the first
    EXPECT_EQ(Presses(), 2u);
}

TEST_F(MenuManegerTest, WhileTheGameIsPausedTheGuardStandsStill) {
    Build();
    driver = std::make_unique<engine::UITestDriver>(engine);
    Open("Menu");
    RunFor(0.6);
    Back();
    ASSERT_EQ(Presses(), 1u);
    RunFor(0.3);
    const float guard = back->UpdateTime;
    ASSERT_GT(guard, 0.0f);

    engine::Time::SetTimeScale(0);
    Step(300);  // five seconds of real time
    Back();
    EXPECT_EQ(Presses(), 1u);
    EXPECT_FLOAT_EQ(back->UpdateTime, guard);

    engine::Time::SetTimeScale(1);
    RunFor(guard + 0.05);
    // Paused with the guard run down, the back key acts, once per guard interval.
    engine::Time::SetTimeScale(0);
    Back();
    EXPECT_EQ(Presses(), 2u);
    Step(120);
    Back();
    EXPECT_EQ(Presses(), 2u);
    engine::Time::SetTimeScale(1);
}

TEST_F(MenuManegerTest, EscapeTheDeviceBackKeyAndTheGamepadBackButtonEachCloseTheTopMenu) {
    Build();
    driver = std::make_unique<engine::UITestDriver>(engine);
    Open("Menu");
    const std::function<void()> presses[] = {
        [this] { driver->Key(engine::KeyCode::Escape); },
        [this] { driver->Key(engine::KeyCode::Back); },
        [this] {
            driver->Script().AtFrame(driver->Script().NextFrame()).PadButton(engine::GamepadButton::Back);
            driver->Step(2);
        },
    };
    size_t expected = 0;
    for (const auto& press : presses) {
        RunFor(0.9);
        press();
        EXPECT_EQ(Presses(), ++expected);
    }
}

TEST_F(MenuManegerTest, AfterAWholeMenuClosesTheBackKeyWaitsForTheNextCloseButton) {
    Build();
    driver = std::make_unique<engine::UITestDriver>(engine);
    Open("Menu");
    RunFor(0.6);
    ui->MenuButtonAllScaleOut("dummy");
    EXPECT_TRUE(back->backKeyObject.empty());
    Back();
    EXPECT_EQ(Presses(), 0u);
    EXPECT_LT(back->UpdateTime, 0.0f);  // nothing on top arms no guard
}

TEST_F(MenuManegerTest, ASecondButtonOfTheSameNameIsRefused) {
    Build();
    Open("Menu");
    ui->MenuPartsAddfalse("button,Button,0/0,0/0,ProbeB,now");
    Step();
    EXPECT_EQ(back->backKeyObject.size(), 1u);
    EXPECT_EQ(back->TopBackMenuObjectName.size(), 1u);
    EXPECT_EQ(log.Count("a close button \"Button(Clone)\" is registered already"), 1u);
}

TEST_F(MenuManegerTest, AMenuThatLostItsCloseButtonStillGoesBackByTheTable) {
    // The close button's line is malformed, so nothing registers.
    PutScript("Damaged", "image,A,0/0,0/0,d,d\nbutton,Button,0/200\nEOF");
    Build();
    driver = std::make_unique<engine::UITestDriver>(engine);
    ui->nowMenuNumber = 6;
    ui->MenuOpen("Damaged", 14, "#A9B670FF");  // from home into the item menu
    RunFor(0.6);
    Back();
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);  // the menu closes first
    RunFor(0.65);
    EXPECT_EQ(probe->Names(), std::vector<std::string>{"HomeMenuInit"});

    // A sound menu without a close button keeps the documented silence.
    probe->calls.clear();
    PutScript("NoClose", "image,A,0/0,0/0,d,d\nEOF");
    ui->MenuOpen("NoClose", 14, "#A9B670FF");
    RunFor(1.0);
    Back();
    RunFor(1.0);
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 1);
}

}  // namespace
