#pragma once
// The turning back ring of the fixed stick graphic: it turns at its template
// speed, and faster in the same sense the more the stick is deflected.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BlackBoard;

class FixControllBack : public engine::Component {
public:
    float turnSpeedorg = 0;  // degrees per frame
    engine::Vector3 turnWork{0, 0, 0};
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;

    void Awake() override;
    void Update() override;

    // The turn of one frame at stick speed `inputSpeed` (the squared stick length).
    static float TurnStep(float turnSpeedorg, float inputSpeed);
};
