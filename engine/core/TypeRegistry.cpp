#include "engine/core/TypeRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Register(const std::string& name, std::type_index type) {
    ComponentType& t = byName_[name];
    t.name = name;
    t.type = type;
    byType_[type] = name;
    return t;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : Find(it->second);
}

void TypeRegistry::AddBase(std::type_index type, std::type_index base) {
    auto it = byType_.find(type);
    if (it == byType_.end()) return;
    byName_[it->second].bases.push_back(base);
}

const MethodEntry* TypeRegistry::FindMethod(const Component& c, const std::string& method) const {
    const ComponentType* t = Find(typeid(c));
    // Walk the registered base chain breadth-first; classes rarely nest deeply.
    std::vector<const ComponentType*> todo;
    if (t) todo.push_back(t);
    for (size_t i = 0; i < todo.size() && i < 16; ++i) {
        auto m = todo[i]->methods.find(method);
        if (m != todo[i]->methods.end()) return &m->second;
        for (std::type_index b : todo[i]->bases)
            if (const ComponentType* bt = Find(b)) todo.push_back(bt);
    }
    return nullptr;
}

const FieldReader* TypeRegistry::FindField(const Component& c, const std::string& field) const {
    const ComponentType* t = Find(typeid(c));
    std::vector<const ComponentType*> todo;
    if (t) todo.push_back(t);
    for (size_t i = 0; i < todo.size() && i < 16; ++i) {
        auto f = todo[i]->fields.find(field);
        if (f != todo[i]->fields.end()) return &f->second;
        for (std::type_index b : todo[i]->bases)
            if (const ComponentType* bt = Find(b)) todo.push_back(bt);
    }
    return nullptr;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (const auto& [n, t] : byName_) out.push_back(n);
    return out;
}

bool HasMethod(const Component& c, const std::string& method) {
    return TypeRegistry::Get().FindMethod(c, method) != nullptr;
}

bool CallMethod(Component& c, const std::string& method, const MessageArg& arg, MessageResult* result) {
    const MethodEntry* m = TypeRegistry::Get().FindMethod(c, method);
    const std::string receiver = c.gameObject() ? c.gameObject()->name() : std::string("?");
    if (!m) {
        Log::Once(LogLevel::Warning, "nomethod:" + c.TypeName() + ":" + method,
                  Log::Concat("no method '", method, "' on '", receiver, "'"));
        return false;
    }
    if (m->arg != KindOf(arg)) {
        Log::Once(LogLevel::Warning, "badarg:" + c.TypeName() + ":" + method + ":" + ArgKindName(KindOf(arg)),
                  Log::Concat("method '", method, "' on '", receiver, "' takes ", ArgKindName(m->arg), ", given ",
                              ArgKindName(KindOf(arg))));
        return false;
    }
    if (m->isRoutine) {
        if (!c.IsActiveAndEnabled() && !(c.gameObject() && c.gameObject()->activeInHierarchy())) {
            Log::Warning("routine '", method, "' not started: '", receiver, "' is inactive");
            return false;
        }
        c.engine()->routines().Start(&c, m->makeRoutine(c, arg), method);
        return true;
    }
    MessageResult r = m->call(c, arg);
    if (result) *result = std::move(r);
    return true;
}

}  // namespace engine
