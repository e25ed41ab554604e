// Static colliders that have settled (built, placed, untouched for many steps)
// still take every change: fields from the next step, moves, the trigger flag
// and the layer from the next query, as a fresh one would.
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

struct PhysicsStaticChangesTest : PhysicsScene {
    bool HitsAt(float x, int mask = Physics::AllLayers) { return Physics::Raycast({x, 5, 0}, {0, -1, 0}, 10, mask); }
};

TEST_F(PhysicsStaticChangesTest, ASettledBoxTakesEachChange) {
    struct Case {
        const char* name;
        void (*change)(BoxCollider* box);
        bool stepFirst;  // a field: from the next step; the rest: from the next query
        float probeX;
        bool hitBefore, hitAfter;
    };
    const Case cases[] = {
        {"grown",
         [](BoxCollider* b) {
             b->size = {8, 1, 8};
         },
         true, 3, false, true},
        {"shrunk",
         [](BoxCollider* b) {
             b->size = {0.5f, 1, 0.5f};
         },
         true, 0.8f, true, false},
        {"centre moved",
         [](BoxCollider* b) {
             b->center = {3, 0, 0};
         },
         true, 3, false, true},
        {"made a trigger", [](BoxCollider* b) { b->isTrigger = true; }, false, 0, true, false},
        {"moved",
         [](BoxCollider* b) {
             b->transform()->SetPosition({-3, 0, 0});
         },
         false, -3, false, true},
        {"parent moved",
         [](BoxCollider* b) {
             GameObject* p = b->world().CreateGameObject("Holder");
             b->transform()->SetParent(p->transform());
             p->transform()->SetPosition({0, 0, 6});
         },
         false, 0, true, false},
    };
    for (const Case& c : cases) {
        BoxCollider* box = Box(std::string("Box ") + c.name, {0, 0, 0}, {2, 1, 2});
        // Something moves elsewhere all along, so every step does its work.
        Body(Sphere("Faller", {20, 5, 20}, 0.5f));
        Steps(20);
        EXPECT_EQ(HitsAt(c.probeX), c.hitBefore) << c.name;
        c.change(box);
        if (c.stepFirst) Steps(1);
        EXPECT_EQ(HitsAt(c.probeX), c.hitAfter) << c.name;
        Steps(3);
        EXPECT_EQ(HitsAt(c.probeX), c.hitAfter) << c.name << " (later)";
        world().DestroyImmediate(box->gameObject());
        world().DestroyImmediate(world().Find("Faller"));
        if (GameObject* h = world().Find("Holder")) world().DestroyImmediate(h);
    }
}

TEST_F(PhysicsStaticChangesTest, ASettledBoxOnAnotherLayerIsMissedByTheNextQuery) {
    BoxCollider* box = Box("Box", {0, 0, 0}, {2, 1, 2});
    Steps(20);
    const int mask = ~(1 << 3);
    EXPECT_TRUE(HitsAt(0, mask));
    box->gameObject()->SetLayer(3);
    EXPECT_FALSE(HitsAt(0, mask));
    EXPECT_TRUE(HitsAt(0));
}

TEST_F(PhysicsStaticChangesTest, ABodyRestingOnASettledBoxFallsThroughOnceItIsATrigger) {
    BoxCollider* ledge = Box("Ledge", {0, -0.5f, 0}, {4, 1, 4});
    auto* log = ledge->gameObject()->AddComponent<ContactLog>();
    SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Body(ball);
    Steps(50);
    const float resting = ball->transform()->Position().y;
    EXPECT_NEAR(resting, 0.5f, 0.05f);
    EXPECT_EQ(log->enters, 0);
    ledge->isTrigger = true;
    Steps(30);
    EXPECT_LT(ball->transform()->Position().y, resting - 1.0f);
    EXPECT_EQ(log->enters, 1);
}

}  // namespace
}  // namespace physics_test
