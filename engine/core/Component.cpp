/*
 * Carries out what a component can do for itself: switch on and off, run routines, and call
 * methods by name. Most calls are forwarded to the object, its world or the engine's routine
 * scheduler, with this component passed as the owner of its routines. Named calls find their
 * method through TypeRegistry, and delayed calls are routines registered under a prefixed name.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Routine.h"

namespace engine {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::String: return "a string";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
    }
    return "?";
}

Component::~Component() = default;

// Incrementing before returning makes the first number 1, which keeps 0 free.
uint32_t detail::NextComponentTypeId() {
    static uint32_t last = 0;
    return ++last;
}

// Unlike engine(), these accessors dereference gameObject_ unchecked, so the component must be on
// an object.
World& Component::world() const { return gameObject_->world(); }
Engine* Component::engine() const { return gameObject_ ? gameObject_->world().engine() : nullptr; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The flag is stored even when the object is inactive or not yet awoken; just the hooks are held
// back. enabledCalled_ pairs them, so OnDisable runs only after an OnEnable.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_ || destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (on) {
        if (!enabledCalled_) {
            // Set before the hook, so an OnEnable that disables its own component still gets its
            // OnDisable.
            enabledCalled_ = true;
            OnEnable();
        }
        if (!started_) gameObject_->world().QueueStart(this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("routine not started: object '", gameObject_ ? gameObject_->name() : std::string("?"),
                     "' is inactive");
        return {};
    }
    return engine()->routines().Start(this, std::move(routine));
}

RoutineId Component::StartRoutine(const std::string& methodName, const MessageArg& arg) {
    const MethodEntry* m = TypeRegistry::Get().FindMethod(*this, methodName);
    if (!m || !m->isRoutine) {
        // Logged once per type and method, so a call repeated each frame does not flood the log.
        Log::Once(LogLevel::Warning, "routine:" + TypeName() + ":" + methodName,
                  Log::Concat("no routine '", methodName, "' on '", name(), "'"));
        return {};
    }
    if (m->arg != KindOf(arg)) {
        Log::Once(LogLevel::Warning, "routinearg:" + TypeName() + ":" + methodName,
                  Log::Concat("routine '", methodName, "' on '", name(), "' takes ", ArgKindName(m->arg), ", given ",
                              ArgKindName(KindOf(arg))));
        return {};
    }
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return {};
    // Passing the name along is what lets StopRoutine find this routine by name.
    return engine()->routines().Start(this, m->makeRoutine(*this, arg), methodName);
}

void Component::StopRoutine(RoutineId id) {
    if (Engine* e = engine()) e->routines().Stop(id);
}
void Component::StopRoutine(const std::string& methodName) {
    if (Engine* e = engine()) e->routines().StopByName(this, methodName);
}
void Component::StopAllRoutines() {
    if (Engine* e = engine()) e->routines().StopAll(this);
}

bool Component::SendMessage(const std::string& method, const MessageArg& arg) const {
    return gameObject_ ? gameObject_->SendMessage(method, arg) : false;
}

namespace {
// The method name is taken by value because the coroutine outlives the call; a reference would
// dangle after the wait.
Routine InvokeLater(Component* c, std::string method, float seconds) {
    co_await Wait(seconds);
    CallMethod(*c, method, {});
}
}  // namespace

void Component::Invoke(const std::string& method, float seconds) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    // Invoke("Fire", 2) is registered as "Invoke:Fire", so CancelInvoke can stop one delayed call
    // by full name or all of them by prefix. The method itself is looked up when the wait ends.
    engine()->routines().Start(this, InvokeLater(this, method, seconds), "Invoke:" + method);
}
void Component::CancelInvoke() {
    if (Engine* e = engine()) e->routines().StopByPrefix(this, "Invoke:");
}
void Component::CancelInvoke(const std::string& method) { StopRoutine("Invoke:" + method); }

const std::string& Component::TypeName() const {
    // A static empty string, so the returned reference stays valid for unregistered types.
    static const std::string none;
    const ComponentType* t = TypeRegistry::Get().Find(typeid(*this));
    return t ? t->name : none;
}

}  // namespace engine
