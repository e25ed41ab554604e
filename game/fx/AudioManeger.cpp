#include "game/fx/AudioManeger.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(AudioManeger) {
    r.Method("BGMPlay", &AudioManeger::BGMPlay);
    r.Method("BGMPlayNoLoop", &AudioManeger::BGMPlayNoLoop);
    r.Method("BGMStop", &AudioManeger::BGMStop);
    r.Method("MessageVoiceStop", &AudioManeger::MessageVoiceStop);
    r.Method("AudioVolumeInit", &AudioManeger::AudioVolumeInit);
    r.Method("MasterVolumeInitialize", &AudioManeger::MasterVolumeInitialize);
    r.Method("MasterVolumeSet", &AudioManeger::MasterVolumeSet);
    r.Method("VoiceVolumeSet", &AudioManeger::VoiceVolumeSet);
    r.Method("SEVolumeSet", &AudioManeger::SEVolumeSet);
    r.Method("SE2VolumeSet", &AudioManeger::SE2VolumeSet);
    r.Method("BgmVolumeSet", &AudioManeger::BgmVolumeSet);
    r.Method("BgmVolumeRecover", &AudioManeger::BgmVolumeRecover);
    r.Method("MasterVolumeFadeOutPause", &AudioManeger::MasterVolumeFadeOutPause);
    r.Method("MasterVolumeFadeInPause", &AudioManeger::MasterVolumeFadeInPause);
    r.Method("MasterVolumeFadeOut", &AudioManeger::MasterVolumeFadeOut);
    r.Method("MasterVolumeFadeIn", &AudioManeger::MasterVolumeFadeIn);
}

namespace {
// The five exposed mixer parameters and the groups behind them.
constexpr const char* kMixerParameters[][2] = {{"MasterVolume", "Master"},
                                               {"BGMVolume", "BGM"},
                                               {"VoiceVolume", "Voice"},
                                               {"SEVolume", "SE"},
                                               {"SE2Volume", "SE2"}};
// A sound option read before the save manager answers plays at the store's default step.
constexpr int kFallbackStep = 7;
}  // namespace

void AudioManeger::Awake() {
    engine::AudioMixer& mixer = engine::AudioMixer::Default();
    for (const auto& p : kMixerParameters) {
        if (std::string(p[1]) != "Master") mixer.Group(p[1]);
        mixer.ExposeVolume(p[0], p[1]);
    }
    audioSourceBGM = MakeSource("AudioSourceBGM", "BGM", false);
    audioSourceBGM->SetStreaming(true);
    audioSourceVOICE = MakeSource("AudioSourceVOICE", "Voice", false);
    audioSourceSE = MakeSource("AudioSourceSE", "SE", false);
    audioSourceSE2 = MakeSource("AudioSourceSE2", "SE2", false);
    for (int i = 0; i < kPoolSize; ++i) {
        engine::AudioSource* s = MakeSource("AudioSourceSEPool" + std::to_string(i), "SE", true);
        audioSourceSEPool[i] = {s->gameObject(), s};
    }
}

engine::AudioSource* AudioManeger::MakeSource(const std::string& name, const std::string& group, bool positional) {
    engine::GameObject* o = world().CreateGameObject(name, transform());
    auto* s = o->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->spatialBlend = positional ? 1.0f : 0.0f;
    s->SetOutput(group);
    return s;
}

void AudioManeger::Start() {
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (!saveManegerScript) engine::Log::Error("AudioManeger: no SaveManeger on the object \"SaveManeger\"");
    audioSENo = 0;
    nowPlaySeDictionary.clear();
    fadeFlag = false;
}

// --- Music and channels ----------------------------------------------------------

void AudioManeger::PlayMusic(const std::string& name, bool loop) {
    // The track already playing goes on, whatever its looping mode.
    if (name == nowPlayBgmName) return;
    if (audioSourceBGM) {
        audioSourceBGM->SetClip("BGM/" + name);
        audioSourceBGM->loop = loop;
        audioSourceBGM->Play();
    }
    nowPlayBgmName = name;
}

void AudioManeger::BGMPlay(std::string name) { PlayMusic(name, true); }
void AudioManeger::BGMPlayNoLoop(std::string name) { PlayMusic(name, false); }

void AudioManeger::BGMStop() {
    if (audioSourceBGM) audioSourceBGM->Stop();
    nowPlayBgmName.clear();
}

void AudioManeger::SEPlay(std::string name, int channel) {
    engine::AudioSource* s = nullptr;
    switch (channel) {
        case 0: s = audioSourceVOICE.Get(); break;
        case 1:
            s = audioSourceSE.Get();
            // The swing and the steps would otherwise stutter on rapid taps.
            if (s && s->isPlaying() && s->time() <= 0.2f) return;
            break;
        case 2: s = audioSourceSE2.Get(); break;
        default: return;
    }
    if (!s) return;
    s->SetClip("SE/" + name);
    s->Play();
}

void AudioManeger::MessageVoiceStop() {
    if (audioSourceVOICE) audioSourceVOICE->Stop();
}

bool AudioManeger::SEDoubleCheck(const std::string& name) {
    const float now = static_cast<float>(engine::Time::GameTime());
    auto it = nowPlaySeDictionary.find(name);
    if (it != nowPlaySeDictionary.end() && now - it->second < 0.09f) return false;
    nowPlaySeDictionary[name] = now;
    return true;
}

void AudioManeger::EnemySEPlay(std::string name, engine::Vector3 position) {
    if (!SEDoubleCheck(name)) return;
    SoundEffectObj& slot = audioSourceSEPool[audioSENo];
    if (slot.audioObj && slot.audioSource) {
        slot.audioObj->transform()->SetPosition(position);
        slot.audioSource->SetClip("SE/" + name);
        slot.audioSource->Play();
    }
    audioSENo = audioSENo == kPoolSize - 1 ? 0 : audioSENo + 1;
}

// --- Levels -------------------------------------------------------------------------

void AudioManeger::SetMixer(const char* parameter, float db) { engine::AudioMixer::Default().SetFloat(parameter, db); }

float AudioManeger::MixerLevel(const std::string& parameter) const {
    float db = 0;
    engine::AudioMixer::Default().GetFloat(parameter, db);
    return db;
}

float AudioManeger::OptionLevel(const char* option) {
    int step = saveManegerScript ? saveManegerScript->OptionSettingValueRead(option) : kFallbackStep;
    if (step < 0 || step >= static_cast<int>(soundVolumeTable.size())) {
        engine::Log::Warning("AudioManeger: the option \"", option, "\" holds the step ", step, "; step ",
                             kFallbackStep, " is used");
        step = kFallbackStep;
    }
    return soundVolumeTable[step];
}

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

void AudioManeger::BgmVolumeSet(float db) {
    // Ducking never raises the music above the player's own level.
    BgmVolumeBackUp = BgmVolume;
    SetMixer("BGMVolume", db < BgmVolume ? db : BgmVolume);
}

void AudioManeger::BgmVolumeRecover() { SetMixer("BGMVolume", BgmVolumeBackUp); }

// --- Fades ---------------------------------------------------------------------------

void AudioManeger::MasterVolumeFadeOutPause(float seconds) {
    startVolume = OptionLevel("SoundMaster");
    endVolume = kSilentDb;
    interval = seconds;
    workTime = 0;
    fadeOutFlag = true;
    fadeFlag = true;
}

void AudioManeger::MasterVolumeFadeInPause(float seconds) {
    engine::Engine::Current().System<engine::AudioSystem>().SetPaused(false);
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
    // Runs on unscaled time: the pause menu holds the game at time scale 0.
    if (workTime < interval) {
        SetMixer("MasterVolume", startVolume + (endVolume - startVolume) * workTime / interval);
        workTime += engine::Time::UnscaledDeltaTime();
        return;
    }
    SetMixer("MasterVolume", endVolume);
    if (fadeOutFlag) {
        SetMixer("BGMVolume", kSilentDb);
        SetMixer("MasterVolume", MasterVolume);
        SetMixer("SEVolume", SeVolume);
        SetMixer("SE2Volume", Se2Volume);
    } else {
        MasterVolumeInitialize();
    }
    fadeFlag = false;
}

engine::Routine AudioManeger::MasterVolumeFadeOut(float seconds) {
    float time = 0;
    while (seconds > 0 && time <= seconds) {
        SetMixer("MasterVolume", MasterVolume + (kSilentDb - MasterVolume) * time / seconds);
        time += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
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
