/*
 * Runs coroutines on a component and checks when each kind of wait lets them go on. StartRoutine
 * runs a body to its first suspension at once; after that, engine steps resume whatever is due,
 * and the component's log shows how far it got. Stopping by name, by deactivation or by destroying
 * the owner shows as a log that stops growing or a routine count of zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

using namespace engine;

namespace {
struct Sequencer : Component {
    std::vector<std::string> log;
    bool gate = false;

    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame");
        co_await Wait(0.1);
        log.push_back("waited");
        // The lambda holds the component's pointer and is asked again on later frames, so the
        // routine must not outlive its owner.
        co_await Until([this] { return gate; });
        log.push_back("gate");
        co_await Inner();
        log.push_back("end");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await NextFrame();
        log.push_back("inner-done");
    }
    Routine Realtime() {
        co_await WaitRealtime(0.1);
        log.push_back("real");
    }
    Routine Scaled() {
        co_await Wait(0.1);
        log.push_back("scaled");
    }
    Routine Named(std::string what) {
        log.push_back("named:" + what);
        co_await NextFrame();
        log.push_back("named-again");
    }
    void Mark() { log.push_back("mark"); }
    // Never ends by itself, so it suits the stop tests. The label is taken by value: the coroutine
    // keeps its own copy, where a reference to the caller's temporary would dangle after the first
    // suspension.
    Routine Tick(std::string label) {
        for (;;) {
            log.push_back(label);
            co_await NextFrame();
        }
    }
};
// Starting, stopping and invoking by name find their methods through these entries; the other
// routines are started directly.
ENGINE_REGISTER(Sequencer) {
    r.Method("Named", &Sequencer::Named);
    r.Method("Mark", &Sequencer::Mark);
}

struct RoutineTest : ::testing::Test {
    Engine engine;
    Sequencer* seq = nullptr;
    void SetUp() override { seq = engine.world().CreateGameObject("seq")->AddComponent<Sequencer>(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
};
}  // namespace

TEST_F(RoutineTest, EachAwaitableInTurn) {
    seq->StartRoutine(seq->Steps());
    // Runs synchronously to its first suspension.
    EXPECT_EQ(seq->log, (std::vector<std::string>{"begin"}));
    Frame();
    EXPECT_EQ(seq->log.back(), "frame");
    Frame(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(seq->log.back(), "frame");
    // Seven frames since the wait began make 0.117 s, past the 0.1 s asked for.
    Frame(2);
    EXPECT_EQ(seq->log.back(), "waited");
    Frame(3);
    EXPECT_EQ(seq->log.back(), "waited");
    seq->gate = true;
    Frame();
    // The nested routine runs at once, inside the same frame.
    EXPECT_EQ(seq->log.back(), "inner");
    // One frame finishes the inner routine and also carries the outer one on to "end".
    Frame();
    EXPECT_EQ(seq->log, (std::vector<std::string>{"begin", "frame", "waited", "gate", "inner", "inner-done", "end"}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnly) {
    Time::SetTimeScale(0);
    seq->StartRoutine(seq->Scaled());
    seq->StartRoutine(seq->Realtime());
    // About 0.33 s of unscaled time passes while scaled time stands still, so only the realtime
    // wait can finish.
    Frame(20);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    Frame(7);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, ResumedInStartOrderAndStoppedWithOwner) {
    seq->StartRoutine(seq->Tick("a"));
    seq->StartRoutine(seq->Tick("b"));
    Frame();
    // The first pair comes from the two StartRoutine calls, the second from the frame.
    EXPECT_EQ(seq->log, (std::vector<std::string>{"a", "b", "a", "b"}));
    Destroy(seq->gameObject());
    Frame(3);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutines) {
    seq->StartRoutine(seq->Tick("a"));
    seq->gameObject()->SetActive(false);
    Frame(2);
    EXPECT_EQ(seq->log.size(), 1u);
    // An inactive object cannot start one either.
    EXPECT_FALSE(seq->StartRoutine(seq->Tick("b")));
}

TEST_F(RoutineTest, StartByNameWithArgumentAndStopByName) {
    seq->StartRoutine("Named", std::string("x"));
    EXPECT_EQ(seq->log, (std::vector<std::string>{"named:x"}));
    // The routine is suspended at its NextFrame here, so "named-again" must never appear.
    seq->StopRoutine("Named");
    Frame(2);
    EXPECT_EQ(seq->log.size(), 1u);
    // Wrong argument kind: refused, nothing runs.
    EXPECT_FALSE(seq->StartRoutine("Named", 3));
    EXPECT_EQ(seq->log.size(), 1u);
}

TEST_F(RoutineTest, InvokeCallsAfterScaledDelayAndCancels) {
    seq->Invoke("Mark", 0.1f);
    // Due at 0.05 s, inside the first five frames (0.083 s), so the empty log after them shows
    // that it was refused and not merely late.
    seq->Invoke("Named", 0.05f);  // wrong kind (needs a string): logged, never runs
    Frame(5);
    EXPECT_TRUE(seq->log.empty());
    Frame(2);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"mark"}));
    seq->Invoke("Mark", 0.1f);
    seq->CancelInvoke();
    Frame(20);
    EXPECT_EQ(seq->log.size(), 1u);
}
