#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& name);
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31, clamped with a warning

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }

    // Adds a component; Awake/OnEnable run at once if the object is active (and not
    // being built from a template), Start before its first Update. Adding a Transform
    // subtype replaces the object's transform and keeps its place in the hierarchy.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        static_cast<Component*>(raw)->frameHooks_ = Component::FrameHooksOf<T>();
        static_cast<Component*>(raw)->typeId_ = detail::ComponentTypeIdOf<T>();
        if constexpr (std::is_base_of_v<Transform, T>) {
            AttachTransform(std::move(owned));
        } else {
            Attach(std::move(owned));
        }
        return raw;
    }
    // Adds by registered type name; null (and a log line) if the name is unknown.
    Component* AddComponent(const std::string& typeName);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* p = As<T>(c.get())) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* p = As<T>(c.get())) out.push_back(p);
        return out;
    }

    // `c` as a T, or null: what dynamic_cast answers, from a table learnt once
    // per pair of types instead of a walk of the type tree every time.
    template <typename T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            const uint32_t id = c->typeId_;
            const std::vector<int8_t>& known = detail::g_isA<T>;
            if (id < known.size() && known[id] != 0) return known[id] > 0 ? static_cast<T*>(c) : nullptr;
            return LearnAs<T>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    // Self first, then children depth-first in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then up the parents.
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls `method` on every component of this object that registered it.
    bool SendMessage(const std::string& method, const MessageArg& arg = {}) const;
    // Like SendMessage, then the same on every parent.
    bool SendMessageUpwards(const std::string& method, const MessageArg& arg = {}) const;
    void BroadcastMessage(const std::string& method, const MessageArg& arg = {}) const;

    // Grows whenever any object's components or any transform's parent change
    // (a component added or destroyed, an object re-parented, created under a
    // parent or destroyed): unchanged means every object's components and
    // ancestors are as they were, so answers derived from them still hold.
    static uint64_t StructureVersion() { return structureClock_; }

    // Templates build objects without waking them, then wake the whole tree at once.
    void SetConstructing(bool on) { constructing_ = on; }
    bool IsConstructing() const { return constructing_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void AttachTransform(std::unique_ptr<Component> t);
    void ComponentAdded(Component* c);
    void UpdateActiveInHierarchy(bool parentActive);
    void Wake(Component* c);
    template <typename T>
    [[gnu::noinline]] static T* LearnAs(Component* c) {
        T* p = dynamic_cast<T*>(c);
        if (const uint32_t id = c->typeId_) {
            std::vector<int8_t>& known = detail::g_isA<T>;
            if (known.size() <= id) known.resize(id + 1, 0);
            known[id] = p ? 1 : -1;
        }
        return p;
    }
    static void StructureChanged() { ++structureClock_; }
    static inline uint64_t structureClock_ = 1;

    // What every frame reads first, on one cache line.
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false;
    bool destroyed_ = false;
    int layer_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    World* world_;
    uint64_t serial_ = 0;  // creation order in its world
    // Places in its world's object list and in its name's and tag's lists.
    size_t objectSlot_ = 0;
    size_t nameSlot_ = 0;
    size_t tagSlot_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* p = GetComponent<T>()) return p;
    for (size_t i = 0; i < transform_->ChildCount(); ++i) {
        GameObject* child = transform_->GetChild(i)->gameObject();
        if (!includeInactive && !child->activeInHierarchy()) continue;
        if (T* p = child->GetComponentInChildren<T>(includeInactive)) return p;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy_) {
        auto mine = GetComponents<T>();
        out.insert(out.end(), mine.begin(), mine.end());
    }
    for (size_t i = 0; i < transform_->ChildCount(); ++i) {
        GameObject* child = transform_->GetChild(i)->gameObject();
        if (!includeInactive && !child->activeInHierarchy()) continue;
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_->Parent() ? o->transform_->Parent()->gameObject() : nullptr)
        if (T* p = o->GetComponent<T>()) return p;
    return nullptr;
}

}  // namespace engine
