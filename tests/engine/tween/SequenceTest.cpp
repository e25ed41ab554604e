/*
 * Tests how a Sequence places tweens, intervals and callbacks on one timeline and plays them
 * through loops, pauses, kills and lost targets. The fixture steps a real Engine in fixed frames
 * and keeps its own clock, and Probe tweens note on that clock when they first moved and when they
 * reached their end. Tests then compare those times with hand-worked timelines, or read the moved
 * Transforms directly. TweenManager's live count shows whether finished or stopped sequences left
 * tweens behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {
// A power of two, so summed frame times are exact in binary and times such as 0.375 can be
// compared with EXPECT_DOUBLE_EQ.
constexpr float Dt = 1.0f / 64.0f;

struct SequenceTest : ::testing::Test {
    Engine engine;
    double now = 0;
    Transform* Make(const char* name = "S") { return engine.world().CreateGameObject(name)->transform(); }
    void Run(float seconds) {
        // `now` is the time the frame advances to, as the tweens see it.
        for (long i = std::lround(seconds / Dt); i > 0; --i) {
            // The clock moves before the engine does, so setters and callbacks running inside Step
            // read the time this frame ends at.
            now += Dt;
            engine.Step(Dt);
        }
    }
    // A linear 0 -> 1 tween that notes when it first and last moved.
    struct Probe {
        // -1 means it has not happened yet; real times are positive because the first frame
        // already ends at Dt.
        double first = -1, last = -1;
    };
    // The setter keeps a reference to p, so the probe must stay alive and at the same address
    // while the tween can run.
    Tween Probed(Probe& p, float duration) {
        return Tween::Float(0, 1, duration,
                            [this, &p](float v) {
                                if (p.first < 0) p.first = now;
                                if (v >= 1.0f && p.last < 0) p.last = now;
                            })
            .Ease(Ease::Linear);
    }
};
}  // namespace

TEST_F(SequenceTest, StartTimesFollowAppendJoinAndInsertRules) {
    enum Op { Append, Join, Insert };
    struct Step {
        Op op;
        float at, delay, duration;
        double start, end;
    };
    const Step steps[] = {
        {Append, 0, 0, 0.5f, 0.0, 0.5},             // A
        {Join, 0, 0.125f, 0.25f, 0.125, 0.375},     // B: with A, plus its delay
        {Append, 0, 0.25f, 0.25f, 0.75, 1.0},       // C: at the end (0.5) plus its delay
        {Join, 0, 0, 0.5f, 0.75, 1.25},             // D: where C starts, delay included
        {Insert, 0.25f, 0, 0.125f, 0.25, 0.375},    // F
        {Join, 0, 0.0625f, 0.125f, 0.3125, 0.4375}  // G: where F starts
    };
    // Sized once up front: growing the vector later would move the probes that the setters refer
    // to.
    std::vector<Probe> probes(std::size(steps));
    Sequence seq = Sequence::Create();
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        Tween t = Probed(probes[i], s.duration).Delay(s.delay);
        if (s.op == Append) seq.Append(t);
        else if (s.op == Join) seq.Join(t);
        else seq.Insert(s.at, t);
    }
    // The timeline ends at 1.25 here, where D ends; F and G lie inside it and do not extend it.
    // The interval reaches 1.5 and the last tween 1.75.
    seq.AppendInterval(0.25f);
    Probe e;
    seq.Append(Probed(e, 0.25f));
    double callbackAt = -1, insertedAt = -1, completeAt = -1;
    // An appended callback takes no time: it sits at the end, 1.75, and leaves the duration as it
    // is.
    seq.AppendCallback([&] { callbackAt = now; });
    seq.InsertCallback(0.5f, [&] { insertedAt = now; });
    seq.OnComplete([&] { completeAt = now; });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Run(2.0f);
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Time 0 is first shown by the first frame.
        EXPECT_DOUBLE_EQ(probes[i].first, std::max(steps[i].start, static_cast<double>(Dt)));
        EXPECT_DOUBLE_EQ(probes[i].last, steps[i].end);
    }
    EXPECT_DOUBLE_EQ(e.first, 1.5);
    EXPECT_DOUBLE_EQ(e.last, 1.75);
    EXPECT_DOUBLE_EQ(callbackAt, 1.75);
    EXPECT_DOUBLE_EQ(insertedAt, 0.5);
    EXPECT_DOUBLE_EQ(completeAt, 1.75);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, StaggeredScaleInWithJoinedFades) {
    // Entry i scales after the previous entries plus i x 0.08 s; its fade joins it with the same delay.
    Sequence seq = Sequence::Create();
    // 0.13 s is no whole number of frames, so the starts are checked to within one frame rather
    // than exactly.
    Probe scale[3], fade[3];
    for (int i = 0; i < 3; ++i) {
        seq.Append(Probed(scale[i], 0.13f).Delay(i * 0.08f));
        seq.Join(Probed(fade[i], 0.13f).Delay(i * 0.08f));
    }
    Run(1.0f);
    // Entry 1 scales at 0.13 + 0.08 = 0.21 and its fade starts 0.08 later, at 0.29, ending at
    // 0.42. Entry 2 scales at 0.42 + 0.16 = 0.58 and fades at 0.74.
    const double scaleStarts[] = {0.0, 0.21, 0.58}, fadeStarts[] = {0.0, 0.29, 0.74};
    for (int i = 0; i < 3; ++i) {
        // The first frame at or after each start shows it.
        EXPECT_GE(scale[i].first, scaleStarts[i] - 1e-6);
        EXPECT_LE(scale[i].first, scaleStarts[i] + Dt);
        EXPECT_GE(fade[i].first, fadeStarts[i] - 1e-6);
        EXPECT_LE(fade[i].first, fadeStarts[i] + Dt);
    }
}

TEST_F(SequenceTest, CallbacksFireOncePerPassAcrossOneLongFrame) {
    int appended = 0, inserted = 0, completed = 0;
    Probe p;
    Sequence seq = Sequence::Create()
                       .Append(Probed(p, 0.25f))
                       .AppendCallback([&] { ++appended; })
                       .InsertCallback(0.125f, [&] { ++inserted; })
                       .Loops(3)
                       .OnComplete([&] { ++completed; });
    // One advance of 10 s covers three passes of 0.25 s. Callbacks inside the passes must fire
    // three times even though no frame falls between them, while OnComplete belongs to the whole
    // run and fires once.
    TweenManager::Current().Advance(10.0f, 10.0f);
    EXPECT_EQ(appended, 3);
    EXPECT_EQ(inserted, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(TweenManager::Current().LiveTweens(), 0u);
}

TEST_F(SequenceTest, YoyoPlaysBackAndRestartRewinds) {
    Transform* t = Make();
    Sequence yoyo = Sequence::Create()
                        .Append(Tween::LocalMove(t, {1, 0, 0}, 1.0f).Ease(Ease::Linear))
                        .Append(Tween::Scale(t, 2.0f, 1.0f).Ease(Ease::Linear))
                        .Loops(2, LoopType::Yoyo);
    struct Check {
        float until;
        float x, scale;
    };
    // The forward pass moves during 0-1 s and scales during 1-2 s; the way back undoes the scale
    // first. At 3.5 s the scale is back at 1 and the move half undone, at 0.5.
    const Check yoyoChecks[] = {{1.5f, 1, 1.5f}, {2.0f, 1, 2}, {2.5f, 1, 1.5f}, {3.5f, 0.5f, 1}, {4.0f, 0, 1}};
    float clock = 0;
    for (const Check& c : yoyoChecks) {
        // The times are absolute, so just the difference from the previous check is run.
        Run(c.until - clock);
        clock = c.until;
        EXPECT_NEAR(t->LocalPosition().x, c.x, 1e-4f) << c.until;
        EXPECT_NEAR(t->LocalScale().x, c.scale, 1e-4f) << c.until;
    }
    EXPECT_FALSE(yoyo.IsActive());

    Transform* r = Make("restart");
    Sequence restart = Sequence::Create()
                           .AppendInterval(0.5f)
                           .Append(Tween::LocalMove(r, {1, 0, 0}, 0.5f).Ease(Ease::Linear))
                           .Append(Tween::Scale(r, 2.0f, 0.5f).Ease(Ease::Linear))
                           .Loops(2);
    // A pass lasts 1.5 s, so this stops 0.25 s into the second one; the next 1.25 s complete it at
    // 3.0 s.
    Run(1.5f + 0.25f);
    // Second pass, still in the opening interval: both children are back at their start.
    EXPECT_NEAR(r->LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(r->LocalScale().x, 1.0f, 1e-4f);
    Run(1.25f);
    EXPECT_NEAR(r->LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(r->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_FALSE(restart.IsActive());
}

TEST_F(SequenceTest, KillCompletePauseDelayAndUnscaled) {
    Transform* t = Make();
    int internal = 0, completed = 0;
    Sequence a = Sequence::Create()
                     .Append(Tween::LocalMove(t, {1, 0, 0}, 1.0f))
                     .AppendCallback([&] { ++internal; })
                     .Append(Tween::Scale(t, 3.0f, 1.0f))
                     .OnComplete([&] { ++completed; });
    Run(0.25f);
    a.Kill(true);  // everything to its end; callbacks on the way are skipped
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(t->LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(internal, 0);
    // Kill(true) still reports completion, though the callback between the tweens was skipped.
    EXPECT_EQ(completed, 1);

    Probe p;
    Sequence b = Sequence::Create().Append(Probed(p, 0.5f)).Delay(0.25f).Unscaled();
    // Paused before its first frame: the second that follows must not use up the 0.25 s delay.
    b.Pause();
    Run(1.0f);
    EXPECT_LT(p.first, 0);
    b.Play();
    // Scaled time stands still from here, so progress can come just from unscaled time.
    Time::SetTimeScale(0);
    Run(0.125f);
    EXPECT_LT(p.first, 0);  // still in its delay, on unscaled time
    // 0.125 + 0.625 = 0.75 s, the delay plus the tween, so the end falls exactly on the last
    // frame.
    Run(0.625f);
    EXPECT_DOUBLE_EQ(p.last, now);
    EXPECT_FALSE(b.IsActive());
    // The time scale is global and would otherwise stay at 0 for what runs next.
    Time::SetTimeScale(1);

    Sequence c = Sequence::Create().Append(Tween::LocalMove(t, {5, 0, 0}, 1.0f)).OnComplete([&] { ++completed; });
    Run(0.5f);
    // A plain Kill leaves the target where it is and skips OnComplete, so completed keeps the 1 it
    // got from the first sequence.
    c.Kill();
    Run(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_LT(t->LocalPosition().x, 5.0f);
    EXPECT_EQ(TweenManager::Current().LiveTweens(), 0u);
}

TEST_F(SequenceTest, ADestroyedChildTargetStopsTheWholeSequenceSilently) {
    Transform* doomed = Make("doomed");
    Transform* other = Make("other");
    bool called = false;
    Sequence seq = Sequence::Create()
                       .Append(Tween::LocalMove(doomed, {1, 0, 0}, 0.5f))
                       .Join(Tween::LocalMove(other, {1, 0, 0}, 1.0f))
                       .AppendCallback([&] { called = true; })
                       .OnComplete([&] { called = true; });
    Run(0.25f);
    engine.world().Destroy(doomed->gameObject());
    Run(2.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(TweenManager::Current().LiveTweens(), 0u);
}

TEST_F(SequenceTest, ChildrenShareAPropertyInTurnAndOutsidersReplaceOnlyTheChild) {
    Transform* t = Make();
    // A pop: shrink, then grow, on one property within one sequence.
    Sequence pop = Sequence::Create()
                       .Append(Tween::Scale(t, 0.0f, 0.125f))
                       .Append(Tween::Scale(t, 1.5f, 0.25f))
                       .Join(Tween::LocalMove(t, {2, 0, 0}, 0.5f));
    Run(0.125f);
    // The first scale has just ended, and the second starts from the value it left.
    EXPECT_EQ(t->LocalScale(), (Vector3{0, 0, 0}));
    // A standalone scale takes the property over; the sequence's move goes on.
    Tween::Scale(t, 4.0f, 0.125f);
    // Runs to 0.625 s, where the joined move ends (0.125 + 0.5). Had the replaced scale child gone
    // on, it would have fought the new tween for the property.
    Run(0.5f);
    EXPECT_EQ(t->LocalScale(), (Vector3{4, 4, 4}));
    EXPECT_EQ(t->LocalPosition(), (Vector3{2, 0, 0}));
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(SequenceTest, AddingToRunningAndFinishedSequences) {
    Probe a, b;
    Sequence seq = Sequence::Create().Append(Probed(a, 0.5f));
    Run(0.25f);
    seq.Append(Probed(b, 0.5f));  // still running: the timeline grows
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Run(1.0f);
    // The added tween starts at the old end, 0.5, not at the time it was added, 0.25.
    EXPECT_DOUBLE_EQ(b.last, 1.0);

    bool emptyDone = false;
    Sequence empty = Sequence::Create().OnComplete([&] { emptyDone = true; });
    // A sequence with no content completes on its first frame.
    Run(Dt);
    EXPECT_TRUE(emptyDone);
    EXPECT_FALSE(empty.IsActive());
    Probe late;
    Tween t = Probed(late, 0.25f);
    empty.Append(t);  // finished: the tween plays by itself
    const double from = now;
    Run(0.5f);
    EXPECT_DOUBLE_EQ(late.last, from + 0.25);

    // A tween already in one sequence stays there.
    Sequence one = Sequence::Create(), two = Sequence::Create();
    Probe shared;
    Tween s = Probed(shared, 0.25f);
    one.AppendInterval(0.5f).Append(s);
    two.Append(s);
    // The second sequence refuses the tween, so its timeline stays empty; the tween plays once,
    // after the first one's interval: 0.5 + 0.25 = 0.75.
    EXPECT_FLOAT_EQ(two.Duration(), 0.0f);
    const double start = now;
    Run(1.0f);
    EXPECT_DOUBLE_EQ(shared.last, start + 0.75);
}

TEST_F(SequenceTest, ACallbackThatDestroysAChildTargetBeforeALoopRestartIsSafe) {
    Transform* t = Make("doomed");
    GameObject* obj = t->gameObject();
    int passes = 0;
    Sequence seq = Sequence::Create()
                       .Append(Tween::LocalMove(t, {1, 0, 0}, 0.25f))
                       .AppendCallback([&] {
                           // Destroys the target from inside the sequence, just before the next
                           // pass would rewind the move on it.
                           if (++passes == 1) engine.world().DestroyImmediate(obj);
                       })
                       .Loops(3);
    Run(1.0f);
    // Three passes would fit into this second; a count of 1 shows that the restart was given up.
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(seq.IsActive());
}
