// Floors whose stage files once hung or overflowed the room grid's set-up: a
// wall band of two billion cells, an obstacle of a million units a side, a
// chip size of 1e30 and an obstacle offset of 3e38. Each floor is built by the
// stage builder from its files and every room's battle starts at once, with a
// log line naming what was out of range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/TapControll.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/stage/StageMapCullingManeger.h"
#include "tests/game/TestSupport.h"

namespace {

constexpr const char* kDungeon = "ReproTower";
constexpr const char* kArea = "Floor1";

std::string ReadFixture(const std::string& floor, const std::string& file) {
    std::ifstream in(std::filesystem::path(VORN_TEST_FIXTURES) / "stage" / floor / file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ReproCase {
    const char* floor;
    const char* logged;  // part of the line that names the bad number
};

class NavigationGridStageReproTest : public gametest::EngineTest, public ::testing::WithParamInterface<ReproCase> {
protected:
    void SetUp() override {
        logOption = engine::Log::Requested();
        engine::Log::SetRequested(true);
        EngineTest::SetUp();
        oldRoot = engine::Resources::Get().Root();
        engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);  // the floor's chips are the shipped ones

        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        BlackBoard* board = hubObj->AddComponent<BlackBoard>();
        hubObj->AddComponent<StageResultManeger>();
        engine::GameObject* navObj = engine.world().CreateGameObject("NavigationGridManeger");
        nav = navObj->AddComponent<NavigationGridManeger>();
        navObj->AddComponent<StageMapCullingManeger>();
        builder = engine.world().CreateGameObject("StageMakeManeger")->AddComponent<StageMakeManeger>();
        engine::GameObject* heroine = engine.world().CreateGameObject("Heroine(Clone)");
        heroine->AddComponent<TapControll>();
        engine.Step(1.0f / 60);

        hub->playerObjectNow = heroine;
        hub->navigationGridManeger = nav;
        hub->gameMasterBaclCoardScript = board;
        hub->nowPLayDungeonName = kDungeon;
        hub->nowPlayAreaName = kArea;
        // One wave section with open doors for every room the floors have.
        hub->dungeonWaveWork = {"SkeletonNormalAi"};
        hub->DoorConditionBuffer.clear();
        for (const char* room : {"b1", "b2", "b3", "b4"}) {
            for (const char* line : {room, "none", "none", "none", "none", "areaBattleStartInfo", "EndAreaWave"})
                hub->dungeonWaveWork.push_back(line);
            bool open[4] = {true, true, true, true};
            std::string conditions[4] = {"none", "none", "none", "none"};
            hub->DoorConditionBuffer.emplace_back(room, false, open, conditions);
        }
        hub->dungeonWaveWork.push_back("EOF");
    }
    void TearDown() override {
        engine::Resources::Get().SetRoot(oldRoot);
        engine::Log::SetRequested(logOption);
        EngineTest::TearDown();
    }

    void BuildFloor(const std::string& floor) {
        auto& res = engine::Resources::Get();
        res.AddMemory(StageMakeManeger::StageInitPath(kDungeon, kArea), engine::Resources::Kind::Text,
                      ReadFixture(floor, "Init.txt"));
        res.AddMemory(StageMakeManeger::FloorMapPath(kDungeon, kArea), engine::Resources::Kind::Text,
                      ReadFixture(floor, "Map.txt"));
        res.AddMemory(StageMakeManeger::ObjectMapPath(kDungeon, kArea), engine::Resources::Kind::Text,
                      ReadFixture(floor, "Obj.txt"));
        builder->StageFloorInitialize(kDungeon, kArea);
        builder->StageFloorMake(kDungeon, kArea);
        builder->StageObjectMake(kDungeon, kArea);
        engine.Step(1.0f / 60);
    }

    GameMaster* hub = nullptr;
    NavigationGridManeger* nav = nullptr;
    StageMakeManeger* builder = nullptr;
    std::filesystem::path oldRoot;
    bool logOption = false;
};

TEST_P(NavigationGridStageReproTest, EveryRoomStartsItsBattle) {
    const ReproCase& c = GetParam();
    BuildFloor(c.floor);
    int started = 0;
    for (const auto& ref : builder->areaObject) {
        engine::GameObject* o = ref.Get();
        if (!o) continue;
        // Rooms hide each other while one fights; each is woken to be entered.
        o->SetActive(true);
        auto* room = o->GetComponent<AreaBlockBaseMain>();
        ASSERT_NE(room, nullptr);
        hub->battleFlag = false;
        room->OnTriggerEnter(nullptr);
        EXPECT_TRUE(hub->battleFlag) << o->name();
        EXPECT_EQ(hub->areaCenterObject.Get(), o);
        // The grid answers routes inside its 100 cells whatever the room's size.
        const engine::Vector3 centre = o->transform()->Position();
        const std::vector<engine::Vector3> route =
            nav->NavigationGridRouteGet(centre, centre + engine::Vector3{7, 0, -5});
        ASSERT_GE(route.size(), 2u);
        for (const engine::Vector3& p : route) {
            int x = 0, y = 0;
            nav->CellOf(p, x, y);
            EXPECT_TRUE(x >= -1 && x <= 100 && y >= -1 && y <= 100) << x << "," << y;
        }
        ++started;
    }
    EXPECT_GE(started, 2);
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
    EXPECT_GE(log.Count(c.logged), 1u) << c.floor;
}

INSTANTIATE_TEST_SUITE_P(
    Floors, NavigationGridStageReproTest,
    ::testing::Values(ReproCase{"stress", "a wall band of 2000000000 cells is wider than the grid"},
                      ReproCase{"obst", "is 1e+06 x 1e+06 units, larger than the grid"},
                      ReproCase{"chip", "larger than the grid; only its first 100 units have cells"},
                      ReproCase{"obstpos", "reaches no cell of any room; no footprint"}),
    [](const ::testing::TestParamInfo<ReproCase>& info) { return std::string(info.param.floor); });

}  // namespace
