#pragma once
// Opening staging: a full-screen image fades in from `initColor` to alpha
// `fadeInA` as soon as the object runs, and after `waitTime` takes `endColor`
// and fades to alpha `fadeOutA`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class OpeningFadeControll : public engine::Component {
public:
    engine::Color initColor{0, 0, 0, 1};
    float fadeInA = 0;
    float fadeInTime = 0.5f;
    engine::Color endColor{0, 0, 0, 0};
    float fadeOutA = 1;
    float fadeOutTime = 0.5f;
    float waitTime = 1;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> fadeRect;
    // Scene field "fadeImage": the path of the image's object, from this one.
    std::string fadeImagePath;

    void Start() override;
    // Helpers shared with OpeningFadeControllEX: the image found by path, and its alpha faded.
    static engine::Image* FindImage(engine::Component& self, engine::Ref<engine::Image>& image,
                                    const std::string& path);
    static void FadeAlpha(engine::Image* image, float alpha, float seconds);

private:
    engine::Routine Run();
};
