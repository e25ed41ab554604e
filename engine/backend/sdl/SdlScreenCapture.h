#pragma once
// The window's screen captures as PNG files compressed by SDL_image: the pixel
// writer the SDL backend hands to FrameCapture, which takes a capture asked
// for during a frame once that frame is drawn, from the renderer's copy of it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SdlScreenCapture {
public:
    // RGBA rows top first to an opaque PNG, through a temporary file and a rename.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
