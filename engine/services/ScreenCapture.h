#pragma once
// Screen captures to PNG files. A capture asked for during a frame is taken
// from that frame once it is drawn (end of frame), then the callback runs.
#include <functional>
#include <string>

namespace engine {

class Engine;

class ScreenCapture {
public:
    using Callback = std::function<void(bool ok, const std::string& path)>;
    virtual ~ScreenCapture() = default;

    // `fileName` relative to the data folder, or an absolute path.
    virtual void CaptureScreenshot(const std::string& fileName, Callback done = {}) = 0;
    // At once, from the last drawn frame (the program's --screenshot at the end of a run).
    virtual bool CaptureNow(const std::string& path) = 0;
    // After the frame has been drawn: takes the pending captures.
    virtual void EndFrame() = 0;
    virtual bool IsPending() const = 0;

    int completedCount() const { return completed_; }
    bool lastSucceeded() const { return lastOk_; }
    const std::string& lastPath() const { return lastPath_; }

    // The installed service of the current engine.
    static ScreenCapture& Get();

    // The engine whose frames are captured: set by its services system, null
    // for the set that serves while no engine runs.
    void SetEngine(Engine* e) { engine_ = e; }

protected:
    Engine* engine_ = nullptr;
    void Completed(bool ok, const std::string& path) {
        ++completed_;
        lastOk_ = ok;
        lastPath_ = path;
    }

private:
    int completed_ = 0;
    bool lastOk_ = false;
    std::string lastPath_;
};

}  // namespace engine
