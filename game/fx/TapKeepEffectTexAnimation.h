#pragma once
// A flip-book on its renderer's texture: uvX by uvY frames at `fps`, the
// picture sliding on between frames rather than jumping.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TapKeepEffectTexAnimation : public engine::Component {
public:
    float uvX = 4;
    float uvY = 2;
    float fps = 24;
    engine::Vector2 size{0.25f, 0.5f};
    engine::Vector2 offset{0, 0};

    void Update() override;
};
