// The touch controller on the real heroine, fed by scripted fingers: the stick
// zones of the four controller modes in both orientations, the stick's length,
// what counts as a tap, the input lock, the suspension of a held touch, lost and
// second fingers, the gamepad stick and the flick's time window.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/KeyCode.h"
#include "engine/time/Time.h"
#include "game/flow/BlackBoard.h"
#include "game/ui/TutorialPointerMain.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

class TapControllTest : public HeroinePlay {
protected:
    // Holds a finger at `from` and drags it by `by` pixels over four frames; the
    // finger stays down.
    void Hold(engine::Vector2 from, engine::Vector2 by, int finger = 5) {
        At().TouchDown(finger, from);
        for (int i = 1; i <= 4; ++i) At(i).TouchMove(finger, from + by * (static_cast<float>(i) / 4.0f));
        // The last move falls on frame 4, so six frames leave the finger resting at its end point
        // before the caller reads the stick. A zero `by` still sends four moves, all to `from`.
        Step(6);
    }
    void Lift(engine::Vector2 at, int finger = 5) {
        At().TouchUp(finger, at);
        Step(2);
    }
    void Mode(int m) {
        save->OptionSettingValueSet("ControllerFlag", m);
        // Takes the mode over from the setting just stored, so the two calls must stay in this
        // order.
        tap->ControllerModeInit();
    }
    void Screen(int w, int h) {
        engine::Input::SetScreenSize(w, h);
        // One frame runs at the new size before a caller places any touch on it.
        Step();
    }
};

TEST(TapControllZones, ModesAndOrientationsTable) {
    struct Case {
        int mode;
        float checkX;  // 0.58 landscape, 0.35 portrait
        engine::Vector3 at;
        bool steers, counts;
    };
    // In landscape x 0.30 and 0.80 trade places between modes 0 and 1, while at checkX 0.35 the
    // point x 0.50 steers in both, so the portrait zones overlap. Height limits the zone as well:
    // y 0.74 is inside in mode 3, y 0.80 is outside in mode 0.
    const Case cases[] = {
        {0, 0.58f, {0.80f, 0.30f, 0}, true, true},   {0, 0.58f, {0.30f, 0.30f, 0}, false, false},
        {0, 0.58f, {0.80f, 0.80f, 0}, false, false}, {0, 0.58f, {0.99f, 0.30f, 0}, true, false},
        {1, 0.58f, {0.30f, 0.30f, 0}, true, true},   {1, 0.58f, {0.80f, 0.30f, 0}, false, false},
        {1, 0.58f, {0.01f, 0.30f, 0}, true, false},  {2, 0.58f, {0.30f, 0.30f, 0}, true, true},
        {3, 0.58f, {0.80f, 0.30f, 0}, true, true},   {0, 0.35f, {0.50f, 0.30f, 0}, true, true},
        {0, 0.35f, {0.30f, 0.30f, 0}, false, false}, {1, 0.35f, {0.50f, 0.30f, 0}, true, true},
        {2, 0.35f, {0.70f, 0.30f, 0}, false, false}, {3, 0.35f, {0.40f, 0.74f, 0}, true, true},
        {7, 0.58f, {0.80f, 0.30f, 0}, false, false}, {-1, 0.58f, {0.30f, 0.30f, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TapControll::InZone(c.mode, c.checkX, c.at, false), c.steers)
            << "mode " << c.mode << " checkX " << c.checkX << " at " << c.at.x << "," << c.at.y;
        // With true the question is whether the point counts for a tap, which is stricter near the
        // side edges: x 0.99 in mode 0 and x 0.01 in mode 1 steer but do not count.
        EXPECT_EQ(TapControll::InZone(c.mode, c.checkX, c.at, true), c.counts)
            << "mode " << c.mode << " checkX " << c.checkX << " at " << c.at.x << "," << c.at.y;
    }
}

// InZone has no fallback of its own: the rows for modes 7 and -1 above match nothing, even where
// mode 0 would accept the point. A stored setting therefore has to pass through ControllerModeOf
// first, or a bad value would leave the heroine without a stick.
TEST(TapControllZones, AMissingOrUnknownControllerSettingIsModeZero) {
    EXPECT_EQ(TapControll::ControllerModeOf(-1), 0);
    EXPECT_EQ(TapControll::ControllerModeOf(4), 0);
    EXPECT_EQ(TapControll::ControllerModeOf(2), 2);
    EXPECT_EQ(TapControll::ControllerModeOf(3), 3);
}

TEST_F(TapControllTest, TouchesSteerAndTapInEachModeAndOrientation) {
    struct Case {
        int mode;
        bool portrait;
        engine::Vector2 at;  // viewport point
        bool steers, taps;
    };
    // Modes 2 and 3 steer here without tapping, although InZone lets points on their side count,
    // so the refusal comes from outside the zone test.
    const Case cases[] = {
        {0, false, {0.78f, 0.35f}, true, true},  {0, false, {0.20f, 0.35f}, false, false},
        {1, false, {0.20f, 0.35f}, true, true},  {1, false, {0.78f, 0.35f}, false, false},
        {2, false, {0.20f, 0.35f}, true, false}, {3, false, {0.78f, 0.35f}, true, false},
        {0, true, {0.60f, 0.35f}, true, true},   {1, true, {0.40f, 0.35f}, true, true},
        {0, true, {0.20f, 0.35f}, false, false}, {3, true, {0.60f, 0.35f}, true, false},
    };
    for (const Case& c : cases) {
        const int w = c.portrait ? 720 : 1280;
        const int h = c.portrait ? 1280 : 720;
        Screen(w, h);
        Mode(c.mode);
        // The table holds fractions of the screen while touches take pixels: {0.78, 0.35} in
        // landscape becomes (998.4, 252).
        const engine::Vector2 p{c.at.x * static_cast<float>(w), c.at.y * static_cast<float>(h)};
        const std::string why = "mode " + std::to_string(c.mode) + (c.portrait ? " portrait" : " landscape");
        Hold(p, {30, 0});
        EXPECT_EQ(hero->hInput > 0.3f, c.steers) << why << " hInput " << hero->hInput;
        Lift(p + engine::Vector2{30, 0});
        // The steering drag is itself brief and only 30 pixels long, so its release can pass for a
        // tap. Waiting and ending the combo keeps that attack out of the check that follows.
        Step(40);
        hero->AttackComboEnd();
        Step(5);

        const int before = hero->tapCounter;
        TapAt(p);
        // In a row without taps neither sign may appear: no higher counter and no attack. The next
        // check asks for the attack itself, which a raised counter alone would not prove.
        EXPECT_EQ(hero->tapCounter > before || hero->attackf, c.taps) << why;
        EXPECT_EQ(hero->attackf, c.taps) << why << ": a tap starts a combo only in the touch modes";
        Step(60);
        hero->AttackComboEnd();
        Step(5);
    }
    // The last row leaves portrait and mode 3 behind, so both are set back.
    Screen(1280, 720);
    Mode(0);
}

TEST_F(TapControllTest, AMissingOrBrokenControllerSettingGivesTheDefaultMode) {
    for (int setting : {-1, 4, 99}) {
        // Here -1 stands for a setting that is absent, so the key is erased and not stored. The
        // values 4 and 99 are stored and lie outside the modes 0 to 3.
        if (setting == -1) save->optionSettingValueDictionary.erase("ControllerFlag");
        else save->OptionSettingValueSet("ControllerFlag", setting);
        tap->ControllerModeInit();
        EXPECT_EQ(tap->controllerMode, 0) << setting;
        EXPECT_FALSE(tap->buttonControllerFlag) << setting;
        Hold(RightZone(), {40, 0});
        EXPECT_GT(hero->hInput, 0.5f) << setting << ": the right-hand stick steers";
        Lift(RightZone() + engine::Vector2{40, 0});
    }
    Mode(0);
}

TEST_F(TapControllTest, TheStickGrowsWithTheDragUpToPointSixUnits) {
    struct Case {
        engine::Vector2 drag;  // pixels
        float h, v;
    };
    // Pixels for a full stick. Other tests get more than 0.5 from 40 pixels, which puts this below
    // 80, so the 200-pixel rows overshoot and show the clamp at 1 and -1.
    const float full = 0.6f * kPixelsPerUnit;
    const Case cases[] = {
        {{full * 0.5f, 0}, 0.5f, 0}, {{full, 0}, 1, 0},  {{200, 0}, 1, 0},
        {{0, full * 0.5f}, 0, 0.5f}, {{-200, 0}, -1, 0},
    };
    for (const Case& c : cases) {
        Hold(RightZone(), c.drag);
        EXPECT_NEAR(hero->hInput, c.h, 0.03f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(hero->vInput, c.v, 0.03f) << c.drag.x << "," << c.drag.y;
        const float len = std::sqrt(c.h * c.h + c.v * c.v) * 0.6f;
        // inputSpeed is the squared stick length in units, not the length: a half drag is 0.3
        // units and gives 0.09, a full one 0.6 and 0.36. The 200-pixel drags stay at 0.36 too, so
        // the clamp applies before squaring.
        EXPECT_NEAR(hub->gameMasterBaclCoardScript->inputSpeed, len * len, 0.01f);
        Lift(RightZone() + c.drag);
        EXPECT_EQ(hero->hInput, 0);
        EXPECT_EQ(tap->tapMode, 0);
        Step(40);
    }
}

TEST_F(TapControllTest, OnlyAQuickShortTouchIsATap) {
    struct Case {
        int holdFrames;
        float drag;  // pixels
        bool tap;
    };
    // Drags move over the first ten frames and then rest, so that no flick ends them.
    const Case cases[] = {
        {1, 0, true}, {20, 0, true}, {31, 0, false}, {40, 0, false}, {28, 60, true}, {28, 100, false},
    };
    // The rows bracket both limits: 28 frames pass and 31 fail on time, 60 pixels pass and 100
    // fail on distance. Each row ends its combo and waits, because a leftover attackf would make
    // the next row's check meaningless.
    for (const Case& c : cases) {
        const int before = hero->tapCounter;
        At().TouchDown(5, RightZone());
        // Rows without a drag send no moves at all, only the press and the release.
        for (int i = 1; c.drag > 0 && i <= 10; ++i)
            At(i).TouchMove(5, RightZone() + engine::Vector2{c.drag * static_cast<float>(i) / 10.0f, 0});
        At(c.holdFrames).TouchUp(5, RightZone() + engine::Vector2{c.drag, 0});
        // The release is scheduled at holdFrames, so the run has to go a little beyond it for the
        // controller to act on it.
        Step(c.holdFrames + 3);
        EXPECT_EQ(hero->attackf, c.tap) << c.holdFrames << " frames, " << c.drag << " px";
        // The counter and the attack have different conditions. The row of 28 frames and 100
        // pixels raises tapCounter yet starts no attack, since only the attack also looks at the
        // distance.
        EXPECT_EQ(hero->tapCounter > before, c.holdFrames <= 30) << "a release within the time counts, dragged or not";
        Step(60);
        hero->AttackComboEnd();
        Step(5);
    }
}

TEST_F(TapControllTest, TheLockTakesTheStickAndTheHeldTouchGoesOnAfterIt) {
    Hold(RightZone(), {40, 0});
    ASSERT_GT(hero->hInput, 0.5f);
    tap->TapNGflagSet();
    Step(3);
    EXPECT_EQ(hero->hInput, 0);
    EXPECT_EQ(hub->gameMasterBaclCoardScript->inputSpeed, 0);
    EXPECT_EQ(tap->tapMode, 1) << "a lock does not end a held touch";
    tap->TapOKflagSet();
    Step(2);
    // The finger has not moved since the lock, so a deflection this large means the old start
    // point was kept. A pause behaves differently: it begins the touch anew and the stick reads
    // zero.
    EXPECT_GT(hero->hInput, 0.5f);
    Lift(RightZone() + engine::Vector2{40, 0});

    // The pause menu saves and restores the lock; the last call wins.
    tap->TapNGflagSet();
    tap->TapFlagOFFGet();
    tap->TapOKflagSet();
    // The lock was on when TapFlagOFFGet saved it, so recovering brings it back over the
    // TapOKflagSet in between.
    tap->TapFlagRecover();
    EXPECT_FALSE(tap->TapflagGet());
    tap->TapOKflagSet();
}

TEST_F(TapControllTest, OnlyTheTutorialPointerSteersThroughTheLock) {
    engine::GameObject* pointerObj = engine::Find("TutorialPointer");
    ASSERT_TRUE(pointerObj);
    auto* pointer = pointerObj->GetComponent<TutorialPointerMain>();
    ASSERT_TRUE(pointer);
    // The touch controller's side only: the pointer's own frame would work the two fields out again.
    pointer->SetEnabled(false);
    tap->TapNGflagSet();
    tap->DummyPointerON();
    pointer->tutorialPointerPosition = {1000, 250, 0};
    pointer->tutorialPointerButton = 1;
    // The press needs frames of its own before the point moves. Set together with the second
    // position, it would start the touch there and leave no drag to measure.
    Step(2);
    pointer->tutorialPointerPosition = {1040, 250, 0};
    Step(2);
    EXPECT_GT(hero->hInput, 0.5f) << "the pointer's press is a touch, its point the stick's end";
    const int taps = hero->tapCounter;
    pointer->tutorialPointerButton = 0;
    Step(3);
    EXPECT_EQ(hero->hInput, 0);
    // The press lasted four frames and moved 40 pixels, which from a finger would be within the
    // tap limits, so only its source can rule it out.
    EXPECT_EQ(hero->tapCounter, taps) << "a pointer's release is never a tap";
    EXPECT_FALSE(hero->attackf);

    tap->DummyPointerOFF();
    // The button is left pressed on purpose: once the dummy pointer is off, its state must not get
    // through the lock, and neither must the real finger.
    pointer->tutorialPointerButton = 1;
    Hold(RightZone(), {40, 0});
    EXPECT_EQ(hero->hInput, 0) << "locked, without the pointer nothing steers";
    Lift(RightZone() + engine::Vector2{40, 0});
    tap->TapOKflagSet();
}

TEST_F(TapControllTest, ATouchHeldAcrossAPauseStartsAgainAfterIt) {
    Hold(RightZone(), {40, 0});
    const double began = tap->firstTapTime;
    engine::Time::SetTimeScale(0);
    Step(5);
    // The finger is still down here. Time scale zero ends the touch on the controller's side only,
    // which is why it can begin again without a new press.
    EXPECT_EQ(tap->tapMode, 0);
    EXPECT_EQ(hero->hInput, 0);
    engine::Time::SetTimeScale(1);
    Step(3);
    EXPECT_EQ(tap->tapMode, 1);
    EXPECT_GT(tap->firstTapTime, began) << "its tap timer restarts";
    EXPECT_NEAR(hero->hInput, 0, 1e-4f) << "and its start point is where the finger is now";
    EXPECT_NEAR(tap->tapFirstPos.x, RightZone().x + 40, 0.5f);
    Lift(RightZone() + engine::Vector2{40, 0});
}

TEST_F(TapControllTest, ALostTouchReleasesTheStickWithoutATap) {
    Hold(RightZone(), {40, 0});
    ASSERT_GT(hero->hInput, 0.5f);
    const int before = hero->tapCounter;
    At().TouchCancel(5);
    Step(3);
    EXPECT_EQ(tap->tapMode, 0);
    EXPECT_EQ(hero->hInput, 0);
    EXPECT_EQ(hero->tapCounter, before);
    EXPECT_FALSE(hero->attackf);

    // A quick touch that the system takes away is no tap either.
    At().TouchDown(6, RightZone());
    // A release after the same single frame is a tap in the table of OnlyAQuickShortTouchIsATap,
    // so the cancel alone makes the difference.
    At(1).TouchCancel(6);
    Step(4);
    EXPECT_EQ(hero->tapCounter, before);
    EXPECT_FALSE(hero->attackf);
}

TEST_F(TapControllTest, TheLaterFingerInTheZoneSteersAndOneOutsideIsIgnored) {
    At().TouchDown(1, RightZone());
    Step(2);
    At().TouchDown(2, {1100, 300});
    At(1).TouchMove(2, {1140, 300});
    Step(3);
    EXPECT_GT(hero->hInput, 0.3f) << "the second finger's point is the stick's end";

    At().TouchUp(1, RightZone());
    At().TouchUp(2, {1140, 300});
    Step(3);
    At().TouchDown(3, LeftZone());
    At(1).TouchMove(3, LeftZone() + engine::Vector2{60, 0});
    Step(3);
    // The default mode 0 has its zone on the right, so a finger on the left leaves tapMode at 0
    // even while it drags.
    EXPECT_EQ(tap->tapMode, 0) << "a finger outside the zone begins no touch";
    EXPECT_EQ(hero->hInput, 0);
    At().TouchUp(3, LeftZone() + engine::Vector2{60, 0});
    Step(2);
}

TEST_F(TapControllTest, AFingerSlidingAboveTheZoneEndsTheTouch) {
    Hold(RightZone(), {0, 20});
    ASSERT_EQ(tap->tapMode, 1);
    // 700 of 720 pixels is a viewport height of about 0.97, above the zone. The finger stays down,
    // so the touch ends by position and not by a release.
    At().TouchMove(5, {RightZone().x, 700});
    Step(2);
    EXPECT_EQ(tap->tapMode, 0);
    EXPECT_EQ(hero->vInput, 0);
    Lift({RightZone().x, 700});
}

TEST_F(TapControllTest, TheGamepadStickIsADragFromTheScreenOrigin) {
    At().PadAxis(engine::GamepadAxis::LeftX, 1.0f);
    Step(4);
    EXPECT_NEAR(hero->hInput, 1.0f, 0.02f) << "155 pixels per unit is past the 0.6-unit stick";
    EXPECT_EQ(tap->inputjoyStick, 999);
    At().PadButtonDown(engine::GamepadButton::Y);  // "Fire3"
    Step(3);
    EXPECT_NEAR(hero->hInput, 0.0f, 0.02f) << "Fire3 held: the pad stick does not steer";
    At().PadButtonUp(engine::GamepadButton::Y);
    // The axis returns to zero in the same frame as the button is let go, so the pad has no chance
    // to steer again once Fire3 stops blocking it.
    At().PadAxis(engine::GamepadAxis::LeftX, 0.0f);
    Step(30);
    EXPECT_EQ(tap->tapMode, 0);
}

TEST_F(TapControllTest, AFlickDashesOnlyEarlyInTheTouch) {
    Hold(RightZone(), {0, 0});
    // The flick is handed over directly, so only its timing is under test. Hold supplies the
    // running touch whose age decides, about six frames here.
    tap->FlickStartVector({300, 0});
    EXPECT_GT(hero->dashTime, 0) << "a flick right after the touch began dashes";
    EXPECT_TRUE(hero->RocketFire01Obj->activeSelf());
    Lift(RightZone());
    Step(60);
    EXPECT_FALSE(hero->RocketFire01Obj->activeSelf()) << "the dash ends";
    Step(30);

    Hold(RightZone(), {0, 0});
    Step(20);  // past 0.35 s
    // Set below zero by hand so that any dash would show: the check holds only if the late flick
    // leaves dashTime alone.
    hero->dashTime = -1;
    tap->FlickStartVector({300, 0});
    EXPECT_LT(hero->dashTime, 0);
    Lift(RightZone());
}

}  // namespace
}  // namespace heroinetest
