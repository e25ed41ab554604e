#include <benchmark/benchmark.h>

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
