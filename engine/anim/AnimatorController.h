#pragma once
// Animator controllers: state machines read from "<path>.anim.json"
// (Resources::Kind::AnimController). One layer, "Base Layer".
//
// {
//   "parameters": [{"name": "OpenTrigger", "type": "trigger"},
//                  {"name": "Attack", "type": "bool", "default": false},
//                  {"name": "Combo", "type": "int", "default": 0},
//                  {"name": "Speed", "type": "float", "default": 0.0}],
//   "defaultState": "Close",                      (optional: the first state)
//   "states": [{"name": "Close",                  (short, or "Base Layer.Close")
//               "length": 1.0,                    (seconds of one pass, > 0; default 1)
//               "loop": false, "speed": 1.0,      (speed >= 0)
//               "events": [{"time": 0.5, "function": "DoorSound", "string": "creak"}],
//                                                 (time in seconds within the pass; at most
//                                                  one of "int", "float", "string")
//               "behaviours": ["DoorStateBehaviour"]}],
//   "transitions": [{"from": "Close",            (a state or "Any State")
//                    "to": "Open",
//                    "conditions": [{"parameter": "OpenTrigger", "mode": "If"},
//                                   {"parameter": "Speed", "mode": "Greater", "threshold": 0.1}],
//                    "hasExitTime": false, "exitTime": 1.0,  (normalised time of the source)
//                    "duration": 0.1,                        (seconds)
//                    "offset": 0.0,                          (normalised start in the destination)
//                    "canTransitionToSelf": true}]           (Any State only)
// }
// Modes: If / IfNot for bool and trigger (IfNot for bool only), Greater / Less /
// Equals / NotEqual for int and float. A transition needs conditions or an exit time.
// Unknown keys, names and types are errors naming the file and the JSON path.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Message.h"

namespace engine {

class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool, Int, Float };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultBool = false;
        int defaultInt = 0;
        float defaultFloat = 0;
    };
    struct Event {
        float time = 0;
        std::string function;
        MessageArg arg;
    };
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
        // The parameter's type, kept here so a step reads it without visiting the parameter.
        ParameterType type = ParameterType::Bool;
    };
    struct Transition {
        int from = -1;  // -1: Any State
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        float offset = 0;
        bool canTransitionToSelf = true;
    };
    struct State {
        std::string name;      // short
        std::string fullName;  // "Base Layer." + short
        int fullPathHash = 0;
        int shortNameHash = 0;
        float length = 1;
        float speed = 1;
        bool loop = false;
        std::vector<Event> events;  // by time
        std::vector<std::string> behaviours;
        std::vector<int> transitions;  // outgoing, in file order
        // Those of `transitions` with an exit time, in file order: the only ones
        // that can start while no parameter and no state has changed.
        std::vector<int> timedTransitions;
    };

    static constexpr const char* LayerName = "Base Layer";
    static constexpr const char* AnyStateName = "Any State";

    // Loads and caches by resource path. Null when missing or malformed; the reason
    // is logged once with the file and the JSON path.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // Parses and checks; on failure returns null and fills `error`.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& path, const std::string& text,
                                                           std::string& error);
    static void ClearCache();

    const std::string& Path() const { return path_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    const std::vector<int>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }
    // By short or full name; -1 if none.
    int FindState(const std::string& name) const;
    int FindStateByHash(int hash) const;
    int FindParameter(const std::string& name) const;

private:
    friend struct AnimatorControllerReader;
    static constexpr size_t ScanParameters = 24;  // up to this many, FindParameter scans
    std::string path_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> anyState_;
    int defaultState_ = 0;
    std::unordered_map<int, int> stateByHash_;  // full and short name hashes
    std::unordered_map<std::string, int> parameterByName_;
};

}  // namespace engine
