// The mixer levels from the sound options, ducking of the music, and the fades:
// around the pause menu in real time, for scene changes in game time.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"
#include "game/fx/AudioManeger.h"

namespace {
// A sound option read before the save manager answers plays at the new game's step.
constexpr int kFallbackStep = 7;
}  // namespace

// Every level in this file reaches the default mixer through here, in decibels and under the
// mixer's own parameter name.
void AudioManeger::SetMixer(const char* parameter, float db) { engine::AudioMixer::Default().SetFloat(parameter, db); }

float AudioManeger::MixerLevel(const std::string& parameter) const {
    float db = 0;
    engine::AudioMixer::Default().GetFloat(parameter, db);
    return db;
}

// Turns a saved option step into decibels through soundVolumeTable. A step below 0, or at the
// table's size or beyond, is logged and replaced by step 7, so the table must keep at least eight
// entries.
float AudioManeger::OptionLevel(const char* option) {
    int step = saveManegerScript ? saveManegerScript->OptionSettingValueRead(option) : kFallbackStep;
    if (step < 0 || step >= static_cast<int>(soundVolumeTable.size())) {
        engine::Log::Warning("AudioManeger: the option \"", option, "\" holds the step ", step, "; step ",
                             kFallbackStep, " is used");
        step = kFallbackStep;
    }
    return soundVolumeTable[static_cast<size_t>(step)];
}

// The levels are cached in the fields before they go to the mixer, because ducking and the fades
// return to these fields later.
void AudioManeger::AudioVolumeInit() {
    MasterVolume = OptionLevel("SoundMaster");
    BgmVolume = OptionLevel("SoundBGM");
    SeVolume = OptionLevel("SoungSE");
    Se2Volume = SeVolume;
    VoiceVolume = OptionLevel("SoundVOICE");
    engine::Log::Info("MasterVolume ", MasterVolume);
    MasterVolumeInitialize();
}

void AudioManeger::MasterVolumeInitialize() {
    SetMixer("MasterVolume", MasterVolume);
    SetMixer("VoiceVolume", VoiceVolume);
    SetMixer("SEVolume", SeVolume);
    SetMixer("SE2Volume", Se2Volume);
    SetMixer("BGMVolume", BgmVolume);
}

void AudioManeger::MasterVolumeSet(float db) { SetMixer("MasterVolume", db); }
void AudioManeger::VoiceVolumeSet(float db) { SetMixer("VoiceVolume", db); }
void AudioManeger::SEVolumeSet(float db) { SetMixer("SEVolume", db); }
void AudioManeger::SE2VolumeSet(float db) { SetMixer("SE2Volume", db); }

// Takes the lower level: with BgmVolume at -10, a request of -20 gives -20 and one of -5 gives
// -10.
void AudioManeger::BgmVolumeSet(float db) {
    // Ducking never raises the music above the player's own level.
    BgmVolumeBackUp = BgmVolume;
    SetMixer("BGMVolume", db < BgmVolume ? db : BgmVolume);
}

// Returns to the level saved by the last BgmVolumeSet, while BgmMasterVolumeSet uses the present
// BgmVolume.
void AudioManeger::BgmVolumeRecover() { SetMixer("BGMVolume", BgmVolumeBackUp); }
void AudioManeger::BgmMasterVolumeSet() { SetMixer("BGMVolume", BgmVolume); }

// Only sets up the ramp, which Update carries out. A call during a running fade starts over from
// the option level.
void AudioManeger::MasterVolumeFadeOutPause(float seconds) {
    startVolume = OptionLevel("SoundMaster");
    endVolume = kSilentDb;
    interval = seconds;
    workTime = 0;
    fadeOutFlag = true;
    fadeFlag = true;
}

void AudioManeger::MasterVolumeFadeInPause(float seconds) {
    // The listener is released first so that the ramp up can be heard.
    engine::AudioListener::SetPause(false);
    startVolume = kSilentDb;
    MasterVolume = OptionLevel("SoundMaster");
    endVolume = MasterVolume;
    interval = seconds;
    workTime = 0;
    fadeOutFlag = false;
    fadeFlag = true;
}

void AudioManeger::Update() {
    if (!fadeFlag) return;
    // Real time: the pause menu holds the game at time scale 0.
    if (workTime < interval) {
        // The ramp is linear in decibels: from 0 to -80 over 0.5 seconds, 0.25 seconds in gives
        // -40. An interval of 0 never gets here, so nothing is divided by zero.
        SetMixer("MasterVolume", startVolume + (endVolume - startVolume) * workTime / interval);
        workTime += engine::Time::UnscaledDeltaTime();
        return;
    }
    SetMixer("MasterVolume", endVolume);
    if (fadeOutFlag) {
        // The pause menu: the player's levels back, the music muted, the world's sounds held.
        SetMixer("BGMVolume", kSilentDb);
        // The master comes back only after the music is muted, or the music would return with it.
        SetMixer("MasterVolume", MasterVolume);
        SetMixer("SEVolume", SeVolume);
        SetMixer("SE2Volume", Se2Volume);
        AllSESourcePause();
    } else {
        SetMixer("MasterVolume", MasterVolume);
        SetMixer("BGMVolume", BgmVolume);
        SetMixer("VoiceVolume", VoiceVolume);
        SetMixer("SEVolume", SeVolume);
        SetMixer("SE2Volume", Se2Volume);
        AllSESourceUnPause();
    }
    fadeFlag = false;
}

// Writes the same mixer parameter as the pause fade in Update, so with both active the last write
// of a frame wins.
engine::Routine AudioManeger::MasterVolumeFadeOut(float seconds) {
    float time = 0;
    while (seconds > 0 && time <= seconds) {
        SetMixer("MasterVolume", MasterVolume + (kSilentDb - MasterVolume) * time / seconds);
        time += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop can end short of the target: with seconds at 1 and frames of 0.4, its last step is
    // at 0.8. With seconds at 0 this line alone sets the level.
    SetMixer("MasterVolume", kSilentDb);
}

engine::Routine AudioManeger::MasterVolumeFadeIn(float seconds) {
    float time = 0;
    while (seconds > 0 && time <= seconds) {
        SetMixer("MasterVolume", kSilentDb + (MasterVolume - kSilentDb) * time / seconds);
        time += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    SetMixer("MasterVolume", MasterVolume);
}
