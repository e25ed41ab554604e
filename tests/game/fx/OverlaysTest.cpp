/*
 * Covers what the effect manager draws on top of the game, namely enemy gauges with their radar,
 * lock-on markers, flying souls and option effects, and also its time stop and a component that
 * keeps particles moving while time stands still. A test files a request, runs frames of a
 * sixtieth of a second and then looks at the manager's fields or objects. Those steps keep their
 * length at a time scale of zero, so frame counts stand for real time throughout. Gauges need a
 * running play, which the fixture switches on after the scene has made the hub.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/ScreenSize.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/UnTimeScaleParticleMove.h"
#include "game/player/controller.h"
#include "tests/game/fx/FxScene.h"

namespace {

using fxtest::FxScene;

class OverlaysTest : public FxScene {
protected:
    void SetUp() override {
        FxScene::SetUp();
        hub->isGamePlay = true;
    }
    // Gives null once the gauges have been destroyed. GaugeSprite follows the pointer without
    // asking, so it needs a gauge that exists.
    engine::GameObject* Gauge(int a) { return fx->enemyHpDispObj[static_cast<size_t>(a)].Get(); }
    engine::SpriteRenderer* GaugeSprite(int a) {
        return Gauge(a)->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    int RadarParticles() { return fx->enemyRaderParticleSys->particleCount(); }
    // Makes a heroine and registers her with the manager. The radar takes its directions from her
    // position, and souls end at once when there is no heroine.
    engine::GameObject* Heroine(engine::Vector3 at) {
        engine::GameObject* h = engine.world().CreateGameObject("HeroinePlayer0(Clone)");
        h->transform()->SetPosition(at);
        h->AddComponent<controller>();
        fx->PlayerObjectSet(h);
        return h;
    }
};

TEST_F(OverlaysTest, SeventyGaugesOnTheEffectLayerAndThirtyTwoSprites) {
    ASSERT_EQ(fx->enemyHpGageSprite.size(), 32u);
    for (int a = 0; a < EffectManeger::enemyHpDispObjCnt; ++a) {
        ASSERT_TRUE(Gauge(a));
        EXPECT_FALSE(Gauge(a)->activeSelf());
        EXPECT_EQ(Gauge(a)->layer(), EffectManeger::kEffectLayer);
    }
}

TEST_F(OverlaysTest, AGaugeShowsItsRatioAboveTheEnemyForOneFrame) {
    // Picture 0 is the full gauge and 31 the empty one, so a half lies at 15.5 and takes 15.
    // Ratios beyond the ends are held there, 1.5 as full and -2 as empty, and NaN counts as empty,
    // which keeps the index within the 32 pictures.
    struct Case {
        float hp;
        int sprite;
    } cases[] = {{1, 0}, {0.5f, 15}, {0, 31}, {1.5f, 0}, {-2, 31}, {std::numeric_limits<float>::quiet_NaN(), 31}};
    for (const Case& c : cases) {
        fx->EnemyHpGageSet(c.hp, 0, 1, 2, 30, false);
        Frames(1);
        ASSERT_TRUE(Gauge(0)->activeSelf()) << c.hp;
        EXPECT_EQ(GaugeSprite(0)->sprite, fx->enemyHpGageSprite[static_cast<size_t>(c.sprite)]) << c.hp;
        EXPECT_EQ(Gauge(0)->transform()->LocalScale(), (engine::Vector3{1, 1, 1}));
    }
    // Drawn at the enemy's screen point, far behind the other effects.
    const engine::Vector3 seen = mainCamera->WorldToScreenPoint({0, 1, 2});
    const engine::Vector3 shown = effectCamera->WorldToScreenPoint(Gauge(0)->transform()->Position());
    EXPECT_NEAR(shown.x, seen.x, 0.05f);
    EXPECT_NEAR(shown.y, seen.y, 0.05f);
    // Pooled effects get 10 added to their depth, gauges 160.
    EXPECT_NEAR(shown.z, seen.z + 160, 0.05f);
    // No request this frame: no gauge.
    Frames(1);
    EXPECT_FALSE(Gauge(0)->activeSelf());
}

TEST_F(OverlaysTest, BossesBehindAndOffScreen) {
    Heroine({0, 0, 0});
    // Only just behind: seen from (0, 6, -8) the point is off by (0, -5, -4), and along the view
    // direction (0, -0.6, 0.8) that makes a depth of 3 - 3.2 = -0.2.
    fx->EnemyHpGageSet(1, 0, 1, -12, 0, false);  // behind the camera
    Frames(1);
    EXPECT_FALSE(Gauge(0)->activeSelf());
    // Takes away whatever the first request put on the radar, so the count below covers a single
    // frame.
    fx->enemyRaderParticleSys->Clear();
    fx->EnemyHpGageSet(1, 0, 1, 2, 0, true);     // a boss in view
    fx->EnemyHpGageSet(1, 60, 1, 2, 90, false);  // far to the right
    Frames(1);
    EXPECT_TRUE(Gauge(0)->activeSelf());
    // The last argument of the request marks a boss, whose gauge is twice as wide and half as high
    // again as the plain 1, 1, 1.
    EXPECT_EQ(Gauge(0)->transform()->LocalScale(), (engine::Vector3{2, 1.5f, 2}));
    EXPECT_FALSE(Gauge(1)->activeSelf());
    // Only the one far to the side feeds the radar, one particle a frame, turned by its yaw.
    EXPECT_EQ(RadarParticles(), 1);
    EXPECT_FLOAT_EQ(fx->enemyRaderParticleSys->startRotation.constant(), 90);
    // The radar vector points right, squeezed by height over width in landscape.
    const engine::Vector3 v = effectCamera->WorldToViewportPoint(fx->enemyRaderParticleSys->transform()->Position());
    // (x, z) of the enemy from the heroine, normalised, over 2.75, around (0.5, 0.4).
    const float len = std::hypot(60.0f, 2.0f);
    // With len near 60.03 this comes to 0.5 + 0.363 × 0.5625, about 0.704, and the line below to
    // 0.4 + 0.012, about 0.412. As the direction is normalised, the offset cannot exceed 1 / 2.75,
    // about 0.364, so the mark stays in view however far away the enemy is.
    EXPECT_NEAR(v.x, 0.5f + 60.0f / len / 2.75f * 720.0f / 1280.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.4f + 2.0f / len / 2.75f, 1e-3f);
}

TEST_F(OverlaysTest, NoPlayNoGaugesAndTheQueueIsBounded) {
    hub->isGamePlay = false;
    fx->EnemyHpGageSet(1, 0, 1, 2, 0, false);
    Frames(1);
    EXPECT_FALSE(Gauge(0)->activeSelf());
    // Outside a play the request is still taken off the queue, so it cannot turn up on the first
    // frame of the next play.
    EXPECT_EQ(fx->enemyHpGageQueCnt, 0);
    hub->isGamePlay = true;
    for (int i = 0; i < 130; ++i) fx->EnemyHpGageSet(1, 0, 1, 2, 0, false);
    // Requests beyond the limit are refused, and the whole excess brings one log line.
    EXPECT_EQ(fx->enemyHpGageQueCnt, EffectManeger::kGaugeQueueSize);
    EXPECT_EQ(log.Count("gauge requests in one frame"), 1u);
    Frames(1);
    int shown = 0;
    for (int a = 0; a < EffectManeger::enemyHpDispObjCnt; ++a) shown += Gauge(a)->activeSelf() ? 1 : 0;
    // The requests share one position and are not merged: each takes a gauge until the gauges run
    // out.
    EXPECT_EQ(shown, EffectManeger::enemyHpDispObjCnt);
}

TEST_F(OverlaysTest, EveryResetMakesNewGaugesAndRemovesTheOldOnes) {
    engine::GameObject* old = Gauge(0);
    fx->EffectManegerInit();
    Frames(1);
    // The old pointer is compared and not followed, because its object may be gone by now.
    EXPECT_NE(Gauge(0), old);
    int gauges = 0;
    for (engine::GameObject* o : engine.world().FindGameObjectsWithTag("Untagged"))
        if (o->name() == "EnemyHpGage(Clone)") ++gauges;
    // Hidden ones are not found by tag: count through the manager's own list as well.
    for (int a = 0; a < EffectManeger::enemyHpDispObjCnt; ++a) gauges += Gauge(a) ? 1 : 0;
    EXPECT_EQ(gauges, EffectManeger::enemyHpDispObjCnt);
    // Removes the gauges without making new ones. The handles then read as null, and a later
    // request has to pass over them.
    fx->InfoPartsDestory();
    Frames(1);
    EXPECT_FALSE(Gauge(0));
    fx->EnemyHpGageSet(1, 0, 1, 2, 0, false);
    Frames(1);  // nothing to draw on, nothing breaks
}

TEST_F(OverlaysTest, TenLockOnMarkersThenNone) {
    int taken[EffectManeger::enemyLockMarkerIndexMax];
    for (int i = 0; i < EffectManeger::enemyLockMarkerIndexMax; ++i) {
        taken[i] = fx->EnemyLockOnMakerSet();
        EXPECT_EQ(taken[i], i);
        engine::GameObject* m = fx->enemyLockMarkerArray[static_cast<size_t>(i)].Get();
        EXPECT_TRUE(m->activeSelf());
        EXPECT_EQ(m->transform()->LocalScale(), (engine::Vector3{5, 5, 5}));
        // A marker starts five times its size, at a fixed depth and somewhere within 1.5 units of
        // the centre; the small extra below allows for rounding.
        EXPECT_FLOAT_EQ(m->transform()->LocalPosition().z, 15);
        EXPECT_LE(std::hypot(m->transform()->LocalPosition().x, m->transform()->LocalPosition().y), 1.5f + 1e-4f);
    }
    // With all markers taken the answer is -1, which a caller must not use as an index.
    EXPECT_EQ(fx->EnemyLockOnMakerSet(), -1);
    // It homes in on the centre and spins.
    engine::GameObject* m = fx->enemyLockMarkerArray[3].Get();
    const float spin = fx->enemyLockMarkerArrayTurn[3]->transform()->LocalEulerAngles().z;
    // 245 frames are a little over four seconds, enough for the marker to reach the centre and
    // shrink from 5 to 1.
    Frames(60 * 4 + 5);
    EXPECT_NEAR(m->transform()->LocalPosition().x, 0, 1e-4f);
    EXPECT_NEAR(m->transform()->LocalPosition().y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(m->transform()->LocalScale().x, 1);
    EXPECT_NE(fx->enemyLockMarkerArrayTurn[3]->transform()->LocalEulerAngles().z, spin);
    fx->EnemyLockOnMakerReset(3);
    // Numbers outside the array are ignored, so the -1 of a failed request can be handed back
    // without a test.
    fx->EnemyLockOnMakerReset(-1);
    fx->EnemyLockOnMakerReset(99);
    EXPECT_FALSE(m->activeSelf());
    // Marker 3 is the only free one, so it is handed out again.
    EXPECT_EQ(fx->EnemyLockOnMakerSet(), 3);
}

TEST_F(OverlaysTest, SoulsFlyToTheAttackMarkerAndEndThere) {
    engine::GameObject* heroine = Heroine({0, 0, 0});
    engine::GameObject* marker = engine.world().CreateGameObject("AttackMarker", heroine->transform());
    // At the height of the soul below, so the distance is exactly 9 along x.
    marker->transform()->SetLocalPosition({0, 1, 0});
    heroine->GetComponent<controller>()->AttackMarkerObj = marker;
    const int star = fx->EffectObjectNumberGet("ExpStar");
    ASSERT_GE(star, 0);
    engine::ParticleSystem* starSystem =
        fx->particleObjectBuffer[static_cast<size_t>(star)].particleComponents[0].Get();
    // Anything the system already shows would be counted with the soul's particle.
    starSystem->Clear();
    fx->BloodSoulEffectSet({9, 1, 0});  // 9 units away: 18 a second, half a second
    EXPECT_TRUE(fx->bloodSoulEffectBuffer[0].life);
    EXPECT_EQ(fx->bloodSoulEffectBuffer[0].effectNo, star);
    Frames(1);
    EXPECT_EQ(starSystem->particleCount(), 1);  // shown where it was, then moved
    EXPECT_NEAR(fx->bloodSoulEffectBuffer[0].position.x, 9 - 18.0f / 60, 1e-4f);
    int frames = 1;
    // The limit of 200 ends the loop should the soul never arrive.
    while (fx->bloodSoulEffectBuffer[0].life && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(fx->bloodSoulEffectBuffer[0].life);
    // At 18 / 60 = 0.3 units a frame, the 9 units take 30 frames. The bounds leave room for
    // rounding and for ending slightly short of the marker.
    EXPECT_LE(frames, 31);
    EXPECT_GE(frames, 27);
}

TEST_F(OverlaysTest, FiftySoulsAtMostAndNoneWithoutAHeroine) {
    // Five more than there are slots. No frame runs in between, so none can finish and free its
    // slot.
    for (int i = 0; i < EffectManeger::kBloodSouls + 5; ++i) fx->BloodSoulEffectSet({100, 0, 0});
    int alive = 0;
    for (const auto& s : fx->bloodSoulEffectBuffer) alive += s.life ? 1 : 0;
    EXPECT_EQ(alive, EffectManeger::kBloodSouls);
    Frames(1);  // no heroine of a play: the souls have nowhere to go
    for (const auto& s : fx->bloodSoulEffectBuffer) EXPECT_FALSE(s.life);
}

TEST_F(OverlaysTest, OptionEffectsSitUnderTheirParentForTheirLifetime) {
    engine::GameObject* parent = engine.world().CreateGameObject("Enemy");
    parent->transform()->SetPosition({5, 0, 5});
    fx->OptionEffectSet(0, {0, 4.7f, 3}, {0, -130.9512f, 180}, 1, parent, 1.0f);
    ASSERT_EQ(parent->transform()->ChildCount(), 1u);
    engine::Transform* flare = parent->transform()->GetChild(0);
    // The position is taken relative to the parent: it reads back unchanged although the parent
    // stands at (5, 0, 5).
    EXPECT_EQ(flare->LocalPosition(), (engine::Vector3{0, 4.7f, 3}));
    fx->OptionEffectSet(7, {0, 0, 0}, {0, 0, 0}, 1, parent, 1.0f);  // no such effect
    fx->OptionEffectSet(-1, {0, 0, 0}, {0, 0, 0}, 1, parent, 1.0f);
    EXPECT_EQ(log.Count("no option effect number"), 2u);
    // One second is 60 frames; two more leave time for the removal.
    Frames(62);
    EXPECT_EQ(parent->transform()->ChildCount(), 0u);
}

TEST_F(OverlaysTest, TheTimeStopHoldsTheGameForItsRealTime) {
    engine::GameObject* effect = engine.world().CreateGameObject("SpecialMoveAttackEffect");
    auto* ps = effect->AddComponent<engine::ParticleSystem>();
    ps->duration = 2;
    ps->looping = false;
    ps->rateOverTime = 30;
    // Longer than the whole test, so no particle dies and the count measures how far the system
    // has been simulated.
    ps->startLifetime = 5;
    engine::Time::SetTimeScale(1);
    // The second number is the length of the stop in real seconds: time still stands after 30
    // frames and runs again after 61.
    fx->TimeScaleZeroEffectInit(0.7f, 1.0f, effect);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // Serves as a probe: the request stays in the ring for as long as the manager's normal work is
    // held.
    fx->EffectObjectQueSet("Spark", {0, 0, 0});
    Frames(30);
    // The effect plays on by hand: half a second of it, 30 a second.
    EXPECT_NEAR(ps->particleCount(), 15, 2);
    EXPECT_NE(fx->cnt, fx->effectObjectQueIndex);  // nothing else moves
    Frames(31);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(fx->stopEffectParticleMoveFlag);
    Frames(1);
    EXPECT_EQ(fx->cnt, fx->effectObjectQueIndex);
}

TEST_F(OverlaysTest, ASecondStopDuringTheFirstGivesBackTheScaleOfBefore) {
    engine::Time::SetTimeScale(0.5f);
    fx->TimeScaleZeroEffectInit(0.7f, 1.0f, nullptr);
    Frames(20);
    fx->TimeScaleZeroEffectInit(0.7f, 1.0f, nullptr);  // restarts; the stored scale stays 0.5
    // Frame 70 after the first start but 50 after the second, about 0.83 seconds. The scale of 0
    // shows that the second call began the full second anew; 15 frames later, at about 1.08
    // seconds, it is over.
    Frames(50);
    EXPECT_EQ(engine::Time::TimeScale(), 0);  // 1 s from the second start
    Frames(15);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(fx->stopEffectParticleMoveFlag);
}

TEST_F(OverlaysTest, AStopEndedByAResumeDoesNotWakeAtTheNextPause) {
    fx->TimeScaleZeroEffectInit(0.7f, 1.0f, nullptr);
    Frames(10);
    engine::Time::SetTimeScale(1);  // the pause menu closes during the stop
    Frames(1);
    // A scale other than 0 during a stop cancels it. Were the flag still set, the rest of the stop
    // would run down in the next pause and start the game; the 120 frames below are twice its
    // length.
    EXPECT_FALSE(fx->stopEffectParticleMoveFlag);
    engine::Time::SetTimeScale(0);  // the pause menu opens again
    Frames(120);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(OverlaysTest, AStopWithinThePauseGivesThePauseBack) {
    engine::Time::SetTimeScale(0);  // an item used from the pause menu
    fx->TimeScaleZeroEffectInit(0.6f, 0.6f, nullptr);
    Frames(60);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // The scale before the stop was 0, so it reads 0 whether the stop is over or not. The flag is
    // what shows that it ended, 0.6 seconds being well within the 60 frames.
    EXPECT_FALSE(fx->stopEffectParticleMoveFlag);
}

TEST(UnTimeScaleParticleMoveTest, PastItsDurationASystemMovesOnInsteadOfStartingAgain) {
    engine::Engine engine;
    engine::GameObject* o = engine.world().CreateGameObject("Glow");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->duration = 1;
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 100;
    ps->bursts = {engine::ParticleBurst{0, 10}};
    // Inside the duration the system is brought to the given time, so the burst at 0 is about half
    // a second old afterwards.
    UnTimeScaleParticleMove::SimulateTo(*ps, 0.5f, 1.0f / 60);
    ASSERT_EQ(ps->particleCount(), 10);
    const float age = ps->particles()[0].age;
    EXPECT_NEAR(age, 0.5f, 0.03f);  // born in the first fixed step
    // Hours into a pause: one step from where it is, not hours simulated again.
    UnTimeScaleParticleMove::SimulateTo(*ps, 7200.0f, 1.0f / 60);
    ASSERT_EQ(ps->particleCount(), 10);
    EXPECT_NEAR(ps->particles()[0].age, age + 1.0f / 60, 1e-4f);
}

TEST(UnTimeScaleParticleMoveTest, ItPlaysOnOnlyWhileTheGameStandsStill) {
    engine::Engine engine;
    engine::GameObject* o = engine.world().CreateGameObject("Glow");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->duration = 5;
    ps->rateOverTime = 60;
    ps->startLifetime = 10;
    o->AddComponent<UnTimeScaleParticleMove>();
    engine.Step(1.0f / 60);
    engine::Time::SetTimeScale(0);
    const int before = ps->particleCount();
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
    // Half a second at 60 a second is about 30 new particles; asking for more than 20 leaves a
    // margin.
    EXPECT_GT(ps->particleCount(), before + 20);
    // The time scale is shared by all engines and there is no fixture here to put it back.
    engine::Time::SetTimeScale(1);
}

}  // namespace
