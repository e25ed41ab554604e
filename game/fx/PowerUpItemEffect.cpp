/*
 * Scales three aura trails from widths remembered at wake-up. Awake finds the trails and records
 * their start and end widths; the registered init method then writes those widths times lineWidth,
 * so lineWidth must be set before the call. A trail that was not found is skipped.
 */
#include "game/fx/PowerUpItemEffect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/TrailRenderer.h"

ENGINE_REGISTER(PowerUpItemEffect) {
    r.Field("lineWidth", &PowerUpItemEffect::lineWidth);
    r.Method("AttackPowerUpItemEffectInit", &PowerUpItemEffect::AttackPowerUpItemEffectInit);
}

namespace {
engine::TrailRenderer* TrailOf(engine::Transform* root, const std::string& name) {
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject()->GetComponent<engine::TrailRenderer>() : nullptr;
}
}  // namespace

void PowerUpItemEffect::Awake() {
    line1 = TrailOf(transform(), "line1");
    line2 = TrailOf(transform(), "line2");
    line3 = TrailOf(transform(), "line3");
    const engine::TrailRenderer* lines[] = {line1.Get(), line2.Get(), line3.Get()};
    for (int i = 0; i < 3; ++i)
        if (lines[i]) base_[i] = {lines[i]->startWidth, lines[i]->endWidth};
}

void PowerUpItemEffect::AttackPowerUpItemEffectInit() {
    engine::TrailRenderer* lines[] = {line1.Get(), line2.Get(), line3.Get()};
    for (int i = 0; i < 3; ++i) {
        if (!lines[i]) continue;
        // Scaling from the stored width keeps repeated calls from compounding: 0.2 at lineWidth
        // 1.5 gives 0.3, and a later call at 2 gives 0.4, not 0.6.
        lines[i]->startWidth = base_[i].start * lineWidth;
        lines[i]->endWidth = base_[i].end * lineWidth;
    }
}
