#pragma once
// The heroine's attack and armour power-up auras: three trails whose width the
// equipment's effect strength sets.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TrailRenderer;
}

class PowerUpItemEffect : public engine::Component {
public:
    float lineWidth = 1;
    // The trails of the children "line1", "line2" and "line3".
    engine::Ref<engine::TrailRenderer> line1;
    engine::Ref<engine::TrailRenderer> line2;
    engine::Ref<engine::TrailRenderer> line3;

    void Awake() override;
    // The trails' widths as authored, times lineWidth.
    void AttackPowerUpItemEffectInit();

private:
    struct Width {
        float start = 1;
        float end = 0;
    };
    Width base_[3];
};
