// Animator cost per frame: 1,000 animators with an enemy's controller settled
// in a looping state (where most enemies spend most frames), the same animators
// walking and stopping as the movement code drives them, and the parameter
// writes that code makes every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
using namespace engine;

constexpr int Count = 1000;
constexpr float Frame = 1.0f / 60.0f;

struct Herd {
    Engine engine;
    std::vector<Animator*> animators;
    explicit Herd(int n) {
        Log::SetEnabled(false);
        for (int i = 0; i < n; ++i) {
            auto* a = engine.world().CreateGameObject("Goblin")->AddComponent<Animator>();
            a->SetController("Anim/Enemy/goblin");
            animators.push_back(a);
        }
        for (int i = 0; i < 10; ++i) engine.Step(Frame);
    }
};

void BM_AnimatorSettled1k(benchmark::State& state) {
    Herd h(Count);
    for (auto _ : state) h.engine.Step(Frame);
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_AnimatorSettled1k)->Unit(benchmark::kMicrosecond);

// Every frame each animator is told how it moves, as enemies do; each one
// starts or stops walking once a second, at its own moment.
void BM_AnimatorWalking1k(benchmark::State& state) {
    Herd h(Count);
    const std::string walk = "WalkF", run = "RunF", back = "BackWalkF";
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < h.animators.size(); ++i) {
            Animator* a = h.animators[i];
            const bool walking = ((frame + static_cast<long>(i)) / 60) % 2 == 1;
            a->SetBool(back, false);
            a->SetBool(walk, walking);
            a->SetBool(run, false);
        }
        h.engine.Step(Frame);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_AnimatorWalking1k)->Unit(benchmark::kMicrosecond);

void BM_AnimatorSetBool(benchmark::State& state) {
    Herd h(1);
    Animator* a = h.animators[0];
    const std::string names[] = {"BackWalkF", "WalkF", "RunF", "RightSideStep", "LeftSideStep"};
    bool on = false;
    for (auto _ : state) {
        on = !on;
        for (const std::string& n : names) a->SetBool(n, on);
        benchmark::DoNotOptimize(a);
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_AnimatorSetBool);

}  // namespace
