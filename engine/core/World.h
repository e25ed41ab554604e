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
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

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
    size_t ObjectCount() const { return objects_.size(); }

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
    bool HookListsSparse() const;
    void CompactHookLists();
    template <detail::FrameHook H, typename Call>
    void RunHook(Call call);

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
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
    std::vector<PendingDestroy> dueScratch_;
    std::vector<GameObject*> doomed_;  // destroyed, not yet freed
    int destroyBatch_ = 0;
    std::vector<std::shared_ptr<detail::Handle>> persistent_;
    std::unordered_map<std::type_index, std::unique_ptr<detail::ListBase>> lists_;
};

}  // namespace engine
