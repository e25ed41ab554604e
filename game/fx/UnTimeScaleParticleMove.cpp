/*
 * Adds up real time on frames where the time scale is exactly 0 and hands it to SimulateTo; on
 * other frames Update leaves the system alone.
 */
#include "game/fx/UnTimeScaleParticleMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(UnTimeScaleParticleMove) {}

void UnTimeScaleParticleMove::SimulateTo(engine::ParticleSystem& ps, float playTime, float step) {
    // With a duration of 2, playTime 1.5 replays 1.5 seconds from the start; at 2.1 only the
    // frame's step is added.
    if (playTime <= ps.duration) ps.Simulate(playTime, false, true);
    else ps.Simulate(step, false, false);
}

void UnTimeScaleParticleMove::Start() {
    particlesystem = gameObject()->GetComponent<engine::ParticleSystem>();
    playTime = 0;
}

void UnTimeScaleParticleMove::Update() {
    if (engine::Time::TimeScale() != 0.0f) return;
    engine::ParticleSystem* ps = particlesystem.Get();
    if (!ps) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    playTime += dt;
    SimulateTo(*ps, playTime, dt);
}
