/*
 * Turns radius, height and direction into a scaled capsule along one axis, with negative sizes and
 * scales read as their absolute values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace engine {

ColliderShape CapsuleCollider::Shape(Vector3 s) const {
    ColliderShape out;
    out.type = ColliderType::Capsule;
    out.axis = std::clamp(direction.get(), 0, 2);
    const Vector3 a = glm::abs(s);
    const float across = std::max(a[(out.axis + 1) % 3], a[(out.axis + 2) % 3]);
    out.radius = std::abs(radius.get()) * across;
    const float length = std::max(std::abs(height.get()) * a[out.axis], 2.0f * out.radius);
    // Radius 0.5 and height 2 at scale 1 give 0.5 * 2 - 0.5 = 0.5; a height under the diameter
    // gives 0, a plain sphere.
    out.halfSegment = 0.5f * length - out.radius;
    return out;
}

ENGINE_REGISTER(CapsuleCollider) {
    r.Base<Collider>();
    r.Field("radius", &CapsuleCollider::radius);
    r.Field("height", &CapsuleCollider::height);
    r.Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
