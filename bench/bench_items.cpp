/*
 * Times rebuilding the equipment option table and saving the inventory, both in a booted main
 * scene. Each benchmark builds its own LoadedGame, which points the data folder at a new temporary
 * directory before the scene loads, then steps frames until the save reports loaded. That setup
 * stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"

namespace {
// The main scene with the shipped content, run until the save is loaded (a new game in a temp folder).
struct LoadedGame {
    engine::Engine engine;
    std::filesystem::path dir;
    SaveManeger* save = nullptr;
    LoadedGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the buffer must be writable and afterwards
        // holds the real directory name.
        if (mkdtemp(pattern.data())) dir = pattern;
        engine::DataFolder::SetPath(dir.string());
        engine::EventLog::SetEnabled(false);
        engine.scenes().LoadSceneImmediate(engine.world(), "Scene/MainScene");
        // At most 600 steps, ten seconds of game time, so a load that never completes cannot hang
        // the run.
        for (int i = 0; i < 600; ++i) {
            engine.Step(1.0f / 60);
            if (engine::GameObject* o = engine::Find("SaveManeger"))
                if ((save = o->GetComponent<SaveManeger>()) && save->loadCompleteFlag) break;
        }
    }
    ~LoadedGame() {
        std::error_code ec;
        // With the error_code overload a failed removal does not throw out of the destructor.
        std::filesystem::remove_all(dir, ec);
    }
};
}  // namespace

static void BM_OptionValueTableRebuild(benchmark::State& state) {
    LoadedGame game;
    auto* options = engine::Find("SaveManeger")->GetComponent<EquipOptionManeger>();
    if (!options) {
        state.SkipWithError("no option manager");
        return;
    }
    for (auto _ : state) options->EquipOptionAllParameterInit();
}
BENCHMARK(BM_OptionValueTableRebuild)->Unit(benchmark::kMicrosecond);

static void BM_FullInventorySave(benchmark::State& state) {
    LoadedGame game;
    engine::GameObject* o = engine::Find("ItemManeger");
    auto* items = o ? o->GetComponent<ItemManeger>() : nullptr;
    if (!items || !game.save) {
        state.SkipWithError("no item manager");
        return;
    }
    for (auto _ : state) {
        items->InventryDataSave();
        // Flushed in every iteration, so its cost counts towards each save.
        game.save->Store().Flush();
    }
}
BENCHMARK(BM_FullInventorySave)->Unit(benchmark::kMicrosecond);
