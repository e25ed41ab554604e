#include "game/stage/StageMakeManeger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/DoorParentChip.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/stage/StageMapCullingManeger.h"
#include "tests/game/TestSupport.h"
#include "tests/game/stage/StageFixture.h"

using stagetest::MapText;

namespace {

struct StageMakeManegerTest : gametest::EngineTest {
    StageMakeManeger* builder = nullptr;
    StageMapCullingManeger* culling = nullptr;
    NavigationGridManeger* nav = nullptr;
    StageResultManeger* result = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        stagetest::AddStageTemplates();
        engine::GameObject* navObj = engine.world().CreateGameObject("NavigationGridManeger");
        nav = navObj->AddComponent<NavigationGridManeger>();
        culling = navObj->AddComponent<StageMapCullingManeger>();
        result = engine.world().CreateGameObject("GameMaster")->AddComponent<StageResultManeger>();
        builder = engine.world().CreateGameObject("StageMakeManeger")->AddComponent<StageMakeManeger>();
    }

    void Build(const std::string& init, const MapText& floor, const MapText& objects) {
        stagetest::AddFloor(init, floor, objects);
        builder->StageFloorInitialize(stagetest::kDungeon, stagetest::kArea);
        builder->StageFloorMake(stagetest::kDungeon, stagetest::kArea);
        builder->StageObjectMake(stagetest::kDungeon, stagetest::kArea);
    }
    // The object the culling registry filed under (x, y) with that name.
    engine::GameObject* At(int x, int y, const std::string& name) const {
        auto it = culling->stageObjectIndex.find(StageMapCullingManeger::CullingKey(x, y, name));
        return it == culling->stageObjectIndex.end() ? nullptr : culling->stageObjectBuffer[it->second].object.Get();
    }
    // Name and yaw of the one chip filed under (x, y), "" when none.
    std::string ChipAt(int x, int y, float* yaw = nullptr) const {
        for (const auto& e : culling->stageObjectBuffer)
            if (e.cellX == x && e.cellY == y && e.object && e.object->name().rfind("Chip", 0) == 0) {
                if (yaw) *yaw = engine::math::EulerAngles(e.object->transform()->Rotation()).y;
                return e.object->name();
            }
        return "";
    }
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Two rooms joined by a road, one door on each side of the road.
//   b1: floor x 2..6, y 2..5 (5 x 4);  road (7..11, 3);  b2: floor x 12..15, y 1..5 (4 x 5)
MapText TwoRoomFloor() {
    MapText m;
    m.Fill(2, 2, 5, 4, "f").Fill(7, 3, 5, 1, "r").Fill(12, 1, 4, 5, "f");
    return m;
}
MapText TwoRoomObjects() {
    MapText m;
    m.Set(2, 2, "b/1").Set(12, 1, "b/2").Set(6, 3, "d/1/12").Set(12, 3, "d/2/12");
    return m;
}

TEST_F(StageMakeManegerTest, BuildsRoomsDoorsChipsAndRouteGrid) {
    const float s = 4;
    Build(stagetest::InitFile(s, 1), TwoRoomFloor(), TwoRoomObjects());

    // Rooms are made in reading order: b2's cell (row 1) comes before b1's (row 2).
    ASSERT_EQ(builder->areaObject.size(), 2u);
    engine::GameObject* b2 = builder->areaObject[0].Get();
    engine::GameObject* b1 = builder->areaObject[1].Get();
    EXPECT_EQ(b1->name(), "b1");
    EXPECT_EQ(b2->name(), "b2");
    EXPECT_EQ(builder->AreaObjectGet("b1"), b1);
    EXPECT_EQ(builder->AreaObjectGet("b3"), nullptr);
    ExpectNear(b1->transform()->Position(), {2 * s + 2.5f * s, 0, -2 * s - 10 - 2 * s});
    auto* block = b2->GetComponent<AreaBlockBaseMain>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->roomNumber, 2);
    EXPECT_EQ(block->roomPosXnaviG, 12);
    EXPECT_EQ(block->roomPosYnaviG, 1);
    EXPECT_EQ(block->roomSizeXnaviG, 4);
    EXPECT_EQ(block->roomSizeYnaviG, 5);
    EXPECT_FLOAT_EQ(block->roomSizeX, 4 * s);
    EXPECT_FLOAT_EQ(block->roomSizeY, 5 * s);
    // A room is filed under its top-left cell by the name it was made with.
    EXPECT_EQ(At(2, 2, "BattleAreaObj(Clone)"), b1);

    // Doors: b1's road is to the right (90 degrees), b2's to the left (270).
    engine::GameObject* d1 = At(6, 3, "Chip12(Clone)");
    engine::GameObject* d2 = At(12, 3, "Chip12(Clone)");
    ASSERT_NE(d1, nullptr);
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(d1->GetComponent<DoorParentChip>()->areaObject.Get(), b1);
    EXPECT_EQ(d2->GetComponent<DoorParentChip>()->areaObject.Get(), b2);
    ExpectNear(d1->transform()->Position(), builder->PartsPositionCalc(6, 3) + engine::Vector3{s / 2, 0, 0});
    ExpectNear(d2->transform()->Position(), builder->PartsPositionCalc(12, 3) + engine::Vector3{-s / 2, 0, 0});
    EXPECT_NEAR(engine::math::EulerAngles(d1->transform()->Rotation()).y, 90, 1e-3);
    EXPECT_NEAR(engine::math::EulerAngles(d2->transform()->Rotation()).y, 270, 1e-3);

    // Route grid and chip grid.
    EXPECT_EQ(builder->routeNavigationBuffer[7][3], 'r');
    EXPECT_EQ(builder->routeNavigationBuffer[2][2], 'f');
    EXPECT_EQ(builder->routeNavigationBuffer[0][0], 'o');
    EXPECT_EQ(builder->PositionBufferGet(-1, 3), 'o');
    EXPECT_EQ(builder->PositionBufferGet(40, 3), 'o');
    EXPECT_EQ(builder->stageMakeBuffer[12][1], "f");

    // Chips: a road between two blanks, a room's corner, its inside.
    float yaw = -1;
    EXPECT_EQ(ChipAt(8, 3, &yaw), "Chip9(Clone)");  // up and down empty: chip 3 + 6
    EXPECT_NEAR(yaw, 0, 1e-3);
    EXPECT_EQ(ChipAt(2, 2, &yaw), "Chip2(Clone)");  // up and left empty
    EXPECT_NEAR(yaw, 270, 1e-3);
    EXPECT_EQ(ChipAt(4, 3, &yaw), "Chip0(Clone)");
    EXPECT_EQ(ChipAt(0, 0), "");
    // 20 + 5 + 20 chips, 2 rooms, 2 doors.
    EXPECT_EQ(culling->stageObjectBuffer.size(), 49u);
    EXPECT_EQ(log.Count("StageData/"), 0u);
}

TEST_F(StageMakeManegerTest, PicksChipsFromTheNeighbourTable) {
    MapText floor;
    floor.Set(1, 30, "r");                                     // alone: chip 11 + 6
    floor.Set(5, 30, "f");                                     // alone: chip 11
    floor.Fill(10, 30, 3, 3, "f");                             // (11, 31) surrounded: chip 0
    floor.Set(20, 30, "r/x/5/45");                             // named chip, no +6
    floor.Set(30, 30, "x").Set(31, 30, "r").Set(32, 30, "f");  // 'x' makes no chip but counts
    floor.Set(0, 39, "f");                                     // grid corner: outside counts empty
    Build(stagetest::InitFile(2, 1), floor, MapText());
    struct Case {
        int x, y;
        const char* chip;
        float yaw;
    } cases[] = {
        {1, 30, "Chip17(Clone)", 0},
        {5, 30, "Chip11(Clone)", 0},
        {11, 31, "Chip0(Clone)", 0},
        {10, 30, "Chip2(Clone)", 270},
        {12, 32, "Chip2(Clone)", 90},
        {20, 30, "Chip5(Clone)", 45},
        {30, 30, "", 0},
        // (31, 30): left is 'x' (not empty), right 'f', up and down empty: chip 3 + 6.
        {31, 30, "Chip9(Clone)", 0},
        {0, 39, "Chip11(Clone)", 0},
    };
    for (const auto& c : cases) {
        float yaw = -1;
        EXPECT_EQ(ChipAt(c.x, c.y, &yaw), c.chip) << c.x << "/" << c.y;
        if (*c.chip) { EXPECT_NEAR(yaw, c.yaw, 1e-3) << c.x << "/" << c.y; }
    }
    EXPECT_EQ(builder->routeNavigationBuffer[30][30], 'x');
    EXPECT_EQ(builder->GetPartsNum(11, 31), 0);
    EXPECT_EQ(builder->GetPartsNum(1, 30), 15);
}

TEST_F(StageMakeManegerTest, PlacesRoomsAndDoorsAsTheCellsSay) {
    const float s = 3;
    const float o = 1.5f;
    MapText floor;
    floor.Fill(10, 4, 5, 3, "f");
    floor.Set(20, 10, "f").Set(20, 11, "r");  // door cells with the road below
    floor.Set(22, 10, "f").Set(22, 11, "r");
    floor.Set(24, 10, "f");         // no road at all
    floor.Fill(30, 30, 2, 2, "f");  // a room whose cell comes after its door
    MapText objects;
    objects.Set(10, 4, "b/3").Set(20, 10, "d/3/12").Set(22, 10, "d2/3/12").Set(24, 10, "d/3/15");
    objects.Set(30, 29, "d/9/12").Set(30, 30, "b/9");
    Build(stagetest::InitFile(s, o), floor, objects);

    engine::GameObject* b3 = builder->AreaObjectGet("b3");
    ASSERT_NE(b3, nullptr);
    ExpectNear(b3->transform()->Position(), {10 * s + 2.5f * s, 0, -4 * s - 10 - 1.5f * s});
    std::vector<engine::BoxCollider*> boxes = b3->GetComponents<engine::BoxCollider>();
    ASSERT_EQ(boxes.size(), 5u);
    ExpectNear(boxes[0]->size, {4 * s, 20, 2 * s});
    ExpectNear(boxes[0]->center, {0, 0, 0});
    const float a = 2 * s, c = 1 * s;
    const engine::Vector3 corners[] = {{-a, 0, c}, {a, 0, c}, {a, 0, -c}, {-a, 0, -c}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(boxes[i + 1]->size, {s, 20, s});
        ExpectNear(boxes[i + 1]->center, corners[i]);
    }

    struct Case {
        int x, y;
        const char* chip;
        engine::Vector3 offset;
        float yaw;
    } doors[] = {
        {20, 10, "Chip12(Clone)", {0, 0, -o * s / 2}, 180},
        {22, 10, "Chip12(Clone)", {s / 2, 0, -o * s / 2}, 180},
        {24, 10, "Chip15(Clone)", {0, 0, o * s / 2}, 0},
    };
    for (const auto& d : doors) {
        engine::GameObject* door = At(d.x, d.y, d.chip);
        ASSERT_NE(door, nullptr) << d.x;
        ExpectNear(door->transform()->Position(), builder->PartsPositionCalc(d.x, d.y) + d.offset);
        EXPECT_NEAR(engine::math::EulerAngles(door->transform()->Rotation()).y, d.yaw, 1e-3) << d.x;
        EXPECT_EQ(door->GetComponent<DoorParentChip>()->areaObject.Get(), b3);
    }
    // Read before its room: no room, and a warning that says so.
    EXPECT_FALSE(At(30, 29, "Chip12(Clone)")->GetComponent<DoorParentChip>()->areaObject);
    EXPECT_EQ(log.Count("door of room b9 comes before its room"), 1u);
}

TEST_F(StageMakeManegerTest, InitFileSettingsAndResets) {
    // A first floor loads 18 chips and names a few settings.
    Build(stagetest::InitFile(5, 2, 18,
                              "RoadLength,2\nStressAreaSize,4\nStageRankMagnification,15000\n"
                              "BossDropItemTable,1,2,3,4,5\nUnknownKeyword,1\n\nAreaBossName,氷の魔女\n"),
          MapText(), MapText());
    EXPECT_FLOAT_EQ(builder->ChipBaseSize, 5);
    EXPECT_FLOAT_EQ(builder->DoorOffset, 2);
    EXPECT_EQ(builder->roadLength, 2);
    EXPECT_EQ(nav->pStressSize, 4);
    EXPECT_FLOAT_EQ(result->stageRankMagnification, 1.5f);
    auto chip17 = builder->stageChipObject[17];
    ASSERT_TRUE(chip17);

    // A second floor whose file stops at once: only the resets, the rest stays,
    // the chip slots included.
    stagetest::AddText(StageMakeManeger::StageInitPath("T2", "A"), "EOF\nRoadLength,3\n");
    builder->StageFloorInitialize("T2", "A");
    EXPECT_EQ(builder->roadLength, 1);
    EXPECT_EQ(nav->pStressSize, 6);
    EXPECT_FLOAT_EQ(result->stageRankMagnification, 1);
    EXPECT_FLOAT_EQ(builder->ChipBaseSize, 5);
    EXPECT_TRUE(builder->areaObject.empty());

    // Fewer chips than before keep the higher slots; a name without a template
    // empties its slot.
    stagetest::AddText(StageMakeManeger::StageInitPath("T2", "B"),
                       "StageChipPrefabPath,Test/\nChipPrefabFile,Chip3\nChipPrefabFile,NoSuchChip\nEOF\n");
    builder->StageFloorInitialize("T2", "B");
    EXPECT_EQ(builder->stageChipObject[0]->Name(), "Chip3");
    EXPECT_FALSE(builder->stageChipObject[1]);
    EXPECT_EQ(builder->stageChipObject[17], chip17);
    EXPECT_EQ(log.Count("no template for chip 1"), 1u);
}

TEST_F(StageMakeManegerTest, RandomBossNamesFollowTheDrawnBoard) {
    engine::Random::ScriptInts({2});
    stagetest::AddText(StageMakeManeger::StageInitPath("T", "R"),
                       "RandomDungeonAreaBossName,a,b,c\nRandomDungeonAreaBossUIobjName,U0/U1/U2\n"
                       "RandomDungeonAreaBossName,a,b,c\nEOF\n");
    engine::GameObject* hubObj = engine.world().Find("GameMaster");
    auto* hub = hubObj->AddComponent<GameMaster>();
    builder->gameMasterScript = hub;
    builder->StageFloorInitialize("T", "R");
    // The first name line still used the index of the floor before (0).
    EXPECT_EQ(builder->randomBossIndex, 2);
    EXPECT_EQ(hub->nowBossName, "c");
    engine::Random::ClearScript();
}

TEST_F(StageMakeManegerTest, MalformedStageDataIsLoggedAndReadAsNothing) {
    // Short lines, a missing line, empty cells, broken four-field cells and
    // chip indexes outside the list or naming an empty slot.
    std::string floor;
    for (int y = 0; y < 39; ++y) {
        std::string line;
        const int cells = y == 5 ? 3 : 40;
        for (int x = 0; x < cells; ++x) {
            if (x) line += ',';
            if (y == 1 && x == 1) line += "f/0/99/0";
            else if (y == 1 && x == 2) line += "r/0/3";
            else if (y == 1 && x == 3) line += "f/0/3/nope";
            else if (y == 1 && x == 4) line += "";
            else if (y == 1 && x == 5) line += "f/0/20/0";  // slot 20 has no template
            else if (y == 5 && x == 0) line += "f";
            else line += "o";
        }
        floor += (y ? "\n" : "") + line;  // 39 lines: the last row is missing
    }
    std::string objects = "b/x,d/1,p/1,s/1/2,b/7,d/1/99,c,h\n";  // 8 cells, then nothing
    stagetest::AddText(StageMakeManeger::StageInitPath("Bad", "F"), stagetest::InitFile(2, 1));
    stagetest::AddText(StageMakeManeger::FloorMapPath("Bad", "F"), floor);
    stagetest::AddText(StageMakeManeger::ObjectMapPath("Bad", "F"), objects);
    builder->StageFloorInitialize("Bad", "F");
    builder->StageFloorMake("Bad", "F");
    builder->StageObjectMake("Bad", "F");

    for (int x : {1, 2, 3, 4}) EXPECT_EQ(builder->routeNavigationBuffer[x][1], 'o') << x;
    EXPECT_EQ(builder->routeNavigationBuffer[5][1], 'f');  // a sound cell without a chip
    EXPECT_EQ(builder->routeNavigationBuffer[0][5], 'f');
    EXPECT_EQ(builder->routeNavigationBuffer[0][39], 'o');
    EXPECT_EQ(ChipAt(5, 1), "");
    EXPECT_EQ(ChipAt(0, 5), "Chip11(Clone)");
    EXPECT_TRUE(builder->areaObject.empty());
    EXPECT_EQ(culling->stageObjectBuffer.size(), 1u);
    for (const char* part :
         {"StageData/Bad/F/F:2: cell 1:", "StageData/Bad/F/F:2: cell 2:", "StageData/Bad/F/F:2: cell 3:",
          "StageData/Bad/F/F:2: cell 4 is empty", "chip slot 20 holds no template",
          "StageData/Bad/F/F:6: the line has 3 cells", "StageData/Bad/F/F:40: the map has only",
          "FObj:1: cell 0: room cell \"b/x\"", "FObj:1: cell 1: door cell", "FObj:1: cell 2: portal cell",
          "FObj:1: cell 3: obstacle cell", "FObj:1: cell 4: room cell \"b/7\" is not on room floor",
          "FObj:3: the map has only 2 lines"})
        EXPECT_EQ(log.Count(part), 1u) << part;

    // A floor with no stage data at all is an empty floor.
    builder->StageFloorInitialize("Missing", "F");
    builder->StageFloorMake("Missing", "F");
    builder->StageObjectMake("Missing", "F");
    EXPECT_EQ(culling->stageObjectBuffer.size(), 0u);
    EXPECT_EQ(builder->routeNavigationBuffer[5][1], 'o');
}

TEST_F(StageMakeManegerTest, ObstaclesJoinTheNavigationGridList) {
    MapText floor;
    floor.Fill(2, 2, 4, 4, "f");
    MapText objects;
    objects.Set(2, 2, "b/4").Set(3, 3, "s/5/4/90/0.5/0/0/2/3");
    Build(stagetest::InitFile(2, 1), floor, objects);
    ASSERT_EQ(nav->ObstacleBufferWork().size(), 1u);
    const auto& entry = nav->ObstacleBufferWork()[0];
    EXPECT_EQ(entry.roomNumber, 4);
    EXPECT_EQ(entry.ObstacleObject.Get(), At(3, 3, "Chip5(Clone)"));
    EXPECT_EQ(entry.ObstacleSize, (engine::Vector2{2, 3}));
    ExpectNear(entry.ObstacleObject->transform()->Position(),
               builder->PartsPositionCalc(3, 3) + engine::Vector3{1, 0, 0});
}

}  // namespace

namespace {

// The shipped floors build cleanly: every chip, room and door template loads,
// every door finds its room, no room has more than four doors.
struct StageMakeManegerAssetTest : StageMakeManegerTest, ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(StageMakeManegerAssetTest, ShippedFloorBuildsWithoutComplaint) {
    DropResources();  // the real templates, not the test set
    const auto [area, rooms] = GetParam();
    auto* hub = engine.world().Find("GameMaster")->AddComponent<GameMaster>();
    engine::GameObject* heroine = engine.world().CreateGameObject("Heroine(Clone)");
    hub->playerObjectNow = heroine;
    builder->StageFloorInitialize("RuinedSpire", area);
    // She starts on the road below the first room.
    ExpectNear(heroine->transform()->Position(), builder->PartsPositionCalc(18, 38) + engine::Vector3{1.25f, 0.5f, 0});
    builder->StageFloorMake("RuinedSpire", area);
    builder->StageObjectMake("RuinedSpire", area);
    EXPECT_EQ(builder->PositionBufferGet(18, 38), 'r');
    EXPECT_EQ(log.Count("StageData/"), 0u);
    EXPECT_EQ(log.Count("StageChipPrefab"), 0u);
    EXPECT_FLOAT_EQ(builder->ChipBaseSize, 2.5f);
    EXPECT_EQ(builder->roadLength, 2);
    ASSERT_EQ(builder->areaObject.size(), static_cast<size_t>(rooms));
    std::map<engine::GameObject*, int> doors;
    for (const auto& e : culling->stageObjectBuffer) {
        if (auto* chip = e.object->GetComponent<DoorParentChip>()) {
            ASSERT_TRUE(chip->areaObject) << e.key;
            ++doors[chip->areaObject.Get()];
        }
    }
    for (const auto& room : builder->areaObject) {
        EXPECT_GE(doors[room.Get()], 1) << room->name();
        EXPECT_LE(doors[room.Get()], 4) << room->name();
        EXPECT_EQ(room->GetComponents<engine::BoxCollider>().size(), 5u);
    }
}
INSTANTIATE_TEST_SUITE_P(RuinedSpire, StageMakeManegerAssetTest,
                         ::testing::Values(std::make_pair("Area1", 4), std::make_pair("Area2", 3)));

}  // namespace

namespace {

// A shipped random tower's floor goes through the same placing steps as a
// hand-made one: its chips, rooms and doors made and filed, the heroine on the
// generator's start, a door of every room finding its room.
struct StageMakeManegerRandomTest : StageMakeManegerTest, ::testing::WithParamInterface<const char*> {};

TEST_P(StageMakeManegerRandomTest, ARandomFloorIsBuiltFromTheGenerator) {
    DropResources();  // the real templates, not the test set
    engine::GameObject* hubObj = engine.world().Find("GameMaster");
    auto* hub = hubObj->AddComponent<GameMaster>();
    auto* board = hubObj->AddComponent<BlackBoard>();
    auto* maker = builder->gameObject()->AddComponent<RandomDungeonMaker>();
    engine::GameObject* heroine = engine.world().CreateGameObject("Heroine(Clone)");
    hub->playerObjectNow = heroine;
    hub->nowPLayDungeonName = GetParam();
    builder->StageFloorInitialize(GetParam(), "RandomArea");
    EXPECT_EQ(
        RandomDungeonMaker::SettingsProblems({board->randomDungeonPortalChipID, board->randomDungeonTreasureBoxChipID,
                                              board->randomDungeonTreasureBoxList, board->rondomDungeonEnemyList,
                                              board->goalRandomDungeonAreaNo, 0, GetParam(), "", ""}),
        std::vector<std::string>{});
    for (uint64_t seed : {1u, 2u, 3u}) {
        for (const auto& room : builder->areaObject) engine::Destroy(room.Get());
        maker->nextFloorSeed = seed;
        maker->nextFloorSeedSet = true;
        maker->RandomDungeonMakeInit();
        ASSERT_TRUE(maker->floorMade) << maker->failure;
        builder->areaObject.clear();
        builder->StageFloorMake(GetParam(), "RandomArea");
        builder->StageObjectMake(GetParam(), "RandomArea");
        ExpectNear(heroine->transform()->Position(), maker->MakeDungeonPlayerStartPosGet());
        EXPECT_EQ(builder->PositionBufferGet(maker->areaEntryPos.x * 6 + 1, maker->areaEntryPos.y * 6 + 1), 'r');
        EXPECT_EQ(builder->areaObject.size(), static_cast<size_t>(maker->roomNumber));
        std::map<engine::GameObject*, int> doors;
        for (const auto& e : culling->stageObjectBuffer)
            if (auto* chip = e.object ? e.object->GetComponent<DoorParentChip>() : nullptr) {
                ASSERT_TRUE(chip->areaObject) << e.key;
                ++doors[chip->areaObject.Get()];
            }
        for (const auto& room : builder->areaObject) {
            EXPECT_GE(doors[room.Get()], 1) << room->name();
            EXPECT_EQ(room->GetComponent<AreaBlockBaseMain>()->roomSizeXnaviG, 4);
        }
        EXPECT_EQ(log.Count("random floor of"), 0u) << "the generated maps read without a warning";
        EXPECT_EQ(log.Count("StageChipPrefab"), 0u);
        engine.Step(1.0f / 60);
    }
}
INSTANTIATE_TEST_SUITE_P(RandomTowers, StageMakeManegerRandomTest,
                         ::testing::Values("SoulCatacomb", "CrystalCloister", "HollowSoulSpire"));

}  // namespace
