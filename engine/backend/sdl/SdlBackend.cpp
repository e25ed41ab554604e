/*
 * Runs the engine in a desktop window on SDL2 and OpenGL. Create opens the window and builds the
 * renderer, Init moves that renderer into the engine and puts SDL input, sound and desktop
 * services beside it, and Shutdown takes them out before the GL context goes. In each frame
 * PumpEvents sorts SDL's queue between the window, a showing advert and SdlInput, FrameDelta
 * measures time, and Present shows the picture and paces the loop. A null window_ marks a closed
 * backend, which most entry points check first, while initialised_ tells Shutdown whether the
 * engine holds anything to take back.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlAdverts.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlScreenCapture.h"
#include "engine/backend/sdl/TtfFonts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/services/FolderShare.h"
#include "engine/services/FrameCapture.h"
#include "engine/services/Locale.h"
#include "engine/services/Screen.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/ScriptedAdverts.h"
#include "engine/services/Services.h"
#include "engine/ui/GlyphMeasurer.h"

namespace engine {

namespace {

// Turns performance counter ticks, either a reading or a difference of two, into seconds. At
// 10,000,000 ticks a second, 5,000,000 ticks give 0.5.
double Seconds(uint64_t counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Counts only direct touch devices, meaning screens; touch pads are left out. Init passes on
// whether the count is above zero, and SdlInput then drops the mouse events SDL makes from
// fingers.
int TouchScreenCount() {
    int n = 0;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) ++n;
    return n;
}

// Builds names such as "en_US", or just "en" when SDL gives no country, in the user's order of
// preference. The result is empty while SDL video is not running or when SDL has no list. SDL ends
// the array with an entry whose language is null, and the caller has to free it.
std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    for (const SDL_Locale* l = list; l->language; ++l)
        out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
    SDL_free(list);
    return out;
}

}  // namespace

// Until the backend object exists, each failing step has to close by hand what the earlier steps
// opened, in reverse order: context, window, SDL. Once window_ and context_ are stored in the
// object, its destructor does that work.
std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A software renderer draws the frame straight into the window, which then needs the
    // depth and stencil of the renderer's own target (a GPU draws into that target and
    // copies the colour over).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(options.width, 16), std::max(options.height, 16), flags);
    if (!window) {
        // The message is copied before the cleanup, because further SDL calls may replace or clear
        // the text SDL_GetError returns.
        const std::string why = std::string("SDL window: ") + SDL_GetError();
        SDL_Quit();
        return fail(why);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        const std::string why = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return fail(why);
    }
    // epoxy reports the version as ten times the major number plus the minor, so 3.3 is 33 and 4.1
    // is 41. It asks the current context, which is why this follows SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        const std::string why = StrCat("OpenGL 3.3 is not available (found ", std::to_string(epoxy_gl_version()), ")");
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return fail(why);
    }
    // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    IMG_Init(IMG_INIT_PNG);

    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->window_ = window;
    b->context_ = context;
    b->vsync_ = options.vsync;
    b->start_ = StartSettings{options.width, options.height, options.lang};
    b->testClicks_ = options.testClicks;
    b->fonts_ = std::make_shared<TtfFonts>(TtfFonts::ResolvePath());
    if (!b->fonts_->ok()) Log::Warning("text: no font found (set VORN_FONT); text is not drawn");
    // The renderer is built here, while the new context is current on this thread, and stays in
    // device_ until Init moves it out.
    b->device_ = std::make_unique<GlRenderDevice>(b->fonts_);
    if (!b->device_->ok()) {
        // The destructor closes the window and SDL.
        return fail("GL renderer: " + b->device_->error());
    }
    return b;
}

// After Shutdown window_ is null and nothing is left to do. Otherwise the renderer goes first,
// since it needs the context, then the context, the window and SDL itself.
SdlBackend::~SdlBackend() {
    if (!window_) return;
    device_.reset();  // never handed over: its context is still current
    // Shutdown was not called: close what SDL owns; the engine's GPU objects are lost with the context.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_Quit();
}

// Drawable pixels can outnumber window units on a high-DPI desktop, so this may differ from
// SDL_GetWindowSize. The result is 0 once the window is closed.
int SdlBackend::Width() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlBackend::Height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// The cast gives null when the engine has no render system or runs another kind of renderer, so
// callers have to test the result.
GlRenderDevice* SdlBackend::Device(Engine& engine) const {
    auto* rs = engine.FindSystem<RenderSystem>();
    return rs ? dynamic_cast<GlRenderDevice*>(&rs->device()) : nullptr;
}

GlFrameStats SdlBackend::LastFrameStats(Engine& engine) const {
    const GlRenderDevice* dev = Device(engine);
    return dev ? dev->lastFrame() : GlFrameStats{};
}

// Looks the advert service up on each call instead of keeping a pointer, because the engine's
// service can be replaced. It is null before Init, after Shutdown, and while another kind of
// advert service is installed.
SdlAdverts* SdlBackend::Adverts() const {
    if (!engine_) return nullptr;
    auto* services = engine_->FindSystem<Services>();
    return services ? dynamic_cast<SdlAdverts*>(&services->adverts()) : nullptr;
}

// Screen works in drawable pixels, while SDL mouse events come in window units, so SdlInput gets
// both sizes to convert between them. input_ is null until Init creates it, and Init calls this
// again afterwards so that the input learns the size.
void SdlBackend::UpdateSize() {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    Screen::SetSize(dw, dh);
    if (input_) input_->SetWindowSize(ww, wh, dw, dh);
}

// Scales both sides by one factor, never above 1, so the requested shape survives. Asking for
// 1000x2000 with 1920x1000 usable gives k = min(1, 1.92, 0.5) = 0.5 and a 500x1000 window. Sides
// below 1 and requests made in full screen are ignored, and the scaled sides are kept at 16 or
// more.
void SdlBackend::Resize(int width, int height) {
    if (!window_ || width < 1 || height < 1 || fullscreen_) return;
    // The window must fit on the desktop; the shape is what the game asked for.
    SDL_Rect usable{0, 0, width, height};
    // SDL returns a negative index on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double k = std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
        width = std::max(16, static_cast<int>(std::floor(width * k)));
        height = std::max(16, static_cast<int>(std::floor(height * k)));
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww != width || wh != height) {
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    UpdateSize();
}

// Turns the window by swapping its sides when its shape disagrees with what the game allows: a
// 1280x720 window under Portrait asks Resize for 720x1280, which may shrink it further to fit. A
// square window counts as neither shape and is left alone.
void SdlBackend::ApplyOrientation() {
    if (fullscreen_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w == h) return;
    const bool portrait = h > w;
    bool wantPortrait = portrait;
    switch (Screen::Orientation()) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown: wantPortrait = true; break;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight: wantPortrait = false; break;
        case ScreenOrientation::AutoRotation: {
            // A desktop never turns on its own; it only leaves a shape the game no longer allows.
            const bool portraitOk = Screen::AutorotateTo(ScreenOrientation::Portrait) ||
                                    Screen::AutorotateTo(ScreenOrientation::PortraitUpsideDown);
            // The window turns only when its present shape is forbidden and the other one is
            // allowed. If both or neither are allowed, wantPortrait keeps its starting value and
            // nothing moves.
            const bool landscapeOk = Screen::AutorotateTo(ScreenOrientation::LandscapeLeft) ||
                                     Screen::AutorotateTo(ScreenOrientation::LandscapeRight);
            if (portrait && !portraitOk && landscapeOk) wantPortrait = false;
            if (!portrait && !landscapeOk && portraitOk) wantPortrait = true;
            break;
        }
    }
    if (wantPortrait != portrait) Resize(h, w);
}

void SdlBackend::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    // The desktop variant of full screen keeps the display's own resolution instead of switching
    // modes, so the drawable size changes and UpdateSize has to pass it on.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateSize();
}

bool SdlBackend::Init(Engine& engine) {
    if (!window_) return false;
    engine_ = &engine;
    // The headless set first: screen and language override from the options;
    // then the desktop's own services over it.
    Services& services = Services::InstallHeadless(engine, start_);

    if (!device_) return false;  // a second Init: the first engine has the renderer
    // The raw pointer is taken before device_ is moved into the render system, because the
    // measurer and overlay set-up still need the renderer. A moved-from device_ is null, which is
    // what the check above relies on.
    GlRenderDevice* dev = device_.get();
    if (dev->measurer()) GlyphMeasurer::Install(dev->measurer());
    // Gives the size of a sprite's rectangle, or nothing when there is no current engine or the
    // sprite or its texture is missing. The former resolver is kept so that Shutdown can put it
    // back.
    previousSpriteSizes_ = Image::SetSpriteSizeResolver([](const std::string& path) -> std::optional<Vector2> {
        if (!Engine::HasCurrent()) return std::nullopt;
        const auto sprite = Engine::Current().System<RenderSystem>().LoadSprite(path);
        if (!sprite || !sprite->texture() || sprite->texture()->IsMissing()) return std::nullopt;
        return Vector2{sprite->rect().width, sprite->rect().height};
    });
    engine.System<RenderSystem>().SetDevice(std::move(device_));
    // The overlay captures this backend and asks for the advert service at each draw, so replacing
    // the service later leaves no stale pointer here.
    dev->SetOverlay([this](GlRenderDevice& d, int w, int h) {
        if (SdlAdverts* ads = Adverts()) ads->Draw(d, w, h);
    });

    input_ = std::make_shared<SdlInput>();
    // A failure here costs only controller support. OpenFirstController checks for the subsystem
    // itself, so the calls below still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning("input: no game controller support: ", SDL_GetError());
    input_->SetTouchScreen(TouchScreenCount() > 0);
    input_->OpenFirstController();
    engine.System<InputSystem>().AddSource(input_);
    UpdateSize();

    std::string why;
    if (auto audio = SdlAudioDevice::Open(&why)) {
        engine.System<AudioSystem>().SetDevice(std::move(audio));
    } else {
        // One line whatever the log switch says: a player should know why the game is silent.
        std::fprintf(stderr, "audio: no output device (%s); the game runs silent\n", why.c_str());
    }

    // Adverts take their time from a clock function that reads SDL's performance counter in
    // seconds, not from the engine's frame time.
    services.SetAdverts(std::make_unique<SdlAdverts>([] { return Seconds(SDL_GetPerformanceCounter()); }));
    services.SetShare(std::make_unique<FolderShare>(std::filesystem::path{}, [](const std::string& text) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
    }));
    services.SetCapture(std::make_unique<FrameCapture>(&SdlScreenCapture::WritePng));
    Locale::SetPreferredLocales(&PreferredLocales);
    // This handler holds a pointer to the backend, so Shutdown has to clear it before the backend
    // goes away. The full screen argument is ignored.
    Screen::SetResolutionHandler([this](int w, int h, bool) {
        // The desktop keeps its window: full screen is the player's choice (F11), not the game's.
        Resize(w, h);
    });
    float dpi = 0;
    if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window_)), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        Screen::SetDpi(dpi);

    // Zero marks timing as not started: FrameDelta then answers with a nominal first frame, and
    // Present starts its deadline from the current time.
    lastCounter_ = 0;
    deadline_ = 0;
    initialised_ = true;
    Log::Info("window: ", Width(), "x", Height(), ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// Compares each click with the number of pumps done so far, counted from zero. A click with frame
// 10 is pressed when pumped_ is 10 and released when it is 12. The events go into SDL's queue
// before PumpEvents polls it, so they are seen in the same pump and take the same path as a real
// mouse.
void SdlBackend::PushTestClicks() {
    for (const TestClick& c : testClicks_) {
        if (pumped_ != c.frame && pumped_ != c.frame + 2) continue;
        const bool down = pumped_ == c.frame;
        SDL_Event e{};
        if (down) {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = SDL_GetWindowID(window_);
            e.motion.x = c.x;
            e.motion.y = c.y;
            SDL_PushEvent(&e);
            e = SDL_Event{};
        }
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = c.x;
        e.button.y = c.y;
        SDL_PushEvent(&e);
    }
}

bool SdlBackend::PumpEvents(Engine& engine) {
    if (!window_) return false;
    PushTestClicks();
    ++pumped_;
    SdlAdverts* ads = Adverts();
    // Read once before the loop, so all events of this pump go to the same side even if one of
    // them closes the advert.
    const bool advert = ads && ads->IsShowing();
    // The advert covers the game: what the player was holding is let go, and the game hears nothing until it closes.
    if (advert && !advertHasInput_ && input_) input_->ReleaseAll();
    advertHasInput_ = advert;

    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: quit = true; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag pairs the calls: Pause(false) follows only a Pause(true) made
                        // here, and a repeated minimise event does not pause twice.
                        if (!minimized_) engine.Pause(true);
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimized_) engine.Pause(false);
                        minimized_ = false;
                        UpdateSize();
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped so that holding F11 does not flip the window back and
                // forth. Unless an advert is showing, the key still reaches the game's input
                // below.
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default: break;
        }
        if (advert) {
            // Mouse releases that SDL made from a finger are skipped, since SDL_FINGERUP already
            // reports that tap and the advert would get it twice.
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT &&
                e.button.which != SDL_TOUCH_MOUSEID)
                ads->Release(input_->FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                             Width(), Height());
            else if (e.type == SDL_FINGERUP)
                ads->Release(input_->FromNormalised(e.tfinger.x, e.tfinger.y), Width(), Height());
            else if (e.type == SDL_KEYUP &&
                     (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                ads->Skip();
            // Controllers coming and going still count.
            if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) input_->Handle(e);
            continue;
        }
        if (input_) input_->Handle(e);
    }
    // Runs after the queue is empty, so it judges the window's latest size. The renderer is told
    // the size after that, because turning the window changes it.
    ApplyOrientation();
    if (GlRenderDevice* dev = Device(engine)) dev->SetWindowSize(Width(), Height());
    if (quit) {
        // The game hears OnApplicationQuit before the loop stops.
        engine.Quit();
        return false;
    }
    return !engine.QuitRequested();
}

// Returns the seconds since the last call, held between 0 and 0.25: after a stall of 3 seconds the
// game moves on by only a quarter of a second. The first call has nothing to compare with and
// returns 1/60.
float SdlBackend::FrameDelta(Engine&) {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (lastCounter_ == 0) {
        lastCounter_ = now;
        return 1.0f / 60.0f;
    }
    const double dt = Seconds(now - lastCounter_);
    lastCounter_ = now;
    return static_cast<float>(std::clamp(dt, 0.0, 0.25));
}

void SdlBackend::Present(Engine& engine) {
    if (!window_) return;
    if (GlRenderDevice* dev = Device(engine)) dev->PresentTo(Width(), Height());
    SDL_GL_SwapWindow(window_);
    const int fps = engine.clock().targetFrameRate;
    if (fps <= 0) return;
    const double period = 1.0 / fps;
    const double now = Seconds(SDL_GetPerformanceCounter());
    // The deadline moves on from the previous one, not from now, so small sleeping errors do not
    // add up. At 50 frames a second the period is 0.02: with the old deadline at 10.000 and now at
    // 10.005, the new one is 10.020 and the sleep 0.015. If now were 10.050, the deadline would be
    // more than a period behind and restart there without a sleep.
    deadline_ += period;
    // Far behind (a stall, the first frame): start counting from now.
    if (deadline_ < now - period || deadline_ > now + period) deadline_ = now;
    if (deadline_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(deadline_ - now));
}

// As in the headless face: the installed capture service writes the frame the
// engine's renderer (here the window's) drew last.
bool SdlBackend::Screenshot(Engine&, const std::string& path) { return ScreenCapture::Get().CaptureNow(path); }

// Safe order matters here: first the callbacks and devices that point to this backend or to SDL
// leave the engine, then the backend's own objects go, then context, window and SDL. Without a
// successful Init the engine part is skipped. A second call finds window_ null and does nothing.
void SdlBackend::Shutdown(Engine& engine) {
    if (!window_) return;
    if (initialised_) {
        GlyphMeasurer::Install(nullptr);
        Image::SetSpriteSizeResolver(std::move(previousSpriteSizes_));
        Screen::SetResolutionHandler({});
        Locale::SetPreferredLocales({});
        if (auto* services = engine.FindSystem<Services>()) {
            // Plain services replace the desktop ones, so the engine can go on using capture,
            // sharing and adverts after the window is gone.
            services->SetCapture(std::make_unique<FrameCapture>());
            services->SetShare(std::make_unique<FolderShare>());
            services->SetAdverts(std::make_unique<ScriptedAdverts>());
        }
        if (auto* in = engine.FindSystem<InputSystem>()) in->RemoveSource(input_.get());
        if (auto* audio = engine.FindSystem<AudioSystem>()) audio->SetDevice(std::make_unique<NullAudioDevice>());
        // GPU objects go while their context is still current.
        if (auto* rs = engine.FindSystem<RenderSystem>()) rs->SetDevice(nullptr);
        initialised_ = false;
    }
    // SdlInput closes its controller through SDL in its destructor, so this reference is dropped
    // before SDL_Quit.
    input_.reset();
    device_.reset();
    fonts_.reset();
    engine_ = nullptr;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    IMG_Quit();
    SDL_Quit();
}

namespace {
// Internal linkage on purpose: inside the loadable backend, a call by the public
// name would reach the program's loader of the same name instead.
std::unique_ptr<Backend> OpenWindowedBackend(SdlBackend::Options o) {
    // Only the exact value "0" turns vsync off; other values leave the option as given. The
    // options came by value, so the caller's copy is unchanged.
    if (const char* v = std::getenv("VORN_VSYNC"); v && std::string(v) == "0") o.vsync = false;
    std::string why;
    auto b = SdlBackend::Create(o, &why);
    if (!b) Log::Warning("window: ", why);
    return b;
}
}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(SdlBackend::Options o) { return OpenWindowedBackend(std::move(o)); }

}  // namespace engine

// What the program's loader calls once it has opened the backend library.
extern "C" engine::Backend* VornCreateSdlBackend(const engine::SdlBackend::Options* options) {
    // Ownership passes to the caller as a raw pointer, because a unique_ptr does not fit a C
    // interface. Null comes back when options is null or the window could not be opened.
    return options ? engine::OpenWindowedBackend(*options).release() : nullptr;
}
