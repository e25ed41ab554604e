/*
 * Checks GameMaster piece by piece without its start-up: creation values, door records, the gate
 * that lets waves run, the survival start board and the parsing of the background colour. The
 * tests set the fields a method reads, call it directly and compare the result; just the
 * destroyed-room case steps the engine.
 */
#include "game/flow/GameMaster.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace {

class GameMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        // The gate and the fields only; the start-up is the main scene test's business.
        hub->SetEnabled(false);
    }
    // The time scale is set through static calls and outlasts the fixture; the gate test changes
    // it, so it goes back to 1 for the next test.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    engine::Engine engine;
    GameMaster* hub = nullptr;
};

TEST_F(GameMasterTest, CreationValues) {
    EXPECT_DOUBLE_EQ(hub->recoverHP, 1.0);
    EXPECT_TRUE(hub->pauseOKFlag);
    EXPECT_TRUE(hub->SpecialMoveReadyFlag);
    EXPECT_FALSE(hub->resultChk);
    EXPECT_EQ(hub->ArenaStageNumberMax, 2);
    EXPECT_EQ(hub->objectPoolCounter, 1);
    EXPECT_EQ(hub->workString.size(), 80u);
    EXPECT_EQ(hub->WeaponSubLevelEffCnt[4], 1000);
    EXPECT_FALSE(hub->HeroineMenuBackSytheObj);
    EXPECT_EQ(hub->scaleOne, (engine::Vector3{1, 1, 1}));
}

TEST_F(GameMasterTest, DoorConditionOwnsItsArrays) {
    bool open[4] = {true, false, false, true};
    std::string cond[4] = {"none", "鍵", "鍵", "none"};
    GameMaster::DoorCondition first("b1", false, open, cond);
    // Changing the caller's arrays after first is built shows that the record holds copies: first
    // keeps its closed door and 鍵, second takes the new values.
    open[1] = true;
    cond[1] = "none";
    GameMaster::DoorCondition second("b2", false, open, cond);
    EXPECT_FALSE(first.openFlag[1]);
    EXPECT_EQ(first.condition[1], "鍵");
    EXPECT_TRUE(second.openFlag[1]);
    EXPECT_EQ(second.areaName, "b2");
}

TEST_F(GameMasterTest, WaveGateNeedsEveryCondition) {
    engine::GameObject* room = engine.world().CreateGameObject("b1");
    // The first row opens the gate; the others break one condition apiece, so a dropped check
    // shows up as its own failure. A scale of 0.5 closes the gate as 0 does: full speed is
    // required.
    const struct {
        bool play;
        int mode;
        bool ready;
        float scale;
        bool hasRoom;
        bool open;
    } cases[] = {
        {true, 2, true, 1.0f, true, true},   {false, 2, true, 1.0f, true, false}, {true, 0, true, 1.0f, true, false},
        {true, 2, false, 1.0f, true, false}, {true, 2, true, 0.0f, true, false},  {true, 2, true, 0.5f, true, false},
        {true, 2, true, 1.0f, false, false},
    };
    for (const auto& c : cases) {
        hub->isGamePlay = c.play;
        hub->gameMode = c.mode;
        hub->SpecialMoveReadyFlag = c.ready;
        hub->areaCenterObject = c.hasRoom ? room : nullptr;
        engine::Time::SetTimeScale(c.scale);
        EXPECT_EQ(hub->WaveGateOpen(), c.open) << c.play << c.mode << c.ready << c.scale << c.hasRoom;
    }
    // A room destroyed under the wave runner closes the gate.
    engine::Time::SetTimeScale(1);
    hub->isGamePlay = true;
    hub->gameMode = 2;
    hub->SpecialMoveReadyFlag = true;
    hub->areaCenterObject = room;
    ASSERT_TRUE(hub->WaveGateOpen());
    engine::Destroy(room);
    engine.Step(1.0f / 60);
    // The test never sets areaCenterObject to null after the destroy, so the gate must notice by
    // itself that the object behind it is gone.
    EXPECT_FALSE(hub->WaveGateOpen());
}

TEST_F(GameMasterTest, SurvivalBoardSwitches) {
    EXPECT_FALSE(hub->survivalModeStartBoardFlagGet());  // no board: nothing shows
    hub->survivalModeStartBoardOn();
    engine::GameObject* board = engine.world().CreateGameObject("SurvivalModeStartBoard");
    board->SetActive(false);
    hub->survivalModeStartBoard = board;
    hub->survivalModeStartBoardOn();
    EXPECT_TRUE(hub->survivalModeStartBoardFlagGet());
    hub->survivalModeStartBoardFlagSet(false);
    EXPECT_FALSE(board->activeSelf());
    // Shown again first, so that survivalModeStartBoardOff has something to hide.
    hub->survivalModeStartBoardFlagSet(true);
    hub->survivalModeStartBoardOff();
    EXPECT_FALSE(hub->survivalModeStartBoardFlagGet());
}

TEST_F(GameMasterTest, BackgroundColourParsesOrKeepsTheOldOne) {
    hub->MainCameraBackGroundColorSet("#D0D0D0FF");
    // D0 is 13 * 16 = 208 of 255. The failed parse below is checked on green, which must still
    // hold this value.
    EXPECT_NEAR(hub->color.r, 208.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(hub->color.a, 1.0f);
    hub->MainCameraBackGroundColorSet("not a colour");
    EXPECT_NEAR(hub->color.g, 208.0f / 255.0f, 1e-6f);
}

}  // namespace
