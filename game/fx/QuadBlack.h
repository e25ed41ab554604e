#pragma once
// Spins the dark quad of an effect about its z axis, 15 degrees a second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class QuadBlack : public engine::Component {
public:
    engine::Vector3 newRotation{0, 0, 0};
    engine::Vector3 nowRotation{0, 0, 0};

    void Update() override;
};
