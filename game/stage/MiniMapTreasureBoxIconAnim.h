#pragma once
// On the mini map's treasure-box icon: the icon blinks, its alpha following
// sin(4 t) from the moment it started (negative values show nothing).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

class MiniMapTreasureBoxIconAnim : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    float startTime = 0;
    engine::Color col{0.3f, 1.0f, 0.7f, 0.0f};

    void Start() override;
    void Update() override;
};
