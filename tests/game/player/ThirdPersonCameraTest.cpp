// The follow camera: its goal behind and above the heroine by orientation,
// battle and the enemies' spread, x always hers, a wall pulling it in, the
// shake restarted by a second hit, and the front view that lasts 0.8 s of real
// time even while the world stands still.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"
#include "game/player/ThirdPersonCamera.h"
#include "tests/game/TestSupport.h"

namespace {

TEST(ThirdPersonCameraGoal, OffsetsByOrientationBattleAndSpread) {
    struct Case {
        bool portrait, battle;
        float spread;  // squared distance of the farthest enemy
        float behind, above;
    };
    // Out of battle both distances grow by 0.8, as in 5.159 against 5.959. The spread adds to both
    // as well, but with a ceiling: in landscape 160 adds 4.25 and 1e9 only 8.5.
    const Case cases[] = {
        {false, true, 0, 5.159f, 5.986f}, {false, false, 0, 5.959f, 6.786f},     {true, true, 50, 8.36f, 9.31f},
        {true, false, 80, 9.86f, 10.81f}, {false, false, 160, 10.209f, 11.036f}, {false, false, 1e9f, 14.459f, 15.286f},
    };
    for (const Case& c : cases) {
        float aim = 0;
        const engine::Vector3 o = ThirdPersonCamera::GoalOffset(c.portrait, c.battle, c.spread, &aim);
        // The offset points backwards along z, so its sign is turned to compare it with the
        // positive distance in the table.
        EXPECT_NEAR(-o.z, c.behind, 0.01f) << c.portrait << c.battle << " " << c.spread;
        EXPECT_NEAR(o.y, c.above, 0.01f) << c.portrait << c.battle << " " << c.spread;
        EXPECT_EQ(o.x, 0);
        EXPECT_FLOAT_EQ(aim, c.portrait ? 1.7f : 1.3f);
    }
}

class ThirdPersonCameraTest : public gametest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize(1280, 720);
        engine::World& w = engine.world();
        hub = w.CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        // The hub serves only as a holder of flags: it is disabled, and the tests set isGamePlay
        // and battleFlag by hand.
        hub->SetEnabled(false);
        hub->isGamePlay = true;
        heroine = w.CreateGameObject("Heroine");
        heroine->transform()->SetPosition({10, 0, 10});
        engine::GameObject* camPos = w.CreateGameObject("CamPos", heroine->transform());
        camPos->transform()->SetLocalEulerAngles({48, 0, 0});
        engine::GameObject* front = w.CreateGameObject("FrontPos", heroine->transform());
        front->transform()->SetLocalPosition({0, 1.4f, 3.2f});
        front->transform()->SetLocalEulerAngles({0, 180, 0});
        cam = w.CreateGameObject("Main Camera")->AddComponent<ThirdPersonCamera>();
        // The components get one frame to start before the camera is bound to the heroine.
        engine.Step(1.0f / 60);
        cam->MainCameraGameViewInit(heroine);
    }
    void Run(float seconds) {
        // The count is cut to whole frames, so 0.15 s is 9 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Step(1.0f / 60);
    }
    engine::Vector3 CamAt() const { return cam->transform()->Position(); }

    GameMaster* hub = nullptr;
    engine::GameObject* heroine = nullptr;
    ThirdPersonCamera* cam = nullptr;
};

TEST_F(ThirdPersonCameraTest, FollowsToItsGoalWithHerXExactly) {
    EXPECT_FLOAT_EQ(CamAt().y, 8.0f) << "bound at height 8";
    Run(4);
    EXPECT_FLOAT_EQ(CamAt().x, 10.0f);
    EXPECT_NEAR(CamAt().z, 10 - 5.959f, 0.05f);
    EXPECT_NEAR(CamAt().y, 6.786f, 0.05f);
    hub->battleFlag = true;
    heroine->transform()->SetPosition({14, 0, 10});
    engine.Step(1.0f / 60);
    // One frame is enough for x, which is copied without easing. Height and depth get four more
    // seconds to settle on the battle goal, 0.8 nearer and lower than before.
    EXPECT_FLOAT_EQ(CamAt().x, 14.0f) << "the camera never turns around her";
    Run(4);
    EXPECT_NEAR(CamAt().z, 10 - 5.159f, 0.05f);
    EXPECT_NEAR(CamAt().y, 5.986f, 0.05f);

    hub->isGamePlay = false;
    const engine::Vector3 still = CamAt();
    heroine->transform()->SetPosition({30, 0, 30});
    Run(1);
    // Exact equality is meant: she has moved 16 units in x and 20 in z, and a camera still
    // following would have shifted in that second.
    EXPECT_EQ(CamAt(), still) << "outside a play it stays where the menus put it";
}

TEST_F(ThirdPersonCameraTest, AWallBetweenHerAndTheGoalBringsItIn) {
    engine::GameObject* wall = engine.world().CreateGameObject("Wall");
    wall->transform()->SetPosition({10, 3, 6.5f});
    // The wall is 0.5 thick around z 6.5, so the face towards her is at 6.75, between her z of 10
    // and the goal at about 4.04. It reaches from y -1 to 7, so the goal's height of 6.786 does
    // not clear it.
    wall->AddComponent<engine::BoxCollider>()->size = {6, 8, 0.5f};
    Run(4);
    EXPECT_NEAR(CamAt().z, 6.75f, 0.1f) << "in to the wall's face along z";
    EXPECT_NEAR(CamAt().y, 6.786f, 0.1f) << "at the goal's height";
    EXPECT_FLOAT_EQ(CamAt().x, 10.0f);
}

TEST_F(ThirdPersonCameraTest, ASecondHitRestartsTheShake) {
    Run(1);
    cam->PlayerDamageShakeCamera();
    Run(0.15f);
    EXPECT_TRUE(cam->cameraShakeFlag);
    cam->PlayerDamageShakeCamera();
    Run(0.15f);
    // Together with the last check this bounds one shake between 0.15 and 0.25 s. Without a
    // restart the first would have run out by now, 0.3 s after it began.
    EXPECT_TRUE(cam->cameraShakeFlag) << "0.3 s after the first hit, 0.15 s after the second";
    Run(0.1f);
    EXPECT_FALSE(cam->cameraShakeFlag);
}

TEST_F(ThirdPersonCameraTest, TheFrontViewLastsPointEightSecondsOfRealTimeAtTimeScaleZero) {
    // The camera settles first, so that the position saved next is a resting one to compare with
    // after the front view.
    Run(2);
    const engine::Vector3 before = CamAt();
    cam->SpecialMoveCameraInit();
    engine::Time::SetTimeScale(0);
    engine.Step(1.0f / 60);
    // FrontPos is her child at local z 3.2, turned by 180 degrees, which puts the view at world z
    // 13.2 facing along negative z.
    EXPECT_NEAR(CamAt().z, 10 + 3.2f, 0.01f) << "at FrontPos, looking back at her";
    EXPECT_LT(cam->transform()->Forward().z, -0.9f);
    for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60);
    EXPECT_TRUE(cam->specialMoveFrontCamera) << "0.68 s of 0.8";
    // The first step and the 40 after it make 41 frames, about 0.68 s; ten more make 51, or 0.85
    // s, just past the end. Scaled time stands still throughout, so a timer based on it would
    // never finish.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    EXPECT_FALSE(cam->specialMoveFrontCamera);
    EXPECT_NEAR(CamAt().z, before.z, 1e-3f) << "back where it was";
    EXPECT_NEAR(CamAt().y, before.y, 1e-3f);
    engine::Time::SetTimeScale(1);
}

}  // namespace
