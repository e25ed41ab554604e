/*
 * Plays the opening film as a row of cuts shown one at a time by a time chart, then loads the next
 * scene. Start finds the scene objects and launches FilmStart, which sets the clock and raises
 * `f`; from then on Update swaps cuts and keeps the camera in step with the screen's orientation.
 * The film's end and a skip both go through StartGameMain, whose latch `leaving_` starts
 * LeavingSequence once. The volume fades run as routines of their own beside all this.
 */
#include "game/menus/home/OpeningManeger.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/home/OpeningFadeControll.h"

ENGINE_REGISTER(OpeningManeger) {
    r.Field("CutObject", &OpeningManeger::cutObjectPaths);
    r.Field("BGM", &OpeningManeger::bgmPath);
    r.Field("mixer", &OpeningManeger::mixer);
    r.Field("scereenButton", &OpeningManeger::scereenButtonPath);
    r.Field("skipButton", &OpeningManeger::skipButtonPath);
    r.Field("fadeImage", &OpeningManeger::fadeImagePath);
    r.Field("wait", &OpeningManeger::wait);
    r.Method("GameMainScenePush", &OpeningManeger::GameMainScenePush);
    r.Method("StartGameMain", &OpeningManeger::StartGameMain);
    r.Method("MasterVolumeFadeOut", &OpeningManeger::MasterVolumeFadeOut);
    r.Method("MasterVolumeFadeIn", &OpeningManeger::MasterVolumeFadeIn);
    r.Method("BackImageFadeOut", &OpeningManeger::BackImageFadeOut);
    r.Method("ScreenCheck", &OpeningManeger::ScreenCheck);
}

namespace {
engine::AudioMixer& MixerNamed(const std::string& name) {
    return name.empty() ? engine::AudioMixer::Default() : engine::AudioMixer::Named(name);
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetInteractable(engine::GameObject* o, bool on) {
    if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) b->SetInteractable(on);
}
}  // namespace

// Fills only the links that are still empty. A missing cut is logged and skipped, and the film
// still runs through its time, because Show and CameraChange both accept null.
void OpeningManeger::FindSceneObjects() {
    const auto resolve = [this](const std::string& path) -> engine::GameObject* {
        return path.empty() ? nullptr : engine::ObjectPath::Resolve(this, path);
    };
    for (size_t i = 0; i < cutObjectPaths.size() && i < CutObject.size(); ++i)
        if (!CutObject[i]) CutObject[i] = resolve(cutObjectPaths[i]);
    for (int i = 0; i < kCutCount; ++i) {
        engine::GameObject* cut = CutObject[static_cast<size_t>(i)].Get();
        if (!cut) {
            engine::Log::Warning("OpeningManeger: cut ", i, " is missing; the film shows nothing for it");
            continue;
        }
        // Each cut carries its own pair of cameras as children, told apart by name.
        const auto camera = [cut](const char* name) -> engine::Camera* {
            engine::Transform* t = cut->transform()->Find(name);
            return t ? t->gameObject()->GetComponent<engine::Camera>() : nullptr;
        };
        if (!mainCamera[static_cast<size_t>(i)]) mainCamera[static_cast<size_t>(i)] = camera(kLandscapeCameraName);
        if (!VerticalCamera[static_cast<size_t>(i)])
            VerticalCamera[static_cast<size_t>(i)] = camera(kPortraitCameraName);
    }
    if (!BGM)
        if (engine::GameObject* o = resolve(bgmPath)) BGM = o->GetComponent<engine::AudioSource>();
    if (!scereenButton) scereenButton = resolve(scereenButtonPath);
    if (!skipButton) skipButton = resolve(skipButtonPath);
    if (!fadeImage)
        if (engine::GameObject* o = resolve(fadeImagePath)) fadeImage = o->GetComponent<engine::Image>();
}

void OpeningManeger::Start() {
    FindSceneObjects();
    dissolveImageObj = engine::Template::Load(kDissolvePath);
    SetMaster(AudioManeger::MasterVolume);
    f = false;
    // Replaces any value loaded into the `wait` field, and must come before FilmStart is launched,
    // which reads it.
    wait = 1;
    seq = engine::Sequence::Create();
    StartRoutine(FilmStart());
    // Both flags start equal, so Update sees a change only when the orientation really turns.
    screenModeFlag = screenModeFlagOld = engine::Screen::Height() > engine::Screen::Width();
    // The skip button starts hidden, and `true` here makes the first GameMainScenePush show it.
    buttonFlag = true;
    Show(scereenButton.Get(), true);
    Show(skipButton.Get(), false);
}

// A failed GetFloat means the level is not exposed yet, so it is exposed before being set.
void OpeningManeger::SetMaster(float db) {
    engine::AudioMixer& m = MixerNamed(mixer);
    // At start-up the opening comes before the sound manager has exposed the level.
    float now = 0;
    if (!m.GetFloat("MasterVolume", now)) m.ExposeVolume("MasterVolume", "Master");
    m.SetFloat("MasterVolume", db);
}

engine::Routine OpeningManeger::FilmStart() {
    // Without the check after this wait, an early skip would be undone: `f` would go up again and
    // the music would start while the scene is being left.
    co_await engine::Wait(wait);
    // A skip during the first second leaves before the film starts.
    if (leaving_) co_return;
    f = true;
    if (engine::AudioSource* music = BGM.Get()) music->Play();
    // The one time mark of the film. Update never moves it, so opTimeChart holds end times counted
    // from here, not lengths: entries of 3 and 7 would give the second cut 4 seconds.
    startTime = static_cast<float>(engine::Time::GameTime());
    counter = 0;
    Show(CutObject[0].Get(), true);
    checkTime = opTimeChart[0];
}

void OpeningManeger::ScreenCheck() { screenModeFlag = engine::Screen::Height() > engine::Screen::Width(); }

// Orientation is followed even before the film starts and after it ends; the cut clock below runs
// only while `f` is up. At most one cut is passed per frame.
void OpeningManeger::Update() {
    ScreenCheck();
    if (screenModeFlag != screenModeFlagOld) {
        screenModeFlagOld = screenModeFlag;
        CameraChange();
    }
    if (counter > kCutCount - 1 || !f) return;
    if (static_cast<float>(engine::Time::GameTime()) - startTime < checkTime) return;
    Show(CutObject[static_cast<size_t>(counter)].Get(), false);
    ++counter;
    // The counter now stands past the last cut, which keeps Update and CameraChange from indexing
    // the arrays again.
    if (counter == kCutCount) {
        StartGameMain();
        return;
    }
    // The camera is chosen before the cut is shown, so the cut appears with the one that fits the
    // screen.
    CameraChange();
    Show(CutObject[static_cast<size_t>(counter)].Get(), true);
    checkTime = opTimeChart[static_cast<size_t>(counter)];
    // Comes after the Show above, so if the counter reaches this slot its cut is hidden again in
    // the same frame, while its time still runs.
    Show(CutObject[kHiddenSlot].Get(), false);
}

// Enables one camera of the current cut's pair and disables the other. The range check matters
// because an orientation change can still call this after the film has ended.
void OpeningManeger::CameraChange() {
    if (counter < 0 || counter >= kCutCount) return;
    engine::Camera* landscape = mainCamera[static_cast<size_t>(counter)].Get();
    engine::Camera* portrait = VerticalCamera[static_cast<size_t>(counter)].Get();
    if (landscape) landscape->SetEnabled(!screenModeFlag);
    if (portrait) portrait->SetEnabled(screenModeFlag);
}

// Each call toggles the skip button: the first shows it, the second hides it.
void OpeningManeger::GameMainScenePush() {
    Show(skipButton.Get(), buttonFlag);
    buttonFlag = !buttonFlag;
}

// A one-way latch: the first caller gets true and later ones false. Dropping `f` also stops Update
// from changing cuts while the scene is being left.
bool OpeningManeger::BeginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    SetInteractable(scereenButton.Get(), false);
    SetInteractable(skipButton.Get(), false);
    f = false;
    return true;
}

void OpeningManeger::StartGameMain() {
    // The skip button, the input button and the film's end may all ask: one scene load.
    if (BeginLeaving()) StartRoutine(LeavingSequence());
}

// The dissolve and the volume fade run side by side during the wait, and the scene is loaded only
// once kLeaveWait is over.
engine::Routine OpeningManeger::LeavingSequence() {
    if (dissolveImageObj) engine::Instantiate(*dissolveImageObj);
    MasterVolumeFadeOut(kLeaveFade);
    co_await engine::Wait(kLeaveWait);
    engine::Engine::Current().scenes().LoadScene(kNextScene);
}

void OpeningManeger::MasterVolumeFadeOut(float fade) { StartRoutine(MasterVolumeFadeOutRTN(fade)); }
void OpeningManeger::MasterVolumeFadeIn(float fade) { StartRoutine(MasterVolumeFadeInRTN(fade)); }

// Moves the level in a straight line in decibels, one step per frame: from 0, half of the interval
// gives half of kSilentDb. It starts from the stored MasterVolume, not from the mixer's present
// level.
engine::Routine OpeningManeger::MasterVolumeFadeOutRTN(float interval) {
    const float from = AudioManeger::MasterVolume;
    for (float t = 0; interval > 0 && t <= interval; t += engine::Time::DeltaTime()) {
        SetMaster(from + (kSilentDb - from) * (t / interval));
        co_await engine::NextFrame();
    }
    // The last step in the loop can fall short of the end, so the exact level is set here. An
    // interval of zero or less skips the loop and lands here at once.
    SetMaster(kSilentDb);
}

// The reverse of the fade-out: the first step drops to kSilentDb, and the level then climbs to the
// stored MasterVolume, read once at the start.
engine::Routine OpeningManeger::MasterVolumeFadeInRTN(float interval) {
    const float to = AudioManeger::MasterVolume;
    for (float t = 0; interval > 0 && t <= interval; t += engine::Time::DeltaTime()) {
        SetMaster(kSilentDb + (to - kSilentDb) * (t / interval));
        co_await engine::NextFrame();
    }
    SetMaster(to);
}

// Raises the image's alpha to 1, fully opaque, over half a second from whatever it is now.
void OpeningManeger::BackImageFadeOut() { OpeningFadeControll::FadeAlpha(fadeImage.Get(), 1.0f, 0.5f); }
