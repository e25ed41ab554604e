#pragma once
// The bonus-SP panel of the result screen: slides in from the right, stays two
// seconds and slides away to the left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class MultipleDigitsSPGetBonusSP : public engine::Component {
public:
    engine::Vector3 work1{228, 45, 0};
    engine::Vector3 work2{-3000, 45, 0};
    engine::Sequence seq;

    void Start() override;
};
