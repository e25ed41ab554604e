#pragma once
// The headless device: nothing is heard, but every voice keeps its state and a
// play position advancing with real (unscaled) time, so game logic that waits
// for a sound to end, or checks how far it has played, behaves as with speakers.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/VoiceBook.h"

namespace engine {

struct NullAudioVoice {
    AudioDevice::ClipHandle clip = 0;
    std::string clipName;
    AudioDevice::VoiceSettings settings;
    double time = 0;
    double length = 0;
    bool paused = false;
};

class NullAudioDevice : public VoiceBook<NullAudioVoice> {
public:
    // Length given to clips whose header cannot be read.
    static constexpr float kDefaultClipLength = 1.0f;

    struct Clip {
        std::string name;
        float length = 0;
        bool streamed = false;
    };
    using Voice = NullAudioVoice;

    const char* Name() const override { return "null"; }

    ClipHandle LoadClip(const std::string& name, std::string_view bytes, bool streamed, ClipInfo& info) override;
    void UnloadClip(ClipHandle clip) override;

    VoiceHandle PlayVoice(ClipHandle clip, const VoiceSettings& settings, double startTime) override;
    void StopVoice(VoiceHandle voice) override;
    void PauseVoice(VoiceHandle voice) override;
    void ResumeVoice(VoiceHandle voice) override;
    void SetVoice(VoiceHandle voice, const VoiceSettings& settings) override;
    void SeekVoice(VoiceHandle voice, double seconds) override;
    bool VoiceActive(VoiceHandle voice) const override;

    bool PlayMusic(ClipHandle clip, const VoiceSettings& settings, double startTime) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusic(const VoiceSettings& settings) override;
    void SeekMusic(double seconds) override;
    bool MusicActive() const override { return musicActive_; }
    double MusicTime() const override { return music_.time; }

    void SetPaused(bool paused) override { paused_ = paused; }
    void Update(float unscaledDelta) override;

    // For tests and the headless event log.
    using VoiceBook::FindVoice;
    const Voice* Music() const { return musicActive_ ? &music_ : nullptr; }
    size_t ActiveVoiceCount() const { return voices_.size(); }
    std::vector<const Voice*> VoicesOf(const std::string& clipName) const;
    size_t LoadedClipCount() const { return clips_.size(); }
    int totalPlays = 0;  // voices and music started since creation

private:
    // Advances one voice; false when a non-looping voice has run out.
    static bool Advance(Voice& v, double dt);
    Voice MakeVoice(ClipHandle clip, const VoiceSettings& settings, double startTime) const;

    std::unordered_map<ClipHandle, Clip> clips_;
    Voice music_;
    bool musicActive_ = false;
};

}  // namespace engine
