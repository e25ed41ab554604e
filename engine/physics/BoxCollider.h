/*
 * A box collider whose size holds full edge lengths before scaling.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    ColliderField<Vector3> size{Vector3{1, 1, 1}};
    ColliderShape Shape(Vector3 lossyScale) const override;
};

}  // namespace engine
