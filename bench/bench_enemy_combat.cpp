// Enemy combat: one frame of a room battle in which 30 enemies of the shipped
// kinds fight a heroine standing among them (swinging, shooting, taking their
// reactions) while 200 projectiles fly over the room; and one frame of a boss
// whose stress layer gathers, triggers and runs its special actions, with ten
// attack markers following it.
#include <benchmark/benchmark.h>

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
#include "engine/resources/Template.h"
#include "game/enemy/BossEnemyAtkMarker.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyRangeWeaponMain.h"
#include "game/enemy/EnemyStressMain.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"

namespace {

engine::GameObject* Block(engine::Engine& e, engine::Vector3 at, engine::Vector3 size, const char* tag = "Untagged") {
    engine::GameObject* o = e.world().CreateGameObject("Block");
    o->SetTag(tag);
    o->transform()->SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
}

// The hub, the grid, a walled room of w x d units and a heroine who holds her
// ground (her controller only keeps her state) with HP enough for the run.
struct Arena {
    engine::Engine e;
    GameMaster* hub = nullptr;
    NavigationGridManeger* grid = nullptr;
    engine::GameObject* heroine = nullptr;
    engine::GameObject* room = nullptr;
    float w, d;

    Arena(float width, float depth) : w(width), d(depth) {
        engine::Log::SetEnabled(false);
        hub = e.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        grid = e.world().CreateGameObject("NavigationGridManeger")->AddComponent<NavigationGridManeger>();
        hub->navigationGridManeger = grid;
        heroine = e.world().CreateGameObject("Heroine(Clone)");
        heroine->SetTag("Player");
        auto* capsule = heroine->AddComponent<engine::CapsuleCollider>();
        capsule->height = 1.6f;
        capsule->center = {0, 0.8f, 0};
        heroine->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* hero = heroine->AddComponent<controller>();
        hero->SetEnabled(false);
        hero->playerHp = hero->playerMaxHp = int64_t{1} << 60;
        hub->playerObjectNow = heroine;
        hub->playerObjectNowScript = hero;
        hub->battleFlag = true;
        e.Step(1.0f / 60);
        grid->roomSizeX = w;
        grid->roomSizeY = d;
        grid->roomCenterPosition = {0, 0, 0};
        grid->pStressSize = 6;
        grid->NavigationGridInit();
        Block(e, {0, -0.25f, 0}, {w, 0.5f, d}, "Ground");
        Block(e, {-w / 2 + 0.125f, 1.5f, 0}, {0.25f, 3, d}, "chip");
        Block(e, {w / 2 - 0.125f, 1.5f, 0}, {0.25f, 3, d}, "chip");
        Block(e, {0, 1.5f, d / 2 - 0.125f}, {w, 3, 0.25f}, "chip");
        Block(e, {0, 1.5f, -d / 2 + 0.125f}, {w, 3, 0.25f}, "chip");
        room = e.world().CreateGameObject("b1");
        hub->areaCenterObject = room;
        hub->roomSizeX = w;
        hub->roomSizeY = d;
        hub->EnemyActionDataLoad();
    }
    void Spawn(int index, float x, float z) {
        hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine," + std::to_string(x) + ",0.05," + std::to_string(z) +
                                   ",0,1," + std::to_string(index) + ",0");
    }
};

}  // namespace

// 30 enemies (swordsmen, goblins, eyes, giants, liches, ice mages) round her,
// landed and fighting by their tables, and 200 bolts flying over the room
// (the ones that leave it come back in at the far side).
static void BM_CombatFrame(benchmark::State& state) {
    const int shotCount = static_cast<int>(state.range(0));
    Arena a(30, 24);
    a.hub->WaveEnemyObjectSet("SkeletonNormalAi,GoblinAi,GazerAi,RockGiantAi,Lich_ChaosAi,IceMagicianAi");
    engine::Random::Seed(5);
    for (int i = 0; i < 30; ++i) {
        const float angle = static_cast<float>(i) * 12.0f * engine::math::Deg2Rad;
        const float r = 3.0f + static_cast<float>(i % 3) * 2.5f;
        a.Spawn(i % 6, std::sin(angle) * r, std::cos(angle) * r * 0.8f);
    }
    auto bolt = engine::Template::Load("Prefab/EnemyWeapon/DarkBolt");
    std::vector<engine::Ref<engine::GameObject>> shots;
    for (int i = 0; i < shotCount; ++i) {
        const engine::Vector3 at{engine::Random::Range(-14.0f, 14.0f), 4.5f, engine::Random::Range(-11.0f, 11.0f)};
        engine::GameObject* s =
            engine::Instantiate(*bolt, at, engine::math::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
        s->GetComponent<EnemyRangeWeaponMain>()->lifeTime = 1e9f;
        shots.emplace_back(s);
    }
    auto frame = [&] {
        a.e.Step(1.0f / 60);
        for (auto& s : shots)
            if (engine::GameObject* o = s.Get()) {
                engine::Vector3 p = o->transform()->Position();
                if (std::fabs(p.x) > 14 || std::fabs(p.z) > 11) {
                    p.x = std::fabs(p.x) > 14 ? -p.x * 0.98f : p.x;
                    p.z = std::fabs(p.z) > 11 ? -p.z * 0.98f : p.z;
                    o->transform()->SetPosition(p);
                }
            }
    };
    for (int i = 0; i < 180; ++i) frame();  // they land and close in
    for (auto _ : state) frame();
    int acting = 0, flying = 0;
    for (engine::Transform* t : a.room->transform()->Children())
        if (auto* ai = t->gameObject()->GetComponent<EnemyMainAi>())
            acting += ai->isLife && ai->actionType != EnemyMainAi::kFalling;
    for (auto& s : shots) flying += static_cast<bool>(s);
    state.counters["enemies_acting"] = acting;
    state.counters["shots_flying"] = flying;
    state.counters["enemy_shots"] =
        static_cast<double>(a.e.world().FindObjectsOfType<EnemyRangeWeaponMain>().size()) - flying;
}
BENCHMARK(BM_CombatFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

// One boss in its room: its stress layer gathers position and attack stress,
// triggers and runs its commands (the shipped colossus's), and ten markers
// follow it. The frame includes the engine's own step.
static void BM_BossStressFrameWith10Markers(benchmark::State& state) {
    Arena a(24, 24);
    a.hub->WaveEnemyObjectSet("RockGiant_G_BossAi_Normal");
    a.Spawn(0, 8, 8);  // near a corner: in the wall's stress band
    for (int i = 0; i < 120; ++i) a.e.Step(1.0f / 60);
    EnemyMainAi* boss = nullptr;
    for (engine::Transform* t : a.room->transform()->Children())
        if (auto* ai = t->gameObject()->GetComponent<EnemyMainAi>()) boss = ai;
    EnemyStressMain* stress = boss ? boss->gameObject()->GetComponent<EnemyStressMain>() : nullptr;
    if (!stress) {
        state.SkipWithError("no boss with a stress layer");
        return;
    }
    auto markerTemplate = engine::Template::Load(EnemyStressMain::kMarkerTemplate);
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* m = engine::Instantiate(*markerTemplate);
        auto* marker = m->GetComponent<BossEnemyAtkMarker>();
        marker->parentObj = boss->gameObject();
        marker->OffsetposSet(static_cast<float>(i % 3) - 1, 0, static_cast<float>(i / 3) - 1.5f);
        marker->FollowParentFOn();
    }
    int frames = 0;
    auto frame = [&] {
        // A steady rain of hits keeps the attack stress coming.
        if (++frames % 20 == 0) stress->AttackStressDamageCalc(boss->enemyMaxHp, boss->enemyMaxHp / 40, 0);
        boss->enemyHpNow = boss->enemyMaxHp;
        a.e.Step(1.0f / 60);
    };
    for (auto _ : state) frame();
    state.counters["stress_level"] = stress->attackStressLevelNow;
    state.counters["special_mode"] = boss->baseActionMode;
}
BENCHMARK(BM_BossStressFrameWith10Markers)->Unit(benchmark::kMicrosecond);
