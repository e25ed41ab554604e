#pragma once
// Opening staging: a full-screen image takes `initColor` when the object runs;
// after `startWaitTime` it fades to alpha `fadeInA`, and after `endWaitTime`
// (counted from the same start) it takes `endColor` and fades to `fadeOutA`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class OpeningFadeControllEX : public engine::Component {
public:
    engine::Color initColor{0, 0, 0, 1};
    float fadeInA = 0;
    float fadeInTime = 0.5f;
    float startWaitTime = 0;
    engine::Color endColor{0, 0, 0, 0};
    float fadeOutA = 1;
    float fadeOutTime = 0.5f;
    float endWaitTime = 1;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> fadeRect;
    std::string fadeImagePath;

    void Start() override;

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
};
