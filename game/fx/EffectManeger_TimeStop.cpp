// The time stop: the game stands at time scale 0 while one effect plays on in
// real time (a special move, an item used from the pause menu).
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/UnTimeScaleParticleMove.h"

void EffectManeger::TimeScaleZeroEffectInit(float stopTime, float effectTime, engine::GameObject* effect) {
    // A stop that starts while another holds the game keeps the scale that one will
    // give back: taken now it would be 0, and the game would stay frozen.
    const bool holding = stopEffectParticleMoveFlag && engine::Time::TimeScale() == 0.0f;
    if (!holding) timeScaleBak = engine::Time::TimeScale();
    effectPlayTime = stopTime;
    zeroTimeCounter = effectTime;
    stopEffectParticleSys.clear();
    if (effect)
        for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
            stopEffectParticleSys.emplace_back(ps);
    playTime = 0;
    stopEffectParticleMoveFlag = true;
    engine::Time::SetTimeScale(0.0f);
}

void EffectManeger::TimeStopStep() {
    const float dt = engine::Time::UnscaledDeltaTime();
    zeroTimeCounter -= dt;
    if (zeroTimeCounter < 0) {
        engine::Time::SetTimeScale(timeScaleBak);
        stopEffectParticleMoveFlag = false;
        return;
    }
    playTime += dt;
    for (const auto& ref : stopEffectParticleSys) {
        engine::ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        if (playTime < effectPlayTime) UnTimeScaleParticleMove::SimulateTo(*ps, playTime, dt);
        else ps->Play(false);
    }
}
