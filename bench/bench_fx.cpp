// The effect and sound managers: one frame of the effect manager with its rings
// full (299 effect requests, the most the ring of 300 holds, and 49 new damage
// numbers with all 50 running), one frame of 30 enemy gauges, and starting the
// game's sound set (every clip loaded), on the shipped assets and the headless
// devices. The frames report the heap allocations they made ("allocs" per
// iteration), which once warm must be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/HitDamageText.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocs{0};
}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The cameras as the main scene has them, the flow master and the two managers.
struct FxWorld {
    engine::Engine engine;
    EffectManeger* fx = nullptr;
    GameMaster* hub = nullptr;
    std::vector<engine::GameObject*> enemies;

    FxWorld() {
        engine::Log::SetEnabled(false);
        engine::World& w = engine.world();
        engine::GameObject* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 8, -10});
        cam->transform()->SetForward(engine::Vector3{0, -8, 10});
        cam->AddComponent<engine::Camera>();
        engine::GameObject* fxCam = w.CreateGameObject("TapEffectObjCamera");
        fxCam->transform()->SetPosition(EffectManeger::kEffectCameraPosition);
        auto* view = fxCam->AddComponent<engine::Camera>();
        view->orthographic = true;
        view->orthographicSize = EffectManeger::kEffectCameraSize;
        hub = w.CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        w.CreateGameObject("AudioManeger")->AddComponent<AudioManeger>();
        fx = w.CreateGameObject("EffectManeger")->AddComponent<EffectManeger>();
        engine.Step(1.0f / 60);
        fx->HitDamegeTextObjInit();
        for (int i = 0; i < 50; ++i) {
            engine::GameObject* e = w.CreateGameObject("Enemy");
            e->transform()->SetPosition({static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) * 2});
            enemies.push_back(e);
        }
        engine.Step(1.0f / 60);
    }
    // The pooled particles of earlier frames would otherwise fill every system to its
    // maximum, after which emitting costs nothing.
    void ClearParticles() {
        for (auto& entry : fx->particleObjectBuffer)
            for (int i = 0; i < entry.systemCount; ++i)
                if (engine::ParticleSystem* ps = entry.particleComponents[static_cast<size_t>(i)].Get()) ps->Clear();
    }
};

constexpr const char* kHitNames[] = {
    "HitEffect1Flash", "HitEffect4Flash",   "Spark", "slash", "AttackMarkerEffectOverLayer", "heailngRitualSmall",
    "DREffect",        "AttackCanselEffect"};

// A full ring: 300 requests between two drains would lap it and show none.
void Requests(FxWorld& world, int frame) {
    for (int i = 0; i < EffectManeger::kRingSize - 1; ++i)
        world.fx->EffectObjectQueSet(kHitNames[(i + frame) % 8],
                                     {static_cast<float>(i % 9) - 4, 1, static_cast<float>(i % 7)});
    for (int i = 0; i < EffectManeger::damegePartsCnt - 1; ++i)
        world.fx->PLayerHitDamageQueSet(1234 + i * 98765LL + frame, 1.2f, world.enemies[static_cast<size_t>(i)], i % 5);
}

}  // namespace

// 299 effect requests drained (looked up, projected into the effect camera,
// emitted) and 49 damage numbers started, all 50 advanced, in one effect-manager frame.
static void BM_EffectFrame300RequestsAnd50Numbers(benchmark::State& state) {
    FxWorld world;
    int frame = 0;
    // Warm: every ring slot, pool vector and number has met its largest contents.
    for (int i = 0; i < 20; ++i) {
        Requests(world, frame++);
        world.fx->Update();
    }
    long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.ClearParticles();
        state.ResumeTiming();
        g_allocs = 0;
        g_counting = true;
        Requests(world, frame++);
        world.fx->Update();
        g_counting = false;
        allocs += g_allocs;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    int particles = 0;
    for (auto& entry : world.fx->particleObjectBuffer)
        for (int i = 0; i < entry.systemCount; ++i)
            if (engine::ParticleSystem* ps = entry.particleComponents[static_cast<size_t>(i)].Get())
                particles += ps->particleCount();
    int running = 0;
    for (auto& n : world.fx->hitDamageSpriteBuffer) running += n && n->isStart ? 1 : 0;
    state.counters["particles"] = particles;
    state.counters["numbers"] = running;
}
BENCHMARK(BM_EffectFrame300RequestsAnd50Numbers)->Unit(benchmark::kMicrosecond);

// 30 enemies' gauges requested and drawn (and the radar fed) in one frame.
static void BM_EnemyGauges30(benchmark::State& state) {
    FxWorld world;
    world.hub->isGamePlay = true;
    auto request = [&world] {
        for (int i = 0; i < 30; ++i) {
            // Some far to the side, so the radar works too.
            const float x = i % 6 == 5 ? 80.0f : static_cast<float>(i % 10) - 5;
            world.fx->EnemyHpGageSet(1.0f - i / 30.0f, x, 1.8f, static_cast<float>(i / 10) * 2, i * 12.0f, i == 0);
        }
    };
    for (int i = 0; i < 10; ++i) {
        request();
        world.fx->Update();
    }
    long allocs = 0;
    for (auto _ : state) {
        g_allocs = 0;
        g_counting = true;
        request();
        world.fx->Update();
        g_counting = false;
        allocs += g_allocs;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnemyGauges30)->Unit(benchmark::kMicrosecond);

// The sound manager's start: the 7 tracks and 202 effects read and prepared.
static void BM_StartTheSoundSet(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto engine = std::make_unique<engine::Engine>();
            AudioManeger* audio = engine->world().CreateGameObject("AudioManeger")->AddComponent<AudioManeger>();
            state.ResumeTiming();
            audio->Start();
            benchmark::DoNotOptimize(audio->seCashDictionary.size());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartTheSoundSet)->Unit(benchmark::kMillisecond);
