#pragma once
// Shakes its object's position after `delayTime` for `moveTime`, calming down to the end.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class TweenMoveShake : public engine::Component {
public:
    float moveTime = 1;
    float delayTime = 0;
    float strength = 1;
    int vibrato = 10;
    engine::Sequence seq;

    void Start() override;
};
