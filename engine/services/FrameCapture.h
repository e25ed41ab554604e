#pragma once
// Captures whatever the installed render device drew: the headless device's
// frame of its clear colour, or the window's pixels read back by the GL device.
#include <string>
#include <vector>

#include "engine/services/ScreenCapture.h"

namespace engine {

class FrameCapture : public ScreenCapture {
public:
    void CaptureScreenshot(const std::string& fileName, Callback done = {}) override;
    bool CaptureNow(const std::string& path) override;
    void EndFrame() override;
    bool IsPending() const override { return !pending_.empty(); }

private:
    struct Request {
        std::string path;
        Callback done;
    };
    std::vector<Request> pending_;
};

}  // namespace engine
