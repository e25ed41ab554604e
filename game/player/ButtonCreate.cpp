/*
 * Turns the saved controller setting into a pair of on-screen buttons. ButtonCreateInit picks the
 * two templates, clears an earlier pair and has MakeButton create each button and hand its
 * PressCheck the touch and auto play controllers. ButtonDestroy serves both that replacement and
 * callers that want the buttons gone.
 */
#include "game/player/ButtonCreate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/PressCheck.h"
#include "game/player/TapControll.h"

ENGINE_REGISTER(ButtonCreate) { r.Method("ButtonDestroy", &ButtonCreate::ButtonDestroy); }

void ButtonCreate::ButtonCreateInit(TapControll* tap, AutoPlayControll* autoplayC) {
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hub = gameMasterObj.Get()) gameMasterScript = hub->GetComponent<GameMaster>();
    if (engine::GameObject* save = engine::Find("SaveManeger")) saveManegerScript = save->GetComponent<SaveManeger>();
    SaveManeger* save = saveManegerScript.Get();
    // Without a save manager the setting is -1, which matches no branch below.
    const int setting = save ? save->OptionSettingValueRead("ControllerFlag") : -1;
    if (setting == 3) {
        AttackButtonPrefab = engine::Template::Load(kAttackRight);
        DashButtonPrefab = engine::Template::Load(kDashRight);
    } else if (setting == 2 || setting == 0) {
        AttackButtonPrefab = engine::Template::Load(kAttackLeft);
        DashButtonPrefab = engine::Template::Load(kDashLeft);
    }
    // A second set-up for the same heroine replaces her buttons instead of
    // leaving the first pair on screen, still pressable.
    ButtonDestroy();
    if (AttackButtonPrefab) AttackButtonObj = MakeButton(*AttackButtonPrefab, tap, autoplayC);
    if (DashButtonPrefab) DashButtonObj = MakeButton(*DashButtonPrefab, tap, autoplayC);
}

engine::GameObject* ButtonCreate::MakeButton(const engine::Template& prefab, TapControll* tap,
                                             AutoPlayControll* autoplayC) {
    engine::GameObject* button = engine::Instantiate(prefab);
    if (!button) return nullptr;
    if (engine::GameObject* parent = tapObject.Get()) button->transform()->SetParent(parent->transform(), true);
    // The PressCheck is looked for upwards first and below the button only if that finds none.
    PressCheck* check = button->GetComponentInParent<PressCheck>();
    if (!check) check = button->GetComponentInChildren<PressCheck>();
    if (!check) {
        engine::Log::Warning("ButtonCreate: the button \"", button->name(), "\" has no PressCheck");
        // A button without a PressCheck is still returned, so it stays on screen and ButtonDestroy
        // can remove it later.
        return button;
    }
    check->tapControllScript = tap;
    check->autoPlayControllScript = autoplayC;
    // Called last, when both controllers are already set and the check can use them.
    check->ButtonCheckSrart();
    return button;
}

void ButtonCreate::ButtonDestroy() {
    if (!AttackButtonObj) return;
    engine::Destroy(AttackButtonObj.Get());
    if (engine::GameObject* dash = DashButtonObj.Get()) engine::Destroy(dash);
    // Cleared so that a second call finds nothing to destroy.
    AttackButtonObj = nullptr;
    DashButtonObj = nullptr;
}
