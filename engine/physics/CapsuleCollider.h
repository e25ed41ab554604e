#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; `height` is the whole length, caps included,
// and never less than the diameter.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    ColliderShape Shape(Vector3 lossyScale) const override;
};

}  // namespace engine
