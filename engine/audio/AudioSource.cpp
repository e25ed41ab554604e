/*
 * Turns a source's fields and its place relative to the listener into voice settings, and starts,
 * pauses and seeks voices through the audio system. Play keeps the id of the clip's voice in
 * mainVoice_; the ids of one-shots are dropped, so they can only be reached through their owner.
 * system_ is looked up on first need, and while it is null the stop, pause and query methods have
 * no voices to act on. The audio system calls back into ComputeSettings when a voice starts and
 * again after each late update.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

AudioSource::~AudioSource() {
    // Voices hold a raw pointer to their source and the audio system follows it every frame, so
    // none may outlive the source.
    if (system_) system_->StopVoices(*this);
}

AudioSystem& AudioSource::System() {
    if (!system_) {
        Engine* e = engine();
        system_ = &(e ? *e : Engine::Current()).System<AudioSystem>();
    }
    return *system_;
}

void AudioSource::SetClip(const std::string& path) {
    if (!awake_) {
        pendingClip_ = path;
        return;
    }
    // Only the field changes here: a voice that is already sounding holds its own reference to the
    // old clip.
    clip = path.empty() ? nullptr
                        : AudioClip::Load(path, streaming_ ? AudioClip::LoadType::Streaming
                                                           : AudioClip::LoadType::DecompressOnLoad);
}

void AudioSource::SetStreaming(bool on) {
    streaming_ = on;
    // The clip cache keeps streamed and decoded copies apart, so setting the same path again
    // fetches the copy of the other kind.
    if (awake_ && clip && clip->IsStreamed() != on) SetClip(clip->path());
}

void AudioSource::SetOutput(const std::string& group) {
    if (group.empty()) {
        outputAudioMixerGroup = nullptr;
        return;
    }
    // Only the first slash splits: "UI/SE/Loud" is group "SE/Loud" of mixer "UI", and "BGM" alone
    // is a group of the default mixer.
    const size_t slash = group.find('/');
    AudioSystem& sys = System();
    AudioMixer& mixer = slash == std::string::npos ? sys.DefaultMixer() : sys.Mixer(group.substr(0, slash));
    outputAudioMixerGroup = &mixer.Group(slash == std::string::npos ? group : group.substr(slash + 1));
}

void AudioSource::LoadPendingClip() {
    if (pendingClip_.empty()) return;
    std::string path = std::move(pendingClip_);
    pendingClip_.clear();
    SetClip(path);
}

void AudioSource::Awake() {
    // Must be set before loading: while it is false, SetClip would only store the path in
    // pendingClip_ again.
    awake_ = true;
    LoadPendingClip();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (system_) system_->StopVoices(*this);
    mainVoice_ = 0;
    paused_ = false;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Once(
            LogLevel::Warning, "audio.disabled:" + (gameObject() ? name() : std::string()),
            Log::Concat("audio source on '", gameObject() ? name() : std::string("?"), "' is disabled: Play ignored"));
        return;
    }
    // Play can come before Awake. The pending clip is loaded now, and a later Awake finds no
    // pending path and loads nothing more.
    if (!awake_) {
        awake_ = true;
        LoadPendingClip();
    }
    AudioSystem& sys = System();
    // Play restarts the clip; one-shots already sounding go on.
    if (mainVoice_ != 0) { sys.StopVoices(*this); }
    paused_ = false;
    // The start position is used once: SetTime(12) on an idle source makes the next Play begin at
    // 12 s and the one after it at 0.
    const double start = startTime_;
    startTime_ = 0;
    mainVoice_ = sys.Start(*this, clip, 1.0f, false, start);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Once(LogLevel::Warning, "audio.disabled:" + (gameObject() ? name() : std::string()),
                  Log::Concat("audio source on '", gameObject() ? name() : std::string("?"),
                              "' is disabled: PlayOneShot ignored"));
        return;
    }
    System().Start(*this, oneShot, volumeScale, true, 0.0);
}

void AudioSource::Stop() {
    if (system_) system_->StopVoices(*this);
    mainVoice_ = 0;
    paused_ = false;
    startTime_ = 0;
}

void AudioSource::Pause() {
    if (!system_ || paused_) return;
    paused_ = true;
    system_->PauseVoices(*this, true);
}

void AudioSource::UnPause() {
    if (!system_ || !paused_) return;
    paused_ = false;
    system_->PauseVoices(*this, false);
}

bool AudioSource::isPlaying() const { return system_ && !paused_ && system_->IsSounding(*this); }

float AudioSource::time() const {
    if (system_ && system_->VoiceActive(mainVoice_)) return static_cast<float>(system_->VoiceTime(mainVoice_));
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    // Negative values and NaN both become 0.
    if (!(seconds >= 0)) seconds = 0;
    // Without a live voice the position waits in startTime_ for the next Play, and time() reports
    // it meanwhile.
    if (system_ && system_->VoiceActive(mainVoice_)) system_->SeekVoice(mainVoice_, seconds);
    else startTime_ = seconds;
}

// With minD 1, a logarithmic source at distance 4 has gain 1/4; with maxD 500 it never falls below
// 1/500. A linear source with minD 1 and maxD 11 has gain 1 - 5/10 = 0.5 at distance 6.
float AudioSource::Attenuation(AudioRolloffMode mode, float distance, float minD, float maxD) {
    if (!(minD > 0)) minD = 0.0001f;
    // A range that is empty or reversed collapses to minD. The linear branch then returns 0 for
    // everything beyond it, before the division by maxD - minD could become one by zero.
    if (!(maxD > minD)) maxD = minD;
    if (!(distance > minD)) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        if (distance >= maxD) return 0.0f;
        return 1.0f - (distance - minD) / (maxD - minD);
    }
    return minD / std::min(distance, maxD);
}

float AudioSource::PanFrom(Vector3 listenerPos, Quaternion listenerRot, Vector3 point) {
    const Vector3 d = point - listenerPos;
    const float len = glm::length(d);
    // A point at the listener's own position has no direction, so it is heard in the centre.
    if (!(len > 1e-5f)) return 0.0f;
    // In the listener's own space, x of the unit direction is the sideways part: 0 straight ahead
    // or straight behind, 0.5 at 30 degrees to the right.
    const Vector3 local = glm::inverse(listenerRot) * (d / len);
    return std::clamp(local.x, -1.0f, 1.0f);
}

AudioDevice::VoiceSettings AudioSource::ComputeSettings(const AudioListener* listener, float volumeScale) const {
    AudioDevice::VoiceSettings s;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    float gain3d = 1, pan3d = 0;
    // Without a listener or a transform the 3D gain stays 1 and the 3D pan 0, so a fully 3D source
    // plays undimmed and centred.
    if (blend > 0 && listener && transform() && listener->transform()) {
        const Transform& lt = *listener->transform();
        const Vector3 pos = transform()->Position();
        gain3d = Attenuation(rolloffMode, glm::length(pos - lt.Position()), minDistance, maxDistance);
        pan3d = PanFrom(lt.Position(), lt.Rotation(), pos);
    }
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->EffectiveGain()
                                              : (system_ ? system_->DefaultMixer().Master().EffectiveGain() : 1.0f);
    // listenerVolume is a public field that can be written without SetVolume, so the range is
    // enforced again here.
    const float master = system_ ? std::clamp(system_->listenerVolume, 0.0f, 1.0f) : 1.0f;
    // volumeScale has no upper limit, so a one-shot can be louder than the source's own volume.
    const float own = std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    // Muting only zeroes the volume; the voice keeps running. The blend moves from gain 1 towards
    // the 3D gain: at blend 0.5 and 3D gain 0.2 the factor is 1 - 0.8 * 0.5 = 0.6.
    s.volume = mute ? 0.0f : own * (1.0f + (gain3d - 1.0f) * blend) * group * master;
    s.pan = std::clamp(panStereo + (pan3d - panStereo) * blend, -1.0f, 1.0f);
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

namespace {
// Strings are matched here in two spellings each, and an unknown one leaves the mode as it was.
// Any other JSON type goes to the general enum reader.
bool ReadRolloff(AudioSource& s, const nlohmann::json& j, std::string& err) {
    if (j.is_string()) {
        const std::string v = j.get<std::string>();
        if (v == "logarithmic" || v == "Logarithmic") s.rolloffMode = AudioRolloffMode::Logarithmic;
        else if (v == "linear" || v == "Linear") s.rolloffMode = AudioRolloffMode::Linear;
        else {
            err = "expected \"logarithmic\" or \"linear\"";
            return false;
        }
        return true;
    }
    return FromJson(j, s.rolloffMode, err);
}
}  // namespace

ENGINE_REGISTER(AudioSource) {
    // These three go through setters because a plain write would skip the loading of clips and the
    // lookup of the group by name.
    r.Setter("clip", &AudioSource::SetClip);
    r.Setter("streaming", &AudioSource::SetStreaming);
    r.Setter("outputAudioMixerGroup", &AudioSource::SetOutput);
    r.Field("volume", &AudioSource::volume);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("loop", &AudioSource::loop);
    r.Field("mute", &AudioSource::mute);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("spatialBlend", &AudioSource::spatialBlend);
    r.Field("minDistance", &AudioSource::minDistance);
    r.Field("maxDistance", &AudioSource::maxDistance);
    r.Field("panStereo", &AudioSource::panStereo);
    r.Field("priority", &AudioSource::priority);
    r.CustomField("rolloffMode", &ReadRolloff);
    r.Method("Play", &AudioSource::Play);
    r.Method("Stop", &AudioSource::Stop);
    r.Method("Pause", &AudioSource::Pause);
    r.Method("UnPause", &AudioSource::UnPause);
    // The cast picks the overload that takes a path; the name alone would be ambiguous.
    r.Method("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot));
}

}  // namespace engine
