/*
 * Runs a Bullet world behind the engine's components and keeps the two in agreement. Colliders and
 * bodies join as nodes that reach Bullet at the next sync, which compares versions and settings
 * and replaces what changed. A step syncs, turns forces and gravity into velocities, lets Bullet
 * solve, writes poses and velocities back, then refreshes bounds and pairs before scanning
 * contacts. Static colliders and triggers have collision objects of their own, while solids on a
 * body share the body's shape. Nodes are handled in id order, so Bullet sees them in the order
 * they joined.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyCompoundShape.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SameBits.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using detail::BodyNode;
using detail::ColliderNode;

namespace detail {

btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

Quaternion FromBt(const btQuaternion& q) {
    Quaternion r;
    r.x = static_cast<float>(q.x());
    r.y = static_cast<float>(q.y());
    r.z = static_cast<float>(q.z());
    r.w = static_cast<float>(q.w());
    return r;
}

}  // namespace detail

namespace {

// Lower limits that keep mass divisions and Bullet's shapes away from zero. A mass of exactly 0
// would also tell Bullet that the body cannot be moved.
constexpr float kMinMass = 1e-7f;
constexpr float kMinSize = 1e-4f;

// Materials combine as the average, as game tuning expects.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

void InstallGlobalCallbacks() {
    // Bullet keeps these as globals; ours read everything from the shapes and
    // objects themselves, so several worlds can share them.
    gCompoundChildShapePairCallback = &detail::ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &detail::ChildPairAllowed;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    std::unique_ptr<btConvexInternalShape> out;
    switch (s.type) {
        case ColliderType::Box: {
            const Vector3 h = glm::max(s.halfExtents, Vector3{kMinSize, kMinSize, kMinSize});
            auto box = std::make_unique<btBoxShape>(detail::ToBt(h));
            // Bullet keeps the margin inside the box; thin boxes need a thinner one.
            const float margin = std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z}));
            // A smallest half size of 0.05 gives a margin of 0.0125; from 0.16 upwards it is 0.04.
            // Bullet's box shrinks its core to suit the margin, so the outer size stays h.
            box->setMargin(margin);
            out = std::move(box);
            break;
        }
        case ColliderType::Sphere: out = std::make_unique<btSphereShape>(std::max(s.radius, kMinSize)); break;
        case ColliderType::Capsule: {
            const float r = std::max(s.radius, kMinSize);
            // Bullet's capsule height is the distance between the cap centres, not the whole
            // length: a half segment of 0.5 gives 1, and with radius 0.5 the capsule is 2 long.
            const float h = 2.0f * std::max(s.halfSegment, 0.0f);
            if (s.axis == 0) out = std::make_unique<btCapsuleShapeX>(r, h);
            else if (s.axis == 2) out = std::make_unique<btCapsuleShapeZ>(r, h);
            else out = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    return out;
}

// The transform's scale moves the centre but does not enter the frame, because the shape made from
// the collider is already scaled.
btTransform ColliderFrame(const Collider& c, Vector3 center) {
    const Transform* t = c.transform();
    return detail::ToBt(t->TransformPoint(center), t->Rotation());
}

btTransform BodyFrame(const Rigidbody& rb) {
    const Transform* t = rb.transform();
    return detail::ToBt(t->Position(), t->Rotation());
}

// Bullet multiplies by these factors, so a frozen axis is 0 and a free one 1: freezing only y
// gives (1, 0, 1).
btVector3 AxisMask(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasAny(c, x) ? 0 : 1, HasAny(c, y) ? 0 : 1, HasAny(c, z) ? 0 : 1);
}

}  // namespace

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }
// Nothing is passed to Bullet; IntegrateVelocities reads the value at the next step. Bodies never
// sleep here, so none has to be woken.
void PhysicsWorld::SetGravity(Vector3 g) { impl_->gravity = g; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layer out of range (", a, ", ", b, ")");
        return;
    }
    // Both rows are always changed together, so row a alone shows whether anything changed.
    // Repeating a setting therefore costs no refiltering of the whole world.
    const uint32_t before = impl_->collideMask[a];
    if (ignore) {
        impl_->collideMask[a] &= ~(1u << b);
        impl_->collideMask[b] &= ~(1u << a);
    } else {
        impl_->collideMask[a] |= 1u << b;
        impl_->collideMask[b] |= 1u << a;
    }
    if (impl_->collideMask[a] != before) impl_->refilterAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range counts as not ignored, in line with the setter, which leaves the matrix
    // alone for it.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->collideMask[a] & (1u << b)) == 0;
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }
// Removed colliders leave empty slots until the list is compacted, so these are taken off the
// size.
size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size() - impl_->colliderHoles; }
size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
void PhysicsWorld::AddCollider(Collider* c) { impl_->AddCollider(c); }
void PhysicsWorld::RemoveCollider(Collider* c, bool notify) { impl_->RemoveCollider(c, notify); }
void PhysicsWorld::AddBody(Rigidbody* rb) { impl_->AddBody(rb); }
void PhysicsWorld::RemoveBody(Rigidbody* rb) { impl_->RemoveBody(rb); }

// ---------------------------------------------------------------- Impl basics

void detail::ColliderNode::TransformChanged() { owner->MarkDirty(this); }

void PhysicsWorld::Impl::MarkDirty(ColliderNode* n) {
    n->dirty = true;
    // Nodes on bodies are looked at every sync anyway.
    if (n->body || (n->dirtySlot < dirtyStatics.size() && dirtyStatics[n->dirtySlot] == n)) return;
    // A slot counts only while the list still points back at this node from there. That lets Sync
    // clear the list without visiting its nodes: their stale slots simply fail the check.
    n->dirtySlot = dirtyStatics.size();
    dirtyStatics.push_back(n);
}

PhysicsWorld::Impl::Impl(PhysicsWorld* o)
    : owner(o), dispatcher(this, &config), dynamics(&dispatcher, &broadphase, &solver, &config) {
    // A function-level static runs the installation once per process, however many worlds are
    // made.
    static const bool installed = (InstallGlobalCallbacks(), true);
    (void)installed;
    collideMask.fill(0xFFFFFFFFu);
    // The dispatcher looks algorithms up by the ordered pair of shape types, so both orders have
    // to be registered.
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &capsuleBox);
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &compoundBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &boxCompound);
    filter.impl = this;
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, 0, 0));  // we integrate gravity ourselves
    // Static colliders update their bounds when they move; only moving things each step.
    dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Everything leaves the Bullet world before the objects go, and components
    // forget this world so they never call into it again.
    for (auto& n : colliders) {
        if (!n) continue;
        RemoveObject(n.get());
        n->collider->node_ = nullptr;
        n->collider->physics_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        b->inWorld = false;
        b->rb->node_ = nullptr;
        b->rb->physics_ = nullptr;
    }
    triggerPairs.clear();
    collisionPairs.clear();
}

void PhysicsWorld::Impl::AddCollider(Collider* c) {
    // Joining twice is harmless: the node already there is kept.
    if (c->node_) return;
    auto n = std::make_unique<ColliderNode>();
    n->owner = this;
    n->collider = c;
    n->id = nextId++;
    // Settled here once, so that Probe and ProbeUnchanged can use static casts on the collider
    // instead of asking for its type at every look.
    if (dynamic_cast<const BoxCollider*>(c)) n->probeKind = detail::StaticProbe::kBox;
    else if (dynamic_cast<const CapsuleCollider*>(c)) n->probeKind = detail::StaticProbe::kCapsule;
    else if (dynamic_cast<const SphereCollider*>(c)) n->probeKind = detail::StaticProbe::kSphere;
    c->node_ = n.get();
    c->physics_ = owner;
    // The node watches the transform, and its TransformChanged marks it dirty. This is how a
    // static collider reports a move without being checked each step.
    c->transform()->AddWatcher(n.get());
    n->slot = colliders.size();
    // Only queued: shape, body and Bullet object are made by SyncNode, so settings assigned
    // between now and the next sync are still picked up.
    MarkDirty(n.get());
    colliders.push_back(std::move(n));
}

void PhysicsWorld::Impl::AddBody(Rigidbody* rb) {
    if (rb->node_) return;
    auto b = std::make_unique<BodyNode>();
    b->owner = this;
    b->rb = rb;
    b->id = nextId++;
    // Mass, inertia and the empty shape are only a start, since Bullet's constructor wants them;
    // RebuildBody sets the real ones before the body enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &b->emptyShape, btVector3(1, 1, 1));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(detail::kBodyObject);
    b->body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    rb->node_ = b.get();
    rb->physics_ = owner;
    // The map holds the latest body and a count for each object. FindBody can then answer from the
    // map alone in the usual case of one body.
    BodiesOn& on = bodiesByObject[rb->gameObject()];
    on.body = b.get();
    ++on.count;
    bodies.push_back(std::move(b));
    // Colliders on this object and below may now move with it.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
        if (ColliderNode* n = c->node_; n && n->owner == this) {
            // Their transforms have not changed, so without this flag SyncNode would not look for
            // a body again.
            n->rehome = true;
            MarkDirty(n);
        }
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* rb) {
    BodyNode* b = rb->node_;
    if (!b) return;
    // Cleared first, so the component no longer counts as joined and FindBody skips it when it
    // walks an object's components.
    rb->node_ = nullptr;
    rb->physics_ = nullptr;
    if (auto on = bodiesByObject.find(rb->gameObject()); on != bodiesByObject.end()) {
        if (--on->second.count <= 0) {
            bodiesByObject.erase(on);
        } else if (on->second.body == b) {
            // Another body on the object stays; which one it is matters only for the count.
            for (const auto& other : bodies)
                if (other.get() != b && other->rb->gameObject() == rb->gameObject()) on->second.body = other.get();
        }
    }
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    b->inWorld = false;
    // Its colliders become static (or join a body further up) at the next sync.
    for (ColliderNode* n : b->colliders) {
        // Has to come before the body pointer is cleared, because Unplace uses it to empty the
        // body's shape. It edits the body's solids but not the list being walked here.
        Unplace(n);
        n->body = nullptr;
        n->rehome = true;
        n->needsPlace = true;
        MarkDirty(n);
    }
    b->colliders.clear();
    b->solids.clear();
    b->body->setCollisionShape(&b->emptyShape);
    // Erasing destroys the node together with its Bullet body, so it comes last, when neither the
    // world nor any collider points at it.
    auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
    if (it != bodies.end()) bodies.erase(it);
}

PhysicsWorld::Impl::BodyNode* PhysicsWorld::Impl::FindBody(Collider* c) const {
    // A world without bodies skips the walk up the parents for every collider.
    if (bodiesByObject.empty()) return nullptr;
    for (GameObject* o = c->gameObject(); o;) {
        if (auto it = bodiesByObject.find(o); it != bodiesByObject.end()) {
            if (it->second.count == 1) return it->second.body;
            // With several bodies on one object the first in component order that belongs to this
            // world is taken, so the choice does not depend on which was added last.
            for (const auto& comp : o->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                    if (rb->node_ && rb->node_->owner == this) return rb->node_;
        }
        Transform* p = o->transform()->Parent();
        o = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

// Takes a collider out of Bullet: its own object out of the world, or out of
// its body's compound (the body is rebuilt before the next step or query).
void PhysicsWorld::Impl::Unplace(ColliderNode* n) {
    RemoveObject(n);
    if (n->childIndex >= 0 && n->body) {
        // The body's shape holds this collider's shape: the body leaves the world
        // until it is rebuilt without it.
        BodyNode* b = n->body;
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        b->inWorld = false;
        // The body must not keep a pointer to a shape that the caller may be about to replace or
        // free; the empty shape belongs to the node itself.
        b->body->setCollisionShape(&b->emptyShape);
        b->solids.erase(std::remove(b->solids.begin(), b->solids.end(), n), b->solids.end());
        // The siblings are out of Bullet too until RebuildBody runs; this flag makes the next full
        // sync do it.
        b->dirty = true;
    }
    n->childIndex = -1;
}

// Call it after Unplace, which still needs the link to the body.
void PhysicsWorld::Impl::DetachFromBody(ColliderNode* n) {
    if (!n->body) return;
    auto& v = n->body->colliders;
    v.erase(std::remove(v.begin(), v.end(), n), v.end());
    n->body->dirty = true;
    n->body = nullptr;
}

// Gives a collider its Bullet presence: a compound child of its body (made when
// the body is rebuilt), or its own collision object.
void PhysicsWorld::Impl::Place(ColliderNode* n) {
    n->needsPlace = false;
    if (n->body && !n->trigger) {
        // A solid on a body needs no object of its own. One left from its time as a static
        // collider or trigger is already out of the world, as callers remove it before asking for
        // a new place.
        n->object.reset();
        n->body->dirty = true;
        return;
    }
    if (!n->object) n->object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = n->object.get();
    o->setCollisionShape(n->btShape.get());
    o->setUserPointer(n);
    o->setUserIndex(detail::kColliderObject);
    // A trigger on a body is kinematic because it is moved by hand with the body; an object
    // without a body does not move by itself and is static.
    int flags = n->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (n->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Bodies' triggers follow every step; static colliders only wake when moved.
    o->forceActivationState(n->body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setFriction(n->friction);
    o->setRestitution(n->bounciness);
    o->setWorldTransform(n->world);
    o->setInterpolationWorldTransform(n->world);
    AddObject(n);
}

// A static collider's object joins the broad phase only, as Bullet's own
// addCollisionObject would put it there, but not Bullet's list of objects: it
// meets bodies, rays and box tests exactly as before, and the per-object passes
// of every step (bounds, islands, kinematic state) never visit the floor.
void PhysicsWorld::Impl::AddObject(ColliderNode* n) {
    btCollisionObject* o = n->object.get();
    n->proxyOnly = !n->body;
    if (n->proxyOnly) {
        btVector3 lo, hi;
        // The bounds are worked out here because the object bypasses the call that would have done
        // it.
        o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
        o->setBroadphaseHandle(broadphase.createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o,
                                                      btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter,
                                                      &dispatcher));
    } else {
        dynamics.addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }
    n->objectInWorld = true;
}

void PhysicsWorld::Impl::RemoveObject(ColliderNode* n) {
    if (n->object && n->objectInWorld) {
        btCollisionObject* o = n->object.get();
        if (!n->proxyOnly) {
            dynamics.removeCollisionObject(o);
        } else if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
            // These are the steps Bullet's own removeCollisionObject takes for the broad phase.
            // The pairs go first, while the proxy they refer to still exists.
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
            broadphase.destroyProxy(proxy, &dispatcher);
            o->setBroadphaseHandle(nullptr);
        }
    }
    // With both flags reset, a second call does nothing, so Unplace may be called on a collider
    // that is already out.
    n->objectInWorld = false;
    n->proxyOnly = false;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c, bool notify) {
    ColliderNode* n = c->node_;
    if (!n) return;
    // Kept by value, as the node is freed further down.
    const uint64_t id = n->id;
    c->node_ = nullptr;
    c->physics_ = nullptr;

    struct Ending {
        Ref<Collider> other;
        uint64_t otherId;
        bool otherEntered, selfEntered;
    };
    // Gathered before any callback runs, since game code in a callback may add or remove colliders
    // and so change the pair maps under an iterator.
    std::vector<Ending> endings;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->first.first == id || it->first.second == id) {
            // A pair's key holds two ids, and its record a low and a high side. This tells which
            // side is ours, so that the other collider and its flag are read from the opposite
            // one.
            const bool low = it->first.first == id;
            const TriggerPair& p = it->second;
            endings.push_back({low ? p.high : p.low, low ? it->first.second : it->first.first,
                               low ? p.highEntered : p.lowEntered, low ? p.lowEntered : p.highEntered});
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    // Solid contacts are forgotten without a callback; only trigger pairs are reported below.
    for (auto it = collisionPairs.begin(); it != collisionPairs.end();)
        it = (it->first.first == id || it->first.second == id) ? collisionPairs.erase(it) : std::next(it);

    Unplace(n);
    DetachFromBody(n);
    Unprobe(n);
    // The entry is emptied rather than erased, so the slots of the nodes after it stay right. Sync
    // skips empty entries.
    if (n->dirtySlot < dirtyStatics.size() && dirtyStatics[n->dirtySlot] == n) dirtyStatics[n->dirtySlot] = nullptr;
    n->object.reset();
    // A hole, closed at the next sync: removing a whole floor stays linear.
    if (n->slot < colliders.size() && colliders[n->slot].get() == n) {
        // This frees the node, so nothing after it may touch n. The slot stays behind as a hole,
        // and the positions of the other nodes do not shift.
        colliders[n->slot].reset();
        ++colliderHoles;
    }

    if (!notify || endings.empty()) return;
    // The collider itself hears about it only when just it was switched off: its
    // object is alive and active, so its other components are still listening.
    Ref<Collider> self(c);
    const bool selfHears = !c->IsEnabled() && c->gameObject() && c->gameObject()->activeInHierarchy() &&
                           !c->gameObject()->IsDestroyRequested() && !c->IsDestroyRequested();
    for (const Ending& e : endings) {
        // A callback may destroy this very collider, so the reference is tested again before each
        // delivery.
        if (!self) return;
        if (e.otherEntered && StillInWorld(e.other, e.otherId) && !e.other->gameObject()->IsDestroyRequested())
            DeliverTrigger(2, e.other.Get(), c);
        if (!self) return;
        if (selfHears && e.selfEntered && e.other) DeliverTrigger(2, c, e.other.Get());
    }
}

bool PhysicsWorld::Impl::StillInWorld(const Ref<Collider>& c, uint64_t id) {
    // Ids come from a counter and are not handed out again within a world. A collider that was
    // switched off and on during a callback has a new id and so counts as gone.
    Collider* p = c.Get();
    return p && p->node_ && p->node_->id == id;
}

// ---------------------------------------------------------------- filtering

bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* oa, const btCollisionObject* ob) const {
    const ObjectView a = View(oa), b = View(ob);
    // Static meets static never: a trigger sees only what moves with a body.
    if (!a.body && !b.body) return false;
    // Parts of the same body never meet, and that includes its triggers.
    if (a.body && a.body == b.body) return false;
    if ((a.body && !a.body->detect) || (b.body && !b.body->detect)) return false;
    if (!LayersMeet(a.layers, b.layers)) return false;
    // Triggers pass before the test for dynamic bodies, so they also notice kinematic ones. Two
    // solids need at least one dynamic body, because otherwise neither could be pushed.
    if (a.trigger || b.trigger) return true;
    const bool dynA = a.bodyObject && !a.body->kinematic;
    const bool dynB = b.bodyObject && !b.body->kinematic;
    return dynA || dynB;
}

bool PhysicsWorld::Impl::SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // The broad phase keeps trigger pairs, as PairAllowed lets them through. Refusing them here
    // keeps the narrow phase from working out contacts for them.
    if (a->getUserIndex() == detail::kColliderObject && static_cast<ColliderNode*>(a->getUserPointer())->trigger)
        return false;
    if (b->getUserIndex() == detail::kColliderObject && static_cast<ColliderNode*>(b->getUserPointer())->trigger)
        return false;
    return PairAllowed(a, b);
}

bool PhysicsWorld::Impl::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return impl->SolidPairAllowed(a, b);
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return impl->PairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                             static_cast<const btCollisionObject*>(b->m_clientObject));
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Impl::Sync(bool light) {
    if (light) {
        // Queries between steps: only what moved needs looking at, quickly. Static
        // colliders say so themselves; a trigger switch on one is read by the query.
        bool any = refilterAll || !dirtyStatics.empty();
        // Stops at the first difference found, as a single one is enough to call for the full
        // pass. Body settings such as mass are not compared here and do not trigger it.
        for (size_t i = 0; !any && i < bodies.size(); ++i) {
            const BodyNode* b = bodies[i].get();
            if (b->dirty || b->rb->gameObject()->transform()->Version() != b->version) any = true;
            for (const ColliderNode* n : b->colliders) {
                const GameObject* o = n->collider->gameObject();
                if (n->rehome || n->needsPlace || o->transform()->Version() != n->version ||
                    n->collider->isTrigger != n->trigger || o->layer() != n->layer) {
                    any = true;
                    break;
                }
            }
        }
        if (!any) return;
    }
    // Compacting visits the whole list, so it waits for more than 64 holes making up over half of
    // it: 60 holes in 100 slots stay, 66 in 130 are closed.
    if (colliderHoles > 64 && colliderHoles * 2 > colliders.size()) CompactColliders();
    if (refilterAll) {
        // Pairs are filtered when Bullet finds them; put everything back in so the
        // new layer matrix applies to pairs that already exist.
        refilterAll = false;
        for (auto& n : colliders) {
            if (!n) continue;
            Unplace(n.get());
            n->needsPlace = true;
            MarkDirty(n.get());
        }
        // Solids on a body share the body's proxy, so it is the body that has to leave and
        // re-enter for its pairs to be found again.
        for (auto& b : bodies) b->dirty = true;
    }

    for (auto& b : bodies) {
        const Rigidbody& rb = *b->rb;
        // Raised in the same way as in RebuildBody. Compared raw, a mass below the limit would
        // differ from the stored one at every sync and rebuild the body each time.
        const float mass = std::max(rb.mass, kMinMass);
        if (rb.isKinematic != b->kinematic || mass != b->mass || rb.constraints != b->constraints ||
            rb.detectCollisions != b->detect)
            b->dirty = true;
    }

    // Settled static colliders: a look at their fields, only when some collider
    // setting was assigned since the last look; what changed joins the dirty ones.
    if (detail::g_colliderEdits != seenEdits || otherProbes > 0) {
        // Collider classes other than the three known ones may have settings that do not count as
        // edits, so while one of them is probed the look is taken at every sync.
        seenEdits = detail::g_colliderEdits;
        constexpr size_t kAhead = 8;
        for (size_t i = 0; i < probes.size(); ++i) {
            // The colliders lie scattered in memory, so the one eight places ahead is fetched
            // while this one is compared.
            if (i + kAhead < probes.size()) __builtin_prefetch(&probes[i + kAhead].collider->isTrigger);
            if (!ProbeUnchanged(probes[i])) MarkDirty(probes[i].node);
        }
    }

    // The nodes to bring up to date, in the order they joined (the order Bullet
    // meets new objects in): the dirty static ones and every one on a body.
    syncNodes.clear();
    for (ColliderNode* n : dirtyStatics)
        if (n) syncNodes.push_back(n);
    for (auto& b : bodies) syncNodes.insert(syncNodes.end(), b->colliders.begin(), b->colliders.end());
    // Bodies and their colliders join in id order, so the list is mostly sorted already.
    const auto byId = [](const ColliderNode* x, const ColliderNode* y) { return x->id < y->id; };
    if (!std::is_sorted(syncNodes.begin(), syncNodes.end(), byId)) std::sort(syncNodes.begin(), syncNodes.end(), byId);
    // Ids are unique, so after sorting a node listed twice stands next to itself and is reduced to
    // one.
    syncNodes.erase(std::unique(syncNodes.begin(), syncNodes.end()), syncNodes.end());
    // Cleared before the nodes are worked on, so a node marked dirty in the meantime stays queued
    // for the next sync.
    dirtyStatics.clear();
    for (ColliderNode* n : syncNodes) {
        SyncNode(n);
        // Only static nodes are probed. Those on bodies go through SyncNode at every full sync,
        // where their settings are compared.
        if (n->body) Unprobe(n);
        else Probe(n);
    }
    syncNodes.clear();

    // Bodies come after their colliders, because SyncNode is what marks a body dirty or its bounds
    // stale. A rebuild also sets pose and bounds, so at most one of the three branches is needed.
    for (auto& bp : bodies) {
        BodyNode* b = bp.get();
        const uint64_t v = b->rb->transform()->Version();
        if (b->dirty) {
            RebuildBody(b);
        } else if (v != b->version) {
            // Moved by code: a teleport that keeps the velocity.
            PlaceBodyPose(b, BodyFrame(*b->rb));
        } else if (b->aabbDirty && b->inWorld) {
            dynamics.updateSingleAabb(b->body.get());
        }
        b->aabbDirty = false;
        b->version = v;
    }
}

// Brings one node up to date with its collider: body, shape, layer, centre and placement.
void PhysicsWorld::Impl::SyncNode(ColliderNode* n) {
    Collider* c = n->collider;
    n->dirty = false;
    const Transform* t = c->transform();
    const uint64_t v = t->Version();
    // A node not built yet counts as moved, so its body, scale and pose are filled in the first
    // time whatever its version says.
    bool moved = v != n->version || !n->built;
    n->version = v;
    if (moved || n->rehome) {
        BodyNode* nb = FindBody(c);
        if (nb != n->body) {
            Unplace(n);
            DetachFromBody(n);
            n->body = nb;
            if (nb) {
                auto& list = nb->colliders;
                // Inserted by id rather than at the end, so children of the body's shape keep the
                // order in which they joined even when a collider changes bodies.
                list.insert(
                    std::upper_bound(list.begin(), list.end(), n,
                                     [](const ColliderNode* x, const ColliderNode* y) { return x->id < y->id; }),
                    n);
                nb->dirty = true;
            }
            n->needsPlace = true;
            // The pose relative to the body is worked out again under the new body, even if the
            // collider stayed where it was in the world.
            moved = true;
        }
        n->rehome = false;
    }
    if (moved) n->scale = t->LossyScale();

    // Every assignment to a setting of our collider classes counts as an edit:
    // with none since this node last looked and no move, its shape, material
    // and centre are as built.
    const uint64_t edits = detail::g_colliderEdits;
    const bool unedited = !moved && n->seenEdits == edits && n->probeKind != detail::StaticProbe::kOther;
    n->seenEdits = edits;
    if (!unedited && (!n->built || c->Shape(n->scale) != n->shape || c->isTrigger != n->trigger ||
                      c->friction != n->friction || c->bounciness != n->bounciness)) {
        const ColliderShape shape = c->Shape(n->scale);
        // Comes before the old Bullet shape is replaced below, while the body or the broad phase
        // may still point at it.
        Unplace(n);
        if (n->body) n->body->dirty = true;
        n->shape = shape;
        n->trigger = c->isTrigger;
        n->friction = c->friction;
        n->bounciness = c->bounciness;
        n->btShape = MakeShape(shape);
        n->btShape->setUserPointer(n);
        // What the narrow phase kept was worked out from the old shape.
        n->placement.valid = false;
        n->worldBounds.valid = false;
        // The object is kept for reuse when there is one, so it has to be given the new shape; the
        // old one is already freed.
        if (n->object) n->object->setCollisionShape(n->btShape.get());
        n->built = true;
        n->needsPlace = true;
        moved = true;
    }
    const int layer = c->gameObject()->layer();
    if (layer != n->layer) {
        n->layer = layer;
        if (n->body && !n->trigger) {
            // A solid's layer is part of the body's layer mask, so the body is rebuilt. A collider
            // with its own object is taken out and put back, which lets the broad phase filter its
            // pairs again.
            n->body->dirty = true;
        } else if (!n->needsPlace) {
            Unplace(n);
            n->needsPlace = true;
        }
    }
    if (!unedited && c->center != n->center) {
        // A new centre only moves the collider; the shape is built around its own origin and stays
        // as it is.
        n->center = c->center;
        moved = true;
    }

    bool localChanged = false;
    if (moved || n->needsPlace) {
        n->world = ColliderFrame(*c, n->center);
        if (n->body) {
            // A collider at its own body's origin sits exactly there, not within rounding.
            const btTransform local = c->gameObject() == n->body->rb->gameObject() && n->center == Vector3{0, 0, 0}
                                          ? btTransform::getIdentity()
                                          : BodyFrame(*n->body->rb).inverse() * n->world;
            // Compared exactly: a body and its collider moving together usually leave this pose
            // alone, and then the compound needs no update.
            localChanged = !(local == n->local);
            n->local = local;
        }
    }
    if (n->needsPlace) {
        // Place sets the pose of an object itself and marks the body of a solid dirty, so the
        // cheaper updates below are for nodes that are already placed.
        Place(n);
    } else if (moved) {
        if (n->object && n->objectInWorld) {
            n->object->setWorldTransform(n->world);
            dynamics.updateSingleAabb(n->object.get());
        } else if (n->body && n->childIndex >= 0 && !n->body->dirty && localChanged) {
            if (n->body->direct) {
                n->body->dirty = true;  // no longer at the origin, perhaps: needs a compound
            } else {
                // Moving one child is much cheaper than a rebuild. The body's bounds are only
                // marked stale here, so several moved children cost a single update at the end of
                // the sync.
                n->body->compound->updateChildTransform(n->childIndex, n->local, true);
                n->body->aabbDirty = true;
            }
        }
    }
}

void PhysicsWorld::Impl::Probe(ColliderNode* n) {
    // As with the dirty list, a slot is believed only if the entry there points back at the node.
    // A node already probed refreshes its entry in place.
    if (n->probeSlot >= probes.size() || probes[n->probeSlot].node != n) {
        n->probeSlot = probes.size();
        probes.emplace_back();
        if (n->probeKind == detail::StaticProbe::kOther) ++otherProbes;
    }
    detail::StaticProbe& p = probes[n->probeSlot];
    const Collider* c = n->collider;
    p.collider = n->collider;
    p.node = n;
    p.kind = n->probeKind;
    p.trigger = c->isTrigger;
    p.friction = c->friction;
    p.bounciness = c->bounciness;
    p.center = c->center;
    switch (p.kind) {
        case detail::StaticProbe::kBox: p.size = static_cast<const BoxCollider*>(c)->size; break;
        case detail::StaticProbe::kSphere: p.radius = static_cast<const SphereCollider*>(c)->radius; break;
        case detail::StaticProbe::kCapsule: {
            const auto* k = static_cast<const CapsuleCollider*>(c);
            p.radius = k->radius;
            p.height = k->height;
            p.direction = k->direction;
            break;
        }
        default: break;
    }
}

void PhysicsWorld::Impl::Unprobe(ColliderNode* n) {
    const size_t i = n->probeSlot;
    // Reset before the check, so a node without a probe can be passed in freely; its slot is then
    // beyond the list.
    n->probeSlot = SIZE_MAX;
    if (i >= probes.size() || probes[i].node != n) return;
    if (probes[i].kind == detail::StaticProbe::kOther) --otherProbes;
    if (i + 1 != probes.size()) {
        // The last entry fills the gap, so removal does not shift the rest: with five probes,
        // taking out slot 1 moves slot 4 there. Order is free to change because Sync sorts the
        // nodes it collects.
        probes[i] = probes.back();
        probes[i].node->probeSlot = i;
    }
    probes.pop_back();
}

// Whether a settled static collider's fields are still those it was built from
// (its moves and layer changes it reports itself).
bool PhysicsWorld::Impl::ProbeUnchanged(const detail::StaticProbe& p) const {
    const Collider* c = p.collider;
    // Exact comparison is right even for floats, since the probe holds plain copies and nothing
    // was computed in between.
    if (c->isTrigger != p.trigger || c->friction != p.friction || c->bounciness != p.bounciness ||
        c->center != p.center)
        return false;
    switch (p.kind) {
        case detail::StaticProbe::kBox: return static_cast<const BoxCollider*>(c)->size == p.size;
        case detail::StaticProbe::kSphere: return static_cast<const SphereCollider*>(c)->radius == p.radius;
        case detail::StaticProbe::kCapsule: {
            const auto* k = static_cast<const CapsuleCollider*>(c);
            return k->radius == p.radius && k->height == p.height && k->direction == p.direction;
        }
        // With no known fields to compare, the whole shape is built again at the last synced
        // scale. A change of scale arrives separately, as a move.
        default: return c->Shape(p.node->scale) == p.node->shape;
    }
}

void PhysicsWorld::Impl::CompactColliders() {
    size_t w = 0;
    for (size_t r = 0; r < colliders.size(); ++r) {
        if (!colliders[r]) continue;
        // Each node's slot follows it to its new place, since RemoveCollider finds the owner
        // through it. The order is kept: with nodes in slots 0 and 2 and a hole in 1, the second
        // moves to slot 1.
        colliders[r]->slot = w;
        if (w != r) colliders[w] = std::move(colliders[r]);
        ++w;
    }
    colliders.resize(w);
    colliderHoles = 0;
}

void PhysicsWorld::Impl::PlaceBodyPose(BodyNode* b, const btTransform& pose) {
    b->body->setWorldTransform(pose);
    // Set together with the current pose, so the jump leaves no difference between them. For a
    // kinematic body Bullet would otherwise turn that difference into a velocity.
    b->body->setInterpolationWorldTransform(pose);
    // The world inertia depends on the rotation, so it is stale as soon as the pose changes.
    b->body->updateInertiaTensor();
    if (b->inWorld) dynamics.updateSingleAabb(b->body.get());
    for (ColliderNode* n : b->colliders) {
        // Triggers on the body follow from their stored local pose, without reading their own
        // transforms.
        n->world = pose * n->local;
        if (n->object && n->objectInWorld) {
            n->object->setWorldTransform(n->world);
            n->object->setInterpolationWorldTransform(n->world);
            dynamics.updateSingleAabb(n->object.get());
        }
    }
}

void PhysicsWorld::Impl::RebuildBody(BodyNode* b) {
    btRigidBody* body = b->body.get();
    // Bullet sorts bodies by kind and takes their bounds when they are added, so the body stays
    // out while its shape, mass and flags change and is added again at the end.
    if (b->inWorld) dynamics.removeRigidBody(body);
    b->inWorld = false;
    const Rigidbody& rb = *b->rb;

    // Solid colliders become the compound's children in the order they joined.
    auto compound = std::make_unique<detail::BodyCompoundShape>(true, static_cast<int>(b->colliders.size()));
    b->solids.clear();
    b->layers = 0;
    for (ColliderNode* n : b->colliders) {
        if (n->trigger || !n->btShape) {
            // Triggers are not part of the solid and keep their own objects, so they have no place
            // among the children.
            n->childIndex = -1;
            continue;
        }
        n->childIndex = static_cast<int>(b->solids.size());
        compound->addChildShape(n->local, n->btShape.get());
        b->solids.push_back(n);
        // One bit per layer: children on layers 0 and 3 give 1 + 8 = 9.
        b->layers |= 1u << n->layer;
    }
    // The common case, one collider at the body's origin, skips the compound:
    // convex pairs are much cheaper for Bullet than compound ones.
    b->direct = b->solids.size() == 1 && b->solids.front()->local == btTransform::getIdentity();
    if (b->solids.empty()) body->setCollisionShape(&b->emptyShape);
    else if (b->direct) body->setCollisionShape(b->solids.front()->btShape.get());
    else body->setCollisionShape(compound.get());
    // The previous compound is freed by this assignment, which is why the body has been pointed at
    // its new shape first.
    b->compound = std::move(compound);

    b->kinematic = rb.isKinematic;
    b->mass = std::max(rb.mass, kMinMass);
    b->constraints = rb.constraints;
    b->detect = rb.detectCollisions;
    if (rb.mass < kMinMass)
        Log::Once(LogLevel::Warning, "rbmass:" + rb.name(),
                  Log::Concat("rigidbody mass ", rb.mass, " on '", rb.name(), "' raised to ", kMinMass));

    // Both bits are cleared first because Bullet sets the static one itself when a mass of 0 is
    // given, as happens below for kinematic bodies. A body turned dynamic again must not keep it.
    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b->kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        // With zero mass Bullet uses an inverse mass of 0, so no contact can push the body.
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body->setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // A solid cube of side 1 has inertia m * (1 + 1) / 12 = m / 6 about each axis; mass 3
        // gives 0.5.
        if (b->solids.empty()) {
            // No solid to measure: a unit cube's inertia keeps torques sensible.
            inertia.setValue(b->mass / 6, b->mass / 6, b->mass / 6);
        } else {
            body->getCollisionShape()->calculateLocalInertia(b->mass, inertia);
        }
        body->setMassProps(b->mass, inertia);
    }
    body->setLinearFactor(AxisMask(b->constraints, RigidbodyConstraints::FreezePositionX,
                                   RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ));
    body->setAngularFactor(AxisMask(b->constraints, RigidbodyConstraints::FreezeRotationX,
                                    RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ));
    body->setDamping(0, 0);
    body->setFlags(BT_DISABLE_WORLD_GRAVITY);  // and no implicit gyroscopic term
    body->setGravity(btVector3(0, 0, 0));
    // A Bullet body has one friction and one bounciness, so the solid that joined first speaks for
    // all of them. Without solids these match a collider's defaults.
    body->setFriction(b->solids.empty() ? 0.6f : b->solids.front()->friction);
    body->setRestitution(b->solids.empty() ? 0.0f : b->solids.front()->bounciness);
    body->forceActivationState(DISABLE_DEACTIVATION);
    // Velocities live in the component between steps, so a rebuild in the middle of a movement
    // does not stop the body.
    body->setLinearVelocity(detail::ToBt(rb.velocity_));
    body->setAngularVelocity(detail::ToBt(rb.angularVelocity_));

    // Triggers on the body are put back too, so the new filtering applies to them.
    for (ColliderNode* n : b->colliders)
        if (n->object && n->objectInWorld) {
            RemoveObject(n);
            n->needsPlace = true;
        }

    // A kinematic body without solids has nothing to collide with, so it stays out of Bullet's
    // world. Step does the one thing it still needs, which is working out its velocity from its
    // motion.
    b->loose = b->kinematic && b->solids.empty();
    if (!b->loose) {
        dynamics.addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        body->setGravity(btVector3(0, 0, 0));
        b->inWorld = true;
    }
    b->dirty = false;
    // Gives the triggers their world poses, which Place then copies into their objects; the order
    // of these two steps matters.
    PlaceBodyPose(b, BodyFrame(rb));
    for (ColliderNode* n : b->colliders)
        if (n->needsPlace) Place(n);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Impl::IntegrateVelocities(float dt) {
    for (auto& bp : bodies) {
        BodyNode* b = bp.get();
        Rigidbody& rb = *b->rb;
        btRigidBody* body = b->body.get();
        b->writeTransform = false;
        if (b->kinematic) {
            // A requested move of a kinematic body is applied here but shown in its transform only
            // after the step, by WriteBack.
            if (rb.movePosition_ || rb.moveRotation_) {
                const btTransform& cur = body->getWorldTransform();
                btTransform target = cur;
                if (rb.movePosition_) target.setOrigin(detail::ToBt(*rb.movePosition_));
                if (rb.moveRotation_) target.setRotation(detail::ToBtRotation(*rb.moveRotation_));
                // Only the current pose moves: Bullet reads the step's velocity off the difference.
                body->setWorldTransform(target);
                b->writeTransform = true;
            }
        } else {
            if (rb.movePosition_ || rb.moveRotation_) {
                btTransform target = body->getWorldTransform();
                if (rb.movePosition_) target.setOrigin(detail::ToBt(*rb.movePosition_));
                if (rb.moveRotation_) target.setRotation(detail::ToBtRotation(*rb.moveRotation_));
                // For a dynamic body the request is a teleport: both poses change, so the jump
                // adds nothing to the velocity.
                PlaceBodyPose(b, target);
            }
            const float m = b->mass;
            const Vector3 g = rb.useGravity ? gravity : Vector3{0, 0, 0};
            // Changes and impulses act at once, accelerations and forces over dt. With mass 2, an
            // impulse of 4 and a force of 10 at dt 0.02 add 4 / 2 + 10 / 2 * 0.02 = 2.1.
            Vector3 v =
                rb.velocity_ + rb.velocityChange_ + rb.impulse_ / m + (rb.acceleration_ + rb.force_ / m + g) * dt;
            // Our drag law; a drag of 1/dt or more stops the body instead of turning it round.
            const float keep = std::max(0.0f, 1.0f - std::max(0.0f, rb.drag) * dt);
            // Applied after this step's forces, so they are damped too. Drag 2 at dt 0.02 keeps
            // 0.96 of the velocity, while drag 60 would give -0.2 and is held at 0.
            v *= keep;
            // Multiplies the whole velocity, not just what was added, so speed set by code along a
            // frozen axis is dropped as well.
            const btVector3 lf = body->getLinearFactor();
            v = Vector3{v.x * static_cast<float>(lf.x()), v.y * static_cast<float>(lf.y()),
                        v.z * static_cast<float>(lf.z())};

            Vector3 w = rb.angularVelocity_ + rb.angularVelocityChange_ + rb.angularAcceleration_ * dt;
            if (rb.torque_ != Vector3{0, 0, 0} || rb.angularImpulse_ != Vector3{0, 0, 0}) {
                // Brings the world inertia up to the current rotation before it is used; bodies
                // without torque skip the cost.
                body->updateInertiaTensor();
                w += detail::FromBt(body->getInvInertiaTensorWorld() *
                                    detail::ToBt(rb.torque_ * dt + rb.angularImpulse_));
            }
            w *= std::max(0.0f, 1.0f - std::max(0.0f, rb.angularDrag) * dt);
            const btVector3 af = body->getAngularFactor();
            w = Vector3{w.x * static_cast<float>(af.x()), w.y * static_cast<float>(af.y()),
                        w.z * static_cast<float>(af.z())};

            body->setLinearVelocity(detail::ToBt(v));
            body->setAngularVelocity(detail::ToBt(w));
            // The velocity before contacts are solved, kept because the solver overwrites the
            // body's own.
            b->preVelocity = detail::ToBt(v);
        }
        // Forces are already part of the velocity, so anything left in Bullet's accumulators would
        // count twice.
        body->clearForces();
        // Taken after any requested move, so WriteBack puts frozen axes back to where the move
        // left them, not to where they were before it.
        b->prePose = body->getWorldTransform();
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        // Each force or impulse counts for one step; a lasting push has to be added again before
        // every step.
        rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vector3{0, 0, 0};
        rb.torque_ = rb.angularImpulse_ = rb.angularAcceleration_ = rb.angularVelocityChange_ = Vector3{0, 0, 0};
    }
}

Quaternion detail::BodyNode::RotationOf(const btMatrix3x3& basis) {
    // The quaternion is extracted only when the basis differs in its bits. A resting body
    // therefore writes the identical rotation each step, with no conversion and no rounding drift.
    if (!writtenKnown || !SameBits(basis, writtenBasis)) {
        btQuaternion q;
        basis.getRotation(q);
        writtenBasis = basis;
        writtenRotation = FromBt(q);
        writtenKnown = true;
    }
    return writtenRotation;
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyNode* b = bp.get();
        Rigidbody& rb = *b->rb;
        btRigidBody* body = b->body.get();
        Transform* t = rb.transform();
        if (b->kinematic) {
            // Bullet worked these out from the pose difference, so code reading a kinematic body's
            // velocity sees the motion it asked for.
            rb.velocity_ = detail::FromBt(body->getLinearVelocity());
            rb.angularVelocity_ = detail::FromBt(body->getAngularVelocity());
            b->preVelocity = body->getLinearVelocity();
            // Without a requested move the transform is left alone, as its own value is the source
            // of the pose.
            if (b->writeTransform) {
                const btTransform& pose = body->getWorldTransform();
                t->SetPositionAndRotation(detail::FromBt(pose.getOrigin()), b->RotationOf(pose.getBasis()));
            }
        } else {
            btTransform pose = body->getWorldTransform();
            btVector3 v = body->getLinearVelocity();
            btVector3 w = body->getAngularVelocity();
            // Frozen axes stay exactly where they were, whatever the solver did.
            bool restored = false;
            const RigidbodyConstraints c = b->constraints;
            if (c != RigidbodyConstraints::None) {
                btVector3 o = pose.getOrigin();
                const btVector3& po = b->prePose.getOrigin();
                const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezePositionX,
                                                      RigidbodyConstraints::FreezePositionY,
                                                      RigidbodyConstraints::FreezePositionZ};
                for (int i = 0; i < 3; ++i)
                    if (HasAny(c, axes[i])) {
                        // Position and velocity are both reset: the first undoes the solver's
                        // push, the second keeps it from returning in the next step.
                        o[i] = po[i];
                        v[i] = 0;
                        restored = true;
                    }
                pose.setOrigin(o);
                const RigidbodyConstraints rot[3] = {RigidbodyConstraints::FreezeRotationX,
                                                     RigidbodyConstraints::FreezeRotationY,
                                                     RigidbodyConstraints::FreezeRotationZ};
                for (int i = 0; i < 3; ++i)
                    if (HasAny(c, rot[i])) w[i] = 0;
                // The rotation can be put back as a whole only when all three axes are frozen.
                // With one or two frozen just their spin is cleared.
                if ((c & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) {
                    pose.setBasis(b->prePose.getBasis());
                    restored = true;
                }
                if (restored) {
                    body->setWorldTransform(pose);
                    body->setInterpolationWorldTransform(pose);
                    body->setLinearVelocity(v);
                    body->setAngularVelocity(w);
                }
            }
            rb.velocity_ = detail::FromBt(v);
            rb.angularVelocity_ = detail::FromBt(w);
            t->SetPositionAndRotation(detail::FromBt(pose.getOrigin()), b->RotationOf(pose.getBasis()));
        }
        // Read after our own write, so the next sync does not mistake it for a move made by code
        // and teleport the body.
        b->version = t->Version();
        const btTransform& pose = body->getWorldTransform();
        for (ColliderNode* n : b->colliders) {
            // The collider's transform may have moved along with the body's, and recording its
            // version spares the next sync that work too.
            n->version = n->collider->transform()->Version();
            n->world = pose * n->local;
            // The narrow phase of the next step places a compound child just so.
            if (n->childIndex >= 0 && !b->direct) n->placement.Set(pose, n->local, n->world);
            if (n->object && n->objectInWorld) {
                n->object->setWorldTransform(n->world);
                n->object->setInterpolationWorldTransform(n->world);
            }
        }
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    // Written this way round so that a dt that is not a number is turned away along with zero and
    // negative ones.
    if (!(dt > 0)) return;
    // Comes first, so the velocities are worked out with current masses, constraints and poses.
    Sync();
    IntegrateVelocities(dt);
    // What Bullet's step does for a kinematic body first, done here for those kept out of it.
    if (!btFuzzyZero(dt))
        for (auto& b : bodies)
            if (b->loose && !b->inWorld) b->body->saveKinematicState(dt);
    // One Bullet step of exactly dt (variable-step mode), never interpolated.
    dynamics.stepSimulation(dt, 0);
    // Poses reach the transforms before the bounds are refreshed, because this is also where
    // triggers are moved along with their bodies.
    WriteBack();
    // Bounds and pairs as the bodies now stand, for the trigger tests and the
    // queries that game code makes before the next step.
    dynamics.updateAabbs();
    // Pairs are found by overlapping bounds, so it has to follow the update of the bounds.
    dynamics.computeOverlappingPairs();
    ScanContacts(dt);
}

}  // namespace engine
