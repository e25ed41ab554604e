/*
 * Writes one RGBA picture to disk as an opaque PNG and reports success or failure as a bool.
 */
#include "engine/backend/sdl/SdlScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "engine/services/FrameCapture.h"

namespace engine {

// The buffer must hold exactly four bytes per pixel with no row padding: a 2 by 2 picture needs 16
// bytes.
bool SdlScreenCapture::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    std::vector<uint8_t> rgb = FrameCapture::Opaque(rgba);
    // The surface borrows the pixels of rgb instead of copying them, so rgb must outlive it.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    std::error_code ec;
    const std::filesystem::path target(path);
    // An error here is not checked: without the folder the save below fails and gives false.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".part";
    bool ok = IMG_SavePNG(s, temp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) {
        // Renaming last means a failed save leaves an earlier picture at the target as it was.
        std::filesystem::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

}  // namespace engine
