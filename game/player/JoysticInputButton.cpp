/*
 * Lets a named input button press the UIButtonScript on the same object. Start runs Arm, which
 * waits kArmTime before Update may react, so a release during that wait does nothing.
 */
#include "game/player/JoysticInputButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/ui/UIButtonScript.h"

ENGINE_REGISTER(JoysticInputButton) {
    r.Field("pushButtonname", &JoysticInputButton::pushButtonname);
    r.Field("loopFlag", &JoysticInputButton::loopFlag);
}

void JoysticInputButton::Awake() {
    UpdateFlag = false;
    uIButtonScript = gameObject()->GetComponent<UIButtonScript>();
}

void JoysticInputButton::Start() { StartRoutine(Arm()); }

engine::Routine JoysticInputButton::Arm() {
    co_await engine::Wait(kArmTime);
    UpdateFlag = true;
}

void JoysticInputButton::Update() {
    // The empty name is tested first, so the input system is not asked about a button without a
    // name.
    if (pushButtonname.empty() || !UpdateFlag || !engine::Input::GetButtonUp(pushButtonname)) return;
    if (UIButtonScript* button = uIButtonScript.Get()) button->PushButton();
    if (loopFlag) StartRoutine(Arm());
    else UpdateFlag = false;
}
