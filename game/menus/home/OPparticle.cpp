/*
 * Start launches a routine that waits, then looks for the particle system and plays it; an object
 * without one is left alone.
 */
#include "game/menus/home/OPparticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER(OPparticle) { r.Field("delayTime", &OPparticle::delayTime); }

void OPparticle::Start() { StartRoutine(Run()); }

engine::Routine OPparticle::Run() {
    co_await engine::Wait(delayTime);
    if (auto* particles = gameObject()->GetComponent<engine::ParticleSystem>()) particles->Play();
}
