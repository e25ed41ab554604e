#pragma once
// Wanders about its starting place: every few seconds (a random time from
// timeStepRange) it picks a new random offset within randomRange and glides to it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RandomMovement : public engine::Component {
public:
    float randomRange = 1;
    engine::Vector2 timeStepRange{1, 2};
    float iter = 0;
    float targetTime = 0;
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 lastPosition{0, 0, 0};
    engine::Vector3 targetVector{0, 0, 0};

    void Awake() override;
    void Update() override;
};
