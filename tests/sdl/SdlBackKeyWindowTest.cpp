// The first run's screen choice in a real window, walked with the back key: a
// choice of portrait turns the window to the tall shape and opens its
// confirmation, Escape goes back to the choice; landscape turns it back and
// Escape again returns to the choice. Without a display SdlBackKeyInWindowTest
// skips and SdlBackKeyUnderXvfb runs it again under xvfb-run (when installed).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TtfFonts.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/services/Screen.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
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
        const sdltest::MenuScene scene = sdltest::BuildMenuScene(engine, *backend, 0.5f, /*withSave=*/true);
        save = scene.save;
        back = scene.back;
        ui = scene.ui;
    }
    void TearDown() override {
        if (backend) backend->Shutdown(engine);
        GameMaster::screenInitCnt = 0;
        Screen::Reset(1280, 720);
    }
    bool Frames(int n) { return sdltest::Frames(engine, *backend, n); }
    std::array<int, 2> WindowPointOf(const char* templateName) {
        return sdltest::WindowPointOf(ui->FindShownPart(templateName));
    }
    void Click(std::array<int, 2> p) { sdltest::Click(engine, *backend, p); }
    void Escape() { sdltest::BackKey(engine, *backend); }
    std::array<int, 2> WindowSize() const { return {backend->Width(), backend->Height()}; }

    Engine engine;
    std::unique_ptr<SdlBackend> backend;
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
