#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderField.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderNode;
}

// A solid or trigger volume on an object. An object may carry several, each
// with its own centre; a collider moves with the nearest Rigidbody among its
// object and parents (attachedRigidbody) or, without one, is a static collider
// that follows its transform. Enabling and disabling the component (or its
// object) adds it to and removes it from the physics world.
//
// Field changes take effect at the next physics step; moves, isTrigger and the
// object's layer also at the next query.
class Collider : public Component {
public:
    ~Collider() override;

    ColliderField<bool> isTrigger{false};
    ColliderField<Vector3> center{Vector3{0, 0, 0}};
    ColliderField<float> friction{0.6f};    // combined with the other collider's as the average
    ColliderField<float> bounciness{0.0f};  // combined as the average

    // The body this collider moves with: a Rigidbody on its object or the nearest
    // parent that has one (enabled and active), or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The solid in the collider's own frame, scaled by the given world scale.
    virtual ColliderShape Shape(Vector3 lossyScale) const = 0;
    // The collider's centre in world space.
    Vector3 WorldCenter() const;
    // The closest point of this collider to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // True while it is part of a physics world.
    bool IsInWorld() const { return node_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    PhysicsWorld* physics_ = nullptr;
    detail::ColliderNode* node_ = nullptr;
};

}  // namespace engine
