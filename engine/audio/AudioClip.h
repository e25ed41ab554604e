#pragma once
// A sound by resource path ("SE/walk01", "BGM/06stage"): the file's bytes, its
// length and format, and the device's handle. Clips are cached per engine by
// path and load type, so asking twice costs nothing. A missing resource gives
// a clip that plays silence (logged once).
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip {
public:
    // Streaming is for long music: the device decodes it while playing, on its
    // one music stream, instead of holding the whole decoded sound.
    enum class LoadType { DecompressOnLoad, Streaming };

    AudioClip(std::string path, LoadType type, std::string bytes, bool missing);

    // The current engine's cached clip; never null.
    static std::shared_ptr<AudioClip> Load(const std::string& path, LoadType type = LoadType::DecompressOnLoad);

    const std::string& path() const { return path_; }
    // The last part of the path, as logs and tests name sounds.
    const std::string& name() const { return name_; }
    LoadType loadType() const { return type_; }
    bool IsStreamed() const { return type_ == LoadType::Streaming; }
    // True when the resource was missing or the device could not use it: plays silence.
    bool IsSilent() const { return missing_ || handle_ == 0; }
    bool IsMissing() const { return missing_; }
    float length() const { return info_.length; }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    const std::string& bytes() const { return bytes_; }
    AudioDevice::ClipHandle handle() const { return handle_; }

    // Used by the audio system when a device (re)loads the clip.
    void Attach(AudioDevice& device);
    void Detach(AudioDevice& device);

private:
    std::string path_;
    std::string name_;
    LoadType type_;
    std::string bytes_;
    bool missing_;
    AudioDevice::ClipInfo info_;
    AudioDevice::ClipHandle handle_ = 0;
};

}  // namespace engine
