// Enemies and their grid: one route across a full 100 x 100 room with
// obstacles (median and worst of 1,000 random pairs, each request timed on its
// own), and one frame of a room battle with 10, 30 and 100 enemies of the
// shipped kinds running their shipped tables and moving, with the heroine
// walking among them (in a room that grows with them, and in one crowded room).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"

namespace {

engine::GameObject* Block(engine::Engine& e, engine::Vector3 at, engine::Vector3 size, const char* tag = "Untagged") {
    engine::GameObject* o = e.world().CreateGameObject("Block");
    o->SetTag(tag);
    o->transform()->SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
}

// A room of `w` x `d` units centred at the origin, with walls and obstacles
// stamped on the grid (and standing in the world).
void Room(engine::Engine& e, NavigationGridManeger* grid, float w, float d, int obstacles) {
    grid->roomSizeX = w;
    grid->roomSizeY = d;
    grid->roomCenterPosition = {0, 0, 0};
    grid->pStressSize = 6;
    grid->ObstacleListClear();
    grid->NavigationGridInit();
    Block(e, {0, -0.25f, 0}, {w, 0.5f, d}, "Ground");
    Block(e, {-w / 2 + 0.125f, 1.5f, 0}, {0.25f, 3, d});
    Block(e, {w / 2 - 0.125f, 1.5f, 0}, {0.25f, 3, d});
    Block(e, {0, 1.5f, d / 2 - 0.125f}, {w, 3, 0.25f});
    Block(e, {0, 1.5f, -d / 2 + 0.125f}, {w, 3, 0.25f});
    engine::Random::Seed(7);
    for (int i = 0; i < obstacles; ++i) {
        const float sx = engine::Random::Range(2.0f, 6.0f), sz = engine::Random::Range(2.0f, 6.0f);
        const engine::Vector3 at{engine::Random::Range(-w / 2 + 5, w / 2 - 5), 1,
                                 engine::Random::Range(-d / 2 + 5, d / 2 - 5)};
        grid->ObstacleBufferDataSet(1, Block(e, at, {sx, 2, sz}), {sx, sz});
    }
    grid->ObstacleSizeSet(1);
}

}  // namespace

// 1,000 routes between random free points of a 100 x 100 room with 40
// obstacles; the counters give the median and the worst single request.
static void BM_RouteAcrossRoomWithObstacles(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Engine e;
    auto* grid = e.world().CreateGameObject("NavigationGridManeger")->AddComponent<NavigationGridManeger>();
    e.Step(1.0f / 60);
    Room(e, grid, 100, 100, 40);
    engine::Random::Seed(11);
    std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs;
    while (pairs.size() < 1000) {
        const engine::Vector3 a{engine::Random::Range(-48.5f, 48.5f), 0, engine::Random::Range(-48.5f, 48.5f)};
        const engine::Vector3 b{engine::Random::Range(-48.5f, 48.5f), 0, engine::Random::Range(-48.5f, 48.5f)};
        if (grid->MoverPointFree(a) && grid->MoverPointFree(b)) pairs.emplace_back(a, b);
    }
    std::vector<engine::Vector3> route;
    std::vector<double> times(pairs.size());
    double median = 0, worst = 0, sumWorst = 0;
    int rounds = 0;
    for (auto _ : state) {
        // Each pair's cost is the fastest of five runs, so that a run the
        // machine interrupted does not pass for a slow route.
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            double best = 1e18;
            for (int k = 0; k < 5; ++k) {
                const auto t0 = std::chrono::steady_clock::now();
                grid->NavigationGridRouteGet(pairs[i].first, pairs[i].second, route);
                const auto t1 = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(route.data());
                best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
            times[i] = best;
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        median += sorted[sorted.size() / 2];
        worst = std::max(worst, sorted.back());
        sumWorst += sorted.back();
        ++rounds;
    }
    state.counters["median_us"] = median / rounds;
    state.counters["worst_us"] = worst;
    state.counters["mean_worst_us"] = sumWorst / rounds;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()) * 5);
}
BENCHMARK(BM_RouteAcrossRoomWithObstacles)->Unit(benchmark::kMillisecond);

// One frame of a room battle: `count` enemies of the shipped kinds, landed and
// acting by their shipped tables, the heroine walking a circle among them.
static void EnemyFrame(benchmark::State& state, int count, float w, float d) {
    engine::Log::SetEnabled(false);
    engine::Engine e;
    auto* hub = e.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
    hub->SetEnabled(false);
    auto* grid = e.world().CreateGameObject("NavigationGridManeger")->AddComponent<NavigationGridManeger>();
    hub->navigationGridManeger = grid;
    engine::GameObject* heroine = e.world().CreateGameObject("Heroine(Clone)");
    heroine->AddComponent<engine::CapsuleCollider>()->height = 1.6f;
    heroine->AddComponent<engine::Rigidbody>()->isKinematic = true;
    hub->playerObjectNow = heroine;
    e.Step(1.0f / 60);
    Room(e, grid, w, d, 4);
    engine::GameObject* room = e.world().CreateGameObject("b1");
    hub->areaCenterObject = room;
    hub->roomSizeX = w;
    hub->roomSizeY = d;
    hub->EnemyActionDataLoad();
    hub->WaveEnemyObjectSet(
        "SkeletonNormalAi,GoblinAi,GazerAi,RockGiantAi,Lich_ChaosAi,Ghost_WeakAi,VehimorseAi,GargoyleAi,"
        "IceMagicianAi,Gazer_DarkAi");
    engine::Random::Seed(3);
    for (int i = 0; i < count; ++i) {
        const float x = engine::Random::Range(-w / 2 + 3, w / 2 - 3), z = engine::Random::Range(-d / 2 + 3, d / 2 - 3);
        if (!grid->MoverPointFree({x, 0, z})) {
            --i;
            continue;
        }
        hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine," + std::to_string(x) + ",0.05," + std::to_string(z) +
                                   ",0,1," + std::to_string(i % 10) + "," + std::to_string(i % 12));
    }
    float angle = 0;
    auto frame = [&] {
        angle += 0.6f / 60;
        heroine->transform()->SetPosition({std::sin(angle) * w / 5, 0, std::cos(angle) * d / 5});
        e.Step(1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) frame();  // every enemy lands and starts acting
    for (auto _ : state) frame();
    int acting = 0;
    for (engine::Transform* t : room->transform()->Children())
        if (auto* ai = t->gameObject()->GetComponent<EnemyMainAi>())
            acting += ai->isLife && ai->actionType != EnemyMainAi::kFalling;
    state.counters["enemies_acting"] = acting;
}

// The room grows with the enemies (30 in 30 x 24 units), so each enemy has as
// many neighbours at every count: the cost per enemy should stay flat.
static void BM_EnemyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float scale = std::sqrt(static_cast<float>(count) / 30.0f);
    EnemyFrame(state, count, std::round(30 * scale), std::round(24 * scale));
}
BENCHMARK(BM_EnemyFrame)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// All of them in one 30 x 24 room: a crowd, where the bodies' contacts grow
// faster than their number.
static void BM_EnemyFrameCrowd(benchmark::State& state) { EnemyFrame(state, static_cast<int>(state.range(0)), 30, 24); }
BENCHMARK(BM_EnemyFrameCrowd)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);
