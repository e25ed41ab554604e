#pragma once
// Turns the screen to portrait when its canvas starts.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasScaler;
}

class CanvasSetup : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> canvasScalerw;

    void Start() override;
};
