#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class Template;

namespace detail {
struct ListBase {
    virtual ~ListBase() = default;
};
}  // namespace detail

// Components of one kind that their world keeps at hand (enabled canvases,
// layout controllers, gesture layers), in the order they were listed. Each
// world has its own: nothing of one world or test reaches another.
template <typename T>
class ComponentList : public detail::ListBase {
public:
    const std::vector<T*>& Items() const { return items_; }
    // Lists `c` at the end (taking it out first if it was listed); answers a
    // serial that grows with every listing, for ordering by listing time.
    uint64_t Add(T* c) {
        Remove(c);
        items_.push_back(c);
        return ++serial_;
    }
    void Remove(const T* c) { items_.erase(std::remove(items_.begin(), items_.end(), c), items_.end()); }

private:
    std::vector<T*> items_;
    uint64_t serial_ = 0;
};

// The loaded scene's objects, their lifecycle queues and the name/tag indexes.
class World {
public:
    explicit World(Engine* engine = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The engine this world belongs to (every world an Engine makes has one).
    Engine* engine() const { return engine_; }

    GameObject* CreateGameObject(const std::string& name = "GameObject", Transform* parent = nullptr);

    // First active object with this name, in creation order.
    GameObject* Find(const std::string& name) const;
    // First object with this name, active or not.
    GameObject* FindIncludingInactive(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // Components of type T (or derived from it), objects in creation order and
    // each object's in its own order. Read from the world's index of components
    // by concrete type, so the cost follows what is found, not the world's size.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        Component* best = nullptr;
        ForEachOfType(
            typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive,
            [&best](Component* c) {
                if (!best || World::Before(c, best)) best = c;
            });
        return best ? dynamic_cast<T*>(best) : nullptr;
    }
    // The first component of type T, in the same order, for which `pred` holds:
    // what a walk over FindObjectsOfType would stop at, without sorting the lot.
    template <typename T, typename Pred>
    T* FindFirstObjectOfType(Pred&& pred, bool includeInactive = false) const {
        Component* best = nullptr;
        ForEachOfType(
            typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive,
            [&best, &pred](Component* c) {
                if ((!best || World::Before(c, best)) && pred(static_cast<T*>(c))) best = c;
            });
        return static_cast<T*>(best);
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Component*> found;
        ForEachOfType(
            typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive,
            [&found](Component* c) { found.push_back(c); });
        SortByPlace(found);
        std::vector<T*> out;
        out.reserve(found.size());
        // Every one found is known to be a T: its type list was checked once.
        for (Component* c : found) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Every object, in creation order (those destroyed this frame until the
    // frame's end).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const {
        if (objectHoles_) CloseObjectHoles();
        return objects_;
    }

    // The list of components of kind T (under the name Tag, when one kind has several lists).
    template <typename T, typename Tag = T>
    ComponentList<T>& List() {
        std::unique_ptr<detail::ListBase>& slot = lists_[typeid(Tag)];
        if (!slot) slot = std::make_unique<ComponentList<T>>();
        return static_cast<ComponentList<T>&>(*slot);
    }
    template <typename T, typename Tag = T>
    const std::vector<T*>& Listed() const {
        static const std::vector<T*> none;
        auto it = lists_.find(typeid(Tag));
        return it == lists_.end() ? none : static_cast<const ComponentList<T>&>(*it->second).Items();
    }
    size_t ObjectCount() const { return objects_.size() - objectHoles_; }

    // Destroys at the end of the frame once `delay` seconds of scaled time have
    // passed. The first request for an object wins; later ones are ignored.
    void Destroy(GameObject* obj, float delay = 0.0f);
    void Destroy(Component* c, float delay = 0.0f);
    void DestroyImmediate(GameObject* obj);
    // Survives scene loads (the object must be a root).
    void DontDestroyOnLoad(GameObject* obj);
    bool IsPersistent(const GameObject* obj) const;

    // Wakes a tree built with SetConstructing (templates): Awake/OnEnable, parents first.
    void WakeTree(GameObject* root);

    // Frame phases, driven by Engine::Step.
    void RunStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    void ProcessDestroys(double now);
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    // Destroys every object not marked persistent (scene change).
    void Clear(bool keepPersistent);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Objects under one name or tag, in the order they took it; a null is a
    // place left by one that went, closed up once the gaps outnumber the rest.
    struct ObjectIndex {
        std::vector<GameObject*> items;
        size_t holes = 0;
    };
    using ObjectIndexMap = std::unordered_map<std::string, ObjectIndex>;
    static void AddToIndex(ObjectIndexMap& index, const std::string& key, GameObject* o, size_t GameObject::*slot);
    static void RemoveFromIndex(ObjectIndexMap& index, const std::string& key, GameObject* o, size_t GameObject::*slot);
    void IndexName(GameObject* o);
    void UnindexName(GameObject* o, const std::string& oldName);
    void IndexTag(GameObject* o);
    void UnindexTag(GameObject* o, const std::string& oldTag);
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void DestroyNow(GameObject* obj);
    // Frees what DestroyNow took out, once per batch: every list is walked once,
    // however many objects went.
    void SweepDestroyed();
    void DestroyComponentNow(Component* c);
    void Unlist(Component* c);
    // The index of components by concrete type.
    struct TypeList {
        std::type_index type;
        std::vector<Component*> items;  // null: gone
        size_t holes = 0;
    };
    void IndexComponent(Component* c);
    void UnindexComponent(Component* c);
    void RebuildTypeIndex();
    // Calls `take` on the live components whose type `matches` says derives from `wanted`.
    void ForEachOfType(std::type_index wanted, bool (*matches)(Component*), bool includeInactive,
                       const std::function<void(Component*)>& take) const;
    static bool Before(const Component* a, const Component* b);
    static void SortByPlace(std::vector<Component*>& v);
    bool HookListsSparse() const;
    void CompactHookLists();
    template <detail::FrameHook H, typename Call>
    void RunHook(Call call);

    Engine* engine_;
    // In creation order; an object freed leaves a null place until the gaps
    // outnumber the living (or someone asks for the list), so freeing costs
    // what was freed, not what is left.
    mutable std::vector<std::unique_ptr<GameObject>> objects_;
    mutable size_t objectHoles_ = 0;
    void CloseObjectHoles() const;
    ObjectIndexMap byName_;
    ObjectIndexMap byTag_;
    // Per hook: the started components that override it, in start order. A
    // component leaving makes a hole that the end-of-frame sweep closes.
    std::array<std::vector<Component*>, detail::kFrameHookCount> hookLists_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    size_t holes_ = 0;
    struct PendingDestroy {
        std::shared_ptr<detail::Handle> target;
        double at;
        bool component;
    };
    std::vector<PendingDestroy> destroyQueue_;
    static constexpr double kNever = 1e300;
    double earliestDue_ = kNever;  // of destroyQueue_
    std::vector<PendingDestroy> dueScratch_;
    std::vector<GameObject*> doomed_;  // destroyed, not yet freed
    int destroyBatch_ = 0;
    std::vector<std::shared_ptr<detail::Handle>> persistent_;
    std::unordered_map<std::type_index, std::unique_ptr<detail::ListBase>> lists_;
    std::vector<std::unique_ptr<TypeList>> typeLists_;
    std::unordered_map<std::type_index, uint32_t> typeListOf_;
    // Per type asked for: whether each concrete type list derives from it
    // (0 not known yet, 1 yes, -1 no), decided once from a live member.
    mutable std::unordered_map<std::type_index, std::vector<int8_t>> derives_;
    uint64_t nextObjectSerial_ = 0;
    uint64_t nextAttachSerial_ = 0;
};

}  // namespace engine
