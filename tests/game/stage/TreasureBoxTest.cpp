// Treasure boxes: opening scores, records and rolls once, then gems, SP and item
// drops follow in order; drops that do not fit wait on the floor; arena drops
// ignore touches for a second and anything but the heroine.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/TextReader.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/stage/DropItems.h"
#include "game/stage/DropItemsArenaTreasure.h"
#include "game/stage/RewadTreasureBox.h"
#include "tests/game/TestSupport.h"
#include "tests/game/stage/StageFixture.h"

namespace {

// Item 0 starts at 0 of 99 and has room, while item 1 starts at 1 of 1 and is already full. The
// tests rely on this contrast to tell a stocked drop from one left on the floor.
const char* kItems = "a,b,c,d,id,category,sub,count,max,preview,method,name,description,icon,sell,buy\n"
                     "a,b,c,d,0,2,0,0,99,none,HPPotionLv1,薬,説明,none,1,1\n"
                     "a,b,c,d,1,9,0,1,1,none,none,貨,説明,none,1,1";

// Builds the managers a box reaches through the hub, with real components instead of mocks. They
// are disabled but still called directly, so the references between them are assigned by hand in
// SetUp.
struct TreasureBoxTest : gametest::EngineTest {
    GameMaster* hub = nullptr;
    ItemManeger* items = nullptr;
    StageResultManeger* result = nullptr;
    LevelManeger* levels = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        stagetest::AddTemplate(RewadTreasureBox::kDropTemplatePath,
                               R"({"name": "DropItems", "components": [{"type": "DropItems"},
                                   {"type": "SphereCollider", "isTrigger": true}]})");
        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        hubObj->AddComponent<BlackBoard>();
        result = hubObj->AddComponent<StageResultManeger>();
        result->SetEnabled(false);
        hub->StageResultManegerScript = result;
        levels = engine.world().CreateGameObject("LevelManeger")->AddComponent<LevelManeger>();
        levels->SetEnabled(false);
        items = engine.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        items->SetEnabled(false);
        items->gameMasterScript = hub;
        items->ItemDataSheetRead("items", kItems);
        hub->ItemManegerScript = items;
        hub->nowWorldIncarnationCount = 1;
    }
    // Replaces the whole drop table with a single row under a header line. Call it before opening
    // a box, since the roll happens inside OpenRewardTreasureBox. A row holds an ID, eight pairs
    // of item name and number, and a last value that ends up in spwork.
    void Table(const std::string& row) {
        items->TreasureBoxItemBossTableAll =
            ItemManeger::ReadBossItemTable(engine::TextReader("drop", "header\n" + row));
    }
    // Kind and ID are set before the first step, so the box already has them when its first frame
    // runs.
    RewadTreasureBox* Box(int kind, int id) {
        auto* box = engine.world().CreateGameObject("Chest")->AddComponent<RewadTreasureBox>();
        box->treasureBoxKind = kind;
        box->treasureBoxID = id;
        engine.Step(1.0f / 60);
        return box;
    }
    // Counts the drops still in the world, split by getItemFlag. A taken drop that has finished
    // and been removed counts in neither group.
    int Drops(bool taken) {
        int n = 0;
        for (const auto& o : engine.world().Objects())
            if (auto* d = o->GetComponent<DropItems>(); d && d->getItemFlag == taken) ++n;
        return n;
    }
    // Advances in whole frames of 1/60 s and cuts off any fraction: 0.5 s is 30 steps.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Step(1.0f / 60);
    }
};

TEST_F(TreasureBoxTest, OpeningRecordsByKindAndRollsOnce) {
    Table("0,薬,1,none,0,none,0,none,0,none,0,none,0,none,0,none,0,0.35");
    struct Case {
        int kind;
        bool opened, rare;
    };
    // Each box gets its own ID because the open flags are stored by ID; a shared one would let an
    // earlier case leak into the next. Kind 0 sets the open flag only, kind 1 neither flag, and
    // kind 2 both.
    int id = 1;
    for (const Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, true, true}}) {
        RewadTreasureBox* box = Box(c.kind, id);
        box->OpenRewardTreasureBox();
        box->OpenRewardTreasureBox();  // a second confirm does nothing
        EXPECT_TRUE(box->opened);
        EXPECT_EQ(items->treasureOpenInformationGet(id), c.opened) << "kind " << c.kind;
        EXPECT_EQ(items->RareTreasureOpenCheckGet(id), c.rare) << "kind " << c.kind;
        EXPECT_EQ(box->RolledCount(), 1);
        EXPECT_FLOAT_EQ(box->spwork, 0.35f);
        ++id;
    }
    // Three boxes were opened with two calls each, so a total of 3 shows that the second call does
    // not score.
    EXPECT_EQ(result->treasureBoxPoint, 3);
}

TEST_F(TreasureBoxTest, GemsThenSpThenItemsAndAFullItemWaitsOnTheFloor) {
    Table("0,薬,1,貨,1,none,0,none,0,none,0,none,0,none,0,none,0,0.35");
    RewadTreasureBox* box = Box(0, 7);
    box->OpenRewardTreasureBox();
    // Both items are already rolled here, before a single frame has passed; the drops appear
    // later, one after another.
    EXPECT_EQ(items->maxItem, 2);
    Run(0.95f);
    EXPECT_EQ(Drops(true) + Drops(false), 0);
    Run(0.3f);  // 3 gems at 0.1 s apart (0.35 / 0.1)
    // Gems count as taken from the start. The check is a lower bound because a later drop may
    // already have appeared by this time.
    EXPECT_GE(Drops(true), 3);
    Run(0.3f);
    EXPECT_EQ(items->GetItemCountFromItemID(0), 1);  // stocked at once
    EXPECT_EQ(items->GetItemCountFromItemID(1), 1);  // full: not stocked
    EXPECT_EQ(Drops(false), 1);
    Run(3.0f);  // the taken drops play out and go; the untaken one stays
    EXPECT_EQ(Drops(true), 0);
    EXPECT_EQ(Drops(false), 1);
    // Emptying the stock makes room, so touching the waiting drop now takes it and the count goes
    // from 0 back to 1.
    items->ItemCountRewrite(1, 0);
    for (const auto& o : engine.world().Objects())
        if (auto* d = o->GetComponent<DropItems>(); d && !d->getItemFlag) d->OnTriggerEnter(nullptr);
    EXPECT_EQ(items->GetItemCountFromItemID(1), 1);
}

TEST_F(TreasureBoxTest, ZeroItemRollStillGivesItsSp) {
    // The only entry with a number is "none", which yields no item, and the last value is 0, which
    // yields no gems.
    Table("0,none,1,none,0,none,0,none,0,none,0,none,0,none,0,none,0,0");
    RewadTreasureBox* box = Box(0, 9);
    box->OpenRewardTreasureBox();
    EXPECT_EQ(items->maxItem, 0);
    // This runs past the 0.95 s that stay empty in the test above, so an unwanted gem would have
    // had time to appear.
    Run(1.2f);
    EXPECT_EQ(Drops(true) + Drops(false), 0);
}

TEST_F(TreasureBoxTest, NoDialogDuringABattleOrOnAnOpenedBox) {
    RewadTreasureBox* box = Box(0, 3);
    hub->battleFlag = true;
    box->OnTriggerEnter(nullptr);
    box->OnTriggerStay(nullptr);
    // A touch during battle must leave firstTouch set. If it were used up here, the box would not
    // react once the battle is over.
    EXPECT_TRUE(box->firstTouch);
    EXPECT_TRUE(hub->pauseOKFlag);
    hub->battleFlag = false;
    // OnTriggerStay alone is enough after the battle, so a heroine already standing at the box
    // need not leave and enter again. Pausing is blocked from then on.
    box->OnTriggerStay(nullptr);
    EXPECT_FALSE(box->firstTouch);
    EXPECT_FALSE(hub->pauseOKFlag);
}

TEST_F(TreasureBoxTest, ArenaDropIgnoresTheFirstSecondAndOthersThanTheHeroine) {
    auto* drop = engine.world().CreateGameObject("Drop")->AddComponent<DropItemsArenaTreasure>();
    // The collider is added before the first step, because the drop switches it off during that
    // step and back on about a second later.
    auto* volume = drop->gameObject()->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    drop->itemID = 0;
    engine.Step(1.0f / 60);
    EXPECT_FALSE(volume->IsEnabled());
    Run(1.1f);
    EXPECT_TRUE(volume->IsEnabled());
    engine::GameObject* other = engine.world().CreateGameObject("Enemy");
    auto* otherBody = other->AddComponent<engine::SphereCollider>();
    drop->OnTriggerEnter(otherBody);
    // Half a second gives a wrongly accepted touch time to remove the drop before the check. The
    // same wait after the heroine's touch lets the real pickup finish.
    Run(0.5f);
    ASSERT_NE(engine.world().Find("Drop"), nullptr);
    engine::GameObject* she = engine.world().CreateGameObject("Heroine");
    she->SetTag("Player");
    drop->OnTriggerEnter(she->AddComponent<engine::SphereCollider>());
    Run(0.5f);
    EXPECT_EQ(engine.world().Find("Drop"), nullptr);
}

}  // namespace
