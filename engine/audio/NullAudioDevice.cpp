/*
 * Keeps clips, voices and one music slot as plain records where a real device would play sound. A
 * clip's length is read from its header on loading and copied into each voice made from it, so a
 * voice runs on correctly after its clip is unloaded. Update moves the unpaused positions on and
 * drops voices that ran out, which is how VoiceActive turns false without a call to StopVoice.
 * Starting an unknown clip is refused with 0 or false.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClipHeader.h"

namespace engine {

AudioDevice::ClipHandle NullAudioDevice::LoadClip(const std::string& name, std::string_view bytes, bool streamed,
                                                  ClipInfo& info) {
    if (auto parsed = AudioClipHeader::Parse(bytes)) {
        info = *parsed;
    } else {
        info = ClipInfo{};
        info.length = kDefaultClipLength;
    }
    // The negated test also catches NaN, which `length <= 0` would let through. A positive length
    // keeps the later clamps valid and lets a loop wrap.
    if (!(info.length > 0)) info.length = kDefaultClipLength;
    const ClipHandle h = NewClipHandle();
    clips_[h] = Clip{name, info.length, streamed};
    return h;
}

void NullAudioDevice::UnloadClip(ClipHandle clip) { clips_.erase(clip); }

NullAudioDevice::Voice NullAudioDevice::MakeVoice(ClipHandle clip, const VoiceSettings& settings,
                                                  double startTime) const {
    Voice v;
    v.clip = clip;
    v.settings = settings;
    auto it = clips_.find(clip);
    if (it != clips_.end()) {
        v.clipName = it->second.name;
        v.length = it->second.length;
    }
    // Starting 5 s into a 2 s clip gives 2, and the next running Update then ends the voice unless
    // it loops.
    v.time = std::clamp(startTime, 0.0, v.length);
    return v;
}

AudioDevice::VoiceHandle NullAudioDevice::PlayVoice(ClipHandle clip, const VoiceSettings& settings, double startTime) {
    if (!clips_.count(clip)) return 0;
    const VoiceHandle h = NewVoiceHandle();
    voices_[h] = MakeVoice(clip, settings, startTime);
    ++totalPlays;
    return h;
}

void NullAudioDevice::StopVoice(VoiceHandle voice) { voices_.erase(voice); }

void NullAudioDevice::PauseVoice(VoiceHandle voice) {
    if (Voice* v = FindVoice(voice)) v->paused = true;
}

void NullAudioDevice::ResumeVoice(VoiceHandle voice) {
    if (Voice* v = FindVoice(voice)) v->paused = false;
}

void NullAudioDevice::SetVoice(VoiceHandle voice, const VoiceSettings& settings) {
    if (Voice* v = FindVoice(voice)) v->settings = settings;
}

void NullAudioDevice::SeekVoice(VoiceHandle voice, double seconds) {
    if (Voice* v = FindVoice(voice)) v->time = std::clamp(seconds, 0.0, v->length);
}

bool NullAudioDevice::VoiceActive(VoiceHandle voice) const { return voices_.count(voice) != 0; }

bool NullAudioDevice::PlayMusic(ClipHandle clip, const VoiceSettings& settings, double startTime) {
    // A refused start also ends the music already playing.
    if (!clips_.count(clip)) {
        StopMusic();
        return false;
    }
    // Replacing the whole record starts the new track unpaused, even if the old one was paused.
    music_ = MakeVoice(clip, settings, startTime);
    musicActive_ = true;
    ++totalPlays;
    return true;
}

void NullAudioDevice::StopMusic() {
    musicActive_ = false;
    music_ = Voice{};
}
void NullAudioDevice::PauseMusic() { music_.paused = true; }
void NullAudioDevice::ResumeMusic() { music_.paused = false; }
void NullAudioDevice::SetMusic(const VoiceSettings& settings) { music_.settings = settings; }
void NullAudioDevice::SeekMusic(double seconds) { music_.time = std::clamp(seconds, 0.0, music_.length); }

bool NullAudioDevice::Advance(Voice& v, double dt) {
    // The absolute pitch makes a negative one run forward too: 0.5 s at pitch -2 adds 1 s. A
    // paused voice counts as still alive.
    return v.paused || VoiceBook::Advance(v.time, v.length, dt * std::fabs(v.settings.pitch), v.settings.loop);
}

void NullAudioDevice::Update(float unscaledDelta) {
    if (paused_ || unscaledDelta <= 0) return;
    // The loop steps by hand because erase gives back the next valid iterator.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Advance(it->second, unscaledDelta)) ++it;
        else it = voices_.erase(it);
    }
    if (musicActive_ && !Advance(music_, unscaledDelta)) StopMusic();
}

// The pointers lead into the voice map and hold until their voice is erased. Their order is the
// hash map's, not the order of play.
std::vector<const NullAudioDevice::Voice*> NullAudioDevice::VoicesOf(const std::string& clipName) const {
    std::vector<const Voice*> out;
    for (const auto& [h, v] : voices_)
        if (v.clipName == clipName) out.push_back(&v);
    return out;
}

}  // namespace engine
