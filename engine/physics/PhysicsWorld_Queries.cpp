// Ray casts and overlap tests: Bullet's broad phase finds the candidates, our
// exact shape tests decide (see ColliderShape).
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using detail::ColliderNode;

namespace {

// `out` must be set before the test starts. Returning true keeps the traversal going, so the list
// ends up holding each object whose bounds the ray meets, including ones whose shapes it misses.
struct RayCollector : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct BoxCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// A body's object stands for all its solids, so one entry can add many colliders; any other object
// adds its single one. Appending lets a query flatten its whole candidate list into one.
void PhysicsWorld::Impl::NodesOf(const btCollisionObject* o, std::vector<ColliderNode*>& out) const {
    const ObjectView v = View(o);
    if (v.bodyObject) out.insert(out.end(), v.body->solids.begin(), v.body->solids.end());
    else out.push_back(v.collider);
}

RaycastHit PhysicsWorld::Impl::MakeHit(const ColliderNode* n, float t, Vector3 point, Vector3 normal) const {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = t;
    h.collider = n->collider;
    h.rigidbody = n->body ? n->body->rb : nullptr;
    h.transform = h.rigidbody ? h.rigidbody->transform() : n->collider->transform();
    return h;
}

bool PhysicsWorld::Impl::QueryRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers,
                                  bool all, std::vector<RaycastHit>& hits) {
    Sync(true);
    hits.clear();
    const float len = glm::length(direction);
    // Negated comparisons also reject NaN, which a plain <= would let through. An infinite
    // maxDistance passes and is shortened below.
    if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !Finite(origin) || !Finite(direction)) return false;
    const Vector3 d = direction / len;

    // An endless ray only needs to reach past the far side of everything there is.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // The farthest corner of the world bounds sets the length, bits 0 to 2 of i choosing its x, y
    // and z. With bounds of -10 to 10 on each axis and the origin at zero, reach is about 17.3, so
    // an infinite ray ends at 18.3, a finite point.
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
        const btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        reach = std::max(reach, static_cast<float>((corner - detail::ToBt(origin)).length()));
    }
    const float far = std::min(maxDistance, reach + 1.0f);

    const btVector3 from = detail::ToBt(origin);
    const btVector3 to = detail::ToBt(origin + d * far);
    RayCollector cb;
    scratchObjects.clear();
    cb.out = &scratchObjects;
    const btVector3 rd = detail::ToBt(d);
    // An axis the ray does not move along gets a huge finite inverse instead of a division by
    // zero. The signs tell Bullet which face of a box comes first on each axis, and m_lambda_max
    // equals the ray's length because rd is a unit vector.
    for (int i = 0; i < 3; ++i) cb.m_rayDirectionInverse[i] = rd[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / rd[i];
    cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0;
    cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0;
    cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0;
    cb.m_lambda_max = rd.dot(to - from);
    broadphase.rayTest(from, to, cb);

    std::vector<std::pair<uint64_t, RaycastHit>> found;
    scratchNodes.clear();
    for (const btCollisionObject* o : scratchObjects) NodesOf(o, scratchNodes);
    for (const ColliderNode* n : scratchNodes) {
        // Shifting unsigned brings in no sign bits, so a mask of -1 accepts all layers and 5
        // (binary 101) accepts 0 and 2.
        if (((static_cast<uint32_t>(layerMask) >> n->layer) & 1u) == 0) continue;
        // The collider's own flag: a switch to trigger counts from the next query on.
        if (n->collider->isTrigger && !hitTriggers) continue;
        // The ray is moved into the collider's frame. Rotation and translation keep lengths, so
        // the t found there is also the world distance; the direction takes only the basis, since
        // a translation would bend it.
        const btTransform inv = n->world.inverse();
        const Vector3 lo3 = detail::FromBt(inv * from);
        const Vector3 ld = detail::FromBt(inv.getBasis() * rd);
        float t = 0;
        Vector3 ln{0, 0, 0};
        if (!n->shape.Raycast(lo3, ld, far, t, ln)) continue;
        const Vector3 normal = detail::FromBt(n->world.getBasis() * detail::ToBt(ln));
        found.emplace_back(n->id, MakeHit(n, t, origin + d * t, normal));
    }
    // Ties on distance go to the lower id, so the hit kept for a single cast does not depend on
    // broad-phase order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
    });
    if (!all && found.size() > 1) found.resize(1);
    for (auto& f : found) hits.push_back(f.second);
    return !hits.empty();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                           bool hitTriggers) {
    std::vector<RaycastHit> hits;
    if (!impl_->QueryRay(origin, direction, maxDistance, layerMask, hitTriggers, false, hits)) return false;
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 bool hitTriggers) {
    std::vector<RaycastHit> hits;
    impl_->QueryRay(origin, direction, maxDistance, layerMask, hitTriggers, true, hits);
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
    Impl& w = *impl_;
    w.Sync(true);
    std::vector<Collider*> out;
    // A zero radius is a valid point test; negative or NaN radii give an empty result.
    if (!(radius >= 0.0f) || !Finite(center)) return out;
    BoxCollector cb;
    w.scratchObjects.clear();
    cb.out = &w.scratchObjects;
    const btVector3 c = detail::ToBt(center);
    const btVector3 r(radius, radius, radius);
    w.broadphase.aabbTest(c - r, c + r, cb);
    w.scratchNodes.clear();
    for (const btCollisionObject* o : w.scratchObjects) w.NodesOf(o, w.scratchNodes);
    // Sorting by id puts repeats side by side, as std::unique requires, and fixes the order of the
    // returned colliders.
    std::sort(w.scratchNodes.begin(), w.scratchNodes.end(),
              [](const ColliderNode* a, const ColliderNode* b) { return a->id < b->id; });
    w.scratchNodes.erase(std::unique(w.scratchNodes.begin(), w.scratchNodes.end()), w.scratchNodes.end());
    for (const ColliderNode* n : w.scratchNodes) {
        if (((static_cast<uint32_t>(layerMask) >> n->layer) & 1u) == 0) continue;
        if (n->collider->isTrigger && !hitTriggers) continue;
        const Vector3 local = detail::FromBt(n->world.inverse() * c);
        if (n->shape.OverlapsSphere(local, radius)) out.push_back(n->collider);
    }
    return out;
}

}  // namespace engine
