#pragma once
// The device services of one engine: adverts, share and screen capture, plus
// the process-wide screen, locale and data folder they sit beside. One factory
// picks the implementations at start: InstallHeadless here; the windowed
// backend installs its own through the setters. Nothing else chooses.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/Adverts.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/ShareService.h"
#include "engine/services/StartSettings.h"

namespace engine {

class Services : public EngineSystem {
public:
    // Headless implementations: scripted adverts, recorded shares, captures of the render device's frame.
    Services();
    ~Services() override;

    // Replaces the engine's services with headless ones and resets the screen
    // and the locale to what the start asked for (the data folder is the
    // program's to set, before any backend starts).
    static Services& InstallHeadless(Engine& engine, const StartSettings& settings = {});
    static Services& InstallHeadless() { return InstallHeadless(Engine::Current()); }
    // The current engine's services (created headless on first use); without a
    // running engine, a process-wide headless set.
    static Services& Get();

    Adverts& adverts() { return *adverts_; }
    ShareService& share() { return *share_; }
    ScreenCapture& capture() { return *capture_; }
    void SetAdverts(std::unique_ptr<Adverts> a);
    void SetShare(std::unique_ptr<ShareService> s);
    void SetCapture(std::unique_ptr<ScreenCapture> c);

    int Order() const override { return 1000; }  // last: results arrive after input, captures after drawing
    void BeginFrame() override;
    void EndFrame() override;
    void Joined() override;

private:
    Engine* joined_ = nullptr;  // the engine once joined; the services reach it through this
    std::unique_ptr<Adverts> adverts_;
    std::unique_ptr<ShareService> share_;
    std::unique_ptr<ScreenCapture> capture_;
};

}  // namespace engine
