#pragma once
// Switches its object's collider off once `colliderOffTime` seconds have passed:
// an effect that hurts only in its first moments.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

class ColliderTimerOff : public engine::Component {
public:
    float colliderOffTime = 0;
    engine::Ref<engine::Collider> offCollider;
    bool upDateFlag = false;

    void Start() override;
    void Update() override;
};
