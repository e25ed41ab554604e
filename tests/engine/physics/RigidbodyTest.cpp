/*
 * Builds small scenes, advances them by fixed steps and compares the bodies' poses, velocities and
 * ray hits with values worked out by hand. Settings, forces and moves are applied between steps,
 * or from FixedUpdate inside one, and the results are read after the step that consumes them. Most
 * scenes live in the fixture's own engine. The drag, force mode and repeatability checks create
 * further engines so that no state carries over from one case or run to the next. Exact or bitwise
 * comparison is kept for values that must not drift at all, and tolerances are used where contacts
 * or rounding play a part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/resources/Template.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

struct RigidbodyTest : PhysicsScene {};

// The crate's centre should rest half its height above the floor's top, at 0.5. Falling the 2.5 m
// takes about 0.71 s, or 36 steps, so 150 steps leave ample time to settle. The x and z checks
// show that landing flat adds no sideways drift.
TEST_F(RigidbodyTest, FallingBoxLandsOnFloorAndRests) {
    Floor();
    auto* box = Box("Crate", {0.3f, 3, -0.2f}, {1, 1, 1});
    Rigidbody* rb = Body(box);
    Steps(150);
    const Vector3 p = box->transform()->Position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0.3f, 1e-3f);
    EXPECT_NEAR(p.z, -0.2f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    // Resting means resting: another second changes nothing to speak of.
    Steps(50);
    EXPECT_NEAR(box->transform()->Position().y, p.y, 1e-3f);
}

// v' = v * max(0, 1 - drag * dt) each fixed step; a drag of 1/dt or more stops the
// body instead of reversing it.
struct DragCase {
    float drag;
    float dt;
    int steps;
};

TEST_F(RigidbodyTest, DragLawPerFixedStep) {
    const DragCase cases[] = {
        {0.0f, 0.02f, 5},  {1.0f, 0.02f, 10}, {10.0f, 0.02f, 3},
        {10.0f, 0.05f, 2}, {50.0f, 0.02f, 1},  // exactly 1/dt: stops
        {80.0f, 0.02f, 2},                     // beyond 1/dt: stops, never turns round
        {25.0f, 0.05f, 1}, {-3.0f, 0.02f, 2},  // negative drag counts as none
    };
    // A new engine per case lets fixedDeltaTime differ without touching the fixture's clock.
    // Stepping by that same dt makes one call equal one fixed step.
    for (const DragCase& c : cases) {
        Engine e;
        e.clock().fixedDeltaTime = c.dt;
        GameObject* o = e.world().CreateGameObject("Body");
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->drag = c.drag;
        rb->SetVelocity({6, 0, -3});
        Vector3 v{6, 0, -3};
        float x = 0;
        // The inner max turns negative drag into none and the outer one stops the factor at zero.
        // Drag 10 at dt 0.05 keeps 0.5, so 6 becomes 3 and then 1.5, while drag 80 at 0.02 would
        // give -0.6 and is held at 0.
        const float keep = std::max(0.0f, 1.0f - std::max(0.0f, c.drag) * c.dt);
        for (int i = 0; i < c.steps; ++i) {
            e.Step(c.dt);
            v *= keep;
            // The position advances by the velocity after drag, not before it. For drag 10 at dt
            // 0.05, x is 3 * 0.05 + 1.5 * 0.05 = 0.225.
            x += v.x * c.dt;
        }
        SCOPED_TRACE(testing::Message() << "drag " << c.drag << " dt " << c.dt);
        // Velocity is compared exactly, so the expected value has to be built by the same repeated
        // multiplication. A closed form such as pow(keep, steps) could round differently.
        EXPECT_EQ(rb->velocity().x, v.x);
        EXPECT_EQ(rb->velocity().z, v.z);
        EXPECT_GE(rb->velocity().x, 0.0f);
        EXPECT_NEAR(o->transform()->Position().x, x, 1e-4f);
    }
}

// The heroine's movement force: F = v * m * drag / (1 - drag * dt) settles the
// body at v, the gap shrinking by (1 - drag * dt) each step.
struct SteadyPush : Component {
    Rigidbody* rb = nullptr;
    Vector3 target{10, 0, 0};
    std::vector<float> speeds;
    // The speed is recorded before this step's push, so the first entry is the starting speed of
    // 0. The formula relies on the force being added before drag is applied, and it needs drag *
    // dt below 1 or the divisor reaches zero. With mass 2, drag 5 and dt 0.02 the force is 111.1,
    // which adds 1.111 to the speed. Drag then scales the sum by 0.9, giving v' = 0.9 * v + 1,
    // whose fixed point is 10.
    void FixedUpdate() override {
        speeds.push_back(rb->velocity().x);
        const float dt = Time::FixedDeltaTime();
        rb->AddForce(target * (rb->mass * rb->drag) / (1.0f - rb->drag * dt));
    }
};

TEST_F(RigidbodyTest, DragForceSettlesAtTargetSpeed) {
    GameObject* o = Object("Heroine", {0, 0, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    rb->drag = 5;
    auto* push = o->AddComponent<SteadyPush>();
    push->rb = rb;
    Steps(300);
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
    // Early on, once the pushes have begun, each step closes a tenth of the gap.
    const auto& s = push->speeds;
    ASSERT_GT(s.size(), 10u);
    // Skips the leading zeros recorded before a push had any effect, so the ratio below starts
    // from real motion.
    size_t k = 0;
    while (k < s.size() && s[k] == 0.0f) ++k;
    ASSERT_LT(k + 2, s.size());
    // The recorded speeds run 1, 1.9, 2.71, so the gaps to 10 are 9, 8.1 and 7.29, and 7.29 / 8.1
    // = 0.9.
    EXPECT_NEAR((10.0f - s[k + 2]) / (10.0f - s[k + 1]), 0.9f, 1e-4f);
}

struct ForceCase {
    ForceMode mode;
    float expectedDv;  // force 4 on mass 2 over one 0.02 s step
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    // Force divides by mass and multiplies by time: 4 / 2 * 0.02 = 0.04. Acceleration ignores
    // mass: 4 * 0.02 = 0.08. Impulse ignores time: 4 / 2 = 2. VelocityChange ignores both and adds
    // 4 directly.
    const ForceCase cases[] = {{ForceMode::Force, 0.04f},
                               {ForceMode::Acceleration, 0.08f},
                               {ForceMode::Impulse, 2.0f},
                               {ForceMode::VelocityChange, 4.0f}};
    for (const ForceCase& c : cases) {
        Engine e;
        auto* rb = e.world().CreateGameObject("Body")->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = 2;
        rb->AddForce({4, 0, 0}, c.mode);
        e.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-6f) << static_cast<int>(c.mode);
        // Accumulated forces act once.
        e.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-6f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, GravityIsSettablePerEngine) {
    EXPECT_EQ(Physics::Gravity(), (Vector3{0, -9.81f, 0}));
    Physics::SetGravity({0, 0, 2});
    auto* rb = Object("Body", {0, 0, 0})->AddComponent<Rigidbody>();
    Steps(1);
    // One step of the new gravity gives 2 * 0.02 = 0.04 along z. The y speed stays exactly 0, so
    // the new vector replaces the default instead of adding to it.
    EXPECT_NEAR(rb->velocity().z, 0.04f, 1e-6f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    rb->useGravity = false;
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 0.04f, 1e-6f);
    // Once a second engine exists, the static Physics calls answer for that one, so the default
    // gravity is seen again although the fixture's engine was given another.
    Engine other;
    EXPECT_EQ(Physics::Gravity(), (Vector3{0, -9.81f, 0}));
}

TEST_F(RigidbodyTest, FrozenAxesStayExactly) {
    Floor();
    // A box dropped half over the edge of a step would tip; frozen, it must not turn.
    Box("Step", {0, 0.5f, 0}, {2, 1, 2});
    // The crate spans x from 0.7 to 1.7 while the step ends at x = 1, so its centre hangs past the
    // edge. It should come to rest at the step's top plus half its height, 1 + 0.5 = 1.5.
    auto* box = Box("Crate", {1.2f, 2.5f, 0.1f}, {1, 1, 1});
    Rigidbody* rb = Body(box);
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    // The x speed, the torque and the push repeated in the loop all act on frozen axes and must
    // leave no trace. The z speed is on a free axis and must still move the crate.
    rb->SetVelocity({3, 0, 1});
    rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    const Quaternion q0 = box->transform()->Rotation();
    for (int i = 0; i < 80; ++i) {
        rb->AddForce({20, 0, 0});
        Steps(1);
        ASSERT_EQ(box->transform()->Position().x, 1.2f) << "step " << i;
    }
    const Quaternion q = box->transform()->Rotation();
    // Comparing bytes is stricter than ==, which would let a zero of the other sign pass.
    EXPECT_EQ(std::memcmp(&q, &q0, sizeof q), 0);
    EXPECT_EQ(rb->velocity().x, 0.0f);
    EXPECT_NEAR(box->transform()->Position().y, 1.5f, 0.03f);  // on top of the step
    EXPECT_GT(box->transform()->Position().z, 0.1f);
}

// The step writes back the rotation of the pose it ends in, whether the body
// kept its rotation for many steps before or code turned it just now.
TEST_F(RigidbodyTest, TheRotationWrittenBackIsTheOneTheBodyEndsIn) {
    Floor();
    auto* frozen = Body(Box("Frozen", {0, 0.5f, 0}, {1, 1, 1}));
    frozen->constraints = RigidbodyConstraints::FreezeRotation;
    auto* spun = Body(Box("Spun", {5, 3, 0}, {1, 1, 1}));
    spun->useGravity = false;
    Steps(10);
    const Quaternion still = frozen->transform()->Rotation(), identity = math::Identity();
    EXPECT_EQ(std::memcmp(&still, &identity, sizeof still), 0);
    const Quaternion turned = glm::angleAxis(0.5f, Vector3{0, 1, 0});
    // FreezeRotation keeps the simulation from turning the body, but code may still turn it, and
    // the new rotation must survive the following steps. A turn about y leaves the box flat on the
    // floor, so contacts have no reason to tilt it.
    frozen->transform()->SetRotation(turned);
    spun->SetAngularVelocity({0, 2, 0});
    for (int i = 1; i <= 10; ++i) {
        Steps(1);
        const Quaternion f = frozen->transform()->Rotation();
        EXPECT_LT(glm::angle(f * glm::inverse(turned)), 1e-5f) << "step " << i;
        const float angle = glm::angle(spun->transform()->Rotation());
        // At 2 rad/s each 0.02 s step turns the body by 0.04 rad, so step 10 expects 0.4. The
        // tolerance grows with i because small errors add up over the steps.
        EXPECT_NEAR(angle, 0.04f * static_cast<float>(i), 0.002f * static_cast<float>(i)) << "step " << i;
    }
    frozen->transform()->SetRotation(math::Identity());
    Steps(1);
    EXPECT_LT(glm::angle(frozen->transform()->Rotation()), 1e-5f);
}

// A body's colliders are looked at again only after some collider setting was
// assigned: each such edit, on a body standing still, shows at the next step.
TEST_F(RigidbodyTest, SettingsOfABodysCollidersTakeEffectAtTheNextStep) {
    Floor();
    GameObject* o = Object("Walker", {0, 0, 0});
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.6f;
    capsule->center = {0, 0.8f, 0};
    auto* rb = o->AddComponent<Rigidbody>();
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    Steps(40);
    ASSERT_NEAR(o->transform()->Position().y, 0.0f, 0.02f);
    struct Case {
        const char* what;
        std::function<void()> edit;
        float height;  // where the body comes to rest
    };
    // The edits build on one another, so their order matters. The body rests at max(height / 2,
    // radius) - center.y. That gives 0.5 - 0.8 = -0.3, then 0.5 - 0.5 = 0, then 0.8 - 0.5 = 0.3. A
    // radius of 0.9 exceeds half the height and takes over, giving 0.9 - 0.5 = 0.4 and finally 0.9
    // - 0.8 = 0.1.
    const Case cases[] = {
        {"shorter", [&] { capsule->height = 1.0f; }, -0.3f},
        {"centre lower",
         [&] {
             capsule->center = {0, 0.5f, 0};
         },
         0.0f},
        {"taller", [&] { capsule->height = 1.6f; }, 0.3f},
        {"wider than tall", [&] { capsule->radius = 0.9f; }, 0.4f},
        {"centre back",
         [&] {
             capsule->center = {0, 0.8f, 0};
         },
         0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        Steps(60);
        EXPECT_NEAR(o->transform()->Position().y, c.height, 0.03f);
    }
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
    auto* rb = Object("Body", {0, 0, 0})->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({2, 0, 0});
    Steps(5);
    rb->transform()->SetPosition({10, 1, 0});
    Steps(1);
    // The step starts from the assigned position and adds its own motion, 10 + 2 * 0.02 = 10.04.
    // The jump itself must not count as speed, unlike a kinematic MovePosition.
    EXPECT_NEAR(rb->transform()->Position().x, 10.04f, 1e-5f);
    EXPECT_EQ(rb->transform()->Position().y, 1.0f);
    EXPECT_EQ(rb->velocity().x, 2.0f);
}

TEST_F(RigidbodyTest, KinematicMovePositionDerivesVelocityAndPushes) {
    Floor();
    auto* ball = Sphere("Ball", {2, 0.5f, 0}, 0.5f);
    Body(ball);
    auto* pusher = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kin = Body(pusher, true);
    Steps(5);
    for (int i = 0; i < 40; ++i) {
        // Each target is 0.05 beyond where the last step left the body, so a step has to follow
        // each move. That reads as 0.05 / 0.02 = 2.5 m/s, and 40 moves cover 2 m.
        kin->MovePosition(kin->position() + Vector3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(kin->velocity().x, 2.5f, 1e-3f);
    // The ball was in the way and got pushed ahead.
    EXPECT_GT(ball->transform()->Position().x, 2.9f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyUntilItGoes) {
    GameObject* root = Object("Root", {0, 5, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->useGravity = false;
    GameObject* child = world().CreateGameObject("Hand", root->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    auto* hand = child->AddComponent<SphereCollider>();
    hand->radius = 0.25f;
    // The link to the parent's body is already there before any step has run.
    EXPECT_EQ(hand->attachedRigidbody(), rb);
    rb->SetVelocity({0, 0, 5});
    Steps(10);
    RaycastHit hit;
    // Ten steps at 5 m/s carry the hand 1 m along z to (1, 5, 1), and the downward ray meets the
    // top of the sphere at 5 + 0.25. The hit reports the body's transform, not that of the child
    // holding the collider.
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, 100, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider, hand);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, root->transform());
    EXPECT_NEAR(hit.point.y, 5.25f, 1e-4f);

    // Destroy takes effect at the end of the frame, so the body still moves the hand during the
    // next step, by 0.1 m. The ray at z = 1 still meets the sphere, whose radius is 0.25.
    Destroy(rb);
    Steps(1);
    EXPECT_EQ(hand->attachedRigidbody(), nullptr);
    const Vector3 at = child->transform()->Position();
    Steps(10);
    EXPECT_EQ(child->transform()->Position(), at);  // static now
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, 100, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, child->transform());
}

// The body a collider moves with is looked up by object: re-parenting under a
// body, moving out again and a second body on one object must all be seen.
TEST_F(RigidbodyTest, AColliderFindsItsBodyAfterReparentingAndWhenOneOfTwoBodiesGoes) {
    GameObject* root = Object("Root", {0, 5, 0});
    auto* first = root->AddComponent<Rigidbody>();
    first->useGravity = false;
    auto* second = root->AddComponent<Rigidbody>();
    second->useGravity = false;
    auto* hand = Sphere("Hand", {1, 5, 0}, 0.25f);
    // Asks through a ray hit, so what is checked is the body the physics queries report, not just
    // what the collider says of itself.
    const auto bodyUnderRay = [&]() -> Rigidbody* {
        RaycastHit hit;
        if (!Physics::Raycast({1, 10, 0}, {0, -1, 0}, 100, Physics::AllLayers, &hit)) return nullptr;
        EXPECT_EQ(hit.collider, hand);
        return hit.rigidbody;
    };
    Steps(1);
    EXPECT_EQ(bodyUnderRay(), nullptr);

    hand->transform()->SetParent(root->transform());
    Steps(1);
    EXPECT_EQ(bodyUnderRay(), first);  // the first body in component order

    Destroy(first);
    Steps(1);
    EXPECT_EQ(bodyUnderRay(), second);

    hand->transform()->SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(bodyUnderRay(), nullptr);

    // A body added above a collider that was already there.
    GameObject* arm = world().CreateGameObject("Arm");
    arm->transform()->SetPosition({1, 5, 0});
    hand->transform()->SetParent(arm->transform());
    Steps(1);
    EXPECT_EQ(bodyUnderRay(), nullptr);
    // The body arrives after the hierarchy is complete and the hand itself is not touched, so the
    // collider has to pick it up from its parent.
    auto* armBody = arm->AddComponent<Rigidbody>();
    armBody->useGravity = false;
    Steps(1);
    EXPECT_EQ(bodyUnderRay(), armBody);
}

TEST_F(RigidbodyTest, DetectCollisionsOffFallsThrough) {
    Floor();
    auto* ball = Sphere("Ball", {0, 2, 0}, 0.5f);
    Rigidbody* rb = Body(ball);
    Steps(60);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
    // The ball is already at rest when the switch is turned off. In the next 0.6 s free fall
    // covers about 1.8 m, which takes it well below -0.5.
    rb->detectCollisions = false;
    Steps(30);
    EXPECT_LT(ball->transform()->Position().y, -0.5f);
}

TEST_F(RigidbodyTest, TemplatesSetBodyAndColliderFields) {
    const char* json = R"({"name": "Heroine", "layer": 8, "components": [
        {"type": "Rigidbody", "mass": 3, "drag": 2.5, "constraints": 112, "useGravity": false},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "SphereCollider", "radius": 0.8, "isTrigger": true},
        {"type": "BoxCollider", "size": [1, 1, 1], "enabled": false}]})";
    std::string error;
    auto t = Template::Parse("Prefab/Test/Heroine", json, error);
    ASSERT_TRUE(t) << error;
    std::vector<std::string> errors;
    GameObject* o = t->Instantiate(world(), {0, 0, 4}, math::Identity(), nullptr, &errors);
    ASSERT_TRUE(o);
    EXPECT_TRUE(errors.empty());
    auto* rb = o->GetComponent<Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->mass, 3.0f);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(o->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(physics().ColliderCount(), 2u);  // the disabled box stays out
    RaycastHit hit;
    // No step runs between instantiation and this ray, so the colliders must be queryable at once.
    // The mask admits only layer 8, which the template sets. At height 0.9 the ray passes just
    // over the trigger sphere of radius 0.8 and meets the capsule's side at 4 - 0.3 = 3.7.
    ASSERT_TRUE(Physics::Raycast({0, 0.9f, 0}, {0, 0, 1}, 10, 1 << 8, &hit));
    EXPECT_EQ(hit.collider, o->GetComponent<CapsuleCollider>());
    EXPECT_NEAR(hit.distance, 3.7f, 1e-4f);
}

// Bit-for-bit repeatability of a busy scene run twice from scratch.
std::vector<float> RunTumblingScene() {
    Engine e;
    World& w = e.world();
    auto solid = [&](const char* name, Vector3 pos, Vector3 size) {
        GameObject* o = w.CreateGameObject(name);
        o->transform()->SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
    };
    solid("Floor", {0, -0.5f, 0}, {20, 1, 20});
    solid("WallA", {5, 1, 0}, {1, 3, 10});
    solid("WallB", {-5, 1, 0}, {1, 3, 10});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = w.CreateGameObject("Body");
        o->transform()->SetPosition(
            {static_cast<float>(i % 4) - 1.5f, 1.0f + 0.9f * i, static_cast<float>(i % 3) * 0.4f});
        o->transform()->SetEulerAngles({13.0f * i, 29.0f * i, 7.0f * i});
        if (i % 3 == 0) {
            o->AddComponent<BoxCollider>()->size = {0.8f, 0.6f, 1.0f};
        } else if (i % 3 == 1) {
            o->AddComponent<SphereCollider>()->radius = 0.4f;
        } else {
            auto* c = o->AddComponent<CapsuleCollider>();
            c->radius = 0.3f;
            c->height = 1.4f;
            c->direction = i % 3;
        }
        auto* rb = o->AddComponent<Rigidbody>();
        rb->drag = 0.1f * static_cast<float>(i % 4);
        rb->SetVelocity({static_cast<float>(i % 5) - 2.0f, 0, 1.0f - static_cast<float>(i % 2)});
        bodies.push_back(rb);
    }
    // Frames of 1/60 s are shorter than the 0.02 s fixed step, so some frames run no fixed step
    // and the leftover time carries over. The jump at frame 50 and the steady push bring outside
    // changes into the run as well.
    for (int f = 0; f < 200; ++f) {
        if (f == 50) bodies[3]->transform()->SetPosition({0, 4, 0});
        bodies[5]->AddForce({3, 0, 0});
        e.Step(1.0f / 60);
    }
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
        const Vector3 p = rb->transform()->Position();
        const Quaternion q = rb->transform()->Rotation();
        const Vector3 v = rb->velocity();
        // Ten floats per body in creation order: position, rotation, velocity. The caller relies
        // on this layout, since index 1 is the first body's y, which started at 1.0.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z});
    }
    return out;
}

TEST_F(RigidbodyTest, SameInputsGiveBitIdenticalRuns) {
    const std::vector<float> a = RunTumblingScene();
    const std::vector<float> b = RunTumblingScene();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes makes even a last-bit difference fail. The size check above must come first,
    // because the length is taken from the first run alone.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // And the scene really moved: nothing is left where it was dropped.
    EXPECT_LT(a[1], 1.0f);
}

}  // namespace
