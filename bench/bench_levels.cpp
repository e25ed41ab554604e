// The stat formulas run per hit and per enemy spawn, and a battle gain at every
// chain end: each must cost a handful of nanoseconds and allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "game/data/LevelManeger.h"

namespace {

struct Scene {
    Scene() {
        lm = e.world().CreateGameObject("LevelManeger")->AddComponent<LevelManeger>();
        lm->AttackPowerHealthDouble = 1;
        lm->SPgetDouble = 1;
        lm->playerBaseLavel = 250;
        lm->playerAvanceWeaponLavel = 180;
        lm->playerWeaponInitPower = 42.5f;
        lm->LevelManegerInit(240);
    }
    engine::Engine e;
    LevelManeger* lm = nullptr;
};

void BM_HeroineDamage(benchmark::State& state) {
    Scene s;
    float a = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.lm->PlayerToEnemyDamage(a));
        a += 0.001f;
    }
}
BENCHMARK(BM_HeroineDamage);

void BM_EnemyStats(benchmark::State& state) {
    Scene s;
    int64_t level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.lm->EnemyHpGetBaseLevel(level, 350.0f));
        benchmark::DoNotOptimize(s.lm->EnemyAttackPowGetBaseLevel(level, 35.0f));
        level = level % 9999 + 1;
    }
}
BENCHMARK(BM_EnemyStats);

// A chain reward with the level-up loop; the pool is reset now and then so
// that level-ups keep happening.
void BM_BattleGain(benchmark::State& state) {
    Scene s;
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.lm->ExpSPpointAdd(3, 25, 1));
        if (++n % 1024 == 0) {
            s.lm->playerBaseLavel = 250;
            s.lm->totalSPExpPoint = 0;
        }
    }
}
BENCHMARK(BM_BattleGain);

}  // namespace
