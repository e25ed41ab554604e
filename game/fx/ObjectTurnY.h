#pragma once
// Turns its object about the up axis at `turnSpeed` (tenfold, per second).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ObjectTurnY : public engine::Component {
public:
    float turnSpeed = 0;
    float work = 0;
    engine::Vector3 direction{0, 1, 0};
    float angle = 0;

    void Start() override;
    void Update() override;
};
