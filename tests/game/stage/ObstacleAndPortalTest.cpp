// Room obstacles over time (swing, spin, homing, shots, stop, the arena's one
// start) and the heal point's life.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/stage/ObstacleObjectMain.h"
#include "game/stage/Pet01HealingPoint.h"
#include "tests/game/TestSupport.h"
#include "tests/game/stage/StageFixture.h"

namespace {

float SignedYaw(const engine::Transform* t) {
    float y = engine::math::EulerAngles(t->LocalRotation()).y;
    // Maps a yaw above 180 to its negative form, so 315 reads as -45 and the two ends of a swing
    // compare as plain numbers.
    return y > 180 ? y - 360 : y;
}

// Provides a hub that is switched off, so that it holds the flags a test writes, and a board.
// isGamePlay starts true because obstacles do not shoot without it.
struct ObstacleTest : gametest::EngineTest {
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        board = hubObj->AddComponent<BlackBoard>();
        hub->isGamePlay = true;
    }
    ObstacleObjectMain* Obstacle() {
        auto* o = engine.world().CreateGameObject("Obstacle")->AddComponent<ObstacleObjectMain>();
        // One frame lets the component start up and hide itself. Tests set its fields after this
        // and before they call ObstacleObjectStart, which puts them to use.
        engine.Step(1.0f / 60);
        return o;
    }
    void Run(float seconds) {
        // Rounding to the nearest frame keeps 1.1 s at 66 steps, on whichever side of 66 the float
        // product lands.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.Step(1.0f / 60);
    }
    int Shots() {
        int n = 0;
        // The comparison adds 1 or 0. Objects made from the "Shot" template carry the "(Clone)"
        // ending, so the template itself cannot be counted.
        for (const auto& o : engine.world().Objects()) n += o->name() == "Shot(Clone)";
        return n;
    }
};

TEST_F(ObstacleTest, HiddenUntilStartedThenSwingsBetweenItsEndsWithAPause) {
    ObstacleObjectMain* o = Obstacle();
    EXPECT_EQ(o->transform()->LocalScale(), (engine::Vector3{0, 0, 0}));
    o->turnActionFlag = true;
    o->turnFlag = true;
    o->turnDeltaAngle = 90;
    o->turnTime = 1;
    o->startDelayTime = 0.5f;
    o->ObstacleObjectStart();
    // A swing of 90 runs from -45 to 45, and the start end is taken at once, before a frame has
    // passed.
    EXPECT_NEAR(SignedYaw(o->transform()), -45, 0.01f);
    Run(0.4f);
    EXPECT_NEAR(SignedYaw(o->transform()), -45, 0.01f);  // the pause before the turn
    // Now at 1.6 s: the 0.5 s pause and the 1 s turn are over and the next pause has begun. The
    // way back turns from 2 s to 3 s, so the check at 3.1 s finds it at the first end again.
    Run(1.2f);
    EXPECT_NEAR(SignedYaw(o->transform()), 45, 0.5f);
    EXPECT_EQ(o->transform()->LocalScale(), (engine::Vector3{1, 1, 1}));
    Run(1.5f);
    EXPECT_NEAR(SignedYaw(o->transform()), -45, 0.5f);
}

TEST_F(ObstacleTest, SpinTurnsAtConstantSpeedAndHomingOverridesIt) {
    ObstacleObjectMain* o = Obstacle();
    o->turnActionFlag = true;
    // Without turnFlag this is the time of a full circle: 2 s means 180 degrees a second, so 90
    // after half a second and 180 after one.
    o->turnTime = 2;
    o->ObstacleObjectStart();
    Run(0.5f);
    EXPECT_NEAR(SignedYaw(o->transform()), 90, 1.0f);
    Run(0.5f);
    // The absolute value is taken because a half turn can read as 180 or as -180.
    EXPECT_NEAR(std::fabs(SignedYaw(o->transform())), 180, 1.0f);

    ObstacleObjectMain* h = Obstacle();
    h->turnActionFlag = true;
    h->turnHormingFlag = true;
    h->turnHormingSpeed = 2;
    engine::GameObject* she = engine.world().CreateGameObject("Heroine");
    // Straight along positive x, which is a yaw of 90.
    she->transform()->SetPosition({10, 0, 0});
    hub->playerObjectNow = she;
    h->ObstacleObjectStart();
    Run(3.0f);
    EXPECT_NEAR(SignedYaw(h->transform()), 90, 1.0f);  // faces the heroine, no spin
}

TEST_F(ObstacleTest, ShootsOnItsTimerAndStopsAtTheResult) {
    stagetest::AddTemplate("Prefab/Test/Shot", R"({"name": "Shot"})");
    ObstacleObjectMain* o = Obstacle();
    o->rangeWeaponFlag = true;
    o->rangeWeaponIgnitionTime = 0.5f;
    o->rangeWeaponObj = "Prefab/Test/Shot";
    o->ObstacleObjectStart();
    // Shots fall at 0.5 s and 1 s; the extra 0.1 s keeps the count away from the moment of the
    // second one.
    Run(1.1f);
    EXPECT_EQ(Shots(), 2);
    // Without game play the timer brings no shots. The result is a stronger stop: it clears
    // UpdateFlag, and shooting stays off although isGamePlay is true again.
    hub->isGamePlay = false;
    Run(1.0f);
    EXPECT_EQ(Shots(), 2);
    hub->isGamePlay = true;
    hub->resultChk = true;
    Run(0.1f);
    EXPECT_FALSE(o->UpdateFlag);
    Run(1.0f);
    EXPECT_EQ(Shots(), 2);
}

TEST_F(ObstacleTest, ArenaObstacleStartsOnceAndNeverPilesTurnsAfterTheResult) {
    hub->nowPLayDungeonName = "ArenaStage";
    ObstacleObjectMain* o = Obstacle();
    o->turnActionFlag = true;
    o->turnTime = 1;
    // Nothing here calls ObstacleObjectStart. In the arena the obstacle starts by itself between
    // 4.9 s and 5.1 s.
    Run(4.9f);
    EXPECT_FALSE(o->UpdateFlag);
    Run(0.2f);
    EXPECT_TRUE(o->UpdateFlag);
    hub->resultChk = true;  // the boss is down
    Run(0.5f);
    EXPECT_FALSE(o->UpdateFlag);
    // Longer than the wait before the first start, so a second start would show up here.
    Run(6.0f);
    EXPECT_FALSE(o->UpdateFlag);
    EXPECT_FALSE(engine::Tween::IsTweening(o->transform()));
}

TEST_F(ObstacleTest, HealPointVanishesOnlyAfterItsConversationEnds) {
    engine.world().CreateGameObject("HealPoint")->AddComponent<Pet01HealingPoint>();
    engine.Step(1.0f / 60);
    EXPECT_TRUE(board->Pet01AppearFlag);
    Run(1.0f);
    // A full second with the flag still up does not remove the heal point.
    ASSERT_NE(engine.world().Find("HealPoint"), nullptr);
    // The heal point raised this flag itself; clearing it by hand plays the part of the
    // conversation's end.
    board->Pet01AppearFlag = false;
    Run(0.5f);
    EXPECT_EQ(engine.world().Find("HealPoint"), nullptr);
}

}  // namespace
