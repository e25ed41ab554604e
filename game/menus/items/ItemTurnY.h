#pragma once
// Turns a preview slowly about one axis; a pause (`stopTime`) holds it where a
// tween put it, and the turning then goes on from that pose.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ItemTurnY : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 40;

    std::string turnBase = "y";
    engine::Vector3 direction{0, 0, 0};
    float angle = 0;
    float stopTime = -1;

    void Start() override;
    void Update() override;
};
