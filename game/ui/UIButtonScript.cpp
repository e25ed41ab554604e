#include "game/ui/UIButtonScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIButtonScript) { r.Base<MenuButtonBase>(); }

void UIButtonScript::FindManagers() {
    MenuButtonBase::FindManagers();
    if (engine::GameObject* ui = engine::Find("UIManeger")) UIManegerScript = ui->GetComponent<UIManeger>();
}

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
    // The area the ring faces goes with every press, so the start button plays it.
    if (engine::GameObject* maps = miniMapManeger.Get())
        if (auto* manager = maps->GetComponent<MiniMapManeger>()) ui->SelectAreaValue = manager->SelectAreaValue;
    // The template's extra call is not held back by the tutorial's skip lock.
    if (!optionMethodCall.empty()) ui->ButtonOptionMethodRun(optionMethodCall);
    ui->ButtonMethodRun(MethodString, name(), buttonType, origin);
}
