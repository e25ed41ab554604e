#pragma once
// On the special-item effects the item manager puts on the heroine: their
// particles grow over their life, by more the stronger the item.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/LifetimeCurve.h"

namespace engine {
class ParticleSystem;
}
class LevelManeger;

class upArrows : public engine::Component {
public:
    engine::Ref<LevelManeger> levelManegerScript;
    float particleSisze = 0;
    engine::Ref<engine::ParticleSystem> upArrowParticle;
    engine::LifetimeCurve curve;

    // Size over the lifetime: 0.5 at birth to 1 at death, times particleSisze cubed.
    void upArrowStart();
};
