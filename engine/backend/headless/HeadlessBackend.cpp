/*
 * Runs the engine without a window: it installs the headless services, reports the same step for
 * each frame and ends the loop once quit is requested.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/Services.h"

namespace engine {

bool HeadlessBackend::Init(Engine& engine) {
    Services::InstallHeadless(engine, settings_);
    // Inverted, because drawing every frame means not waiting for a request.
    engine.System<RenderSystem>().SetDrawOnRequest(!drawEveryFrame_);
    return true;
}
bool HeadlessBackend::PumpEvents(Engine& engine) { return !engine.QuitRequested(); }
float HeadlessBackend::FrameDelta(Engine&) { return kFrameDelta; }
void HeadlessBackend::Present(Engine&) {}
bool HeadlessBackend::Screenshot(Engine&, const std::string& path) { return ScreenCapture::Get().CaptureNow(path); }
void HeadlessBackend::Shutdown(Engine&) {}

}  // namespace engine
