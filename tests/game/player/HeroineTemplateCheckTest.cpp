// What a play needs of the heroine's content, checked the same way by the mode
// start and by tools/datacheck: the shipped heroines, weapons and animator pass;
// broken ones are reported with their resource and JSON path. The flick
// thresholds' reader keeps its defaults for anything it cannot use.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/player/FlickSettings.h"
#include "game/player/HeroineTemplateCheck.h"
#include "tests/game/TestSupport.h"
#include "tools/datacheck/CheckHeroine.h"

namespace {

// Checks the heroine content rules against resources held in memory: the fixture swaps the
// resource root, puts the heroine assets there and restores the root afterwards. Tests either load
// shipped templates and expect an empty problem list, or break one thing and search the joined
// list for the expected message. Controllers and templates are cached by the engine, so whenever a
// test replaces a stored resource it must clear the matching cache before the next check. The
// flick settings test at the end parses plain text and runs without the fixture.
class HeroineTemplateCheckTest : public gametest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        oldRoot = gametest::UseMemoryResources();
        // A fatal failure here makes the test framework skip the test body, so no check runs
        // against an empty store; TearDown still restores the old root.
        ASSERT_GT(gametest::PutHeroineAssets(), 0);
    }
    void TearDown() override {
        // The cache is static and outlives the test, so an edited animator left in it could reach
        // a later one.
        engine::AnimatorController::ClearCache();
        gametest::RestoreResources(oldRoot);
        EngineTest::TearDown();
    }
    // Puts one problem on each line. No problems give exactly "", so the passing tests can compare
    // for equality and a failure prints the whole list.
    static std::string Joined(const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& p : v) s += p + "\n";
        return s;
    }
    // Builds a template straight from text, without storing it as a resource. A text that does not
    // parse is reported with the parser's own error; EXPECT is used because the fatal ASSERT form
    // needs a function returning void.
    static std::shared_ptr<const engine::Template> Parse(const std::string& path, const std::string& text) {
        std::string error;
        auto t = engine::Template::Parse(path, text, error);
        EXPECT_TRUE(t) << error;
        return t;
    }
    // The shipped animator controller, changed by `edit`.
    static void PutAnimator(const std::string& shipped, const std::function<void(nlohmann::json&)>& edit) {
        // Each call starts again from the shipped text, so the edits of earlier cases do not add
        // up.
        nlohmann::json j = nlohmann::json::parse(shipped);
        edit(j);
        engine::Resources::Get().AddMemory("Animation/HeroinePlayer", engine::Resources::Kind::AnimController,
                                           j.dump());
        // The new text replaces the old under the same path; without this the next check could
        // still get the controller parsed from the previous text.
        engine::AnimatorController::ClearCache();
    }
    // Returns a reference into `j`, not a copy, so a change made through it ends up in the
    // document that PutAnimator stores.
    static nlohmann::json& State(nlohmann::json& j, const std::string& name) {
        for (auto& st : j["states"])
            if (st["name"] == name) return st;
        return j;
    }

    std::filesystem::path oldRoot;
};

TEST_F(HeroineTemplateCheckTest, TheShippedHeroinesWeaponsAndTablesPass) {
    for (const std::string& path : HeroineTemplateCheck::PlayHeroinePaths()) {
        auto t = engine::Template::Load(path);
        // Fatal, because the next line dereferences the template.
        ASSERT_TRUE(t) << path;
        EXPECT_EQ(Joined(HeroineTemplateCheck::Heroine(*t)), "") << path;
    }
    for (const std::string& path : HeroineTemplateCheck::PlayWeaponPaths()) {
        auto t = engine::Template::Load(path);
        ASSERT_TRUE(t) << path;
        EXPECT_EQ(Joined(HeroineTemplateCheck::Weapon(*t)), "") << path;
    }
    EXPECT_EQ(Joined(HeroineTemplateCheck::ComboTables()), "");
    // The same content goes through the data checker's own entry point as well. If it finds
    // errors, the first listed problem is printed with the count.
    datacheck::Report report;
    datacheck::heroine::CheckHeroine(report);
    EXPECT_EQ(report.ErrorCount(), 0u) << (report.Problems().empty() ? "" : report.Problems().front().text);
}

TEST_F(HeroineTemplateCheckTest, AHeroineWithoutHerPartsIsReported) {
    // One template carries all eight faults, which also shows that the check goes on after a
    // problem. The child has the right name but lacks its collider, so it is reported by its
    // place, /children/0, while "WeaponRightHands" and "CamPos" do not exist at all and are
    // reported by name.
    auto t = Parse("Prefab/Player/Bad",
                   R"({"name": "Bad", "tag": "Untagged", "components": [
                        {"type": "controller"}, {"type": "Rigidbody", "isKinematic": true},
                        {"type": "Animator", "controller": "Animation/Missing"}],
                       "children": [{"name": "Sp2SkillSphereCollider"}]})");
    const std::string all = Joined(HeroineTemplateCheck::Heroine(*t));
    for (const char* part : {"Prefab/Player/Bad: /tag: the heroine must be tagged \"Player\"",
                             "Prefab/Player/Bad: /components: no TapControll on the heroine's root",
                             "Prefab/Player/Bad: /components: no CapsuleCollider on the heroine's root",
                             "Prefab/Player/Bad: /components: her Rigidbody is kinematic",
                             "Prefab/Player/Bad: no object \"WeaponRightHands\" in the heroine",
                             "Prefab/Player/Bad: no object \"CamPos\" in the heroine",
                             "Prefab/Player/Bad: /children/0: \"Sp2SkillSphereCollider\" has no SphereCollider",
                             "the animator controller \"Animation/Missing\" is missing or malformed"})
        EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
}

TEST_F(HeroineTemplateCheckTest, AnAnimatorMissingTriggersStatesOrEventsIsReported) {
    using Edit = std::function<void(nlohmann::json&)>;
    struct Case {
        // Changes a fresh copy of the shipped controller; `said` is the text expected right after
        // the controller's path.
        Edit edit;
        const char* said;
    };
    const Case cases[] = {
        {[](nlohmann::json& j) {
             auto& ps = j["parameters"];
             for (size_t i = 0; i < ps.size(); ++i)
                 if (ps[i]["name"] == "KnockBackDamage") ps.erase(i);
             // The first transition whose sole condition is this trigger goes too, so that it does
             // not refer to a parameter that no longer exists.
             auto& ts = j["transitions"];
             for (size_t i = 0; i < ts.size(); ++i)
                 if (ts[i]["conditions"].size() == 1 && ts[i]["conditions"][0]["parameter"] == "KnockBackDamage") {
                     ts.erase(i);
                     break;
                 }
         },
         "no trigger \"KnockBackDamage\""},
        {[](nlohmann::json& j) {
             // Here the parameter stays and only a transition is removed: a trigger that is
             // declared but moves nothing is a different problem from a missing one.
             auto& ts = j["transitions"];
             for (size_t i = 0; i < ts.size(); ++i)
                 if (ts[i]["conditions"].size() == 1 && ts[i]["conditions"][0]["parameter"] == "Atk4Trigger") {
                     ts.erase(i);
                     break;
                 }
         },
         "no transition on the trigger \"Atk4Trigger\""},
        {[](nlohmann::json& j) {
             // One added letter is enough: an event name must match a receiver exactly.
             for (auto& e : State(j, "Atk1")["events"])
                 if (e["function"] == "ComboHitCheckStart") e["function"] = "ComboHitCheckStarts";
         },
         "state \"Atk1\": event \"ComboHitCheckStarts\" with no argument is answered by no component"},
        {[](nlohmann::json& j) {
             for (auto& e : State(j, "Atk2")["events"])
                 if (e["function"] == "ScytheColliderOn") {
                     // The function name stays right and only the argument changes from int to
                     // float, so this shows that a receiver is matched by argument type as well as
                     // by name.
                     e.erase("int");
                     e["float"] = 0.5;
                 }
         },
         "state \"Atk2\": event \"ScytheColliderOn\" with a float argument is answered by no component"},
        {[](nlohmann::json& j) {
             // Removed instead of renamed, so no unanswered event is left to report; the message
             // has to come from the rule that this state needs the event.
             auto& events = State(j, "Atk5")["events"];
             for (size_t i = 0; i < events.size(); ++i)
                 if (events[i]["function"] == "ComboHitCheckStart") events.erase(i);
         },
         "state \"Atk5\" has no event \"ComboHitCheckStart\""},
        {[](nlohmann::json& j) { State(j, "Idle_C")["behaviours"] = nlohmann::json::array(); },
         "state \"Idle_C\" has no Idle_AttackFlagReset"},
    };
    auto heroine = engine::Template::Load("Prefab/Player/HeroinePlayer0");
    ASSERT_TRUE(heroine);
    // Copied before the loop because PutAnimator stores every edited controller under this same
    // path.
    const std::string shipped =
        *engine::Resources::Get().LoadText("Animation/HeroinePlayer", engine::Resources::Kind::AnimController);
    for (const Case& c : cases) {
        PutAnimator(shipped, c.edit);
        const std::string all = Joined(HeroineTemplateCheck::Heroine(*heroine));
        EXPECT_NE(all.find(std::string("Animation/HeroinePlayer: ") + c.said), std::string::npos) << c.said << "\n"
                                                                                                  << all;
    }
}

TEST_F(HeroineTemplateCheckTest, AWeaponThatCannotHitIsReported) {
    struct Case {
        const char* text;
        const char* said;
    };
    // Each weapon lacks one thing: the hit box, its trigger flag, its tag, or the marker. The
    // remaining parts are present, so the expected message can be tied to that one omission.
    const Case cases[] = {
        {R"({"name": "W", "children": [{"name": "AttackMarker"}]})", "no object with ScytheHitPosScript"},
        {R"({"name": "W", "children": [{"name": "HitBox", "tag": "PlayerWeapon", "components": [
             {"type": "ScytheHitPosScript"}, {"type": "BoxCollider"}]}, {"name": "AttackMarker"}]})",
         "/children/0: the hit box's BoxCollider is no trigger"},
        {R"({"name": "W", "children": [{"name": "HitBox", "components": [
             {"type": "ScytheHitPosScript"}, {"type": "BoxCollider", "isTrigger": true}]}, {"name": "AttackMarker"}]})",
         "/children/0: the hit box must be tagged \"PlayerWeapon\""},
        {R"({"name": "W", "children": [{"name": "HitBox", "tag": "PlayerWeapon", "components": [
             {"type": "ScytheHitPosScript"}, {"type": "BoxCollider", "isTrigger": true}]}]})",
         "no object \"AttackMarker\""},
    };
    for (const Case& c : cases) {
        auto t = Parse("Prefab/Weapon/W", c.text);
        const std::string all = Joined(HeroineTemplateCheck::Weapon(*t));
        EXPECT_NE(all.find(std::string("Prefab/Weapon/W: ")), std::string::npos) << all;
        EXPECT_NE(all.find(c.said), std::string::npos) << c.said << "\n" << all;
    }
}

TEST_F(HeroineTemplateCheckTest, TheContentCheckerNamesAMissingOrMalformedHeroine) {
    // Stored over the shipped heroine of the same path. The text is valid JSON, but its component
    // type is unknown.
    engine::Resources::Get().AddMemory("Prefab/Player/HeroinePlayer1", engine::Resources::Kind::Template,
                                       R"({"name": "HeroinePlayer1", "components": [{"type": "NoSuchType"}]})");
    // Otherwise a HeroinePlayer1 parsed earlier could be served in place of the broken text.
    engine::Template::ClearCache();
    datacheck::Report report;
    datacheck::heroine::CheckHeroine(report);
    EXPECT_TRUE(report.Has("Prefab/Player/HeroinePlayer1")) << report.Problems().size();
    EXPECT_TRUE(report.Has("NoSuchType"));
    // Only a minimum, since one broken template may lead to more than one error.
    EXPECT_GE(report.ErrorCount(), 1u);
}

TEST(FlickSettingsTest, ReadsThresholdsAndKeepsDefaultsForWhatItCannotUse) {
    struct Case {
        const char* text;
        float distance, time;
        const char* said;  // a problem it reports, or "" for none
    };
    // Each value falls back by itself: 50 is kept beside an unknown key, while -5 gives the
    // default 40 and leaves the time at 0.2. With 1e300 and "fast" both defaults return, though
    // only the time's message is looked for. Empty text is treated like the cut-off array.
    const Case cases[] = {
        {R"({"minDistance": 30, "flickTime": 0.3})", 30, 0.3f, ""},
        {R"({"minDistance": -5})", 40, 0.2f, "minDistance: -5 is outside"},
        {R"({"minDistance": 1e300, "flickTime": "fast"})", 40, 0.2f, "flickTime: expected a number"},
        {R"({"minDistance": 50, "speed": 2})", 50, 0.2f, "unknown key \"speed\""},
        {"[1, 2", 40, 0.2f, "not a JSON object"},
        {"", 40, 0.2f, "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const FlickSettings s = FlickSettings::Parse(c.text, "settings/flick", &errors);
        EXPECT_FLOAT_EQ(s.minDistance, c.distance) << c.text;
        EXPECT_FLOAT_EQ(s.flickTime, c.time) << c.text;
        std::string all;
        for (const std::string& e : errors) all += e + "\n";
        // An empty `said` demands complete silence, not merely the absence of one message.
        if (*c.said) EXPECT_NE(all.find(std::string("settings/flick: ") + c.said), std::string::npos) << all;
        else EXPECT_EQ(all, "");
    }
}

}  // namespace
