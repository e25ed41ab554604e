#pragma once
// A room for enemy tests: the hub (not started: the tests hand it what it
// needs), the room grid, a room of w x d units centred at the origin with a
// floor tagged "Ground" and four walls, the heroine as a bare object, and
// enemies spawned through the hub's ring pattern from a template and an action
// table held in memory.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/enemy/EnemyActionTable.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "tests/game/TestSupport.h"

namespace enemytest {

constexpr float kFrame = 1.0f / 60;

// An action table with the given checks switched on: {{type, check}, "Command,argument"};
// every other check is off.
inline std::string Table(const std::map<std::pair<int, int>, std::string>& on) {
    std::string text = "label,switch,command,argument\n";
    for (int t = 0; t < EnemyActionTable::kActionTypes; ++t)
        for (int c = 0; c < EnemyActionTable::kChecks; ++c) {
            if (t || c) text += "--\n";
            const auto it = on.find({t, c});
            text += "row," + (it == on.end() ? std::string("false,EnemyIdolInit,1") : "true," + it->second) + "\n";
        }
    return text;
}

// A skeleton-sized body without an animator.
inline const char* kBody = R"({"name":"SkeletonNormalAi","tag":"Enemy","components":[
    {"type":"CapsuleCollider","radius":0.3,"height":1.7,"center":[0,0.85,0]},
    {"type":"BoxCollider","isTrigger":true,"size":[0.6,1.7,0.6],"center":[0,0.85,0]},
    {"type":"Rigidbody","mass":1.0,"useGravity":true},
    {"type":"EnemyMainAi"}],
    "children":[{"name":"blackOutStars","active":false}]})";

class EnemyRoom : public gametest::EngineTest {
protected:
    void SetUp() override {
        logOption = engine::Log::Requested();
        engine::Log::SetRequested(true);  // enemy actions become events
        EngineTest::SetUp();
        gametest::CaptureEvents(events);
        engine::Resources::Get().AddMemory("Prefab/SkeletonNormalAi", engine::Resources::Kind::Template, kBody);
        hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        hub->waveScriptSource = "test";
        grid = engine.world().CreateGameObject("NavigationGridManeger")->AddComponent<NavigationGridManeger>();
        hub->navigationGridManeger = grid;
        heroine = engine.world().CreateGameObject("Heroine(Clone)");
        hub->playerObjectNow = heroine;
        Step();  // the grid starts (and clears itself) before any room is set
    }
    void TearDown() override {
        gametest::StopEvents();
        engine::Log::SetRequested(logOption);
        EngineTest::TearDown();
    }

    // The room b1 of w x d units centred at the origin, with walls a quarter unit
    // thick standing just inside its edge, as the stage's wall chips do.
    static constexpr float kWall = 0.25f;
    void Room(float w, float d, bool ground = true) {
        room = engine.world().CreateGameObject("b1");
        hub->areaCenterObject = room;
        hub->roomSizeX = w;
        hub->roomSizeY = d;
        grid->roomSizeX = w;
        grid->roomSizeY = d;
        grid->roomCenterPosition = {0, 0, 0};
        grid->pStressSize = 6;
        grid->NavigationGridInit();
        Box(ground ? "Ground" : "chip", {0, -0.25f, 0}, {w, 0.5f, d});
        Box("Untagged", {-w / 2 + kWall / 2, 1.5f, 0}, {kWall, 3, d});
        Box("Untagged", {w / 2 - kWall / 2, 1.5f, 0}, {kWall, 3, d});
        Box("Untagged", {0, 1.5f, d / 2 - kWall / 2}, {w, 3, kWall});
        Box("Untagged", {0, 1.5f, -d / 2 + kWall / 2}, {w, 3, kWall});
    }
    engine::GameObject* Box(const std::string& tag, engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject* o = engine.world().CreateGameObject("Box");
        o->SetTag(tag);
        o->transform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    // An obstacle: a solid block and its footprint on the grid.
    void Obstacle(engine::Vector3 at, float sx, float sz) {
        engine::GameObject* o = Box("Untagged", {at.x, 1, at.z}, {sx, 2, sz});
        grid->ObstacleBufferDataSet(1, o, {sx, sz});
        grid->ObstacleSizeSet(1);
    }

    // Kind 0 ("SkeletonNormalAi") acts by `table`.
    void Kind(const std::string& table) {
        gametest::PutText("text/TestTable", table);
        ASSERT_TRUE(hub->EnemyActionTableRead(0, "text/TestTable"));
        hub->WaveEnemyObjectSet("SkeletonNormalAi");
    }

    // `count` enemies on a ring of `radius` around (x, z) at height y; they take their first frame.
    std::vector<EnemyMainAi*> Spawn(int count, float radius, float x = 0, float z = 0, float y = 0.05f, int route = 0) {
        const std::size_t before = room->transform()->ChildCount();
        hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine," + std::to_string(x) + "," + std::to_string(y) + "," +
                                   std::to_string(z) + "," + std::to_string(radius) + "," + std::to_string(count) +
                                   ",0," + std::to_string(route));
        std::vector<EnemyMainAi*> out;
        for (std::size_t i = before; i < room->transform()->ChildCount(); ++i)
            if (auto* e = room->transform()->GetChild(i)->gameObject()->GetComponent<EnemyMainAi>()) out.push_back(e);
        Step();
        return out;
    }
    // Spawns one enemy at (x, z), lets it land, and parks it idle for a long
    // time, facing +z, with no command sent yet.
    EnemyMainAi* Landed(float x, float z) {
        EnemyMainAi* e = Spawn(1, 0, x, z)[0];
        for (int i = 0; i < 60 && e->actionType == EnemyMainAi::kFalling; ++i) Step();
        EXPECT_NE(e->actionType, EnemyMainAi::kFalling);
        e->EnemyIdolInit("1000");
        e->transform()->SetRotation(engine::math::Identity());
        events.clear();
        return e;
    }

    void Step() { engine.Step(kFrame); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Step();
    }
    // The commands the enemies sent, in order ("enemy action <name> <command>").
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind("enemy action ", 0) == 0) out.push_back(e.substr(e.rfind(' ') + 1));
        return out;
    }
    int Sent(const std::string& command) const {
        int n = 0;
        for (const std::string& c : Commands()) n += c == command;
        return n;
    }

    GameMaster* hub = nullptr;
    NavigationGridManeger* grid = nullptr;
    engine::GameObject* heroine = nullptr;
    engine::GameObject* room = nullptr;
    std::vector<std::string> events;
    bool logOption = false;
};

}  // namespace enemytest
