/*
 * Runs event calls written in templates and reads them from JSON. Invoke first tests the optional
 * value condition, then resolves the target from the owner's position and sends the message by
 * method name. The two FromJson functions build into a local object and move it to the output at
 * the end, so a parse error leaves the caller's value as it was. Error texts gain a prefix at each
 * level on the way out.
 */
#include "engine/ui/PersistentCall.h"
#include <nlohmann/json.hpp>

#include "engine/core/StrCat.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/ui/ObjectPath.h"

namespace engine {

bool PersistentCall::Invoke(const Component* owner, const MessageArg& eventValue) const {
    if (!owner || method.empty()) return false;
    // An int is compared exactly and a float against the condition cast to float; a value of
    // another type never matches, so the call is skipped.
    if (when) {
        const int* i = std::get_if<int>(&eventValue);
        const float* f = std::get_if<float>(&eventValue);
        const bool match = i ? *i == *when : f ? *f == static_cast<float>(*when) : false;
        if (!match) return false;
    }
    GameObject* o = ObjectPath::Resolve(owner, target);
    if (!o) {
        // The key joins owner, target and method, so a broken call is reported once and not at
        // each event.
        Log::Once(LogLevel::Warning, "uicall:" + owner->name() + ":" + target + ":" + method,
                  Log::Concat("'", owner->name(), "': event target '", target, "' for '", method, "' not found"));
        return false;
    }
    return o->SendMessage(method, dynamic ? eventValue : arg);
}

bool FromJson(const nlohmann::json& j, PersistentCall& v, std::string& err) {
    if (!j.is_object()) {
        err = "expected {\"target\", \"method\", \"arg\"}";
        return false;
    }
    PersistentCall c;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "target") {
            // The comma expression sets err first and then returns false.
            if (!FromJson(it.value(), c.target, err)) return err = "target: " + err, false;
        } else if (k == "method") {
            if (!FromJson(it.value(), c.method, err)) return err = "method: " + err, false;
        } else if (k == "dynamic") {
            if (!FromJson(it.value(), c.dynamic, err)) return err = "dynamic: " + err, false;
        } else if (k == "when") {
            const auto& w = it.value();
            // Stored as 1 or 0 because Invoke compares numbers and toggles send their state as an
            // int.
            if (w.is_boolean()) c.when = w.get<bool>() ? 1 : 0;
            else if (w.is_number_integer()) c.when = w.get<int>();
            else return err = "when: expected a boolean or an integer", false;
        } else if (k == "arg") {
            const auto& a = it.value();
            if (a.is_string()) c.arg = a.get<std::string>();
            else if (a.is_number_integer()) c.arg = a.get<int>();
            else if (a.is_number()) c.arg = a.get<float>();
            else if (a.is_boolean()) c.arg = a.get<bool>() ? 1 : 0;
            else return err = "arg: expected a string or a number", false;
        } else {
            // Rejecting unknown keys makes a misspelt one show up as an error.
            err = k + ": unknown key of an event call";
            return false;
        }
    }
    if (c.method.empty()) {
        err = "an event call needs a \"method\"";
        return false;
    }
    v = std::move(c);
    return true;
}

bool FromJson(const nlohmann::json& j, std::vector<PersistentCall>& v, std::string& err) {
    std::vector<PersistentCall> out;
    if (j.is_object()) {
        PersistentCall c;
        if (!FromJson(j, c, err)) return false;
        out.push_back(std::move(c));
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            PersistentCall c;
            if (!FromJson(j[i], c, err)) {
                // A bad condition in the second call reads "[1]: when: expected a boolean or an
                // integer".
                err = StrCat("[", std::to_string(i), "]: ", err);
                return false;
            }
            out.push_back(std::move(c));
        }
    } else {
        err = "expected an event call or an array of them";
        return false;
    }
    v = std::move(out);
    return true;
}

}  // namespace engine
