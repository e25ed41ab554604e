// Auto play's cost: one whole engine frame of a room battle on the first tower's
// first floor with the heroine in auto play against 30 enemies (their effects,
// damage numbers and HUD data included), and a whole authored tower played
// headless by auto play from its first floor to its boss's result, reported as
// game seconds per wall second (the budget is 500).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/HeadlessPlayer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/DataFolder.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "game/menus/home/OpeningManeger.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TempSave {
    std::filesystem::path dir;
    explicit TempSave(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
        engine::DataFolder::SetPath(dir.string());
    }
    ~TempSave() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

template <typename T>
T* On(const char* name) {
    engine::GameObject* o = engine::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

int LivingEnemies(engine::Engine& e) {
    int n = 0;
    for (EnemyMainAi* ai : e.world().FindObjectsOfType<EnemyMainAi>()) n += ai->isLife;
    return n;
}

}  // namespace

static void BM_RoomBattleFrameAutoPlay30Enemies(benchmark::State& state) {
    TempSave save("vorn-bench-autoplay-room");
    engine::Log::SetEnabled(false);
    engine::EventLog::SetEnabled(false);
    engine::Engine e;
    engine::HeadlessBackend backend;
    backend.Init(e);
    if (!e.scenes().LoadSceneImmediate(e.world(), "Scene/MainScene")) {
        state.SkipWithError("no main scene");
        return;
    }
    GameMaster* hub = On<GameMaster>("GameMaster");
    UIManeger* ui = On<UIManeger>("UIManeger");
    SaveManeger* saves = On<SaveManeger>("SaveManeger");
    if (!hub || !ui || !saves) {
        state.SkipWithError("no managers");
        return;
    }
    for (int i = 0; i < 600 && !(hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty()); ++i) e.Step(kFrame);
    saves->AutoPlayFlag = true;
    hub->waveModeFlag = 1;
    hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
    for (int i = 0; i < 2; ++i) e.Step(kFrame);
    controller* hero = hub->playerObjectNowScript.Get();
    StageMakeManeger* stage = On<StageMakeManeger>("StageMakeManeger");
    if (!hero || !stage) {
        state.SkipWithError("no heroine");
        return;
    }
    // She steps into room 1, whose battle starts; its waves are topped up to 30.
    for (const auto& ref : stage->areaObject) {
        engine::GameObject* room = ref.Get();
        if (!room || room->GetComponent<AreaBlockBaseMain>()->roomNumber != 1) continue;
        const engine::Vector3 c = room->transform()->Position();
        hero->transform()->SetPosition({c.x, 0.05f, c.z});
    }
    for (int i = 0; i < 600 && !hub->battleFlag; ++i) e.Step(kFrame);
    if (!hub->battleFlag || !hub->areaCenterObject) {
        state.SkipWithError("the room battle did not start");
        return;
    }
    for (int i = LivingEnemies(e); i < 30; ++i)
        hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine,0,0.05,0,7,1,0," + std::to_string(i % 12));
    // Every enemy lands and acts; auto play runs from its waiting state.
    for (int i = 0; i < 180; ++i) e.Step(kFrame);
    int minLiving = LivingEnemies(e);
    for (auto _ : state) {
        e.Step(kFrame);
        state.PauseTiming();
        const int living = LivingEnemies(e);
        minLiving = std::min(minLiving, living);
        // Kills are part of a battle, but the count must stay near 30.
        for (int i = living; i < 30; ++i)
            hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine,0,0.05,0,7,1,0," + std::to_string(i % 12));
        state.ResumeTiming();
    }
    const AutoPlayControll* driver = hub->autoPlayControllScript.Get();
    state.counters["auto_play"] = driver && driver->playAutoFlag;
    state.counters["fewest_enemies"] = minLiving;
    backend.Shutdown(e);
}
BENCHMARK(BM_RoomBattleFrameAutoPlay30Enemies)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The whole first authored tower, from start-up to its boss's result, as
// `vornhollow --headless --autoplay` plays it.
static void BM_TowerInAutoPlay(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    bool cleared = true;
    for (auto _ : state) {
        TempSave save("vorn-bench-autoplay-tower");
        engine::Log::SetEnabled(false);
        engine::Engine e;
        engine::HeadlessBackend backend;
        backend.Init(e);
        e.scenes().onSceneLoaded.push_back([&e](const std::string& name) {
            if (name != "Scene/MainScene") return;
            e.world().CreateGameObject("HeadlessPlayer")->AddComponent<HeadlessPlayer>();
        });
        bool clear = false;
        engine::EventLog::SetEnabled(true);
        engine::EventLog::SetSink([&clear](std::string_view line) {
            if (line.rfind("boss result menu ", 0) == 0) clear = true;
        });
        const auto start = std::chrono::steady_clock::now();
        // Nobody watches the film here: the opening goes straight on.
        OpeningManeger::filmShown = false;
        if (!e.scenes().LoadSceneImmediate(e.world(), "Scene/OpeningScene")) {
            state.SkipWithError("no opening scene");
            return;
        }
        int64_t frames = 0;
        while (!e.QuitRequested() && frames < 60 * 60 * 60) {
            e.Step(backend.FrameDelta(e));
            ++frames;
        }
        backend.Shutdown(e);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += static_cast<double>(frames) * kFrame;
        engine::EventLog::SetSink({});
        engine::EventLog::SetEnabled(false);
        cleared = cleared && clear;
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["cleared"] = cleared;
}
BENCHMARK(BM_TowerInAutoPlay)->Unit(benchmark::kMillisecond)->Iterations(3);
