/*
 * Owns an engine's adverts, share and capture services and passes the frame calls on to them. The
 * constructor fills all three with headless versions and the setters ignore null, so the accessors
 * have an object to return. The static Get functions of the three interfaces all lead through
 * Services::Get.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"
#include "engine/services/FrameCapture.h"
#include "engine/services/Locale.h"
#include "engine/services/RecordingShare.h"
#include "engine/services/Screen.h"
#include "engine/services/ScriptedAdverts.h"

namespace engine {

Services::Services()
    : adverts_(std::make_unique<ScriptedAdverts>()), share_(std::make_unique<RecordingShare>()),
      capture_(std::make_unique<FrameCapture>()) {}

Services::~Services() = default;

Services& Services::InstallHeadless(Engine& engine, const StartSettings& opt) {
    // Each dimension falls back separately: 800 by 0 becomes 800x720.
    Screen::Reset(opt.screenWidth > 0 ? opt.screenWidth : 1280, opt.screenHeight > 0 ? opt.screenHeight : 720);
    // Reset comes first so that an override from an earlier run does not outlast it when no
    // language, or an unknown one, is given.
    Locale::Reset();
    if (!opt.lang.empty()) {
        if (auto l = Locale::FromName(opt.lang)) Locale::SetOverride(*l);
        else Log::Warning("Services: unknown language '", opt.lang, "'; the system language is used");
    }
    engine.SetSystem<Services>(std::make_unique<Services>());
    return engine.System<Services>();
}

Services& Services::Get() {
    if (Engine::HasCurrent()) return Engine::Current().System<Services>();
    static Services fallback;
    return fallback;
}

void Services::Joined() {
    // Reaches the services installed before joining; the setters pass the engine to later ones.
    joined_ = &engine();
    adverts_->SetEngine(joined_);
    capture_->SetEngine(joined_);
}

void Services::SetAdverts(std::unique_ptr<Adverts> a) {
    if (!a) return;
    adverts_ = std::move(a);
    // Still null before Joined, which then supplies the engine.
    adverts_->SetEngine(joined_);
}
void Services::SetShare(std::unique_ptr<ShareService> s) {
    if (s) share_ = std::move(s);
}
void Services::SetCapture(std::unique_ptr<ScreenCapture> c) {
    if (!c) return;
    capture_ = std::move(c);
    capture_->SetEngine(joined_);
}

void Services::BeginFrame() { adverts_->Update(engine().clock().frameCount); }
void Services::EndFrame() { capture_->EndFrame(); }

Adverts& Adverts::Get() { return Services::Get().adverts(); }
ShareService& ShareService::Get() { return Services::Get().share(); }
ScreenCapture& ScreenCapture::Get() { return Services::Get().capture(); }

}  // namespace engine
