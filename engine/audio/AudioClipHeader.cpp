/*
 * Works out a sound's length, rate and channel count from raw bytes. The first four bytes choose
 * the Ogg or the WAV reader, and both decode fields through the little-endian helpers. WAV length
 * comes from data size over byte rate, Ogg length from the last page's sample position. The
 * helpers do no bounds checks, so callers test the size before reading.
 */
#include "engine/audio/AudioClipHeader.h"

#include <cstdint>

namespace engine {

namespace {
// Going through unsigned char stops bytes of 0x80 and above from sign-extending. Bytes 44 AC give
// 0xAC44, which is 44100.
uint32_t U16(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
uint64_t U64(std::string_view b, size_t at) { return uint64_t{U32(b, at)} | uint64_t{U32(b, at + 4)} << 32; }

std::optional<AudioDevice::ClipInfo> Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

bool PlayableRate(uint32_t rate) { return rate >= AudioClipHeader::kMinRate && rate <= AudioClipHeader::kMaxRate; }

std::string RateProblem(const char* format, uint32_t rate) {
    return std::string(format) + " sample rate " + std::to_string(rate) + " Hz is outside " +
           std::to_string(AudioClipHeader::kMinRate) + " to " + std::to_string(AudioClipHeader::kMaxRate) + " Hz";
}
}  // namespace

std::optional<AudioDevice::ClipInfo> AudioClipHeader::Parse(std::string_view bytes, std::string* problem) {
    if (problem) problem->clear();
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ParseOgg(bytes, problem);
    // Everything that is not Ogg lands here; without a RIFF/WAVE signature it returns nullopt and
    // leaves the problem text empty.
    return ParseWav(bytes, problem);
}

std::optional<AudioDevice::ClipInfo> AudioClipHeader::ParseWav(std::string_view b, std::string* problem) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t channels = 0, rate = 0, byteRate = 0;
    bool haveFormat = false;
    size_t at = 12;
    // Chunks are walked with every size checked against what is left, so a
    // truncated or lying header ends the walk instead of reading past the end.
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        // Held in 64 bits so that adding a size near 0xFFFFFFFF to an offset is not cut to 32
        // bits.
        const uint64_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // The fields read below lie in the first 16 bytes of the chunk, so both the declared
            // size and the real bytes must cover them.
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            byteRate = U32(b, body + 8);
            haveFormat = true;
        } else if (id == "data") {
            // Length needs the byte rate, so the format chunk must have been seen by now.
            if (!haveFormat) return Refuse(problem, "WAV data comes before its format");
            if (!PlayableRate(rate)) return Refuse(problem, RateProblem("WAV", rate));
            if (channels == 0 || byteRate == 0) return Refuse(problem, "WAV format has no channels or no byte rate");
            // A streamed writer may leave the size at 0 or 0xFFFFFFFF: take what the file holds.
            uint64_t dataBytes = size;
            if (dataBytes == 0 || body + dataBytes > b.size()) dataBytes = b.size() - body;
            AudioDevice::ClipInfo info;
            info.frequency = static_cast<int>(rate);
            info.channels = static_cast<int>(channels);
            // For example, 352800 data bytes at 176400 bytes per second give 2 seconds.
            info.length = static_cast<float>(static_cast<double>(dataBytes) / byteRate);
            return info;
        }
        // RIFF pads chunks to an even size: a 5-byte chunk advances 6 bytes past its body.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<AudioDevice::ClipInfo> AudioClipHeader::ParseOgg(std::string_view b, std::string* problem) {
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return std::nullopt;
    // Byte 26 counts the entries of the segment table that starts at byte 27, so the first packet
    // follows the table: with one segment it starts at 28.
    const size_t segments = static_cast<unsigned char>(b[26]);
    const size_t packet = 27 + segments;
    if (packet >= b.size()) return std::nullopt;
    const std::string_view p = b.substr(packet);
    AudioDevice::ClipInfo info;
    uint64_t preSkip = 0;
    double granuleRate = 0;
    if (p.size() >= 16 && p[0] == 1 && p.substr(1, 6) == "vorbis") {
        info.channels = static_cast<unsigned char>(p[11]);
        const uint32_t rate = U32(p, 12);
        if (!PlayableRate(rate)) return Refuse(problem, RateProblem("Vorbis", rate));
        info.frequency = static_cast<int>(rate);
        granuleRate = info.frequency;
    } else if (p.size() >= 16 && p.substr(0, 8) == "OpusHead") {
        info.channels = static_cast<unsigned char>(p[9]);
        // Opus counts these leading samples in its granule position although they are not played,
        // so they are subtracted below. Vorbis leaves the value at 0.
        preSkip = U16(p, 10);
        // Opus always decodes at 48 kHz; the header's input rate only says what
        // the source was (0 when unknown), so it is not the clip's frequency.
        info.frequency = 48000;
        granuleRate = 48000.0;
    } else {
        return std::nullopt;
    }
    if (info.channels <= 0) return Refuse(problem, "Ogg stream has no channels");
    // The last page's granule position is the total sample count.
    const size_t last = b.rfind("OggS");
    // The granule position takes 8 bytes from offset 6 of the page, hence the 14. If the page is
    // cut short, the format is still returned with length 0, meaning unknown.
    if (last == std::string_view::npos || last + 14 > b.size()) return info;
    const uint64_t granule = U64(b, last + 6);
    // All ones marks a page on which no packet ends. The second test also keeps the unsigned
    // subtraction from wrapping.
    if (granule == ~uint64_t{0} || granule <= preSkip) return info;
    // An Opus granule of 96312 with a pre-skip of 312 leaves 96000 samples, or 2 seconds at 48
    // kHz.
    info.length = static_cast<float>(static_cast<double>(granule - preSkip) / granuleRate);
    return info;
}

}  // namespace engine
