#pragma once
// A minimal PNG encoder for screen captures: 8-bit RGB or RGBA, no filtering,
// zlib "stored" (uncompressed) blocks. Bigger files than a real compressor
// makes, but no dependency, and every PNG reader takes them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PngWriter {
public:
    // `pixels` holds height rows of width * channels bytes, top row first;
    // channels is 3 (RGB) or 4 (RGBA). Empty when the sizes do not fit.
    static std::string Encode(int width, int height, int channels, const std::vector<uint8_t>& pixels);
    // Writes through a temporary file and a rename, so a reader never sees half a picture.
    static bool WriteFile(const std::string& path, int width, int height, int channels,
                          const std::vector<uint8_t>& pixels);

    static uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);
    static uint32_t Adler32(std::string_view bytes, uint32_t adler = 1);
};

}  // namespace engine
