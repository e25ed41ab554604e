/*
 * Plays tweens on a real Engine and compares the values they write with results worked out by
 * hand. A test starts tweens through the static Tween calls, steps the engine a known number of
 * frames, then reads transforms, component fields or counters set by callbacks. The handle that
 * starting a tween returns tells whether it still runs, and the current TweenManager tells how
 * many are left. Since a tween starts and moves on only as frames pass, the order of starting,
 * stepping and checking is part of what each test proves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {
// Frames of 1/64 s keep every time in these tests exact in binary.
constexpr float Dt = 1.0f / 64.0f;

// Stands in for a component with animatable fields. It knows nothing about tweens, so the tests
// reach its fields through getter and setter lambdas.
struct Gauge : Component {
    float alpha = 1;
    Color tint = Color::White();
};

// The fixture owns a fresh engine for each test, so objects from one test never appear in the
// world of the next.
struct TweenTest : ::testing::Test {
    Engine engine;
    Transform* Make(const char* name = "T") { return engine.world().CreateGameObject(name)->transform(); }
    // Turns seconds into whole frames. The quotient is rounded rather than truncated, so Run(0.5f)
    // is exactly 32 steps and Run(Dt) exactly one.
    void Run(float seconds) {
        for (long i = std::lround(seconds / Dt); i > 0; --i) engine.Step(Dt);
    }
    // Asks for the current manager at each call instead of keeping a reference.
    TweenManager& Manager() { return TweenManager::Current(); }
};

// For values in mid-flight, where interpolation may round. End values are mostly compared with
// EXPECT_EQ instead, because a finished tween must land on its target exactly.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(TweenTest, MoveReachesItsEndOnTimeAndCompletesOnce) {
    Transform* t = Make();
    int completed = 0;
    Tween tw = Tween::Move(t, {8, 0, 0}, 1.0f).Ease(Ease::Linear).OnComplete([&] { ++completed; });
    Run(0.5f);
    // 32 of 64 frames at linear ease is half of 8.
    ExpectNear(t->Position(), {4, 0, 0});
    EXPECT_TRUE(tw.IsActive());
    Run(0.5f);
    EXPECT_EQ(t->Position(), (Vector3{8, 0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    // One more second shows that a finished tween neither calls back again nor stays in the
    // manager.
    Run(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Manager().LiveTweens(), 0u);
}

TEST_F(TweenTest, DelayHoldsAndTheStartValueIsReadWhenTheTweenStarts) {
    Transform* t = Make();
    Tween::LocalMove(t, {10, 0, 0}, 1.0f).Delay(0.5f).Ease(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(t->LocalPosition(), (Vector3{0, 0, 0}));
    t->SetLocalPosition({2, 0, 0});  // moved by something else while the tween waits
    // The first 0.25 s uses up the delay and the other 0.5 s is half the tween. Read at the start,
    // the origin is 2, so the value is 2 + (10 - 2) / 2 = 6; an origin read at creation would give
    // 5.
    Run(0.25f + 0.5f);
    ExpectNear(t->LocalPosition(), {6, 0, 0});
}

TEST_F(TweenTest, RelativeScaleAndValueTargets) {
    Transform* t = Make();
    t->SetLocalPosition({1, 1, 1});
    // The end is an offset from the start here: (1, 1, 1) + (1, 2, 3) gives the (2, 3, 4) expected
    // below.
    Tween::LocalMove(t, {1, 2, 3}, 0.5f).Relative();
    Tween::Scale(t, 3.0f, 0.5f);
    Gauge* g = t->gameObject()->AddComponent<Gauge>();
    // The generic form needs a property id as well as the accessors, since tweens replace each
    // other by target and property.
    Tween::To(
        g, TweenProperty::FirstCustom, [g] { return g->tint; }, [g](Color c) { g->tint = c; }, Color{0, 0.5f, 1, 0},
        0.5f);
    float value = -1;
    Tween::Float(10, 20, 0.5f, [&](float v) { value = v; }).Ease(Ease::Linear);
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 15.0f);
    Run(0.25f);
    EXPECT_EQ(t->LocalPosition(), (Vector3{2, 3, 4}));
    EXPECT_EQ(t->LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(g->tint, (Color{0, 0.5f, 1, 0}));
    EXPECT_FLOAT_EQ(value, 20.0f);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldToTurnBeyond360) {
    Transform* a = Make("a");
    a->SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(a, {0, 10, 0}, 1.0f).Ease(Ease::Linear);
    Transform* b = Make("b");
    Tween::LocalRotate(b, {0, 3600, 0}, 1.0f, RotateMode::FastBeyond360).Ease(Ease::Linear);
    Transform* c = Make("c");
    Tween::LocalRotate(c, {0, 3600, 0}, 1.0f).Ease(Ease::Linear);  // the short way to ten turns is no turn
    Transform* d = Make("d");
    Tween::LocalRotate(d, {0, 270, 0}, 1.0f).Relative().Ease(Ease::Linear);  // by 270, not back by 90
    // An eighth of the way: b has turned 3600 / 8 = 450 degrees, which looks like 90, and d 270 /
    // 8 = 33.75. Checking this early tells the direction apart, as the short way would have taken
    // d to -11.25.
    Run(0.125f);
    EXPECT_NEAR(math::Angle(b->LocalRotation(), math::Euler(0, 90, 0)), 0.0f, 0.05f);  // 450 degrees so far
    EXPECT_NEAR(math::Angle(d->LocalRotation(), math::Euler(0, 33.75f, 0)), 0.0f, 0.05f);
    Run(0.375f);
    EXPECT_NEAR(math::Angle(a->LocalRotation(), math::Identity()), 0.0f, 0.05f);  // 350 -> 360, not 350 -> 180
    Run(0.5f);
    EXPECT_NEAR(math::Angle(a->LocalRotation(), math::Euler(0, 10, 0)), 0.0f, 0.05f);
    // Ten whole turns end in the starting orientation, so only the check in mid-flight above can
    // tell b from c.
    EXPECT_NEAR(math::Angle(b->LocalRotation(), math::Identity()), 0.0f, 0.05f);
    EXPECT_NEAR(math::Angle(c->LocalRotation(), math::Identity()), 0.0f, 0.05f);

    // World rotation under a turned parent.
    Transform* parent = Make("parent");
    parent->SetEulerAngles({0, 90, 0});
    Transform* child = Make("child");
    child->SetParent(parent);
    Tween::Rotate(child, {0, 180, 0}, 0.5f);
    Run(0.5f);
    // The target is in world space: the parent's 90 degrees leave 90 for the child's local
    // rotation.
    EXPECT_NEAR(math::Angle(child->Rotation(), math::Euler(0, 180, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(math::Angle(child->LocalRotation(), math::Euler(0, 90, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, NewTweenOnTheSamePropertyReplacesTheRunningOne) {
    Transform* t = Make();
    bool firstCompleted = false;
    Tween first = Tween::LocalMove(t, {10, 0, 0}, 1.0f).Ease(Ease::Linear).OnComplete([&] { firstCompleted = true; });
    Tween scale = Tween::Scale(t, 2.0f, 2.0f);  // another property: untouched
    Run(0.5f);
    // World and local moves drive the same property.
    Tween second = Tween::Move(t, {0, 5, 0}, 1.0f).Ease(Ease::Linear);
    EXPECT_TRUE(first.IsActive());  // replacement happens when the new one starts
    // A single frame is enough to start the second move, which ends the first without completing
    // it. The scale tween has the same target but another property and goes on.
    Run(Dt);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(scale.IsActive());
    Run(1.0f);
    EXPECT_FALSE(firstCompleted);
    ExpectNear(t->Position(), {0, 5, 0});

    // A delayed tween replaces only once its delay is over: both of these run in turn.
    int done = 0;
    Tween::Scale(t, 1.0f, 0.125f).OnComplete([&] { ++done; });
    Tween::Scale(t, 0.0f, 0.125f).Delay(1.0f).OnComplete([&] { ++done; });
    // The first scale also replaces the two-second one from above, which has not finished yet. It
    // ends at 0.125 s, while the second still waits.
    Run(0.125f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->LocalScale(), (Vector3{1, 1, 1}));
    // This reaches 1.125 s, the delay of 1 plus the duration of 0.125, so the second tween ends on
    // this very frame.
    Run(1.0f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t->LocalScale(), (Vector3{0, 0, 0}));
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesHold) {
    Transform* t = Make();
    // The time scale is global state, so it is put back to 1 below, which also lets the held tween
    // go on.
    Time::SetTimeScale(0);
    Tween held = Tween::LocalMove(t, {1, 0, 0}, 0.5f);
    Tween::Scale(t, 2.0f, 0.5f).Unscaled();
    Run(1.0f);
    EXPECT_EQ(t->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(held.IsActive());
    Time::SetTimeScale(1);
    // The held tween needs its full half second now, since none of the second spent at scale zero
    // counted for it.
    Run(0.5f);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 0, 0}));
}

// Each row is a loop type and count, the time to jump to, the value expected there and whether the
// tween still runs. Yoyo at 1.25 is a quarter into a backwards loop, so 0.75. At 10.25 ten loops
// are done and the eleventh runs forwards, giving 0.25. Incremental adds a full range per loop,
// and time past the last loop is cut off: three loops at 9.0 give 3, not 9.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrementEvenInOneLongFrame) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
        bool active;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 1.25f, 0.25f, true},   {LoopType::Restart, 2, 2.0f, 1.0f, false},
        {LoopType::Yoyo, 2, 0.5f, 0.5f, true},        {LoopType::Yoyo, 2, 1.25f, 0.75f, true},
        {LoopType::Yoyo, 2, 2.0f, 0.0f, false},       {LoopType::Yoyo, 3, 3.5f, 1.0f, false},
        {LoopType::Incremental, 3, 2.5f, 2.5f, true}, {LoopType::Incremental, 3, 9.0f, 3.0f, false},
        {LoopType::Yoyo, -1, 10.25f, 0.25f, true},    {LoopType::Yoyo, -1, 11.25f, 0.75f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at);
        float v = -1;
        int completed = 0;
        Tween tw =
            Tween::Float(0, 1, 1.0f, [&](float x) { v = x; }).Ease(Ease::Linear).Loops(c.loops, c.type).OnComplete([&] {
                ++completed;
            });
        // Driving the manager directly avoids the fixed step of Run, so several loop ends fall
        // within one update.
        Manager().Advance(c.at, c.at);  // one frame of the whole time
        EXPECT_NEAR(v, c.expected, 1e-5f);
        EXPECT_EQ(tw.IsActive(), c.active);
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // The callbacks hold references to v and completed of this pass. A tween left running,
        // such as an endless one, would write to them after they are gone when the next row
        // advances.
        tw.Kill();
    }
    // Completing an endless loop ends it where the running loop ends.
    float v = -1;
    bool completed = false;
    Tween forever = Tween::Float(0, 1, 1.0f, [&](float x) { v = x; }).Ease(Ease::Linear).Loops(-1, LoopType::Yoyo);
    forever.OnComplete([&] { completed = true; });
    Manager().Advance(3.25f, 3.25f);  // fourth loop: backwards
    // Passing true completes the tween instead of dropping it. A backwards loop ends at 0, so that
    // is the final value, and OnComplete runs too.
    forever.Kill(true);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, PathTweensStartFromTheCurrentPositionAtConstantSpeed) {
    Transform* t = Make();
    t->SetLocalPosition({0, 0, 0});
    // The current position is the first point, so the legs are 1 and 3 long. Half of the total of
    // 4 is 2: all of the first leg and 1 up the second, which is (1, 1, 0). Equal time per leg
    // would have given (1, 0, 0) instead.
    Tween::LocalPath(t, {{1, 0, 0}, {1, 3, 0}}, 1.0f).Ease(Ease::Linear);
    Transform* r = Make("relative");
    r->SetPosition({5, 0, 0});
    // Relative points are offsets from the start, so the last one lands at (5, 0, 0) + (2, 0, 4) =
    // (7, 0, 4).
    Tween::Path(r, {{0, 0, 2}, {2, 0, 2}, {2, 0, 4}}, 1.0f, PathType::CatmullRom).Relative();
    Run(0.5f);
    ExpectNear(t->LocalPosition(), {1, 1, 0});
    Run(0.5f);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 3, 0}));
    ExpectNear(r->Position(), {7, 0, 4});
}

TEST_F(TweenTest, PunchAndShakeComeBackToWhereTheyStarted) {
    Transform* t = Make();
    t->SetLocalPosition({3, 0, 0});
    // The punch drives the scale and the shake the position, so neither replaces the other and
    // both can be measured in one run.
    Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.0f, 10, 0.5f);
    Tween::Shake(t, 1.0f, 1.0f, 20, 90.0f, true);
    float maxPunch = 0, minPunch = 0, maxShake = 0;
    // 63 frames stop one short of the end, so the extremes are taken in motion and the last step
    // can be checked on its own.
    for (int i = 0; i < 63; ++i) {
        engine.Step(Dt);
        maxPunch = std::max(maxPunch, t->LocalScale().x - 1.0f);
        minPunch = std::min(minPunch, t->LocalScale().x - 1.0f);
        const float off = glm::length(t->LocalPosition() - Vector3{3, 0, 0});
        // The offset must never exceed the shake strength of 1.
        EXPECT_LE(off, 1.0f + 1e-4f);
        maxShake = std::max(maxShake, off);
    }
    EXPECT_GT(maxPunch, 0.2f);
    EXPECT_LT(minPunch, -0.05f);  // swings back past the start, by half as much
    EXPECT_GT(minPunch, -0.3f);
    EXPECT_GT(maxShake, 0.3f);
    // Frame 64 ends both tweens. The comparison is exact, so no leftover offset may remain.
    engine.Step(Dt);
    EXPECT_EQ(t->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(t->LocalPosition(), (Vector3{3, 0, 0}));
}

TEST_F(TweenTest, ShakeIsTheSameForTheSameSeed) {
    auto trace = [this] {
        // Seeding at the start of every trace makes the two runs draw the same random numbers;
        // each run also uses a new transform, so both start from the same place.
        Random::Seed(1234);
        Transform* t = Make();
        Tween::Shake(t, Vector3{1, 1, 0}, 0.5f);
        std::vector<Vector3> out;
        for (int i = 0; i < 32; ++i) {
            engine.Step(Dt);
            out.push_back(t->LocalPosition());
        }
        for (const Vector3& p : out) EXPECT_EQ(p.z, 0.0f);  // a flat strength shakes in its plane
        return out;
    };
    EXPECT_EQ(trace(), trace());
}

TEST_F(TweenTest, TweensOfADestroyedObjectStopSilently) {
    Transform* t = Make("doomed");
    GameObject* linked = engine.world().CreateGameObject("linked");
    Gauge* g = Make("gauge")->gameObject()->AddComponent<Gauge>();
    bool called = false;
    // Four ways to lose the target: a running tween, one still in its delay, a value tween tied to
    // an object only by Link, and one whose component alone is destroyed.
    Tween::Move(t, {1, 0, 0}, 1.0f).OnComplete([&] { called = true; });
    Tween::Scale(t, 2.0f, 1.0f).Delay(0.5f).OnComplete([&] { called = true; });
    Tween::Float(0, 1, 1.0f, [](float) {}).Link(linked).OnComplete([&] { called = true; });
    Tween::Fade(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, 1.0f)
        .OnComplete([&] { called = true; });
    Run(0.25f);
    engine.world().Destroy(t->gameObject());
    engine.world().DestroyImmediate(linked);
    engine.world().Destroy(g);  // the component alone
    // Long enough for the delayed tween, the last to end at 0.5 + 1.0 s, to have completed had it
    // survived.
    Run(1.5f);
    EXPECT_FALSE(called);
    EXPECT_EQ(Manager().LiveTweens(), 0u);
}

TEST_F(TweenTest, KillPausePlayAndIsTweeningByTarget) {
    Transform* t = Make();
    Gauge* g = t->gameObject()->AddComponent<Gauge>();
    Tween::LocalMove(t, {1, 0, 0}, 1.0f);
    Tween::Scale(t, 2.0f, 1.0f);
    int fadeDone = 0;
    Tween::Fade(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, 1.0f)
        .OnComplete([&] { ++fadeDone; });
    EXPECT_TRUE(Tween::IsTweening(t));
    // Asking by transform covers only tweens started on it, while asking by game object also
    // covers those of its components, here the fade on the Gauge.
    EXPECT_EQ(Tween::Kill(t), 2);  // the transform's own tweens
    EXPECT_FALSE(Tween::IsTweening(t));
    EXPECT_TRUE(Tween::IsTweening(t->gameObject()));  // the object still has the fade
    EXPECT_EQ(Tween::Pause(t->gameObject()), 1);
    Run(0.5f);
    // Half a second while paused leaves alpha at its start value.
    EXPECT_EQ(g->alpha, 1.0f);
    Tween::Play(t->gameObject());
    Run(0.25f);
    EXPECT_LT(g->alpha, 1.0f);
    // Completing on kill jumps to the end value and runs OnComplete, though the fade had played
    // only 0.25 s.
    EXPECT_EQ(Tween::Kill(g, true), 1);
    EXPECT_EQ(g->alpha, 0.0f);
    EXPECT_EQ(fadeDone, 1);
    // The move was killed before its first frame and without completing, so it never wrote a
    // position.
    EXPECT_EQ(t->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Tween::Kill(nullptr), 0);
}

TEST_F(TweenTest, FadeAndColourOfOneComponentReplaceEachOther) {
    Gauge* g = Make()->gameObject()->AddComponent<Gauge>();
    // Fade works on the tint's alpha, which the colour tween writes as well, so the two must count
    // as one property. Fill is a separate one and survives.
    Tween fade = Tween::Fade(
        g, [g] { return g->tint.a; }, [g](float a) { g->tint.a = a; }, 0.0f, 1.0f);
    Tween fill = Tween::Fill(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, 1.0f);
    Run(0.25f);
    Tween colour = Tween::Color(
        g, [g] { return g->tint; }, [g](Color c) { g->tint = c; }, Color::Red(), 0.5f);
    Run(Dt);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(fill.IsActive());
    Run(0.5f);
    EXPECT_EQ(g->tint, Color::Red());
    EXPECT_FALSE(colour.IsActive());
}

TEST_F(TweenTest, StaleHandlesDoNothing) {
    Tween old = Tween::Float(0, 1, Dt, [](float) {});
    Run(Dt);
    // The old tween has to be over first, or its slot would not be free for the next one.
    ASSERT_FALSE(old.IsActive());
    float v = 0;
    Tween fresh = Tween::Float(0, 1, 1.0f, [&](float x) { v = x; }).Ease(Ease::Linear);  // reuses the slot
    old.Kill();
    // Setters on a stale handle can still be chained but must not reach the new tween. If they
    // did, fresh would be paused or delayed and v would not be 0.5 below.
    old.Delay(5).Loops(3).Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // A handle that never had a tween behaves like a stale one.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);
}

TEST_F(TweenTest, CallbacksAndSettersMayStartAndKillTweens) {
    Transform* t = Make();
    // A chain: each completion starts the next move on the same property.
    Tween::LocalMove(t, {1, 0, 0}, 0.25f).OnComplete([t] {
        Tween::LocalMove(t, {1, 1, 0}, 0.25f).OnComplete([] { Tween::KillAll(); });
    });
    // A setter that kills its own tween.
    Tween self;
    int calls = 0;
    self = Tween::Float(0, 1, 1.0f, [&](float) {
        ++calls;
        self.Kill();
    });
    Run(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(Manager().LiveTweens(), 0u);

    // A setter that completes everything, itself included.
    Tween::Scale(t, 2.0f, 1.0f);
    // Linear over 16 frames, x first passes 0.5 on the ninth (9 / 16). The scale tween is then far
    // from its one-second end, so it can reach 2 only by being completed here.
    Tween::Float(0, 1, 0.25f, [](float x) {
        if (x > 0.5f) Tween::KillAll(true);
    }).Ease(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(Manager().LiveTweens(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    EXPECT_EQ(Tween::DefaultEase(), Ease::OutQuad);
    float a = 0, b = 0;
    Tween::Float(0, 1, 1.0f, [&](float x) { a = x; });
    // The default is taken when a tween is created: a keeps OutQuad, 1 - (1 - 0.5)^2 = 0.75 at
    // half time, and only b gets Linear.
    Tween::SetDefaultEase(Ease::Linear);
    Tween::Float(0, 1, 1.0f, [&](float x) { b = x; });
    Run(0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenTest, SteadyPlayReusesSlots) {
    std::vector<Transform*> ts;
    for (int i = 0; i < 50; ++i) ts.push_back(Make());
    for (int round = 0; round < 20; ++round) {
        for (Transform* t : ts) Tween::LocalMove(t, {1, 0, 0}, Dt);
        // One frame ends all 50 moves, so each round can take over the slots of the last. 1000
        // tweens in total must fit in 50 slots.
        Run(Dt);
    }
    EXPECT_EQ(Manager().LiveTweens(), 0u);
    EXPECT_LE(Manager().LeafCapacity(), 50u);
}
