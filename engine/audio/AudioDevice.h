#pragma once
// Where sound goes. The audio system decides what plays, how loud and where;
// a device only mixes it. The windowed backend maps voices onto mixer channels
// and the music stream onto its one streamed track; the headless run installs
// NullAudioDevice, which keeps time and state only.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class AudioDevice {
public:
    using ClipHandle = uint32_t;   // 0: not loaded (the clip plays silence)
    using VoiceHandle = uint32_t;  // 0: no voice

    struct ClipInfo {
        float length = 0;   // seconds; 0 when unknown
        int frequency = 0;  // samples per second
        int channels = 0;
    };

    // What a voice sounds like right now. The system recomputes it every frame
    // from source volume, mixer groups, distance and listener pose.
    struct VoiceSettings {
        float volume = 1;  // linear gain, 0 silent; may exceed 1 (mixer groups above 0 dB), devices clamp
        float pan = 0;     // -1 full left .. +1 full right
        float pitch = 1;   // playback speed; devices that cannot resample may ignore it
        bool loop = false;
        friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
    };

    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;

    // Prepares a clip from its file bytes. `bytes` stays valid and unchanged
    // until UnloadClip, so a device may stream from it. Streamed clips are for
    // music: they play through the music calls below. Fills `info` as far as it
    // can; returns 0 when the data cannot be used.
    virtual ClipHandle LoadClip(const std::string& name, std::string_view bytes, bool streamed, ClipInfo& info) = 0;
    virtual void UnloadClip(ClipHandle clip) = 0;

    // Voices: decoded clips played on a channel each.
    virtual VoiceHandle PlayVoice(ClipHandle clip, const VoiceSettings& settings, double startTime) = 0;
    virtual void StopVoice(VoiceHandle voice) = 0;
    virtual void PauseVoice(VoiceHandle voice) = 0;
    virtual void ResumeVoice(VoiceHandle voice) = 0;
    virtual void SetVoice(VoiceHandle voice, const VoiceSettings& settings) = 0;
    virtual void SeekVoice(VoiceHandle voice, double seconds) = 0;
    // False once the voice has ended (a non-looping clip ran out) or was stopped;
    // a paused voice is still playing in this sense.
    virtual bool VoiceActive(VoiceHandle voice) const = 0;
    virtual double VoiceTime(VoiceHandle voice) const = 0;

    // The one music stream. Starting music replaces what was playing.
    virtual bool PlayMusic(ClipHandle clip, const VoiceSettings& settings, double startTime) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusic(const VoiceSettings& settings) = 0;
    virtual void SeekMusic(double seconds) = 0;
    virtual bool MusicActive() const = 0;
    virtual double MusicTime() const = 0;

    // Global pause of all output. Resuming leaves voices paused one by one paused.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;

    // Once per frame, first thing, with the frame's real (unscaled) seconds.
    virtual void Update(float unscaledDelta) = 0;
};

}  // namespace engine
