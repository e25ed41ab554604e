// The in-play banners on their timers (scaled game seconds at 60 frames a
// second), the boss banner that waits for its button, and the arena row getters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"
#include "tests/game/TestSupport.h"

namespace {

// Links the UI, the hub and the heroine by hand instead of loading the scene. The hub and the UI
// are disabled, yet the banners' timers still run as the engine is stepped.
class UIManegerBannersTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::CaptureEvents(events);
        engine::World& w = engine.world();
        hub = w.CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        ui = w.CreateGameObject("UIManeger")->AddComponent<UIManeger>();
        ui->SetEnabled(false);
        ui->gameMasterScript = hub;
        ui->parameterCanvasObj = w.CreateGameObject("ParameterCanvas(Clone)");
        startBoard = w.CreateGameObject("SurvivalModeStartBoard");
        startBoard->SetActive(false);
        hub->survivalModeStartBoard = startBoard;
        engine::GameObject* heroine = w.CreateGameObject("PlayerObject(Clone)");
        hero = heroine->AddComponent<controller>();
        tap = heroine->AddComponent<TapControll>();
        hub->playerObjectNow = heroine;
        hub->playerObjectNowScript = hero;
        hub->tapControllScript = tap;
        // Her first frame sets her up (and lets special moves go) before any banner.
        engine.Step(1.0f / 60);
    }
    void TearDown() override { gametest::StopEvents(); }

    // Steps until `seconds` of game time have passed since the test's start.
    void RunTo(float seconds) {
        // The target is a frame number counted from the end of SetUp, rounded to the nearest.
        // Calls therefore do not add up: RunTo(1.2f) stops at frame 72, and RunTo(1.4f) after it
        // runs only 12 more, to 84.
        while (frame < static_cast<int>(seconds * 60 + 0.5f)) {
            engine.Step(1.0f / 60);
            ++frame;
        }
    }
    // SetUp puts no CanvasGroup on the canvas, so this may be called only once the UI has added
    // one.
    bool HudUsable() const { return ui->parameterCanvasObj->GetComponent<engine::CanvasGroup>()->interactable; }

    engine::Engine engine;
    std::vector<std::string> events;
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    controller* hero = nullptr;
    TapControll* tap = nullptr;
    engine::GameObject* startBoard = nullptr;
    int frame = 0;
};

TEST_F(UIManegerBannersTest, RoomStartBannerHoldsSpecialMovesForOnePointThreeSeconds) {
    // Taps are blocked beforehand, so that finding them allowed at the end shows the banner's
    // timer let them go.
    tap->TapNGflagSet();
    hero->attackf = true;
    ui->AreaBattleStartInfoInit();
    EXPECT_FALSE(hub->SpecialMoveReadyFlag);
    EXPECT_EQ(ui->nowMenuNumber, 3);
    EXPECT_TRUE(startBoard->activeSelf());
    EXPECT_EQ(ui->MenuScriptName(), "AreaBattleStartInfoMenu");
    EXPECT_GT(ui->MenuDispPartsCountNow(), 0);
    EXPECT_FALSE(hero->attackf);  // the running combo ends with the banner
    // At 1.2 s the parts are already gone, but taps and special moves stay held until the timer's
    // end at 1.3 s.
    RunTo(1.2f);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);  // closed after 1 s
    EXPECT_FALSE(hub->SpecialMoveReadyFlag);
    EXPECT_FALSE(tap->tapOKflag);
    RunTo(1.4f);
    EXPECT_TRUE(hub->SpecialMoveReadyFlag);
    EXPECT_TRUE(tap->tapOKflag);
}

TEST_F(UIManegerBannersTest, WaveBannerClosesAfterTwoPointFiveSeconds) {
    ui->WaveInfoInit();
    EXPECT_EQ(ui->MenuScriptName(), "WaveInfoMenu");
    EXPECT_TRUE(startBoard->activeSelf());
    // Frames 144 and 156 lie on either side of the close at 2.5 s, frame 150.
    RunTo(2.4f);
    EXPECT_GT(ui->MenuDispPartsCountNow(), 0);
    RunTo(2.6f);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
}

TEST_F(UIManegerBannersTest, BossBannerWaitsForItsButton) {
    // Both start at values that the button must change, so the wait and the press can be told
    // apart.
    hub->waveCommandMode = 0;
    hub->battleFlag = false;
    tap->TapNGflagSet();
    ui->BossBattleInfoInit();
    EXPECT_EQ(events, (std::vector<std::string>{"boss battle"}));
    EXPECT_FALSE(HudUsable());
    // Ten seconds is far longer than the timed banners last; the button must still be up and the
    // wave mode untouched.
    RunTo(10);
    EXPECT_NE(ui->FindShownPart("BossBattleStartButton"), nullptr);
    EXPECT_EQ(hub->waveCommandMode, 0);
    // The press starts the battle, moves the wave script on, and gives back the taps and the HUD.
    ui->BossBattleStart();
    EXPECT_EQ(hub->waveCommandMode, 2);
    EXPECT_TRUE(hub->battleFlag);
    EXPECT_TRUE(tap->tapOKflag);
    EXPECT_TRUE(HudUsable());
}

TEST_F(UIManegerBannersTest, ArenaGettersReadTheOpenRowEvenAfterAShortRow) {
    // The preview lists skip the short row; the getters must still answer for row 1.
    ui->arenaStageNameBuffer = {"短い,行", "闘技場,Prev,Arena02,Pic,ボス,9,ArenaKey02,90,4000,TimeLimit$NoDamage",
                                "EOF"};
    // The lists are built first, and building them must not shift the row numbers the getters use.
    ui->BattleArenaMapSet();
    struct Case {
        int row;
        float limit;
        const char* conditions;
        const char* area;
    };
    // Row 1 answers from its own fields, counted from 0: area in 2, level in 5, key in 6, limit in
    // 7 and conditions in 9. The short row 0, the end mark in row 2 and row 9 beyond the list all
    // give 0 and empty texts.
    const Case cases[] = {{1, 90, "TimeLimit$NoDamage", "Arena02"}, {0, 0, "", ""}, {2, 0, "", ""}, {9, 0, "", ""}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ui->ArenaLimitTimeGet(c.row), c.limit) << c.row;
        EXPECT_EQ(ui->ArenaOptionalConditionGet(c.row), c.conditions) << c.row;
        EXPECT_EQ(ui->ArenaStageAreaNameGet(c.row), c.area) << c.row;
    }
    EXPECT_EQ(ui->ArenaStageAreaLevelGet(1), 9);
    EXPECT_EQ(ui->ArenaIDnameGet(1), "ArenaKey02");
}

}  // namespace
