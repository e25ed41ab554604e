// Physical movement: the settling force on a body with our drag law, its speed
// by the length of the direction, no force for no direction, and a drag too
// strong for the physics step that is limited instead of dividing by zero.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/player/RigidbodyMoveControll.h"
#include "game/player/controller.h"
#include "tests/game/TestSupport.h"

namespace {

// Measures how fast a body ends up moving under RigidbodyMoveControll, stepping the real engine at
// 60 frames a second. The fixture builds a sphere without gravity and switches the controller off
// after the first step, so the direction and the life and stun values stay under the test's
// control. Tests set those, run for some game time and read the horizontal speed; the force and
// drag formulas are also called directly for extreme values.
class RigidbodyMoveControllTest : public gametest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* o = engine.world().CreateGameObject("Body");
        o->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        body = o->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        hero = o->AddComponent<controller>();
        move = o->AddComponent<RigidbodyMoveControll>();
        engine.Step(1.0f / 60);
        // Her controller would steer; here the test sets the direction itself.
        hero->SetEnabled(false);
    }
    // Fixed steps of the running engine until `seconds` of game time have passed.
    void Run(float seconds) {
        // The cast drops a fraction of a step: 0.5 s gives 30 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Step(1.0f / 60);
    }
    float Speed() const {
        return std::sqrt(body->velocity().x * body->velocity().x + body->velocity().z * body->velocity().z);
    }

    engine::Rigidbody* body = nullptr;
    controller* hero = nullptr;
    RigidbodyMoveControll* move = nullptr;
};

TEST_F(RigidbodyMoveControllTest, SettlesAtTheWantedSpeedSquaredByTheDirectionsLength) {
    struct Case {
        float kmph, length, drag, mps;
    };
    // 36 km/h is 10 m/s, and the length counts squared: 0.5 gives 10 * 0.25 = 2.5. Drag 2 must
    // settle at the same 10 m/s as drag 10, since drag decides how soon the speed is reached, not
    // how high it is.
    const Case cases[] = {
        {36, 1.0f, 10, 10.0f}, {36, 0.5f, 10, 2.5f}, {20, 1.0f, 10, 20 / 3.6f}, {36, 1.0f, 2, 10.0f}, {36, 0, 10, 0},
    };
    for (const Case& c : cases) {
        body->SetVelocity({0, 0, 0});
        move->nomalDrag = c.drag;
        move->nomalSpeed = c.kmph;
        move->NormalSpeedSet();
        move->inputVector = {c.length, 0, 0};
        // With drag 2 the gap to the final speed shrinks by about e^-2 each second. After 2 s some
        // 0.18 m/s of 10 would be missing, more than the tolerance of 0.02, so weak drag gets 6 s.
        Run(c.drag < 5 ? 6.0f : 2.0f);
        EXPECT_NEAR(Speed(), c.mps, 0.02f) << c.kmph << " km/h, length " << c.length << ", drag " << c.drag;
    }
}

TEST_F(RigidbodyMoveControllTest, NoDirectionAddsNoForceAndSheStopsByDragAlone) {
    move->inputVector = {0, 0, 0};
    EXPECT_EQ(RigidbodyMoveControll::SettlingForce({0, 0, 0}, 1, 10, 0.02f), (engine::Vector3{0, 0, 0}));
    body->SetVelocity({5, 0, 0});
    Run(1.0f);
    EXPECT_LT(Speed(), 0.01f);
}

TEST_F(RigidbodyMoveControllTest, DeadOrStunnedSheGetsNoPush) {
    move->inputVector = {1, 0, 0};
    // The body starts at rest, so a speed near zero means that no push was given.
    hero->isLife = false;
    Run(0.5f);
    EXPECT_LT(Speed(), 0.01f);
    hero->isLife = true;
    hero->blackOutTime = 1;
    Run(0.5f);
    EXPECT_LT(Speed(), 0.01f);
    // A negative time means not stunned; the same direction now moves her, so the earlier
    // stillness came from the two conditions.
    hero->blackOutTime = -1;
    Run(0.5f);
    EXPECT_GT(Speed(), 1.0f);
}

TEST_F(RigidbodyMoveControllTest, ADragTooStrongForTheStepIsLimitedNeverDividedByZeroOrReversed) {
    const float dt = engine::Time::FixedDeltaTime();
    // Drag times step is 1, 2 and then huge: one minus that product is zero at the first and
    // negative from the second on.
    for (float drag : {1.0f / dt, 2.0f / dt, 1e30f}) {
        const engine::Vector3 f = RigidbodyMoveControll::SettlingForce({10, 0, 0}, 1, drag, dt);
        EXPECT_TRUE(std::isfinite(f.x)) << drag;
        EXPECT_GT(f.x, 0) << drag << ": the push points the way she goes";
        // The small margin allows for float rounding in the product.
        EXPECT_LE(RigidbodyMoveControll::UsableDrag(drag, dt) * dt, RigidbodyMoveControll::kMaxDragStep + 1e-6f);
    }
    EXPECT_EQ(RigidbodyMoveControll::UsableDrag(-3, dt), 0);
    EXPECT_EQ(RigidbodyMoveControll::UsableDrag(std::nanf(""), dt), 0);

    move->DragSet(1.0f / dt);
    EXPECT_LT(body->drag * dt, 1.0f) << "the body never gets a drag that stops the law";
    // The full speed is still reached, so the force has to be worked out from the limited drag the
    // body really has.
    move->kmphSpeedSet(36);
    move->inputVector = {1, 0, 0};
    Run(1.0f);
    EXPECT_TRUE(std::isfinite(body->velocity().x));
    EXPECT_NEAR(Speed(), 10.0f, 0.05f);
}

}  // namespace
