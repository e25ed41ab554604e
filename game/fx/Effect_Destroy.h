#pragma once
// Removes its effect `deathTime` seconds after its first frame.
#include "engine/core/Component.h"

class Effect_Destroy : public engine::Component {
public:
    float deathTime = 0;

    void Start() override;
};
