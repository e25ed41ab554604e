/*
 * Queues screenshot requests during a frame and serves them at its end. CaptureScreenshot stores a
 * resolved path, EndFrame drains the queue through CaptureNow, and WriteFrame reads the device's
 * pixels and hands them to the writer. Completed hears of each outcome before the request's own
 * callback does.
 */
#include "engine/services/FrameCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DataFolder.h"
#include "engine/services/PngWriter.h"

namespace engine {

FrameCapture::FrameCapture(PixelWriter writer) : writer_(std::move(writer)) {}

void FrameCapture::CaptureScreenshot(const std::string& fileName, Callback done) {
    if (fileName.empty()) {
        // An empty name fails at once, so here the callback runs inside this call rather than from
        // EndFrame.
        Log::Warning("ScreenCapture: no file name given");
        Completed(false, {});
        if (done) done(false, {});
        return;
    }
    // The path is resolved now, so a later change of data folder does not move a capture already
    // asked for.
    pending_.push_back(Request{DataFolder::Resolve(fileName), std::move(done)});
    // A run that draws on request draws this frame for the capture.
    if (engine_) engine_->System<RenderSystem>().RequestFrame();
}

bool FrameCapture::CaptureNow(const std::string& path) {
    if (path.empty() || !engine_) {
        Completed(false, path);
        return false;
    }
    RenderSystem& render = engine_->System<RenderSystem>();
    // Drawing on request, the latest frame may not have been drawn: draw the world as it stands.
    if (render.DrawsOnRequest() && !render.LatestFrameDrawn()) render.DrawNow();
    const bool ok = WriteFrame(render.device(), path, writer_);
    if (ok) Log::Info("ScreenCapture: wrote ", path);
    Completed(ok, path);
    return ok;
}

void FrameCapture::EndFrame() {
    if (pending_.empty()) return;
    // The queue is emptied before any callback runs: a callback that asks for another capture adds
    // to pending_ for a later EndFrame instead of growing the list being walked.
    std::vector<Request> now = std::move(pending_);
    pending_.clear();
    for (Request& r : now) {
        const bool ok = CaptureNow(r.path);
        if (r.done) r.done(ok, r.path);
    }
}

bool FrameCapture::WriteFrame(RenderDevice& device, const std::string& path, const PixelWriter& writer) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // The buffer must hold exactly four bytes per pixel, so a 2 x 2 frame needs 16. The casts to
    // size_t keep the product from overflowing int.
    if (!device.ReadPixels(w, h, rgba) || w <= 0 || h <= 0 ||
        rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        Log::Warning("ScreenCapture: no frame to capture for ", path);
        return false;
    }
    const bool ok = writer ? writer(path, w, h, rgba) : WritePng(path, w, h, rgba);
    if (!ok) Log::Warning("ScreenCapture: could not write ", path);
    return ok;
}

std::vector<uint8_t> FrameCapture::Opaque(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
    // Each four bytes read become three written, 16 into 12 for a 2 x 2 picture; the bound leaves
    // out an incomplete last pixel.
    for (size_t i = 0, j = 0; i + 3 < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    return rgb;
}

bool FrameCapture::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    return PngWriter::WriteFile(path, width, height, 3, Opaque(rgba));
}

}  // namespace engine
