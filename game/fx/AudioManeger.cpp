/*
 * Plays clips by name on four fixed sources and a ring of positional ones, all child objects of
 * this component's own. Awake sets up the mixer and the fixed sources; Start then loads the clips
 * and builds the pool, so a name asked for earlier is not found. A play call looks its name up in
 * a dictionary, passes a repeat guard and hands the clip to a source. The guards differ: music
 * compares the track name, the channels look at how far the source has played, and the pool keeps
 * a game-time stamp for each name.
 */
#include "game/fx/AudioManeger.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"

// The methods listed take at most one argument; SEPlay, EnemySEPlay and EnemySEPlayDelay, which
// take more, are not registered.
ENGINE_REGISTER(AudioManeger) {
    r.Method("BGMPlay", &AudioManeger::BGMPlay);
    r.Method("BGMPlayNoLoop", &AudioManeger::BGMPlayNoLoop);
    r.Method("BGMStop", &AudioManeger::BGMStop);
    r.Method("MessageVoiceStop", &AudioManeger::MessageVoiceStop);
    r.Method("AllSESourcePause", &AudioManeger::AllSESourcePause);
    r.Method("AllSESourceUnPause", &AudioManeger::AllSESourceUnPause);
    r.Method("AllAudioSourceStop", &AudioManeger::AllAudioSourceStop);
    r.Method("AllSoundOn", &AudioManeger::AllSoundOn);
    r.Method("AllSoundStop", &AudioManeger::AllSoundStop);
    r.Method("PlayerSlashSE", &AudioManeger::PlayerSlashSE);
    r.Method("EnemySlashDamageSE", &AudioManeger::EnemySlashDamageSE);
    r.Method("AudioVolumeInit", &AudioManeger::AudioVolumeInit);
    r.Method("MasterVolumeInitialize", &AudioManeger::MasterVolumeInitialize);
    r.Method("MasterVolumeSet", &AudioManeger::MasterVolumeSet);
    r.Method("VoiceVolumeSet", &AudioManeger::VoiceVolumeSet);
    r.Method("SEVolumeSet", &AudioManeger::SEVolumeSet);
    r.Method("SE2VolumeSet", &AudioManeger::SE2VolumeSet);
    r.Method("BgmVolumeSet", &AudioManeger::BgmVolumeSet);
    r.Method("BgmVolumeRecover", &AudioManeger::BgmVolumeRecover);
    r.Method("BgmMasterVolumeSet", &AudioManeger::BgmMasterVolumeSet);
    r.Method("MasterVolumeFadeOutPause", &AudioManeger::MasterVolumeFadeOutPause);
    r.Method("MasterVolumeFadeInPause", &AudioManeger::MasterVolumeFadeInPause);
    r.Method("MasterVolumeFadeOut", &AudioManeger::MasterVolumeFadeOut);
    r.Method("MasterVolumeFadeIn", &AudioManeger::MasterVolumeFadeIn);
}

namespace {
// The mixer groups behind the five parameters, in the order of kMixerParameters.
constexpr const char* kMixerGroups[] = {"Master", "BGM", "Voice", "SE", "SE2"};
}  // namespace

void AudioManeger::Awake() {
    engine::AudioMixer& mixer = engine::AudioMixer::Default();
    // One index walks both arrays, so their orders must stay in step: entry 2 ties "VoiceVolume"
    // to the group "Voice".
    for (size_t i = 0; i < kMixerParameters.size(); ++i) {
        if (std::string_view(kMixerGroups[i]) != "Master") mixer.Group(kMixerGroups[i]);
        mixer.ExposeVolume(kMixerParameters[i], kMixerGroups[i]);
    }
    audioSourceBGM = MakeSource("AudioSourceBGM", "BGM", false);
    // Goes with LoadClips, which loads the music tracks, and no effects, as streaming clips.
    audioSourceBGM->SetStreaming(true);
    audioSourceVOICE = MakeSource("AudioSourceVOICE", "Voice", false);
    audioSourceSE = MakeSource("AudioSourceSE", "SE", false);
    audioSourceSE2 = MakeSource("AudioSourceSE2", "SE2", false);
}

// The new object hangs under this one and stays silent until a play call. A spatialBlend of 1
// makes the object's position count; 0 plays the sound flat, wherever the object is.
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
    // Only reported: the clips and the pool below do not need the save data, so loading goes on.
    if (!saveManegerScript) engine::Log::Error("AudioManeger: no SaveManeger on the object \"SaveManeger\"");
    audioSENo = 0;
    LoadClips();
    nowPlaySeDictionary.clear();
    fadeFlag = false;
    for (int i = 0; i < kPoolSize; ++i) {
        // The pool shares the "SE" group with channel 1, so one level governs both.
        engine::AudioSource* s = MakeSource(engine::StrCat("AudioSourceSEPool", std::to_string(i)), "SE", true);
        audioSourceSEPool[i] = {s->gameObject(), s};
    }
}

// Null means either an unknown name or an unreadable file, and callers treat both as nothing to
// play. The log key holds the name but not the caller, so one wrong name used by two play calls
// counts as the same warning.
AudioManeger::ClipRef AudioManeger::KnownSE(std::string_view name, const char* caller) const {
    auto it = seCashDictionary.find(name);
    if (it != seCashDictionary.end()) return it->second;  // null: unreadable, reported at load
    engine::Log::Once(engine::LogLevel::Warning, engine::Log::Concat("AudioManeger.unknown:", name),
                      engine::Log::Concat("AudioManeger.", caller, ": no sound effect is named \"", name, "\""));
    return nullptr;
}

// --- Music and channels ----------------------------------------------------------

void AudioManeger::PlayMusic(const std::string& name, bool loop) {
    // The track already playing goes on, whatever its looping mode.
    if (name == nowPlayBgmName) return;
    auto known = bgmCashDictionary.find(name);
    if (known == bgmCashDictionary.end()) {
        engine::Log::Once(engine::LogLevel::Warning, engine::StrCat("AudioManeger.unknownBGM:", name),
                          engine::Log::Concat("AudioManeger: no music track is named \"", name, "\""));
        // The current track and its recorded name stay as they were.
        return;
    }
    const ClipRef& clip = known->second;
    if (engine::AudioSource* s = audioSourceBGM.Get(); s && clip) {
        s->clip = clip;
        s->loop = loop;
        s->Play();
    }
    nowPlayBgmName = name;
}

void AudioManeger::BGMPlay(std::string name) { PlayMusic(name, true); }
void AudioManeger::BGMPlayNoLoop(std::string name) { PlayMusic(name, false); }

void AudioManeger::BGMStop() {
    if (engine::AudioSource* s = audioSourceBGM.Get()) s->Stop();
    // Without this, PlayMusic would take the stopped track for one still playing and refuse to
    // start it again.
    nowPlayBgmName.clear();
}

// Each channel holds one clip, so an accepted sound replaces the one in progress. The guard on
// channel 1 ignores the name: 0.15 s into a step, a sword swing is dropped too, while at 0.25 s it
// cuts the step off.
void AudioManeger::SEPlay(std::string_view name, int channel) {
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
    ClipRef clip = KnownSE(name, "SEPlay");
    if (!s || !clip) return;
    s->clip = clip;
    s->Play();
}

void AudioManeger::MessageVoiceStop() {
    if (engine::AudioSource* s = audioSourceVOICE.Get()) s->Stop();
}

// Takes no name: it restarts the clip that the last SEPlay on channel 1 left on the source, and
// does so without that call's 0.2 s guard.
void AudioManeger::PlayerSlashSE() {
    if (engine::AudioSource* s = audioSourceSE.Get()) s->Play();
}

// Likewise replays the clip last set on channel 2, but not within its first 0.3 s: a hit at 0.25 s
// is dropped, one at 0.35 s restarts the sound.
void AudioManeger::EnemySlashDamageSE() {
    engine::AudioSource* s = audioSourceSE2.Get();
    if (!s || (s->isPlaying() && s->time() <= 0.3f)) return;
    s->Play();
}

// --- The positional pool -------------------------------------------------------------

bool AudioManeger::SEDoubleCheck(std::string_view name) {
    const float now = static_cast<float>(engine::Time::GameTime());
    auto it = nowPlaySeDictionary.find(name);
    if (it != nowPlaySeDictionary.end()) {
        // A refused request leaves the stamp alone. With requests at 0.00, 0.05 and 0.10 s the
        // first and third sound; if refusals moved the stamp, a steady stream of them would stay
        // silent after the first.
        if (now - it->second < 0.09f) return false;
        it->second = now;
        return true;
    }
    nowPlaySeDictionary.emplace(std::string(name), now);
    return true;
}

void AudioManeger::PlayOnPool(const ClipRef& clip, engine::Vector3 position) {
    // A source still sounding is cut off when its turn comes again.
    SoundEffectObj& slot = audioSourceSEPool[static_cast<size_t>(audioSENo)];
    // Moved before Play, so the sound starts at its new place and not where the slot was last
    // used.
    if (engine::GameObject* o = slot.audioObj.Get()) o->transform()->SetPosition(position);
    if (engine::AudioSource* s = slot.audioSource.Get()) {
        s->clip = clip;
        s->Play();
    }
    // Keeps the index within 0 to 29: after slot 29 comes slot 0, so the 31st sound takes over the
    // source of the first.
    audioSENo = audioSENo == kPoolSize - 1 ? 0 : audioSENo + 1;
}

void AudioManeger::EnemySEPlay(std::string_view name, engine::Vector3 position) {
    ClipRef clip = KnownSE(name, "EnemySEPlay");
    // The clip is tested first because SEDoubleCheck stamps the name as started; a sound that
    // cannot play must not claim the window.
    if (!clip || !SEDoubleCheck(name)) return;
    PlayOnPool(clip, position);
}

void AudioManeger::EnemySEPlayDelay(std::string name, engine::Vector3 position, float delay) {
    // Copied here because the name is moved into the routine below.
    nameD = name;
    posD = position;
    dtimeD = delay;
    // Each request keeps its own name and place: two deaths within one delay each
    // sound once, at their own bodies.
    StartRoutine(DelayedSE(std::move(name), position, delay));
}

engine::Routine AudioManeger::DelayedSE(std::string name, engine::Vector3 position, float delay) {
    co_await engine::Wait(delay);
    ClipRef clip = KnownSE(name, "EnemySEPlayDelay");
    if (!clip || !SEDoubleCheck(name)) co_return;
    PlayOnPool(clip, position);
}

// Touches the pool alone; the four fixed sources keep their state.
void AudioManeger::PoolPause(bool paused) {
    // Every pooled source, the last one too: a sound left running would play on under the pause menu.
    for (SoundEffectObj& slot : audioSourceSEPool)
        if (engine::AudioSource* s = slot.audioSource.Get()) {
            if (paused) s->Pause();
            else s->UnPause();
        }
}

void AudioManeger::AllSESourcePause() { PoolPause(true); }
void AudioManeger::AllSESourceUnPause() { PoolPause(false); }

void AudioManeger::AllAudioSourceStop() {
    // The SE and SE2 channels go on: they carry the menu's own clicks.
    if (engine::AudioSource* s = audioSourceBGM.Get()) s->Stop();
    if (engine::AudioSource* s = audioSourceVOICE.Get()) s->Stop();
    for (SoundEffectObj& slot : audioSourceSEPool)
        if (engine::AudioSource* s = slot.audioSource.Get()) s->Stop();
}

// Acts on the shared listener and on no source; pooled sources held by AllSESourcePause are
// resumed by AllSESourceUnPause.
void AudioManeger::AllSoundOn() { engine::AudioListener::SetPause(false); }
