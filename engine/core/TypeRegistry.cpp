/*
 * Resolves component types, methods and fields by name at run time. Registration fills one table
 * from name to type entry and another from C++ type to name. A lookup starts at the component's
 * dynamic type and goes on through its registered bases until one has the entry. CallMethod builds
 * on that: it finds the method, checks the argument kind, then runs the method or hands its
 * routine to the engine.
 */
#include "engine/core/TypeRegistry.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

// The returned reference stays good while other types register, since an unordered_map never moves
// its elements; TypeBuilder holds it through a whole registration. A name used again gives the
// same entry with its type overwritten.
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

// The type itself must be registered first, or the link is dropped. The base may register later:
// only its type_index is kept and resolved during a search, so the order of static initialisation
// between files does not matter.
void TypeRegistry::AddBase(std::type_index type, std::type_index base) {
    auto it = byType_.find(type);
    if (it == byType_.end()) return;
    byName_[it->second].bases.push_back(base);
}

namespace {
// The registered base chain breadth-first, at most the first 16 types (classes
// rarely nest deeply), until `look` finds something. Kept on the stack: messages
// are sent every frame.
template <typename Look>
auto FirstInChain(const TypeRegistry& registry, const ComponentType* t, Look look) -> decltype(look(t)) {
    constexpr size_t kMost = 16;
    std::array<const ComponentType*, kMost> todo{};
    size_t queued = 0;
    if (t) todo[queued++] = t;
    // The array is the queue, and `queued` grows while the loop runs. A type is asked before its
    // bases, so its own entry hides one of the same name further up.
    for (size_t i = 0; i < queued; ++i) {
        if (auto found = look(todo[i])) return found;
        for (std::type_index b : todo[i]->bases)
            if (const ComponentType* bt = registry.Find(b); bt && queued < kMost) todo[queued++] = bt;
    }
    return nullptr;
}
}  // namespace

const MethodEntry* TypeRegistry::FindMethod(const Component& c, const std::string& method) const {
    return FirstInChain(*this, Find(typeid(c)), [&method](const ComponentType* t) -> const MethodEntry* {
        auto m = t->methods.find(method);
        return m != t->methods.end() ? &m->second : nullptr;
    });
}

const FieldReader* TypeRegistry::FindField(const Component& c, const std::string& field) const {
    return FirstInChain(*this, Find(typeid(c)), [&field](const ComponentType* t) -> const FieldReader* {
        auto f = t->fields.find(field);
        return f != t->fields.end() ? &f->second : nullptr;
    });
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
    static const std::string unknown = "?";
    const std::string& receiver = c.gameObject() ? c.gameObject()->name() : unknown;
    if (!m) {
        Log::Once(LogLevel::Warning, "nomethod:" + c.TypeName() + ":" + method,
                  Log::Concat("no method '", method, "' on '", receiver, "'"));
        return false;
    }
    // Nothing is converted: an Int given to a Float method is refused here, because std::get in
    // the registered wrapper would throw on it.
    if (m->arg != KindOf(arg)) {
        Log::Once(LogLevel::Warning, "badarg:" + c.TypeName() + ":" + method + ":" + ArgKindName(KindOf(arg)),
                  Log::Concat("method '", method, "' on '", receiver, "' takes ", ArgKindName(m->arg), ", given ",
                              ArgKindName(KindOf(arg))));
        return false;
    }
    if (m->isRoutine) {
        // Refused only when both tests fail: a disabled component on an active object still starts
        // its routine. `result` is left untouched for routines.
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
