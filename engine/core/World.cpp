/*
 * Owns the game objects and carries them from creation through start and the per-frame hooks to
 * destruction. Objects and components are also listed by type, name, tag and hook; each remembers
 * its slot, so removal just leaves a null hole, and a list is closed up and its slots renumbered
 * once holes dominate. Destroy only queues a request, which ProcessDestroys carries out when it is
 * due. Destroying an object first runs its callbacks and cuts its links and handles; its memory is
 * released by a sweep after the outermost batch. Clear tears down many objects at once and
 * rebuilds the indexes from what remains.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Also true for types derived from Transform, such as a replacement transform.
bool IsTransform(const Component* c) { return dynamic_cast<const Transform*>(c) != nullptr; }
}  // namespace

World::World(Engine* engine) : engine_(engine) {}

// Persistent objects go too, and their callbacks run while the world's members still exist.
World::~World() { Clear(false); }

GameObject* World::CreateGameObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject* o = objects_.back().get();
    // The slot is the position in objects_, by which the sweep finds the owning pointer without a
    // search.
    o->objectSlot_ = objects_.size() - 1;
    o->serial_ = ++nextObjectSerial_;
    IndexComponent(o->transform_);
    IndexName(o);
    IndexTag(o);
    // The link is written directly instead of through SetParent, so the local values stay as they
    // are: the new object sits relative to the parent.
    if (parent) {
        GameObject::StructureChanged();
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_);
        o->transform_->Linked();
        o->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    }
    return o;
}

void World::IndexComponent(Component* c) {
    // The serial is given once and survives re-indexing, so rebuilding the type lists does not
    // change a component's place in the order used by Before.
    if (c->attachSerial_ == 0) c->attachSerial_ = ++nextAttachSerial_;
    const std::type_index type = typeid(*c);
    // The key is the exact dynamic type. A new type gets the current list count as its number,
    // which is the position the push below fills. Lists are never removed, so the numbers stay
    // valid.
    auto [it, added] = typeListOf_.try_emplace(type, static_cast<uint32_t>(typeLists_.size()));
    if (added) typeLists_.push_back(std::make_unique<TypeList>(TypeList{type, {}, 0}));
    TypeList& list = *typeLists_[it->second];
    c->typeList_ = it->second;
    c->typeSlot_ = list.items.size();
    list.items.push_back(c);
}

void World::UnindexComponent(Component* c) {
    if (c->typeList_ >= typeLists_.size()) return;
    TypeList& list = *typeLists_[c->typeList_];
    // The slot is believed only if it still holds this very component.
    if (c->typeSlot_ < list.items.size() && list.items[c->typeSlot_] == c) {
        list.items[c->typeSlot_] = nullptr;
        // Closed when the holes outnumber the members, so that removal stays constant time.
        if (++list.holes > 32 && list.holes * 2 > list.items.size()) {
            // With 60 slots, the 33rd hole gets here (33 > 32 and 66 > 60): the 27 members slide
            // down in order and learn their new slots.
            size_t w = 0;
            for (Component* x : list.items)
                if (x) {
                    x->typeSlot_ = w;
                    list.items[w++] = x;
                }
            list.items.resize(w);
            list.holes = 0;
        }
    }
    // Both values are out of range for any list, so a second call returns at the first check.
    c->typeList_ = UINT32_MAX;
    c->typeSlot_ = SIZE_MAX;
}

// Empties the lists but keeps them and their numbers, so the verdicts cached in derives_ still
// hold. Members come back in object order, without the destroyed ones.
void World::RebuildTypeIndex() {
    for (auto& list : typeLists_) {
        list->items.clear();
        list->holes = 0;
    }
    for (const auto& o : objects_)
        if (o)
            for (const auto& c : o->components_) {
                c->typeList_ = UINT32_MAX;
                if (!c->destroyed_) IndexComponent(c.get());
            }
}

// Visits the components that `matches` accepts, list by list, so the result is not in creation
// order; SortByPlace gives that. `take` must not add or remove components, because the live lists
// are being walked.
void World::ForEachOfType(std::type_index wanted, bool (*matches)(Component*), bool includeInactive,
                          const std::function<void(Component*)>& take) const {
    // One verdict per type list for this wanted type: 0 is not yet known, 1 matches, -1 does not.
    // The vector grows when new types have appeared since the last query.
    std::vector<int8_t>& derives = derives_[wanted];
    if (derives.size() < typeLists_.size()) derives.resize(typeLists_.size(), 0);
    for (size_t i = 0; i < typeLists_.size(); ++i) {
        if (derives[i] < 0) continue;
        for (Component* c : typeLists_[i]->items) {
            if (!c) continue;
            // All members of a list share one exact type, so the first one found decides for the
            // whole list, and later queries skip the cast. A list with no members stays undecided.
            if (derives[i] == 0) derives[i] = matches(c) ? 1 : -1;
            if (derives[i] < 0) break;
            const GameObject* o = c->gameObject_;
            if (c->destroyed_ || o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            take(c);
        }
    }
}

// Orders by the object's creation, then by attachment within the object. A component of object 3
// attached ninth comes before one of object 5 attached second.
bool World::Before(const Component* a, const Component* b) {
    const uint64_t oa = a->gameObject_->serial_, ob = b->gameObject_->serial_;
    return oa != ob ? oa < ob : a->attachSerial_ < b->attachSerial_;
}

void World::SortByPlace(std::vector<Component*>& v) { std::sort(v.begin(), v.end(), &World::Before); }

// `slot` names the GameObject field that remembers the position, so one routine serves both names
// and tags. Entries are appended, so an object given a new name goes behind those already holding
// it.
void World::AddToIndex(ObjectIndexMap& index, const std::string& key, GameObject* o, size_t GameObject::*slot) {
    ObjectIndex& list = index[key];
    o->*slot = list.items.size();
    list.items.push_back(o);
}

// `key` must be the one the object was indexed under, which is why callers pass the old name or
// tag. A slot that no longer holds the object is ignored.
void World::RemoveFromIndex(ObjectIndexMap& index, const std::string& key, GameObject* o, size_t GameObject::*slot) {
    auto it = index.find(key);
    if (it == index.end()) return;
    ObjectIndex& list = it->second;
    const size_t at = o->*slot;
    if (at >= list.items.size() || list.items[at] != o) return;
    list.items[at] = nullptr;
    ++list.holes;
    // The last member takes the key with it, so names no longer used do not pile up. `list` is
    // dangling after the erase.
    if (list.holes == list.items.size()) {
        index.erase(it);
    } else if (list.holes > 16 && list.holes * 2 > list.items.size()) {
        // With 40 slots this runs at the 21st hole (42 > 40). Order is kept, so searches still
        // return the same first match.
        size_t w = 0;
        for (GameObject* x : list.items)
            if (x) {
                x->*slot = w;
                list.items[w++] = x;
            }
        list.items.resize(w);
        list.holes = 0;
    }
}

void World::IndexName(GameObject* o) { AddToIndex(byName_, o->name_, o, &GameObject::nameSlot_); }
void World::UnindexName(GameObject* o, const std::string& oldName) {
    RemoveFromIndex(byName_, oldName, o, &GameObject::nameSlot_);
}
void World::IndexTag(GameObject* o) { AddToIndex(byTag_, o->tag_, o, &GameObject::tagSlot_); }
void World::UnindexTag(GameObject* o, const std::string& oldTag) {
    RemoveFromIndex(byTag_, oldTag, o, &GameObject::tagSlot_);
}

// Returns the first live, active object in index order. The destroyed check is needed because a
// dead object stays indexed until the sweep.
GameObject* World::Find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second.items)
        if (o && !o->destroyed_ && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* World::FindIncludingInactive(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second.items)
        if (o && !o->destroyed_) return o;
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second.items)
        if (o && !o->destroyed_ && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second.items)
        if (o && !o->destroyed_ && o->activeInHierarchy()) out.push_back(o);
    return out;
}

// An inactive object ends the descent, so its whole subtree stays asleep. Parents wake before
// children, and sizes are read again each turn, so components or children added while waking are
// reached too.
void World::WakeTree(GameObject* root) {
    if (!root || root->destroyed_ || !root->activeInHierarchy_) return;
    for (size_t i = 0; i < root->components_.size(); ++i) root->Wake(root->components_[i].get());
    for (size_t i = 0; i < root->transform_->ChildCount(); ++i) WakeTree(root->transform_->GetChild(i)->gameObject());
}

// The queued flag keeps a component from entering the list twice before RunStarts takes it.
void World::QueueStart(Component* c) {
    // An object's one transform never starts.
    if (c->started_ || c->startQueued_ || c == c->transform_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void World::RunStarts() {
    // Starts can create components that must also start before this frame's Update.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        // The batch is swapped out, so components queued by a Start land in pendingStart_ and form
        // the next round. After 16 rounds the rest waits for the next call, which keeps a chain of
        // Starts that create each other from hanging the frame.
        startBatch_.clear();
        startBatch_.swap(pendingStart_);
        for (Component* c : startBatch_) c->startQueued_ = false;
        for (Component* c : startBatch_) {
            // A component that is inactive now leaves the queue unstarted. With its flag already
            // cleared, it can be queued again later.
            if (c->destroyed_ || c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            // Hook lists are joined only here, so no Update, FixedUpdate or LateUpdate comes to a
            // component before its start, and hooks run in start order.
            for (size_t h = 0; h < detail::kFrameHookCount; ++h) {
                if (!(c->frameHooks_ & (1u << h))) continue;
                c->hookSlots_[h] = hookLists_[h].size();
                hookLists_[h].push_back(c);
            }
            c->Start();
        }
    }
    startBatch_.clear();
}

template <detail::FrameHook H, typename Call>
void World::RunHook(Call call) {
    // Components started meanwhile wait for the next frame; those gone leave holes.
    const std::vector<Component*>& list = hookLists_[H];
    // Entries are read by index because a call may append and move the storage. The lists must not
    // be compacted during this walk, or entries would slide past `i`; that rules out
    // ProcessDestroys and Clear from inside a hook.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Tested just before the call, so a component switched off by an earlier one in the same
        // pass is already skipped.
        if (c && c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->destroyed_) call(c);
    }
}

void World::RunUpdate() {
    RunHook<detail::kUpdateHook>([](Component* c) { c->Update(); });
}

void World::RunFixedUpdate() {
    RunHook<detail::kFixedUpdateHook>([](Component* c) { c->FixedUpdate(); });
}

void World::RunLateUpdate() {
    RunHook<detail::kLateUpdateHook>([](Component* c) { c->LateUpdate(); });
}

// Leaves null in place instead of closing the gap, so a RunHook walk in progress keeps its
// positions. holes_ counts over all hook lists together.
void World::Unlist(Component* c) {
    for (size_t h = 0; h < detail::kFrameHookCount; ++h) {
        const size_t slot = c->hookSlots_[h];
        if (slot < hookLists_[h].size() && hookLists_[h][slot] == c) {
            hookLists_[h][slot] = nullptr;
            ++holes_;
        }
        c->hookSlots_[h] = SIZE_MAX;
    }
}

// The first request wins: a later one is ignored even with a shorter delay. A negative delay
// counts as zero, and without an engine the time is taken as 0. The queue holds a handle, not a
// pointer, so the target may go before its time comes.
void World::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed_ || obj->IsDestroyRequested()) return;
    obj->MarkDestroyRequested();
    const double now = engine_ ? engine_->clock().time : 0.0;
    destroyQueue_.push_back({obj->Handle(), now + std::max(0.0f, delay), false});
    earliestDue_ = std::min(earliestDue_, destroyQueue_.back().at);
}

void World::Destroy(Component* c, float delay) {
    if (!c || c->destroyed_ || c->IsDestroyRequested()) return;
    // Code throughout this class uses an object's transform_ without a null check, so it may only
    // go together with its object.
    if (IsTransform(c)) {
        Log::Warning("a transform cannot be destroyed on its own ('", c->name(), "')");
        return;
    }
    c->MarkDestroyRequested();
    const double now = engine_ ? engine_->clock().time : 0.0;
    destroyQueue_.push_back({c->Handle(), now + std::max(0.0f, delay), true});
    earliestDue_ = std::min(earliestDue_, destroyQueue_.back().at);
}

void World::ProcessDestroys(double now) {
    // earliestDue_ spares the scan on calls where nothing is due. The small tolerance absorbs
    // rounding in the sum of time and delay.
    if (destroyQueue_.empty() || earliestDue_ > now + 1e-9) {
        if (HookListsSparse()) CompactHookLists();
        return;
    }
    // The scratch vector is moved out to reuse its storage; a nested call would find an empty one
    // instead of the one in use.
    std::vector<PendingDestroy> due = std::move(dueScratch_);
    due.clear();
    // Those not due yet keep their order at the front.
    size_t kept = 0;
    // Rebuilt from the entries that stay. With times 1.0, 2.5 and 1.2 at now = 1.5, the first and
    // third are due, 2.5 moves to the front and becomes the new earliest.
    earliestDue_ = kNever;
    for (PendingDestroy& p : destroyQueue_) {
        if (p.at > now + 1e-9) {
            earliestDue_ = std::min(earliestDue_, p.at);
            if (&destroyQueue_[kept] != &p) destroyQueue_[kept] = std::move(p);
            ++kept;
        } else {
            due.push_back(std::move(p));
        }
    }
    destroyQueue_.resize(kept);
    // Holds back the sweep, so a DestroyImmediate made by a callback frees no object memory while
    // this loop runs. Destroy requests made meanwhile enter destroyQueue_ and wait for the next
    // call.
    ++destroyBatch_;
    for (const PendingDestroy& p : due) {
        // The target may already be gone, for instance a child queued behind its parent.
        if (!p.target->object) continue;
        if (p.component) DestroyComponentNow(static_cast<Component*>(p.target->object));
        else DestroyNow(static_cast<GameObject*>(p.target->object));
    }
    --destroyBatch_;
    SweepDestroyed();
    // Lets go of the handles but keeps the capacity for the next call.
    due.clear();
    dueScratch_ = std::move(due);
    if (HookListsSparse()) CompactHookLists();
}

// Callbacks run before this returns. The memory is released here too, unless an outer batch is
// running; then that batch's sweep does it.
void World::DestroyImmediate(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    ++destroyBatch_;
    DestroyNow(obj);
    --destroyBatch_;
    SweepDestroyed();
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    // The flag is cleared before the call, so OnDisable cannot come twice if the callback leads
    // back here. OnDestroy goes only to components that were awoken.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    GameObject::StructureChanged();
    if (engine_) engine_->routines().StopAll(c);
    // The hook lists, type index and start queue hold bare pointers, so they must let go before
    // the component leaves its object's list below, which does not wait for the sweep.
    Unlist(c);
    UnindexComponent(c);
    if (c->startQueued_) {
        c->startQueued_ = false;
        auto pit = std::find(pendingStart_.begin(), pendingStart_.end(), c);
        if (pit != pendingStart_.end()) pendingStart_.erase(pit);
    }
    GameObject* o = c->gameObject_;
    auto& comps = o->components_;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) {
            comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

// The object must not be destroyed yet. It is dead to everyone on return, but its memory lives on
// in doomed_ until SweepDestroyed.
void World::DestroyNow(GameObject* obj) {
    // Children go first, so a parent's OnDestroy still sees itself whole.
    while (obj->transform_->ChildCount() > 0) {
        Transform* child = obj->transform_->children_.back();
        DestroyNow(child->gameObject());
    }
    auto& comps = obj->components_;
    // All components are disabled before the first OnDestroy. Sizes are read again each turn
    // because callbacks may add components.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->awoken_ && !c->destroyed_) c->OnDestroy();
        c->destroyed_ = true;
    }
    obj->destroyed_ = true;
    GameObject::StructureChanged();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (engine_) engine_->routines().StopAll(c);
        Unlist(c);
        UnindexComponent(c);
    }
    // Gone for everyone from here: references read null at once, the memory
    // stays until the sweep.
    obj->handle_->object = nullptr;
    for (const auto& c : comps) c->handle_->object = nullptr;
    // Children may have been created during OnDestroy; orphan them at the root.
    for (Transform* ch : obj->transform_->children_) {
        ch->parent_ = nullptr;
        ch->Invalidate();
    }
    obj->transform_->children_.clear();
    // Taking itself out of the parent's children is what lets the parent's loop at the top of this
    // function come to an end.
    if (Transform* p = obj->transform_->parent_) p->RemoveChild(obj->transform_);
    obj->transform_->parent_ = nullptr;
    doomed_.push_back(obj);
}

// Does nothing inside a batch; the outermost caller sweeps once its counter is back at 0.
void World::SweepDestroyed() {
    if (doomed_.empty() || destroyBatch_ > 0) return;
    for (GameObject* o : doomed_) {
        UnindexName(o, o->name_);
        UnindexTag(o, o->tag_);
    }
    // Must come before the freeing below, since the test reads each component's object.
    if (!pendingStart_.empty())
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                           [](const Component* c) { return c->gameObject_->destroyed_; }),
                            pendingStart_.end());
    persistent_.erase(std::remove_if(persistent_.begin(), persistent_.end(),
                                     [](const std::shared_ptr<detail::Handle>& h) { return !h->object; }),
                      persistent_.end());
    // Freed together, in creation order; the living keep theirs.
    std::sort(doomed_.begin(), doomed_.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    std::vector<std::unique_ptr<GameObject>> freed;
    freed.reserve(doomed_.size());
    for (GameObject* o : doomed_) {
        // The owner leaves a null behind, so the slots of the living objects stay right until the
        // holes are closed.
        std::unique_ptr<GameObject>& slot = objects_[o->objectSlot_];
        if (slot.get() != o) continue;
        freed.push_back(std::move(slot));
        ++objectHoles_;
    }
    if (objectHoles_ > 32 && objectHoles_ * 2 > objects_.size()) CloseObjectHoles();
    doomed_.clear();
    freed.clear();
}

void World::CloseObjectHoles() const {
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        // Written before the move, which leaves objects_[r] empty. From [A, null, C], C gets slot
        // 1 and the list shrinks to two.
        objects_[r]->objectSlot_ = w;
        if (w != r) objects_[w] = std::move(objects_[r]);
        ++w;
    }
    objects_.resize(w);
    objectHoles_ = 0;
}

// Looks at all hook lists together: 65 holes in 120 slots are enough (130 > 120), in 140 they are
// not.
bool World::HookListsSparse() const {
    if (holes_ <= 64) return false;
    size_t listed = 0;
    for (const auto& list : hookLists_) listed += list.size();
    return holes_ * 2 > listed;
}

// Keeps the call order and renumbers the slots. It reads each listed component, so it has to run
// before destroyed ones are freed.
void World::CompactHookLists() {
    for (size_t h = 0; h < detail::kFrameHookCount; ++h) {
        std::vector<Component*>& list = hookLists_[h];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            Component* c = list[r];
            if (!c || c->destroyed_) continue;
            c->hookSlots_[h] = w;
            list[w++] = c;
        }
        list.resize(w);
    }
    holes_ = 0;
}

// The root is recorded, so the whole tree is kept, and a tree already recorded is not added twice.
void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj->transform()->Root()->gameObject();
    if (!IsPersistent(root)) persistent_.push_back(root->Handle());
}

// Goes by the current root: an object moved under a persistent root is kept, and one moved away
// from it is not.
bool World::IsPersistent(const GameObject* obj) const {
    const GameObject* root = const_cast<GameObject*>(obj)->transform()->Root()->gameObject();
    for (const auto& h : persistent_)
        if (h->object == root) return true;
    return false;
}

// Reaches awoken components even when they are disabled or their object is inactive.
void World::BroadcastApplicationPause(bool paused) {
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i])
            for (const auto& c : objects_[i]->components_)
                if (!c->destroyed_ && c->awoken_) c->OnApplicationPause(paused);
}

void World::BroadcastApplicationQuit() {
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i])
            for (const auto& c : objects_[i]->components_)
                if (!c->destroyed_ && c->awoken_) c->OnApplicationQuit();
}

void World::Clear(bool keepPersistent) {
    // The loop below dereferences each entry unchecked, so no null may be left.
    if (objectHoles_) CloseObjectHoles();
    std::vector<GameObject*> doomed;
    for (const auto& o : objects_)
        if (!o->destroyed_ && !(keepPersistent && IsPersistent(o.get()))) doomed.push_back(o.get());
    // Everything is told before anything is freed, so OnDestroy may still look at its neighbours;
    // marked first, so no one sends messages into what is being torn down.
    for (GameObject* o : doomed) {
        // The mark also makes a Destroy call on one of these objects return early during the
        // teardown.
        o->MarkDestroyRequested();
        for (const auto& c : o->components_) c->MarkDestroyRequested();
    }
    for (GameObject* o : doomed)
        for (const auto& c : o->components_)
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
    for (GameObject* o : doomed)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
        }
    if (!doomed.empty()) GameObject::StructureChanged();
    for (GameObject* o : doomed) {
        o->destroyed_ = true;
        for (const auto& c : o->components_)
            if (engine_) engine_->routines().StopAll(c.get());
    }
    std::vector<std::unique_ptr<GameObject>> freed;
    std::vector<std::unique_ptr<GameObject>> kept;
    // Split by the destroyed flag, not by the list above, so objects created by the callbacks
    // survive among the kept ones.
    for (auto& o : objects_)
        if (o) (o->destroyed_ ? freed : kept).push_back(std::move(o));
    objects_ = std::move(kept);
    objectHoles_ = 0;
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->objectSlot_ = i;
    doomed_.clear();  // freed with the rest
    // Runs after objects_ holds only the kept objects, so nothing about to be freed gets indexed
    // again.
    RebuildTypeIndex();
    // Kept roots lose links into the freed part of the tree.
    for (auto& o : objects_) {
        // Persistence goes by root, so a persistent tree is kept whole; such a link can arise when
        // a callback creates an object under one being torn down.
        Transform* t = o->transform_;
        if (t->parent_ && t->parent_->gameObject()->destroyed_) {
            t->parent_ = nullptr;
            t->Invalidate();
        }
        t->children_.erase(std::remove_if(t->children_.begin(), t->children_.end(),
                                          [](Transform* ch) { return ch->gameObject()->destroyed_; }),
                           t->children_.end());
    }
    byName_.clear();
    byTag_.clear();
    for (auto& o : objects_) {
        IndexName(o.get());
        IndexTag(o.get());
    }
    // Components torn down here were never unlisted one by one; this drops them by their destroyed
    // flag. Like the start queue below, it must be done while their memory is still there.
    CompactHookLists();
    pendingStart_.erase(
        std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return c->destroyed_; }),
        pendingStart_.end());
    // Freed objects: detach transforms first so destructors never walk into freed memory.
    for (auto& o : freed) {
        o->transform_->parent_ = nullptr;
        o->transform_->children_.clear();
    }
    freed.clear();
}

}  // namespace engine
