#pragma once
// Builds small sound files in memory for the audio tests.
#include <cstdint>
#include <string>

namespace engine::test {

inline void PutU16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void PutU32(std::string& s, uint32_t v) {
    PutU16(s, v & 0xFFFF);
    PutU16(s, v >> 16);
}

// A 16-bit PCM WAV of silence, optionally with a LIST chunk before the data.
inline std::string MakeWav(double seconds, uint32_t rate = 8000, uint32_t channels = 1, bool extraChunk = false) {
    const uint32_t block = 2 * channels;
    const uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * block;
    std::string body = "WAVE";
    body += "fmt ";
    PutU32(body, 16);
    PutU16(body, 1);
    PutU16(body, channels);
    PutU32(body, rate);
    PutU32(body, rate * block);
    PutU16(body, block);
    PutU16(body, 16);
    if (extraChunk) {
        body += "LIST";
        PutU32(body, 3);  // odd size: padded to 4
        body += std::string("abc\0", 4);
    }
    body += "data";
    PutU32(body, dataBytes);
    body += std::string(dataBytes, '\0');
    std::string out = "RIFF";
    PutU32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

}  // namespace engine::test
