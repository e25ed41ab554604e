/*
 * Turns raw pixel rows into a PNG byte string and saves it to disk. Encode checks the sizes, puts
 * a filter byte before each row, wraps the rows in an uncompressed zlib stream and frames header,
 * data and end as chunks. An empty string from Encode is the failure signal that WriteFile tests.
 * Two checksums cover different layers: Adler-32 the raw rows, CRC-32 each chunk.
 */
#include "engine/services/PngWriter.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Entry n is the remainder of byte n after eight shifts in reflected bit order, built once on the
// first call. For n = 128 seven shifts bring the bit down to 1 and the eighth gives 0xEDB88320.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first whatever the host order, as PNG and the zlib trailer need: 1280 goes
// out as 00 00 05 00.
void PutBE32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the CRC covers type and data. IEND, with no data,
    // gets length 0 and the CRC of its four letters.
    PutBE32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBE32(out, PngWriter::Crc32(typed));
}
}  // namespace

// The inversions on entry and exit cancel between calls, so passing an earlier result as `crc`
// continues it over the next piece. Empty input returns `crc` unchanged.
uint32_t PngWriter::Crc32(std::string_view bytes, uint32_t crc) {
    const auto& t = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = t[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The low half sums the bytes, the high half sums those running sums. From the default 1, the
// single byte 97 gives a = 98 and b = 98, so 0x00620062.
uint32_t PngWriter::Adler32(std::string_view bytes, uint32_t adler) {
    uint32_t a = adler & 0xFFFFu, b = adler >> 16;
    // 5552 is the longest run whose sums cannot overflow 32 bits before the modulo.
    while (!bytes.empty()) {
        const size_t n = bytes.size() < 5552 ? bytes.size() : 5552;
        for (size_t i = 0; i < n; ++i) {
            a += static_cast<unsigned char>(bytes[i]);
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
        bytes.remove_prefix(n);
    }
    return (b << 16) | a;
}

std::string PngWriter::Encode(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    if (width < 1 || height < 1 || (channels != 3 && channels != 4)) return {};
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
    // Dividing back shows whether the row size wrapped. A pixel buffer that is too short or too
    // long is refused as well.
    if (row / static_cast<size_t>(channels) != static_cast<size_t>(width) ||
        pixels.size() != row * static_cast<size_t>(height))
        return {};

    // Raw scan lines, each behind filter type 0.
    std::string raw;
    // One filter byte per row: a 2x2 RGB picture takes (6 + 1) * 2 = 14 bytes.
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(pixels.data()) + row * static_cast<size_t>(y), row);
    }

    // zlib stream: header (deflate, 32K window, no dictionary, fastest), stored blocks, Adler-32.
    std::string z;
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back('\x78');
    z.push_back('\x01');
    size_t at = 0;
    do {
        // A stored block has a 16-bit length, so 70000 raw bytes become one block of 65535 and a
        // last one of 4465.
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? '\x01' : '\x00');
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        // The length is repeated with its bits inverted, low byte first, unlike the big-endian
        // fields elsewhere: 4465 is written 71 11 8E EE.
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    // Taken over the raw rows, not over the block headers, because a reader checks it after
    // unpacking.
    PutBE32(z, Adler32(raw));

    std::string ihdr;
    PutBE32(ihdr, static_cast<uint32_t>(width));
    PutBE32(ihdr, static_cast<uint32_t>(height));
    ihdr.push_back('\x08');                           // bit depth
    ihdr.push_back(channels == 4 ? '\x06' : '\x02');  // colour type
    // The explicit length is needed: a plain C string would end at the first zero byte.
    ihdr.append(std::string("\0\0\0", 3));            // deflate, adaptive filtering, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

bool PngWriter::WriteFile(const std::string& path, int width, int height, int channels,
                          const std::vector<uint8_t>& pixels) {
    const std::string png = Encode(width, height, channels, pixels);
    if (png.empty()) {
        Log::Warning("PNG: cannot encode a ", width, "x", height, " picture with ", channels, " channels");
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    // A bare file name has no parent to create. A failure here is not reported by itself; opening
    // the file below then fails.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Kept beside the target so that the rename stays within one directory.
    const fs::path temp = target.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!out) {
            Log::Warning("PNG: cannot write ", temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        Log::Warning("PNG: cannot move ", temp.string(), " to ", path, ": ", ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
