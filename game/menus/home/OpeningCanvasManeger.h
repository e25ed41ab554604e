#pragma once
// The opening's canvas follows the screen: in portrait it scales to the height
// of a portrait reference size, in landscape to the width of a landscape one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasScaler;
}
class OpeningManeger;

class OpeningCanvasManeger : public engine::Component {
public:
    static constexpr float kTallRatio = 0.51f;

    engine::Vector2 sizePortlait{1080, 1920};
    engine::Vector2 sizeLandscape{1920, 1080};
    engine::Vector2 sizePortlaitHD{1080, 1920};
    engine::Vector2 sizeLandscapeHD{1920, 1080};
    engine::Vector2 sizePortlaitOverHD{1100, 2261};
    engine::Vector2 sizeLandscapeOverHD{2261, 1100};
    engine::Ref<engine::CanvasScaler> canvasScalerw;
    engine::Ref<OpeningManeger> OpeningManegerScript;

    void Start() override;
    void Update() override;
    // Chooses the reference sizes for the screen's shape as first measured.
    void ScreenInitSet();
};
