/*
 * Turns the JSON text of an animator controller into an AnimatorController and shares the result
 * through a cache. Load gets the text, Parse runs the reader over it, and the reader checks each
 * value before storing it. Names in the JSON become indexes into the controller's vectors, so a
 * transition or condition needs no lookup by name later. The first problem ends the read with a
 * message giving its place in the JSON; the half-filled controller is then dropped, so callers get
 * a complete one or null.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

namespace {
// Built on first use and kept until exit. It holds a strong reference to each controller, so one
// stays loaded even when no animator uses it.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// Builds the place shown in messages: "/states" and 2 give "/states/2", and an empty parent with
// "states" gives "/states".
std::string Child(const std::string& at, const std::string& key) { return at + "/" + key; }
std::string Child(const std::string& at, size_t index) { return at + "/" + std::to_string(index); }
}  // namespace

// Walks the JSON with a path for every message.
struct AnimatorControllerReader {
    // References to Parse's arguments and to the controller it is building, so a reader must not
    // outlive that call.
    const std::string& file;
    std::string& error;
    AnimatorController& c;

    // Returns false every time, so a check can report and leave in one statement. The root has an
    // empty place and is shown as "/".
    bool Fail(const std::string& at, const std::string& message) {
        error = file + ": " + (at.empty() ? "/" : at) + ": " + message;
        return false;
    }

    // An optional key that is missing passes silently, so a misspelt one would simply lose its
    // setting; refusing unknown keys catches that. It also proves j is an object, which the
    // lookups by key after it count on.
    bool Keys(const json& j, const std::string& at, std::initializer_list<const char*> allowed) {
        if (!j.is_object()) return Fail(at, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) return Fail(Child(at, it.key()), "unknown key");
        }
        return true;
    }

    // A missing optional key leaves out as it was. A present but empty string is an error even
    // when the key is optional, so an empty result can only mean the key was absent.
    bool String(const json& j, const char* key, const std::string& at, std::string& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) return required ? Fail(Child(at, key), "missing") : true;
        if (!it->is_string() || it->get<std::string>().empty())
            return Fail(Child(at, key), "expected a non-empty string");
        out = it->get<std::string>();
        return true;
    }

    // Missing is fine and keeps the default already in out; callers that need the key test for it
    // themselves. Both bounds are included.
    bool Number(const json& j, const char* key, const std::string& at, float& out, float lo, float hi) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return Fail(Child(at, key), "expected a number");
        const double v = it->get<double>();
        // Written as a negated "in range" so that NaN, which fails every comparison, is refused as
        // well.
        if (!(v >= lo && v <= hi) || !std::isfinite(v)) {
            std::string range = "expected a number";
            // A huge upper bound means "no real limit", so the message names just the lower one.
            // With lo 0 and hi 1 it reads "from 0.0 to 1.0".
            if (hi >= 1e30f) range += lo > 0 ? " above 0" : " of at least " + json(lo).dump();
            else range += " from " + json(lo).dump() + " to " + json(hi).dump();
            return Fail(Child(at, key), range);
        }
        out = static_cast<float>(v);
        return true;
    }

    // A whole number that fits an int; anything else would wrap.
    bool WholeNumber(const json& v, const std::string& at, int& out) {
        if (!v.is_number_integer()) return Fail(at, "expected a whole number");
        // The library keeps unsigned and signed integers apart, and reading a large unsigned one
        // as int64_t could turn it negative. So 2147483648 is compared as unsigned and refused,
        // while -2147483648 takes the signed branch and fits. 1.0 never gets here, being stored as
        // a floating-point number.
        const bool fits = v.is_number_unsigned()
                              ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return Fail(at, "expected a whole number that fits 32 bits");
        out = static_cast<int>(v.get<int64_t>());
        return true;
    }

    // A number a float holds; converting one past its range is undefined.
    bool FloatNumber(const json& v, const std::string& at, float& out) {
        if (!v.is_number()) return Fail(at, "expected a number");
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return Fail(at, "expected a number a float can hold");
        out = static_cast<float>(d);
        return true;
    }

    bool Bool(const json& j, const char* key, const std::string& at, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return Fail(Child(at, key), "expected true or false");
        out = it->get<bool>();
        return true;
    }

    // out points into the caller's JSON, or at a shared empty array when the key is missing, so it
    // can be looped over without a null test. It is valid only while that JSON lives.
    bool Array(const json& j, const char* key, const std::string& at, const json*& out) {
        static const json empty = json::array();
        auto it = j.find(key);
        out = &empty;
        if (it == j.end()) return true;
        if (!it->is_array()) return Fail(Child(at, key), "expected an array");
        out = &*it;
        return true;
    }

    // A name that already starts with the layer prefix is kept, so short and full spellings of one
    // state end up the same.
    static std::string FullName(const std::string& name) {
        const std::string prefix = std::string(AnimatorController::LayerName) + ".";
        return name.rfind(prefix, 0) == 0 ? name : prefix + name;
    }

    // The order matters: transitions look up states and parameters by name, and the default state
    // is looked up among the states, so each must be read after what it refers to. The order of
    // the keys in the JSON makes no difference.
    bool Read(const json& root) {
        if (!Keys(root, "", {"parameters", "states", "transitions", "defaultState"})) return false;
        const json* params = nullptr;
        const json* states = nullptr;
        const json* transitions = nullptr;
        if (!Array(root, "parameters", "", params) || !Array(root, "states", "", states) ||
            !Array(root, "transitions", "", transitions))
            return false;
        for (size_t i = 0; i < params->size(); ++i)
            if (!ReadParameter((*params)[i], Child("/parameters", i))) return false;
        if (states->empty()) return Fail("/states", "a controller needs at least one state");
        for (size_t i = 0; i < states->size(); ++i)
            if (!ReadState((*states)[i], Child("/states", i))) return false;
        for (size_t i = 0; i < transitions->size(); ++i)
            if (!ReadTransition((*transitions)[i], Child("/transitions", i))) return false;
        std::string def;
        if (!String(root, "defaultState", "", def, false)) return false;
        // Without the key, defaultState_ keeps the value the controller was created with.
        if (!def.empty()) {
            c.defaultState_ = c.FindState(def);
            if (c.defaultState_ < 0) return Fail("/defaultState", "unknown state '" + def + "'");
        }
        return true;
    }

    bool ReadParameter(const json& j, const std::string& at) {
        if (!Keys(j, at, {"name", "type", "default"})) return false;
        AnimatorController::Parameter p;
        std::string type;
        if (!String(j, "name", at, p.name, true) || !String(j, "type", at, type, true)) return false;
        // A second parameter of the same name would take over the map entry while the first stayed
        // in the vector, and the two ways FindParameter searches would then disagree.
        if (c.parameterByName_.count(p.name))
            return Fail(Child(at, "name"), "parameter '" + p.name + "' appears twice");
        using T = AnimatorController::ParameterType;
        if (type == "trigger") p.type = T::Trigger;
        else if (type == "bool") p.type = T::Bool;
        else if (type == "int") p.type = T::Int;
        else if (type == "float") p.type = T::Float;
        else return Fail(Child(at, "type"), "unknown parameter type '" + type + "' (trigger, bool, int, float)");
        if (auto it = j.find("default"); it != j.end()) {
            const std::string dat = Child(at, "default");
            switch (p.type) {
                case T::Trigger: return Fail(dat, "a trigger has no default");
                case T::Bool:
                    if (!it->is_boolean()) return Fail(dat, "expected true or false");
                    p.defaultBool = it->get<bool>();
                    break;
                case T::Int:
                    if (!WholeNumber(*it, dat, p.defaultInt)) return false;
                    break;
                case T::Float:
                    if (!FloatNumber(*it, dat, p.defaultFloat)) return false;
                    break;
            }
        }
        // The index is the size before the push, and the name is used before p is moved from; both
        // lines depend on this order.
        c.parameterByName_[p.name] = static_cast<int>(c.parameters_.size());
        c.parameters_.push_back(std::move(p));
        return true;
    }

    bool ReadState(const json& j, const std::string& at) {
        if (!Keys(j, at, {"name", "length", "loop", "speed", "events", "behaviours"})) return false;
        AnimatorController::State s;
        std::string name;
        if (!String(j, "name", at, name, true)) return false;
        s.fullName = FullName(name);
        // Cut from the full name rather than taken from the JSON, so it never carries the prefix.
        // It comes out empty when the JSON gives just the prefix.
        s.name = s.fullName.substr(std::string(AnimatorController::LayerName).size() + 1);
        if (s.name.empty()) return Fail(Child(at, "name"), "empty state name");
        // ReadTransition compares "from" with this name before it looks for states, so a state
        // called that could never be the source of a transition.
        if (s.name == AnimatorController::AnyStateName) return Fail(Child(at, "name"), "'Any State' is reserved");
        s.fullPathHash = Animator::StringToHash(s.fullName);
        s.shortNameHash = Animator::StringToHash(s.name);
        // Both hashes share one map and lookups compare hashes alone, so two different names with
        // one hash would be taken for the same state. The stored name tells a true duplicate from
        // a collision, to give the right message.
        for (int h : {s.fullPathHash, s.shortNameHash}) {
            auto it = c.stateByHash_.find(h);
            if (it == c.stateByHash_.end()) continue;
            if (c.states_[static_cast<size_t>(it->second)].name == s.name)
                return Fail(Child(at, "name"), "state '" + s.name + "' appears twice");
            return Fail(Child(at, "name"),
                        "the name hash of '" + s.name + "' collides with another state's; rename one");
        }
        // Must come before the events, whose times are checked against this length. The length has
        // a lower bound above zero; the speed may be 0.
        if (!Number(j, "length", at, s.length, 1e-6f, 3.4e38f) || !Bool(j, "loop", at, s.loop) ||
            !Number(j, "speed", at, s.speed, 0.0f, 3.4e38f))
            return false;
        const json* events = nullptr;
        const json* behaviours = nullptr;
        if (!Array(j, "events", at, events) || !Array(j, "behaviours", at, behaviours)) return false;
        for (size_t i = 0; i < events->size(); ++i) {
            const std::string eat = Child(Child(at, "events"), i);
            const json& e = (*events)[i];
            if (!Keys(e, eat, {"time", "function", "int", "float", "string"})) return false;
            AnimatorController::Event ev;
            // Number accepts a missing key, so a required one is tested here first.
            if (!e.contains("time")) return Fail(Child(eat, "time"), "missing");
            if (!Number(e, "time", eat, ev.time, 0.0f, s.length) || !String(e, "function", eat, ev.function, true))
                return false;
            // Each kind found overwrites ev.arg, so the count is what detects a clash: "int"
            // together with "string" gives 2 and is refused. With none, ev.arg keeps its initial
            // value.
            int kinds = 0;
            if (auto it = e.find("int"); it != e.end()) {
                int v = 0;
                if (!WholeNumber(*it, Child(eat, "int"), v)) return false;
                ev.arg = v;
                ++kinds;
            }
            if (auto it = e.find("float"); it != e.end()) {
                float v = 0;
                if (!FloatNumber(*it, Child(eat, "float"), v)) return false;
                ev.arg = v;
                ++kinds;
            }
            if (auto it = e.find("string"); it != e.end()) {
                if (!it->is_string()) return Fail(Child(eat, "string"), "expected a string");
                ev.arg = it->get<std::string>();
                ++kinds;
            }
            if (kinds > 1) return Fail(eat, "an event takes one of int, float or string");
            s.events.push_back(std::move(ev));
        }
        // Playback sends events in time order, whatever order the JSON lists them in. Being
        // stable, the sort keeps events with equal times in their listed order.
        std::stable_sort(
            s.events.begin(), s.events.end(),
            [](const AnimatorController::Event& a, const AnimatorController::Event& b) { return a.time < b.time; });
        for (size_t i = 0; i < behaviours->size(); ++i) {
            const json& b = (*behaviours)[i];
            const std::string bat = Child(Child(at, "behaviours"), i);
            if (!b.is_string()) return Fail(bat, "expected a behaviour type name");
            // Only the type name is stored, but it must be registered by the time the controller
            // is loaded, or the whole controller is refused.
            if (!StateBehaviourRegistry::Get().Has(b.get<std::string>()))
                return Fail(bat, "unknown state behaviour '" + b.get<std::string>() + "'");
            s.behaviours.push_back(b.get<std::string>());
        }
        const int index = static_cast<int>(c.states_.size());
        // Both names lead to the same index, so either spelling finds the state. The hashes are
        // read before s is moved from.
        c.stateByHash_[s.fullPathHash] = index;
        c.stateByHash_[s.shortNameHash] = index;
        c.states_.push_back(std::move(s));
        return true;
    }

    bool ReadTransition(const json& j, const std::string& at) {
        if (!Keys(j, at,
                  {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"}))
            return false;
        AnimatorController::Transition t;
        std::string from, to;
        if (!String(j, "from", at, from, true) || !String(j, "to", at, to, true)) return false;
        // For Any State, t.from is not assigned; the checks below recognise such a transition by a
        // negative index.
        if (from != AnimatorController::AnyStateName) {
            t.from = c.FindState(from);
            if (t.from < 0) return Fail(Child(at, "from"), "unknown state '" + from + "'");
        }
        t.to = c.FindState(to);
        if (t.to < 0) return Fail(Child(at, "to"), "unknown state '" + to + "'");
        if (!Bool(j, "hasExitTime", at, t.hasExitTime) || !Number(j, "exitTime", at, t.exitTime, 0.0f, 3.4e38f) ||
            !Number(j, "duration", at, t.duration, 0.0f, 3.4e38f) || !Number(j, "offset", at, t.offset, 0.0f, 1.0f) ||
            !Bool(j, "canTransitionToSelf", at, t.canTransitionToSelf))
            return false;
        // An exit time is measured against one particular source state, which Any State does not
        // have.
        if (t.from < 0 && t.hasExitTime)
            return Fail(Child(at, "hasExitTime"), "an Any State transition has no exit time");
        const json* conditions = nullptr;
        if (!Array(j, "conditions", at, conditions)) return false;
        using M = AnimatorController::ConditionMode;
        using T = AnimatorController::ParameterType;
        for (size_t i = 0; i < conditions->size(); ++i) {
            const json& cj = (*conditions)[i];
            const std::string cat = Child(Child(at, "conditions"), i);
            if (!Keys(cj, cat, {"parameter", "mode", "threshold"})) return false;
            AnimatorController::Condition cond;
            std::string param, mode;
            if (!String(cj, "parameter", cat, param, true) || !String(cj, "mode", cat, mode, true)) return false;
            cond.parameter = c.FindParameter(param);
            if (cond.parameter < 0) return Fail(Child(cat, "parameter"), "unknown parameter '" + param + "'");
            const T type = c.parameters_[static_cast<size_t>(cond.parameter)].type;
            cond.type = type;
            const bool flag = type == T::Trigger || type == T::Bool;
            if (mode == "If") cond.mode = M::If;
            else if (mode == "IfNot") cond.mode = M::IfNot;
            else if (mode == "Greater") cond.mode = M::Greater;
            else if (mode == "Less") cond.mode = M::Less;
            else if (mode == "Equals") cond.mode = M::Equals;
            else if (mode == "NotEqual") cond.mode = M::NotEqual;
            else return Fail(Child(cat, "mode"), "unknown mode '" + mode + "'");
            // If and IfNot belong to triggers and bools, the other four modes to ints and floats.
            // So Greater on a bool is refused, and so is If on a float. A trigger takes If alone.
            const bool flagMode = cond.mode == M::If || cond.mode == M::IfNot;
            if (flag != flagMode || (type == T::Trigger && cond.mode == M::IfNot))
                return Fail(Child(cat, "mode"), "mode '" + mode + "' does not fit parameter '" + param + "'");
            if (!flagMode) {
                if (!cj.contains("threshold")) return Fail(Child(cat, "threshold"), "missing");
                if (!Number(cj, "threshold", cat, cond.threshold, -3.4e38f, 3.4e38f)) return false;
            } else if (cj.contains("threshold")) {
                return Fail(Child(cat, "threshold"), "If and IfNot take no threshold");
            }
            t.conditions.push_back(cond);
        }
        // With neither, nothing would hold the transition back and it would start at the first
        // check.
        if (t.conditions.empty() && !t.hasExitTime) return Fail(at, "a transition needs conditions or an exit time");
        const int index = static_cast<int>(c.transitions_.size());
        // Transitions sit in one vector, while these lists hold indexes into it, split by source.
        // Appending keeps file order, which decides the transition that wins when several hold.
        if (t.from < 0) c.anyState_.push_back(index);
        else {
            // The reference stays valid because no state is added once transitions are being read.
            auto& from = c.states_[static_cast<size_t>(t.from)];
            from.transitions.push_back(index);
            // Listed a second time so that a check which needs just the exit-time transitions can
            // skip the rest.
            if (t.hasExitTime) from.timedTransitions.push_back(index);
        }
        c.transitions_.push_back(std::move(t));
        return true;
    }
};

// Returns null and sets error on failure; on success error is left untouched. The controller
// copies what it needs, so the JSON can go when this returns.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& path, const std::string& text,
                                                                    std::string& error) {
    // Every exception of the JSON library is a bad file, not only a syntax
    // error: a number past a double's range is out_of_range, for one.
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        error = path + ": invalid JSON: " + e.what();
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->path_ = path;
    AnimatorControllerReader reader{path, error, *c};
    try {
        if (!reader.Read(root)) return nullptr;
    } catch (const json::exception& e) {
        error = path + ": " + e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    // The key, not the path as written, identifies a controller in the cache. Paths with the same
    // key share one object, whose path_ is the one it was first loaded with.
    const auto key = Resources::Key(path);
    if (!key) {
        Log::Once(LogLevel::Error, "anim-refused:" + path, Log::Concat("animator controller path refused: ", path));
        return nullptr;
    }
    auto& cache = Cache();
    if (auto it = cache.find(*key); it != cache.end()) return it->second;
    // A failure from here on is not cached, so the next Load of the same path tries again, and a
    // corrected file can then succeed.
    const auto text = Resources::Get().LoadText(path, Resources::Kind::AnimController);
    if (!text) {
        Log::Once(LogLevel::Error, "anim-missing:" + *key, Log::Concat(path, ": cannot load animator controller"));
        return nullptr;
    }
    std::string error;
    auto c = Parse(path, *text, error);
    if (!c) {
        Log::Once(LogLevel::Error, "anim-bad:" + *key, error);
        return nullptr;
    }
    cache[*key] = c;
    return c;
}

// Drops just the cache's references: animators holding a controller keep theirs, and a later Load
// builds a separate new object.
void AnimatorController::ClearCache() { Cache().clear(); }

// Accepts a short or full name, since both hashes are in the map. Gives -1 when neither matches.
int AnimatorController::FindState(const std::string& name) const {
    return FindStateByHash(Animator::StringToHash(name));
}

int AnimatorController::FindStateByHash(int hash) const {
    auto it = stateByHash_.find(hash);
    return it == stateByHash_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(const std::string& name) const {
    // Game code names parameters every frame; among a few, comparing lengths
    // first finds one sooner than hashing the name does.
    if (parameters_.size() <= ScanParameters) {
        // The scan and the map give the same index, as ReadParameter fills both together and
        // refuses duplicates.
        for (size_t i = 0; i < parameters_.size(); ++i)
            if (parameters_[i].name == name) return static_cast<int>(i);
        return -1;
    }
    auto it = parameterByName_.find(name);
    return it == parameterByName_.end() ? -1 : it->second;
}

}  // namespace engine
