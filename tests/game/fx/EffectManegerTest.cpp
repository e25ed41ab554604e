/*
 * Drives the effect manager's pool and its ring of requests in a small scene, and reads the public
 * fields to see what each call did. EffectObjectEntry fills the pool, EffectObjectQueSet writes a
 * request into the ring, and a running frame emits what waits there; cnt equal to
 * effectObjectQueIndex means that nothing is waiting. EffectObjectSetNow goes past the ring and
 * emits at once. Tests that register entries of their own empty the pool first, because the scene
 * has already filled it with the shipped effects.
 */
#include "engine/core/StrCat.h"
#include "game/fx/EffectManeger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/game/fx/FxScene.h"

namespace {

using fxtest::FxScene;

class EffectManegerTest : public FxScene {
protected:
    // An instance named like a pooled copy, with one particle system per entry of
    // `bursts` (-1: a system without bursts); the first on the root, the rest children.
    engine::GameObject* Instance(const std::string& name, std::initializer_list<int> bursts) {
        // The suffix is part of the lookup: a request for "Spark" finds the object called
        // "Spark(Clone)".
        engine::GameObject* root = engine.world().CreateGameObject(name + "(Clone)");
        bool first = true;
        for (int b : bursts) {
            engine::GameObject* o = first ? root : engine.world().CreateGameObject("part", root->transform());
            first = false;
            auto* ps = o->AddComponent<engine::ParticleSystem>();
            ps->playOnAwake = false;
            // A life of 100 seconds, no speed and no steady rate make the particle count a record
            // of what was emitted. World space leaves those particles in place when the root moves
            // on to the next request.
            ps->startLifetime = 100;
            ps->startSpeed = 0;
            ps->simulationSpace = engine::ParticleSimulationSpace::World;
            ps->rateOverTime = 0;
            if (b >= 0) ps->bursts = {engine::ParticleBurst{0, static_cast<float>(b)}};
            // Added to a live object it started playing at once; pooled effects only emit on request.
            ps->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
        }
        return root;
    }
    // Empties the pool so a test registers its own entries from index 0.
    void FreshPool() {
        for (auto& e : fx->particleObjectBuffer) e = EffectManeger::ParticleObject{};
        // The index is the next slot to be written, so it has to go back together with the
        // entries.
        fx->particleObjectBufferIndex = 0;
    }
    int Particles(engine::GameObject* o) {
        int n = 0;
        for (auto* ps : o->GetComponentsInChildren<engine::ParticleSystem>(true)) n += ps->particleCount();
        return n;
    }
};

TEST_F(EffectManegerTest, TheShippedPoolHoldsEveryEffectTheGameRequests) {
    EXPECT_EQ(fx->particleObjectBufferIndex, 0);  // reset after registration, entries kept
    for (const char* name :
         {"slash", "HitEffect4Flash", "HitEffect1Flash", "AttackCanselEffect", "DREffect", "heailngRitualSmall",
          "AttackMarkerEffectOverLayer", "Spark", "confetti_GetItem", "arcaneFlash_UseItem", "ExpStar"}) {
        const int i = fx->EffectObjectNumberGet(name);
        // Has to stop the test: -1 stands for an unknown name, and the lines below use the number
        // as an index.
        ASSERT_GE(i, 0) << name;
        EXPECT_GT(fx->particleObjectBuffer[i].systemCount, 0) << name;
        EXPECT_GT(fx->particleObjectBuffer[i].emitterCnt[0], 0) << name;
        EXPECT_EQ(fx->particleObjectBuffer[i].object->layer(), EffectManeger::kEffectLayer) << name;
    }
    EXPECT_EQ(log.Count("EffectManeger"), 0u) << (log.lines.empty() ? "" : log.lines.front());
}

TEST_F(EffectManegerTest, BurstCountsFollowTheNearestEarlierSystem) {
    FreshPool();
    fx->EffectObjectEntry(Instance("A", {5, -1, 3}));
    fx->EffectObjectEntry(Instance("B", {-1, 4}));
    const auto& a = fx->particleObjectBuffer[0];
    ASSERT_EQ(a.systemCount, 3);
    EXPECT_EQ(a.emitterCnt[0], 5);
    EXPECT_EQ(a.emitterCnt[1], 5);  // no bursts: the earlier system's count
    EXPECT_EQ(a.emitterCnt[2], 3);
    const auto& b = fx->particleObjectBuffer[1];
    EXPECT_EQ(b.emitterCnt[0], 0);  // nothing earlier to take from
    EXPECT_EQ(b.emitterCnt[1], 4);
}

TEST_F(EffectManegerTest, AnEntryHoldsSixSystemsAndThePoolTwentyFour) {
    FreshPool();
    // Eight systems are offered and the entry is still accepted with the first six. The surplus
    // two bring one log line between them.
    fx->EffectObjectEntry(Instance("Big", {1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(fx->particleObjectBuffer[0].systemCount, EffectManeger::kMaxSystems);
    EXPECT_EQ(log.Count("the first 6 are used"), 1u);
    // Slot 0 already holds "Big", so counting from 1 fills the rest exactly, and "Extra" comes one
    // past the end.
    for (int i = 1; i < EffectManeger::kPoolSize; ++i)
        fx->EffectObjectEntry(Instance(engine::StrCat("E", std::to_string(i)), {1}));
    fx->EffectObjectEntry(Instance("Extra", {1}));
    EXPECT_EQ(fx->particleObjectBufferIndex, EffectManeger::kPoolSize);
    EXPECT_EQ(log.Count("\"Extra(Clone)\" is left out"), 1u);
}

TEST_F(EffectManegerTest, LookupIsByCloneNameAndTheLowerEntryWins) {
    FreshPool();
    fx->EffectObjectEntry(Instance("Twin", {1}));
    fx->EffectObjectEntry(Instance("Twin", {2}));
    // Both objects are called "Twin(Clone)" and the search ends at the first. The suffix is added
    // to the requested name and the whole is compared, so neither "Twin(Clone)" nor the shortened
    // "Twi" finds them.
    EXPECT_EQ(fx->EffectObjectNumberGet("Twin"), 0);
    EXPECT_EQ(fx->EffectObjectNumberGet("Twin(Clone)"), -1);
    EXPECT_EQ(fx->EffectObjectNumberGet("Twi"), -1);
    EXPECT_EQ(fx->EffectObjectNumberGet(""), -1);
    EXPECT_FALSE(EffectManeger::IsCloneOf("(Clone)", "x"));
    // An empty name fits an object called just "(Clone)". No entry here is, which is why the
    // lookup of an empty name above gives -1.
    EXPECT_TRUE(EffectManeger::IsCloneOf("(Clone)", ""));
}

TEST_F(EffectManegerTest, UnknownNamesAreLoggedOnceAndTheDrainGoesOn) {
    FreshPool();
    engine::GameObject* spark = Instance("Spark", {3});
    fx->EffectObjectEntry(spark);
    // The unknown name stands before and after "Spark": a drain that gave up at the first miss
    // would leave Spark's three particles unemitted.
    fx->EffectObjectQueSet("Nowhere", {1, 1, 1});
    fx->EffectObjectQueSet("Spark", {0, 0, 0});
    fx->EffectObjectQueSet("Nowhere", {2, 2, 2});
    fx->EffectObjectSetNow("Nowhere", 0, 0, 0);
    // The nearest invalid numbers on either side of the pool. -1 is also what a failed lookup
    // returns, so it must pass without touching an entry.
    fx->EffectObjectSet(-1, 0, 0, 0);
    fx->EffectObjectSet(EffectManeger::kPoolSize, 0, 0, 0);
    Frames(1);
    EXPECT_EQ(fx->cnt, fx->effectObjectQueIndex);
    EXPECT_EQ(Particles(spark), 3);
    EXPECT_EQ(log.Count("no pooled effect is named \"Nowhere\""), 1u);
}

TEST_F(EffectManegerTest, TheRingKeepsNoCountSoAFullLapLosesItsRequests) {
    FreshPool();
    engine::GameObject* spark = Instance("Spark", {1});
    fx->EffectObjectEntry(spark);
    // With 300 slots, the drain sees just the distance between the two indexes, which is the
    // number queued modulo 300. So 299 requests all show, 300 look like an empty ring and 301 look
    // like one request.
    struct Case {
        int queued;
        int emitted;
    } cases[] = {{1, 1}, {299, 299}, {300, 0}, {301, 1}};
    for (const Case& c : cases) {
        for (auto* ps : spark->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            // Particles of the previous case would still be alive and be counted again. The limit
            // is raised so that 299 of them fit.
            ps->Clear();
            ps->maxParticles = 1000;
        }
        for (int i = 0; i < c.queued; ++i) fx->EffectObjectQueSet("Spark", {static_cast<float>(i), 0, 0});
        Frames(1);
        EXPECT_EQ(Particles(spark), c.emitted) << c.queued << " queued";
        EXPECT_EQ(fx->cnt, fx->effectObjectQueIndex);
    }
}

TEST_F(EffectManegerTest, RequestsMadeDuringAPauseShowOnTheFrameItEnds) {
    FreshPool();
    engine::GameObject* spark = Instance("Spark", {2});
    fx->EffectObjectEntry(spark);
    engine::Time::SetTimeScale(0);
    fx->EffectObjectQueSet("Spark", {1, 0, 2});
    // The request stays in the ring for all three frames: nothing is emitted and the read index
    // stays behind the write index.
    Frames(3);
    EXPECT_EQ(Particles(spark), 0);
    EXPECT_NE(fx->cnt, fx->effectObjectQueIndex);
    // The cameras of the frame that runs again place it.
    mainCamera->transform()->SetPosition({3, 6, -8});
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(Particles(spark), 2);
    // Worked out from the cameras as they stand now. A place fixed at the time of the request
    // would belong to the old camera position and miss this one.
    const engine::Vector3 expected = EffectManeger::EffectCameraProjection(*mainCamera, *effectCamera, {1, 0, 2});
    const engine::Vector3 at = spark->transform()->Position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
}

TEST_F(EffectManegerTest, TheProjectionKeepsTheScreenPointTenUnitsIntoTheEffectView) {
    for (engine::Vector3 world : {engine::Vector3{0, 0, 0}, engine::Vector3{2, 1, 3}, engine::Vector3{-4, 0, 6}}) {
        const engine::Vector3 p = EffectManeger::EffectCameraProjection(*mainCamera, *effectCamera, world);
        const engine::Vector3 seen = mainCamera->WorldToScreenPoint(world);
        const engine::Vector3 shown = effectCamera->WorldToScreenPoint(p);
        EXPECT_NEAR(shown.x, seen.x, 0.01f);
        EXPECT_NEAR(shown.y, seen.y, 0.01f);
        // The z of a screen point is its depth. The world origin lies 10 units from the main
        // camera at (0, 6, -8), straight along its view, so it has to appear 20 units from the
        // effect camera.
        EXPECT_NEAR(shown.z, seen.z + 10.0f, 0.01f);
    }
}

TEST_F(EffectManegerTest, SetNowTakesThePositionAsItIsAndThePoolIsReused) {
    FreshPool();
    // The system without bursts takes over the count of 4, so each call emits 8 particles.
    engine::GameObject* flash = Instance("Flash", {4, -1});
    fx->EffectObjectEntry(flash);
    fx->EffectObjectSetNow("Flash", 7, 8, 9);
    EXPECT_EQ(flash->transform()->Position(), (engine::Vector3{7, 8, 9}));
    fx->EffectObjectSetNow("Flash", 1, 2, 3);
    EXPECT_EQ(flash->transform()->Position(), (engine::Vector3{1, 2, 3}));
    // One instance, both bursts alive where they were emitted: 4 per system, twice.
    EXPECT_EQ(Particles(flash), 16);
}

TEST_F(EffectManegerTest, TheResetDropsPendingRequestsAndKeepsThePool) {
    fx->EffectObjectQueSet("Spark", {0, 0, 0});
    fx->PLayerHitDamageQueSet(5, 1, nullptr, 0);
    // No frame has run since the two requests, so both are still waiting when the reset comes.
    fx->EffectManegerInit();
    EXPECT_EQ(fx->effectObjectQueIndex, 0);
    EXPECT_EQ(fx->cnt, 0);
    EXPECT_EQ(fx->hitDamegeQueIndex, 0);
    EXPECT_GE(fx->EffectObjectNumberGet("Spark"), 0);
}

}  // namespace
