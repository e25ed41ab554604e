#pragma once
// One board of the home menu's wheel: its size, opacity and whether it can be
// pressed follow its angle on the wheel (the front is 345 to 360 degrees), and
// its press opens the screen it names.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class UIManeger;

class HomeMenuBattleTowerSelectButtonBoard : public engine::Component {
public:
    static constexpr float kSmallScale = 0.7f;
    static constexpr float kPressableScale = 0.845f;

    engine::Vector3 work1{0, 0, 0};
    engine::Vector3 work1scale{1, 1, 1};
    engine::Ref<UIManeger> uiManegerScript;
    std::string buttonPushMethod;

    void Start() override;
    void Update() override;

    void PositionScaleSet();
    void HomeMenuButtonPush();

    // The board's scale at wheel angle `z` (degrees).
    static float ScaleAt(float z);
};
