#pragma once
// Scrolls the scroll view on the same object with the gamepad stick: a push of
// more than half way on an axis sets the view's speed on that axis, and the view
// glides to rest by its own inertia once the stick is let go. Like the gamepad
// menu buttons it stays unarmed for its first 0.6 s of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class ScrollRect;
}

class JoysticInputScrollView : public engine::Component {
public:
    static constexpr double kArmTime = 0.6;
    static constexpr float kDeadZone = 0.5f;
    static constexpr float kSpeedX = 1500.0f;  // UI units per second at full push
    static constexpr float kSpeedY = 1000.0f;

    bool UpdateFlag = false;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Vector2 work1V2{0, 0};
    float inputJoyY = 0;
    float inputJoyX = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Arm();
};
