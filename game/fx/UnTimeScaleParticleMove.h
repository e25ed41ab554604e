#pragma once
// Keeps its particle system playing while the game stands at time scale 0 (the
// pause menu), by simulating it on real time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

class UnTimeScaleParticleMove : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particlesystem;
    float playTime = 0;

    void Start() override;
    void Update() override;

    // Shows `ps` as it is `playTime` seconds after its start. Within its duration
    // it is simulated again from the start; past it, it moves on by `step` from
    // where it is, so however long the game stands still, a frame costs no more
    // than the system's own duration.
    static void SimulateTo(engine::ParticleSystem& ps, float playTime, float step);
};
