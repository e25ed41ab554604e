#pragma once
// The windowed face: SDL2 window, OpenGL 3.3 renderer, SDL input and SDL_mixer sound.
// This header stays free of SDL types so the program can name the backend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/GlFrameStats.h"
#include "engine/core/Backend.h"
#include "engine/services/StartSettings.h"
#include "engine/ui/Image.h"

struct SDL_Window;

namespace engine {

class GlRenderDevice;
class SdlAdverts;
class SdlInput;
class TtfFonts;

class SdlBackend : public Backend {
public:
    // A left click the windowed test pushes through SDL's own event queue:
    // window pixels from the top left, pressed at `frame`, released two frames later.
    struct TestClick {
        int x = 0;
        int y = 0;
        int64_t frame = 0;
    };
    struct Options {
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool hidden = false;  // benchmarks and tests may draw without showing a window
        std::string title = "Vornhollow";
        std::string lang;  // empty: the system language
        std::vector<TestClick> testClicks;
    };

    // Starts SDL video, opens the resizable window with a GL 3.3 core context
    // and starts the renderer on it; null (and `error` says why) when any of
    // that fails.
    static std::unique_ptr<SdlBackend> Create(const Options& options, std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    bool IsHeadless() const override { return false; }
    // Installs the GL renderer, SDL input, SDL_mixer sound (or silence when no
    // device opens), the fonts and the desktop services into the engine.
    bool Init(Engine& engine) override;
    bool PumpEvents(Engine& engine) override;
    float FrameDelta(Engine& engine) override;
    // Shows the frame; with a target frame rate, sleeps away what is left of the
    // frame's time, so the rate holds without vsync too.
    void Present(Engine& engine) override;
    bool Screenshot(Engine& engine, const std::string& path) override;
    // Takes everything out of the engine again and closes the window; call it
    // while the engine still lives.
    void Shutdown(Engine& engine) override;

    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    // The renderer installed by Init (null before, or once the engine got another).
    GlRenderDevice* Device(Engine& engine) const;
    // What the renderer drew in the last frame (zeros without it).
    GlFrameStats LastFrameStats(Engine& engine) const;
    // Window size in drawable pixels.
    int Width() const;
    int Height() const;

private:
    SdlBackend() = default;
    void UpdateSize();
    void Resize(int width, int height);
    void ApplyOrientation();
    void PushTestClicks();
    SdlAdverts* Adverts() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    Engine* engine_ = nullptr;
    std::shared_ptr<SdlInput> input_;
    std::shared_ptr<TtfFonts> fonts_;
    std::unique_ptr<GlRenderDevice> device_;  // made by Create, handed to the engine by Init
    Image::SpriteSizeFn previousSpriteSizes_;
    StartSettings start_;
    std::vector<TestClick> testClicks_;
    bool vsync_ = true;
    bool fullscreen_ = false;
    bool minimized_ = false;
    bool advertHasInput_ = false;
    bool initialised_ = false;
    uint64_t lastCounter_ = 0;
    double deadline_ = 0;
    int64_t pumped_ = 0;
};

// Null when no display can be opened; the program then runs headless.
// VORN_VSYNC=0 turns vsync off whatever `options` say.
std::unique_ptr<Backend> CreateSdlBackend(SdlBackend::Options options);

}  // namespace engine
