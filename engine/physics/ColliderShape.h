#pragma once
// The solid a collider stands for, in the collider's own frame (its centre at the
// origin, scale already applied), and the exact queries we answer on it. Ray casts
// and overlap tests use these rather than the physics library's approximations,
// so a hit point on a box face is where the face is.
#include "engine/core/Math.h"

namespace engine {

enum class ColliderType { Box, Sphere, Capsule };

struct ColliderShape {
    ColliderType type = ColliderType::Box;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                    // sphere and capsule
    float halfSegment = 0.0f;               // capsule: half the distance between the cap centres
    int axis = 1;                           // capsule: 0 x, 1 y, 2 z

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;

    // First entry of the ray origin + t * direction (unit length) with 0 <= t <= maxDistance.
    // A ray that starts inside the solid does not hit it.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& t, Vector3& normal) const;
    // Closest point of the solid to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
    bool OverlapsSphere(Vector3 center, float sphereRadius) const;
    // Half size of the box around the solid.
    Vector3 LocalHalfBounds() const;
};

}  // namespace engine
