// Trigger overlaps and collision contacts after each step, and the messages
// they send. Callbacks may create, disable or destroy anything, so every event
// is checked against the live pair tables and handles just before it is sent.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SegmentDistance.h"
#include "engine/physics/ShapeBounds.h"

namespace engine {

using detail::BodyNode;
using detail::ColliderNode;
using detail::PairKey;
using detail::SegmentBoxDistance2;
using detail::SegmentSegmentDistance2;

namespace {

enum Hook { kEnter = 0, kStay = 1, kExit = 2 };

// Solid pairs count as touching from this gap on: Bullet's solver stops bodies
// a hair apart.
constexpr btScalar kContactSlop = 0.01f;
// A touching pair lasts until the two are this far apart (bounds to bounds).
// Bullet drops a resting contact whenever a body hovers a hair above the other,
// so the manifold alone would make a resting body enter again and again.
constexpr btScalar kContactKeep = 0.05f;

Collision MakeCollision(Collider* self, Collider* other, const std::vector<PhysicsWorld::Impl::RawPoint>& points,
                        bool selfIsLow, const btVector3& selfVelocity, const btVector3& otherVelocity) {
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    c.transform = other->transform();
    c.relativeVelocity = detail::FromBt(otherVelocity - selfVelocity);
    btVector3 sum(0, 0, 0);
    for (const PhysicsWorld::Impl::RawPoint& p : points) {
        if (p.distance >= kContactSlop) continue;
        ContactPoint cp;
        cp.point = detail::FromBt((p.onLow + p.onHigh) * btScalar(0.5));
        const btVector3 n = selfIsLow ? p.normalToLow : -p.normalToLow;
        cp.normal = detail::FromBt(n);
        cp.separation = static_cast<float>(p.distance);
        cp.thisCollider = self;
        cp.otherCollider = other;
        sum += n;
        c.contacts.push_back(cp);
    }
    if (sum.length2() > 0) c.normal = detail::FromBt(sum.normalized());
    return c;
}

}  // namespace

PhysicsWorld::Impl::ColliderNode* PhysicsWorld::Impl::ChildNode(const ObjectView& v, int index) const {
    if (!v.bodyObject) return v.collider;
    const auto& solids = v.body->solids;
    if (solids.empty()) return nullptr;
    if (index >= 0 && index < static_cast<int>(solids.size())) return solids[static_cast<size_t>(index)];
    return solids.front();
}

btVector3 PhysicsWorld::Impl::OwnerVelocity(const ColliderNode* n) const {
    return n->body ? n->body->preVelocity : btVector3(0, 0, 0);
}

namespace {

// Against an unrotated box (room triggers, wall chips) the other's bounds often
// settle it: wholly inside overlaps, wholly outside does not. 1 and 0 are the
// answer, -1 means ask GJK.
int BoxBoundsTest(const ColliderNode* box, const btVector3& otherMin, const btVector3& otherMax) {
    if (box->shape.type != ColliderType::Box || box->world.getBasis() != btMatrix3x3::getIdentity()) return -1;
    const btVector3 h = detail::ToBt(box->shape.halfExtents);
    const btVector3 lo = box->world.getOrigin() - h, hi = box->world.getOrigin() + h;
    if (!TestAabbAgainstAabb2(lo, hi, otherMin, otherMax)) return 0;
    const bool inside = lo.x() <= otherMin.x() && lo.y() <= otherMin.y() && lo.z() <= otherMin.z() &&
                        otherMax.x() <= hi.x() && otherMax.y() <= hi.y() && otherMax.z() <= hi.z();
    return inside ? 1 : -1;
}

// A sphere is a capsule with no segment: both reduce to a segment and a radius.
void CoreSegment(const ColliderNode* n, btVector3& p0, btVector3& p1, btScalar& r) {
    const btVector3 c = n->world.getOrigin();
    r = n->shape.radius;
    if (n->shape.type == ColliderType::Capsule) {
        const btVector3 axis = n->world.getBasis().getColumn(n->shape.axis) * n->shape.halfSegment;
        p0 = c - axis;
        p1 = c + axis;
    } else {
        p0 = p1 = c;
    }
}

}  // namespace

bool PhysicsWorld::Impl::Overlaps(const ColliderNode* a, const ColliderNode* b) {
    // Spheres, capsules and boxes against each other exactly; only box against
    // box goes to GJK.
    const bool roundA = a->shape.type != ColliderType::Box, roundB = b->shape.type != ColliderType::Box;
    if (roundA || roundB) {
        const ColliderNode* round = roundA ? a : b;
        const ColliderNode* other = roundA ? b : a;
        btVector3 p0, p1;
        btScalar r;
        CoreSegment(round, p0, p1, r);
        if (other->shape.type == ColliderType::Box) {
            const btTransform inv = other->world.inverse();
            const btScalar d2 = SegmentBoxDistance2(inv * p0, inv * p1, detail::ToBt(other->shape.halfExtents));
            return d2 <= r * r;
        }
        btVector3 q0, q1;
        btScalar rq;
        CoreSegment(other, q0, q1, rq);
        return SegmentSegmentDistance2(p0, p1, q0, q1) <= (r + rq) * (r + rq);
    }
    btVector3 minA, maxA, minB, maxB;
    detail::ShapeAabb(a->btShape.get(), a->world, minA, maxA);
    detail::ShapeAabb(b->btShape.get(), b->world, minB, maxB);
    if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) return false;
    int quick = BoxBoundsTest(a, minB, maxB);
    if (quick < 0) quick = BoxBoundsTest(b, minA, maxA);
    if (quick >= 0) return quick == 1;
    const auto* sa = static_cast<const btBoxShape*>(a->btShape.get());
    const auto* sb = static_cast<const btBoxShape*>(b->btShape.get());
    // A pair that stands exactly as it stood at the last scan gets the answer
    // GJK gave then: the same input gives GJK the same result.
    GjkRecord rec{a->id,
                  b->id,
                  a->world,
                  b->world,
                  sa->getHalfExtentsWithoutMargin(),
                  sb->getHalfExtentsWithoutMargin(),
                  sa->getMargin(),
                  sb->getMargin(),
                  false};
    const auto known = std::lower_bound(gjkSeen.begin(), gjkSeen.end(), rec, GjkRecord::Before);
    if (known != gjkSeen.end() && known->idA == rec.idA && known->idB == rec.idB && known->SameInput(rec)) {
        rec.overlaps = known->overlaps;
    } else {
        btVector3 guess = b->world.getOrigin() - a->world.getOrigin();
        if (guess.length2() < btScalar(1e-12)) guess.setValue(1, 0, 0);
        btGjkEpaSolver2::sResults r;
        // Distance works on the shapes without their margins; a failure means the cores meet.
        rec.overlaps = !btGjkEpaSolver2::Distance(sa, a->world, sb, b->world, guess, r) ||
                       r.distance <= sa->getMargin() + sb->getMargin();
    }
    gjkNext.push_back(rec);
    return rec.overlaps;
}

btCollisionObject* PhysicsWorld::Impl::ObjectOf(const ColliderNode* n) const {
    if (n->object && n->objectInWorld) return n->object.get();
    if (n->body && n->childIndex >= 0 && n->body->inWorld) return n->body->body.get();
    return nullptr;
}

// Whether a touching pair may still count as touching: both in the world, the
// filter still lets them meet, and their bounds are within kContactKeep.
bool PhysicsWorld::Impl::StillNear(const ColliderNode* a, const ColliderNode* b) {
    const btCollisionObject* oa = ObjectOf(a);
    const btCollisionObject* ob = ObjectOf(b);
    if (!oa || !ob || !SolidPairAllowed(oa, ob)) return false;
    if (!LayersMeet(1u << a->layer, 1u << b->layer)) return false;
    btVector3 minA, maxA, minB, maxB;
    detail::ShapeAabb(a->btShape.get(), a->world, minA, maxA);
    detail::ShapeAabb(b->btShape.get(), b->world, minB, maxB);
    const btVector3 keep(kContactKeep, kContactKeep, kContactKeep);
    return TestAabbAgainstAabb2(minA - keep, maxA + keep, minB, maxB);
}

void PhysicsWorld::Impl::ScanContacts(float) {
    // Triggers: every broad-phase pair with a trigger side, tested collider by collider.
    std::vector<TriggerHit>& hits = scanTriggers;
    hits.clear();
    btBroadphasePairArray& pairs = dynamics.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* oa = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        // A trigger's object is placed with no contact response, so the flags
        // tell the trigger pairs apart without reaching for the colliders.
        if (!((oa->getCollisionFlags() | ob->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;
        if (!PairAllowed(oa, ob)) continue;
        scanSideA.clear();
        scanSideB.clear();
        NodesOf(oa, scanSideA);
        NodesOf(ob, scanSideB);
        for (ColliderNode* na : scanSideA)
            for (ColliderNode* nb : scanSideB) {
                if (!LayersMeet(1u << na->layer, 1u << nb->layer)) continue;
                if (!Overlaps(na, nb)) continue;
                if (na->id < nb->id) hits.push_back({detail::MakeKey(na->id, nb->id), na, nb});
                else hits.push_back({detail::MakeKey(na->id, nb->id), nb, na});
            }
    }
    // What GJK answered this scan, for the next one; pairs not asked again are forgotten.
    std::sort(gjkNext.begin(), gjkNext.end(), GjkRecord::Before);
    gjkSeen.swap(gjkNext);
    gjkNext.clear();
    std::sort(hits.begin(), hits.end(), [](const TriggerHit& x, const TriggerHit& y) { return x.key < y.key; });
    hits.erase(
        std::unique(hits.begin(), hits.end(), [](const TriggerHit& x, const TriggerHit& y) { return x.key == y.key; }),
        hits.end());

    // Walk the sorted overlaps and the sorted pair table side by side.
    std::vector<TriggerEvent>& triggerEvents = scanTriggerEvents;
    triggerEvents.clear();
    {
        auto it = triggerPairs.begin();
        size_t i = 0;
        while (i < hits.size() || it != triggerPairs.end()) {
            if (it == triggerPairs.end() || (i < hits.size() && hits[i].key < it->first)) {
                TriggerPair p;
                p.low = hits[i].low->collider;
                p.high = hits[i].high->collider;
                triggerEvents.push_back({kEnter, hits[i].key, p.low, p.high, false, false});
                triggerPairs.emplace_hint(it, hits[i].key, std::move(p));
                ++i;
            } else if (i >= hits.size() || it->first < hits[i].key) {
                triggerEvents.push_back(
                    {kExit, it->first, it->second.low, it->second.high, it->second.lowEntered, it->second.highEntered});
                it = triggerPairs.erase(it);
            } else {
                triggerEvents.push_back({kStay, it->first, it->second.low, it->second.high, false, false});
                ++it;
                ++i;
            }
        }
    }

    // Collisions: Bullet's contact manifolds, split per collider by compound child index.
    std::vector<ContactHit>& contacts = scanContacts;
    contacts.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        if (!SolidPairAllowed(m->getBody0(), m->getBody1())) continue;
        const ObjectView a = View(m->getBody0()), b = View(m->getBody1());
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderNode* na = ChildNode(a, pt.m_index0);
            ColliderNode* nb = ChildNode(b, pt.m_index1);
            if (!na || !nb || na == nb) continue;
            const bool aLow = na->id < nb->id;
            ContactHit h;
            h.key = detail::MakeKey(na->id, nb->id);
            h.order = contacts.size();
            h.low = aLow ? na : nb;
            h.high = aLow ? nb : na;
            h.point.onLow = aLow ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
            h.point.onHigh = aLow ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
            h.point.normalToLow = aLow ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            h.point.distance = pt.getDistance();
            contacts.push_back(h);
        }
    }
    // Sorted by pair through small records, then laid out once in that order.
    scanContactOrder.clear();
    for (size_t k = 0; k < contacts.size(); ++k) scanContactOrder.push_back({contacts[k].key, k});
    std::sort(scanContactOrder.begin(), scanContactOrder.end(), [](const ContactRef& x, const ContactRef& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    scanContactsSorted.clear();
    for (const ContactRef& r : scanContactOrder) scanContactsSorted.push_back(contacts[r.order]);
    contacts.swap(scanContactsSorted);

    std::vector<CollisionEvent>& collisionEvents = scanCollisionEvents;
    collisionEvents.clear();
    {
        auto it = collisionPairs.begin();
        size_t i = 0;
        while (i < contacts.size() || it != collisionPairs.end()) {
            if (i < contacts.size() && (it == collisionPairs.end() || !(it->first < contacts[i].key))) {
                // One collider pair's points: contacts[i, j).
                size_t j = i;
                bool touches = false;
                while (j < contacts.size() && contacts[j].key == contacts[i].key) {
                    touches = touches || contacts[j].point.distance < kContactSlop;
                    ++j;
                }
                const bool known = it != collisionPairs.end() && it->first == contacts[i].key;
                if (known) {
                    ++it;
                } else if (touches) {
                    CollisionEvent e;
                    e.key = contacts[i].key;
                    e.low = contacts[i].low->collider;
                    e.high = contacts[i].high->collider;
                    e.lowVelocity = OwnerVelocity(contacts[i].low);
                    e.highVelocity = OwnerVelocity(contacts[i].high);
                    for (size_t k = i; k < j; ++k) e.points.push_back(contacts[k].point);
                    collisionEvents.push_back(std::move(e));
                    collisionPairs.emplace_hint(it, contacts[i].key, CollisionPair{contacts[i].low, contacts[i].high});
                }
                i = j;
            } else {
                // Known pair with no points this step: it lasts while the two stay close.
                it = StillNear(it->second.low, it->second.high) ? std::next(it) : collisionPairs.erase(it);
            }
        }
    }

    // Messages, after all bookkeeping: exits, enters and stays in pair order, then collisions.
    for (const TriggerEvent& e : triggerEvents) {
        if (e.hook == kExit) {
            if (e.lowEntered && e.low && e.high) DeliverTrigger(kExit, e.low.Get(), e.high.Get());
            if (e.highEntered && e.low && e.high) DeliverTrigger(kExit, e.high.Get(), e.low.Get());
            continue;
        }
        auto it = triggerPairs.find(e.key);
        if (it == triggerPairs.end() || !e.low || !e.high) continue;
        if (e.hook == kEnter) it->second.lowEntered = true;
        if (it->second.lowEntered) DeliverTrigger(e.hook, e.low.Get(), e.high.Get());
        it = triggerPairs.find(e.key);
        if (it == triggerPairs.end() || !e.low || !e.high) continue;
        if (e.hook == kEnter) it->second.highEntered = true;
        if (it->second.highEntered) DeliverTrigger(e.hook, e.high.Get(), e.low.Get());
    }
    for (const CollisionEvent& e : collisionEvents) {
        if (!collisionPairs.count(e.key) || !e.low || !e.high) continue;
        DeliverCollision(e.low.Get(),
                         MakeCollision(e.low.Get(), e.high.Get(), e.points, true, e.lowVelocity, e.highVelocity));
        if (!collisionPairs.count(e.key) || !e.low || !e.high) continue;
        DeliverCollision(e.high.Get(),
                         MakeCollision(e.high.Get(), e.low.Get(), e.points, false, e.highVelocity, e.lowVelocity));
    }
    triggerEvents.clear();
    collisionEvents.clear();
}

namespace {

// The components of one receiving object, taken before the first call. Within a
// fixed step components are freed only with their whole object (DestroyImmediate;
// Destroy waits for the end of the frame), so the object's handle guards them.
// The transform (always first) has no contact hooks and is left out: it is the
// one component that can be swapped out in place.
struct Receivers {
    Ref<GameObject> object;
    // Most objects carry a handful of components: those stay off the heap, as
    // every stay of every touching pair comes through here each step.
    static constexpr size_t kInline = 12;
    Component* few[kInline];
    std::vector<Component*> many;
    Component** begin_ = few;
    size_t count = 0;
    explicit Receivers(GameObject* o) : object(o) {
        if (!o) return;
        const auto& cs = o->components();
        if (cs.size() > kInline + 1) {
            many.reserve(cs.size());
            begin_ = nullptr;
        }
        for (size_t i = 1; i < cs.size(); ++i)
            if (cs[i]->gameObject() == o) {
                if (begin_) few[count] = cs[i].get();
                else many.push_back(cs[i].get());
                ++count;
            }
        if (!begin_) begin_ = many.data();
    }
    Receivers(const Receivers&) = delete;
    Receivers& operator=(const Receivers&) = delete;
    Component* const* begin() const { return begin_; }
    Component* const* end() const { return begin_ + count; }
};

// The collider's object and, when different, its body's object.
template <typename Call>
void ForEachReceiver(GameObject* own, GameObject* bodyObject, const Ref<Collider>& other, Call call) {
    if (!own) return;
    Receivers first(own);
    Receivers second(bodyObject != own ? bodyObject : nullptr);
    for (Receivers* r : {&first, &second})
        for (Component* c : *r) {
            if (!r->object || !other) return;
            call(c, other.Get());
        }
}

}  // namespace

GameObject* PhysicsWorld::Impl::BodyObjectOf(Collider* c) const {
    Rigidbody* rb = nullptr;
    if (const ColliderNode* n = c->node_; n && n->owner == this) {
        // A static collider may have gained a body since the last sync: asked, not assumed.
        const BodyNode* b = n->body ? n->body : FindBody(c);
        rb = b ? b->rb : nullptr;
    } else {
        rb = c->attachedRigidbody();
    }
    return rb ? rb->gameObject() : nullptr;
}

void PhysicsWorld::Impl::DeliverTrigger(int hook, Collider* receiver, Collider* other) {
    ForEachReceiver(receiver->gameObject(), BodyObjectOf(receiver), Ref<Collider>(other),
                    [hook](Component* c, Collider* o) {
                        if (hook == kEnter) c->OnTriggerEnter(o);
                        else if (hook == kStay) c->OnTriggerStay(o);
                        else c->OnTriggerExit(o);
                    });
}

void PhysicsWorld::Impl::DeliverCollision(Collider* receiver, const Collision& collision) {
    ForEachReceiver(receiver->gameObject(), BodyObjectOf(receiver), Ref<Collider>(collision.collider),
                    [&collision](Component* c, Collider*) { c->OnCollisionEnter(collision); });
}

}  // namespace engine
