/*
 * Maps type names to factories that build state behaviours. The registration macro fills the map
 * during static initialisation, and later lookups create instances by name.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

StateBehaviourRegistry& StateBehaviourRegistry::Get() {
    // A function-local static is built on first use, so registrations from other source files work
    // whatever their initialisation order.
    static StateBehaviourRegistry registry;
    return registry;
}

void StateBehaviourRegistry::Register(const std::string& name, Factory factory) {
    if (factories_.count(name)) Log::Warning("state behaviour '", name, "' registered twice; the last one counts");
    factories_[name] = std::move(factory);
}

bool StateBehaviourRegistry::Has(const std::string& name) const { return factories_.count(name) != 0; }

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> StateBehaviourRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories_) out.push_back(name);
    // The map's iteration order is unspecified; sorting makes the list stable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
