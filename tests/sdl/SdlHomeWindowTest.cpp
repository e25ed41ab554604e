// The road from the home menu to a play in a real window, by mouse clicks: the
// wheel's front board opens the tower selection, the centred tower opens its
// area pages beside its area map, and the start button starts the first area's
// play. Without a display the in-window test skips and SdlHomeUnderXvfb runs it
// again under xvfb-run. With VORN_KEEP_SCREENSHOT set the screens are kept as
// <that path>-<screen>.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "game/flow/GameMaster.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

class SdlHomeWindowTest : public sdltest::WindowTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override { OpenTheWindow("vorn-home-window", "SdlHomeUnderXvfb", kWidth, kHeight); }
    void ClickOn(const char* objectName) {
        const std::array<int, 2> p = sdltest::WindowPointOf(engine::Find(objectName));
        ASSERT_GE(p[0], 0) << objectName;
        sdltest::Click(engine, *backend, p);
    }
};

TEST_F(SdlHomeWindowTest, ClicksLeadFromHomeThroughTheTowerAndAreaSelectionToAPlayStart) {
    GameMaster* hub = sdltest::ReachTopMenu(engine, *backend);
    ASSERT_NE(hub, nullptr);
    UIManeger* ui = engine::Find("UIManeger")->GetComponent<UIManeger>();
    ui->MenuButtonAllScaleOut("dummy");
    ui->HomeMenuInit();
    ASSERT_TRUE(Frames(25));
    KeepScreen("home");
    ClickOn("HomeBoard0");
    ASSERT_TRUE(FramesUntil(120, [&] { return ui->nowMenuNumber == 1; }));
    ASSERT_TRUE(Frames(25));
    KeepScreen("towers");
    // The centred board of the list: the tower the list opened at.
    const int chosen = ui->nowMenuTopNumber;
    sdltest::Click(engine, *backend, sdltest::WindowPointOf(engine::Find("CentreMark")));
    ASSERT_TRUE(FramesUntil(120, [&] { return ui->nowMenuNumber == 2; }));
    EXPECT_EQ(ui->SelectTowerNumber, chosen);
    ASSERT_TRUE(Frames(25));
    KeepScreen("areas");
    // The area map stands by the menu backdrop in its lit gold, over the screen's green-blue.
    auto* maps = engine::Find("MiniMapManeger")->GetComponent<MiniMapManeger>();
    ASSERT_NE(maps, nullptr);
    ASSERT_GT(maps->AreaSelectMinimapCnt, 0);
    SDL_Surface* areas = Shot((folder->path() / "areas.png").string());
    ASSERT_NE(areas, nullptr);
    const auto map = [](int r, int g, int b) { return r > 60 && g > r && g - b > 15 && b < 110 && g < 170; };
    EXPECT_GT(sdltest::CountPixels(areas, kWidth / 2, 0, kWidth, kHeight / 2, map), 800) << "the area map";
    SDL_FreeSurface(areas);
    ClickOn("AreaSelectStartButton(Clone)");
    // The start is under way: the rest of it is the play's, tested with the play.
    ASSERT_TRUE(FramesUntil(10, [&] { return ui->PlayTransitionRunning(); }));
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
}

TEST(SdlHomeUnderXvfb, RunsTheWindowTest) { sdltest::RunSuiteUnderXvfb("SdlHomeWindowTest"); }

}  // namespace
