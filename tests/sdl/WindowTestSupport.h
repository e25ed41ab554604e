#pragma once
// What the tests in a real window share: whether there is a display, the window
// itself, its frames and the mouse and keys pushed through SDL's own events, a
// save folder of the test's own, the main scene up to its top menu, the menu
// scene of the menu tests, and the run of a suite again under a virtual display
// (xvfb-run) when the test program was started without one.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"

namespace sdltest {

inline bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// A started backend on a window of width x height (0 keeps the backend's own
// size), with no vsync, no frame cap and the silent audio driver, so frames run
// as fast as the test steps them. Null, with the reason in `why`, when no window
// could be made.
inline std::unique_ptr<engine::SdlBackend> OpenWindow(engine::Engine& engine, int width, int height, std::string* why) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlBackend::Options o;
    if (width > 0) o.width = width;
    if (height > 0) o.height = height;
    o.vsync = false;
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create(o, why);
    if (!backend) return nullptr;
    if (!backend->Init(engine)) {
        if (why) *why = "the window opened but the backend did not start";
        return nullptr;
    }
    engine::Time::SetTargetFrameRate(0);
    return backend;
}

// Steps `n` frames as the game's loop does (events, the engine's step, drawing);
// false once the window was closed.
inline bool Frames(engine::Engine& engine, engine::SdlBackend& backend, int n) {
    bool open = true;
    for (int i = 0; i < n && open; ++i) {
        open = backend.PumpEvents(engine);
        engine.Step(1.0f / 60.0f);
        backend.Present(engine);
    }
    return open;
}

// A mouse event at a window pixel (from the top left), pushed into SDL's queue:
// SDL_MOUSEMOTION, or SDL_MOUSEBUTTONDOWN / SDL_MOUSEBUTTONUP of the left button.
inline void PushMouse(Uint32 type, std::array<int, 2> p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = p[0];
        e.motion.y = p[1];
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p[0];
        e.button.y = p[1];
    }
    SDL_PushEvent(&e);
}

// A left click at a window pixel: the pointer moves there and presses, two frames, releases, two frames.
inline void Click(engine::Engine& engine, engine::SdlBackend& backend, std::array<int, 2> p) {
    PushMouse(SDL_MOUSEMOTION, p);
    PushMouse(SDL_MOUSEBUTTONDOWN, p);
    Frames(engine, backend, 2);
    PushMouse(SDL_MOUSEBUTTONUP, p);
    Frames(engine, backend, 2);
}

// The back key (Escape) pressed for two frames and released for two.
inline void BackKey(engine::Engine& engine, engine::SdlBackend& backend) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    Frames(engine, backend, 2);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    Frames(engine, backend, 2);
}

// The window pixel (from the top left) at the centre of a part of a screen-space canvas.
inline std::array<int, 2> WindowPointOf(const engine::GameObject* part) {
    if (!part) return {-1, -1};
    const engine::RectTransform* rect = engine::RectTransform::Of(part->transform());
    if (!rect) return {-1, -1};
    const auto corners = rect->GetWorldCorners();
    const float x = (corners[0].x + corners[2].x) * 0.5f, y = (corners[0].y + corners[2].y) * 0.5f;
    return {static_cast<int>(x), engine::Screen::Height() - 1 - static_cast<int>(y)};
}

// A PNG file as an RGB24 picture (the caller frees it), or null when it cannot be read.
inline SDL_Surface* LoadRgb(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    return rgb;
}

// The last frame as an RGB24 picture (the caller frees it), through the screenshot the game writes at `path`.
inline SDL_Surface* Shot(engine::Engine& engine, engine::SdlBackend& backend, const std::string& path) {
    return backend.Screenshot(engine, path) ? LoadRgb(path) : nullptr;
}

// Pixels of an RGB24 picture in a rectangle (top-left origin) that pass `test`.
template <typename F>
int CountPixels(const SDL_Surface* rgb, int x0, int y0, int x1, int y1, F test) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(rgb->h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(rgb->w, x1); ++x) {
            const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            n += test(p[0], p[1], p[2]);
        }
    return n;
}

// A save folder of the test's own under the temp folder (`prefix` and the
// process id), with the log off while it is in use; put back and removed at the end.
class TestDataFolder {
public:
    explicit TestDataFolder(const std::string& prefix)
        : path_(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        engine::DataFolder::SetPath(path_.string());
        engine::Log::SetEnabled(false);
    }
    ~TestDataFolder() {
        engine::DataFolder::SetPath("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        UIManeger::playCounterStatic = 0;
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The main scene stepped until its title flow has the menu heroine and the tower
// list; the hub, or null when it did not get there in `frameLimit` frames.
inline GameMaster* ReachTopMenu(engine::Engine& engine, engine::SdlBackend& backend, int frameLimit = 600) {
    if (!engine.scenes().LoadSceneImmediate(engine.world(), "Scene/MainScene")) return nullptr;
    engine::GameObject* hubObj = engine::Find("GameMaster");
    engine::GameObject* uiObj = engine::Find("UIManeger");
    GameMaster* hub = hubObj ? hubObj->GetComponent<GameMaster>() : nullptr;
    UIManeger* ui = uiObj ? uiObj->GetComponent<UIManeger>() : nullptr;
    if (!hub || !ui) return nullptr;
    const auto there = [&] { return hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty(); };
    for (int i = 0; i < frameLimit && !there(); ++i) Frames(engine, backend, 1);
    return there() ? hub : nullptr;
}

// The first tower's first floor started from the top menu.
inline void StartFirstTowerFloor(GameMaster& hub) {
    hub.waveModeFlag = 1;
    hub.SurvivalModeStart("RuinedSpire", "Area1", 3);
}

// The managers a menu script needs, without the rest of the main scene: a main
// camera, the hub (disabled: only what the menus ask of it runs), its board, the
// translations, the menu canvas at the landscape reference matching width and
// height by `match`, the back-key service and the UI manager with its message
// boxes; with `withSave` also the save manager (disabled), linked as the main
// scene links them.
struct MenuScene {
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    SaveManeger* save = nullptr;
    MenuManeger* back = nullptr;
    UIManeger* ui = nullptr;
};
inline MenuScene BuildMenuScene(engine::Engine& engine, engine::SdlBackend& backend, float match, bool withSave) {
    MenuScene m;
    engine::World& w = engine.world();
    engine::GameObject* cam = w.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.30f, 0.34f, 0.40f, 1};
    engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
    m.hub = hubObj->AddComponent<GameMaster>();
    m.hub->SetEnabled(false);
    m.board = hubObj->AddComponent<BlackBoard>();
    if (withSave) {
        m.save = w.CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        m.save->SetEnabled(false);
    }
    w.CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
    engine::GameObject* canvas = w.CreateGameObject("MenuCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = match;
    canvas->AddComponent<engine::CanvasGroup>();
    m.back = w.CreateGameObject("MenuManeger")->AddComponent<MenuManeger>();
    engine::GameObject* uiObj = w.CreateGameObject("UIManeger");
    m.ui = uiObj->AddComponent<UIManeger>();
    uiObj->AddComponent<SystemMessageManeger>();
    Frames(engine, backend, 1);
    if (withSave) {
        m.hub->gameMasterBaclCoardScript = m.board;
        m.hub->saveManegerScript = m.save;
        m.hub->uiManegerScript = m.ui;
        m.ui->gameMasterScript = m.hub;
        m.ui->saveManegerScript = m.save;
    }
    m.ui->uiManegerStartFlag = true;
    return m;
}

// A fixture with a window and a save folder of its own, and a scripted input
// source for fingers; the test skips without a display (its xvfb-run rerun,
// `rerun`, plays it). A width or height of 0 takes the screen's size.
class WindowTest : public ::testing::Test {
protected:
    void OpenTheWindow(const std::string& folderPrefix, const std::string& rerun, int width, int height) {
        if (!HaveDisplay()) GTEST_SKIP() << "needs a display (" << rerun << " runs it under xvfb-run)";
        folder = std::make_unique<TestDataFolder>(folderPrefix);
        std::string why;
        backend = OpenWindow(engine, width, height, &why);
        ASSERT_TRUE(backend) << why;
        script = std::make_shared<engine::ScriptedInput>();
        engine.System<engine::InputSystem>().AddSource(script);
    }
    void TearDown() override {
        if (backend) backend->Shutdown(engine);
        engine::Time::SetTimeScale(1);
    }
    bool Frames(int n) { return sdltest::Frames(engine, *backend, n); }
    // The top menu reached and the first tower's first floor played in place of what
    // the title shows (a new game's first question), as a floor asked for by name is.
    GameMaster* PlayFirstTowerFloor() {
        GameMaster* hub = ReachTopMenu(engine, *backend);
        if (!hub) return nullptr;
        if (engine::GameObject* ui = engine::Find("UIManeger"))
            if (auto* menus = ui->GetComponent<UIManeger>()) menus->MenuButtonAllScaleOut("dummy");
        StartFirstTowerFloor(*hub);
        return hub;
    }
    template <typename Done>
    bool FramesUntil(int limit, const Done& done) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    engine::ScriptedInput& At(int frames = 0) { return script->AtFrame(script->NextFrame() + frames); }
    SDL_Surface* Shot(const std::string& path) { return sdltest::Shot(engine, *backend, path); }
    // With VORN_KEEP_SCREENSHOT set, the frame is kept as <that path>-<screen>.png.
    void KeepScreen(const std::string& screen) {
        if (const char* keep = std::getenv("VORN_KEEP_SCREENSHOT"))
            if (SDL_Surface* s = Shot(std::string(keep) + "-" + screen + ".png")) SDL_FreeSurface(s);
    }

    std::unique_ptr<TestDataFolder> folder;
    engine::Engine engine;
    std::unique_ptr<engine::SdlBackend> backend;
    std::shared_ptr<engine::ScriptedInput> script;
};

// Runs the tests of `suite` in this program again under xvfb-run, on a virtual
// screen of `screen` ("WxHxDepth"), and expects every one of them to pass there
// (none skipped). Skips when a display is present (the suite ran directly) or
// xvfb-run is not installed.
inline void RunSuiteUnderXvfb(const std::string& suite, const std::string& screen = "1280x720x24") {
    if (HaveDisplay()) GTEST_SKIP() << "a display is present: the " << suite << " tests ran directly";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb); the " << suite << " tests need it";
    int count = 0;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i)
        if (suite == all.GetTestSuite(i)->name()) count = all.GetTestSuite(i)->total_test_count();
    ASSERT_GT(count, 0) << "no suite named " << suite;

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string cmd =
        "xvfb-run -a -s \"-screen 0 " + screen + "\" " + self + " --gtest_filter='" + suite + ".*' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    const std::string passed = "[  PASSED  ] " + std::to_string(count) + (count == 1 ? " test." : " tests.");
    EXPECT_NE(out.find(passed), std::string::npos) << out;
}

}  // namespace sdltest
