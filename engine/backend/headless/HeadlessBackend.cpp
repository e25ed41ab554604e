#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

bool HeadlessBackend::Init(Engine&) { return true; }
bool HeadlessBackend::PumpEvents(Engine& engine) { return !engine.QuitRequested(); }
float HeadlessBackend::FrameDelta(Engine&) { return kFrameDelta; }
void HeadlessBackend::Present(Engine&) {}
bool HeadlessBackend::Screenshot(Engine&, const std::string& path) {
    Log::Warning("headless screenshot not available: ", path);
    return false;
}
void HeadlessBackend::Shutdown(Engine&) {}

}  // namespace engine
