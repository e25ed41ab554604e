#pragma once
// A component that plays clips: its own clip (Play/Stop/Pause) and fire-and-forget
// one-shots on top. 2D sounds (spatialBlend 0) keep their volume and stereo pan;
// 3D sounds (spatialBlend 1) fade with distance from the audio listener and pan
// by where they are around it. The output group's mixer chain scales the result.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioListener;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays the clip when the source becomes enabled
    float spatialBlend = 0;   // 0 = 2D, 1 = 3D
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float panStereo = 0;  // -1..1, the 2D part's pan
    int priority = 128;   // 0 most important .. 256 least; decides voice stealing
    // Null feeds the default mixer's Master group.
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    // By resource path; before the source wakes only the path is kept (so a
    // template's "streaming" flag can still decide how it loads).
    void SetClip(const std::string& path);
    // Music: loads the clip for the device's music stream.
    void SetStreaming(bool on);
    bool streaming() const { return streaming_; }
    // "BGM" (a group of the default mixer, created if need be) or "MixerName/BGM".
    void SetOutput(const std::string& group);

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void PlayOneShot(const std::string& path) { PlayOneShot(AudioClip::Load(path), 1.0f); }
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    // The clip or a one-shot is sounding (not paused). Global pause leaves it true.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Play position of the clip in seconds (0 when it is not playing).
    float time() const;
    void SetTime(float seconds);

    // What the device should play for this source now (mixer, distance, pan).
    AudioDevice::VoiceSettings ComputeSettings(const AudioListener* listener, float volumeScale) const;

    // Distance gain of a 3D sound; 1 inside minDistance.
    static float Attenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);
    // Stereo pan of a point heard by a listener at `listenerPos` facing `listenerRot`:
    // the sine of its angle to the listener's forward axis, -1 left .. +1 right.
    static float PanFrom(Vector3 listenerPos, Quaternion listenerRot, Vector3 point);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem& System();
    void LoadPendingClip();

    AudioSystem* system_ = nullptr;
    uint64_t mainVoice_ = 0;
    bool paused_ = false;
    bool streaming_ = false;
    bool awake_ = false;
    float startTime_ = 0;
    std::string pendingClip_;
};

}  // namespace engine
