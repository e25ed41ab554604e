// The heroine walking under a scripted finger on the first floor: she moves the
// way the stick points at her walking speed, turns to face it, coasts a few
// frames after the release and stops, and the follow camera keeps her x.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/player/RigidbodyMoveControll.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

class HeroineMovementTest : public HeroinePlay {
protected:
    // She walks in the open middle of room 1, whose battle is kept from starting.
    void IntoOpenRoom() {
        for (const auto& ref : On<StageMakeManeger>("StageMakeManeger")->areaObject) {
            engine::GameObject* room = ref.Get();
            if (!room || room->GetComponent<AreaBlockBaseMain>()->roomNumber != 1) continue;
            for (auto* box : room->GetComponents<engine::BoxCollider>()) box->SetEnabled(false);
            const engine::Vector3 c = room->transform()->Position();
            hero->transform()->SetPosition({c.x, 0.05f, c.z});
        }
        Step(30);
    }
};

TEST_F(HeroineMovementTest, SheWalksWhereTheStickPointsTurnsAndStopsAfterTheRelease) {
    struct Case {
        engine::Vector2 drag;  // pixels on the screen
        engine::Vector3 way;   // world direction
    };
    const Case cases[] = {{{60, 0}, {1, 0, 0}}, {{0, 60}, {0, 0, 1}}, {{-60, 0}, {-1, 0, 0}}, {{0, -60}, {0, 0, -1}}};
    auto* move = hero->gameObject()->GetComponent<RigidbodyMoveControll>();
    auto* body = hero->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(move && body);
    engine::GameObject* cam = engine::FindWithTag("MainCamera");
    ASSERT_TRUE(cam);
    IntoOpenRoom();
    ASSERT_FALSE(hub->battleFlag);
    for (const Case& c : cases) {
        const engine::Vector3 start = hero->transform()->Position();
        At().TouchDown(5, RightZone());
        for (int i = 1; i <= 4; ++i) At(i).TouchMove(5, RightZone() + c.drag * (static_cast<float>(i) / 4.0f));
        Step(45);
        const engine::Vector3 v = body->velocity();
        const float along = v.x * c.way.x + v.z * c.way.z;
        // The floor's friction takes a little of the settling speed.
        EXPECT_NEAR(along, move->nomalSpeed / 3.6f, 0.6f) << "walking speed along " << c.way.x << "," << c.way.z;
        const engine::Vector3 f = hero->transform()->Forward();
        EXPECT_GT(f.x * c.way.x + f.z * c.way.z, 0.95f) << "she faces the way she walks";
        EXPECT_TRUE(InState("Locomotion"));
        EXPECT_NEAR(cam->transform()->Position().x, hero->transform()->Position().x, 0.25f) << "the camera keeps her x";

        At().TouchUp(5, RightZone() + c.drag);
        Step(2);
        EXPECT_GT(engine::math::Magnitude(move->inputVector), 0.05f) << "she coasts a frame or two";
        Step(40);
        EXPECT_LT(engine::math::Magnitude(body->velocity()), 0.05f) << "and stops";
        EXPECT_EQ(move->inputVector, (engine::Vector3{0, 0, 0}));
        const engine::Vector3 d = hero->transform()->Position() - start;
        EXPECT_GT(d.x * c.way.x + d.z * c.way.z, 2.0f);
    }
}

}  // namespace
}  // namespace heroinetest
