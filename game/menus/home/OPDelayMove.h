#pragma once
// Opening staging: after `delayTime` the object jumps to the local position `movePos`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

class OPDelayMove : public engine::Component {
public:
    engine::Vector3 movePos{0, 0, 0};
    float delayTime = 0;

    void Start() override;

private:
    engine::Routine Run();
};
