#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
class World;
struct Collision;
class Routine;
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

namespace detail {
// The per-frame hooks a component type overrides; the world calls each hook only
// on the components that have it.
enum FrameHook : uint8_t { kUpdateHook = 0, kFixedUpdateHook = 1, kLateUpdateHook = 2, kFrameHookCount = 3 };
using FrameHookMask = uint8_t;
constexpr FrameHookMask kAllFrameHooks = 0b111;

// A small number for each concrete component type, handed out on first use
// (0 is never handed out: a component without one is looked at the slow way).
uint32_t NextComponentTypeId();
template <typename T>
uint32_t ComponentTypeIdOf() {
    static const uint32_t id = NextComponentTypeId();
    return id;
}
// For each type T asked for, by concrete type number: whether that type is a T
// (0 not known yet, 1 yes, -1 no). Learnt once per pair from a live component.
template <typename T>
inline std::vector<int8_t> g_isA;
}  // namespace detail

// A behaviour attached to a GameObject. Hooks follow the usual engine order:
// Awake and OnEnable when the object first becomes active, Start before the
// first Update (after everything its creator did that frame), then the per-frame
// and per-step hooks, OnDisable/OnDestroy on the way out.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    World& world() const;
    // The engine of this component's world; null only for a component not on an object.
    Engine* engine() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines run synchronously up to their first suspension, then once per
    // frame in start order; they stop with this component or its object's deactivation.
    RoutineId StartRoutine(Routine routine);
    // By registered method name (a Routine-returning method), with an optional argument.
    RoutineId StartRoutine(const std::string& methodName, const MessageArg& arg = {});
    void StopRoutine(RoutineId id);
    void StopRoutine(const std::string& methodName);
    void StopAllRoutines();

    // Calls by name on this component's object.
    bool SendMessage(const std::string& method, const MessageArg& arg = {}) const;
    // Schedules a no-argument method after `seconds` of scaled time.
    void Invoke(const std::string& method, float seconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);

    // Stable name of the concrete type as registered (empty if unregistered).
    const std::string& TypeName() const;

    // Which of Update, FixedUpdate and LateUpdate type T overrides, read from
    // its declarations: a hook T only inherits from Component is never called.
    // A hook that cannot be told apart (hidden, overloaded) counts as overridden.
    template <typename T>
    static constexpr detail::FrameHookMask FrameHooksOf() {
        detail::FrameHookMask m = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
            m |= 1u << detail::kUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
            m |= 1u << detail::kFixedUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
            m |= 1u << detail::kLateUpdateHook;
        return m;
    }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    // Its object's transform, kept here because every behaviour asks for it.
    Transform* transform_ = nullptr;
    uint32_t typeId_ = 0;  // detail::ComponentTypeIdOf its concrete type
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet balanced by OnDisable
    bool destroyed_ = false;
    bool startQueued_ = false;  // in the world's list of those waiting for Start
    detail::FrameHookMask frameHooks_ = detail::kAllFrameHooks;
    // The world's index of components by concrete type: its list and place there,
    // and the order it joined its object in.
    uint32_t typeList_ = UINT32_MAX;
    size_t typeSlot_ = SIZE_MAX;
    uint64_t attachSerial_ = 0;
    // Place in the world's list of each hook, SIZE_MAX when not listed.
    std::array<size_t, detail::kFrameHookCount> hookSlots_{SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

}  // namespace engine
