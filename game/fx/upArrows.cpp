/*
 * Builds a growth curve from particleSisze when upArrowStart is called; set the value first, as it
 * is read only then.
 */
#include "game/fx/upArrows.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER(upArrows) {
    r.Field("particleSisze", &upArrows::particleSisze);
    r.Method("upArrowStart", &upArrows::upArrowStart);
}

void upArrows::upArrowStart() {
    upArrowParticle = gameObject()->GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* ps = upArrowParticle.Get();
    if (!ps) return;
    // A value of 2 gives k = 8, so the size runs from 4 to 8; 0 gives no size at all.
    const float k = particleSisze * particleSisze * particleSisze;
    curve = engine::LifetimeCurve({{0.0f, 0.5f * k}, {1.0f, 1.0f * k}});
    ps->sizeOverLifetime = curve;
    ps->sizeOverLifetimeEnabled = true;
}
