#pragma once
// State behaviour types by name, for animator controllers. Game code registers
// its behaviours here; a controller naming an unregistered one fails to load.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    static StateBehaviourRegistry& Get();
    void Register(const std::string& name, Factory factory);
    bool Has(const std::string& name) const;
    // Null for an unknown name.
    std::unique_ptr<StateMachineBehaviour> Create(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, Factory> factories_;
};

}  // namespace engine

// ENGINE_STATE_BEHAVIOUR(Atk1ComboChk); in the behaviour's .cpp.
#define ENGINE_STATE_BEHAVIOUR(Type)                                                                                   \
    [[maybe_unused]] static const bool vornStateBehaviour_##Type = [] {                                                \
        ::engine::StateBehaviourRegistry::Get().Register(#Type, [] { return std::make_unique<Type>(); });              \
        return true;                                                                                                   \
    }()
