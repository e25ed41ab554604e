#pragma once
// Holds the engine's time scale at its own value every frame while it exists,
// over any other change of the time scale (the pause's included).
#include "engine/core/Component.h"

class Slowdown : public engine::Component {
public:
    float timeScale = 1.0f;  // set in the scene

    void Update() override;
};
