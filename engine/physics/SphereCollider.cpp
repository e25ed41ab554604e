/*
 * Turns a sphere's radius and its object's scale into the ColliderShape used by physics, and
 * registers the radius as a field.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace engine {

ColliderShape SphereCollider::Shape(Vector3 s) const {
    ColliderShape out;
    out.type = ColliderType::Sphere;
    // Signs are dropped, so mirroring cannot make the radius negative: 0.5 at scale (1, -3, 2)
    // gives 1.5.
    out.radius = std::abs(radius.get()) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return out;
}

ENGINE_REGISTER(SphereCollider) {
    r.Base<Collider>();
    r.Field("radius", &SphereCollider::radius);
}

}  // namespace engine
