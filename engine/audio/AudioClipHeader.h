#pragma once
// Reads the length and format of a sound file from its header, without decoding:
// RIFF WAVE (any sample format) and Ogg (Vorbis or Opus). The headless device
// answers clip lengths from it; a real device may know better.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClipHeader {
public:
    // Sample rates a device can play. A header outside them (a rate of 2^31
    // reads as a negative frequency) is refused rather than handed on.
    static constexpr uint32_t kMinRate = 1000;
    static constexpr uint32_t kMaxRate = 384000;

    // nullopt for bytes that are no WAV or Ogg file, and for one whose header
    // cannot be played: then `problem` (when given) says why; it stays empty
    // for bytes of another format, which a device may still decode itself.
    static std::optional<AudioDevice::ClipInfo> Parse(std::string_view bytes, std::string* problem = nullptr);
    static std::optional<AudioDevice::ClipInfo> ParseWav(std::string_view bytes, std::string* problem = nullptr);
    static std::optional<AudioDevice::ClipInfo> ParseOgg(std::string_view bytes, std::string* problem = nullptr);
};

}  // namespace engine
