#pragma once
// Flies its object to `movePosition` after `delayTime`, turning it to
// `turnRotation` on the way (fast at first, settling at the end).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class TweenMove : public engine::Component {
public:
    engine::Vector3 movePosition{0, 0, 0};
    engine::Vector3 turnRotation{0, 0, 0};
    float moveTime = 1;
    float delayTime = 0;
    engine::Sequence seq;

    void Start() override;
};
