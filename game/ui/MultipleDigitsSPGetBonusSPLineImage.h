#pragma once
// The line under the bonus-SP panel: leaves with the panel, 2.4 s after it appears.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MultipleDigitsSPGetBonusSPLineImage : public engine::Component {
public:
    engine::Vector3 work1{-8000, 0, 0};

    void Start() override;
};
