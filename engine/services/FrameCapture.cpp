#include "engine/services/FrameCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DataFolder.h"
#include "engine/services/PngWriter.h"

namespace engine {

void FrameCapture::CaptureScreenshot(const std::string& fileName, Callback done) {
    if (fileName.empty()) {
        Log::Warning("ScreenCapture: no file name given");
        Completed(false, {});
        if (done) done(false, {});
        return;
    }
    pending_.push_back(Request{DataFolder::Resolve(fileName), std::move(done)});
}

bool FrameCapture::CaptureNow(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    bool ok = Engine::HasCurrent() && Engine::Current().System<RenderSystem>().device().ReadPixels(w, h, rgba) &&
              w > 0 && h > 0 && rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (ok) {
        // Screenshots are opaque: the alpha of the clear colour says nothing about the picture.
        std::vector<uint8_t> rgb;
        rgb.reserve(rgba.size() / 4 * 3);
        for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        ok = PngWriter::WriteFile(path, w, h, 3, rgb);
    } else {
        Log::Warning("ScreenCapture: no frame to capture for ", path);
    }
    if (ok) Log::Info("ScreenCapture: wrote ", path);
    Completed(ok, path);
    return ok;
}

void FrameCapture::EndFrame() {
    if (pending_.empty()) return;
    std::vector<Request> now = std::move(pending_);
    pending_.clear();
    for (Request& r : now) {
        const bool ok = CaptureNow(r.path);
        if (r.done) r.done(ok, r.path);
    }
}

}  // namespace engine
