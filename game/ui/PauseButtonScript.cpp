#include "game/ui/PauseButtonScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/flow/GameMaster.h"
#include "game/ui/PauseMenuManeger.h"

ENGINE_REGISTER(PauseButtonScript) {
    r.Field("MethodString", &PauseButtonScript::MethodString);
    r.Field("buttonType", &PauseButtonScript::buttonType);
    r.Field("stageSelectMiniMaiF", &PauseButtonScript::stageSelectMiniMaiF);
    r.Field("optionMethodCall", &PauseButtonScript::optionMethodCall);
    r.Method("PushButton", &PauseButtonScript::PushButton);
    r.Method("MenuButtonType", &PauseButtonScript::MenuButtonType);
}

void PauseButtonScript::Start() {
    FindManagers();
    ListenToButton();
}

void PauseButtonScript::OnDestroy() {
    if (listener_ < 0) return;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.RemoveListener(listener_);
    listener_ = -1;
}

void PauseButtonScript::FindManagers() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    miniMapManeger = engine::Find("MiniMapManeger");
    if (!PauseMenuScript)
        if (engine::GameObject* pause = engine::Find("PauseMenuManeger"))
            PauseMenuScript = pause->GetComponent<PauseMenuManeger>();
}

void PauseButtonScript::ListenToButton() {
    if (listener_ >= 0) return;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        listener_ = button->onClick.AddListener([this] { PushButton(); });
}

void PauseButtonScript::MethodStringSet(std::string work, std::string btype) {
    MethodString = std::move(work);
    buttonType = std::move(btype);
}

std::string PauseButtonScript::MenuButtonType() { return buttonType; }

void PauseButtonScript::PushButton() {
    if (!PauseMenuScript) FindManagers();
    PauseMenuManeger* pause = PauseMenuScript.Get();
    if (!pause) {
        engine::Log::Warning("PauseButtonScript: no PauseMenuManeger for the button \"", name(), "\"");
        return;
    }
    if (!optionMethodCall.empty()) pause->ButtonOptionMethodRun(optionMethodCall);
    pause->ButtonMethodRun(MethodString, name(), buttonType);
}
