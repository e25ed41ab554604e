#pragma once
#include <utility>

#include "engine/core/Backend.h"
#include "engine/services/StartSettings.h"

namespace engine {

// No window, no device: every frame is exactly 1/60 s, input comes from a script
// (or nowhere), audio and rendering keep state only. Tests, benchmarks, CI and the demo run on it.
// Nothing is drawn unless a capture asks for the frame, or `drawEveryFrame`
// (a run that ends with a screenshot of its last frame) says so.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend() = default;
    explicit HeadlessBackend(StartSettings settings, bool drawEveryFrame = false)
        : settings_(std::move(settings)), drawEveryFrame_(drawEveryFrame) {}

    const char* Name() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    bool Init(Engine& engine) override;
    bool PumpEvents(Engine& engine) override;
    float FrameDelta(Engine& engine) override;
    void Present(Engine& engine) override;
    bool Screenshot(Engine& engine, const std::string& path) override;
    void Shutdown(Engine& engine) override;

    static constexpr float kFrameDelta = 1.0f / 60.0f;

private:
    StartSettings settings_;
    bool drawEveryFrame_ = false;
};

}  // namespace engine
