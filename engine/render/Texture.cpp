/*
 * Reads a picture's size out of its PNG header and leaves lookup and caching to the current
 * engine's render system.
 */
#include "engine/render/Texture.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Texture::Texture(std::string path, int width, int height, bool missing)
    : path_(std::move(path)), width_(width), height_(height), missing_(missing) {}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    return Engine::Current().System<RenderSystem>().LoadTexture(path);
}

bool Texture::ReadPngSize(const std::string& b, int& width, int& height) {
    // After the 8-byte signature come a 4-byte chunk length and the type at 12, then width at 16
    // and height at 20, so 24 bytes are enough.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    // Going through unsigned char stops bytes from 0x80 up from sign-extending: 00 00 01 80 gives
    // 384.
    auto be32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
               static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
    };
    const uint32_t w = be32(16), h = be32(20);
    // Sides up to 65536 pass, which also fits an int. On failure the outputs are left untouched.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine
