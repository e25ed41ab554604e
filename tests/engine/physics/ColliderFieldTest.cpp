// Collider settings read and assign as plain values, and a settled static
// collider still takes each one from the next step, however it is assigned.
#include "engine/physics/ColliderField.h"

#include <nlohmann/json.hpp>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

// Checks collider settings from two sides: as ordinary values in reads, comparisons, arithmetic
// and JSON, and as changes that must reach ray queries one step after a static collider has stood
// still. A table drives the second part, each entry making a collider, changing one setting and
// naming the x where a ray must miss before and hit after.
struct ColliderFieldTest : PhysicsScene {
    // The ray falls from y 5 to y -5 at z 0, so the answer depends on whether a collider covers
    // that x.
    bool HitsAt(float x) { return Physics::Raycast({x, 5, 0}, {0, -1, 0}, 10, Physics::AllLayers); }
};

TEST_F(ColliderFieldTest, ASettledStaticColliderTakesEachSettingFromTheNextStep) {
    struct Case {
        const char* name;
        // Plain function pointers take only lambdas without captures, so the fixture is passed in
        // as an argument.
        Collider* (*make)(ColliderFieldTest& t);
        void (*change)(Collider* c);
        float probeX;
    };
    // Each collider starts within 0.5 of the origin and covers x 2.5 after its change: the scaled
    // box reaches 3, the moved one spans 2 to 3. The += and *= entries check that changing a
    // setting in place is noticed as a plain assignment is.
    const Case cases[] = {
        {"sphere radius",
         [](ColliderFieldTest& t) -> Collider* {
             return t.Sphere("S", {0, 0, 0}, 0.5f);
         },
         [](Collider* c) { static_cast<SphereCollider*>(c)->radius = 3.0f; }, 2.5f},
        {"sphere radius added to",
         [](ColliderFieldTest& t) -> Collider* {
             return t.Sphere("S", {0, 0, 0}, 0.5f);
         },
         [](Collider* c) { static_cast<SphereCollider*>(c)->radius += 2.5f; }, 2.5f},
        {"capsule laid along x",
         [](ColliderFieldTest& t) -> Collider* {
             auto* k = t.Object("K", {0, 0, 0})->AddComponent<CapsuleCollider>();
             k->radius = 0.4f;
             // Upright, the capsule covers only 0.4 to each side; laid along x it reaches 3.
             k->height = 6.0f;
             return k;
         },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->direction = 0; }, 2.5f},
        {"box size scaled",
         [](ColliderFieldTest& t) -> Collider* {
             return t.Box("B", {0, 0, 0}, {1, 1, 1});
         },
         [](Collider* c) { static_cast<BoxCollider*>(c)->size *= 6.0f; }, 2.5f},
        {"centre moved by a sum",
         [](ColliderFieldTest& t) -> Collider* {
             return t.Box("B", {0, 0, 0}, {1, 1, 1});
         },
         [](Collider* c) {
             c->center += Vector3{2.5f, 0, 0};
         },
         2.5f},
    };
    for (const Case& c : cases) {
        Collider* col = c.make(*this);
        // Something moves elsewhere all along, so every step does its work.
        Body(Sphere("Faller", {20, 5, 20}, 0.5f));
        Steps(20);
        // Without this miss, the hit after the change would prove nothing.
        EXPECT_FALSE(HitsAt(c.probeX)) << c.name;
        c.change(col);
        Steps(1);
        EXPECT_TRUE(HitsAt(c.probeX)) << c.name;
        // Every case builds at the origin and finds its faller by name, so both objects have to go
        // before the next one starts.
        world().DestroyImmediate(col->gameObject());
        world().DestroyImmediate(world().Find("Faller"));
    }
}

TEST_F(ColliderFieldTest, SettingsReadAndCompareAsTheirValues) {
    auto* k = Object("K", {0, 0, 0})->AddComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(k->radius, 0.5f);
    EXPECT_EQ(k->direction, 1);
    EXPECT_FALSE(k->isTrigger);
    EXPECT_EQ(k->center, (Vector3{0, 0, 0}));
    k->center = {0, 0.8f, 0};
    EXPECT_FLOAT_EQ(k->center.y, 0.8f);
    EXPECT_EQ(k->center * 2.0f, (Vector3{0, 1.6f, 0}));
    // Arithmetic on a setting gives a plain number that no longer follows the collider.
    const float diameter = k->radius * 2;
    EXPECT_FLOAT_EQ(diameter, 1.0f);
}

// These fields belong to no collider, so only the reading of JSON is tested here.
TEST_F(ColliderFieldTest, ATemplateValueSetsASettingAndABadOneLeavesIt) {
    ColliderField<float> radius{0.5f};
    ColliderField<Vector3> size{Vector3{1, 1, 1}};
    std::string err;
    EXPECT_TRUE(FromJson(nlohmann::json(2.0), radius, err));
    EXPECT_FLOAT_EQ(radius, 2.0f);
    // Whole numbers in the array are accepted for the float components.
    EXPECT_TRUE(FromJson(nlohmann::json::array({1, 2, 3}), size, err));
    EXPECT_EQ(size, (Vector3{1, 2, 3}));
    // Text is no number: the call reports failure and radius keeps the 2 read above.
    EXPECT_FALSE(FromJson(nlohmann::json("wide"), radius, err));
    EXPECT_FLOAT_EQ(radius, 2.0f);
}

}  // namespace
}  // namespace physics_test
