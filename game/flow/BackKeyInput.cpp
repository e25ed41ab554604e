/*
 * Links one close button to the back key. Start hands this component and its object's name to the
 * MenuManeger; PushButton then closes the menu in the way CloseMethodType picks, by pressing the
 * object's own button or by calling a detail menu's return method. A lookup that fails is logged
 * and nothing is closed or registered.
 */
#include "game/flow/BackKeyInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/MenuManeger.h"
#include "game/menus/items/EquipItemDetailInformationMenu.h"
#include "game/menus/items/EquipItemDetailInformationMenuArmor.h"
#include "game/ui/UIButtonScript.h"

ENGINE_REGISTER(BackKeyInput) {
    r.Field("topMenuButtonFlag", &BackKeyInput::topMenuButtonFlag);
    r.Field("CloseMethodType", &BackKeyInput::CloseMethodType);
    r.Method("PushButton", &BackKeyInput::PushButton);
}

void BackKeyInput::Start() {
    engine::GameObject* service = engine::Find("MenuManeger");
    MenuManegerScript = service ? service->GetComponent<MenuManeger>() : nullptr;
    // Only type 0 presses a button; types 1 and 2 find their menu at the moment of the push.
    if (CloseMethodType == 0) UIButtonScriptObj = gameObject()->GetComponent<UIButtonScript>();
    MenuManeger* back = MenuManegerScript.Get();
    if (!back) {
        engine::Log::Warning("BackKeyInput: no MenuManeger on the object \"MenuManeger\" for \"", name(), "\"");
        return;
    }
    // The order of the && matters: the name joins the top menus only after BackKeyMenuButtonSet
    // has returned true for it.
    if (back->BackKeyMenuButtonSet(name(), this) && topMenuButtonFlag) back->BackKeyMenuTopButtonSet(name());
}

void BackKeyInput::PushButton() {
    switch (CloseMethodType) {
        case 0:
            if (UIButtonScript* button = UIButtonScriptObj.Get()) button->PushButton();
            else engine::Log::Warning("BackKeyInput: \"", name(), "\" has no UIButtonScript to press");
            break;
        // The detail menus run their own return sequences.
        case 1:
            if (auto* menu = gameObject()->GetComponent<EquipItemDetailInformationMenu>()) menu->ReturnButtonPushRTN();
            else engine::Log::Warning("BackKeyInput: \"", name(), "\" has no EquipItemDetailInformationMenu to close");
            break;
        case 2:
            if (auto* menu = gameObject()->GetComponent<EquipItemDetailInformationMenuArmor>())
                menu->ReturnButtonPushRTN();
            else
                engine::Log::Warning("BackKeyInput: \"", name(),
                                     "\" has no EquipItemDetailInformationMenuArmor to close");
            break;
        // Any other type is ignored without a warning.
        default: break;
    }
}
