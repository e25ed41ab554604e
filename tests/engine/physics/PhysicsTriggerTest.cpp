#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestUtil.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsScene;

namespace {

using Events = std::vector<std::string>;

// A static trigger zone (a room's trigger box) and a kinematic ball that the test
// moves by MovePosition, one fixed step per frame.
struct PhysicsTriggerTest : PhysicsScene {
    BoxCollider* zone = nullptr;
    SphereCollider* ball = nullptr;
    Rigidbody* ballBody = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* ballLog = nullptr;

    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
        ball = Sphere("Ball", {-2.1f, 0, 0}, 0.25f);
        ballBody = Body(ball, true);
        zoneLog = Watch(zone->gameObject());
        ballLog = Watch(ball->gameObject());
    }
    ContactLog* Watch(GameObject* o) {
        auto* log = o->AddComponent<ContactLog>();
        log->events = &events;
        log->step = &step;
        return log;
    }
    // Moves the ball so that it sits at x after the next step.
    void StepTo(float x) {
        ballBody->MovePosition({x, 0, 0});
        Steps(1);
        ++step;
    }
    void EnterZone() {
        for (float x : {-1.0f, -0.6f, -0.2f}) StepTo(x);
        events.clear();
    }
};

TEST_F(PhysicsTriggerTest, EnterStayExitOncePerFixedStep) {
    // The ball's centre crosses x = -0.75 .. 0.75 (overlap) at steps 5 to 10.
    for (int k = 0; k < 14; ++k) StepTo(-2.1f + 0.25f * static_cast<float>(k + 1));
    Events expected;
    expected.push_back("5:Zone:enter:Ball");
    expected.push_back("5:Ball:enter:Zone");
    for (int k = 6; k <= 10; ++k) {
        expected.push_back(std::to_string(k) + ":Zone:stay:Ball");
        expected.push_back(std::to_string(k) + ":Ball:stay:Zone");
    }
    expected.push_back("11:Zone:exit:Ball");
    expected.push_back("11:Ball:exit:Zone");
    EXPECT_EQ(events, expected);
    // Frames without a fixed step send nothing.
    zoneLog->enters = zoneLog->stays = 0;
    engine.clock().timeScale = 0;
    ballBody->MovePosition({0, 0, 0});
    Steps(3);
    EXPECT_EQ(zoneLog->enters + zoneLog->stays, 0);
}

TEST_F(PhysicsTriggerTest, DisablingTheColliderEndsTheContactAtOnce) {
    EnterZone();
    ball->SetEnabled(false);
    // Both sides hear it at once: the ball's object is alive and active.
    EXPECT_EQ(events, (Events{"3:Zone:exit:Ball", "3:Ball:exit:Zone"}));
    events.clear();
    Steps(2);
    EXPECT_TRUE(events.empty());
    ball->SetEnabled(true);
    StepTo(-0.2f);
    EXPECT_EQ(events, (Events{"3:Zone:enter:Ball", "3:Ball:enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, DeactivatingOrDestroyingTellsOnlyTheOtherSide) {
    EnterZone();
    ball->gameObject()->SetActive(false);
    EXPECT_EQ(events, (Events{"3:Zone:exit:Ball"}));
    events.clear();
    ball->gameObject()->SetActive(true);
    StepTo(-0.2f);
    EXPECT_EQ(events, (Events{"3:Zone:enter:Ball", "3:Ball:enter:Zone"}));
    events.clear();

    Destroy(ball->gameObject());
    Steps(1);  // the destroy happens at the end of this frame
    EXPECT_EQ(events, (Events{"4:Zone:stay:Ball", "4:Ball:stay:Zone", "4:Zone:exit:Ball"}));
    events.clear();
    Steps(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(physics().ColliderCount(), 1u);
}

TEST_F(PhysicsTriggerTest, DestroyingTheZoneFromItsOwnMessageIsSafe) {
    struct Collapse : Component {
        void OnTriggerEnter(Collider*) override { world().DestroyImmediate(gameObject()); }
    };
    zone->gameObject()->AddComponent<Collapse>();
    StepTo(-0.2f);
    // The zone went inside its own enter; the ball's enter, which would come
    // after, is skipped, and nothing calls into the freed zone later.
    EXPECT_EQ(events, (Events{"0:Zone:enter:Ball"}));
    StepTo(0.0f);
    StepTo(2.0f);
    EXPECT_EQ(physics().ColliderCount(), 1u);
}

TEST_F(PhysicsTriggerTest, StaticCollidersNeverTriggerEachOther) {
    auto* post = Box("Post", {0, 0, 0}, {0.2f, 3, 0.2f});
    auto* postLog = Watch(post->gameObject());
    Steps(3);
    EXPECT_EQ(zoneLog->enters + postLog->enters, 0);
    // With a body (even kinematic) on the post they do.
    Body(post, true);
    Steps(1);
    EXPECT_EQ(zoneLog->enters, 1);
    EXPECT_EQ(postLog->enters, 1);
}

TEST_F(PhysicsTriggerTest, FallingBodyAndChildCollidersReachTheBodysObject) {
    // A dynamic body whose only collider sits on a child object.
    GameObject* heroine = Object("Heroine", {0, 3, 0});
    auto* rb = heroine->AddComponent<Rigidbody>();
    auto* heroineLog = Watch(heroine);
    GameObject* feet = world().CreateGameObject("Feet", heroine->transform());
    feet->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* feetLog = Watch(feet);
    (void)rb;
    Steps(60);
    EXPECT_EQ(feetLog->enters, 1);
    EXPECT_EQ(heroineLog->enters, 1);
    EXPECT_EQ(zoneLog->enters, 1);
    EXPECT_EQ(feetLog->exits, 1);  // fell through and out the bottom
    EXPECT_EQ(heroineLog->exits, 1);
}

TEST_F(PhysicsTriggerTest, IgnoredLayersDoNotTrigger) {
    zone->gameObject()->SetLayer(12);
    ball->gameObject()->SetLayer(13);
    Physics::IgnoreLayerCollision(12, 13);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 12));
    for (float x : {-1.0f, -0.5f, 0.0f}) StepTo(x);
    EXPECT_TRUE(events.empty());
    // Lifting the ignore applies to a pair that already overlaps.
    Physics::IgnoreLayerCollision(12, 13, false);
    StepTo(0.1f);
    EXPECT_EQ(events, (Events{"3:Zone:enter:Ball", "3:Ball:enter:Zone"}));
    events.clear();
    // So does moving an object to an ignored layer.
    Physics::IgnoreLayerCollision(12, 14);
    ball->gameObject()->SetLayer(14);
    StepTo(0.1f);
    EXPECT_EQ(events, (Events{"4:Zone:exit:Ball", "4:Ball:exit:Zone"}));
}

TEST_F(PhysicsTriggerTest, TagsAreReadableFromTheOtherCollider) {
    struct TagReader : Component {
        std::string seen;
        void OnTriggerEnter(Collider* other) override { seen = other->gameObject()->tag(); }
    };
    ball->gameObject()->SetTag("Player");
    auto* reader = zone->gameObject()->AddComponent<TagReader>();
    StepTo(0.0f);
    EXPECT_EQ(reader->seen, "Player");
}

}  // namespace

// A kinematic body whose only collider is a trigger (a flying shot) meets static
// solids through its trigger, reads its velocity off its moves, and collides once
// it gains a solid collider.
TEST_F(PhysicsTriggerTest, TriggerOnlyKinematicBodyMeetsSolidsAndKeepsItsVelocity) {
    BoxCollider* wall = Box("Wall", {0, 0, 3}, {1, 1, 0.2f});
    ContactLog* wallLog = Watch(wall->gameObject());
    SphereCollider* shot = Sphere("Shot", {0, 0, 1}, 0.1f, true);
    Rigidbody* body = Body(shot, true);
    ContactLog* shotLog = Watch(shot->gameObject());
    for (int k = 1; k <= 30; ++k) {
        body->MovePosition({0, 0, 1 + 0.1f * static_cast<float>(k)});
        Steps(1);
    }
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-3f);
    EXPECT_NEAR(shot->transform()->Position().z, 4.0f, 1e-4f);
    EXPECT_EQ(shotLog->enters, 1);
    EXPECT_EQ(shotLog->exits, 1);
    EXPECT_EQ(wallLog->enters, 1);
    EXPECT_EQ(wallLog->exits, 1);

    // A solid sphere on the same body: it now collides with a dynamic box in its way.
    auto* solid = shot->gameObject()->AddComponent<SphereCollider>();
    solid->radius = 0.1f;
    BoxCollider* crate = Box("Crate", {0, 0, 4.6f}, {0.4f, 0.4f, 0.4f});
    Body(crate)->useGravity = false;
    ContactLog* crateLog = Watch(crate->gameObject());
    for (int k = 1; k <= 10; ++k) {
        body->MovePosition({0, 0, 4 + 0.1f * static_cast<float>(k)});
        Steps(1);
    }
    EXPECT_GE(crateLog->collisions.size(), 1u);
    EXPECT_GT(crate->transform()->Position().z, 4.6f);
}

// Two turned boxes whose bounds overlap while they stand apart: only the exact
// box test answers. One that grows without moving must be seen to meet the
// other, and one that shrinks back to part, though neither transform changed.
TEST_F(PhysicsTriggerTest, TurnedBoxesThatGrowOrShrinkInPlaceMeetAndPart) {
    const Quaternion turn = glm::angleAxis(glm::radians(45.0f), Vector3{0, 1, 0});
    BoxCollider* gate = Box("Gate", {5, 0, 5}, {1, 1, 1}, true);
    gate->transform()->SetRotation(turn);
    ContactLog* gateLog = Watch(gate->gameObject());
    BoxCollider* guard = Box("Guard", {5.9f, 0, 5.9f}, {1, 1, 1});
    guard->transform()->SetRotation(turn);
    Body(guard, true);
    ContactLog* guardLog = Watch(guard->gameObject());
    Steps(3);
    EXPECT_EQ(gateLog->enters, 0);

    gate->size = {1.8f, 1, 1.8f};
    Steps(2);
    EXPECT_EQ(gateLog->enters, 1);
    EXPECT_EQ(guardLog->enters, 1);

    gate->size = {1, 1, 1};
    Steps(2);
    EXPECT_EQ(gateLog->exits, 1);
    EXPECT_EQ(guardLog->exits, 1);
}
