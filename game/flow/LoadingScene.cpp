/*
 * Drives the loading display from start to scene switch. Start calls NextScene, which finds the
 * display parts, turns the display on and starts LoadData; that routine then polls the load once a
 * frame and passes its progress to the slider, the text and the event log. A part that is not
 * found is skipped, so the load goes on without it. SetUpWait is separate from this chain and only
 * blinks the message.
 */
#include "game/flow/LoadingScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/StrCat.h"
#include "engine/time/Routine.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(LoadingScene) {
    r.Field("loadUI", &LoadingScene::loadUIPath);
    r.Field("slider", &LoadingScene::sliderPath);
    r.Field("message", &LoadingScene::messagePath);
    r.Method("NextScene", &LoadingScene::NextScene);
    r.Method("LoadData", &LoadingScene::LoadData);
    r.Method("SetUpWait", &LoadingScene::SetUpWait);
    r.Method("SetUpWaitRTN", &LoadingScene::SetUpWaitRTN);
}

namespace {
constexpr float kEngineLoadedProgress = 0.9f;
// Compared with the slider's value, not the engine's: 0.88 here is an engine progress of about
// 0.79.
constexpr float kMessageProgress = 0.88f;
}  // namespace

float LoadingScene::ShownProgress(float engineProgress) {
    // A NaN would pass through the clamp and reach the rounding to percent.
    if (!std::isfinite(engineProgress)) return 0.0f;
    return std::clamp(engineProgress / kEngineLoadedProgress, 0.0f, 1.0f);
}

void LoadingScene::Start() { NextScene(); }

void LoadingScene::ResolveParts() {
    if (!loadUI && !loadUIPath.empty()) {
        if (engine::GameObject* o = engine::ObjectPath::Resolve(this, loadUIPath)) loadUI = o;
        else engine::Log::Warning("LoadingScene: no loading display \"", loadUIPath, "\"");
        // Cleared after the first try, so a wrong path is warned about once.
        loadUIPath.clear();
    }
    engine::ObjectPath::Lazy(this, slider, sliderPath);
    engine::ObjectPath::Lazy(this, message, messagePath);
}

void LoadingScene::NextScene() {
    flag = true;
    ResolveParts();
    if (engine::GameObject* ui = loadUI.Get()) ui->SetActive(true);
    StartRoutine("LoadData");
}

engine::Routine LoadingScene::LoadData() {
    async = engine::Engine::Current().scenes().LoadSceneAsync(kMainSceneName);
    // Hold our own handle: the scene switch destroys this component, and the
    // routine with it, in the frame the load completes.
    const std::shared_ptr<engine::AsyncOperation> load = async;
    while (!load->isDone) {
        const float progress = ShownProgress(load->progress);
        if (progress > kMessageProgress && flag) {
            // Keeps the message from being set again each frame; NextScene rearms it.
            flag = false;
            if (engine::Text* t = message.Get()) t->SetText(kSetUpMessage);
        }
        if (engine::Slider* s = slider.Get()) s->SetValue(progress);
        // Headless runs follow the load on their event lines.
        const int percent = static_cast<int>(std::lround(progress * 100.0f));
        // Emits an event only when the whole percent changes. The initial -1 makes sure that 0% is
        // reported too.
        if (percent != shownPercent) {
            shownPercent = percent;
            engine::EventLog::Emit(engine::StrCat("loading ", std::to_string(percent), "%"));
        }
        co_await engine::NextFrame();
    }
}

void LoadingScene::SetUpWait() { StartRoutine(SetUpWaitRTN()); }

// Shows the text for 0.5 seconds and blanks it for 0.1, with no end of its own.
engine::Routine LoadingScene::SetUpWaitRTN() {
    for (;;) {
        if (engine::Text* t = message.Get()) t->SetText(kSetUpMessage);
        co_await engine::Wait(0.5f);
        if (engine::Text* t = message.Get()) t->SetText("");
        co_await engine::Wait(0.1f);
    }
}
