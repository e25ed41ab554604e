/*
 * Builds the box's collision shape and registers its size field.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

ColliderShape BoxCollider::Shape(Vector3 s) const {
    ColliderShape out;
    out.type = ColliderType::Box;
    // The absolute value keeps mirrored scales valid: size 2 at scale -3 gives 3.
    out.halfExtents = glm::abs(size * s) * 0.5f;
    return out;
}

ENGINE_REGISTER(BoxCollider) {
    r.Base<Collider>();
    r.Field("size", &BoxCollider::size);
}

}  // namespace engine
