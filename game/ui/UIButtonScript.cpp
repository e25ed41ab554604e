#include "game/ui/UIButtonScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"
#include "game/stage/MiniMapManeger.h"

ENGINE_REGISTER(UIButtonScript) {
    r.Field("MethodString", &UIButtonScript::MethodString);
    r.Field("buttonType", &UIButtonScript::buttonType);
    r.Field("stageSelectMiniMaiF", &UIButtonScript::stageSelectMiniMaiF);
    r.Field("optionMethodCall", &UIButtonScript::optionMethodCall);
    r.Method("PushButton", &UIButtonScript::PushButton);
    r.Method("MenuButtonType", &UIButtonScript::MenuButtonType);
}

void UIButtonScript::Start() {
    FindManagers();
    ListenToButton();
}

void UIButtonScript::OnDestroy() {
    if (listener_ < 0) return;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.RemoveListener(listener_);
    listener_ = -1;
}

void UIButtonScript::FindManagers() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    miniMapManeger = engine::Find("MiniMapManeger");
    if (engine::GameObject* ui = engine::Find("UIManeger")) UIManegerScript = ui->GetComponent<UIManeger>();
}

void UIButtonScript::ListenToButton() {
    if (listener_ >= 0) return;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        listener_ = button->onClick.AddListener([this] { PushButton(); });
}

void UIButtonScript::MethodStringSet(std::string work, std::string btype) {
    MethodString = std::move(work);
    buttonType = std::move(btype);
}

std::string UIButtonScript::MenuButtonType() { return buttonType; }

void UIButtonScript::PushButton() {
    if (!UIManegerScript) FindManagers();
    if (stageSelectMiniMaiF)
        if (engine::GameObject* maps = miniMapManeger.Get())
            if (auto* manager = maps->GetComponent<MiniMapManeger>()) manager->BackStageSelectMiniMapScaleOut();
    UIManeger* ui = UIManegerScript.Get();
    if (!ui) {
        engine::Log::Warning("UIButtonScript: no UIManeger for the button \"", name(), "\"");
        return;
    }
    // The template's extra call is not held back by the tutorial's skip lock.
    if (!optionMethodCall.empty()) ui->ButtonOptionMethodRun(optionMethodCall);
    ui->ButtonMethodRun(MethodString, name(), buttonType, origin);
}
