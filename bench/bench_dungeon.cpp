// The random dungeon's cost: floors generated per second on one core (the
// layout, its floor and object grids and wave lines, with every floor checked),
// and the time from a new random floor to a built, playable one in the main
// scene: the generator, the wave script and door records, every chip, room and
// door instantiated and filed, and one frame for them to start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "game/flow/GameMaster.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "bench/MainSceneBench.h"

namespace {

using benchscene::kFrame;

RandomDungeonMaker::Settings Catacomb() {
    RandomDungeonMaker::Settings s;
    s.portalChipID = "14";
    s.treasureBoxChipID = "16";
    s.treasureBoxList = "0/1/2";
    s.enemyList = "RandomDungeonEnemyList,SkeletonNormalAi,Ghost_WeakAi,Lich_ChaosAi,GoblinAi,";
    s.goalAreaNo = 2;
    s.dungeon = "SoulCatacomb";
    s.towerLabel = "Soul-Eater Catacombs";
    s.bossLabel = "Boss Chamber";
    return s;
}

void BM_RandomFloorsGenerated(benchmark::State& state) {
    engine::Engine engine;
    auto* maker = engine.world().CreateGameObject("StageMakeManeger")->AddComponent<RandomDungeonMaker>();
    const RandomDungeonMaker::Settings s = Catacomb();
    uint64_t seed = 1;
    for (auto _ : state) {
        const bool made = maker->Generate(s, seed++);
        benchmark::DoNotOptimize(made);
        benchmark::DoNotOptimize(maker->randomStageMakeBuffer[1][1].data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["floors/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomFloorsGenerated);

// The main scene on the first random floor of the catacombs.
struct Scene : benchscene::MainSceneBench {
    bool ok = false;
    Scene() : MainSceneBench("vorn-bench-dungeon") {
        if (!Boot()) return;
        hub->waveModeFlag = 1;
        hub->SurvivalModeStart("SoulCatacomb", "RandomArea", 10);
        engine.Step(kFrame);
        ok = hub->RandomDungeonMakerScript && hub->RandomDungeonMakerScript->floorMade;
    }
};

// The floor before goes as a portal's move removes it, then the next is made and built.
void BM_RandomFloorToPlayableFloor(benchmark::State& state) {
    Scene scene;
    if (!scene.ok) {
        state.SkipWithError("the catacombs' first random floor was not built");
        return;
    }
    benchscene::RebuildFloorEachIteration(state, scene, "SoulCatacomb", "RandomArea");
}
BENCHMARK(BM_RandomFloorToPlayableFloor)->Unit(benchmark::kMillisecond);

}  // namespace
