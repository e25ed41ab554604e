/*
 * Passes a press on a page button to the pause manager, which PlacePart normally sets beforehand;
 * the search by name is the fallback.
 */
#include "game/ui/PauseButtonScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/PauseMenuManeger.h"

ENGINE_REGISTER(PauseButtonScript) { r.Base<MenuButtonBase>(); }

void PauseButtonScript::FindManagers() {
    MenuButtonBase::FindManagers();
    if (!PauseMenuScript)
        if (engine::GameObject* pause = engine::Find("PauseMenuManeger"))
            PauseMenuScript = pause->GetComponent<PauseMenuManeger>();
}

void PauseButtonScript::PushButton() {
    if (!PauseMenuScript) FindManagers();
    PauseMenuManeger* pause = PauseMenuScript.Get();
    if (!pause) {
        engine::Log::Warning("PauseButtonScript: no PauseMenuManeger for the button \"", name(), "\"");
        return;
    }
    // The extra call goes first, because ButtonMethodRun can load another page at once, and that
    // destroys the buttons of this one.
    if (!optionMethodCall.empty()) pause->ButtonOptionMethodRun(optionMethodCall);
    pause->ButtonMethodRun(MethodString, name(), buttonType);
}
