#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"

namespace {
struct Bob : engine::Component {
    float t = 0;
    void Update() override {
        t += engine::Time::DeltaTime();
        transform()->SetLocalPosition({0, t, 0});
    }
};
}  // namespace

// One frame of a world with 10,000 objects, each with one updating component.
static void BM_Frame10kObjects(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 10000; ++i) e.world().CreateGameObject("o")->AddComponent<Bob>();
    e.Step(1.0f / 60);
    for (auto _ : state) e.Step(1.0f / 60);
}
BENCHMARK(BM_Frame10kObjects)->Unit(benchmark::kMicrosecond);

namespace {
struct Chip : engine::Component {};
struct Foe : engine::Component {};
}  // namespace

// Finding the 30 enemies of a room among 2,000 objects of floor chips, each with
// a few components, as the demonstration's kill does every half second.
static void BM_FindObjectsOfType(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* o = e.world().CreateGameObject("chip");
        o->AddComponent<Chip>();
        o->AddComponent<Bob>();
    }
    for (int i = 0; i < 30; ++i) e.world().CreateGameObject("foe")->AddComponent<Foe>();
    size_t found = 0;
    for (auto _ : state) found += e.world().FindObjectsOfType<Foe>().size();
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_FindObjectsOfType)->Unit(benchmark::kMicrosecond);

// A frame of a world of 10,000 objects in which a few short-lived ones come
// and go, as hit sparks do: the destroy pass costs what it destroys, not what
// the world holds.
static void BM_FrameDestroyingAFewAmong10k(benchmark::State& state) {
    engine::Engine e;
    engine::World& w = e.world();
    for (int i = 0; i < 10000; ++i) w.CreateGameObject("chip");
    std::vector<engine::GameObject*> sparks;
    e.Step(1.0f / 60);
    for (auto _ : state) {
        for (engine::GameObject* s : sparks) w.Destroy(s);
        sparks.clear();
        for (int i = 0; i < 4; ++i) sparks.push_back(w.CreateGameObject("spark"));
        e.Step(1.0f / 60);
    }
}
BENCHMARK(BM_FrameDestroyingAFewAmong10k)->Unit(benchmark::kMicrosecond);
