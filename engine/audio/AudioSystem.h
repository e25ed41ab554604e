#pragma once
// The engine's sound: the device, the clip cache, the mixers and the voices
// that sources are playing. At most maxVoices decoded voices sound at once
// (the music stream is extra); when full, a new sound takes the voice of the
// least important one (highest priority number, then oldest) if that one is
// not more important than itself, and is dropped otherwise.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    static constexpr int kDefaultMaxVoices = 40;
    using VoiceId = uint64_t;

    AudioSystem();
    ~AudioSystem() override;

    int Order() const override { return 900; }
    void BeginFrame() override;       // device time advances, finished voices are freed
    void AfterLateUpdate() override;  // volumes and pans follow the moved objects

    AudioDevice& device() { return *device_; }
    // Installs a device (the windowed backend's); loaded clips move over, voices stop.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // Cached by resource path (any letter case) and load type; never null.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path, AudioClip::LoadType type);
    size_t CachedClipCount() const { return clips_.size(); }

    AudioMixer& DefaultMixer() { return Mixer("Mixer"); }
    AudioMixer& Mixer(const std::string& name);
    AudioMixer* FindMixer(const std::string& name) const;

    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    float listenerVolume = 1;
    int maxVoices = kDefaultMaxVoices;

    const AudioListener* ActiveListener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    void AddListener(AudioListener* l);
    void RemoveListener(AudioListener* l);

    // Voices of sources. Start returns 0 when nothing plays (silent clip, no voice free).
    VoiceId Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool oneShot,
                  double startTime);
    void StopVoices(const AudioSource& source);
    void PauseVoices(const AudioSource& source, bool paused);
    bool IsSounding(const AudioSource& source) const;  // any voice of it, not paused
    bool VoiceActive(VoiceId id) const;
    double VoiceTime(VoiceId id) const;
    void SeekVoice(VoiceId id, double seconds);
    // Decoded voices in use (the music stream not counted).
    int ActiveVoiceCount() const;

private:
    struct Voice {
        VoiceId id = 0;
        AudioSource* owner = nullptr;
        std::shared_ptr<AudioClip> clip;
        AudioDevice::VoiceHandle handle = 0;
        bool music = false;
        bool oneShot = false;
        bool paused = false;
        float volumeScale = 1;
        int priority = 128;
        AudioDevice::VoiceSettings settings;
    };
    const Voice* Find(VoiceId id) const;
    Voice* Find(VoiceId id);
    void Kill(size_t index);
    bool Alive(const Voice& v) const;
    // Frees a voice for a new sound of `priority`; false when every voice matters more.
    bool MakeRoom(int priority);

    std::unique_ptr<AudioDevice> device_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::map<std::string, std::unique_ptr<AudioMixer>> mixers_;
    std::vector<Voice> voices_;  // in start order
    std::vector<AudioListener*> listeners_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace engine
