#pragma once
// Opening staging: after `delayTime` the object's own particle system plays.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

class OPparticle : public engine::Component {
public:
    float delayTime = 0;

    void Start() override;

private:
    engine::Routine Run();
};
