// The battle HUD and the pause menu in a real window: the main scene, the first
// tower's first floor started from the top menu, the HUD canvas over the
// heroine and the room, a mouse click on the HUD's pause button, the pause
// board drawn above a stopped game, and a click on its resume button giving
// back the time and the touch lock; and the HUD's auto play switch turned on and
// off by clicks during a room battle. Without a display the in-window tests skip
// and SdlPauseUnderXvfb runs them again under xvfb-run. With VORN_KEEP_SCREENSHOT
// set the paused picture is kept at that path.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoPlayControll.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

class SdlPauseWindowTest : public sdltest::WindowTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override { OpenTheWindow("vorn-pause-window", "SdlPauseUnderXvfb", kWidth, kHeight); }
};

TEST_F(SdlPauseWindowTest, TheHudShowsOverThePlayAndThePauseMenuStopsAndResumesIt) {
    GameMaster* hub = PlayFirstTowerFloor();
    ASSERT_TRUE(hub);
    engine::Ref<controller> hero = hub->playerObjectNowScript;
    ASSERT_TRUE(hero);
    engine::Ref<TapControll> tap = hub->tapControllScript;
    ASSERT_TRUE(tap);
    engine::GameObject* button = engine::Find("TopSettingButton");
    ASSERT_TRUE(button) << "the HUD's pause button";
    engine::Ref<engine::Button> press = button->GetComponent<engine::Button>();
    ASSERT_TRUE(press);
    auto* hud = hub->parameterCanvas->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(hud);
    // The HUD fades in, the floor's banner comes and goes, and pausing is allowed.
    ASSERT_TRUE(FramesUntil(600, [&] { return hud->alpha == 1.0f && hub->pauseOKFlag && press->IsInteractable(); }))
        << "HUD alpha " << hud->alpha << ", pause allowed " << hub->pauseOKFlag;
    Frames(2);

    const std::array<int, 2> at = sdltest::WindowPointOf(button);
    const auto* rect = engine::RectTransform::Of(button->transform());
    const auto corners = rect->GetWorldCorners();
    const int half = static_cast<int>((corners[2].x - corners[0].x) * 0.5f);
    EXPECT_GT(at[0], kWidth / 2);
    EXPECT_LT(at[1], kHeight / 2) << "the pause button in the top right corner";
    SDL_Surface* before = Shot((folder->path() / "play.png").string());
    ASSERT_NE(before, nullptr);
    // Its light bars on its dark face where it stands, and the HP board's dark back at the top left.
    const auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 190; };
    const auto dark = [](int r, int g, int b) { return r < 40 && g < 40 && b < 60; };
    EXPECT_GT(sdltest::CountPixels(before, at[0] - half, at[1] - half, at[0] + half, at[1] + half, light), 40)
        << "the pause button";
    EXPECT_GT(sdltest::CountPixels(before, 0, 0, kWidth / 3, kHeight / 6, dark), 5000) << "the HP board";
    SDL_FreeSurface(before);

    // The player's click on the button pauses the play.
    ASSERT_TRUE(tap->TapflagGet());
    sdltest::Click(engine, *backend, at);
    EXPECT_TRUE(hub->pauseFlag);
    ASSERT_TRUE(FramesUntil(60, [] { return engine::Time::TimeScale() == 0.0f; })) << "the pause set in";
    EXPECT_FALSE(tap->TapflagGet()) << "touches locked while paused";
    Frames(20);  // the pause board scales in
    const engine::Vector3 stood = hero->transform()->Position();
    Frames(30);
    EXPECT_EQ(hero->transform()->Position(), stood) << "nothing moves while paused";

    const char* keep = std::getenv("VORN_KEEP_SCREENSHOT");
    const std::string path = keep && *keep ? std::string(keep) : (folder->path() / "paused.png").string();
    SDL_Surface* paused = Shot(path);
    ASSERT_NE(paused, nullptr);
    // The gold edges of the pause board and its buttons.
    const auto gold = [](int r, int g, int b) { return r > 110 && r < 170 && g > 85 && g < 135 && b < 80; };
    EXPECT_GT(sdltest::CountPixels(paused, 0, 0, paused->w, paused->h, gold), 2000) << "the pause page in " << path;
    SDL_FreeSurface(paused);

    // A click on the resume button gives the time and the touches back.
    auto* pause = engine::Find("PauseMenuManeger")->GetComponent<PauseMenuManeger>();
    engine::GameObject* resume = nullptr;
    for (const auto& p : pause->menuSetObject)
        if (engine::GameObject* o = p.menuObject.Get(); o && o->name() == "PauseResumeButton(Clone)") resume = o;
    ASSERT_TRUE(resume);
    sdltest::Click(engine, *backend, sdltest::WindowPointOf(resume));
    EXPECT_TRUE(FramesUntil(60, [] { return engine::Time::TimeScale() == 1.0f; })) << "the play went on";
    Frames(30);
    EXPECT_FALSE(hub->pauseFlag);
    EXPECT_TRUE(tap->TapflagGet()) << "touches given back";
}

TEST_F(SdlPauseWindowTest, AClickOnTheAutoPlaySwitchHandsTheBattleToHerAndAnotherTakesItBack) {
    GameMaster* hub = PlayFirstTowerFloor();
    ASSERT_TRUE(hub);
    auto* save = engine::Find("SaveManeger")->GetComponent<SaveManeger>();
    ASSERT_TRUE(save);
    save->AutoPlayFlag = false;  // read when the room's battle starts
    engine::Ref<AutoPlayControll> autoPlay = hub->autoPlayControllScript;
    ASSERT_TRUE(autoPlay);
    auto* hud = hub->parameterCanvas->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(FramesUntil(600, [&] { return hud->alpha == 1.0f && hub->pauseOKFlag; }));

    // She stands in the floor's first room until its battle runs, by her own hands.
    AreaBlockBaseMain* first = nullptr;
    for (const auto& ref : engine::Find("StageMakeManeger")->GetComponent<StageMakeManeger>()->areaObject)
        if (engine::GameObject* o = ref.Get())
            if (auto* room = o->GetComponent<AreaBlockBaseMain>(); !first || room->roomNumber < first->roomNumber)
                first = room;
    ASSERT_TRUE(first);
    const engine::Vector3 c = first->transform()->Position();
    hub->playerObjectNow->transform()->SetPosition({c.x, c.y + 0.5f, c.z});
    ASSERT_TRUE(FramesUntil(600, [&] { return hub->battleFlag; })) << "the room's battle never started";
    EXPECT_FALSE(autoPlay->playAutoFlag);

    engine::GameObject* sw = engine::Find("AutoPlaySwitch");
    ASSERT_TRUE(sw) << "the HUD's auto play switch";
    engine::Ref<engine::Toggle> toggle = sw->GetComponentInChildren<engine::Toggle>();
    ASSERT_TRUE(toggle);
    const std::array<int, 2> at = sdltest::WindowPointOf(sw);
    EXPECT_GT(at[0], kWidth / 2) << "the switches on the right";
    // Wait for the touches the battle's banner holds back.
    ASSERT_TRUE(FramesUntil(600, [&] { return toggle->IsInteractable() && hub->tapControllScript->TapflagGet(); }));

    sdltest::Click(engine, *backend, at);
    Frames(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(save->AutoPlayFlag);
    EXPECT_TRUE(autoPlay->playAutoFlag) << "a switch changed in a battle reaches her at once";
    // Left alone, she goes after the room's enemies.
    const engine::Vector3 stood = hub->playerObjectNow->transform()->Position();
    Frames(240);
    const engine::Vector3 now = hub->playerObjectNow->transform()->Position();
    EXPECT_GT(std::abs(now.x - stood.x) + std::abs(now.z - stood.z), 0.5f) << "auto play did not move her";

    ASSERT_TRUE(FramesUntil(600, [&] { return toggle->IsInteractable() && hub->tapControllScript->TapflagGet(); }));
    sdltest::Click(engine, *backend, sdltest::WindowPointOf(sw));
    Frames(2);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(save->AutoPlayFlag);
    EXPECT_FALSE(autoPlay->playAutoFlag) << "the player has her back";
}

TEST(SdlPauseUnderXvfb, RunsTheWindowTest) { sdltest::RunSuiteUnderXvfb("SdlPauseWindowTest"); }

}  // namespace
