// The first run's screen choice in a real window, walked with the back key: a
// choice of portrait turns the window to the tall shape and opens its
// confirmation, Escape goes back to the choice; landscape turns it back and
// Escape again returns to the choice. Without a display SdlBackKeyInWindowTest
// skips and SdlBackKeyUnderXvfb runs it again under xvfb-run (when installed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TtfFonts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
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
#include "tests/sdl/WindowTestSupport.h"

namespace {

using namespace engine;

using sdltest::HaveDisplay;

class SdlBackKeyInWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "needs a display (SdlBackKeyUnderXvfb runs it under xvfb-run)";
        if (TtfFonts::ResolvePath().empty()) GTEST_SKIP() << "the UI font is not installed (fonts-wqy-microhei)";
        Resources::Get().ClearMemory();
        GameMaster::screenInitCnt = 0;
        std::string why;
        backend = sdltest::OpenWindow(engine, 1280, 720, &why);
        ASSERT_TRUE(backend) << why;
        BuildScene();
    }
    void TearDown() override {
        if (backend) backend->Shutdown(engine);
        GameMaster::screenInitCnt = 0;
        Screen::Reset(1280, 720);
    }
    void BuildScene() {
        World& w = engine.world();
        GameObject* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.30f, 0.34f, 0.40f, 1};
        GameObject* hubObj = w.CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);  // only its screen set-up runs here
        BlackBoard* board = hubObj->AddComponent<BlackBoard>();
        save = w.CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        save->SetEnabled(false);
        w.CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
        GameObject* canvas = w.CreateGameObject("MenuCanvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 0.5f;
        canvas->AddComponent<CanvasGroup>();
        back = w.CreateGameObject("MenuManeger")->AddComponent<MenuManeger>();
        GameObject* uiObj = w.CreateGameObject("UIManeger");
        ui = uiObj->AddComponent<UIManeger>();
        uiObj->AddComponent<SystemMessageManeger>();
        Frames(1);
        hub->gameMasterBaclCoardScript = board;
        hub->saveManegerScript = save;
        hub->uiManegerScript = ui;
        ui->gameMasterScript = hub;
        ui->saveManegerScript = save;
        ui->uiManegerStartFlag = true;
    }
    bool Frames(int n) {
        bool open = true;
        for (int i = 0; i < n && open; ++i) {
            open = backend->PumpEvents(engine);
            engine.Step(1.0f / 60.0f);
            backend->Present(engine);
        }
        return open;
    }
    // The window pixel (from the top left) at the centre of a shown part.
    std::array<int, 2> WindowPointOf(const char* templateName) {
        GameObject* part = ui->FindShownPart(templateName);
        if (!part) return {-1, -1};
        const auto corners = RectTransform::Of(part->transform())->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) * 0.5f, y = (corners[0].y + corners[2].y) * 0.5f;
        return {static_cast<int>(x), Screen::Height() - 1 - static_cast<int>(y)};
    }
    void Click(std::array<int, 2> p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = p[0];
        e.motion.y = p[1];
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = p[0];
        e.button.y = p[1];
        SDL_PushEvent(&e);
        Frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        Frames(2);
    }
    void Escape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
        Frames(2);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        Frames(2);
    }
    std::array<int, 2> WindowSize() const { return {backend->Width(), backend->Height()}; }

    Engine engine;
    std::unique_ptr<SdlBackend> backend;
    GameMaster* hub = nullptr;
    SaveManeger* save = nullptr;
    MenuManeger* back = nullptr;
    UIManeger* ui = nullptr;
};

TEST_F(SdlBackKeyInWindowTest, EscapeWalksBackFromEachScreenChoiceAndTheWindowTakesTheShapeChosen) {
    ui->MenuPartsRead("ScreenAdjustSelectMenu");
    ui->MenuPartsInit();
    Frames(60);
    ASSERT_NE(ui->FindShownPart("FreeChoiceButton2"), nullptr);

    const struct {
        const char* button;
        const char* confirmation;
        int rotation;
        bool tall;
    } choices[] = {
        {"FreeChoiceButton2", "ScreenAdjustSelectMenuVertical", 1, true},
        {"FreeChoiceButton3", "ScreenAdjustSelectMenuLandscape", 2, false},
    };
    for (const auto& c : choices) {
        const auto p = WindowPointOf(c.button);
        ASSERT_GE(p[0], 0) << c.button;
        Click(p);
        Frames(60);  // the menu scales out, then the choice runs
        EXPECT_EQ(ui->MenuScriptName(), c.confirmation);
        EXPECT_EQ(save->OptionSettingValueRead("ScreenRotation"), c.rotation);
        const auto size = WindowSize();
        EXPECT_EQ(size[1] > size[0], c.tall) << size[0] << "x" << size[1];
        EXPECT_EQ(Screen::IsPortrait(), c.tall);
        ASSERT_EQ(back->TopBackMenuObjectName, std::vector<std::string>{"NoButton(Clone)"});

        Frames(40);  // a back press right after a close button registers is ignored
        Escape();
        Frames(60);
        EXPECT_EQ(ui->MenuScriptName(), "ScreenAdjustSelectMenu") << "back from " << c.confirmation;
        EXPECT_EQ(save->OptionSettingValueRead("ScreenRotation"), 0);
        EXPECT_EQ(Screen::IsPortrait(), c.tall) << "free turning keeps the shape";
    }
}

// Square, so the window fits in either shape.
TEST(SdlBackKeyUnderXvfb, RunsTheInWindowBackKeyTest) {
    sdltest::RunSuiteUnderXvfb("SdlBackKeyInWindowTest", "1280x1280x24");
}

}  // namespace
