/*
 * Sends rays and overlap spheres into a small scene around the origin and checks which colliders
 * answer, in what order, and with what distance, point and normal. The fixture puts one shape on
 * each of four sides, and the expected numbers follow from their positions and sizes. Each test
 * gets a fresh scene, so it can add, move or disable objects freely. The checks on ColliderShape
 * look at the geometry by itself, without a query to the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PhysicsTestUtil.h"
#include "engine/physics/Ray.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Around the origin: a box ahead (+z), a sphere right (+x, layer 8), a capsule
// left (-x, layer 9), a trigger behind (-z).
struct PhysicsRaycastTest : PhysicsScene {
    // Sizes are full extents, so the faces nearest the origin are at z 4 for the box, x 4 for the
    // sphere, x -4.5 for the capsule and z -4 for the trigger.
    void SetUp() override {
        Box("Box", {0, 0, 5}, {2, 2, 2});
        Sphere("Sphere", {5, 0, 0}, 1)->gameObject()->SetLayer(8);
        auto* cap = Object("Capsule", {-5, 0, 0})->AddComponent<CapsuleCollider>();
        cap->radius = 0.5f;
        // The height includes both caps: the capsule ends at y 1.5, so a ray falling from y 5
        // meets it after 3.5.
        cap->height = 3;
        cap->gameObject()->SetLayer(9);
        Box("Trigger", {0, 0, -5}, {2, 2, 2}, true);
    }
};

struct RayCase {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    bool hitTriggers;
    const char* expected;  // nullptr: no hit
    // Measured in world units whatever the length of direction; this and normal are read only when
    // a hit is expected.
    float distance;
    Vector3 normal;
};

TEST_F(PhysicsRaycastTest, HitsAndMisses) {
    const int all = Physics::AllLayers;
    // The slanted ray drops 4 to the box top at y 1 and moves 4 along z meanwhile, so it travels 4
    // times the root of 2, about 5.656854. The endless one starts at z -1000 and meets the
    // trigger's back face at -6, after 994. A ray that starts inside a box does not hit that box.
    const RayCase cases[] = {
        {"box face", {0, 0, 0}, {0, 0, 1}, 100, all, false, "Box", 4, {0, 0, -1}},
        {"short of the box", {0, 0, 0}, {0, 0, 1}, 3.9f, all, false, nullptr, 0, {}},
        {"just reaches", {0, 0, 0}, {0, 0, 1}, 4.1f, all, false, "Box", 4, {0, 0, -1}},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 10}, 100, all, false, "Box", 4, {0, 0, -1}},
        {"box top, slanted", {0, 5, 1}, {0, -1, 1}, 100, all, false, "Box", 5.656854f, {0, 1, 0}},
        {"sphere", {0, 0, 0}, {1, 0, 0}, 100, all, false, "Sphere", 4, {-1, 0, 0}},
        {"sphere masked out", {0, 0, 0}, {1, 0, 0}, 100, ~(1 << 8), false, nullptr, 0, {}},
        {"sphere in the mask", {0, 0, 0}, {1, 0, 0}, 100, 1 << 8, false, "Sphere", 4, {-1, 0, 0}},
        {"capsule side", {0, 0, 0}, {-1, 0, 0}, 100, all, false, "Capsule", 4.5f, {1, 0, 0}},
        {"capsule cap", {-5, 5, 0}, {0, -1, 0}, 100, all, false, "Capsule", 3.5f, {0, 1, 0}},
        {"trigger skipped", {0, 0, 0}, {0, 0, -1}, 100, all, false, nullptr, 0, {}},
        {"trigger asked for", {0, 0, 0}, {0, 0, -1}, 100, all, true, "Trigger", 4, {0, 0, 1}},
        {"from inside the box", {0, 0, 5}, {0, 0, 1}, 100, all, false, nullptr, 0, {}},
        {"endless", {0, 0, -1000}, {0, 0, 1}, Physics::Infinity, all, true, "Trigger", 994, {0, 0, -1}},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100, all, false, nullptr, 0, {}},
        {"zero length", {0, 0, 0}, {0, 0, 1}, 0, all, false, nullptr, 0, {}},
        {"past everything", {0, 3, 0}, {1, 0, 0}, 100, all, true, nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, &hit, c.hitTriggers);
        ASSERT_EQ(got, c.expected != nullptr);
        // A row that expects a miss has nothing further to compare.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
        // Rows may give a direction of any length, so it is normalised before the distance is
        // applied. The row with a zero direction expects a miss and never gets here, where
        // normalising would divide by zero.
        const Vector3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 1e-3f);
        EXPECT_EQ(hit.transform, hit.collider->transform());
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(PhysicsRaycastTest, RayOverloadAndRotatedScaledBox) {
    // A box turned 45 degrees about y and stretched twice along its own x.
    GameObject* o = Object("Turned", {0, 10, 0});
    o->transform()->SetEulerAngles({0, 45, 0});
    o->transform()->SetLocalScale({2, 1, 1});
    // The default size of 1, stretched twice, puts the face 1 from the centre.
    o->AddComponent<BoxCollider>();
    // Along the box's own x axis the face is 1 from the centre.
    const Vector3 axis = o->transform()->Right();
    RaycastHit hit;
    // Starting 5 out along the turned axis and coming back, the ray travels 4. A distance measured
    // in the box's stretched space, or a normal not turned back to the world, would fail the
    // checks below.
    ASSERT_TRUE(Physics::Raycast(Ray{Vector3{0, 10, 0} + axis * 5.0f, -axis}, 100, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject(), o);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - axis), 0.0f, 1e-4f);
}

TEST_F(PhysicsRaycastTest, RaycastAllIsNearestFirst) {
    // Created last and also farthest, while Trigger is created after Box yet comes first along the
    // ray, so the expected order cannot come from creation order.
    Box("Far", {0, 0, 9}, {2, 2, 2});
    const auto hits = Physics::RaycastAll({0, 0, -10}, {0, 0, 1}, 100, Physics::AllLayers, true);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Box", "Far"}));
    ASSERT_EQ(hits.size(), 3u);
    // From z -10 to the box's face at z 4.
    EXPECT_NEAR(hits[1].distance, 14.0f, 1e-4f);
    // Three units end at z -7, one short of the trigger's near face at -6.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, -10}, {0, 0, 1}, 3).empty());
}

TEST_F(PhysicsRaycastTest, OverlapSphereFindsTouchingColliders) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name());
        return out;
    };
    // The sphere's surface is at x 4: a radius of 0.6 reaches 4.1, and 0.4 stops at 3.9.
    EXPECT_EQ(names(Physics::OverlapSphere({3.5f, 0, 0}, 0.6f)), (std::vector<std::string>{"Sphere"}));
    EXPECT_TRUE(Physics::OverlapSphere({3.5f, 0, 0}, 0.4f).empty());
    // The same touching radius as the first check, with only the sphere's layer 8 taken out of the
    // mask.
    EXPECT_TRUE(Physics::OverlapSphere({3.5f, 0, 0}, 0.6f, ~(1 << 8)).empty());
    // A big one around the origin reaches all four; triggers only when asked.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.6f)), (std::vector<std::string>{"Box", "Sphere", "Capsule"}));
    // The capsule is the farthest at 4.5, just inside the radius of 4.6. The lists are compared in
    // order, and the order expected is that in which SetUp creates the colliders, not nearness.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.6f, Physics::AllLayers, true)),
              (std::vector<std::string>{"Box", "Sphere", "Capsule", "Trigger"}));
    // Fully inside the box counts.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 5}, 0.1f)), (std::vector<std::string>{"Box"}));
}

TEST_F(PhysicsRaycastTest, MovedTransformsAreSeenWithoutAStep) {
    // A kinematic body and a static collider moved by its parent, both hit at
    // their new places before any physics step has run.
    auto* door = Box("Door", {20, 0, 0}, {1, 2, 1});
    Rigidbody* rb = Body(door, true);
    GameObject* frame = Object("Frame", {0, 0, 0});
    GameObject* bar = world().CreateGameObject("Bar", frame->transform());
    bar->transform()->SetLocalPosition({0, 20, 0});
    bar->AddComponent<BoxCollider>();
    // This step comes before the moves, so the physics world has already run with both colliders
    // at their old places.
    Steps(1);

    door->transform()->SetPosition({30, 0, 0});
    RaycastHit hit;
    // The door's face is now at 29.5, 19.5 from the start. The ray also crosses the old place at x
    // 20, so a stale collider would answer at 9.5.
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, 100, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider, door);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);

    frame->transform()->SetPosition({0, 0, 40});
    // Nothing may be left where the bar was; its new place is checked next, with its top at y
    // 20.5, 9.5 below the start.
    EXPECT_FALSE(Physics::Raycast({0, 30, 0}, {0, -1, 0}, 100));
    ASSERT_TRUE(Physics::Raycast({0, 30, 40}, {0, -1, 0}, 100, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject(), bar);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    // Disabled colliders are gone from queries at once.
    door->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, 100));
}

TEST_F(PhysicsRaycastTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    // Its face at z 1.5 lies in front of the box's at 4, so it wins whenever the mask lets it be
    // seen.
    Box("Hidden", {0, 0, 2}, {1, 1, 1})->gameObject()->SetLayer(Physics::IgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Box");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Hidden");
}

TEST(ColliderShapeTest, ClosestPointAndCapsuleAxes) {
    ColliderShape cap;
    cap.type = ColliderType::Capsule;
    cap.radius = 0.5f;
    cap.halfSegment = 1;
    cap.axis = 0;
    float t = 0;
    Vector3 n;
    ASSERT_TRUE(cap.Raycast({5, 0, 0}, {-1, 0, 0}, 10, t, n));
    EXPECT_FLOAT_EQ(t, 3.5f);
    EXPECT_EQ(n, (Vector3{1, 0, 0}));
    ASSERT_TRUE(cap.Raycast({0, 5, 0}, {0, -1, 0}, 10, t, n));
    EXPECT_FLOAT_EQ(t, 4.5f);
    // The nearest point of the core segment to (3, 2) is its end at (1, 0), and the surface lies
    // 0.5 from there along (2, 2).
    const Vector3 expected = Vector3{1, 0, 0} + glm::normalize(Vector3{2, 2, 0}) * 0.5f;
    EXPECT_NEAR(glm::length(cap.ClosestPoint({3, 2, 0}) - expected), 0.0f, 1e-6f);
    // A point within the capsule is its own closest point and is not pushed out to the surface.
    EXPECT_EQ(cap.ClosestPoint({0.5f, 0.2f, 0}), (Vector3{0.5f, 0.2f, 0}));  // inside
}

TEST_F(PhysicsRaycastTest, CapsuleHeightNeverBelowDiameterAndScaleGrowsIt) {
    auto* c = Object("Pill", {0, 0, 0})->AddComponent<CapsuleCollider>();
    c->radius = 1;
    c->height = 0.5f;
    // The scale is an argument, so the object's transform stays as it is. The diameter of 2 is
    // more than the height of 0.5, so no straight part is left and the shape is a sphere.
    ColliderShape s = c->Shape({1, 1, 1});
    EXPECT_FLOAT_EQ(s.halfSegment, 0.0f);
    c->height = 4;
    // Along z, the z scale stretches the height while x and y decide the radius.
    c->direction = 2;
    s = c->Shape({3, 2, 0.5f});
    EXPECT_EQ(s.axis, 2);
    EXPECT_FLOAT_EQ(s.radius, 3.0f);       // the larger of the two cross axes
    EXPECT_FLOAT_EQ(s.halfSegment, 0.0f);  // 4 * 0.5 = 2 is less than the new diameter 6
    // With x and y at 1 the radius stays 1, and only the height grows, from 4 to 12.
    s = c->Shape({1, 1, 3});
    EXPECT_FLOAT_EQ(s.halfSegment, 5.0f);  // 12 / 2 - 1
}

}  // namespace
