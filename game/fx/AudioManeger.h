#pragma once
// The sound service of the main scene, on the object "AudioManeger": music on one
// source, voices and effects on three fixed channels or on 30 positional sources
// taken in turn, and the mixer levels in dB with their fades.
#include <array>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioSource;
}
class SaveManeger;

class AudioManeger : public engine::Component {
public:
    static constexpr int kPoolSize = 30;
    static constexpr float kSilentDb = -80.0f;
    // Option step 0..10 to dB; steps 9 and 10 are equally loud.
    static constexpr std::array<float, 11> soundVolumeTable{-80, -21, -18, -15, -12, -9, -6, -3, 0, 5, 5};

    // One pooled positional source.
    struct SoundEffectObj {
        engine::Ref<engine::GameObject> audioObj;
        engine::Ref<engine::AudioSource> audioSource;
    };

    // The option levels, shared by the whole program.
    static inline float MasterVolume = 0;
    static inline float BgmVolume = 0;
    static inline float VoiceVolume = 0;
    static inline float SeVolume = 0;
    static inline float Se2Volume = 0;
    float BgmVolumeBackUp = 0;

    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<engine::AudioSource> audioSourceBGM;
    engine::Ref<engine::AudioSource> audioSourceVOICE;
    engine::Ref<engine::AudioSource> audioSourceSE;
    engine::Ref<engine::AudioSource> audioSourceSE2;
    std::array<SoundEffectObj, kPoolSize> audioSourceSEPool;
    int audioSENo = 0;
    // Game time of the last accepted start of each positional sound.
    std::map<std::string, float> nowPlaySeDictionary;
    std::string nowPlayBgmName;

    // The pause fade (unscaled time).
    bool fadeFlag = false;
    bool fadeOutFlag = false;
    float startVolume = 0;
    float endVolume = 0;
    float interval = 0;
    float workTime = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void BGMPlay(std::string name);
    void BGMPlayNoLoop(std::string name);
    void BGMStop();
    void SEPlay(std::string name, int channel);
    void EnemySEPlay(std::string name, engine::Vector3 position);
    void MessageVoiceStop();

    void AudioVolumeInit();
    void MasterVolumeInitialize();
    void MasterVolumeSet(float db);
    void VoiceVolumeSet(float db);
    void SEVolumeSet(float db);
    void SE2VolumeSet(float db);
    void BgmVolumeSet(float db);
    void BgmVolumeRecover();
    void MasterVolumeFadeOutPause(float seconds);
    void MasterVolumeFadeInPause(float seconds);
    engine::Routine MasterVolumeFadeOut(float seconds);
    engine::Routine MasterVolumeFadeIn(float seconds);

    // The mixer level last written under one of the five parameter names.
    float MixerLevel(const std::string& parameter) const;

private:
    bool SEDoubleCheck(const std::string& name);
    void PlayMusic(const std::string& name, bool loop);
    void SetMixer(const char* parameter, float db);
    float OptionLevel(const char* option);
    engine::AudioSource* MakeSource(const std::string& name, const std::string& group, bool positional);
};
