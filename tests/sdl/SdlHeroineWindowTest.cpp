// The heroine in a real window under Xvfb, in this process: the main scene, the
// first tower's first floor, a scripted finger that walks her into the open
// room and taps a combo, the follow camera behind her, and a screenshot of the
// last frame in which she stands mid-swing. Without a display the in-window
// test skips and SdlHeroineUnderXvfb runs it again under xvfb-run. With
// VORN_KEEP_SCREENSHOT set the picture is kept at that path.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

class SdlHeroineWindowTest : public sdltest::WindowTest {
protected:
    void SetUp() override { OpenTheWindow("vorn-heroine-window", "SdlHeroineUnderXvfb", 0, 0); }
};

TEST_F(SdlHeroineWindowTest, SheWalksUnderAFingerSwingsAComboAndTheCameraFollows) {
    GameMaster* hub = sdltest::ReachTopMenu(engine, *backend);
    ASSERT_TRUE(hub);
    sdltest::StartFirstTowerFloor(*hub);
    Frames(2);
    controller* hero = hub->playerObjectNowScript.Get();
    ASSERT_TRUE(hero);
    engine::GameObject* her = hero->gameObject();
    auto* anim = her->GetComponent<engine::Animator>();

    // Room 1 stands open for the walk: its battle is kept from starting.
    for (const auto& ref : engine::Find("StageMakeManeger")->GetComponent<StageMakeManeger>()->areaObject) {
        engine::GameObject* room = ref.Get();
        if (!room || room->GetComponent<AreaBlockBaseMain>()->roomNumber != 1) continue;
        for (auto* box : room->GetComponents<engine::BoxCollider>()) box->SetEnabled(false);
    }
    Frames(30);

    // A finger on the right-hand stick zone drags up: she walks north off the road into the room.
    const int w = engine::Input::ScreenWidth();
    const int h = engine::Input::ScreenHeight();
    const engine::Vector2 stick{0.8f * static_cast<float>(w), 0.35f * static_cast<float>(h)};
    const engine::Vector3 start = her->transform()->Position();
    At().TouchDown(3, stick);
    for (int i = 1; i <= 5; ++i) At(i).TouchMove(3, stick + engine::Vector2{0, 12.0f * static_cast<float>(i)});
    Frames(150);
    const engine::Vector3 walked = her->transform()->Position();
    EXPECT_GT(walked.z - start.z, 4.0f) << "she walked north";
    EXPECT_GT(her->transform()->Forward().z, 0.9f) << "facing where she walks";
    // Then east for a moment, so that she turns.
    for (int i = 1; i <= 5; ++i)
        At(i).TouchMove(3,
                        stick + engine::Vector2{12.0f * static_cast<float>(i), 60.0f - 12.0f * static_cast<float>(i)});
    Frames(30);
    EXPECT_GT(her->transform()->Forward().x, 0.7f) << "she turned east";
    At().TouchUp(3, stick + engine::Vector2{60, 0});
    Frames(30);

    // Taps: the first starts a combo, one after each window goes on.
    int steps = 0;
    At().Tap(stick, 1, 4);
    Frames(3);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 90 && !hero->comboHitCheckF; ++i) Frames(1);
        ASSERT_TRUE(hero->comboHitCheckF);
        At().Tap(stick, 1, 4);
        Frames(3);
        ++steps;
    }
    EXPECT_EQ(hero->comboCounter, 3) << "three steps of the chain";
    // Mid-swing of the third step for the picture.
    Frames(12);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Atk5"));
    engine::GameObject* cam = engine::FindWithTag("MainCamera");
    EXPECT_NEAR(cam->transform()->Position().x, her->transform()->Position().x, 0.3f) << "the camera keeps her x";
    EXPECT_LT(cam->transform()->Position().z, her->transform()->Position().z) << "and stays behind her";

    const char* keep = std::getenv("VORN_KEEP_SCREENSHOT");
    const std::string path = keep && *keep ? std::string(keep) : (folder->path() / "heroine.png").string();
    SDL_Surface* rgb = sdltest::Shot(engine, *backend, path);
    ASSERT_NE(rgb, nullptr) << IMG_GetError();
    // Where she stands on the screen something lighter than the dark floor shows:
    // her face, the weapon, the slash.
    const engine::Vector3 feet = her->transform()->Position();
    auto* camera = cam->GetComponent<engine::Camera>();
    const engine::Vector3 head = camera->WorldToScreenPoint(feet + engine::Vector3{0, 1.5f, 0});
    const int cx = static_cast<int>(head.x);
    const int cy = rgb->h - 1 - static_cast<int>(head.y);
    int bright = 0;
    for (int y = std::max(0, cy - 60); y < std::min(rgb->h, cy + 100); ++y)
        for (int x = std::max(0, cx - 80); x < std::min(rgb->w, cx + 80); ++x) {
            const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            bright += p[0] > 170 && p[1] > 150 && p[2] > 130;
        }
    SDL_FreeSurface(rgb);
    EXPECT_GT(bright, 40) << "her figure and weapon around (" << cx << ", " << cy << ") in " << path;
}

TEST(SdlHeroineUnderXvfb, RunsTheWindowTest) { sdltest::RunSuiteUnderXvfb("SdlHeroineWindowTest"); }

}  // namespace
