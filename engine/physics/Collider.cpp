/*
 * Joins a collider to the physics world when enabled and takes it out when disabled or destroyed;
 * a non-null physics_ marks it as joined and guards against joining twice. Its body is searched
 * for upwards through the parents at each call. World-space answers come from the live transform,
 * not from the last sync.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

uint64_t detail::g_colliderEdits = 0;

Collider::~Collider() {
    // Normally OnDisable has taken it out already; this is the quiet fallback.
    if (physics_) physics_->RemoveCollider(this, false);
}

void Collider::OnEnable() {
    if (Engine* e = engine(); !physics_ && e) e->System<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (GameObject* o = gameObject(); o;) {
        // A body that is not in the world is passed over, so the search can still find one further
        // up.
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                if (rb->IsInWorld()) return rb;
        Transform* p = o->transform()->Parent();
        o = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

Vector3 Collider::ClosestPoint(Vector3 point) const {
    const Transform* t = transform();
    const ColliderShape s = Shape(t->LossyScale());
    const Quaternion q = t->Rotation();
    const Vector3 c = WorldCenter();
    // The shape already holds the scale, so only centre and rotation are undone.
    const Vector3 local = glm::inverse(q) * (point - c);
    return c + q * s.ClosestPoint(local);
}

ENGINE_REGISTER(Collider) {
    r.Field("isTrigger", &Collider::isTrigger);
    r.Field("center", &Collider::center);
    r.Field("friction", &Collider::friction);
    r.Field("bounciness", &Collider::bounciness);
}

}  // namespace engine
