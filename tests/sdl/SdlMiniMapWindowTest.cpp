// The mini map in a real window: the main scene, the first tower's first
// floor started from the top menu, the heroine walked along the road by a
// finger on the stick, and the walked squares drawn in the mini map's corner
// of the screen and kept in the save's walked-cells map. Without a display the
// in-window test skips and SdlMiniMapUnderXvfb runs it again under xvfb-run.
// With VORN_KEEP_SCREENSHOT set the walked picture is kept at that path.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/headless/ScriptedInput.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

// Walked road cells of the string form in row y, columns x - 1 .. x + 1: the
// road is two cells wide and she walks on the line between its two columns.
int WalkedInRow(const std::string& cells, int x, int y) {
    int n = 0;
    for (int c = std::max(0, x - 1); c <= std::min(MiniMapManeger::kSize - 1, x + 1); ++c)
        n += cells[static_cast<size_t>(y * MiniMapManeger::kSize + c)] == 'r';
    return n;
}

// The map cell of a world point, as the mini map reads it.
std::array<int, 2> CellOf(MiniMapManeger& maps, engine::Vector3 p) {
    maps.GetPlayerPos(p);
    return {maps.pPosX, maps.pPosY};
}

class SdlMiniMapWindowTest : public sdltest::WindowTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override { OpenTheWindow("vorn-minimap-window", "SdlMiniMapUnderXvfb", kWidth, kHeight); }
};

TEST_F(SdlMiniMapWindowTest, TheWalkedRoadShowsInTheMiniMapAndIsSaved) {
    GameMaster* hub = PlayFirstTowerFloor();
    ASSERT_TRUE(hub);
    engine::Ref<controller> hero = hub->playerObjectNowScript;
    ASSERT_TRUE(hero);
    engine::Ref<MiniMapManeger> maps = hub->miniMapManeger;
    ASSERT_TRUE(maps);
    engine::Ref<SaveManeger> save = hub->saveManegerScript;
    ASSERT_TRUE(save);
    engine::GameObject* cameraObj = engine::Find("MiniMapCamera");
    ASSERT_TRUE(cameraObj);
    engine::Ref<engine::Camera> view = cameraObj->GetComponent<engine::Camera>();
    ASSERT_TRUE(view);
    Frames(240);  // the HUD fades in and the floor's banner comes and goes
    ASSERT_FALSE(hub->battleFlag);

    // She starts on the road south of the first room, the road running north to it.
    const std::array<int, 2> from = CellOf(*maps, hero->transform()->Position());
    const int x = from[0], y0 = from[1];
    ASSERT_EQ(maps->PartsPosGetCommand(x, y0), 'r');
    ASSERT_GT(WalkedInRow(maps->MiniMapWalkBufferSerialize(), x, y0), 0)
        << "her first cell is walked as the floor starts";
    for (int y : {y0 - 1, y0 - 2}) {
        ASSERT_EQ(maps->PartsPosGetCommand(x, y), 'r') << "road north of her at " << x << "," << y;
        ASSERT_EQ(WalkedInRow(maps->MiniMapWalkBufferSerialize(), x, y), 0) << "not walked yet in row " << y;
    }

    // The mini map's corner of the window, top-left origin, from its camera's view.
    const engine::Rect r = view->pixelRect();
    const int left = static_cast<int>(r.x), right = static_cast<int>(r.x + r.width);
    const int top = kHeight - static_cast<int>(r.y + r.height), bottom = kHeight - static_cast<int>(r.y);
    EXPECT_GT(left, kWidth / 2);
    EXPECT_LT(bottom, kHeight / 2) << "in the top right corner";
    // The walked map's pale yellow over the stage map, and the stage map's blue.
    const auto walked = [](int cr, int cg, int cb) { return cr > 200 && cg > 200 && cb < 190 && cr - cb > 40; };
    const auto stage = [](int cr, int cg, int cb) { return cb > 140 && cb - cr > 30 && cr > 90 && cg > cr && cb > cg; };
    SDL_Surface* before = Shot((folder->path() / "start.png").string());
    ASSERT_NE(before, nullptr);
    const int walkedBefore = sdltest::CountPixels(before, left, top, right, bottom, walked);
    EXPECT_GT(sdltest::CountPixels(before, left, top, right, bottom, stage), 2000) << "the floor's map";
    EXPECT_GT(walkedBefore, 0) << "her first cell";
    SDL_FreeSurface(before);

    // A finger on the stick drags up: she walks north along the road, two cells, short of the room.
    const int w = engine::Input::ScreenWidth();
    const int h = engine::Input::ScreenHeight();
    const engine::Vector2 stick{0.8f * static_cast<float>(w), 0.35f * static_cast<float>(h)};
    At().TouchDown(3, stick);
    for (int i = 1; i <= 5; ++i) At(i).TouchMove(3, stick + engine::Vector2{0, 12.0f * static_cast<float>(i)});
    for (int i = 0; i < 300 && hero && CellOf(*maps, hero->transform()->Position())[1] > y0 - 2; ++i) Frames(1);
    At().TouchUp(3, stick + engine::Vector2{0, 60});
    Frames(30);
    ASSERT_TRUE(hero);
    ASSERT_EQ(CellOf(*maps, hero->transform()->Position())[1], y0 - 2) << "she stands two cells north";
    EXPECT_FALSE(hub->battleFlag) << "still on the road";
    const std::array<int, 2> to = CellOf(*maps, hero->transform()->Position());
    ASSERT_LE(std::abs(to[0] - x), 1) << "along the road";
    EXPECT_EQ(maps->miniMapWalkBuffer[to[0]][to[1]], "r") << "the cell she stands on";
    for (int y : {y0, y0 - 1, y0 - 2})
        EXPECT_GT(WalkedInRow(maps->MiniMapWalkBufferSerialize(), x, y), 0) << "walked in row " << y;

    const char* keep = std::getenv("VORN_KEEP_SCREENSHOT");
    const std::string path = keep && *keep ? std::string(keep) : (folder->path() / "walked.png").string();
    SDL_Surface* after = Shot(path);
    ASSERT_NE(after, nullptr);
    // Two more rows of the two-cell road drawn walked (about 11 pixels a cell at this size), less what the
    // HUD's auto-play buttons cover of the view's lower part.
    EXPECT_GT(sdltest::CountPixels(after, left, top, right, bottom, walked), walkedBefore + 250)
        << "the walked road in " << path;
    SDL_FreeSurface(after);

    // What the play stores when it ends or is left: the save's walked-cells map of this floor has her road.
    save->WalkMinimapDataSave(hub->NowPlayTowerAndAreaNameGet());
    const std::string stored = save->WalkMinimapDataGet(hub->NowPlayTowerAndAreaNameGet());
    ASSERT_EQ(stored.size(), static_cast<size_t>(MiniMapManeger::kWalkCellCount));
    EXPECT_EQ(stored, maps->MiniMapWalkBufferSerialize());
    EXPECT_EQ(stored[static_cast<size_t>(to[1] * MiniMapManeger::kSize + to[0])], 'r');
    for (int y : {y0, y0 - 1, y0 - 2}) EXPECT_GT(WalkedInRow(stored, x, y), 0) << "stored in row " << y;
}

TEST(SdlMiniMapUnderXvfb, RunsTheWindowTest) { sdltest::RunSuiteUnderXvfb("SdlMiniMapWindowTest"); }

}  // namespace
