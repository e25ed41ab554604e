// Tween throughput: 10,000 tweens started and finished every frame, 10,000
// running at once, and 10,000 replacements a frame. Each benchmark also reports
// heap allocations per frame, which steady play should keep at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements pair malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace engine;

constexpr int Count = 10000;
constexpr float Frame = 1.0f / 60.0f;

struct Scene {
    Engine engine;
    std::vector<Transform*> targets;
    Scene() {
        Log::SetEnabled(false);
        targets.reserve(Count);
        for (int i = 0; i < Count; ++i) targets.push_back(engine.world().CreateGameObject("t")->transform());
        engine.Step(Frame);
    }
};

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_TweenStartAndFinish10k(benchmark::State& state) {
    Scene s;
    int frame = 0;
    auto one = [&] {
        const float x = static_cast<float>(++frame);
        for (Transform* t : s.targets) Tween::LocalMove(t, {x, 0, 0}, Frame).Ease(Ease::OutQuad);
        s.engine.Step(Frame);  // every tween ends within this frame
    };
    for (int i = 0; i < 3; ++i) one();  // warm the pools
    const long before = g_allocations.load();
    for (auto _ : state) one();
    Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_TweenStartAndFinish10k)->Unit(benchmark::kMillisecond);

void BM_TweenRunning10k(benchmark::State& state) {
    Scene s;
    for (Transform* t : s.targets) Tween::Scale(t, 2.0f, 1.0f).Loops(-1, LoopType::Yoyo);
    s.engine.Step(Frame);
    const long before = g_allocations.load();
    for (auto _ : state) s.engine.Step(Frame);
    Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_TweenRunning10k)->Unit(benchmark::kMillisecond);

void BM_TweenReplace10k(benchmark::State& state) {
    Scene s;
    int frame = 0;
    auto one = [&] {
        const float x = static_cast<float>(++frame);
        for (Transform* t : s.targets) Tween::LocalMove(t, {x, 0, 0}, 1.0f);  // replaces last frame's
        s.engine.Step(Frame);
    };
    for (int i = 0; i < 3; ++i) one();
    const long before = g_allocations.load();
    for (auto _ : state) one();
    Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_TweenReplace10k)->Unit(benchmark::kMillisecond);

}  // namespace
