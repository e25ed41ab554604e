#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    ColliderField<float> radius{0.5f};
    // The radius grows with the largest axis of the object's scale.
    ColliderShape Shape(Vector3 lossyScale) const override;
};

}  // namespace engine
