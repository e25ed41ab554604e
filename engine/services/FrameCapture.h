#pragma once
// Captures whatever the installed render device drew: the headless device's
// frame of its clear colour, or the window's pixels read back by the GL device.
// The pixels go to a writer: our own PNG encoder unless a backend brings a
// better one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ScreenCapture.h"

namespace engine {

class RenderDevice;

class FrameCapture : public ScreenCapture {
public:
    // Writes RGBA rows, top row first, as an opaque picture file; false when it cannot.
    using PixelWriter =
        std::function<bool(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)>;

    explicit FrameCapture(PixelWriter writer = {});

    void CaptureScreenshot(const std::string& fileName, Callback done = {}) override;
    bool CaptureNow(const std::string& path) override;
    void EndFrame() override;
    bool IsPending() const override { return !pending_.empty(); }

    // The device's last frame to `path` through `writer` (our encoder when empty); logs what failed.
    static bool WriteFrame(RenderDevice& device, const std::string& path, const PixelWriter& writer = {});
    // The colour of RGBA pixels without their alpha: screenshots are opaque, the
    // frame's alpha says nothing about the picture.
    static std::vector<uint8_t> Opaque(const std::vector<uint8_t>& rgba);
    // Our encoder as a writer.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

private:
    struct Request {
        std::string path;
        Callback done;
    };
    PixelWriter writer_;
    std::vector<Request> pending_;
};

}  // namespace engine
