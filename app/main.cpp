// vornhollow: the game window when a display is present, otherwise (or with
// --headless) a headless run; with no options that run is a demonstration.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessPlayer.h"
#include "app/ProgramOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumericCast.h"
#include "engine/core/Random.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/DataFolder.h"
#include "engine/services/StartSettings.h"
#include "engine/services/UserNotice.h"
#include "engine/ui/NoticeScreen.h"
#include "game/menus/home/OpeningManeger.h"

namespace {

constexpr const char* kFirstScene = "Scene/OpeningScene";
constexpr const char* kMainScene = "Scene/MainScene";
// A headless run with no bound ends here even if the game never asks to quit.
constexpr int64_t kHeadlessFrameCap = 60 * 60 * 10;
// An auto-played tower takes longer than that: its boss alone may take minutes.
constexpr int64_t kAutoPlayFrameCap = 60 * 60 * 60;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The demonstration's save folder lasts as long as the run: the guard outlives
// the engine, so the save store is closed before its folder goes.
struct TempFolder {
    std::string path;
    ~TempFolder() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string MakeTempSaveDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "vornhollow-demo-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

constexpr const char* kTestScene = "TestScene";

// The windowed test's scene (hidden --test-scene): the template alone in an
// empty world, seen by a default camera unless the template brings its own.
bool LoadTestScene(engine::Engine& engine, const std::string& source) {
    std::shared_ptr<const engine::Template> tpl;
    std::error_code ec;
    if (std::filesystem::is_regular_file(source, ec)) {
        std::ifstream in(source, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        tpl = engine::Template::Parse(source, text.str(), error);
        if (!tpl) {
            std::fprintf(stderr, "vornhollow: %s\n", error.c_str());
            return false;
        }
    } else {
        tpl = engine::Template::Load(source);
        if (!tpl) {
            std::fprintf(stderr, "vornhollow: the test scene %s is missing or malformed\n", source.c_str());
            return false;
        }
    }
    engine::SceneManager::Register(kTestScene, [tpl](engine::World& world) {
        tpl->Instantiate(world);
        if (world.FindObjectOfType<engine::Camera>()) return;
        engine::GameObject* go = world.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 1, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    });
    return engine.scenes().LoadSceneImmediate(engine.world(), kTestScene);
}

}  // namespace

int main(int argc, char** argv) {
    ProgramOptions opt;
    std::string error;
    const CommandLineResult parsed = ParseCommandLine(argc, argv, opt, error);
    if (parsed == CommandLineResult::Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (parsed == CommandLineResult::Error) {
        std::fprintf(stderr, "vornhollow: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    engine::Log::SetEnabled(opt.log);
    engine::Log::SetRequested(opt.log);
    engine::Random::Seed(opt.seed);
    if (!opt.assetsDir.empty()) engine::Resources::Get().SetRoot(opt.assetsDir);

    TempFolder demoSave;
    std::unique_ptr<engine::Backend> backend;
    if (!opt.headless) {
        if (!HasDisplay()) {
            std::puts("no display found: running headless");
        } else {
            engine::SdlBackend::Options window;
            window.width = opt.screenWidth;
            window.height = opt.screenHeight;
            window.lang = opt.lang;
            window.testClicks = opt.testClicks;
            backend = engine::CreateSdlBackend(std::move(window));
            if (!backend) std::puts("the window could not be opened: running headless");
        }
        if (!backend) opt.headless = true;
    }
    if (!backend)
        backend = std::make_unique<engine::HeadlessBackend>(
            engine::StartSettings{opt.screenWidth, opt.screenHeight, opt.lang},
            /*drawEveryFrame=*/!opt.screenshot.empty());
    if (opt.headless && opt.demo) {
        opt.autoplay = true;
        if (opt.saveDir.empty()) opt.saveDir = demoSave.path = MakeTempSaveDir();
    }
    engine::DataFolder::SetPath(opt.saveDir);
    engine::DataFolder::SetScratch(!demoSave.path.empty());

    engine::Engine engine;
    if (!backend->Init(engine)) {
        std::fprintf(stderr, "vornhollow: the %s backend failed to start\n", backend->Name());
        return 1;
    }
    engine.scenes().onSceneLoaded.push_back(
        [](const std::string& name) { engine::EventLog::Emit("scene loaded " + name); });
    // What the player must be told (a save that cannot be kept, missing data)
    // is on stderr in both faces; the window shows it as well.
    if (!backend->IsHeadless()) engine::NoticeScreen::Install(engine.world());
    // The floor asked for, and the seed that decides it when it is a random one.
    if (!opt.stage.empty())
        engine::EventLog::Emit(
            engine::StrCat("stage ", opt.stage, " area ", opt.area, " seed ", std::to_string(opt.seed)));
    // The player's hands around the heroine's own auto play in the demonstration
    // and under --autoplay; they also start a floor asked for by name.
    if (opt.autoplay || !opt.stage.empty())
        engine.scenes().onSceneLoaded.push_back([&engine, &opt](const std::string& name) {
            if (name != kMainScene) return;
            auto* run = engine.world().CreateGameObject("HeadlessPlayer")->AddComponent<HeadlessPlayer>();
            if (!opt.stage.empty()) run->Plan(opt.stage, opt.area, opt.seed, opt.autoplay);
        });
    OpeningManeger::filmShown = !backend->IsHeadless();
    if (!opt.testScene.empty()) {
        if (!LoadTestScene(engine, opt.testScene)) {
            backend->Shutdown(engine);
            return 1;
        }
    } else if (!engine.scenes().LoadSceneImmediate(engine.world(), kFirstScene)) {
        std::fprintf(stderr, "vornhollow: the scene %s is missing\n", kFirstScene);
        backend->Shutdown(engine);
        return 1;
    }

    int64_t frameLimit = opt.frames;
    if (opt.seconds >= 0) {
        const int64_t bySeconds = engine::TruncToIntClamped<int64_t>(opt.seconds * 60.0 + 0.5, 0);
        frameLimit = frameLimit < 0 ? bySeconds : std::min(frameLimit, bySeconds);
    }
    if (frameLimit < 0 && backend->IsHeadless()) frameLimit = opt.autoplay ? kAutoPlayFrameCap : kHeadlessFrameCap;

    int64_t frames = 0;
    while (!engine.QuitRequested() && (frameLimit < 0 || frames < frameLimit)) {
        if (!backend->PumpEvents(engine)) {
            engine.Quit();
            break;
        }
        engine.Step(backend->FrameDelta(engine));
        backend->Present(engine);
        ++frames;
        // A headless run that cannot go on (its data is missing) ends here; the
        // window keeps its message on screen until it is closed.
        if (backend->IsHeadless() && engine::UserNotice::FatalPosted()) break;
    }
    if (!engine.QuitRequested()) engine.Quit();
    int code = engine::UserNotice::FatalPosted() ? 1 : 0;
    if (!opt.screenshot.empty()) {
        if (backend->Screenshot(engine, opt.screenshot)) {
            engine::EventLog::Emit("screenshot written " + opt.screenshot);
        } else {
            std::fprintf(stderr, "vornhollow: the screenshot could not be written to %s\n", opt.screenshot.c_str());
            code = 1;
        }
    }
    engine::EventLog::Emit(engine::StrCat("exit after ", std::to_string(frames), " frames"));
    backend->Shutdown(engine);
    return code;
}
