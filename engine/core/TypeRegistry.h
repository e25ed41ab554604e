#pragma once
// Component types register themselves by name: a factory (for templates), the
// fields a template may set, and the methods data may call by name. Bundled data
// can only reach code that registered itself here. This header is the look-up
// side; a component registers itself through engine/core/TypeBuilder.h.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Message.h"
#include "engine/time/Routine.h"

namespace engine {

struct MethodEntry {
    ArgKind arg = ArgKind::None;
    bool isRoutine = false;
    // Plain methods: called at once. Routine methods: returns the routine unstarted.
    std::function<MessageResult(Component&, const MessageArg&)> call;
    std::function<Routine(Component&, const MessageArg&)> makeRoutine;
};

using FieldReader = std::function<bool(Component&, const nlohmann::json&, std::string& error)>;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::type_index> bases;  // registered ancestors, nearest first
    std::function<Component*(GameObject&)> add;
    std::map<std::string, FieldReader> fields;
    std::unordered_map<std::string, MethodEntry> methods;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    ComponentType& Register(const std::string& name, std::type_index type);
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    // The method registered by the component's type or any registered base type.
    const MethodEntry* FindMethod(const Component& c, const std::string& method) const;
    const FieldReader* FindField(const Component& c, const std::string& field) const;
    void AddBase(std::type_index type, std::type_index base);
    std::vector<std::string> TypeNames() const;

private:
    std::unordered_map<std::string, ComponentType> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

// Calls one component's registered method. Unknown names and wrong argument kinds
// are logged once (name and receiver) and do nothing. Routine methods are started.
bool CallMethod(Component& c, const std::string& method, const MessageArg& arg, MessageResult* result = nullptr);
bool HasMethod(const Component& c, const std::string& method);

}  // namespace engine
