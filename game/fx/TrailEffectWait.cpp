/*
 * Counts waitTime down and enables the trail once it falls below zero. The flag then drops, so a
 * trail switched off later is not switched on again here.
 */
#include "game/fx/TrailEffectWait.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(TrailEffectWait) { r.Field("waitTime", &TrailEffectWait::waitTime); }

void TrailEffectWait::Start() {
    flag = true;
    // A trail assigned beforehand is kept.
    if (!trail) trail = gameObject()->GetComponentInChildren<engine::TrailRenderer>(true);
}

void TrailEffectWait::Update() {
    waitTime -= engine::Time::DeltaTime();
    if (waitTime < 0 && flag) {
        if (engine::TrailRenderer* t = trail.Get()) t->SetEnabled(true);
        flag = false;
    }
}
