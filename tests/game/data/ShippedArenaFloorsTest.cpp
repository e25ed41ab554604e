// Every arena of the shipped arena list builds as one room with its door, and
// its wave script makes that room's templates and door conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "game/data/SaveManeger.h"
#include "game/data/StageRow.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/DoorParentChip.h"
#include "game/stage/StageMakeManeger.h"
#include "game/stage/StageMapCullingManeger.h"
#include "tests/game/TestSupport.h"

namespace {

// Runs on the shipped asset folder, with one world shared by the whole arena loop. The grid,
// culling, hub, result and builder objects exist before the first floor is built. The resource
// root belongs to a global object, so TearDown must put back the one saved in oldRoot or later
// tests would read the shipped files.
struct ShippedArenaFloors : gametest::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        oldRoot = engine::Resources::Get().Root();
        engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);
        engine::GameObject* navObj = engine.world().CreateGameObject("NavigationGridManeger");
        navObj->AddComponent<NavigationGridManeger>();
        navObj->AddComponent<StageMapCullingManeger>();
        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        // Disabled, so the hub does nothing of its own accord; the test calls its wave and door
        // methods by hand.
        hub->SetEnabled(false);
        hubObj->AddComponent<StageResultManeger>();
        builder = engine.world().CreateGameObject("StageMakeManeger")->AddComponent<StageMakeManeger>();
    }
    void TearDown() override {
        engine::Resources::Get().SetRoot(oldRoot);
        EngineTest::TearDown();
    }
    // Collects the area name of each row that parses as an arena; other rows are skipped without a
    // word. The bound i + 1 < LineCount() leaves out the last line, so five lines give rows 0 to
    // 3, and it cannot wrap around when the count is 0.
    std::vector<std::string> ArenaAreas() const {
        std::vector<std::string> areas;
        const engine::TextReader list = engine::TextReader::FromResource(SaveManeger::kArenaListPath);
        for (std::size_t i = 0; i + 1 < list.LineCount(); ++i)
            if (auto row = StageRow::Parse(list.Line(i), StageRow::Kind::Arena)) areas.push_back(row->AreaName());
        return areas;
    }

    std::filesystem::path oldRoot;
    GameMaster* hub = nullptr;
    StageMakeManeger* builder = nullptr;
};

TEST_F(ShippedArenaFloors, EachArenaIsOneRoomWithItsBattle) {
    const std::vector<std::string> areas = ArenaAreas();
    // Catches a skipped row or an empty list, which would otherwise let the loop below pass with
    // nothing tested.
    ASSERT_EQ(areas.size(), 4u);
    for (const std::string& area : areas) {
        // A chip can sit under another one, so hold them by handle: a child goes with its parent.
        std::vector<engine::Ref<engine::GameObject>> chips;
        for (engine::GameObject* chip : engine.world().FindGameObjectsWithTag("chip")) chips.emplace_back(chip);
        for (auto& chip : chips)
            if (chip) engine.world().DestroyImmediate(chip.Get());
        builder->StageFloorInitialize("ArenaStage", area);
        builder->StageFloorMake("ArenaStage", area);
        builder->StageObjectMake("ArenaStage", area);
        // The same builder makes each arena, so a count of one also shows that no room of the
        // arena before is left in the list.
        ASSERT_EQ(builder->areaObject.size(), 1u) << area;
        engine::GameObject* room = builder->areaObject[0].Get();
        ASSERT_TRUE(room) << area;
        EXPECT_EQ(room->name(), "b1") << area;
        // The room's door knows its room.
        int doors = 0;
        for (DoorParentChip* door : engine.world().FindObjectsOfType<DoorParentChip>())
            doors += door->areaObject.Get() == room;
        EXPECT_EQ(doors, 1) << area;

        hub->DungeonWaveInit("ArenaStage" + area);
        hub->MakeSceneDoorCondition();
        ASSERT_EQ(hub->DoorConditionBuffer.size(), 1u) << area;
        EXPECT_EQ(hub->DoorConditionBuffer[0].areaName, "b1");
        // The room has one door object, yet the condition must hold for all four door indexes, 0
        // to 3.
        for (int d = 0; d < 4; ++d) EXPECT_TRUE(hub->DoorConditionGet("b1", d)) << area << " door " << d;
        // Every template of the script was made, and the last one is the arena's boss.
        int made = 0;
        // Overwritten at each filled slot, so it ends as the AI of the filled slot with the
        // highest index, and is null if that template has no EnemyMainAi.
        EnemyMainAi* last = nullptr;
        for (const auto& slot : hub->survivalWaveEnemyObject)
            if (engine::GameObject* t = slot.Get()) {
                ++made;
                last = t->GetComponent<EnemyMainAi>();
            }
        EXPECT_GE(made, 3) << area;
        ASSERT_TRUE(last) << area;
        EXPECT_TRUE(last->bossFlag && last->areaBossFlag) << area;
    }
}

}  // namespace
