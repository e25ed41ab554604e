/*
 * Owns the device, the clip cache and the mixers, and keeps a list of voices in step with what the
 * device plays. Start appends a voice, BeginFrame advances the device and drops the voices that
 * have ended, and AfterLateUpdate recomputes each voice's settings and sends the ones that
 * changed. Music and decoded voices share the list; the music flag decides which set of device
 * calls a voice uses. Voices point at their sources without owning them, so a source has to stop
 * its voices before it goes away.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClipHeader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace engine {

// The null device stands in until SetDevice is called, so device_ can be used without a check.
AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) { DefaultMixer(); }

AudioSystem::~AudioSystem() {
    // Sources are gone by now (the world is cleared before the systems); free
    // the device's copies of the clips before the device itself.
    voices_.clear();
    device_->StopMusic();
    for (auto& [key, clip] : clips_) clip->Detach(*device_);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<NullAudioDevice>();
    while (!voices_.empty()) Kill(voices_.size() - 1);
    // The old device must still exist here: voices are stopped and clips detached on it before the
    // assignment below destroys it. The ids that sources still hold match no voice afterwards, so
    // those voices count as ended.
    device_->StopMusic();
    for (auto& [key, clip] : clips_) clip->Detach(*device_);
    device_ = std::move(device);
    // The new device knows nothing of an earlier global pause, so the state is handed over.
    device_->SetPaused(paused_);
    for (auto& [key, clip] : clips_) clip->Attach(*device_);
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path, AudioClip::LoadType type) {
    const auto key = Resources::Key(path);
    // The suffix gives one path two entries, one per load type. A refused path has no key and is
    // cached under its raw text.
    const std::string cacheKey = (key ? *key : path) + (type == AudioClip::LoadType::Streaming ? "#stream" : "");
    if (auto it = clips_.find(cacheKey); it != clips_.end()) return it->second;

    // A missing resource is logged once by the resource index; the clip then plays silence.
    std::optional<std::string> bytes;
    if (!key)
        Log::Once(LogLevel::Warning, "audio.refused:" + path, Log::Concat("audio clip path refused: \"", path, "\""));
    else bytes = Resources::Get().LoadBytes(path, Resources::Kind::Audio);
    // A header no device can play is refused here, with the file it came from.
    if (std::string problem; bytes && (AudioClipHeader::Parse(*bytes, &problem), !problem.empty())) {
        const auto file = Resources::Get().FindFile(path, Resources::Kind::Audio);
        Log::Once(LogLevel::Error, "audio.header:" + cacheKey,
                  Log::Concat(file ? file->string() : path, ": ", problem, "; the clip plays silence"));
        bytes.reset();
    }
    // Moving the string out leaves the optional engaged, so !bytes still tells whether there was
    // data, in whatever order the arguments are evaluated.
    auto clip = std::make_shared<AudioClip>(path, type, bytes ? std::move(*bytes) : std::string(), !bytes);
    clip->Attach(*device_);
    if (!clip->IsMissing() && clip->IsSilent())
        Log::Once(LogLevel::Warning, "audio.undecodable:" + cacheKey,
                  Log::Concat("audio clip \"", path, "\" cannot be played by the ", device_->Name(), " device"));
    // Clips that failed to load are cached as well, so asking again returns the same silent clip
    // without another read.
    clips_.emplace(cacheKey, clip);
    return clip;
}

AudioMixer& AudioSystem::Mixer(const std::string& name) {
    // The map creates an empty slot for a new name, which is filled at once. The mixer itself is
    // on the heap, so references to it hold while the map grows.
    auto& slot = mixers_[name];
    if (!slot) slot = std::make_unique<AudioMixer>(name);
    return *slot;
}

AudioMixer* AudioSystem::FindMixer(const std::string& name) const {
    auto it = mixers_.find(name);
    return it == mixers_.end() ? nullptr : it->second.get();
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    device_->SetPaused(paused);
}

void AudioSystem::AddListener(AudioListener* l) {
    // One entry per listener, so a single RemoveListener takes it out fully. The order is that of
    // enabling, and the front entry is the one that hears.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void AudioSystem::RemoveListener(AudioListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    // Ids start at 1, which leaves 0 to mean no voice. They come from a rising counter, so the id
    // of a finished voice does not match a later one.
    if (id == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    return const_cast<Voice*>(static_cast<const AudioSystem*>(this)->Find(id));
}

void AudioSystem::Kill(size_t index) {
    Voice& v = voices_[index];
    if (v.music) device_->StopMusic();
    else device_->StopVoice(v.handle);
    // Ends the life of v and shifts every later voice down by one, so callers must not keep
    // indexes or references past this point.
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool AudioSystem::Alive(const Voice& v) const {
    return v.music ? device_->MusicActive() : device_->VoiceActive(v.handle);
}

int AudioSystem::ActiveVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.music; }));
}

bool AudioSystem::MakeRoom(int priority) {
    // At least one voice is allowed, even when maxVoices is zero or negative.
    if (ActiveVoiceCount() < std::max(1, maxVoices)) return true;
    // The least important voice; among equals the oldest (voices_ is in start order).
    size_t victim = voices_.size();
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].music) continue;
        if (victim == voices_.size() || voices_[i].priority > voices_[victim].priority) victim = i;
    }
    // For a new sound of priority 128, a victim at 200 or at 128 gives way, while one at 100 stays
    // and the new sound is refused. There may also be no victim, as music is skipped.
    if (victim == voices_.size() || voices_[victim].priority < priority) return false;
    Kill(victim);
    return true;
}

AudioSystem::VoiceId AudioSystem::Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                                        bool oneShot, double startTime) {
    // Returning 0 here keeps silent clips from taking a voice away from an audible sound.
    if (!clip || clip->IsSilent()) return 0;
    Voice v;
    v.owner = &source;
    v.clip = clip;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    // Copied once at the start: changing the source's priority later does not affect a voice that
    // is already sounding.
    v.priority = std::clamp(source.priority, 0, 256);
    v.settings = source.ComputeSettings(ActiveListener(), volumeScale);
    if (oneShot) v.settings.loop = false;
    // Old music entries have to leave the list, because Alive asks the device about the stream as
    // a whole and would take them for alive once the new music runs. Music skips MakeRoom, since
    // it does not count towards maxVoices.
    if (clip->IsStreamed()) {
        // One music stream: whatever played on it ends here.
        for (size_t i = voices_.size(); i-- > 0;)
            if (voices_[i].music) voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!device_->PlayMusic(clip->handle(), v.settings, startTime)) return 0;
        v.music = true;
    } else {
        if (!MakeRoom(v.priority)) {
            Log::Once(LogLevel::Info, "audio.novoice:" + clip->path(),
                      Log::Concat("audio: all ", maxVoices, " voices are busy with more important sounds; \"",
                                  clip->path(), "\" dropped"));
            return 0;
        }
        v.handle = device_->PlayVoice(clip->handle(), v.settings, startTime);
        if (v.handle == 0) return 0;
    }
    // An id is given out only once the device has accepted the sound, so each listed voice has
    // something behind it on the device.
    v.id = nextVoice_++;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::StopVoices(const AudioSource& source) {
    // Runs backwards because Kill erases entry i and only moves entries that were already visited.
    for (size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].owner == &source) Kill(i);
}

void AudioSystem::PauseVoices(const AudioSource& source, bool paused) {
    for (Voice& v : voices_) {
        // Voices already in the wanted state are skipped, so the device gets no repeated pause or
        // resume.
        if (v.owner != &source || v.paused == paused) continue;
        v.paused = paused;
        if (v.music) paused ? device_->PauseMusic() : device_->ResumeMusic();
        else paused ? device_->PauseVoice(v.handle) : device_->ResumeVoice(v.handle);
    }
}

bool AudioSystem::IsSounding(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.owner == &source && !v.paused && Alive(v)) return true;
    return false;
}

bool AudioSystem::VoiceActive(VoiceId id) const {
    const Voice* v = Find(id);
    return v && Alive(*v);
}

double AudioSystem::VoiceTime(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v || !Alive(*v)) return 0;
    return v->music ? device_->MusicTime() : device_->VoiceTime(v->handle);
}

void AudioSystem::SeekVoice(VoiceId id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    if (v->music) device_->SeekMusic(seconds);
    else device_->SeekVoice(v->handle, seconds);
}

void AudioSystem::BeginFrame() {
    // Unscaled time keeps sound running at its normal rate when game time is slowed or stopped.
    // The device goes first so that voices ending in this step are dropped in the same frame.
    device_->Update(Time::UnscaledDeltaTime());
    for (size_t i = voices_.size(); i-- > 0;)
        if (!Alive(voices_[i])) voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
}

void AudioSystem::AfterLateUpdate() {
    const AudioListener* listener = ActiveListener();
    for (Voice& v : voices_) {
        AudioDevice::VoiceSettings s = v.owner->ComputeSettings(listener, v.volumeScale);
        // ComputeSettings copies the source's loop flag, so it has to be cleared again here as in
        // Start, or a one-shot on a looping source would begin to repeat.
        if (v.oneShot) s.loop = false;
        // Compared with what was last sent, so a source with nothing changed costs no device call.
        if (s == v.settings) continue;
        v.settings = s;
        if (v.music) device_->SetMusic(s);
        else device_->SetVoice(v.handle, s);
    }
}

}  // namespace engine
