/*
 * Drives particle systems through fixed engine steps or Simulate and checks how many particles
 * live, where they are and how they look. Counts come from bursts, a rate over time or direct Emit
 * calls, and shrink through lifetime, Clear or Stop. Most tests start from a system that emits
 * nothing by itself, so each expected number can be traced to what the test turns on. The rest
 * cover parent and child systems, template fields, reuse after hiding, and repeatable random
 * results.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // A quiet system: no rate, long lives, not playing until asked.
    ParticleSystem* Make(const std::string& name = "FX", Transform* parent = nullptr) {
        auto* p = engine.world().CreateGameObject(name, parent)->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->rateOverTime = 0;
        // Ten seconds outlasts the simulated time of the tests that keep this value, so their
        // counts fall only through Clear or Stop.
        p->startLifetime = 10;
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, BurstsEmitAndMaxParticlesCaps) {
    ParticleSystem* p = Make();
    p->duration = 1;
    // Burst times sit between frames so float sums of 1/60 cannot tip them either way.
    p->bursts = {{0.0f, MinMaxValue(10), 1, 0.01f, 1}, {0.51f, MinMaxValue(5), 3, 0.1f, 1}};
    p->Play();
    EXPECT_EQ(p->particleCount(), 0) << "nothing before the first step";
    Frames(1);
    EXPECT_EQ(p->particleCount(), 10);
    Frames(30);  // 0.517: the second burst's first cycle
    EXPECT_EQ(p->particleCount(), 15);
    Frames(6);  // 0.617: second cycle
    EXPECT_EQ(p->particleCount(), 20);
    Frames(6);  // 0.717: third and last cycle
    EXPECT_EQ(p->particleCount(), 25);
    Frames(20);  // 1.05: looped, the first burst fired again
    EXPECT_EQ(p->particleCount(), 35);

    p->maxParticles = 38;
    // From 35 particles only 3 of the 10 fit under the cap of 38.
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 38);
    p->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, RateLifetimeAndNonLoopingEnd) {
    ParticleSystem* p = Make();
    p->looping = false;
    p->duration = 1;
    p->rateOverTime = 30;
    p->startLifetime = 0.5f;
    p->Play();
    Frames(30);  // 0.5 s
    // 30 per second for 0.5 s is 15. The slack of one allows for float sums that put a particle on
    // either side of the frame.
    EXPECT_NEAR(p->particleCount(), 15, 1);
    Frames(30);  // 1.0 s: emission ends; the oldest have died
    EXPECT_FALSE(p->isEmitting());
    // Emission has ended, but the system counts as alive while particles remain.
    EXPECT_TRUE(p->IsAlive());
    EXPECT_LE(p->particleCount(), 16);
    // The last particles are born by 1.0 s and live 0.5 s. 31 frames are 0.517 s, just enough to
    // outlast them, and the system then ends without a Stop call.
    Frames(31);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, SimulateIsRepeatableAndPauses) {
    ParticleSystem* p = Make();
    p->rateOverTime = 10;
    p->startSpeed = MinMaxValue::Between(1, 3);
    p->shape.type = ParticleShapeType::Sphere;
    // By default Simulate starts over, runs the given time at once and leaves the system paused:
    // 10 per second for 1 s gives 10 particles.
    p->Simulate(1.0f);
    EXPECT_EQ(p->particleCount(), 10);
    EXPECT_TRUE(p->isPaused());
    const std::vector<Particle> first = p->particles();
    Frames(10);
    EXPECT_EQ(p->particleCount(), 10) << "paused after Simulate";
    p->Simulate(1.0f);
    ASSERT_EQ(p->particles().size(), first.size());
    // Positions must match exactly, although speed and direction are random, because a restart
    // repeats the same random sequence.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(p->particles()[i].position, first[i].position);
    // The last argument turns the restart off, so 0.5 s more adds 5 to the 10 already there.
    p->Simulate(0.5f, true, false);  // onwards from where it stood
    EXPECT_EQ(p->particleCount(), 15);
    p->Play();
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleSystemTest, SizeAndColourOverLifetime) {
    ParticleSystem* p = Make();
    p->startLifetime = 2;
    p->startSize = 2;
    p->startSpeed = 0;
    p->sizeOverLifetimeEnabled = true;
    p->sizeOverLifetime = LifetimeCurve({{0, 0.5f}, {1, 1}});
    p->colorOverLifetimeEnabled = true;
    p->colorOverLifetimeStart = Color::White();
    p->colorOverLifetimeEnd = Color{1, 1, 1, 0};
    p->Emit(1);
    ASSERT_EQ(p->particleCount(), 1);
    // At birth the curve gives 0.5, so the start size of 2 shows as 1.
    EXPECT_FLOAT_EQ(p->particles()[0].size, 1.0f);
    // Continues without a restart, which would discard the emitted particle. After 1 s of a 2 s
    // life the curve gives 0.75, so the size is 1.5 and alpha has faded to 0.5.
    p->Simulate(1.0f, true, false);
    ASSERT_EQ(p->particleCount(), 1);
    EXPECT_NEAR(p->particles()[0].size, 1.5f, 1e-4f);
    EXPECT_NEAR(p->particles()[0].color.a, 0.5f, 1e-4f);

    // Times outside 0 to 1 hold the end values. Between the keys the curve is linear: at 0.25 it
    // is 0.5 + 0.25 * 0.5 = 0.625.
    struct Key {
        float t, v;
    } table[] = {{-1, 0.5f}, {0, 0.5f}, {0.25f, 0.625f}, {1, 1}, {2, 1}};
    for (const Key& k : table) EXPECT_NEAR(p->sizeOverLifetime.Evaluate(k.t), k.v, 1e-6f);
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
    ParticleSystem* local = Make("Local");
    ParticleSystem* world = Make("World");
    for (ParticleSystem* p : {local, world}) {
        // With no start speed and no shape, gravity alone moves the particles.
        p->startSpeed = 0;
        p->shape.enabled = false;
        p->gravityModifier = 1;
        p->Play();
        p->Emit(1);
    }
    world->simulationSpace = ParticleSimulationSpace::World;
    // The particle emitted in the loop was born in local space, so it is dropped and a new one is
    // emitted under the world setting.
    world->Clear();
    world->Emit(1);
    Frames(60);
    EXPECT_NEAR(local->particles()[0].velocity.y, -ParticleSystem::kGravity, 1e-3f);
    EXPECT_LT(local->particles()[0].position.y, -4.0f);
    // Moving the emitter carries local particles along, not world ones.
    local->transform()->SetPosition({10, 0, 0});
    world->transform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 10.0f, 1e-4f);
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, UnscaledTimeRunsDuringPauseAndChildrenFollow) {
    ParticleSystem* parent = Make("Parent");
    ParticleSystem* child = Make("Child", parent->transform());
    parent->rateOverTime = 60;
    child->rateOverTime = 60;
    child->useUnscaledTime = true;
    parent->Play();  // with children
    EXPECT_TRUE(child->isPlaying());
    // The time scale is static state, so it goes back to 1 below. At 0 the parent emits nothing,
    // while the child on unscaled time emits 60 per second for half a second.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_NEAR(child->particleCount(), 30, 1);
    Time::SetTimeScale(1);
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    Frames(5);
    EXPECT_NEAR(child->particleCount(), 30, 1);
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    parent->Stop(false);
    EXPECT_TRUE(child->isPaused()) << "without children the child is left alone";
}

TEST_F(ParticleSystemTest, TemplateFieldsAndPlayOnAwake) {
    std::string err;
    // A pair such as [1, 2] stands for a random range, also for colours, and a burst may be a
    // short [time, count] array or an object with named fields.
    auto t = Template::Parse("Test/Spark", R"({"name": "Spark", "components": [{"type": "ParticleSystem",
        "duration": 2, "looping": false, "startLifetime": [1, 2], "startSize": 0.3, "startColor": [[1, 0, 0, 1], [1, 1, 0, 1]],
        "rateOverTime": 0, "bursts": [[0, 12], {"time": 0.5, "count": [2, 4], "cycles": 2, "interval": 0.25}],
        "shape": {"type": "cone", "radius": 0.2, "angle": 15}, "simulationSpace": "world",
        "sizeOverLifetime": [[0, 1], [1, 0]], "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0]],
        "maxParticles": 50, "randomSeed": 7, "color": "#FF8000FF", "shader": "additive"}]})",
                             err);
    ASSERT_TRUE(t) << err;
    auto* p = t->Instantiate(engine.world())->GetComponent<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isPlaying()) << "plays on awake by default";
    EXPECT_FALSE(p->looping);
    EXPECT_TRUE(p->startLifetime.random);
    EXPECT_TRUE(p->startColor.random);
    ASSERT_EQ(p->bursts.size(), 2u);
    EXPECT_EQ(p->bursts[1].cycleCount, 2);
    EXPECT_EQ(p->shape.type, ParticleShapeType::Cone);
    EXPECT_EQ(p->simulationSpace, ParticleSimulationSpace::World);
    // Giving a randomSeed in the template switches the automatic seed off.
    EXPECT_FALSE(p->useAutoRandomSeed);
    EXPECT_EQ(p->sharedMaterial()->shader, ShaderKind::Additive);
    Frames(1);
    // One frame reaches the burst at time 0 but not the one at 0.5 s.
    EXPECT_EQ(p->particleCount(), 12);
    // Pooled effects: hidden, they stop and empty; shown again, they start over.
    p->gameObject()->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());
    p->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(p->particleCount(), 12);
}

TEST_F(ParticleSystemTest, SeedsAreDeterministicPerEngine) {
    // Each run has an engine of its own. The second starts after the first has drawn its random
    // numbers, so a generator shared across engines would make the results differ.
    auto run = [] {
        Engine e;
        auto* p = e.world().CreateGameObject("FX")->AddComponent<ParticleSystem>();
        p->shape.type = ParticleShapeType::Sphere;
        for (int i = 0; i < 30; ++i) e.Step(kFrame);
        return p->particles().empty() ? Vector3{} : p->particles().back().position;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
