#pragma once
// Reads the length and format of a sound file from its header, without decoding:
// RIFF WAVE (any sample format) and Ogg (Vorbis or Opus). The headless device
// answers clip lengths from it; a real device may know better.
#include <optional>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClipHeader {
public:
    static std::optional<AudioDevice::ClipInfo> Parse(std::string_view bytes);
    static std::optional<AudioDevice::ClipInfo> ParseWav(std::string_view bytes);
    static std::optional<AudioDevice::ClipInfo> ParseOgg(std::string_view bytes);
};

}  // namespace engine
