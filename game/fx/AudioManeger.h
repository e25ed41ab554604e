#pragma once
// The sound service of the main scene, on the object "AudioManeger". Every sound
// is named: 7 music tracks and 202 sound effects (voices, narration and result
// lines included), all loaded once on the first frame. Music plays on one
// source; voices and effects on three fixed channels (voice, SE, SE2) or, placed
// in the world, on 30 positional sources taken in turn. Guards keep rapid
// repeats of one sound from piling up. All of it goes through the mixer, whose
// five named levels in dB come from the four sound options, and fade around the
// pause menu (real time) and scene changes (game time).
//
// AudioManeger.cpp holds the sources and play calls, AudioManeger_Names.cpp the
// name tables and the loading, AudioManeger_Volume.cpp the levels and fades.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class SaveManeger;

class AudioManeger : public engine::Component {
public:
    static constexpr int kPoolSize = 30;
    static constexpr int kBgmCount = 7;
    static constexpr int kSeCount = 202;
    static constexpr float kSilentDb = -80.0f;
    // Option step 0..10 to dB; steps 9 and 10 are equally loud.
    static constexpr std::array<float, 11> soundVolumeTable{-80, -21, -18, -15, -12, -9, -6, -3, 0, 5, 5};
    // The five exposed mixer parameters.
    static constexpr std::array<const char*, 5> kMixerParameters{"MasterVolume", "BGMVolume", "VoiceVolume", "SEVolume",
                                                                 "SE2Volume"};

    // The name tables: "BGM/" and "SE/" + name are the resources.
    static const std::array<const char*, kBgmCount> allBGMName;
    static const std::array<const char*, kSeCount> allSEName;

    // One pooled positional source.
    struct SoundEffectObj {
        engine::Ref<engine::GameObject> audioObj;
        engine::Ref<engine::AudioSource> audioSource;
    };
    using ClipRef = std::shared_ptr<engine::AudioClip>;

    // The option levels in dB, shared by the whole program.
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
    std::map<std::string, ClipRef, std::less<>> bgmCashDictionary;
    std::map<std::string, ClipRef, std::less<>> seCashDictionary;
    // Game time of the last accepted start of each positional sound.
    std::map<std::string, float, std::less<>> nowPlaySeDictionary;
    std::string nowPlayBgmName;
    // The last delayed sound asked for.
    std::string nameD;
    engine::Vector3 posD{0, 0, 0};
    float dtimeD = 0;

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

    // Music.
    void BGMPlay(std::string name);
    void BGMPlayNoLoop(std::string name);
    void BGMStop();
    // Channels: 0 voice, 1 SE (a restart within 0.2 s is dropped), 2 SE2.
    void SEPlay(std::string_view name, int channel);
    void MessageVoiceStop();
    // Positional sounds on the pool; a repeat of one name within 0.09 s of game time is dropped.
    void EnemySEPlay(std::string_view name, engine::Vector3 position);
    void EnemySEPlay(std::string_view name, float x, float y, float z) { EnemySEPlay(name, {x, y, z}); }
    void EnemySEPlayDelay(std::string name, engine::Vector3 position, float delay);
    void AllSESourcePause();
    void AllSESourceUnPause();
    void AllAudioSourceStop();
    void AllSoundOn();
    void AllSoundStop() {}
    void PlayerSlashSE();
    void EnemySlashDamageSE();

    // Levels and fades.
    void AudioVolumeInit();
    void MasterVolumeInitialize();
    void MasterVolumeSet(float db);
    void VoiceVolumeSet(float db);
    void SEVolumeSet(float db);
    void SE2VolumeSet(float db);
    void BgmVolumeSet(float db);
    void BgmVolumeRecover();
    void BgmMasterVolumeSet();
    void MasterVolumeFadeOutPause(float seconds);
    void MasterVolumeFadeInPause(float seconds);
    engine::Routine MasterVolumeFadeOut(float seconds);
    engine::Routine MasterVolumeFadeIn(float seconds);

    // The mixer level last written under one of the five parameter names.
    float MixerLevel(const std::string& parameter) const;
    // The loaded clip of a sound effect or music name; null for a name of neither table.
    ClipRef SEClip(std::string_view name) const;
    ClipRef BGMClip(std::string_view name) const;
    static bool IsSEName(std::string_view name);
    // What keeps a sound file from being played, or nothing when it reads; the
    // check the sound manager makes at load and the content checker makes too.
    static std::optional<std::string> CheckClip(std::string_view bytes);

private:
    void LoadClips();
    bool SEDoubleCheck(std::string_view name);
    void PlayMusic(const std::string& name, bool loop);
    void PlayOnPool(const ClipRef& clip, engine::Vector3 position);
    void SetMixer(const char* parameter, float db);
    float OptionLevel(const char* option);
    void PoolPause(bool paused);
    engine::AudioSource* MakeSource(const std::string& name, const std::string& group, bool positional);
    engine::Routine DelayedSE(std::string name, engine::Vector3 position, float delay);
    ClipRef KnownSE(std::string_view name, const char* caller) const;
};
