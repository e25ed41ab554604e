#pragma once
// Lets a gamepad press a menu button: when the named gamepad button is released
// the menu button on the same object acts as if it had been tapped. It stays
// unarmed for the first 0.6 s of game time, so the press that opened a menu does
// not also act on it; without `loopFlag` it acts once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class UIButtonScript;

class JoysticInputButton : public engine::Component {
public:
    static constexpr double kArmTime = 0.6;

    std::string pushButtonname;
    engine::Ref<UIButtonScript> uIButtonScript;
    bool UpdateFlag = false;
    bool loopFlag = false;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Arm();
};
