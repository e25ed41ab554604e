// A capsule set off its body's origin is the body's one compound child; the
// narrow phase keeps where that child stands for all the pairs of a step.
// Whatever moves it between steps (code moving the body, a new centre) must
// be what the next contacts are worked out from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/physics/SingleChildCompoundAlgorithm.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

struct SingleChildCompoundAlgorithmTest : PhysicsScene {
    struct Walker {
        CapsuleCollider* capsule = nullptr;
        Rigidbody* body = nullptr;
        float Height() const { return body->transform()->Position().y; }
    };

    // A capsule body standing on a 4 m floor chip at x whose top is y = 0.
    Walker Stand(float x) {
        Box("Chip", {x, -0.5f, 0}, {4, 1, 4});
        GameObject* o = Object("Walker", {x, 0.05f, 0});
        Walker w;
        w.capsule = o->AddComponent<CapsuleCollider>();
        w.capsule->radius = 0.3f;
        w.capsule->height = 1.6f;
        w.capsule->center = {0, 0.8f, 0};
        w.body = o->AddComponent<Rigidbody>();
        w.body->constraints = RigidbodyConstraints::FreezeRotation;
        return w;
    }
};

// Sunk 0.2 m into the chip, the capsule is pushed out at the very next step;
// worked out from where it stood before, it would rest where it is.
TEST_F(SingleChildCompoundAlgorithmTest, TheNextStepPushesOutAChildMovedIntoTheChip) {
    struct Case {
        const char* what;
        std::function<void(Walker&, float x)> move;
    };
    const Case cases[] = {
        {"the body moved by code, along the chip and into it",
         [](Walker& w, float x) {
             w.body->transform()->SetPosition({x + 1, -0.2f, 0});
         }},
        {"the capsule's centre lowered within the body",
         [](Walker& w, float) {
             w.capsule->center = {0, 0.6f, 0};
         }},
    };
    std::vector<Walker> walkers;
    for (size_t i = 0; i < std::size(cases); ++i) walkers.push_back(Stand(20.0f * static_cast<float>(i)));
    Steps(60);
    std::vector<float> before;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_NEAR(walkers[i].Height(), 0.0f, 0.02f);
        cases[i].move(walkers[i], 20.0f * static_cast<float>(i));
        before.push_back(walkers[i].Height());
    }
    Steps(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_GT(walkers[i].Height(), before[i] + 0.01f);
    }
}

TEST_F(SingleChildCompoundAlgorithmTest, ABodyMovedOffTheChipFallsAndMovedBackStandsAgain) {
    Walker w = Stand(0);
    Steps(60);
    w.body->transform()->SetPosition({10, 0, 0});
    Steps(5);
    EXPECT_LT(w.Height(), -0.05f);
    w.body->transform()->SetPosition({0, 0.02f, 0});
    w.body->SetVelocity({0, 0, 0});
    Steps(30);
    EXPECT_NEAR(w.Height(), 0.0f, 0.02f);
}

// The kept placement holds only for the very bits it was made from: a zero of
// the other sign or the last bit of a coordinate is another frame.
TEST(ChildPlacementTest, HoldsForTheSameBitsOnly) {
    const btTransform body(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(3, 0.25f, -2));
    const btTransform child(btQuaternion::getIdentity(), btVector3(0, 0.55f, 0));
    detail::ChildPlacement p;
    EXPECT_FALSE(p.Holds(body, child));
    p.Set(body, child, body * child);
    EXPECT_TRUE(p.Holds(body, child));
    btTransform nudged = body;
    nudged.getOrigin().setX(std::nextafter(nudged.getOrigin().x(), 10.0f));
    EXPECT_FALSE(p.Holds(nudged, child));
    btTransform flipped = child;
    flipped.getOrigin().setX(-0.0f);
    EXPECT_FALSE(p.Holds(body, flipped));
    p.valid = false;
    EXPECT_FALSE(p.Holds(body, child));
}

}  // namespace
