#pragma once
// Screen captures of the window's frame, written as PNG by SDL_image. A capture
// asked for during a frame is taken once that frame is drawn (the services'
// end of frame), from the renderer's copy of it.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ScreenCapture.h"

namespace engine {

class SdlScreenCapture : public ScreenCapture {
public:
    // Writes the last drawn frame to a path; false when it cannot.
    using FrameWriter = std::function<bool(const std::string& path)>;

    explicit SdlScreenCapture(FrameWriter writer);

    void CaptureScreenshot(const std::string& fileName, Callback done = {}) override;
    bool CaptureNow(const std::string& path) override;
    void EndFrame() override;
    bool IsPending() const override { return !pending_.empty(); }

    // RGBA rows top first to an opaque PNG, through a temporary file and a rename.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

private:
    struct Request {
        std::string path;
        Callback done;
    };
    FrameWriter writer_;
    std::vector<Request> pending_;
};

}  // namespace engine
