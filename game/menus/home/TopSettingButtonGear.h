#pragma once
// The gear on the home menu's settings button: an endless tick of a 48-degree
// turn, a 3-degree settle back and a pause, 45 degrees every 1.045 s.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class TopSettingButtonGear : public engine::Component {
public:
    static constexpr float kPause = 0.745f;
    static constexpr float kTurnTime = 0.25f;
    static constexpr float kSettleTime = 0.05f;

    engine::Ref<engine::RectTransform> rect;
    engine::Vector3 work1{0, 0, 48};
    engine::Vector3 work2{0, 0, -3};

    void Start() override;
    void Turn1();
    void Turn2();
};
