/*
 * Checks what the static Input queries answer after each engine step when touch, key, mouse and
 * pad events arrive on known frames. The fixture adds a script as an input source; a step polls it
 * for that frame's events, and the queries then describe that frame until the next step. Events
 * must therefore be queued before the step that should show them, with the first step being script
 * frame 0. The tests without the fixture call the settings parser and the script's Poll directly,
 * with no engine, and read errors from strings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "tests/engine/resources/LogCapture.h"

namespace engine {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        script = std::make_shared<ScriptedInput>();
        // Set explicitly so that the axis and button names used below resolve to the built-in
        // bindings.
        engine.System<InputSystem>().SetSettings(InputSettings::Defaults());
        engine.System<InputSystem>().AddSource(script);
    }
    void Step(int n = 1) {
        // One step is one script frame of 1/60 s; the expected axis values below are worked out
        // from this length.
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    std::shared_ptr<ScriptedInput> script;
};

TEST_F(InputSystemTest, TouchPhasesFollowTheScriptFrameByFrame) {
    script->AtFrame(0).TouchDown(3, {10, 20});
    script->AtFrame(1).TouchMove(3, {15, 20});
    script->AtFrame(3).TouchUp(3, {15, 25});
    struct Expect {
        int count;
        TouchPhase phase;
        Vector2 pos;
        Vector2 delta;
    };
    // Delta is measured from the previous frame's position. Nothing is scripted for frame 2, so
    // the finger reads as Stationary with no delta, and the lift on frame 3 carries a move of its
    // own: y from 20 to 25 gives {0, 5}. The last row is the frame after the lift, where only the
    // count is compared.
    const Expect frames[] = {
        {1, TouchPhase::Began, {10, 20}, {0, 0}},      {1, TouchPhase::Moved, {15, 20}, {5, 0}},
        {1, TouchPhase::Stationary, {15, 20}, {0, 0}}, {1, TouchPhase::Ended, {15, 25}, {0, 5}},
        {0, TouchPhase::Ended, {0, 0}, {0, 0}},
    };
    int f = 0;
    for (const Expect& e : frames) {
        Step();
        SCOPED_TRACE(f++);
        ASSERT_EQ(Input::touchCount(), e.count);
        if (e.count == 0) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.pos);
        EXPECT_EQ(t.deltaPosition, e.delta);
    }
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);  // out of range reads as no touch
}

TEST_F(InputSystemTest, DownAndUpInOneFrameStillShowBothPhases) {
    // A fast tap can arrive as down and up between two frames; the Began frame must not be lost.
    engine.System<InputSystem>().Feed().TouchDown(0, {5, 5});
    // Fed by hand before a single step, so both events wait in the same frame's queue. The system
    // shows the down first and holds the up back until the next step, for touches and keys alike.
    engine.System<InputSystem>().Feed().TouchUp(0, {5, 5});
    engine.System<InputSystem>().Feed().Key(KeyCode::Space, true);
    engine.System<InputSystem>().Feed().Key(KeyCode::Space, false);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // On the frame a key comes up it no longer counts as held, so GetKeyUp is true while GetKey is
    // false.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputSystemTest, MouseIsTouchZeroWithoutATouchScreen) {
    script->AtFrame(0).MouseMove({100, 50}).MouseButton(0, true);
    script->AtFrame(1).MouseMove({130, 50});
    script->AtFrame(2).MouseButton(0, false);
    // The right button goes down on the frame the left one comes up. They are different buttons,
    // so neither event is held back and both show on that frame.
    script->AtFrame(2).MouseButton(1, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 50}));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), (Vector3{130, 50, 0}));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);  // the right button is no touch
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputSystemTest, OnATouchScreenTheFirstTouchIsMouseButtonZero) {
    // The finger id is 7 to show that the first touch acts as the mouse whatever its id.
    script->AtFrame(0).TouchScreen(true).TouchDown(7, {40, 60});
    script->AtFrame(1).TouchUp(7, {40, 60});
    Step();
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{40, 60, 0}));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, BackKeyIsReleasedOnTheFrameEscapeTheDeviceKeyOrThePadButtonComesUp) {
    // The last argument is how many frames the key is held: down on 0 for 2 comes up on 2, down on
    // 4 for 1 on 5, and down on 7 for 1 on 8. These are the three true entries in the table; the
    // frames where a key goes down or is held stay false.
    script->AtFrame(0).Key(KeyCode::Escape, 2);
    script->AtFrame(4).Key(KeyCode::Back, 1);
    script->AtFrame(7).PadButton(GamepadButton::Back, 1);
    const bool expected[] = {false, false, true, false, false, true, false, false, true, false};
    for (int f = 0; f < 10; ++f) {
        Step();
        EXPECT_EQ(Input::BackKeyReleased(), expected[f]) << "frame " << f;
    }
}

TEST_F(InputSystemTest, AxisEasesTowardsKeysAndRawJumps) {
    script->AtFrame(0).KeyDown(KeyCode::RightArrow);
    script->AtFrame(30).KeyUp(KeyCode::RightArrow);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);  // sensitivity 3 per second
    // 30 frames have now run with the key down. At 0.05 a frame the axis gets to 1 on the 20th and
    // is held there, rather than growing to 1.5.
    Step(29);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // reached after a third of a second
    // This is the step for frame 30, where the key comes up: the raw axis drops to 0 at once,
    // while the eased one loses only 0.05.
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - 3.0f / 60.0f, 1e-5f);  // gravity 3 per second
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputSystemTest, GamepadStickBeatsKeysAndHonoursTheDeadZone) {
    // A tilt of 0.1 falls inside the dead zone and reads as exactly 0.
    script->AtFrame(0).PadAxis(GamepadAxis::LeftY, 0.1f);
    script->AtFrame(1).PadAxis(GamepadAxis::LeftY, -1.0f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    Step();
    // The stick's value is taken as it is, with no easing: the axis goes from 0 to -1 in one
    // frame, where a key would have moved it by 0.05.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
}

TEST_F(InputSystemTest, NamedButtonsFromKeysAndPad) {
    // Held for 2 frames from frame 0, the pad button comes up on frame 2; the shift key, held for
    // 1, comes up on frame 1. The steps below read both names on those frames.
    script->AtFrame(0).PadButton(GamepadButton::X, 2);
    script->AtFrame(0).Key(KeyCode::LeftShift, 1);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Xbutton"));
    EXPECT_TRUE(Input::GetButton("Fire3"));
    Step();
    EXPECT_TRUE(Input::GetButton("Xbutton"));
    EXPECT_FALSE(Input::GetButtonDown("Xbutton"));
    EXPECT_TRUE(Input::GetButtonUp("Fire3"));
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Xbutton"));
    test::LogCapture log;
    // An unknown button name reads as not pressed and is logged once for this one query.
    EXPECT_FALSE(Input::GetButton("NoSuchButton"));
    EXPECT_EQ(log.Count("NoSuchButton"), 1u);
}

TEST(InputSettingsTest, FileEntriesReplaceDefaultsAndBadOnesAreLogged) {
    test::LogCapture log;
    std::vector<std::string> errors;
    // Entries are taken or refused one by one. The first axis and "Dash" are good; the unknown key
    // "Nope" spoils the second axis, and mouse button 7 spoils "Jump" although its key is valid.
    const auto s = InputSettings::Parse(R"({"axes": [{"name": "Horizontal", "positive": ["L"], "negative": ["J"]},
                                                    {"name": "Vertical", "positive": ["Nope"]}],
                                          "buttons": [{"name": "Jump", "keys": ["K"], "mouse": [7]},
                                                      {"name": "Dash", "pad": ["RightShoulder"]}]})",
                                        "settings/input.json", &errors);
    ASSERT_NE(s.FindAxis("Horizontal"), nullptr);
    // A good entry replaces the whole key list: L is the only positive key left, not one more
    // beside the default.
    EXPECT_EQ(s.FindAxis("Horizontal")->positive, std::vector<KeyCode>{KeyCode::L});
    EXPECT_EQ(s.FindAxis("Vertical")->positive.front(), KeyCode::UpArrow);  // bad entry: default kept
    // The refused entry leaves nothing behind, not even its valid key K, so Jump still starts with
    // Space.
    EXPECT_EQ(s.FindButton("Jump")->keys.front(), KeyCode::Space);
    ASSERT_NE(s.FindButton("Dash"), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    // Errors come in file order, and each names the file and the entry's place in it, counted from
    // 0.
    EXPECT_NE(errors[0].find("settings/input.json: /axes/1"), std::string::npos);
    EXPECT_NE(errors[0].find("Nope"), std::string::npos);
    EXPECT_NE(errors[1].find("/buttons/0"), std::string::npos);
    // Text that isn't JSON at all still gives the built-in bindings, and the error list may be
    // null.
    const auto broken = InputSettings::Parse("{not json", "x.json", nullptr);
    EXPECT_NE(broken.FindButton("Submit"), nullptr);
}

TEST(InputSettingsTest, AnEntryWithAnEmptyNameIsRefused) {
    std::vector<std::string> errors;
    const auto s = InputSettings::Parse(R"({"axes": [{"name": "", "positive": ["L"]}],
                                          "buttons": [{"name": "", "keys": ["K"]}]})",
                                        "settings/input.json", &errors);
    EXPECT_EQ(s.FindAxis(""), nullptr);
    EXPECT_EQ(s.FindButton(""), nullptr);
    // Both entries have a usable key, so the name is the only ground for refusing them. One error
    // each shows that a refused axis doesn't stop the buttons from being read.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("an axis needs a \"name\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("a button needs a \"name\""), std::string::npos) << errors[1];
}

TEST(InputSettingsTest, ShippedBindingsMatchTheBuiltInOnes) {
    std::ifstream in(std::string(VORN_DEFAULT_ASSETS) + "/settings/input.json");
    ASSERT_TRUE(in) << "assets/settings/input.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const auto shipped = InputSettings::Parse(text.str(), "settings/input.json", &errors);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const auto defaults = InputSettings::Defaults();
    // Parse adds names it doesn't know to the defaults, so a button found only in the file would
    // make this count larger.
    ASSERT_EQ(shipped.buttons.size(), defaults.buttons.size());
    // The bindings exist twice, in the settings file and in Defaults(); a change to these keys or
    // pad buttons has to be made in both.
    for (const auto& b : defaults.buttons) {
        const ButtonBinding* s = shipped.FindButton(b.name);
        ASSERT_NE(s, nullptr) << b.name;
        EXPECT_EQ(s->keys, b.keys) << b.name;
        EXPECT_EQ(s->pad, b.pad) << b.name;
    }
    for (const auto& a : defaults.axes) {
        const AxisBinding* s = shipped.FindAxis(a.name);
        ASSERT_NE(s, nullptr) << a.name;
        EXPECT_EQ(s->positive, a.positive) << a.name;
        EXPECT_EQ(s->padAxis, a.padAxis) << a.name;
    }
}

TEST(ScriptedInputTest, JsonScriptsAndTimedEvents) {
    std::string err;
    auto s = ScriptedInput::FromJson(R"({"events": [{"frame": 1, "tap": [10, 20], "hold": 2},
                                                      {"time": 0.05, "key": "Escape"}]})",
                                     err);
    ASSERT_TRUE(s) << err;
    InputFeed feed;
    std::vector<std::vector<InputEvent::Type>> perPoll;
    for (int f = 0; f < 6; ++f) {
        // Frame and time are passed by hand, so both ways of placing an event can be checked:
        // frame 3 gives 3 / 60.0 = 0.05 s, the moment set for Escape.
        s->Poll(feed, {f, f / 60.0});
        std::vector<InputEvent::Type> types;
        // Take empties the feed, so each list holds the events of its own poll only.
        for (const auto& e : feed.Take()) types.push_back(e.type);
        perPoll.push_back(types);
    }
    using T = InputEvent::Type;
    EXPECT_TRUE(perPoll[0].empty());
    // The tap goes down on frame 1 and, held for 2 frames, comes up on frame 3.
    EXPECT_EQ(perPoll[1], std::vector<T>{T::TouchDown});
    EXPECT_EQ(perPoll[3], (std::vector<T>{T::TouchUp, T::Key}));  // 0.05 s is reached on frame 3
    // Escape has no "hold", so it is released one frame after it went down; with that the script
    // has nothing left to play.
    EXPECT_EQ(perPoll[4], std::vector<T>{T::Key});
    EXPECT_TRUE(s->Finished());

    EXPECT_FALSE(ScriptedInput::FromJson(R"({"events": [{"frame": 1, "key": "Nope"}]})", err));
    EXPECT_NE(err.find("/events/0"), std::string::npos);
    // An event needs a "frame" or a "time"; with neither, the whole script is refused and the
    // result is null.
    EXPECT_FALSE(ScriptedInput::FromJson(R"({"events": [{"tap": [1, 2]}]})", err));
}

}  // namespace
}  // namespace engine
