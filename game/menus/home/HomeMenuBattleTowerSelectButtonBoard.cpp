/*
 * Derives a board's look from its angle on every frame, so the turn of the wheel alone decides
 * which board is large, opaque and pressable. Start hooks the button's click and sets the first
 * pose, Update repeats the pose, and a press hands the board's method name to UIManeger.
 */
#include "game/menus/home/HomeMenuBattleTowerSelectButtonBoard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(HomeMenuBattleTowerSelectButtonBoard) {
    r.Field("buttonPushMethod", &HomeMenuBattleTowerSelectButtonBoard::buttonPushMethod);
    r.Method("HomeMenuButtonPush", &HomeMenuBattleTowerSelectButtonBoard::HomeMenuButtonPush);
}

// Full size from 345 degrees up, shrinking over the 10 degrees below: 340 gives t = 0.5 and a
// scale of 0.85, 335 gives 0.7. A negative angle gains a full turn first, so -20 counts as 340.
float HomeMenuBattleTowerSelectButtonBoard::ScaleAt(float z) {
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
    const float t = z > 180.0f ? (345.0f - z) / 10.0f : z / 10.0f + 15.0f;
    return 1.0f - (1.0f - kSmallScale) * engine::math::Clamp01(t);
}

void HomeMenuBattleTowerSelectButtonBoard::Start() {
    if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([ref = engine::Ref<HomeMenuBattleTowerSelectButtonBoard>(this)] {
            if (auto* self = ref.Get()) self->HomeMenuButtonPush();
        });
    PositionScaleSet();
}

void HomeMenuBattleTowerSelectButtonBoard::Update() { PositionScaleSet(); }

void HomeMenuBattleTowerSelectButtonBoard::PositionScaleSet() {
    work1 = transform()->EulerAngles();
    work1.z = std::fmod(work1.z, 360.0f);
    const float s = ScaleAt(work1.z);
    work1scale = {s, s, s};
    transform()->SetLocalScale(work1scale);
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
        // Scale 1 gives alpha 1 and scale 0.7 gives 0.4. Presses are accepted from about 339.8
        // degrees, where the scale reaches 0.845.
        group->alpha = 1.0f - 2.0f * (1.0f - s);
        group->interactable = s >= kPressableScale;
    }
}

void HomeMenuBattleTowerSelectButtonBoard::HomeMenuButtonPush() {
    // Looks again in case UIManeger could not be found in Start.
    if (!uiManegerScript)
        if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    if (UIManeger* ui = uiManegerScript.Get())
        ui->ButtonMethodRun(buttonPushMethod, "HomeMenuRoundMenu", "menuScaleOut");
}
