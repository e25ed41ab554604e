/*
 * Ties the button on the same object to the derived class's PushButton and looks up the objects
 * that buttons share. Start does both, and `listener_` holds the registration until OnDestroy
 * gives it back; -1 means none.
 */
#include "game/ui/MenuButtonBase.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(MenuButtonBase) {
    r.Field("MethodString", &MenuButtonBase::MethodString);
    r.Field("buttonType", &MenuButtonBase::buttonType);
    r.Field("stageSelectMiniMaiF", &MenuButtonBase::stageSelectMiniMaiF);
    r.Field("optionMethodCall", &MenuButtonBase::optionMethodCall);
    r.Method("PushButton", &MenuButtonBase::PushButton);
    r.Method("MenuButtonType", &MenuButtonBase::MenuButtonType);
}

void MenuButtonBase::Start() {
    // Virtual, so a derived button's own lookup runs here too, before a click can arrive through
    // the listener added next.
    FindManagers();
    ListenToButton();
}

void MenuButtonBase::OnDestroy() {
    if (listener_ < 0) return;
    // The callback captures `this` and must not outlive the component.
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.RemoveListener(listener_);
    listener_ = -1;
}

void MenuButtonBase::FindManagers() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    miniMapManeger = engine::Find("MiniMapManeger");
}

void MenuButtonBase::ListenToButton() {
    // Lets a caller hook up the button before Start without a click then pressing twice.
    if (listener_ >= 0) return;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        listener_ = button->onClick.AddListener([this] { PushButton(); });
}

void MenuButtonBase::MethodStringSet(std::string work, std::string btype) {
    MethodString = std::move(work);
    buttonType = std::move(btype);
}

std::string MenuButtonBase::MenuButtonType() { return buttonType; }
