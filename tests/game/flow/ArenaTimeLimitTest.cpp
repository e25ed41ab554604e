// The arena countdown board (text, flash, time over once, a continue that gives
// the limit again, the tutorial variant) and the arena chest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/ArenaBattleTimeCounterBoard.h"
#include "game/flow/ArenaTreasureBox.h"
#include "game/player/controller.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/stage/DropItemsArenaTreasure.h"
#include "tests/game/TestSupport.h"
#include "tests/game/stage/StageFixture.h"

namespace {

// Minutes are not folded into hours and a negative time shows as zero: 3605 s is 60 × 60 + 5, so
// it reads 60'05, and -3 reads the same as 0. The fractions .5 and .25 are exact in binary, so the
// expected milliseconds carry no rounding error.
TEST(ArenaTimeTextTest, MinutesSecondsAndMilliseconds) {
    struct Case {
        float t;
        const char* text;
    };
    for (const Case c : {Case{90, "01'30''000"}, Case{75.5f, "01'15''500"}, Case{0, "00'00''000"},
                         Case{-3, "00'00''000"}, Case{3605, "60'05''000"}, Case{19.25f, "00'19''250"}})
        EXPECT_EQ(ArenaBattleTimeCounterBoard::TimeText(c.t), c.text) << c.t;
}

struct ArenaTest : gametest::EngineTest {
    GameMaster* hub = nullptr;
    StageResultManeger* result = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        // The flow master and the stage result are both disabled, so the tests alone set
        // battleFlag and totalBattleTime, and the expected texts follow from those written values.
        hub->SetEnabled(false);
        result = hubObj->AddComponent<StageResultManeger>();
        result->SetEnabled(false);
        gametest::CaptureEvents(events);
    }
    void TearDown() override {
        // The capture fills the events member, so it is stopped before the engine goes down and
        // before the fixture is destroyed.
        gametest::StopEvents();
        EngineTest::TearDown();
    }
    // The label is a child with its Text in place before the board component is added, and
    // tutorialFlag is set before any frame runs. The call also points the text member at the new
    // label, so a second board in one test would replace it.
    ArenaBattleTimeCounterBoard* Board(bool tutorial) {
        engine::GameObject* o = engine.world().CreateGameObject("ArenaBattleTimeCounterBoard(Clone)");
        engine::GameObject* label = engine.world().CreateGameObject("Text");
        label->transform()->SetParent(o->transform(), false);
        text = label->AddComponent<engine::Text>();
        auto* board = o->AddComponent<ArenaBattleTimeCounterBoard>();
        board->tutorialFlag = tutorial;
        return board;
    }
    // One frame is 1/60 s, so 30 frames are half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
    int Count(const std::string& line) const {
        int n = 0;
        // Only a whole matching line counts. The list is not emptied within a test, so later
        // expectations are running totals.
        for (const auto& e : events) n += e == line;
        return n;
    }
    engine::Text* text = nullptr;
};

TEST_F(ArenaTest, CountsBattleTimeOnlyFlashesLateAndTimesOverOnce) {
    ArenaBattleTimeCounterBoard* board = Board(false);
    board->TimeCounterInit(90);
    EXPECT_EQ(text->text(), "01'30''000");
    result->totalBattleTime = 30;
    Frames(3);  // no battle: nothing moves
    EXPECT_EQ(text->text(), "01'30''000");
    hub->battleFlag = true;
    // 90 - 69 leaves exactly 21 s, still outside the flash, so the colour must be plain white.
    result->totalBattleTime = 69.0f;
    Frames(1);
    EXPECT_EQ(text->text(), "00'21''000");
    EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1}));
    result->totalBattleTime = 70.1f;
    Frames(2);
    EXPECT_EQ(text->color().r, 1.0f);
    EXPECT_LT(text->color().g, 1.0f);  // red from 19.9 s left
    // Half a second past the limit: the text stops at zero instead of going negative, and running
    // three frames shows that the event is sent once and not on each frame.
    result->totalBattleTime = 90.5f;
    Frames(3);
    EXPECT_EQ(text->text(), "00'00''000");
    EXPECT_TRUE(board->TimedOver());
    EXPECT_FALSE(board->updateFlag);
    EXPECT_EQ(Count("arena time over"), 1);
}

TEST_F(ArenaTest, AContinueAfterTheTimeOverRunsTheWholeLimitAgain) {
    ArenaBattleTimeCounterBoard* board = Board(false);
    auto* she = engine.world().CreateGameObject("Heroine")->AddComponent<controller>();
    she->SetEnabled(false);
    hub->playerObjectNowScript = she;
    // With a limit of 60 s and a battle time of 61 s, the first countdown is already over by 1 s.
    board->TimeCounterInit(60);
    hub->battleFlag = true;
    result->totalBattleTime = 61;
    Frames(2);
    ASSERT_TRUE(board->TimedOver());
    EXPECT_FALSE(she->isLife) << "the time over lays her down";
    Frames(30);  // the battle runs on behind the time-over menu
    EXPECT_TRUE(board->TimedOver());
    EXPECT_EQ(Count("arena time over"), 1);
    // isLife turning true again is what makes the board restart. The 30 frames before it, with
    // isLife still false, must not.
    she->isLife = true;  // the continue stands her up
    Frames(1);
    EXPECT_FALSE(board->TimedOver());
    EXPECT_EQ(Count("arena time limit restarted"), 1);
    // The new limit is measured from the battle time at the continue, 61 s, not from zero: 60 -
    // (91 - 61) leaves 30 s. At 121.5 s, 60.5 s have passed since then, so the second time over
    // follows.
    result->totalBattleTime = 91;
    Frames(1);
    EXPECT_EQ(text->text(), "00'30''000");
    result->totalBattleTime = 121.5f;
    Frames(1);
    EXPECT_EQ(Count("arena time over"), 2);
}

TEST_F(ArenaTest, TutorialBoardCountsDownAndRemovesItself) {
    Board(true)->TimeCounterInit(1.0f);
    hub->battleFlag = true;
    // totalBattleTime is left alone here, so this variant has to run on frame time. After 30
    // frames 0.5 s of the 1 s limit is used and the board still stands; after 70 frames, about
    // 1.17 s, it is gone. It is looked up by name because a kept pointer would dangle.
    Frames(30);
    ASSERT_NE(engine.world().Find("ArenaBattleTimeCounterBoard(Clone)"), nullptr);
    Frames(40);
    EXPECT_EQ(engine.world().Find("ArenaBattleTimeCounterBoard(Clone)"), nullptr);
}

TEST_F(ArenaTest, ChestScattersItsPickupsAndGoes) {
    stagetest::AddTemplate(ArenaTreasureBox::kDropTemplatePath,
                           R"({"name": "DropItemsArenaTreasure", "components": [{"type": "DropItemsArenaTreasure"}]})");
    auto* items = engine.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
    items->SetEnabled(false);
    // The first line is a header, so the single row below it becomes item 0. The chest's itemName
    // has to match the name in that row for its pickups to get itemID 0, which the count below
    // relies on.
    items->ItemDataSheetRead("items", "h\na,b,c,d,0,2,0,0,99,none,HPPotionLv1,薬,説明,none,1,1");
    hub->ItemManegerScript = items;
    // A count of 0 checks that an empty chest drops nothing yet still goes away.
    for (int count : {0, 3}) {
        auto* chest = engine.world().CreateGameObject("ArenaTreasureBox(Clone)")->AddComponent<ArenaTreasureBox>();
        chest->itemName = "薬";
        chest->itemDropCount = count;
        Frames(70);  // 1 s to the pickups
        int pickups = 0;
        for (const auto& o : engine.world().Objects())
            if (auto* d = o->GetComponent<DropItemsArenaTreasure>()) pickups += d->itemID == 0;
        EXPECT_EQ(pickups, count);
        // By now the chest has had 190 frames, a little over 3 s, and must have removed itself.
        Frames(120);
        EXPECT_EQ(engine.world().Find("ArenaTreasureBox(Clone)"), nullptr);
        // The pickups of this round are destroyed, and one more frame is run, so that the next
        // round counts only its own.
        for (const auto& o : engine.world().Objects())
            if (o->GetComponent<DropItemsArenaTreasure>()) engine::Destroy(o.get());
        Frames(1);
    }
    EXPECT_FALSE(hub->pauseOKFlag);
}

}  // namespace
