// The gamepad in menus: a named pad button's release presses the menu button it
// sits on once armed (0.6 s of game time, which a pause holds back), once or
// repeatedly, and the stick scrolls a scroll view on each axis pushed more than
// half way.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/ScriptedInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/player/JoysticInputButton.h"
#include "game/player/JoysticInputScrollView.h"
#include "tests/game/ui/MenuTestScene.h"

namespace menutest {
namespace {

// Drives the pad components of the menus with scripted input. The fixture adds a scripted source
// to the input system and builds the menu scene, whose probe records the calls that buttons make.
// Each test creates its widget, lets game time pass until the component is armed, then scripts pad
// events for the coming frame and steps the engine so that they take effect. What counts is
// therefore the order: script first, step next, then read the probe or the component.
class JoysticInputTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        script = std::make_shared<engine::ScriptedInput>();
        // The source is shared, so the test can go on adding events to it after handing it over.
        engine.System<engine::InputSystem>().AddSource(script);
        Build();
    }
    engine::GameObject* MakeButton(const char* padButton, bool loop) {
        PutTemplate("UI/PadButton", std::string(R"({"name": "PadButton", "rect": {"sizeDelta": [300, 120]},
            "components": [{"type": "Image"}, {"type": "Button"},
                           {"type": "UIButtonScript", "optionMethodCall": "ProbeA"},
                           {"type": "JoysticInputButton", "pushButtonname": ")") +
                                        padButton + R"(", "loopFlag": )" + (loop ? "true" : "false") + "}]}");
        // Every call stores a different text under the same path, so a template cached from an
        // earlier call must not be reused.
        engine::Template::ClearCache();
        engine::GameObject* o = engine::Instantiate("UI/PadButton", canvas->transform());
        Step();
        return o;
    }
    // Pushes and lets go of a pad button; the release shows in the second frame.
    void PadPress(engine::GamepadButton b) {
        // The push is scripted for the frame about to run and held for one frame; three steps
        // cover the push, the release and one frame more.
        script->AtFrame(script->NextFrame()).PadButton(b, 1);
        Step(3);
    }
    size_t Presses() const { return probe->calls.size(); }

    std::shared_ptr<engine::ScriptedInput> script;
};

TEST_F(JoysticInputTest, AReleaseActsOnlyOnceArmedAndOnlyOnceWithoutLoop) {
    struct Case {
        bool loop;
        size_t afterSecond;
    };
    // Two presses after arming give one call without the loop flag and two with it.
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        // The probe is shared by both rounds, so the calls of the first must not count in the
        // second.
        probe->calls.clear();
        engine::Ref<engine::GameObject> button = MakeButton("Bbutton", c.loop);
        ASSERT_TRUE(button);
        auto* pad = button->GetComponent<JoysticInputButton>();
        EXPECT_FALSE(pad->UpdateFlag);
        PadPress(engine::GamepadButton::B);  // within 0.6 s of creation
        EXPECT_EQ(Presses(), 0u) << c.loop;
        // Comes on top of the frames already run since creation, so the 0.6 s are surely over.
        RunFor(0.6);
        EXPECT_TRUE(pad->UpdateFlag);
        PadPress(engine::GamepadButton::X);  // another button does nothing
        EXPECT_EQ(Presses(), 0u);
        PadPress(engine::GamepadButton::B);
        ASSERT_EQ(Presses(), 1u) << c.loop;
        EXPECT_EQ(probe->calls[0].name, "ProbeA");
        // A press disarms the button unless it loops.
        EXPECT_EQ(pad->UpdateFlag, c.loop);
        // Longer than the arming time, which shows that a button without the loop flag does not
        // arm itself again.
        RunFor(0.7);
        PadPress(engine::GamepadButton::B);
        EXPECT_EQ(Presses(), c.afterSecond) << c.loop;
        // Both rounds listen to the same pad button, so the old one has to be gone before the next
        // is made.
        engine::Destroy(button.Get());
        Step();
    }
}

TEST_F(JoysticInputTest, APauseHoldsTheArmingBack) {
    // Set before the button exists, so none of its arming time can pass.
    engine::Time::SetTimeScale(0);
    engine::Ref<engine::GameObject> button = MakeButton("Submit", false);
    Step(90);
    PadPress(engine::GamepadButton::A);
    EXPECT_EQ(Presses(), 0u);
    EXPECT_FALSE(button->GetComponent<JoysticInputButton>()->UpdateFlag);
    engine::Time::SetTimeScale(1);
    RunFor(0.6);
    PadPress(engine::GamepadButton::A);
    // Exactly one: the press made during the pause was not saved up.
    EXPECT_EQ(Presses(), 1u);
}

TEST_F(JoysticInputTest, TheStickScrollsOnEachAxisPushedMoreThanHalfWay) {
    // The content is larger than the view on both axes, so there is room to scroll each way.
    PutTemplate("UI/PadList", R"({"name": "PadList", "rect": {"sizeDelta": [600, 400]},
        "components": [{"type": "Image"}, {"type": "ScrollRect"}, {"type": "JoysticInputScrollView"}],
        "children": [{"name": "Content", "rect": {"sizeDelta": [2000, 2000]}}]})");
    engine::Ref<engine::GameObject> list = engine::Instantiate("UI/PadList", canvas->transform());
    ASSERT_TRUE(list);
    auto* pad = list->GetComponent<JoysticInputScrollView>();
    auto* view = list->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(pad && view);
    // Unarmed for its first 0.6 s.
    script->AtFrame(script->NextFrame()).PadAxis(engine::GamepadAxis::LeftX, 1.0f);
    Step(5);
    EXPECT_FLOAT_EQ(pad->work1V2.x, 0.0f);
    RunFor(0.6);
    ASSERT_TRUE(pad->UpdateFlag);

    struct Case {
        float x, y;
        bool movesX, movesY;
    };
    // Exactly 0.5 is not enough, in either direction. The last case pushes both axes with opposite
    // signs, so each must keep its own.
    const Case cases[] = {{0.4f, 0.0f, false, false},
                          {0.5f, -0.5f, false, false},
                          {0.9f, 0.0f, true, false},
                          {0.0f, -0.8f, false, true},
                          {-1.0f, 1.0f, true, true}};
    for (const Case& c : cases) {
        script->AtFrame(script->NextFrame()).PadAxis(engine::GamepadAxis::LeftX, c.x);
        script->AtFrame(script->NextFrame()).PadAxis(engine::GamepadAxis::LeftY, c.y);
        Step(30);  // the axes settle
        const engine::Vector2 before = pad->work1V2;
        Step();
        // The expected value is taken from the axis as the game reads it, not from the scripted
        // number. A reading of 0.9 across gives 0.9 * 1500 = 1350 for x, while y, not pushed, must
        // keep the value it had one frame before.
        const float ax = engine::Input::GetAxis("Horizontal"), ay = engine::Input::GetAxis("Vertical");
        const float wantX = c.movesX ? ax * 1500.0f : before.x;
        const float wantY = c.movesY ? ay * 1000.0f : before.y;
        EXPECT_FLOAT_EQ(pad->work1V2.x, wantX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(pad->work1V2.y, wantY) << c.x << "," << c.y;
        if (c.movesX) {
            EXPECT_NE(view->velocity().x, 0.0f);
        }
    }
}

}  // namespace
}  // namespace menutest
