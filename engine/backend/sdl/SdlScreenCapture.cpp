#include "engine/backend/sdl/SdlScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"

namespace engine {

SdlScreenCapture::SdlScreenCapture(FrameWriter writer) : writer_(std::move(writer)) {}

void SdlScreenCapture::CaptureScreenshot(const std::string& fileName, Callback done) {
    if (fileName.empty()) {
        Log::Warning("ScreenCapture: no file name given");
        Completed(false, {});
        if (done) done(false, {});
        return;
    }
    pending_.push_back(Request{DataFolder::Resolve(fileName), std::move(done)});
}

bool SdlScreenCapture::CaptureNow(const std::string& path) {
    const bool ok = !path.empty() && writer_ && writer_(path);
    if (ok)
        Log::Info("ScreenCapture: wrote ", path);
    else
        Log::Warning("ScreenCapture: could not write ", path);
    Completed(ok, path);
    return ok;
}

void SdlScreenCapture::EndFrame() {
    if (pending_.empty()) return;
    std::vector<Request> now = std::move(pending_);
    pending_.clear();
    for (Request& r : now) {
        const bool ok = CaptureNow(r.path);
        if (r.done) r.done(ok, r.path);
    }
}

bool SdlScreenCapture::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // Screenshots are opaque: the frame's alpha says nothing about the picture.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".part";
    bool ok = IMG_SavePNG(s, temp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) {
        std::filesystem::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

}  // namespace engine
