// Treasure box and heal point cells of the object map: opened boxes stay away,
// rare boxes come back as dummies, and the heal point's chance at fixed dates and
// times, with its pity counter.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/LocalClock.h"
#include "game/data/ItemManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/stage/RewadTreasureBox.h"
#include "game/stage/StageMakeManeger.h"
#include "game/stage/StageMapCullingManeger.h"
#include "tests/game/TestSupport.h"
#include "tests/game/stage/StageFixture.h"

using stagetest::MapText;

namespace {

// Both potions start at 0 of 99. The heal item check adds up their stock, so two rows are needed
// to show that it is a sum.
const char* kItems = "a,b,c,d,id,category,sub,count,max,preview,method,name,description,icon,sell,buy\n"
                     "a,b,c,d,0,2,0,0,99,none,HPPotionLv1,HPポーションLv1,説明,none,1,1\n"
                     "a,b,c,d,1,2,0,0,99,none,HPPotionLv2,HPポーションLv2,説明,none,1,1";

engine::LocalDateTime At(int y, int mo, int d, int h, int mi, int s) { return {y, mo, d, h, mi, s}; }

// Builds small maps with the real stage builder and finds the result through the culling buffer,
// where placed chips are registered by cell. The clock, the random numbers and the saved values on
// the board are set by each test, so each chance can be worked out by hand.
struct TreasurePlacementTest : gametest::EngineTest {
    StageMakeManeger* builder = nullptr;
    StageMapCullingManeger* culling = nullptr;
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    ItemManeger* items = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        stagetest::AddStageTemplates();
        stagetest::AddTemplate("Prefab/StageChipPrefab/Test/Chip16",
                               R"({"name": "Chip16", "tag": "chip", "components": [{"type": "RewadTreasureBox"}]})");
        // The template carries its own treasureBoxID of 900, which tells a dummy apart from a box
        // that took its ID from the map cell.
        stagetest::AddTemplate("Prefab/StageChipPrefab/Test/Chip17",
                               R"({"name": "Chip17", "tag": "chip", "components": [{"type": "RewadTreasureBox",
                                   "treasureBoxID": 900}]})");
        engine::GameObject* navObj = engine.world().CreateGameObject("NavigationGridManeger");
        navObj->AddComponent<NavigationGridManeger>();
        culling = navObj->AddComponent<StageMapCullingManeger>();
        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        hubObj->AddComponent<StageResultManeger>()->SetEnabled(false);
        board = hubObj->AddComponent<BlackBoard>();
        items = engine.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        items->SetEnabled(false);
        items->gameMasterScript = hub;
        items->ItemDataSheetRead("items", kItems);
        hub->nowWorldIncarnationCount = 1;
        builder = engine.world().CreateGameObject("StageMakeManeger")->AddComponent<StageMakeManeger>();
        // Start is called by hand because these tests do not step the engine, and it comes last so
        // that the other managers already exist.
        builder->Start();
        engine::LocalClock::SetFixed(At(2026, 3, 1, 10, 0, 0));
    }
    void TearDown() override {
        // The fixed time is static state; left in place, it would carry over into whatever test
        // runs next.
        engine::LocalClock::SetFixed(std::nullopt);
        EngineTest::TearDown();
    }
    void Build(const MapText& objects) {
        MapText floor;
        floor.Fill(2, 2, 6, 6, "f");
        stagetest::AddFloor(stagetest::InitFile(2, 1, 18, "RandomDummyChestID,17\n"), floor, objects);
        builder->StageFloorInitialize(stagetest::kDungeon, stagetest::kArea);
        builder->StageFloorMake(stagetest::kDungeon, stagetest::kArea);
        builder->StageObjectMake(stagetest::kDungeon, stagetest::kArea);
    }
    // Several entries can share a cell, so the search goes on past those without a box. Testing
    // e.object skips entries whose object has been destroyed.
    RewadTreasureBox* BoxAt(int x, int y) {
        for (const auto& e : culling->stageObjectBuffer)
            if (e.cellX == x && e.cellY == y && e.object)
                if (auto* b = e.object->GetComponent<RewadTreasureBox>()) return b;
        return nullptr;
    }
    // Matches the start of the name, so "Chip5" finds "Chip5(Clone)"; it would find "Chip50" as
    // well.
    bool ChipAt(int x, int y, const std::string& name) {
        for (const auto& e : culling->stageObjectBuffer)
            if (e.cellX == x && e.cellY == y && e.object && e.object->name().rfind(name, 0) == 0) return true;
        return false;
    }
};

TEST_F(TreasurePlacementTest, OpenedBoxesStayAwayAndRareOnesComeBackAsDummies) {
    // A flag of 1 means opened now, 0 means recorded but available again, and a missing ID was
    // never recorded. The open flag is decided before the rare one: box 4 is rare but stays away
    // because its flag is 1.
    items->treasureBoxOpenFlag = {{"1", 1}, {"2", 0}, {"3", 0}, {"4", 1}};
    items->rareTreasureBoxOpenFlag = {{"3", true}, {"4", true}};
    MapText objects;
    // The last three fields of a cell are the drop table, the kind and the box ID: "5/2/3" is
    // table 5, kind 2, ID 3.
    objects
        .Set(3, 3, "c/16/90/0/0/0/5/0/1")  // opened now: nothing
        .Set(4, 3, "c/16/0/0/0/0/5/0/2")   // opened before the last regeneration: back
        .Set(5, 3, "c/16/0/0/0/0/5/2/3")   // rare, opened before: a dummy box
        .Set(6, 3, "c/16/0/0/0/0/5/2/4")   // rare, opened now: nothing
        .Set(3, 5, "c/16/0/0/0/0/8/1/5");  // never recorded: always there
    Build(objects);
    EXPECT_EQ(BoxAt(3, 3), nullptr);
    ASSERT_NE(BoxAt(4, 3), nullptr);
    EXPECT_EQ(BoxAt(4, 3)->dropRewardItemTableID, 5);
    EXPECT_EQ(BoxAt(4, 3)->treasureBoxID, 2);
    RewadTreasureBox* dummy = BoxAt(5, 3);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->dropRewardItemTableID, StageMakeManeger::kDummyChestDropTable);
    // The map cell asks for kind 2, yet the dummy is kind 0, so it does not count as a rare box.
    EXPECT_EQ(dummy->treasureBoxKind, 0);
    EXPECT_EQ(dummy->treasureBoxID, 900);  // the dummy template's own
    EXPECT_EQ(dummy->posX, 5);
    EXPECT_EQ(BoxAt(6, 3), nullptr);
    ASSERT_NE(BoxAt(3, 5), nullptr);
    EXPECT_EQ(BoxAt(3, 5)->treasureBoxKind, 1);
}

TEST_F(TreasurePlacementTest, HealPointTimeTermUsesTheDateAndTheTwentyFourHourClock) {
    struct Case {
        engine::LocalDateTime before, now;
        float t;
    };
    // The first three cases are 20 seconds apart across noon, 13:00 and midnight, giving 0.02, or
    // 0.001 per second. A full day would give 86.4 at that rate but is capped at 0.3, and a clock
    // set back gives 0 instead of a negative term.
    for (const Case c : {Case{At(2026, 3, 1, 11, 59, 50), At(2026, 3, 1, 12, 0, 10), 0.02f},
                         Case{At(2026, 3, 1, 12, 59, 50), At(2026, 3, 1, 13, 0, 10), 0.02f},
                         Case{At(2026, 3, 1, 23, 59, 50), At(2026, 3, 2, 0, 0, 10), 0.02f},
                         Case{At(2026, 2, 28, 10, 0, 0), At(2026, 3, 1, 10, 0, 0), 0.3f},
                         Case{At(2026, 3, 1, 10, 0, 0), At(2026, 3, 1, 10, 0, 0), 0.0f},
                         Case{At(2026, 3, 1, 10, 5, 0), At(2026, 3, 1, 10, 0, 0), 0.0f}}) {
        engine::LocalClock::SetFixed(c.before);
        // Storing the text under the earlier clock stands for the previous check; the term is
        // measured from it.
        board->pet01appearTime = StageMakeManeger::LocalTimeText();
        engine::LocalClock::SetFixed(c.now);
        EXPECT_NEAR(builder->HealPointTimeCheck(), c.t, 1e-5f) << board->pet01appearTime;
        // Each check also saves the current time, even when the term is 0, so the next one
        // measures from here.
        EXPECT_EQ(board->pet01appearTime, StageMakeManeger::LocalTimeText());
    }
    board->pet01appearTime.clear();
    EXPECT_FLOAT_EQ(builder->HealPointTimeCheck(), 0.3f);  // the first check of a save
    // 2026 is not a leap year, so 28 February to 1 March is exactly one day.
    EXPECT_EQ(StageMakeManeger::DateToSecond("2026/03/01/10/00/00") -
                  StageMakeManeger::DateToSecond("2026/02/28/10/00/00"),
              86400.0);
    // Text that cannot be read as a date gives 0 instead of an error.
    EXPECT_EQ(StageMakeManeger::DateToSecond("not/a/time"), 0.0);
}

TEST_F(TreasurePlacementTest, HealPointAreaAndPotionTerms) {
    // Each cleared area adds 0.05 up to four areas, so 9 gives the same 0.2 as 4.
    for (auto [areas, b] : {std::pair{0, 0.0f}, std::pair{1, 0.05f}, std::pair{4, 0.2f}, std::pair{9, 0.2f}}) {
        board->pet01appearBattleCount = areas;
        EXPECT_FLOAT_EQ(builder->HealPointBattleClearAreaCheck(), b) << areas;
    }
    for (auto [stock, i] : {std::pair{9, 0.3f}, std::pair{10, 0.0f}, std::pair{0, 0.3f}}) {
        // The stock is split over both potions: 9 becomes 5 and 4, still under the limit, while 10
        // becomes 5 and 5 and drops the term to 0.
        items->ItemCountRewrite(0, stock - stock / 2);
        items->ItemCountRewrite(1, stock / 2);
        EXPECT_FLOAT_EQ(builder->HealPointHealItemCheck(), i) << stock;
    }
}

TEST_F(TreasurePlacementTest, PityCounterForcesAHealPointAndRestarts) {
    board->pet01appearTime = StageMakeManeger::LocalTimeText();  // t = 0
    board->pet01appearBattleCount = 0;
    items->ItemCountRewrite(0, 20);  // i = 0: chance 0.2
    // One miss is left before a heal point is forced.
    board->pet01appearTopCounter = 1;
    MapText objects;
    objects.Set(3, 3, "h/5/0/0/0/0");
    // Scripted values must be queued before Build, which makes the roll. Here 0.5 is above the 0.2
    // chance, so nothing is placed and the counter falls from 1 to 0.
    engine::Random::ScriptFloats({0.5f});
    Build(objects);
    EXPECT_FALSE(ChipAt(3, 3, "Chip5"));
    EXPECT_EQ(board->pet01appearTopCounter, 0);
    engine::Random::ScriptFloats({0.5f});
    // The same 0.5 would miss again, but the counter is at 0, so the heal point is forced and the
    // counter restarts from the scripted 9.
    engine::Random::ScriptInts({9});
    Build(objects);
    EXPECT_TRUE(ChipAt(3, 3, "Chip5"));
    EXPECT_EQ(board->pet01appearTopCounter, 9);
    // The clock is fixed, so t is still 0 and the chance still 0.2; 0.1 wins by itself. A normal
    // win restarts the counter too, from 9 to the scripted 8 instead of counting down.
    engine::Random::ScriptFloats({0.1f});  // under the chance
    engine::Random::ScriptInts({8});
    Build(objects);
    EXPECT_EQ(board->pet01appearTopCounter, 8);
}

}  // namespace
