#pragma once
// Scrolls its renderer's "_Layer1Tex" texture along `Direction` at `speed`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

class UVAnim : public engine::Component {
public:
    engine::Ref<engine::Renderer> rd;
    engine::Vector2 dir{0, 0};
    engine::Vector2 Direction{0, 0};
    float speed = 1;

    void Awake() override;
    void Update() override;
};
