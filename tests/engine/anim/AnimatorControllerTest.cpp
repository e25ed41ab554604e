/*
 * Feeds JSON text straight to AnimatorController::Parse and checks both outcomes. Text that is
 * refused must give a null result and an error made of the asset name, the JSON path of the fault
 * and the reason. Text that is accepted must give a controller whose states, parameters and
 * transitions are found by index or by name, with defaults filled in. No Animator runs here and
 * the tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/anim/AnimatorController.h"

using namespace engine;

// The messages are compared in full, so a change of wording in Parse must be repeated here. Array
// positions in a path count from 0: in the row with two states the repeated name is reported at
// /states/1/name, the second one.
TEST(AnimatorControllerTest, ErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // "A" and "Base Layer.A" clash because both spell the same state, one short and one in full.
    // The last four rows are about range: 3000000000 is above the 32-bit maximum of 2147483647,
    // and 1e300 and -1e39 lie beyond a float's limit of about 3.4e38. All of these still fit a
    // double, so the JSON text itself is valid and the refusal has to come from the controller's
    // own checks.
    const Case cases[] = {
        {R"({"states": []})", "Anim/Bad: /states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}], "layers": 1})", "Anim/Bad: /layers: unknown key"},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "Anim/Bad: /states/0/lenght: unknown key"},
        {R"({"states": [{"name": "A", "length": 0}]})", "Anim/Bad: /states/0/length: expected a number above 0"},
        {R"({"states": [{"name": "A"}, {"name": "Base Layer.A"}]})",
         "Anim/Bad: /states/1/name: state 'A' appears twice"},
        {R"({"states": [{"name": "A", "events": [{"time": 2, "function": "F"}]}]})",
         "Anim/Bad: /states/0/events/0/time: expected a number from 0.0 to 1.0"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "function": "F", "int": 1, "string": "x"}]}]})",
         "Anim/Bad: /states/0/events/0: an event takes one of int, float or string"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "function": "F", "int": 1.5}]}]})",
         "Anim/Bad: /states/0/events/0/int: expected a whole number"},
        {R"({"states": [{"name": "A", "behaviours": ["Nope"]}]})",
         "Anim/Bad: /states/0/behaviours/0: unknown state behaviour 'Nope'"},
        {R"({"parameters": [{"name": "P", "type": "double"}], "states": [{"name": "A"}]})",
         "Anim/Bad: /parameters/0/type: unknown parameter type 'double' (trigger, bool, int, float)"},
        {R"({"parameters": [{"name": "T", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
         "Anim/Bad: /parameters/0/default: a trigger has no default"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "Anim/Bad: /transitions/0/to: unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "Anim/Bad: /transitions/0: a transition needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any State", "to": "A", "hasExitTime": true}]})",
         "Anim/Bad: /transitions/0/hasExitTime: an Any State transition has no exit time"},
        {R"({"parameters": [{"name": "Go", "type": "bool"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Go", "mode": "Greater", "threshold": 1}]}]})",
         "Anim/Bad: /transitions/0/conditions/0/mode: mode 'Greater' does not fit parameter 'Go'"},
        {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "N", "mode": "Less"}]}]})",
         "Anim/Bad: /transitions/0/conditions/0/threshold: missing"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "X", "mode": "If"}]}]})",
         "Anim/Bad: /transitions/0/conditions/0/parameter: unknown parameter 'X'"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "Anim/Bad: /defaultState: unknown state 'B'"},
        {R"([1, 2])", "Anim/Bad: /: expected an object"},
        {R"({"parameters": [{"name": "N", "type": "int", "default": 3000000000}], "states": [{"name": "A"}]})",
         "Anim/Bad: /parameters/0/default: expected a whole number that fits 32 bits"},
        {R"({"parameters": [{"name": "F", "type": "float", "default": 1e300}], "states": [{"name": "A"}]})",
         "Anim/Bad: /parameters/0/default: expected a number a float can hold"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "function": "F", "int": -3000000000}]}]})",
         "Anim/Bad: /states/0/events/0/int: expected a whole number that fits 32 bits"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "function": "F", "float": -1e39}]}]})",
         "Anim/Bad: /states/0/events/0/float: expected a number a float can hold"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by one row cannot satisfy the next.
        std::string error;
        EXPECT_EQ(AnimatorController::Parse("Anim/Bad", c.json, error), nullptr) << c.json;
        EXPECT_EQ(error, c.expected);
    }
    std::string error;
    EXPECT_EQ(AnimatorController::Parse("Anim/Bad", "{\"states\": [", error), nullptr);
    // Only the start is compared, because the text after "invalid JSON: " is the JSON library's
    // own wording.
    EXPECT_EQ(error.rfind("Anim/Bad: invalid JSON: ", 0), 0u) << error;
}

// A number too large for a double is the JSON library's out_of_range, not a
// parse error; it aborted the program when only parse errors were caught.
TEST(AnimatorControllerTest, EveryJsonLibraryErrorIsABadFile) {
    std::ifstream in(std::string(VORN_TEST_FIXTURES) + "/anim/min-number-overflow-abort.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // A fixture that cannot be opened leaves the text empty, and empty text is invalid JSON as
    // well, so without this check the test could pass without ever reading the large number.
    ASSERT_FALSE(text.empty());
    // The second text is a small inline twin of the fixture: -1e999 is far outside a double's
    // range of about 1.8e308, so it fails while the number is read, before the rule that a length
    // is above 0 can apply.
    for (const std::string& json : {text, std::string(R"({"states": [{"name": "A", "length": -1e999}]})")}) {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse("Anim/Huge", json, error), nullptr) << json;
        EXPECT_EQ(error.rfind("Anim/Huge: invalid JSON: ", 0), 0u) << error;
    }
}

// One state is written short and the other in full, and the transition mixes both spellings, so
// this covers name handling in the state list, in transitions and in FindState.
TEST(AnimatorControllerTest, NamesResolveShortOrFullAndDefaultsApply) {
    std::string error;
    auto c = AnimatorController::Parse("Anim/Door", R"({
        "parameters": [{"name": "OpenTrigger", "type": "trigger"}],
        "states": [{"name": "Close"}, {"name": "Base Layer.Open", "loop": true, "speed": 0.5}],
        "transitions": [{"from": "Close", "to": "Base Layer.Open", "conditions": [{"parameter": "OpenTrigger", "mode": "If"}]}]
    })",
                                       error);
    // An assertion rather than an expectation, since the lines below dereference the controller.
    ASSERT_NE(c, nullptr) << error;
    // No defaultState is given, so the first state in the list, Close, takes the role.
    EXPECT_EQ(c->DefaultState(), 0);
    EXPECT_EQ(c->FindState("Open"), 1);
    EXPECT_EQ(c->FindState("Base Layer.Open"), 1);
    // "Opened" begins with "Open" but is no state, so a lookup that compared only a prefix would
    // be caught; -1 is the answer for an unknown name.
    EXPECT_EQ(c->FindState("Opened"), -1);
    const auto& open = c->States()[1];
    EXPECT_EQ(open.name, "Open");
    EXPECT_EQ(open.fullName, "Base Layer.Open");
    // The file gives Open a speed but no length, so 1 is the default length.
    EXPECT_FLOAT_EQ(open.length, 1.0f);
    EXPECT_FLOAT_EQ(open.speed, 0.5f);
    // The list holds positions in the controller's transition array, not target states: the only
    // transition has index 0, though it leads to state 1.
    EXPECT_EQ(c->States()[0].transitions, std::vector<int>{0});
}

// Few parameters are found by a scan, many by the name table: both answer alike.
TEST(AnimatorControllerTest, ParametersAreFoundByNameHoweverManyThereAre) {
    for (int count : {1, 5, 24, 25, 40}) {
        SCOPED_TRACE(count);
        std::string params;
        // The comma goes before every element but the first, so one parameter gives a list without
        // a comma and five give four commas.
        for (int i = 0; i < count; ++i)
            params += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "type": "bool"})";
        std::string error;
        auto c = AnimatorController::Parse("Anim/Many",
                                           R"({"parameters": [)" + params + R"(], "states": [{"name": "A"}]})", error);
        ASSERT_NE(c, nullptr) << error;
        for (int i = 0; i < count; ++i) EXPECT_EQ(c->FindParameter("P" + std::to_string(i)), i);
        // With count 24 the names run from P0 to P23 and return 0 to 23, so P24 is the first that
        // must miss. The bare "P" is a prefix of every name and must miss too, as must the empty
        // name.
        EXPECT_EQ(c->FindParameter("P" + std::to_string(count)), -1);
        EXPECT_EQ(c->FindParameter("P"), -1);
        EXPECT_EQ(c->FindParameter(""), -1);
    }
}

// A state keeps two index lists, all of its own transitions and the subset that has an exit time.
TEST(AnimatorControllerTest, SettledStatesListTheirExitTimeTransitionsInFileOrder) {
    std::string error;
    auto c = AnimatorController::Parse("Anim/Timed", R"({
        "parameters": [{"name": "Go", "type": "bool"}],
        "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [
          {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]},
          {"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5},
          {"from": "Any State", "to": "A", "conditions": [{"parameter": "Go", "mode": "IfNot"}]},
          {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}], "hasExitTime": true}]
    })",
                                       error);
    ASSERT_NE(c, nullptr) << error;
    // Index 2 is absent because it starts from Any State and so does not belong to A. The
    // remaining numbers keep their positions in the whole file instead of being counted anew.
    EXPECT_EQ(c->States()[0].transitions, (std::vector<int>{0, 1, 3}));
    // Transition 3 has a condition as well as an exit time and still counts as timed; transition 0
    // has only a condition and does not.
    EXPECT_EQ(c->States()[0].timedTransitions, (std::vector<int>{1, 3}));
    EXPECT_TRUE(c->States()[1].timedTransitions.empty());
}
