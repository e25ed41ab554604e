#pragma once
// The back image of the death explosion: flips through the eight explosion
// pictures every frame and, after a second, flickers in size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class UIeffectContoll;

class DethExplosionUI : public engine::Component {
public:
    engine::Ref<UIeffectContoll> uIeffectContollScript;
    engine::Ref<engine::Image> spriteImage;
    engine::Ref<engine::RectTransform> rect;
    int cnt = 99;  // 99: not started
    engine::Vector3 workV3{0, 0, 0};
    float size = 1;
    bool startFlag = false;

    void Start() override;
    void Update() override;

private:
    engine::Routine test();
};
