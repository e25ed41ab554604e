// What loading costs: every template of the game read and checked from its
// file, a floor's worth of chips instantiated from one template, a tower floor
// built in the main scene (stage data read, chips, rooms and doors made and
// filed, one frame for them to start), and the main scene booted to the top menu.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/DataFolder.h"
#include "game/flow/GameMaster.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "bench/MainSceneBench.h"

namespace {

using benchscene::kFrame;
constexpr const char* kFloorChip = "Prefab/StageChipPrefab/Ruins/FloorOpen";

struct QuietLogs {
    QuietLogs() {
        engine::Log::SetEnabled(false);
        engine::EventLog::SetEnabled(false);
    }
};

// Every template of the game, parsed and checked from its text.
void BM_LoadEveryTemplate(benchmark::State& state) {
    QuietLogs quiet;
    engine::Engine engine;  // the component types the templates name
    const std::vector<std::string> paths = engine::Resources::Get().List(engine::Resources::Kind::Template);
    size_t loaded = 0;
    for (auto _ : state) {
        engine::Template::ClearCache();
        loaded = 0;
        for (const std::string& p : paths) loaded += engine::Template::Load(p) ? 1 : 0;
    }
    state.counters["templates"] = static_cast<double>(loaded);
}
BENCHMARK(BM_LoadEveryTemplate)->Unit(benchmark::kMillisecond);

// 1,600 copies of one floor chip (a 40 x 40 floor), then the world cleared.
void BM_InstantiateFloorChips(benchmark::State& state) {
    QuietLogs quiet;
    engine::Engine engine;
    auto chip = engine::Template::Load(kFloorChip);
    if (!chip) {
        state.SkipWithError("no floor chip template");
        return;
    }
    std::vector<engine::GameObject*> made;
    made.reserve(1600);
    for (auto _ : state) {
        made.clear();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                made.push_back(chip->Instantiate(engine.world(), engine::Vector3{x * 5.0f, 0, -y * 5.0f},
                                                 engine::math::Identity()));
        state.PauseTiming();
        for (engine::GameObject* o : made) engine::Destroy(o);
        engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_InstantiateFloorChips)->Unit(benchmark::kMillisecond);

// The first floor of the ruined spire built again and again in one main scene.
void BM_TowerFloorBuild(benchmark::State& state) {
    QuietLogs quiet;
    benchscene::MainSceneBench scene("vorn-bench-loading-floor");
    if (!scene.Boot()) {
        state.SkipWithError("the main scene did not reach the top menu");
        return;
    }
    benchscene::RebuildFloorEachIteration(state, scene, "RuinedSpire", "Area1");
}
BENCHMARK(BM_TowerFloorBuild)->Unit(benchmark::kMillisecond);

// A fresh engine through the main scene to the top menu, templates read anew.
void BM_BootToTopMenu(benchmark::State& state) {
    QuietLogs quiet;
    for (auto _ : state) {
        engine::Template::ClearCache();
        auto scene = std::make_unique<benchscene::MainSceneBench>("vorn-bench-loading-boot");
        if (!scene->Boot()) {
            state.SkipWithError("the main scene did not reach the top menu");
            return;
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootToTopMenu)->Unit(benchmark::kMillisecond);

}  // namespace
