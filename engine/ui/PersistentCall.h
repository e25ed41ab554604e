#pragma once
// A listener written in a template: call `method` by name on the object at
// `target` (an ObjectPath relative to the control), with a fixed argument, or
// with the event's own value when `dynamic` is set (a slider's float, a
// toggle's state as int 0/1). Only methods that registered themselves can be
// reached. JSON: {"target": "../Menu", "method": "OnChangeMaster", "dynamic": true}
// or {"method": "Open", "arg": "Settings"}.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Message.h"

namespace engine {

class Component;

struct PersistentCall {
    std::string target;
    std::string method;
    MessageArg arg;
    bool dynamic = false;
    // Set: the call is made only when the event's value (a toggle's 1 or 0, a
    // number) equals it, so one switch can name an "on" and an "off" operation.
    std::optional<int> when;

    // Sends the call from `owner`'s point of view; false if nothing received it.
    bool Invoke(const Component* owner, const MessageArg& eventValue) const;
};

bool FromJson(const nlohmann::json& j, PersistentCall& v, std::string& err);
// One call or an array of calls.
bool FromJson(const nlohmann::json& j, std::vector<PersistentCall>& v, std::string& err);

}  // namespace engine
