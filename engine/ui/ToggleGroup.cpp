/*
 * Keeps a list of references to the group's toggles and switches them off through their own
 * setters, with or without callbacks. Every loop over their states goes through Toggles(), a fresh
 * list without destroyed members, so a callback that registers or unregisters a toggle doesn't
 * disturb the loop.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    for (const auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Destroyed toggles are dropped in the same pass as t.
    toggles_.erase(
        std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
        toggles_.end());
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (r) out.push_back(r.Get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    for (Toggle* o : Toggles())
        if (o != t && o->isOn()) {
            if (sendCallback) o->SetIsOn(false);
            else o->SetIsOnWithoutNotify(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // The flag stays raised for the whole loop, callbacks included, and is then put back to what
    // it was.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

ENGINE_REGISTER(ToggleGroup) { r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace engine
