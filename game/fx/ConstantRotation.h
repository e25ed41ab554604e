#pragma once
// Turns its object about its own axes by `direction` degrees a second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ConstantRotation : public engine::Component {
public:
    engine::Vector3 direction{0, 0, 0};

    void Update() override;
};
