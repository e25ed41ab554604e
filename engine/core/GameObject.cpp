/*
 * Keeps a game object's components, its active state and its message calls in step with the
 * world's indexes. Activation flows from SetActive down the transform tree, and each object whose
 * effective state flips wakes or disables its own components before its children are visited. New
 * components are linked and indexed first and woken last, so their callbacks see a finished
 * object. The transform sits at index 0 of components_, which the code that replaces it relies on.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

// The first transform is wired by hand instead of through Attach, so nothing is indexed in the
// world and no callback runs here.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->changeHook_ = false;
    t->listening_ = false;
    t->typeId_ = detail::ComponentTypeIdOf<Transform>();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetName(const std::string& name) {
    if (name == name_) return;
    const std::string old = name_;
    name_ = name;
    // IndexName gets just the object, so name_ must already be new, while the old key has to be
    // passed along from the copy.
    world_->UnindexName(this, old);
    world_->IndexName(this);
}

void GameObject::SetTag(const std::string& tag) {
    if (tag == tag_) return;
    const std::string old = tag_;
    tag_ = tag;
    world_->UnindexTag(this, old);
    world_->IndexTag(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer ", layer, " out of range on '", name_, "'");
        // Clamping comes before the comparison: 40 on an object already in layer 31 warns but
        // notifies nobody.
        layer = std::clamp(layer, 0, 31);
    }
    if (layer == layer_) return;
    layer_ = layer;
    transform_->NotifyWatchers();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    const Transform* p = transform_->Parent();
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this object solely through `now`, so an unchanged value ends the walk for
    // the whole subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // While constructing or destroyed, the flag still changes and children are still visited, but
    // this object's components get no callbacks.
    if (!constructing_ && !destroyed_) {
        if (now) {
            for (size_t i = 0; i < components_.size(); ++i) Wake(components_[i].get());
        } else {
            // Walking by index tolerates callbacks that append components. Routines stop even on
            // components that were not enabled.
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                c->StopAllRoutines();
            }
        }
    }
    for (size_t i = 0; i < transform_->ChildCount(); ++i)
        transform_->GetChild(i)->gameObject()->UpdateActiveInHierarchy(now);
}

// Runs Awake once, then OnEnable, then queues Start. Each flag is set before its callback, so a
// nested Wake does not repeat it.
void GameObject::Wake(Component* c) {
    if (c->destroyed_ || !activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have destroyed the component or deactivated the object, so both are checked again.
    if (c->destroyed_ || !activeInHierarchy_) return;
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    if (c->enabled_ && !c->started_) world_->QueueStart(c);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(c));
    StructureChanged();
    world_->IndexComponent(raw);
    ComponentAdded(raw);
}

void GameObject::AttachTransform(std::unique_ptr<Component> owned) {
    auto* fresh = static_cast<Transform*>(owned.get());
    fresh->gameObject_ = this;
    Transform* old = transform_;
    fresh->CopyFrom(*old);
    if (Transform* p = old->parent_) {
        // The new transform takes over the old one's slot, which keeps sibling order: [A, old, B]
        // becomes [A, fresh, B].
        auto it = std::find(p->children_.begin(), p->children_.end(), old);
        if (it != p->children_.end()) *it = fresh;
    }
    for (Transform* ch : old->children_) ch->parent_ = fresh;
    if (old->listening_) fresh->listening_ = true;
    fresh->Linked();
    old->parent_ = nullptr;
    old->children_.clear();
    // The new transform takes the old one's place, first among the components.
    world_->UnindexComponent(old);
    fresh->attachSerial_ = old->attachSerial_;
    world_->IndexComponent(fresh);
    // transform_ must move to the new transform before the next line frees the old one.
    transform_ = fresh;
    components_[0] = std::move(owned);  // frees the old transform
    for (const auto& c : components_) c->transform_ = fresh;
    StructureChanged();
    ComponentAdded(fresh);
}

void GameObject::ComponentAdded(Component* c) {
    if (!constructing_ && activeInHierarchy_) Wake(c);
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const ComponentType* t = TypeRegistry::Get().Find(typeName);
    if (!t || !t->add) {
        Log::Warning("unknown component type '", typeName, "' for '", name_, "'");
        return nullptr;
    }
    return t->add(*this);
}

// The result is true if at least one call returned true, which is not the same as a receiver
// existing.
bool GameObject::SendMessage(const std::string& method, const MessageArg& arg) const {
    bool any = false;
    // Receivers may add or remove components; walk a snapshot of handles, kept
    // on the stack for the usual few receivers (messages go out every frame).
    constexpr size_t kOnStack = 8;
    std::array<std::shared_ptr<detail::Handle>, kOnStack> first;
    std::vector<std::shared_ptr<detail::Handle>> more;
    size_t taken = 0;
    for (const auto& c : components_)
        if (!c->destroyed_ && HasMethod(*c, method)) {
            // With eleven receivers, eight handles go into the array and three into the vector.
            if (taken < kOnStack) first[taken] = c->Handle();
            else more.push_back(c->Handle());
            ++taken;
        }
    auto call = [&](const std::shared_ptr<detail::Handle>& h) {
        // An earlier receiver may have destroyed this one, hence the null test. CallMethod stands
        // left of || so a previous true does not skip it.
        if (h->object) any = CallMethod(*static_cast<Component*>(h->object), method, arg) || any;
    };
    for (size_t i = 0; i < std::min(taken, kOnStack); ++i) call(first[i]);
    for (const auto& h : more) call(h);
    if (taken == 0)
        Log::Once(LogLevel::Warning, "nomethod:" + name_ + ":" + method,
                  Log::Concat("no method '", method, "' on '", name_, "'"));
    return any;
}

// Unlike SendMessage, this logs nothing when no component has the method.
bool GameObject::SendMessageUpwards(const std::string& method, const MessageArg& arg) const {
    bool any = false;
    for (const GameObject* o = this; o; o = o->transform_->Parent() ? o->transform_->Parent()->gameObject() : nullptr) {
        for (const auto& c : o->components_)
            if (!c->destroyed_ && HasMethod(*c, method)) any = CallMethod(*c, method, arg) || any;
    }
    return any;
}

// Goes parent first, then depth-first through the children, inactive ones included.
void GameObject::BroadcastMessage(const std::string& method, const MessageArg& arg) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && HasMethod(*c, method)) CallMethod(*c, method, arg);
    for (size_t i = 0; i < transform_->ChildCount(); ++i)
        transform_->GetChild(i)->gameObject()->BroadcastMessage(method, arg);
}

}  // namespace engine
