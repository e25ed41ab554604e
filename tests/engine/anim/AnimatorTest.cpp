/*
 * Runs Animator components inside a real Engine and checks which state plays, at what time, and
 * which callbacks are sent. Controllers are JSON strings put into the in-memory Resources; Make
 * attaches one to a new object, Run steps the whole world, and Advance moves a single animator by
 * any amount. Event sinks and state behaviours append to g_trace, whose order the tests compare.
 * The resource memory, the controller cache and the log sink outlive a test, so the fixture resets
 * them around each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

using namespace engine;

namespace {
// Shared by the event methods and the behaviours. Behaviours are created from names in the JSON,
// so a test holds no pointer to them and reads what they did here.
std::vector<std::string> g_trace;

// Receives animation events by name.
struct AnimEventSink : Component {
    std::string jumpTo;  // Jump plays this state
    // Makes Hit destroy its own object while the animator is still sending events.
    bool destroyOnHit = false;
    void Hit() {
        g_trace.push_back("Hit");
        // Must stay the last statement: the call destroys this component along with its object, so
        // no member may be touched after it.
        if (destroyOnHit) world().DestroyImmediate(gameObject());
    }
    void Step(int n) { g_trace.push_back("Step:" + std::to_string(n)); }
    // std::to_string writes six decimals, and the first four characters are kept: 0.5 becomes
    // "0.500000" and then "0.50".
    void Volume(float v) { g_trace.push_back("Volume:" + std::to_string(v).substr(0, 4)); }
    void Say(const std::string& s) { g_trace.push_back("Say:" + s); }
    void Tick() { g_trace.push_back("Tick"); }
    // Changes state from inside an event, so Play runs while the animator is still working through
    // the events of the old state. The object needs an Animator, as the result of GetComponent is
    // used unchecked.
    void Jump() {
        g_trace.push_back("Jump");
        gameObject()->GetComponent<Animator>()->Play(jumpTo);
    }
};
// Events look methods up by these strings, so they must match the "function" values in the JSON.
// The parameter type must fit the event's value as well: "int" goes to Step, "float" to Volume,
// "string" to Say, and an event without a value to Hit, Tick or Jump.
ENGINE_REGISTER(AnimEventSink) {
    r.Method("Hit", &AnimEventSink::Hit);
    r.Method("Step", &AnimEventSink::Step);
    r.Method("Volume", &AnimEventSink::Volume);
    r.Method("Say", &AnimEventSink::Say);
    r.Method("Tick", &AnimEventSink::Tick);
    r.Method("Jump", &AnimEventSink::Jump);
}

// Turns a state back into a readable name by trying each known one. A state not in the list, such
// as Jumpy, Spin or Rest, gives "-", as does an animator with no state, so a new state whose name
// is to be compared has to be added here.
const char* NameOf(const AnimatorStateInfo& info) {
    for (const char* n : {"Idle", "Run", "Attack", "Damage", "Dash", "Finish", "Swing", "Walk", "Death"})
        if (info.IsName(n)) return n;
    return "-";
}

struct TraceBehaviour : StateMachineBehaviour {
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
        g_trace.push_back(std::string("enter ") + NameOf(s));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override {
        // Drops an update equal to the entry just before it, so a state that plays alone for many
        // frames leaves one entry. In a blend two states update in turn, the last entry differs
        // each time, and the repeats stay in the trace.
        if (g_trace.empty() || g_trace.back() != std::string("update ") + NameOf(s))
            g_trace.push_back(std::string("update ") + NameOf(s));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override {
        g_trace.push_back(std::string("exit ") + NameOf(s));
    }
};
ENGINE_STATE_BEHAVIOUR(TraceBehaviour);

// Entering its state sends the animator straight on to "Run".
struct RedirectBehaviour : StateMachineBehaviour {
    // Calls Play from within the entering of another state, so the animator has to cope with a
    // change of state nested inside a change of state.
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.Play("Run"); }
};
ENGINE_STATE_BEHAVIOUR(RedirectBehaviour);

// The defaults keep Idle at rest: Speed 0.25 is below the 0.5 needed for Dash, and the bools are
// not set. Only Idle, Run and Attack carry TraceBehaviour, so the other states leave no enter,
// update or exit in the trace. Just one transition, Idle to Attack, has a duration and therefore
// blends.
const char* MachineJson = R"({
  "parameters": [
    {"name": "Run", "type": "bool"},
    {"name": "Attack", "type": "trigger"},
    {"name": "Hurt", "type": "trigger"},
    {"name": "Dead", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 0.25},
    {"name": "Combo", "type": "int", "default": 1}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Base Layer.Idle", "length": 1, "loop": true, "behaviours": ["TraceBehaviour"]},
    {"name": "Run", "length": 0.5, "loop": true, "behaviours": ["TraceBehaviour"]},
    {"name": "Attack", "length": 0.5, "behaviours": ["TraceBehaviour"]},
    {"name": "Damage", "length": 0.25},
    {"name": "Dash", "length": 1, "loop": true},
    {"name": "Finish", "length": 1},
    {"name": "Death", "length": 1},
    {"name": "Swing", "length": 1, "behaviours": ["RedirectBehaviour"]}
  ],
  "transitions": [
    {"from": "Any State", "to": "Death", "conditions": [{"parameter": "Dead", "mode": "If"}], "canTransitionToSelf": false},
    {"from": "Any State", "to": "Damage", "conditions": [{"parameter": "Hurt", "mode": "If"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "IfNot"}]},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}], "duration": 0.25},
    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Damage", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Idle", "to": "Dash", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
    {"from": "Dash", "to": "Finish", "conditions": [{"parameter": "Combo", "mode": "Equals", "threshold": 3}],
     "hasExitTime": true, "exitTime": 0.5}
  ]
})";

// Swing comes first and no default is named, so it is the starting state. Its events are listed
// out of order, with time 1.0 first, to show that they are sent by time and not by position. Event
// times are fractions of the length: 0.25 in Walk, which lasts 0.5 s, falls at 0.125 s.
const char* EventsJson = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "states": [
    {"name": "Swing", "length": 1, "events": [
      {"time": 1.0, "function": "Say", "string": "done"},
      {"time": 0, "function": "Hit"},
      {"time": 0.25, "function": "Step", "int": 2},
      {"time": 0.5, "function": "Volume", "float": 0.5}]},
    {"name": "Walk", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Step", "int": 1}]},
    {"name": "Jumpy", "length": 1, "events": [
      {"time": 0.25, "function": "Jump"}, {"time": 0.5, "function": "Say", "string": "late"}]},
    {"name": "Run", "length": 1}
  ],
  "transitions": [{"from": "Swing", "to": "Walk", "conditions": [{"parameter": "Go", "mode": "If"}]}]
})";

// A power of two, so a float holds it exactly and sums of steps stay exact too: 16 steps are
// precisely 0.25 s. With 1/60 the checks on exit times could land a frame early or late.
constexpr float Dt = 1.0f / 64.0f;

struct AnimatorTest : ::testing::Test {
    Engine engine;
    // The two AddMemory calls have to follow ClearMemory, which would drop them. Clearing the
    // controller cache keeps a controller parsed by one test from serving another that uses the
    // same path.
    void SetUp() override {
        g_trace.clear();
        Resources::Get().ClearMemory();
        AnimatorController::ClearCache();
        Resources::Get().AddMemory("Anim/Machine", Resources::Kind::AnimController, MachineJson);
        Resources::Get().AddMemory("Anim/Events", Resources::Kind::AnimController, EventsJson);
    }
    void TearDown() override {
        Resources::Get().ClearMemory();
        AnimatorController::ClearCache();
        // The sinks set by tests capture local vectors by reference, and those are gone once the
        // test body returns, so the sink must not outlive the test.
        Log::SetSink({});
    }
    // Every object is called "Hero", which is the name the log messages are expected to hold. The
    // returned pointer belongs to its object and dies with it.
    Animator* Make(const char* controller) {
        GameObject* o = engine.world().CreateGameObject("Hero");
        o->AddComponent<AnimEventSink>();
        Animator* a = o->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    // Rounds to whole steps, so 0.25 s is 16 steps and Dt is one. It moves every active object in
    // the world, including animators made earlier in the same test.
    void Run(float seconds) {
        for (long i = std::lround(seconds / Dt); i > 0; --i) engine.Step(Dt);
    }
    static std::string State(const Animator* a) { return NameOf(a->GetCurrentAnimatorStateInfo()); }
};
}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateAndReportsItsHashAndTime) {
    Animator* a = Make("Anim/Machine");
    Run(0.25f);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    // Sixteen steps of 1/64 s in a state of 1 s. The very first step already moves time; if it
    // only started the state, this would read 15/64.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(a->GetInteger("Combo"), 1);
    // The hash is fixed for good: saved data and tables may hold it.
    EXPECT_EQ(Animator::StringToHash("Base Layer.Idle"), Animator::StringToHash(std::string("Base Layer.") + "Idle"));
    // 2166136261 is above the int maximum of 2147483647, so the expected value is negative,
    // -2128831035: hashes are signed and may be below zero.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
}

TEST_F(AnimatorTest, TransitionsFollowConditionsDurationsAndExitTimes) {
    Animator* a = Make("Anim/Machine");
    Run(Dt);
    a->SetBool("Run", true);
    Run(Dt);
    EXPECT_EQ(State(a), "Run");  // no duration: at once
    a->SetBool("Run", false);
    Run(Dt);
    EXPECT_EQ(State(a), "Idle");

    a->SetTrigger("Attack");
    Run(Dt);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(State(a), "Idle");  // the source stays current until the blend ends
    EXPECT_STREQ(NameOf(a->GetNextAnimatorStateInfo()), "Attack");
    // The blend lasts 0.25 s, which is these 16 steps counted after the one that began it.
    Run(0.25f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(State(a), "Attack");
    // The destination moves from the frame after the transition began.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f / 0.5f, 1e-4f);
    // Attack stood at half of its length, and 0.25 s more brings it to exactly 1, which is enough:
    // an exit time is met on reaching it, not only on passing it.
    Run(0.25f);  // exit time 1 of a 0.5 s state
    EXPECT_EQ(State(a), "Idle");

    // Float and int conditions; the Dash -> Finish one also waits for its exit time.
    a->SetFloat("Speed", 0.5f);
    Run(Dt);
    EXPECT_EQ(State(a), "Idle");  // Greater, not equal
    a->SetFloat("Speed", 0.75f);
    Run(Dt);
    EXPECT_EQ(State(a), "Dash");
    a->SetInteger("Combo", 3);
    // Combo is 3 from the start of Dash, so the condition already holds, yet at 0.25 of its length
    // the state must stay. The next 0.25 s reaches the exit time of 0.5.
    Run(0.25f);
    EXPECT_EQ(State(a), "Dash");
    Run(0.25f);
    EXPECT_EQ(State(a), "Finish");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByOneTransition) {
    Animator* a = Make("Anim/Machine");
    Run(Dt);
    a->SetTrigger("Attack");
    a->SetTrigger("Attack");  // setting twice is still one trigger
    Run(Dt);
    // The trigger is used up when the blend begins, while Idle is still the current state, not
    // when Attack takes over.
    EXPECT_FALSE(a->GetBool("Attack"));
    Run(0.75f);
    EXPECT_EQ(State(a), "Idle");
    Run(0.5f);
    EXPECT_EQ(State(a), "Idle");  // no second attack
    // A trigger no transition can use waits until one can.
    a->SetBool("Run", true);
    Run(Dt);
    a->SetTrigger("Attack");
    Run(0.5f);
    EXPECT_EQ(State(a), "Run");
    // No transition out of Run reads Attack, and 32 steps of checks leave it set: only a
    // transition that starts clears a trigger.
    EXPECT_TRUE(a->GetBool("Attack"));
    // Cleared before Run is switched off, as a trigger still set would start Idle to Attack once
    // the machine is back in Idle.
    a->ResetTrigger("Attack");
    a->SetBool("Run", false);
    Run(Dt * 2);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsCutInAndMayRefuseThemselves) {
    Animator* a = Make("Anim/Machine");
    a->SetBool("Run", true);
    Run(Dt * 2);
    ASSERT_EQ(State(a), "Run");
    a->SetTrigger("Hurt");
    Run(Dt);
    EXPECT_EQ(State(a), "Damage");
    Run(0.25f);
    // The Run bool is still true here, so Idle would leave for Run on the next step. That the
    // state reads Idle shows that a second transition is not chained onto the one that ended
    // Damage.
    EXPECT_EQ(State(a), "Idle");
    a->SetBool("Dead", true);
    // Two transitions out of Idle hold now, to Run and to Death, and the one from Any State wins.
    Run(Dt);
    EXPECT_EQ(State(a), "Death");
    Run(0.5f);
    // Without canTransitionToSelf the held bool does not restart the state every frame.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, EventsOfEveryKindFireOncePerPassEvenInOneLongStep) {
    Animator* a = Make("Anim/Events");
    // One step five times as long as the state. It also starts the machine, since no engine step
    // has run before, so the event at time 0 and the one at 1.0 both fall inside it.
    a->Advance(5.0f);
    const std::vector<std::string> once = {"Hit", "Step:2", "Volume:0.50", "Say:done"};
    EXPECT_EQ(g_trace, once);
    a->Advance(5.0f);
    EXPECT_EQ(g_trace, once);  // a state that does not loop passes its events once

    g_trace.clear();
    a->SetTrigger("Go");
    a->Advance(Dt);
    ASSERT_EQ(State(a), "Walk");
    // Walk's event falls at 0.125, 0.625, 1.125 and 1.625 s, so it is sent four times. The further
    // 0.25 s reaches 2.25 s and passes 2.125, the fifth.
    a->Advance(2.0f);  // four passes of 0.5 s in one step
    EXPECT_EQ(g_trace, std::vector<std::string>(4, "Step:1"));
    a->Advance(0.25f);
    EXPECT_EQ(g_trace.size(), 5u);
    // In a looping state normalizedTime goes on counting and does not wrap: 2.25 s of a 0.5 s
    // state is 4.5, four full passes and a half.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 2.25f / 0.5f, 1e-4f);
}

// A looping state of 1e-6 s played at 3e38: its pass count runs past 2^53 in
// one frame, where adding a pass no longer moves it. The event loop ends every
// step all the same, with the event sent a bounded number of times.
TEST_F(AnimatorTest, EventLoopEndsForAnyLengthAndSpeed) {
    std::ifstream in(std::string(VORN_TEST_FIXTURES) + "/anim/probe-hang-loop-events.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Stops on a fixture that could not be read, which would otherwise leave an animator without a
    // usable controller.
    ASSERT_FALSE(text.empty());
    Resources::Get().AddMemory("Anim/Spin", Resources::Kind::AnimController, text);
    GameObject* o = engine.world().CreateGameObject("Spinner");
    o->AddComponent<AnimEventSink>();
    Animator* a = o->AddComponent<Animator>();
    a->SetController("Anim/Spin");
    for (float speed : {1.0f, 1e20f, 3.4e38f}) {
        a->speed = speed;
        for (int i = 0; i < 10; ++i) engine.Step(Dt);
    }
    a->Advance(3.4e38f);
    const auto ticks = std::count(g_trace.begin(), g_trace.end(), "Tick");
    EXPECT_GT(ticks, 0);
    // Three speeds of ten frames each plus the single Advance make 31 steps, and each may send the
    // event at most 1001 times. The lower bound above matters as well, since a loop that skipped
    // the event altogether would also end.
    EXPECT_LE(ticks, 31 * 1001);
}

TEST_F(AnimatorTest, EventHandlersMayChangeStateOrDestroyTheObject) {
    Animator* a = Make("Anim/Events");
    a->gameObject()->GetComponent<AnimEventSink>()->jumpTo = "Run";
    a->Play("Jumpy");
    // The step covers all of Jumpy, so both of its events are due. Jump at 0.25 leaves for Run,
    // and "late" at 0.5 must not follow.
    a->Advance(1.0f);
    EXPECT_EQ(State(a), "Run");
    EXPECT_EQ(g_trace, std::vector<std::string>{"Jump"});  // the old state's later events are dropped

    g_trace.clear();
    // The first animator stays in the world, but it now plays Run, which has no events, so the
    // trace below comes from this one alone.
    Animator* doomed = Make("Anim/Events");
    doomed->gameObject()->GetComponent<AnimEventSink>()->destroyOnHit = true;
    Run(0.5f);  // "Hit" at time 0 destroys the object in the middle of its step
    EXPECT_EQ(g_trace, std::vector<std::string>{"Hit"});
    // The pointer is dangling by now and must not be used. These further steps check that the
    // world runs on without the object.
    Run(0.5f);
}

TEST_F(AnimatorTest, SpeedZeroAndTimeScaleZeroFreeze) {
    Animator* a = Make("Anim/Machine");
    Run(0.25f);
    a->speed = 0;
    a->SetTrigger("Attack");
    Run(1.0f);
    // A frozen animator starts no transitions either: 64 steps pass with the trigger set and Idle
    // stays, at the same time as before.
    EXPECT_EQ(State(a), "Idle");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    a->speed = 2;
    Run(Dt);
    EXPECT_TRUE(a->IsInTransition());  // the trigger waited

    Animator* menu = Make("Anim/Machine");
    menu->unscaledTime = true;
    Animator* game = Make("Anim/Machine");
    // One step at normal scale gives both animators a time of Dt. After that only the one on
    // unscaled time gains the 32 steps, hence 0.5 + Dt against Dt.
    Run(Dt);
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_NEAR(menu->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f + Dt, 1e-4f);
    EXPECT_NEAR(game->GetCurrentAnimatorStateInfo().normalizedTime, Dt, 1e-4f);
    // The time scale is set through a static call and TearDown does not reset it, so it is put
    // back here. The checks above are expectations, not assertions, so a failure still gets to
    // this line.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, BehavioursSeeEnterUpdateAndExitInOrder) {
    Animator* a = Make("Anim/Machine");
    Run(Dt * 2);
    a->SetTrigger("Attack");
    // One step begins the blend and 16 complete it, so Attack is the current state when Play cuts
    // it off.
    Run(0.25f + Dt);
    a->Play("Run", 0.5f);
    // Read without a step in between: Play acts at once, and its second argument is the normalized
    // time to start at.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    // In a blend the new state is entered when the blend begins and the old one exits only when it
    // ends, so "enter Attack" comes well before "exit Idle". Play without a blend exits and enters
    // back to back.
    const std::vector<std::string> expected = {"enter Idle",    "update Idle",   "enter Attack",
                                               "update Idle",   "update Attack", "exit Idle",
                                               "update Attack", "exit Attack",   "enter Run"};
    // Updates repeat every frame (alternating during a blend); keep the first of each run.
    std::vector<std::string> t;
    for (const std::string& s : g_trace) {
        bool repeat = false;
        // Walks back over the updates at the end of the list and stops at the first enter or exit.
        // After "update Idle", "update Attack" another "update Idle" is found and dropped, but the
        // "update Attack" after "exit Idle" is kept because the walk stops at that exit. Enter and
        // exit entries never match an update, so they always stay.
        for (size_t i = t.size(); i-- > 0 && t[i].rfind("update", 0) == 0;) repeat = repeat || t[i] == s;
        if (!repeat) t.push_back(s);
    }
    EXPECT_EQ(t, expected);

    // A behaviour that plays another state on entering wins over the transition that brought it there.
    g_trace.clear();
    a->Play("Swing");
    EXPECT_EQ(State(a), "Run");
}

TEST_F(AnimatorTest, BadOrMissingControllersLeaveASafeIdleAnimator) {
    Resources::Get().AddMemory("Anim/Broken", Resources::Kind::AnimController,
                               R"({"states": [{"name": "A", "length": -1}]})");
    std::vector<std::string> logged;
    Log::ResetOnce();  // these reasons are written once per process
    Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    // The first path exists but fails to parse; the second was never added. Both must leave an
    // animator that accepts every call without effect.
    for (const char* path : {"Anim/Broken", "Anim/Nowhere"}) {
        Animator* a = Make(path);
        a->SetTrigger("Attack");
        a->SetBool("Run", true);
        a->Play("Idle");
        Run(Dt * 3);
        // Zero is the hash reported when no state is playing.
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo().fullPathHash, 0);
        EXPECT_FALSE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
        EXPECT_FALSE(a->GetBool("Run"));
        EXPECT_EQ(a->Controller(), nullptr);
    }
    auto has = [&](const std::string& text) {
        for (const auto& l : logged)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Anim/Broken: /states/0/length: expected a number above 0"));
    EXPECT_TRUE(has("Anim/Nowhere: cannot load animator controller"));
}

TEST_F(AnimatorTest, ParametersOfAnotherNameOrTypeAreRefusedAndLoggedOnce) {
    std::vector<std::string> logged;
    // Another test may already have used up the single report of a message, and then nothing would
    // reach the sink.
    Log::ResetOnce();
    Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    Animator* a = Make("Anim/Machine");
    // The second round repeats the same three mistakes and must add nothing to the log.
    for (int i = 0; i < 2; ++i) {
        a->SetBool("Walk", true);
        a->SetFloat("Run", 1.0f);
        a->SetTrigger("Speed");
    }
    EXPECT_FALSE(a->GetBool("Run"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
    a->SetTrigger("Attack");
    EXPECT_TRUE(a->GetBool("Attack"));  // a bool getter reads triggers too
    const std::vector<std::string> expected = {
        "animator on 'Hero': controller 'Anim/Machine' has no parameter 'Walk'",
        "animator on 'Hero': parameter 'Run' is a bool, not a float",
        "animator on 'Hero': parameter 'Speed' is a float, not a trigger",
    };
    // Comparing the whole list also checks that nothing else was logged and that the messages came
    // in the order of the calls.
    EXPECT_EQ(logged, expected);
}

TEST_F(AnimatorTest, DisablingResetsTheMachineUnlessAskedToKeepIt) {
    Animator* a = Make("Anim/Machine");
    Animator* kept = Make("Anim/Machine");
    kept->keepStateOnDisable = true;
    a->SetBool("Run", true);
    kept->SetBool("Run", true);
    Run(Dt * 2);
    a->gameObject()->SetActive(false);
    kept->gameObject()->SetActive(false);
    // Both objects are inactive during these steps. The difference appears only once they are
    // active again.
    Run(0.5f);
    a->gameObject()->SetActive(true);
    kept->gameObject()->SetActive(true);
    Run(Dt);
    EXPECT_EQ(State(a), "Idle");
    // Parameters go back to their defaults together with the state. Had Run stayed true, the step
    // after enabling could have led straight back to Run.
    EXPECT_FALSE(a->GetBool("Run"));
    EXPECT_EQ(State(kept), "Run");
}

TEST_F(AnimatorTest, TemplatesSetTheControllerByPath) {
    // The fixture does not clear the template cache, so this test does it before and after its own
    // template.
    Template::ClearCache();
    Resources::Get().AddMemory(
        "Prefab/Door", Resources::Kind::Template,
        R"({"name": "Door", "components": [{"type": "Animator", "controller": "Anim/Machine", "speed": 2}]})");
    GameObject* door = Instantiate("Prefab/Door");
    ASSERT_NE(door, nullptr);
    Animator* a = door->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ControllerPath(), "Anim/Machine");
    Run(0.25f);
    // 0.25 s at speed 2 in a state of 1 s gives 0.5, so the speed from the template was applied as
    // well as the controller.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    // Data may set triggers by name.
    door->SendMessage("SetTrigger", std::string("Attack"));
    Run(Dt);
    EXPECT_TRUE(a->IsInTransition());
    Template::ClearCache();
}

namespace {
// Sets the trigger "Go" of its own animator when an event calls it.
struct ArmingSink : Component {
    void Arm() { gameObject()->GetComponent<Animator>()->SetTrigger("Go"); }
};
ENGINE_REGISTER(ArmingSink) { r.Method("Arm", &ArmingSink::Arm); }

// Swaps its animator's controller while it runs, and lets the old one go.
struct SwapBehaviour : StateMachineBehaviour {
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&) override {
        // Called in the middle of the animator's own step. Once the cache and the animator have
        // both let go, the old controller can be freed, so a step that reads it after this
        // callback needs its own hold on it.
        AnimatorController::ClearCache();
        a.SetController("Anim/Eager");
    }
};
ENGINE_STATE_BEHAVIOUR(SwapBehaviour);

// Its default state leaves at once with the default values.
const char* EagerJson = R"({
  "parameters": [{"name": "Go", "type": "bool", "default": true}],
  "states": [{"name": "Idle", "loop": true}, {"name": "Run", "loop": true}],
  "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "If"}]}]
})";
}  // namespace

// A check that found nothing to start is not repeated while nothing it reads
// changes; each row is a change it must notice on the very next step.
TEST_F(AnimatorTest, ASettledMachineSeesEveryChangeOnTheNextStep) {
    Resources::Get().AddMemory("Anim/Eager", Resources::Kind::AnimController, EagerJson);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the rows must not capture anything.
        void (*change)(Animator&);
        const char* expected;
    };
    const Case cases[] = {
        {"a bool set between frames", [](Animator& a) { a.SetBool("Run", true); }, "Run"},
        {"a float set between frames", [](Animator& a) { a.SetFloat("Speed", 0.75f); }, "Dash"},
        {"a trigger set between frames", [](Animator& a) { a.SetTrigger("Hurt"); }, "Damage"},
        {"a bool set and set back",
         [](Animator& a) {
             // The value ends as it began, so whether or not the machine checks again, it has to
             // stay in Idle.
             a.SetBool("Run", true);
             a.SetBool("Run", false);
         },
         "Idle"},
        // Run -> Idle holds with the values that held nothing in Idle.
        {"a state entered by Play", [](Animator& a) { a.Play("Run"); }, "Idle"},
        {"a controller swapped", [](Animator& a) { a.SetController("Anim/Eager"); }, "Run"},
        {"a machine reset by Rebind",
         [](Animator& a) {
             // Advance takes the new controller from Idle to Run, and Rebind puts it back to its
             // start with the default values. The step made by the loop then has to take the same
             // transition again.
             a.SetController("Anim/Eager");
             a.Advance(Dt);
             a.Rebind();
         },
         "Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator* a = Make("Anim/Machine");
        // Four steps without a change let the machine settle, so that a skipped check would show
        // in the single step after the change.
        Run(Dt * 4);
        ASSERT_EQ(State(a), "Idle");
        c.change(*a);
        a->Advance(Dt);
        EXPECT_EQ(State(a), c.expected);
        // Later rows call Run, which steps the whole world; a hero that is done is switched off
        // and takes no part in it.
        a->gameObject()->SetActive(false);
    }
}

TEST_F(AnimatorTest, AParameterSetByAnEventCountsInTheSameStep) {
    Resources::Get().AddMemory("Anim/Armed", Resources::Kind::AnimController, R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "states": [{"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Arm"}]},
                 {"name": "Run", "loop": true}],
      "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "If"}]}]
    })");
    Animator* a = Make("Anim/Armed");
    // The sink has to be there before the step that passes the event, or no method would receive
    // it.
    a->gameObject()->AddComponent<ArmingSink>();
    // The two steps bring the time to 0.45, just short of the event at 0.5, and the next one to
    // 0.55.
    a->Advance(0.25f);
    a->Advance(0.2f);
    ASSERT_EQ(State(a), "Idle");
    a->Advance(0.1f);  // passes 0.5: the event arms the trigger before the check
    EXPECT_EQ(State(a), "Run");
    // The trigger was set and used up within one step, so nothing is left over for a later
    // transition.
    EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimatorTest, ABehaviourMaySwapTheControllerItRunsUnder) {
    Resources::Get().AddMemory("Anim/Eager", Resources::Kind::AnimController, EagerJson);
    Resources::Get().AddMemory("Anim/Swapper", Resources::Kind::AnimController, R"({
      "states": [{"name": "Idle", "loop": true, "behaviours": ["SwapBehaviour"]}]
    })");
    Animator* a = Make("Anim/Swapper");
    a->Advance(Dt);  // the behaviour frees the controller the step began with
    EXPECT_EQ(a->ControllerPath(), "Anim/Eager");
    // Go is true by default, so the new controller could leave Idle at once, yet the step that
    // swapped it does not go that far. Its transition is taken on the next step.
    EXPECT_EQ(State(a), "Idle");
    a->Advance(Dt);
    EXPECT_EQ(State(a), "Run");
}

// Random play of parameters and jumps: an animator whose every step re-reads
// all its conditions (a parameter no condition uses changes every frame) and
// one left alone stay in the same state at the same time throughout.
TEST_F(AnimatorTest, SkippedChecksNeverChangeWhatPlays) {
    // Mixes what a skipped check could get wrong: every condition mode used in this test data,
    // exit times with and without conditions, blends, and a transition from Any State. Noise
    // appears in no condition, so changing it can force a check but cannot alter the right answer.
    Resources::Get().AddMemory("Anim/Mixed", Resources::Kind::AnimController, R"({
      "parameters": [{"name": "Move", "type": "bool"}, {"name": "Hit", "type": "trigger"},
                     {"name": "Level", "type": "int"}, {"name": "Pace", "type": "float"},
                     {"name": "Noise", "type": "float"}],
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 0.5, "loop": true},
                 {"name": "Swing", "length": 0.4}, {"name": "Spin", "length": 0.8, "loop": true},
                 {"name": "Rest", "length": 0.6}],
      "transitions": [
        {"from": "Any State", "to": "Swing", "conditions": [{"parameter": "Hit", "mode": "If"}],
         "duration": 0.1, "canTransitionToSelf": false},
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "If"}], "duration": 0.05},
        {"from": "Idle", "to": "Spin", "conditions": [{"parameter": "Pace", "mode": "Greater", "threshold": 0.5}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}]},
        {"from": "Walk", "to": "Rest", "conditions": [{"parameter": "Level", "mode": "NotEqual", "threshold": 0}],
         "hasExitTime": true, "exitTime": 0.75, "duration": 0.1},
        {"from": "Walk", "to": "Spin", "conditions": [{"parameter": "Pace", "mode": "Greater", "threshold": 0.9}]},
        {"from": "Spin", "to": "Idle", "conditions": [{"parameter": "Pace", "mode": "Less", "threshold": 0.25}],
         "duration": 0.2},
        {"from": "Spin", "to": "Swing", "conditions": [{"parameter": "Level", "mode": "Equals", "threshold": 2}],
         "hasExitTime": true, "exitTime": 0.5},
        {"from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1},
        {"from": "Rest", "to": "Idle", "hasExitTime": true, "exitTime": 1}
      ]
    })");
    Animator* checked = Make("Anim/Mixed");
    Animator* left = Make("Anim/Mixed");
    const char* states[] = {"Idle", "Walk", "Swing", "Spin", "Rest"};
    const float paces[] = {0.0f, 0.2f, 0.3f, 0.6f, 1.0f};
    // A fixed seed gives the same sequence on each run, so a failing frame number can be
    // reproduced.
    std::mt19937 rng(1234);
    std::set<int> seen;
    int blendFrames = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        const uint32_t r = rng();
        // Sends one change to both animators, which leaves Noise as the only difference between
        // them.
        auto both = [&](auto&& f) {
            f(*checked);
            f(*left);
        };
        // One random number per frame serves all the choices: its remainders decide which calls
        // happen and higher bits supply the values. Many calls set a value that is already there,
        // which is part of the test.
        if (r % 5 == 0) both([&](Animator& a) { a.SetBool("Move", (r >> 8) & 1); });
        if (r % 23 == 1) both([](Animator& a) { a.SetTrigger("Hit"); });
        if (r % 97 == 2) both([](Animator& a) { a.ResetTrigger("Hit"); });
        if (r % 11 == 3) both([&](Animator& a) { a.SetInteger("Level", static_cast<int>((r >> 8) % 4)); });
        // The five paces lie on different sides of the thresholds 0.25, 0.5 and 0.9: 0.2 lets Spin
        // end, 0.3 meets none of them, 0.6 starts Spin from Idle, and 1.0 starts it from Walk too.
        if (r % 9 == 4) both([&](Animator& a) { a.SetFloat("Pace", paces[(r >> 12) % 5]); });
        if (r % 61 == 5)
            both([&](Animator& a) { a.Play(states[(r >> 8) % 5], static_cast<float>((r >> 16) % 4) * 0.25f); });
        checked->SetFloat("Noise", static_cast<float>(frame));
        engine.Step(Dt);
        const AnimatorStateInfo c = checked->GetCurrentAnimatorStateInfo(), l = left->GetCurrentAnimatorStateInfo();
        const AnimatorStateInfo cn = checked->GetNextAnimatorStateInfo(), ln = left->GetNextAnimatorStateInfo();
        ASSERT_EQ(c.fullPathHash, l.fullPathHash) << "frame " << frame;
        // Exact equality of floats is right here, since both animators must do the same sums in
        // the same order. A tolerance would hide a transition that began a frame late and was
        // later made up.
        ASSERT_EQ(c.normalizedTime, l.normalizedTime) << "frame " << frame;
        ASSERT_EQ(checked->IsInTransition(), left->IsInTransition()) << "frame " << frame;
        ASSERT_EQ(cn.fullPathHash, ln.fullPathHash) << "frame " << frame;
        ASSERT_EQ(cn.normalizedTime, ln.normalizedTime) << "frame " << frame;
        ASSERT_EQ(checked->GetBool("Hit"), left->GetBool("Hit")) << "frame " << frame;
        seen.insert(l.fullPathHash);
        blendFrames += left->IsInTransition() ? 1 : 0;
    }
    // These two checks guard the test itself: if the random play missed a state or hardly ever
    // blended, the comparison above would pass while proving little.
    EXPECT_EQ(seen.size(), 5u);  // every state played
    EXPECT_GT(blendFrames, 100);
}
