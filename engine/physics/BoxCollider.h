#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    ColliderShape Shape(Vector3 lossyScale) const override;
};

}  // namespace engine
