// Leaving the game from the home menu: the back key asks first, and a yes ends
// the program a moment later. The saved state is whatever the last write left;
// only what the store still holds in memory is flushed.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("HomeMenuGameExitBackKeyButton", &UIManeger::HomeMenuGameExitBackKeyButton);
    r.Method("GameExitOkButtonPush", &UIManeger::GameExitOkButtonPush);
    r.Method("GameExit", &UIManeger::GameExit);
}

namespace {
constexpr float kQuitDelay = 1.5f;
}  // namespace

void UIManeger::HomeMenuGameExitBackKeyButton() { RunMenuScript("GameExitmenu"); }

void UIManeger::GameExitOkButtonPush() {
    if (SaveManeger* save = saveManegerScript.Get()) save->FlushSave();
    StartRoutine(GameExit());
}

engine::Routine UIManeger::GameExit() {
    co_await engine::Wait(kQuitDelay);
    engine::Log::Info("UIManeger: the game ends");
    engine::Engine::Current().Quit();
}
