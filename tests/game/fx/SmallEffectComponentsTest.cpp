/*
 * Tries small effect scripts mostly one by one: a test builds an object, sets the script's public
 * fields, runs frames of a sixtieth of a second and checks the transform, renderer, collider or
 * trail the script works on. Fields are set right after AddComponent, before the first frame, so
 * that the script finds them when it starts. The time scale is shared between tests and is
 * therefore put back to 1 before and after each. Objects that are expected to vanish are held
 * through engine::Ref, which turns false when its object is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/AnimatedLoot.h"
#include "game/fx/ColliderTimerOff.h"
#include "game/fx/ConstantRotation.h"
#include "game/fx/DestorySelf.h"
#include "game/fx/DethExplosionUI.h"
#include "game/fx/EffectPosSet.h"
#include "game/fx/Effect_Destroy.h"
#include "game/fx/ObjMoveFront.h"
#include "game/fx/ObjectTurnY.h"
#include "game/fx/PowerUpItemEffect.h"
#include "game/fx/QuadBlack.h"
#include "game/fx/QuarWhite.h"
#include "game/fx/RandomMovement.h"
#include "game/fx/SelfDestruct.h"
#include "game/fx/TapKeepEffectTexAnimation.h"
#include "game/fx/TrailEffectWait.h"
#include "game/fx/UIeffectContoll.h"
#include "game/fx/UVAnim.h"
#include "game/fx/groundDark.h"
#include "game/fx/upArrows.h"
#include "tests/game/TestSupport.h"

namespace {

class SmallEffectComponentsTest : public gametest::EngineTest {
protected:
    void SetUp() override {
        gametest::EngineTest::SetUp();
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        gametest::EngineTest::TearDown();
    }
    engine::GameObject* Make(const std::string& name = "Effect") { return engine.world().CreateGameObject(name); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
    static bool Alive(const engine::Ref<engine::GameObject>& o) { return static_cast<bool>(o); }
};

TEST_F(SmallEffectComponentsTest, UpArrowsGrowByTheCubeOfTheirSize) {
    engine::GameObject* o = Make();
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    auto* arrows = o->AddComponent<upArrows>();
    arrows->particleSisze = 2;
    // Called by hand, so no frame is needed. It works on the particle system of its own object and
    // switches on a size curve that ends at 2 × 2 × 2 = 8 and begins at half of that.
    arrows->upArrowStart();
    EXPECT_TRUE(ps->sizeOverLifetimeEnabled);
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(0), 4);  // 0.5 × 8
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(1), 8);
}

TEST_F(SmallEffectComponentsTest, TimedRemovals) {
    engine::Ref<engine::GameObject> dark = Make("groundDark");
    dark->AddComponent<groundDark>();
    engine::Ref<engine::GameObject> self = Make("SelfDestruct");
    self->AddComponent<SelfDestruct>()->selfdestruct_in = 1;
    engine::Ref<engine::GameObject> fx = Make("Effect_Destroy");
    fx->AddComponent<Effect_Destroy>()->deathTime = 0.5f;
    engine::Ref<engine::GameObject> repeat = Make("DestorySelf");
    repeat->AddComponent<DestorySelf>()->destoryTime = 0.5f;
    // The checks come after 25, 35, 65 and 305 frames, about 0.42, 0.58, 1.08 and 5.08 seconds.
    // They lie on either side of the delays of 0.5 and 1 set above. groundDark is given no delay
    // here, and its own falls between the last two.
    Frames(25);
    EXPECT_TRUE(Alive(fx));
    EXPECT_TRUE(Alive(repeat));
    Frames(10);
    EXPECT_FALSE(Alive(fx));
    // Asked again every frame, the first request still decides.
    EXPECT_FALSE(Alive(repeat));
    EXPECT_TRUE(Alive(self));
    Frames(30);
    EXPECT_FALSE(Alive(self));
    EXPECT_TRUE(Alive(dark));
    Frames(60 * 4);
    EXPECT_FALSE(Alive(dark));
}

TEST_F(SmallEffectComponentsTest, ACollidersTimerOfBelowZeroSwitchesItOffAtOnce) {
    engine::GameObject* a = Make("A");
    auto* boxA = a->AddComponent<engine::BoxCollider>();
    // A negative time does not mean never: the collider is off after the first frame.
    a->AddComponent<ColliderTimerOff>()->colliderOffTime = -1;
    engine::GameObject* b = Make("B");
    auto* boxB = b->AddComponent<engine::BoxCollider>();
    b->AddComponent<ColliderTimerOff>()->colliderOffTime = 0.25f;
    Frames(1);
    EXPECT_FALSE(boxA->IsEnabled());
    EXPECT_TRUE(boxB->IsEnabled());
    // Makes 16 frames in all, about 0.27 seconds, just past the 0.25 that was set.
    Frames(15);
    EXPECT_FALSE(boxB->IsEnabled());
}

TEST_F(SmallEffectComponentsTest, TurnsAndMoves) {
    engine::GameObject* turnY = Make();
    turnY->AddComponent<ObjectTurnY>()->turnSpeed = 9;  // 90 degrees a second
    engine::GameObject* spin = Make();
    // Read as degrees a second around each axis, so one second gives 60 around z.
    spin->AddComponent<ConstantRotation>()->direction = {0, 0, 60};
    engine::GameObject* black = Make();
    black->AddComponent<QuadBlack>();
    engine::GameObject* white = Make();
    white->AddComponent<QuarWhite>();
    engine::GameObject* front = Make();
    // Faces along x, which shows that the movement follows the object's own forward direction and
    // not the world's z.
    front->transform()->SetForward({1, 0, 0});
    front->AddComponent<ObjMoveFront>();
    engine::GameObject* parent = Make();
    engine::GameObject* held = engine.world().CreateGameObject("Held", parent->transform());
    // The script replaces the local z of 9 with 3 and leaves x and y as they are.
    held->transform()->SetLocalPosition({1, 2, 9});
    held->AddComponent<EffectPosSet>();
    // Exactly one second, so the numbers below are rates per second. One frame at 90 degrees a
    // second is 1.5 degrees, more than the tolerance, so a script that missed its first frame
    // would be noticed.
    Frames(60);
    EXPECT_NEAR(turnY->transform()->LocalEulerAngles().y, 90, 0.5f);
    EXPECT_NEAR(spin->transform()->LocalEulerAngles().z, 60, 0.5f);
    EXPECT_NEAR(black->transform()->EulerAngles().z, 15, 0.5f);
    EXPECT_NEAR(white->transform()->EulerAngles().z, 10, 0.5f);
    EXPECT_NEAR(front->transform()->Position().x, 2, 0.05f);
    EXPECT_EQ(held->transform()->LocalPosition(), (engine::Vector3{1, 2, 3}));
}

TEST_F(SmallEffectComponentsTest, RandomMovementStaysInItsRangeAndSurvivesAZeroStep) {
    engine::GameObject* o = Make();
    // Away from zero, because the range is measured from the place where the object started.
    o->transform()->SetLocalPosition({5, 5, 5});
    auto* m = o->AddComponent<RandomMovement>();
    m->randomRange = 0.5f;
    m->timeStepRange = {0.1f, 0.3f};
    engine::GameObject* zero = Make("Zero");
    auto* z = zero->AddComponent<RandomMovement>();
    // A step of no length must not end in a division that gives infinity or NaN, which would then
    // stay in the position.
    z->timeStepRange = {0, 0};
    // Two seconds with steps of at most 0.3 seconds, so several targets are reached on the way.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const engine::Vector3 p = o->transform()->LocalPosition();
        EXPECT_LE(std::fabs(p.x - 5), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 5), 0.5f + 1e-4f);
        const engine::Vector3 q = zero->transform()->LocalPosition();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    }
}

TEST_F(SmallEffectComponentsTest, TheTapFlipBookStepsEightFramesThreeTimesASecond) {
    engine::GameObject* o = Make();
    auto* r = o->AddComponent<engine::MeshRenderer>();
    o->AddComponent<TapKeepEffectTexAnimation>();
    Frames(1);
    const double t = engine::Time::GameTime();
    // 24 frames a second over 8 frames makes three rounds. For f = 5 the column gives x = 1 × 0.25
    // = 0.25, and y is 1 - 0.5 - 1.25 × 0.5 = -0.125.
    const float f = std::fmod(static_cast<float>(t) * 24.0f, 8.0f);
    EXPECT_NEAR(r->material().mainTextureOffset.x, std::fmod(f, 4.0f) * 0.25f, 1e-5f);
    EXPECT_NEAR(r->material().mainTextureOffset.y, 1.0f - 0.5f - (f / 4.0f) * 0.5f, 1e-5f);
    // A frame is a quarter of the texture wide and half of it high; the minus signs mirror it both
    // ways.
    EXPECT_EQ(r->material().mainTextureScale, (engine::Vector2{-0.25f, -0.5f}));
    // The offset slides on between frames: it keeps the fraction of f.
    const engine::Vector2 a = r->material().mainTextureOffset;
    Frames(1);
    EXPECT_NE(r->material().mainTextureOffset, a);
}

TEST_F(SmallEffectComponentsTest, UvAnimScrollsItsLayer) {
    engine::GameObject* o = Make();
    auto* r = o->AddComponent<engine::MeshRenderer>();
    auto* uv = o->AddComponent<UVAnim>();
    uv->Direction = {1, -0.5f};
    uv->speed = 2;
    Frames(30);
    // Half a second at speed 2 covers the direction once, which gives 1 and -0.5.
    EXPECT_NEAR(uv->dir.x, 1.0f, 1e-4f);
    EXPECT_NEAR(uv->dir.y, -0.5f, 1e-4f);
    // A material without the layer's texture must keep its main offset at zero: the scroll is not
    // meant for the main texture.
    EXPECT_TRUE(r->material().HasProperty("_Layer1Tex") || r->material().mainTextureOffset == engine::Vector2{});
}

TEST_F(SmallEffectComponentsTest, TheTrailWaitsItsTime) {
    engine::GameObject* o = Make();
    auto* trail = o->AddComponent<engine::TrailRenderer>();
    // Off from the start, so that it is the script that switches it on. 10 frames are 0.17
    // seconds, before the wait of 0.2 is over, and 15 are 0.25, after it.
    trail->SetEnabled(false);
    o->AddComponent<TrailEffectWait>()->waitTime = 0.2f;
    Frames(10);
    EXPECT_FALSE(trail->IsEnabled());
    Frames(5);
    EXPECT_TRUE(trail->IsEnabled());
}

TEST_F(SmallEffectComponentsTest, PowerUpTrailsTakeTheEffectsStrength) {
    engine::GameObject* o = Make();
    for (const char* n : {"line1", "line2", "line3"}) {
        engine::GameObject* line = engine.world().CreateGameObject(n, o->transform());
        // The script fills its own line fields from these children, so they have to be there
        // before the Init call.
        auto* t = line->AddComponent<engine::TrailRenderer>();
        t->startWidth = 0.1f;
        t->endWidth = 0.02f;
    }
    auto* p = o->AddComponent<PowerUpItemEffect>();
    p->lineWidth = 3;
    p->AttackPowerUpItemEffectInit();
    // The factor applies to the width the trail had at first. Multiplying the current width would
    // give 0.9 here in place of 0.3.
    p->AttackPowerUpItemEffectInit();  // twice: still three times the authored width
    EXPECT_FLOAT_EQ(p->line2->startWidth, 0.3f);
    EXPECT_FLOAT_EQ(p->line3->endWidth, 0.06f);
}

TEST_F(SmallEffectComponentsTest, LootAnimationsAreSetOnTheFirstFrameAndFrozenWhenAsked) {
    engine::Resources::Get().AddMemory(
        "Animation/Loot", engine::Resources::Kind::AnimController,
        R"({"parameters": [{"name": "Itemspeed", "type": "float"}, {"name": "droptype", "type": "float"},
                           {"name": "drop", "type": "bool"}, {"name": "scale", "type": "bool"},
                           {"name": "rotate", "type": "bool"}, {"name": "updown", "type": "bool"}],
            "states": [{"name": "Drop", "loop": true}]})");
    engine::GameObject* o = Make();
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController("Animation/Loot");
    auto* loot = o->AddComponent<AnimatedLoot>();
    loot->rotate = true;
    loot->speed = 1.5f;
    // The parameters are written when the first frame runs, so the fields and the controller have
    // to be set before it.
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Itemspeed"), 1.5f);
    // Not set by this test: the script starts with it switched on.
    EXPECT_TRUE(animator->GetBool("drop"));
    EXPECT_TRUE(animator->GetBool("rotate"));
    EXPECT_FALSE(animator->GetBool("updown"));
    const float dropType = animator->GetFloat("droptype");
    // The value is not fixed, so just its range can be checked.
    EXPECT_GE(dropType, 0);
    EXPECT_LE(dropType, 1);
    loot->AnimationSpeedZero();
    EXPECT_EQ(animator->speed, 0);
    loot->AnimationPlay();
    EXPECT_EQ(animator->speed, 1);
    loot->AnimationStop();
    // Stopping leaves the speed alone; freezing the picture is the work of AnimationSpeedZero.
    EXPECT_EQ(animator->speed, 1);
}

TEST_F(SmallEffectComponentsTest, TheDeathExplosionCyclesItsEightPicturesAndFlickersAfterASecond) {
    // The pictures belong to this component on a separate object, and the explosion takes them
    // from there.
    engine::GameObject* manager = Make("EffectManeger");
    auto* frames = manager->AddComponent<UIeffectContoll>();
    engine::GameObject* back = Make("DethExplosion");
    back->AddComponent<engine::RectTransform>();
    auto* image = back->AddComponent<engine::Image>();
    auto* explosion = back->AddComponent<DethExplosionUI>();
    // Lies outside the eight pictures and is what the counter holds before any frame has run.
    EXPECT_EQ(explosion->cnt, 99);
    Frames(1);
    for (int i = 0; i < UIeffectContoll::kFrames; ++i)
        EXPECT_FALSE(frames->dethExplisionBackImage[static_cast<size_t>(i)].empty()) << i;
    // Numbers outside 0 to 7 give an empty name and read nothing beyond the array.
    EXPECT_TRUE(frames->GetdethExplisionBackImage(8).empty());
    EXPECT_TRUE(frames->GetdethExplisionBackImage(-1).empty());
    for (int i = 0; i < 10; ++i) {
        // Read before the frame, which shows this picture and then moves the counter on. Ten
        // rounds are more than eight, so the step from 7 back to 0 is passed at least once.
        const int shown = explosion->cnt;
        Frames(1);
        EXPECT_EQ(image->sprite(), frames->GetdethExplisionBackImage(shown));
        EXPECT_EQ(explosion->cnt, (shown + 1) % 8);
    }
    EXPECT_FALSE(explosion->startFlag);
    // Brings the total to 71 frames, about 1.18 seconds. Past the first second the flag is set and
    // the scale varies between 0.8 and 1, with z written as 0.
    Frames(60);
    EXPECT_TRUE(explosion->startFlag);
    EXPECT_GE(back->transform()->LocalScale().x, 0.8f);
    EXPECT_LE(back->transform()->LocalScale().x, 1.0f);
    EXPECT_EQ(back->transform()->LocalScale().z, 0);
}

}  // namespace
