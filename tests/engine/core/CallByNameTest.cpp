/*
 * Calls component methods by their registered names and checks which ones ran, with which
 * argument, and what was logged when none fitted. Two component types register their methods
 * through the engine's macro; one writes each call down as text, so a single comparison covers
 * order, name and value. The fixture puts one such component on an object and collects log
 * messages through a sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

using namespace engine;

namespace {
struct Receiver : Component {
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Say(const std::string& s) { calls.push_back("Say:" + s); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale:" + std::to_string(f)); }
    // Returns a value, so a caller can read the answer through a MessageResult.
    std::string CheckChk() { return "refused"; }
};
ENGINE_REGISTER(Receiver) {
    r.Method("Ping", &Receiver::Ping);
    r.Method("Say", &Receiver::Say);
    r.Method("Count", &Receiver::Count);
    r.Method("Scale", &Receiver::Scale);
    r.Method("CheckChk", &Receiver::CheckChk);
}

// Registers the same name as Receiver, so that one message has two components to reach.
struct OtherReceiver : Component {
    int pings = 0;
    void Ping() { ++pings; }
};
ENGINE_REGISTER(OtherReceiver) { r.Method("Ping", &OtherReceiver::Ping); }

struct CallByNameTest : ::testing::Test {
    Engine engine;
    GameObject* obj = nullptr;
    Receiver* rec = nullptr;
    std::vector<std::string> logs;
    void SetUp() override {
        obj = engine.world().CreateGameObject("obj");
        rec = obj->AddComponent<Receiver>();
        // Messages logged once stay suppressed until this reset; without it an earlier test could
        // use up the one expected here.
        Log::ResetOnce();
        Log::SetSink([this](LogLevel, std::string_view m) { logs.emplace_back(m); });
    }
    // The sink holds a pointer to this fixture and must be gone before the fixture is destroyed.
    void TearDown() override { Log::SetSink({}); }
};
}  // namespace

TEST_F(CallByNameTest, EveryArgumentKindReachesItsMethod) {
    EXPECT_TRUE(obj->SendMessage("Ping"));
    EXPECT_TRUE(obj->SendMessage("Say", std::string("hi")));
    EXPECT_TRUE(obj->SendMessage("Count", 3));
    EXPECT_TRUE(obj->SendMessage("Scale", 0.5f));
    // std::to_string writes six decimals, hence 0.500000.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Ping", "Say:hi", "Count:3", "Scale:0.500000"}));
    MessageResult result;
    EXPECT_TRUE(CallMethod(*rec, "CheckChk", {}, &result));
    EXPECT_EQ(std::get<std::string>(result), "refused");
}

TEST_F(CallByNameTest, ReachesEveryComponentThatRegisteredTheName) {
    auto* other = obj->AddComponent<OtherReceiver>();
    EXPECT_TRUE(obj->SendMessage("Ping"));
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(other->pings, 1);
}

TEST_F(CallByNameTest, UnknownNameAndWrongKindAreLoggedOnceAndDoNothing) {
    EXPECT_FALSE(obj->SendMessage("Nope"));
    EXPECT_FALSE(obj->SendMessage("Nope"));
    EXPECT_FALSE(obj->SendMessage("Count", std::string("3")));  // never converted
    EXPECT_FALSE(obj->SendMessage("Count", std::string("3")));
    EXPECT_TRUE(rec->calls.empty());
    // Four failed calls leave two messages, one for each kind of mistake.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("Nope"), std::string::npos);
    EXPECT_NE(logs[0].find("obj"), std::string::npos);
    EXPECT_NE(logs[1].find("takes an int, given a string"), std::string::npos);
}
