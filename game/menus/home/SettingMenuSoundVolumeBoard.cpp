/*
 * Connects four volume sliders with the stored sound steps and the sound manager. Start finds
 * everything, shows the stored steps, and then opens the gate for slider events, at once in a
 * pause or after a short wait otherwise. A slider event passes that gate, is stored as a whole
 * step, and outside a pause triggers a full refresh of sliders and sound.
 */
#include "game/menus/home/SettingMenuSoundVolumeBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumericCast.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"

ENGINE_REGISTER(SettingMenuSoundVolumeBoard) {
    r.Method("AudioVolumeInit", &SettingMenuSoundVolumeBoard::AudioVolumeInit);
    r.Method("OnChangeMaster", &SettingMenuSoundVolumeBoard::OnChangeMaster);
    r.Method("OnChangeBGM", &SettingMenuSoundVolumeBoard::OnChangeBGM);
    r.Method("OnChangeSE", &SettingMenuSoundVolumeBoard::OnChangeSE);
    r.Method("OnChangeVOICE", &SettingMenuSoundVolumeBoard::OnChangeVOICE);
}

namespace {
// Gives null when either the object or its component is absent, and the methods below check for
// that.
template <typename T>
T* Manager(const char* objectName) {
    engine::GameObject* o = engine::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

engine::Slider* SliderBelow(engine::Transform* root, const char* name) {
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject()->GetComponentInChildren<engine::Slider>() : nullptr;
}
}  // namespace

void SettingMenuSoundVolumeBoard::Start() {
    saveManegerScript = Manager<SaveManeger>("SaveManeger");
    gameMasterScript = Manager<GameMaster>("GameMaster");
    audioManegerScript = Manager<AudioManeger>("AudioManeger");
    masterVolumeSlider = SliderBelow(transform(), kMasterName);
    bgmVolumeSlider = SliderBelow(transform(), kBgmName);
    seVolumeSlider = SliderBelow(transform(), kSeName);
    voiceVolumeSlider = SliderBelow(transform(), kVoiceName);
    AudioVolumeInit();
    // Time stands still in a pause: the guard would never end there.
    if (Paused()) initFlag = true;
    else StartRoutine(InitGuard());
}

// The flag is only ever raised, so the wait applies once in the life of the board.
engine::Routine SettingMenuSoundVolumeBoard::InitGuard() {
    co_await engine::Wait(kGuardSeconds);
    initFlag = true;
}

// Without a game master the board counts as not paused.
bool SettingMenuSoundVolumeBoard::Paused() const {
    const GameMaster* hub = gameMasterScript.Get();
    return hub && hub->pauseFlag;
}

void SettingMenuSoundVolumeBoard::AudioVolumeInit() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    // Moves the slider without raising its change event; otherwise each refresh would come back
    // through StoreStep, which itself calls the refresh.
    const auto show = [save](engine::Ref<engine::Slider>& slider, const char* key) {
        if (engine::Slider* s = slider.Get())
            s->SetValueWithoutNotify(static_cast<float>(save->OptionSettingValueRead(key)));
    };
    show(masterVolumeSlider, "SoundMaster");
    show(bgmVolumeSlider, "SoundBGM");
    // The key is spelled "SoungSE" here and in OnChangeSE; the two must stay identical or the
    // slider would show a different setting from the one it stores.
    show(seVolumeSlider, "SoungSE");
    show(voiceVolumeSlider, "SoundVOICE");
    if (!Paused())
        if (AudioManeger* audio = audioManegerScript.Get()) audio->AudioVolumeInit();
}

void SettingMenuSoundVolumeBoard::StoreStep(const char* key, float volume) {
    // Events before the gate opens are dropped whole: nothing is stored and no sound changes.
    if (!initFlag) return;
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    // A step outside the volume table would index past it.
    save->OptionSettingValueSet(key, engine::TruncToIntClamped<int>(volume, 0, SaveManeger::kSoundStepMax));
    // The refresh also puts the slider on the step just stored: 3.9 is stored as 3 and the slider
    // moves to 3.
    if (!Paused()) AudioVolumeInit();
}

void SettingMenuSoundVolumeBoard::OnChangeMaster(float volume) {
    engine::Log::Info("master volume ", volume);
    StoreStep("SoundMaster", volume);
}
void SettingMenuSoundVolumeBoard::OnChangeBGM(float volume) { StoreStep("SoundBGM", volume); }
void SettingMenuSoundVolumeBoard::OnChangeSE(float volume) { StoreStep("SoungSE", volume); }
void SettingMenuSoundVolumeBoard::OnChangeVOICE(float volume) { StoreStep("SoundVOICE", volume); }
