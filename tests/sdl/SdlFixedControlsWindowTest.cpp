// The fixed controls of the two-handed right mode in a real window under Xvfb,
// driven by the mouse through SDL's own events: a drag in the stick zone walks
// the heroine and moves the knob, a click on the attack button starts a combo
// and lights the button, a click on the dash button dashes, and both buttons
// are drawn where they are pressed. Without a display the in-window test skips
// and SdlFixedControlsUnderXvfb runs it again under xvfb-run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/ButtonCreate.h"
#include "game/player/FixButtonScript.h"
#include "game/player/FixControllScript.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

using sdltest::HaveDisplay;

class SdlFixedControlsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "needs a display (SdlFixedControlsUnderXvfb runs it under xvfb-run)";
        folder = std::make_unique<sdltest::TestDataFolder>("vorn-fixed-controls");
        std::string why;
        backend = sdltest::OpenWindow(engine, kWidth, kHeight, &why);
        ASSERT_TRUE(backend) << why;
    }
    void TearDown() override {
        if (backend) backend->Shutdown(engine);
    }
    bool Frames(int n) { return sdltest::Frames(engine, *backend, n); }
    // The window pixel (from the top left) of a world point of the tap-effect camera.
    std::array<int, 2> WindowPointOf(const engine::Camera& cam, engine::Vector3 world) const {
        const engine::Vector3 s = cam.WorldToScreenPoint(world);
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }
    static void Mouse(Uint32 type, std::array<int, 2> p) { sdltest::PushMouse(type, p); }
    void Down(std::array<int, 2> p) {
        Mouse(SDL_MOUSEMOTION, p);
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Frames(2);
    }
    void Up(std::array<int, 2> p) {
        Mouse(SDL_MOUSEBUTTONUP, p);
        Frames(2);
    }
    // Pixels of the last frame around a window point that are not the dark floor.
    int LightPixelsAround(std::array<int, 2> c, int r) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        backend->Device(engine)->ReadPixels(w, h, rgba);
        int n = 0;
        for (int y = std::max(0, c[1] - r); y < std::min(h, c[1] + r); ++y)
            for (int x = std::max(0, c[0] - r); x < std::min(w, c[0] + r); ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                n += rgba[i] > 150 && rgba[i + 1] > 150 && rgba[i + 2] > 150;
            }
        return n;
    }

    std::unique_ptr<sdltest::TestDataFolder> folder;
    engine::Engine engine;
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(SdlFixedControlsWindowTest, TheMouseWalksHerAttacksAndDashesWithTheFixedControls) {
    GameMaster* hub = sdltest::ReachTopMenu(engine, *backend);
    ASSERT_TRUE(hub);
    auto* save = engine::Find("SaveManeger")->GetComponent<SaveManeger>();
    save->OptionSettingValueSet("ControllerFlag", 3);
    sdltest::StartFirstTowerFloor(*hub);
    Frames(2);
    engine::Ref<controller> hero = hub->playerObjectNowScript;
    engine::Ref<TapControll> tap = hub->tapControllScript;
    ASSERT_TRUE(hero && tap);
    Frames(40);
    ASSERT_TRUE(tap->tapOKflag);
    const engine::Camera* cam = tap->_camera.Get();
    auto* buttons = engine::Find("TouchManeger")->GetComponent<ButtonCreate>();
    ASSERT_TRUE(cam && buttons && buttons->AttackButtonObj && buttons->DashButtonObj);
    engine::Ref<FixButtonScript> attack = buttons->AttackButtonObj->GetComponent<FixButtonScript>();
    engine::Ref<FixButtonScript> dash = buttons->DashButtonObj->GetComponent<FixButtonScript>();
    engine::Ref<FixControllScript> stick = tap->fixControllerScript;
    ASSERT_TRUE(attack && dash && stick);
    const std::array<int, 2> attackAt = WindowPointOf(*cam, attack->transform()->Position());
    const std::array<int, 2> dashAt = WindowPointOf(*cam, dash->transform()->Position());
    EXPECT_LT(attackAt[0], kWidth / 2) << "the buttons of the right-hand stick sit on the left";

    // Both buttons and the stick graphic are drawn.
    EXPECT_GT(LightPixelsAround(attackAt, 30), 40) << "attack button at " << attackAt[0] << "," << attackAt[1];
    EXPECT_GT(LightPixelsAround(dashAt, 30), 40) << "dash button at " << dashAt[0] << "," << dashAt[1];
    EXPECT_GT(LightPixelsAround(WindowPointOf(*cam, stick->transform()->Position()), 60), 40) << "stick graphic";

    // A drag in the right-hand stick zone steers her and moves the knob.
    const std::array<int, 2> zone{kWidth * 8 / 10, kHeight * 6 / 10};
    Down(zone);
    for (int i = 1; i <= 5; ++i) {
        Mouse(SDL_MOUSEMOTION, {zone[0], zone[1] - 14 * i});
        Frames(1);
    }
    Frames(3);
    EXPECT_GT(hero->vInput, 0.9f) << "the stick points up";
    const engine::Vector3 knobOff = stick->stickSpriteObj->transform()->LocalPosition() - stick->centerPosition;
    EXPECT_GT(knobOff.y, 0.9f) << "the knob shows the stick";
    Up({zone[0], zone[1] - 70});
    EXPECT_FLOAT_EQ(hero->vInput, 0.0f);
    Frames(30);

    // A click on the attack button: a combo, and the button lit while held.
    const engine::Vector3 rest = attack->buttonSpriteObj->transform()->LocalScale();
    Down(attackAt);
    EXPECT_LT(attack->buttonSpriteObj->transform()->LocalScale().x, rest.x) << "lit";
    Frames(6);
    EXPECT_TRUE(hero->attackf) << "the combo began";
    Up(attackAt);
    EXPECT_FLOAT_EQ(attack->buttonSpriteObj->transform()->LocalScale().x, rest.x);
    for (int i = 0; i < 240 && !(hero->attackCancelFlag && hero->coolDownTime < 0 && !hero->attackf); ++i) Frames(1);
    Frames(40);

    // A click on the dash button: a dash.
    BlackBoard* board = hub->gameObject()->GetComponent<BlackBoard>();
    const int dashes = board->tutorialDashCount;
    Down(dashAt);
    Up(dashAt);
    EXPECT_EQ(board->tutorialDashCount, dashes + 1) << "she dashed";
}

TEST(SdlFixedControlsUnderXvfb, RunsTheWindowTest) { sdltest::RunSuiteUnderXvfb("SdlFixedControlsWindowTest"); }

}  // namespace
