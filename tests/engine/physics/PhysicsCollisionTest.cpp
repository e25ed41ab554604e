#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsScene;

namespace {

struct PhysicsCollisionTest : PhysicsScene {
    BoxCollider* floor = nullptr;
    SphereCollider* ball = nullptr;
    Rigidbody* ballBody = nullptr;
    ContactLog* floorLog = nullptr;
    ContactLog* ballLog = nullptr;

    void SetUp() override {
        floor = Floor();
        floor->gameObject()->SetTag("Ground");
        ball = Sphere("Ball", {1, 2.5f, -1}, 0.5f);
        ballBody = Body(ball);
        floorLog = floor->gameObject()->AddComponent<ContactLog>();
        ballLog = ball->gameObject()->AddComponent<ContactLog>();
    }
};

TEST_F(PhysicsCollisionTest, LandingSendsOneEnterToEachSideWithTheContact) {
    Steps(120);  // falls 2 m, lands, bounces not at all, rests
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(floorLog->collisions.size(), 1u);

    const Collision& c = ballLog->collisions[0];
    EXPECT_EQ(c.collider, floor);
    EXPECT_EQ(c.gameObject, floor->gameObject());
    EXPECT_EQ(c.gameObject->tag(), "Ground");
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.transform, floor->transform());
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.contacts[0].point.x, 1.0f, 0.02f);
    // Midway between the surfaces, which overlap a little on the step of impact.
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_LE(c.contacts[0].separation, 0.01f);
    EXPECT_NEAR(c.contacts[0].point.z, -1.0f, 0.02f);
    EXPECT_EQ(c.contacts[0].thisCollider, ball);
    EXPECT_EQ(c.contacts[0].otherCollider, floor);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    // The floor comes up at the ball at the speed of a 2 m fall.
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.0f), 0.4f);

    const Collision& f = floorLog->collisions[0];
    EXPECT_EQ(f.collider, ball);
    EXPECT_EQ(f.rigidbody, ballBody);
    EXPECT_NEAR(f.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(f.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsCollisionTest, EveryNewContactEntersAgain) {
    Steps(80);
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    // Lifted well clear and dropped again: a new contact.
    ball->transform()->SetPosition({1, 3, -1});
    ballBody->SetVelocity({0, 0, 0});
    Steps(80);
    EXPECT_EQ(ballLog->collisions.size(), 2u);
    // Rolling along the floor is one long contact.
    ballBody->SetVelocity({3, 0, 0});
    Steps(30);
    EXPECT_EQ(ballLog->collisions.size(), 2u);
}

TEST_F(PhysicsCollisionTest, LayerMatrixFiltersContacts) {
    ball->gameObject()->SetLayer(8);
    floor->gameObject()->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Steps(60);
    EXPECT_TRUE(ballLog->collisions.empty());
    EXPECT_LT(ball->transform()->Position().y, -1.0f);  // straight through

    Physics::IgnoreLayerCollision(8, 9, false);
    ball->transform()->SetPosition({1, 2, -1});
    ballBody->SetVelocity({0, 0, 0});
    Steps(60);
    EXPECT_EQ(ballLog->collisions.size(), 1u);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);

    // Ignoring the pair while it rests lets the ball drop at once.
    Physics::IgnoreLayerCollision(8, 9);
    Steps(30);
    EXPECT_LT(ball->transform()->Position().y, 0.0f);
}

TEST_F(PhysicsCollisionTest, CollidersOnABodyAreAllSolid) {
    // A dumbbell: two spheres on child objects of one body; each touches the floor
    // and each is its own contact pair.
    GameObject* bell = Object("Bell", {-3, 1.5f, 0});
    bell->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    auto* bellLog = bell->AddComponent<ContactLog>();
    for (float x : {-0.6f, 0.6f}) {
        GameObject* end = world().CreateGameObject("End", bell->transform());
        end->transform()->SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->radius = 0.3f;
    }
    Steps(80);
    EXPECT_NEAR(bell->transform()->Position().y, 0.3f, 0.02f);
    EXPECT_EQ(bellLog->collisions.size(), 2u);
}

}  // namespace
