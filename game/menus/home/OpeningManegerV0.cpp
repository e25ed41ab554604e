/*
 * Runs a film of a single cut on its own timer: Update() follows the screen's orientation, waits
 * until the cut's time is up, hides the cut and calls the base class's StartGameMain().
 * LeavingSequence() replaces the base's steps and keeps the loaded scene from showing until the
 * fade is done.
 */
#include "game/menus/home/OpeningManegerV0.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/menus/home/OpeningFadeControll.h"

ENGINE_REGISTER(OpeningManegerV0) { r.Base<OpeningManeger>(); }

void OpeningManegerV0::Start() {
    engine::Time::SetTargetFrameRate(kFrameRate);
    OpeningManeger::Start();
    // The older opening has no dissolve.
    dissolveImageObj.reset();
}

void OpeningManegerV0::Update() {
    ScreenCheck();
    if (screenModeFlag != screenModeFlagOld) {
        screenModeFlagOld = screenModeFlag;
        CameraChange();
    }
    if (counter > 0 || !f) return;
    if (static_cast<float>(engine::Time::GameTime()) - startTime < checkTime) return;
    if (engine::GameObject* cut = CutObject[0].Get()) cut->SetActive(false);
    // A counter above 0 ends Update() early from now on, so the timer calls StartGameMain() only
    // once.
    counter = 1;
    StartGameMain();
}

engine::Routine OpeningManegerV0::LeavingSequence() {
    co_await engine::Wait(kLeaveWait);
    std::shared_ptr<engine::AsyncOperation> load = engine::Engine::Current().scenes().LoadSceneAsync(kDirectScene);
    if (load) load->allowSceneActivation = false;
    // Real time counts from here: at normal game speed the 0.5 s fade wait leaves about 0.3 s for
    // the loop below.
    const double began = engine::Time::UnscaledTime();
    if (engine::Image* image = fadeImage.Get()) engine::Tween::Kill(image);
    MasterVolumeFadeOut(kLeaveFade);
    OpeningFadeControll::FadeAlpha(fadeImage.Get(), 1.0f, kLeaveFade);
    co_await engine::Wait(kFadeWait);
    while (engine::Time::UnscaledTime() - began < kLeastLoadTime) co_await engine::NextFrame();
    if (load) load->allowSceneActivation = true;
}
