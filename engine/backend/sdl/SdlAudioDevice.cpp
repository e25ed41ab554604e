/*
 * Maps clips, voices and one music track onto SDL_mixer. LoadClip records the bytes, and Chunk or
 * Music decodes them at the first use that needs them. PlayVoice and SeekVoice go through Start,
 * which picks a mixer channel and enters the voice in channelOwner_; a voice holds its channel
 * only while that entry names it, because SDL_mixer reuses finished channels by itself. Update
 * must run regularly: it moves the play positions, turns a loop begun mid-clip into a full loop
 * and removes voices that ended. The device-wide pause is kept apart from the pauses of single
 * voices and music.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/AudioClipHeader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void DiscardAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine with no sound card, the ALSA library prints a page of its own
// configuration errors before SDL reports the failure, which the backend tells
// in one line. SDL loads ALSA by name at run time, so its message printer is
// replaced the same way; the library stays loaded for the process, as SDL keeps it.
void SilenceAlsaMessages() {
    // One attempt per process, even when the library turns out to be absent.
    static bool done = false;
    if (done) return;
    done = true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&DiscardAlsaMessage);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    SilenceAlsaMessages();
    // Remembered so that a failed open below gives back only what was started here.
    const bool ownsSubsystem = !SDL_WasInit(SDL_INIT_AUDIO);
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("SDL audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The text is copied before the clean-up calls, which could replace the error it comes
        // from.
        const std::string why = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may settle on other values than those asked for; every conversion between bytes
    // and seconds uses the ones read here.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), outputChannels_(channels), channelOwner_(kChannels, 0) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before anything is freed, since the mixer reads the sample buffers while it
    // plays. Partials go before the clips whose samples they point into.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [h, v] : voices_)
        if (v.partial) Mix_FreeChunk(v.partial);
    voices_.clear();
    for (auto& [h, c] : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        if (c.music) Mix_FreeMusic(c.music);
    }
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Decoded chunks are in the output format, so their size gives their length. With 16-bit stereo a
// frame is 4 bytes: 352800 bytes are 88200 frames, or 2 seconds at 44100 Hz.
double SdlAudioDevice::ChunkSeconds(const Mix_Chunk* chunk) const {
    const int frame = std::max(1, SDL_AUDIO_BITSIZE(format_) / 8 * outputChannels_);
    if (!chunk || frequency_ <= 0) return 0;
    return static_cast<double>(chunk->alen / static_cast<Uint32>(frame)) / frequency_;
}

// Decodes at most once. A failure is remembered, so later plays return null at once instead of
// decoding again. The 1 passed to the loader makes it close rw itself.
Mix_Chunk* SdlAudioDevice::Chunk(Clip& c) {
    if (c.chunk || c.chunkFailed) return c.chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    c.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c.chunk) {
        c.chunkFailed = true;
        Log::Once(LogLevel::Warning, "sdlaudio.decode:" + c.name,
                  Log::Concat("audio: cannot decode '", c.name, "': ", Mix_GetError()));
    }
    return c.chunk;
}

// Works as Chunk does, but the stream goes on reading from c.bytes while it plays, so those bytes
// must outlive the music.
Mix_Music* SdlAudioDevice::Music(Clip& c) {
    if (c.music || c.musicFailed) return c.music;
    SDL_RWops* rw = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    c.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!c.music) {
        c.musicFailed = true;
        Log::Once(LogLevel::Warning, "sdlaudio.music:" + c.name,
                  Log::Concat("audio: cannot open '", c.name, "' as music: ", Mix_GetError()));
    }
    return c.music;
}

AudioDevice::ClipHandle SdlAudioDevice::LoadClip(const std::string& name, std::string_view bytes, bool streamed,
                                                 ClipInfo& info) {
    // SDL_RWFromConstMem takes the size as an int, hence the upper limit. A return of 0 means no
    // clip.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return 0;
    const std::optional<ClipInfo> header = AudioClipHeader::Parse(bytes);
    info = header.value_or(ClipInfo{});
    Clip c;
    c.name = name;
    c.bytes = bytes;
    c.streamed = streamed;
    // A game loads every sound it may play at start, and decoded samples at the
    // output's rate are many times their files: a clip whose header gives its
    // length is decoded when it first plays and kept from then on. Bytes the
    // header reader does not know are left to the decoder now, which decides
    // whether they are sound at all.
    if (!header || !(header->length > 0)) {
        if (streamed) {
            if (!Music(c)) return 0;
            const double d = Mix_MusicDuration(c.music);
            // SDL_mixer reports a negative duration when it cannot tell; info.length then keeps
            // its earlier value.
            if (d > 0) info.length = static_cast<float>(d);
        } else {
            if (!Chunk(c)) return 0;
            info.length = static_cast<float>(ChunkSeconds(c.chunk));
        }
    }
    c.length = info.length;
    const ClipHandle h = NewClipHandle();
    clips_.emplace(h, std::move(c));
    return h;
}

bool SdlAudioDevice::ClipDecoded(ClipHandle clip) const {
    auto it = clips_.find(clip);
    return it != clips_.end() && (it->second.chunk || it->second.music);
}

void SdlAudioDevice::UnloadClip(ClipHandle clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    // Handles are gathered first because StopVoice erases from voices_, which would break the loop
    // over it. Voices and music must be stopped before the chunk and stream they play from are
    // freed.
    std::vector<VoiceHandle> users;
    for (const auto& [h, v] : voices_)
        if (v.clip == clip) users.push_back(h);
    for (VoiceHandle h : users) StopVoice(h);
    if (musicClip_ == clip) StopMusic();
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    if (it->second.music) Mix_FreeMusic(it->second.music);
    clips_.erase(it);
}

// Ends the former owner of a channel that SDL_mixer has just handed to a new sound, so it does not
// halt the channel. Only that owner's entry is erased, which leaves references to other voices
// valid, as SeekVoice needs while it is inside Start.
void SdlAudioDevice::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    const VoiceHandle owner = channelOwner_[static_cast<size_t>(channel)];
    channelOwner_[static_cast<size_t>(channel)] = 0;
    if (auto it = voices_.find(owner); it != voices_.end() && it->second.channel == channel) {
        if (it->second.partial) Mix_FreeChunk(it->second.partial);
        voices_.erase(it);
    }
}

// Detaches the voice from the mixer but leaves it in voices_; StopVoice then erases it, while
// SeekVoice starts it again. The channel is halted before the partial it may be playing is freed.
void SdlAudioDevice::Release(Voice& v, VoiceHandle handle) {
    // A channel taken over by a newer voice is not this voice's to halt.
    if (v.channel >= 0 && channelOwner_[static_cast<size_t>(v.channel)] == handle) {
        Mix_HaltChannel(v.channel);
        channelOwner_[static_cast<size_t>(v.channel)] = 0;
    }
    v.channel = -1;
    if (v.partial) Mix_FreeChunk(v.partial);
    v.partial = nullptr;
}

void SdlAudioDevice::Apply(const Voice& v) const {
    if (v.channel < 0) return;
    // A volume that is not finite counts as silence. 0.5 gives 64 of MIX_MAX_VOLUME's 128.
    const float vol = std::clamp(std::isfinite(v.settings.volume) ? v.settings.volume : 0.0f, 0.0f, 1.0f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(vol * MIX_MAX_VOLUME)));
    if (outputChannels_ >= 2) {
        // Panning only lowers the far side: 0.5 gives left 128 and right 255, and 0 leaves both at
        // 255.
        const float pan = std::clamp(std::isfinite(v.settings.pan) ? v.settings.pan : 0.0f, -1.0f, 1.0f);
        const auto left = static_cast<Uint8>(std::lround(255.0f * std::clamp(1.0f - pan, 0.0f, 1.0f)));
        const auto right = static_cast<Uint8>(std::lround(255.0f * std::clamp(1.0f + pan, 0.0f, 1.0f)));
        Mix_SetPanning(v.channel, left, right);
    }
}

// Shared by new plays and seeks. The voice must hold no channel or partial on entry, which is why
// SeekVoice calls Release first. On false it holds neither, and the caller drops it.
bool SdlAudioDevice::Start(Voice& v, VoiceHandle handle, double from) {
    auto it = clips_.find(v.clip);
    if (it == clips_.end()) return false;
    Mix_Chunk* chunk = Chunk(it->second);
    if (!chunk) return false;
    v.length = ChunkSeconds(chunk);
    // Negative, NaN and infinite starts all become the beginning of the clip.
    if (!(from > 0) || !std::isfinite(from)) from = 0;
    // A loop wraps its start: 7.5 seconds into a 2 second clip becomes 1.5.
    if (v.settings.loop && v.length > 0) from = std::fmod(from, v.length);
    if (from >= v.length) return false;  // nothing left to hear
    Mix_Chunk* play = chunk;
    if (from > 0) {
        const Uint32 frame = static_cast<Uint32>(std::max(1, SDL_AUDIO_BITSIZE(format_) / 8 * outputChannels_));
        // Cut down to whole frames before multiplying, so the view never begins between the
        // samples of two channels. With 4-byte frames at 44100 Hz, 0.5 seconds is 22050 frames, or
        // byte 88200.
        const Uint32 offset = static_cast<Uint32>(from * frequency_) * frame;
        // The view copies no samples, so the clip's chunk must stay alive as long as the partial
        // does.
        if (offset < chunk->alen) v.partial = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (v.partial) play = v.partial;
    }
    // Looping the partial would repeat only the tail of the clip. It plays once instead, and
    // Update then loops the whole clip.
    v.restartLoop = v.settings.loop && v.partial;
    const int ch = Mix_PlayChannel(-1, play, v.settings.loop && !v.partial ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        if (ch >= 0) Mix_HaltChannel(ch);
        if (v.partial) Mix_FreeChunk(v.partial);
        v.partial = nullptr;
        return false;
    }
    // A channel that finished is reused by SDL_mixer before Update notices; its old voice ends here.
    if (channelOwner_[static_cast<size_t>(ch)] != handle) ReleaseChannel(ch);
    channelOwner_[static_cast<size_t>(ch)] = handle;
    v.channel = ch;
    v.time = from;
    Apply(v);
    // A new channel always starts running, so both kinds of pause have to be put back on it.
    if (paused_ || v.paused) Mix_Pause(ch);
    return true;
}

AudioDevice::VoiceHandle SdlAudioDevice::PlayVoice(ClipHandle clip, const VoiceSettings& settings, double startTime) {
    if (!clips_.count(clip)) return 0;
    // The handle is made before Start, which writes it into channelOwner_. The voice joins voices_
    // only on success, and that copy then owns the partial.
    const VoiceHandle h = NewVoiceHandle();
    Voice v;
    v.clip = clip;
    v.settings = settings;
    if (!Start(v, h, startTime)) return 0;
    voices_.emplace(h, v);
    return h;
}

void SdlAudioDevice::StopVoice(VoiceHandle voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Release(it->second, voice);
    voices_.erase(it);
}

void SdlAudioDevice::PauseVoice(VoiceHandle voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused) return;
    // The voice's own flag, which SetPaused reads later to leave this voice silent.
    it->second.paused = true;
    if (it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void SdlAudioDevice::ResumeVoice(VoiceHandle voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    // While the whole device is paused only the flag changes; SetPaused(false) resumes the
    // channel.
    if (it->second.channel >= 0 && !paused_) Mix_Resume(it->second.channel);
}

void SdlAudioDevice::SetVoice(VoiceHandle voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    const bool loopChanged = v.settings.loop != settings.loop;
    v.settings = settings;
    if (loopChanged) {
        // SDL_mixer fixes the loop count at the start: start again from where it is.
        SeekVoice(voice, v.time);
        // SeekVoice has either applied the new settings through Start or erased the voice, so v
        // must not be touched after it.
        return;
    }
    Apply(v);
}

// Seeking to or past the end of a voice that does not loop ends it, since Start refuses and the
// entry is erased.
void SdlAudioDevice::SeekVoice(VoiceHandle voice, double seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    Release(v, voice);
    if (!Start(v, voice, seconds)) voices_.erase(it);
}

bool SdlAudioDevice::VoiceActive(VoiceHandle voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.channel < 0 || channelOwner_[static_cast<size_t>(v.channel)] != voice) return false;
    // When a partial has run out, nothing plays until the next Update starts the full loop;
    // restartLoop keeps the voice active across that gap.
    return v.restartLoop || Mix_Playing(v.channel) != 0;
}

bool SdlAudioDevice::PlayMusic(ClipHandle clip, const VoiceSettings& settings, double startTime) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return false;
    Mix_Music* m = Music(it->second);
    if (!m) return false;
    // Loops: -1 forever; 1 once.
    if (Mix_PlayMusic(m, settings.loop ? -1 : 1) != 0) return false;
    musicClip_ = clip;
    musicSettings_ = settings;
    musicLength_ = it->second.length;
    musicTime_ = 0;
    musicPaused_ = false;
    // The seek acts on music that is already playing, so it follows the start. If it fails, the
    // track plays from the top and musicTime_ stays 0.
    if (startTime > 0 && std::isfinite(startTime) && Mix_SetMusicPosition(startTime) == 0) musicTime_ = startTime;
    SetMusic(settings);
    if (paused_) Mix_PauseMusic();
    return true;
}

void SdlAudioDevice::StopMusic() {
    Mix_HaltMusic();
    musicClip_ = 0;
    musicTime_ = 0;
    musicPaused_ = false;
}

void SdlAudioDevice::PauseMusic() {
    if (!musicClip_) return;
    musicPaused_ = true;
    Mix_PauseMusic();
}

void SdlAudioDevice::ResumeMusic() {
    if (!musicClip_) return;
    musicPaused_ = false;
    // As with voices, the device-wide pause wins, and SetPaused(false) resumes the track later.
    if (!paused_) Mix_ResumeMusic();
}

void SdlAudioDevice::SetMusic(const VoiceSettings& settings) {
    musicSettings_ = settings;
    const float vol = std::clamp(std::isfinite(settings.volume) ? settings.volume : 0.0f, 0.0f, 1.0f);
    Mix_VolumeMusic(static_cast<int>(std::lround(vol * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SeekMusic(double seconds) {
    if (!musicClip_ || !std::isfinite(seconds) || seconds < 0) return;
    if (Mix_SetMusicPosition(seconds) == 0) musicTime_ = seconds;
}

bool SdlAudioDevice::MusicActive() const { return musicClip_ != 0 && Mix_PlayingMusic() != 0; }

// Pausing can stop all channels at once, but resuming goes voice by voice, so that those paused on
// their own stay paused.
void SdlAudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        if (musicClip_) Mix_PauseMusic();
        return;
    }
    for (const auto& [h, v] : voices_)
        if (!v.paused && v.channel >= 0) Mix_Resume(v.channel);
    if (musicClip_ && !musicPaused_) Mix_ResumeMusic();
}

void SdlAudioDevice::Update(float unscaledDelta) {
    // A paused device, a negative delta and a NaN all count as no time passing.
    const double dt = paused_ || !(unscaledDelta > 0) ? 0.0 : unscaledDelta;
    // Collected here and stopped after the loop, since StopVoice erases from the map being walked.
    std::vector<VoiceHandle> ended;
    for (auto& [h, v] : voices_) {
        if (v.channel < 0 || channelOwner_[static_cast<size_t>(v.channel)] != h) {
            ended.push_back(h);
            continue;
        }
        Advance(v.time, v.length, v.paused ? 0.0 : dt, v.settings.loop);
        // Mix_Playing also reports paused channels as playing, so a paused voice is not taken for
        // an ended one.
        if (!Mix_Playing(v.channel)) {
            if (!v.restartLoop) {
                ended.push_back(h);
                continue;
            }
            // The part from the start point is done: the whole clip loops from here on.
            if (v.partial) Mix_FreeChunk(v.partial);
            v.partial = nullptr;
            v.restartLoop = false;
            auto c = clips_.find(v.clip);
            // Played on the same channel, so channelOwner_ needs no change. The chunk is looked up
            // again because the voice stores only the clip's handle.
            if (c == clips_.end() || !c->second.chunk || Mix_PlayChannel(v.channel, c->second.chunk, -1) < 0) {
                ended.push_back(h);
                continue;
            }
            Apply(v);
            // Playing anew cleared the channel's pause, so the voice's own pause is set again.
            if (v.paused) Mix_Pause(v.channel);
        }
    }
    for (VoiceHandle h : ended) StopVoice(h);

    if (musicClip_) {
        // Music that ended by itself only loses its clip here; musicTime_ keeps the last position.
        if (!Mix_PlayingMusic()) {
            musicClip_ = 0;
        } else if (!musicPaused_) {
            // Without a known length the position only grows.
            if (musicLength_ > 0) Advance(musicTime_, musicLength_, dt, musicSettings_.loop);
            else musicTime_ += dt;
        }
    }
}

}  // namespace engine
