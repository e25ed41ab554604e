#pragma once
// Sound through SDL_mixer on the default output device (SDL_AUDIODRIVER picks
// the driver as the user sets it). Decoded clips play on mixer channels, one
// voice each; streamed clips play as SDL_mixer's one music track. Play
// positions are kept here from real time, since SDL_mixer cannot tell where a
// channel is; a start time or seek plays a view of the decoded samples from
// that point.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/VoiceBook.h"

namespace engine {

struct SdlAudioVoice {
    AudioDevice::ClipHandle clip = 0;
    int channel = -1;
    Mix_Chunk* partial = nullptr;  // a view of the clip's samples from a start point
    AudioDevice::VoiceSettings settings;
    double time = 0;
    double length = 0;
    bool paused = false;
    bool restartLoop = false;  // a looping voice that started mid-clip goes on from the top
};

class SdlAudioDevice : public VoiceBook<SdlAudioVoice> {
public:
    static constexpr int kChannels = 48;  // more than the audio system's voice cap

    // Null (and `error` says why) when no output device can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error = nullptr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const char* Name() const override { return "sdl_mixer"; }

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
    bool MusicActive() const override;
    double MusicTime() const override { return musicTime_; }

    void SetPaused(bool paused) override;
    void Update(float unscaledDelta) override;

    int frequency() const { return frequency_; }
    // Whether the clip's samples (or its music stream) are open: clips with a
    // readable header wait for their first play.
    bool ClipDecoded(ClipHandle clip) const;
    int outputChannels() const { return outputChannels_; }

private:
    SdlAudioDevice(int frequency, Uint16 format, int channels);

    struct Clip {
        std::string name;
        std::string_view bytes;  // the caller keeps them until UnloadClip
        bool streamed = false;
        Mix_Chunk* chunk = nullptr;  // decoded on first use as a voice, then kept
        Mix_Music* music = nullptr;  // opened on first use as music
        bool chunkFailed = false, musicFailed = false;
        double length = 0;
    };
    using Voice = SdlAudioVoice;

    Mix_Chunk* Chunk(Clip& c);
    Mix_Music* Music(Clip& c);
    double ChunkSeconds(const Mix_Chunk* chunk) const;
    // Starts `v` on a channel from `from` seconds; false when no channel is free.
    bool Start(Voice& v, VoiceHandle handle, double from);
    void Apply(const Voice& v) const;
    void Release(Voice& v, VoiceHandle handle);
    void ReleaseChannel(int channel);

    int frequency_;
    Uint16 format_;
    int outputChannels_;
    std::unordered_map<ClipHandle, Clip> clips_;
    std::vector<VoiceHandle> channelOwner_;

    ClipHandle musicClip_ = 0;
    VoiceSettings musicSettings_;
    double musicTime_ = 0;
    double musicLength_ = 0;
    bool musicPaused_ = false;
};

}  // namespace engine
