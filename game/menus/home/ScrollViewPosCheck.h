#pragma once
// Keeps its rect's vertical position within ±600 canvas units: a rect pushed
// farther returns to 0.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ScrollViewPosCheck : public engine::Component {
public:
    static constexpr float kLimit = 600.0f;

    engine::Vector3 work1V3{0, 0, 0};
    engine::Vector2 work1V2{0, 0};
    float x = 0;
    float y = 0;

    void Update() override;
};
