// The fixed on-screen controls on the real heroine: where the stick graphic and
// the attack and dash buttons of each controller mode sit in both orientations,
// the move to the other point when the screen turns, the buttons driving her
// (lit while pressed, the dash button's interval, the lock and auto play), the
// knob's clamp and the turning back ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/flow/BlackBoard.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/ButtonCreate.h"
#include "game/player/FixButtonScript.h"
#include "game/player/FixControllBack.h"
#include "game/player/FixControllScript.h"
#include "game/player/PressCheck.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

// Tolerance per axis for world positions and scales, which pass through camera conversions and so
// are not exact.
constexpr float kNear = 1e-3f;

void ExpectNear(engine::Vector3 a, engine::Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kNear) << what;
    EXPECT_NEAR(a.y, b.y, kNear) << what;
    EXPECT_NEAR(a.z, b.z, kNear) << what;
}

// The test parameter is the controller mode. Fixtures for a single mode override Mode() with a
// constant, which lets them use TEST_F: GetParam() may not be called in a test that has no
// parameter.
class FixedControlsTest : public HeroinePlay, public ::testing::WithParamInterface<int> {
protected:
    // The mode must be in the save before the controls are built, because the set-up picks the
    // stick's side and the presence of buttons from it.
    void BeforePlay() override { save->OptionSettingValueSet("ControllerFlag", Mode()); }
    virtual int Mode() const { return GetParam(); }

    engine::Camera* Cam() const { return tap->_camera.Get(); }
    ButtonCreate* Buttons() const { return On<ButtonCreate>("TouchManeger"); }
    FixControllScript* Stick() const { return tap->fixControllerScript.Get(); }
    // Returns null when the button does not exist, as in modes 0 and 1, so callers assert the
    // result before using it.
    FixButtonScript* Button(bool dash) const {
        ButtonCreate* b = Buttons();
        engine::GameObject* o = b ? (dash ? b->DashButtonObj.Get() : b->AttackButtonObj.Get()) : nullptr;
        return o ? o->GetComponent<FixButtonScript>() : nullptr;
    }
    // The screen pixel of a control's centre.
    engine::Vector2 ScreenOf(const engine::Component* c) const {
        // Taken from the control's current world position, so a simulated touch still hits it
        // after it has moved. The depth is dropped.
        const engine::Vector3 s = Cam()->WorldToScreenPoint(c->transform()->Position());
        return {s.x, s.y};
    }
    // The new size alone turns the screen; the one step gives the controls a frame to notice it
    // and start moving.
    void Turn(int w, int h) {
        engine::Input::SetScreenSize(w, h);
        Step();
    }
    // The point of a viewport position in the world of the tap-effect camera.
    engine::Vector3 WorldOf(engine::Vector3 viewport) const { return Cam()->ViewportToWorldPoint(viewport); }
};

// --- Placement per mode and orientation -------------------------------------------------------------

class FixedControlsPlacement : public FixedControlsTest {};

// Runs the same controls through landscape, portrait and landscape again, so the way back is
// tested as well as the way there.
TEST_P(FixedControlsPlacement, StickAndButtonsSitAtTheirPointsAndMoveWhenTheScreenTurns) {
    const int mode = GetParam();
    // Modes 0 and 3 have the stick on the right, 1 and 2 on the left; 2 and 3 add the buttons.
    // Mode 3 is therefore stick right, buttons left.
    const bool right = mode == 0 || mode == 3;
    const bool buttons = mode >= 2;
    const engine::Vector3 stickH = right ? engine::Vector3{0.92f, 0.27f, 500} : engine::Vector3{0.18f, 0.27f, 500};
    const engine::Vector3 stickV = right ? engine::Vector3{0.82f, 0.16f, 500} : engine::Vector3{0.28f, 0.16f, 500};
    FixControllScript* stick = Stick();
    ASSERT_TRUE(stick && Cam());
    // The opening bracket is part of the match: "fixControllerAll" alone is also the start of
    // "fixControllerAllLeft", so the right-hand check would accept the left-hand object.
    EXPECT_TRUE(tap->fixControllerAllObj->name().find(right ? "fixControllerAll(" : "fixControllerAllLeft(") == 0)
        << tap->fixControllerAllObj->name();
    EXPECT_TRUE(hub->gameObject()->GetComponent<BlackBoard>()->FixControllerDispFlag);

    ASSERT_TRUE(Buttons());
    EXPECT_EQ(static_cast<bool>(Buttons()->AttackButtonObj), buttons);
    EXPECT_EQ(static_cast<bool>(Buttons()->DashButtonObj), buttons);
    EXPECT_EQ(tap->buttonControllerFlag, buttons);

    struct Orientation {
        int w, h;
        engine::Vector3 stickPoint;
        float stickScale, buttonScale;
    };
    const Orientation turns[] = {
        {1280, 720, stickH, 0.85f, 0.7f}, {720, 1280, stickV, 0.5f, 0.4f}, {1280, 720, stickH, 0.85f, 0.7f}};
    // The first row checks the placement as the set-up left it, without a turn; the transit checks
    // apply from the second row on.
    bool first = true;
    for (const Orientation& o : turns) {
        const std::string where = std::to_string(o.w) + "x" + std::to_string(o.h) + " mode " + std::to_string(mode);
        if (!first) {
            const engine::Vector3 before = stick->transform()->Position();
            Turn(o.w, o.h);
            // Rescaled at once, still on the way after one frame.
            EXPECT_NEAR(stick->transform()->LocalScale().x, o.stickScale, kNear) << where;
            // Two checks show a move in progress: the stick is not yet at its target, and it has
            // left its old point. A jump would fail this one, a stick that ignores the turn the
            // next.
            EXPECT_GT(engine::math::Magnitude(stick->transform()->Position() - WorldOf(o.stickPoint)), 0.01f) << where;
            EXPECT_GT(engine::math::Magnitude(stick->transform()->Position() - before), 0.0f) << where;
        }
        first = false;
        // 13 frames of 1/60 s are about 0.217 s.
        Step(13);  // past the 0.2 s move
        ExpectNear(stick->transform()->Position(), WorldOf(o.stickPoint), "stick " + where);
        EXPECT_NEAR(stick->transform()->LocalScale().x, o.stickScale, kNear) << where;
        EXPECT_EQ(stick->screenFlag, o.w > o.h) << where;
        if (!buttons) continue;
        // The zone check below takes an x limit that differs between portrait and landscape, so it
        // is chosen for each row.
        const float checkX = o.w < o.h ? 0.35f : 0.58f;
        for (bool dash : {false, true}) {
            FixButtonScript* b = Button(dash);
            ASSERT_TRUE(b) << where;
            const engine::Vector3 point = o.w > o.h ? b->controllerViewPointH : b->controllerViewPointV;
            ExpectNear(b->transform()->Position(), WorldOf(point), (dash ? "dash " : "attack ") + where);
            EXPECT_NEAR(b->transform()->LocalScale().x, o.buttonScale, kNear) << where;
            // The buttons lie on the other side of the screen from the stick, outside its zone.
            EXPECT_EQ(point.x < 0.5f, right) << where;
            EXPECT_FALSE(TapControll::InZone(mode, checkX, {point.x, point.y, 0}, true)) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FixedControlsPlacement, ::testing::Values(0, 1, 2, 3));

// --- The buttons drive the heroine ----------------------------------------------------------------

class FixedButtonsTest : public FixedControlsTest {
protected:
    // Mode 3 has both the stick and the two buttons, so these tests can press a button and check
    // that it does not steer.
    int Mode() const override { return 3; }
    // A pressed button's sprite shrinks, so a scale below 0.6 reads as lit. This looks at what is
    // shown on screen, not at a flag.
    static bool Lit(const FixButtonScript* b) { return b->buttonSpriteObj->transform()->LocalScale().x < 0.6f; }
    // Puts a finger down at the button's centre and leaves it there; the two steps let the touch
    // be read and acted on. Release must get the same finger number to end that touch.
    void Press(const FixButtonScript* b, int finger = 7) {
        At().TouchDown(finger, ScreenOf(b));
        Step(2);
    }
    void Release(const FixButtonScript* b, int finger = 7) {
        At().TouchUp(finger, ScreenOf(b));
        Step(2);
    }
    // Dashes are counted through the tutorial counter on the blackboard, so tests compare it with
    // an earlier reading rather than with a fixed number.
    int Dashes() const { return hub->gameObject()->GetComponent<BlackBoard>()->tutorialDashCount; }
};

TEST_F(FixedButtonsTest, TheAttackButtonStartsAComboAndLightsWhileHeld) {
    FixButtonScript* attack = Button(false);
    ASSERT_TRUE(attack);
    ASSERT_TRUE(attack->buttonSpriteRender);
    EXPECT_FALSE(Lit(attack));
    EXPECT_EQ(attack->buttonSpriteRender->sprite, attack->offMarker);
    const int taps = hero->tapCounter;
    const double pressed = tap->attackTime;
    // Marks the current end of the state log, so Visited(from) reports just the states entered
    // after the press.
    const size_t from = states.size();
    Press(attack);
    EXPECT_TRUE(Lit(attack));
    EXPECT_EQ(attack->buttonSpriteRender->sprite, attack->onMarker);
    EXPECT_EQ(hero->tapCounter, taps + 1);
    EXPECT_GT(tap->attackTime, pressed);
    // The combo does not have to start in the frame of the tap; ten more frames give the animation
    // time to enter its first attack state.
    Step(10);
    EXPECT_TRUE(hero->attackf);
    const std::vector<std::string> visited = Visited(from);
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.front(), "Atk1");
    // The finger on the button never steers.
    EXPECT_FLOAT_EQ(hero->hInput, 0.0f);
    EXPECT_FLOAT_EQ(hero->vInput, 0.0f);
    Release(attack);
    EXPECT_FALSE(Lit(attack));
    EXPECT_EQ(attack->buttonSpriteRender->sprite, attack->offMarker);
}

TEST_F(FixedButtonsTest, TheDashButtonDashesAndTakesNoPressWithinPointSixFiveSeconds) {
    FixButtonScript* dash = Button(true);
    ASSERT_TRUE(dash);
    // 40 frames are 0.667 s, just past the 0.65 s interval, which also holds back a press at the
    // very start of the play.
    Step(40);  // the first 0.65 s of the game are over
    const int before = Dashes();
    Press(dash);
    EXPECT_TRUE(Lit(dash));
    EXPECT_EQ(Dashes(), before + 1);
    Release(dash);
    EXPECT_FALSE(Lit(dash));
    // 0.3 s later: ignored, and the button stays dark.
    Step(12);
    // Counting the two steps each of the first press and its release, about 16 frames or 0.27 s
    // have passed, well inside the interval.
    Press(dash);
    EXPECT_FALSE(Lit(dash));
    EXPECT_EQ(Dashes(), before + 1);
    Release(dash);
    // Once the interval is over and she can dash again, the next press is taken.
    for (int i = 0; i < 120 && !(hero->attackCancelFlag && hero->coolDownTime < 0); ++i) Step();
    // The loop above waits for the heroine, this for the button. Even if the loop ends at once,
    // about 20 + 30 = 50 frames have passed since the accepted press, or 0.83 s.
    Step(30);
    Press(dash);
    EXPECT_TRUE(Lit(dash));
    EXPECT_EQ(Dashes(), before + 2);
    Release(dash);
}

// Covers both halves of a press under each block. A press begun while blocked must do nothing, and
// a press begun while free must not be ended by a release that arrives while blocked.
TEST_F(FixedButtonsTest, UnderTheLockOrAutoPlayAPressLightsNothingAndItsReleaseIsIgnored) {
    FixButtonScript* attack = Button(false);
    ASSERT_TRUE(attack);
    AutoPlayControll* autoPlay = tap->autoPlayControllScript.Get();
    ASSERT_TRUE(autoPlay);
    enum class Block { Lock, AutoPlay, AutoNavigation };
    for (Block block : {Block::Lock, Block::AutoPlay, Block::AutoNavigation}) {
        // Gives the three blocks one switch. The lock is set and cleared through two calls on the
        // tap script, the others through flags on the auto play driver.
        auto set = [&](bool on) {
            if (block == Block::Lock) on ? tap->TapNGflagSet() : tap->TapOKflagSet();
            if (block == Block::AutoPlay) autoPlay->playAutoFlag = on;
            if (block == Block::AutoNavigation) autoPlay->autoNavigtionFlag = on;
        };
        // Read before the block is set; the equal count after the release shows that neither the
        // press nor the release was taken as a tap.
        const int taps = hero->tapCounter;
        set(true);
        Press(attack);
        EXPECT_FALSE(Lit(attack)) << static_cast<int>(block);
        EXPECT_FALSE(hero->attackf) << static_cast<int>(block);
        Release(attack);
        set(false);
        EXPECT_EQ(hero->tapCounter, taps) << static_cast<int>(block);
        // Lit while free, then blocked: the release leaves it lit.
        Press(attack, 8);
        // Must hold before the block is set, or the check that the button stays lit would say
        // nothing about the release.
        ASSERT_TRUE(Lit(attack));
        set(true);
        Release(attack, 8);
        EXPECT_TRUE(Lit(attack)) << static_cast<int>(block);
        set(false);
        // The ignored release left the button lit, so it is put out by hand; the next round
        // expects a dark button.
        attack->SetOffMarker();
        // The free press started a real attack. It has to finish before the next round, which
        // expects attackf to be false after a blocked press; 180 frames limit the wait to 3 s.
        for (int i = 0; i < 180 && hero->attackf; ++i) Step();
    }
}

TEST_F(FixedButtonsTest, ASecondSetUpReplacesTheButtonsAndTheHeroineTakesThemWithHer) {
    ButtonCreate* buttons = Buttons();
    // Held as Ref and not as raw pointers, because the test asks after a destruction whether the
    // object still exists: a Ref to a destroyed object reads as false.
    engine::Ref<engine::GameObject> parent = buttons->tapObject;
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->transform()->ChildCount(), 2u);
    const engine::Ref<engine::GameObject> first = buttons->AttackButtonObj;
    // Runs the controller set-up a second time in the same play. The old buttons have to go first,
    // or the parent would hold four children instead of two.
    tap->ControllerModeInit();
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(parent->transform()->ChildCount(), 2u);
    const engine::Ref<engine::GameObject> attack = buttons->AttackButtonObj;
    const engine::Ref<engine::GameObject> dash = buttons->DashButtonObj;
    ASSERT_TRUE(attack && dash);
    // Destroys the object that carries the tap script, so tap must not be used from here on. The
    // buttons' parent survives and is still asked for its child count.
    engine::Destroy(tap->gameObject());
    Step(2);
    EXPECT_FALSE(attack);
    EXPECT_FALSE(dash);
    EXPECT_EQ(parent->transform()->ChildCount(), 0u);
}

// --- The stick graphic -------------------------------------------------------------------------------

class FixedStickTest : public FixedControlsTest {
protected:
    // Mode 0 puts the stick on the right without buttons, so a touch in the right zone drives the
    // stick.
    int Mode() const override { return 0; }
};

TEST_F(FixedStickTest, TheKnobFollowsTheStickWithinItsClampAndRestsOnRelease) {
    FixControllScript* stick = Stick();
    ASSERT_TRUE(stick);
    engine::Ref<engine::GameObject> knob = stick->stickSpriteObj;
    ASSERT_TRUE(knob && stick->stickSpriteRender);
    EXPECT_EQ(stick->stickSpriteRender->sprite, stick->offMarker);
    ExpectNear(knob->transform()->LocalPosition(), stick->centerPosition, "at rest");

    struct Drag {
        engine::Vector2 by;
        float offset;  // knob's distance from its rest point, local units
    };
    // The knob moves 1.7 local units per unit of stick, and the stick is clamped at 0.6. The first
    // drag of 0.3 gives 0.51; the two long ones both stop at 1.02, whichever way they point.
    const Drag drags[] = {
        {{0.3f * kPixelsPerUnit, 0}, 0.3f * 1.7f}, {{0, 120}, 0.6f * 1.7f}, {{-200, -150}, 0.6f * 1.7f}};
    for (const Drag& d : drags) {
        At().TouchDown(5, RightZone());
        // The finger covers the distance in four equal moves and not in one jump; the steps after
        // it leave time for the last move to take effect.
        for (int i = 1; i <= 4; ++i) At(i).TouchMove(5, RightZone() + d.by * (static_cast<float>(i) / 4.0f));
        Step(6);
        const engine::Vector3 off = knob->transform()->LocalPosition() - stick->centerPosition;
        EXPECT_NEAR(engine::math::Magnitude(off), d.offset, 0.02f) << d.by.x << "," << d.by.y;
        EXPECT_LE(engine::math::Magnitude(off), 1.02f + kNear);
        // The knob is drawn at a fifth of its size while held and at full size at rest, so the
        // scale shows the state along with the sprite and the alpha.
        EXPECT_NEAR(knob->transform()->LocalScale().x, 0.2f, kNear);
        EXPECT_EQ(stick->stickSpriteRender->sprite, stick->onMarker);
        EXPECT_FLOAT_EQ(stick->stickSpriteRender->color.a, 1.0f);
        At().TouchUp(5, RightZone() + d.by);
        Step(2);
        ExpectNear(knob->transform()->LocalPosition(), stick->centerPosition, "released");
        EXPECT_NEAR(knob->transform()->LocalScale().x, 1.0f, kNear);
        EXPECT_EQ(stick->stickSpriteRender->sprite, stick->offMarker);
        EXPECT_FLOAT_EQ(stick->stickSpriteRender->color.a, 0.5f);
        Step(40);
    }
}

// TurnStep is a static calculation, so this needs no play and no fixture.
TEST(FixControllBackTurn, FasterTheMoreTheStickIsDeflectedInTheTemplatesSense) {
    struct Case {
        float speed, inputSpeed, step;
    };
    // Four times the input is added in the direction of the ring's own speed: 0.4 + 4 * 0.36 =
    // 1.84, and -2 - 4 * 0.09 = -2.36. A speed of 0 counts as positive and gives 1.44.
    const Case cases[] = {
        {0.4f, 0, 0.4f}, {0.4f, 0.36f, 1.84f}, {-0.4f, 0.36f, -1.84f}, {0, 0.36f, 1.44f}, {-2, 0.09f, -2.36f}};
    for (const Case& c : cases)
        EXPECT_NEAR(FixControllBack::TurnStep(c.speed, c.inputSpeed), c.step, 1e-5f) << c.speed << " " << c.inputSpeed;
}

TEST_F(FixedStickTest, TheBackRingTurnsEveryFrameAndFasterUnderAFullStick) {
    FixControllBack* ring = tap->fixControllerAllObj->GetComponentInChildren<FixControllBack>();
    ASSERT_TRUE(ring);
    // A ring with a speed of 0 would pass the resting check below without turning at all.
    ASSERT_NE(ring->turnSpeedorg, 0.0f);
    const float rest = ring->turnWork.z;
    Step();
    EXPECT_NEAR(ring->turnWork.z - rest, ring->turnSpeedorg, 1e-3f);
    At().TouchDown(5, RightZone());
    At(1).TouchMove(5, RightZone() + engine::Vector2{150, 0});
    // Lets the drag take hold before the angle is read, so that the single frame measured next
    // turns wholly at the held speed.
    Step(4);
    const float held = ring->turnWork.z;
    Step();
    // 0.36 is the squared deflection at the stick's clamp, 0.6 * 0.6, so a full stick adds 1.44 to
    // the ring's step.
    EXPECT_NEAR(ring->turnWork.z - held, FixControllBack::TurnStep(ring->turnSpeedorg, 0.36f), 1e-3f);
}

}  // namespace
}  // namespace heroinetest
