/*
 * Holds a sound's file bytes and ties them to a device handle. Loading goes through the current
 * engine's audio system; attaching fills the handle and format, detaching gives the handle back.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AudioClip::AudioClip(std::string path, LoadType type, std::string bytes, bool missing)
    : path_(std::move(path)), type_(type), bytes_(std::move(bytes)), missing_(missing) {
    const size_t slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, LoadType type) {
    return Engine::Current().System<AudioSystem>().LoadClip(path, type);
}

void AudioClip::Attach(AudioDevice& device) {
    if (missing_) return;
    info_ = AudioDevice::ClipInfo{};
    handle_ = device.LoadClip(name_, bytes_, IsStreamed(), info_);
}

void AudioClip::Detach(AudioDevice& device) {
    if (handle_ != 0) device.UnloadClip(handle_);
    // Zero makes the clip silent and a second detach harmless; info_ stays, so the length remains
    // readable.
    handle_ = 0;
}

}  // namespace engine
