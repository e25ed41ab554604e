#pragma once
// The shipped main scene for benchmarks: a save folder of its own under the temp
// folder, logs off, run to the top menu; and the floor rebuild that benchmarks of
// floor building time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "game/flow/GameMaster.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"

namespace benchscene {

constexpr float kFrame = 1.0f / 60.0f;

struct MainSceneBench {
    std::filesystem::path dir;
    engine::Engine engine;
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    explicit MainSceneBench(const char* folder) {
        dir = std::filesystem::temp_directory_path() / folder;
        std::filesystem::create_directories(dir);
        engine::DataFolder::SetPath(dir.string());
        engine::Log::SetEnabled(false);
        engine::EventLog::SetEnabled(false);
    }
    MainSceneBench(const MainSceneBench&) = delete;
    MainSceneBench& operator=(const MainSceneBench&) = delete;
    // Loads the main scene and runs it to the top menu.
    bool Boot() {
        if (!engine.scenes().LoadSceneImmediate(engine.world(), "Scene/MainScene")) return false;
        engine::GameObject* hubObj = engine::Find("GameMaster");
        hub = hubObj ? hubObj->GetComponent<GameMaster>() : nullptr;
        engine::GameObject* uiObj = engine::Find("UIManeger");
        ui = uiObj ? uiObj->GetComponent<UIManeger>() : nullptr;
        if (!hub || !ui) return false;
        for (int i = 0; i < 600 && !(hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty()); ++i)
            engine.Step(kFrame);
        return hub->HeroineMenuBackSytheObj != nullptr;
    }
    ~MainSceneBench() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Each iteration takes the floor away as a portal's move does (untimed), then
// builds the floor of `tower`/`area` and steps one frame.
inline void RebuildFloorEachIteration(benchmark::State& state, MainSceneBench& scene, const char* tower,
                                      const char* area) {
    for (auto _ : state) {
        state.PauseTiming();
        scene.ui->FieldObjectDestroy();
        scene.hub->areaCenterObject = nullptr;
        scene.engine.Step(kFrame);
        state.ResumeTiming();
        scene.hub->DungeonPlayinit(tower, area);
        scene.engine.Step(kFrame);
    }
    const StageMakeManeger* stage = scene.hub->stageMakeManegerScript.Get();
    state.counters["rooms"] = stage ? static_cast<double>(stage->areaObject.size()) : 0;
}

}  // namespace benchscene
