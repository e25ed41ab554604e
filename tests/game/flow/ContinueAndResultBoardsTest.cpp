// The continue-item list and the battle result's boards on the shipped main
// scene: the list's rows (every continue item, held or not), the scroll bar's
// preview, the score board's texts and the arena's best records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/ContiueItemSelectItemBoard.h"
#include "game/flow/ContinueItemSelectContent.h"
#include "game/flow/ContinueItemSelectItemScrollBar.h"
#include "game/flow/GameMaster.h"
#include "game/flow/ResultBattleTowerScoreBoard.h"
#include "game/flow/StageResultManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/TestSupport.h"

namespace {

class ContinueAndResultBoardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saves go to a temporary directory, set before the engine exists, so that a run neither
        // reads nor changes real save data.
        dir = gametest::MakeTempDir("vorn-continue");
        ASSERT_FALSE(dir.empty());
        options = gametest::UseSaveDir(dir);
        // In-memory resources and cached templates outlive an engine. Both are dropped so that
        // files registered by an earlier test cannot replace the shipped ones.
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(engine->scenes().LoadSceneImmediate(engine->world(), "Scene/MainScene"));
        hub = On<GameMaster>("GameMaster");
        items = On<ItemManeger>("ItemManeger");
        save = On<SaveManeger>("SaveManeger");
        ui = On<UIManeger>("UIManeger");
        ASSERT_TRUE(hub && items && save && ui);
        // The UI fills its area names some frames after the scene loads. The wait ends as soon as
        // they are there and gives up after 900 frames, 15 s of game time.
        for (int i = 0; i < 900 && ui->stageAreaNameBuffer.empty(); ++i) Step();
        ASSERT_FALSE(ui->stageAreaNameBuffer.empty());
        ui->MenuButtonAllScaleOut("dummy");
        result = hub->StageResultManegerScript.Get();
        ASSERT_NE(result, nullptr);
    }
    void TearDown() override {
        // The engine goes first, while the temporary save directory is still in force, so nothing
        // it does on shutdown reaches the real one.
        engine.reset();
        engine::Template::ClearCache();
        gametest::RestoreSaveDir(options, dir);
        engine::Log::SetEnabled(true);
        // A static outlives the engine, so it is reset by hand for the next test.
        UIManeger::playCounterStatic = 0;
    }
    template <typename T>
    static T* On(const char* objectName) {
        // A missing object and a missing component both give null, which SetUp turns into a failed
        // assertion.
        engine::GameObject* o = engine::Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Step() { engine->Step(1.0f / 60); }
    // An item's ID is its row index in the sheet, so the list comes out in ascending order, and
    // the tests compare that order too. Only category 3 with sub-category 0 counts.
    std::vector<int> ContinueItemsOfTheSheet() const {
        std::vector<int> ids;
        for (size_t i = 0; i < items->itemAllDataSheet.size(); ++i)
            if (items->itemAllDataSheet[i].category == 3 && items->itemAllDataSheet[i].categorySub == 0)
                ids.push_back(static_cast<int>(i));
        return ids;
    }
    static std::string TextOf(engine::GameObject* root, const char* child) {
        engine::Transform* t = root->transform()->Find(child);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        // A missing child or Text gives a marker string, so a comparison fails with a readable
        // message instead of a crash.
        return text ? text->text() : "<none>";
    }
    // A new result score board from its shipped template, started.
    engine::GameObject* ScoreBoard() {
        // The step lets the new board start and fill its texts, so the hub and result values have
        // to be set before this call. A template that fails to load gives null, which callers
        // assert on.
        auto t = engine::Template::Load("UI/BattleResultScoreBoard");
        engine::GameObject* board = t ? t->Instantiate(engine->world()) : nullptr;
        Step();
        return board;
    }

    std::filesystem::path dir;
    gametest::RunSettings options;
    std::unique_ptr<engine::Engine> engine;
    // These point at components owned by the engine's world and dangle once TearDown resets it.
    GameMaster* hub = nullptr;
    ItemManeger* items = nullptr;
    SaveManeger* save = nullptr;
    UIManeger* ui = nullptr;
    StageResultManeger* result = nullptr;
};

TEST_F(ContinueAndResultBoardsTest, TheListHasARowForEveryContinueItemHeldOrNot) {
    const std::vector<int> expected = ContinueItemsOfTheSheet();
    ASSERT_GE(expected.size(), 2u);
    // One item is held zero times and the other twice, so a list that skipped items not held would
    // come out short.
    items->ItemCountRewrite(expected[0], 0);
    items->ItemCountRewrite(expected[1], 2);

    engine::GameObject* content = engine->world().CreateGameObject("Content");
    content->AddComponent<engine::RectTransform>();
    content->AddComponent<ContinueItemSelectContent>();
    engine::GameObject* bar = engine->world().CreateGameObject("Scrollbar");
    bar->AddComponent<engine::RectTransform>();
    engine::Ref<engine::Scrollbar> scroll = bar->AddComponent<engine::Scrollbar>();
    bar->AddComponent<ContinueItemSelectItemScrollBar>();
    Step();
    Step();  // the rows start the frame after they were made

    EXPECT_EQ(content->GetComponent<ContinueItemSelectContent>()->itemList, expected);
    // The list also writes its row count to the item manager's maxItem.
    EXPECT_EQ(items->maxItem, static_cast<int>(expected.size()));
    ASSERT_EQ(content->transform()->ChildCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        engine::GameObject* row = content->transform()->GetChild(i)->gameObject();
        ASSERT_EQ(row->GetComponent<ContiueItemSelectItemBoard>()->itemID, expected[i]);
        EXPECT_EQ(TextOf(row, "ContinueItemNameText"), items->GetItemNameFromItemID(expected[i]));
        EXPECT_EQ(TextOf(row, "ContinueitemDescriptionNameText"), items->GetItemDescriptionFromItemID(expected[i]));
        EXPECT_EQ(TextOf(row, "ContinueItemCountText"), std::to_string(items->GetItemCountFromItemID(expected[i])));
    }
    // An item not held shows the digit 0, not an empty text.
    EXPECT_EQ(TextOf(content->transform()->GetChild(0)->gameObject(), "ContinueItemCountText"), "0");

    // The list opens on its first item; the bottom of the bar is the last one.
    EXPECT_EQ(hub->itemPreviewNumberNow, expected.front());
    ASSERT_TRUE(scroll);
    // The bar runs from 1 at the first item to 0 at the last, each item taking 1/n of it. The
    // second item covers 1 - 2/n to 1 - 1/n, and 1 - 1.5/n is its middle: with four items, 0.625
    // between 0.5 and 0.75.
    const float half = 1.0f - 1.5f / static_cast<float>(expected.size());  // inside the second item's step
    scroll->SetValue(half);
    EXPECT_EQ(hub->itemPreviewNumberNow, expected[1]);
    scroll->SetValue(0.0f);
    EXPECT_EQ(hub->itemPreviewNumberNow, expected.back());
}

TEST_F(ContinueAndResultBoardsTest, WithNoContinueItemInTheSheetTheListIsEmpty) {
    // Moving every category 3 row to another category leaves the loaded sheet without continue
    // items.
    for (auto& row : items->itemAllDataSheet)
        if (row.category == 3) row.category = 2;
    // A non-zero value is set first, so the 0 expected below proves that an empty list still
    // writes its count.
    items->maxItem = 5;
    engine::GameObject* content = engine->world().CreateGameObject("Content");
    content->AddComponent<engine::RectTransform>();
    content->AddComponent<ContinueItemSelectContent>();
    Step();
    EXPECT_EQ(items->maxItem, 0);
    EXPECT_EQ(content->transform()->ChildCount(), 0u);
}

TEST(ResultBattleTimeTextTest, MinutesOnlyWhenThereAreAnyAndMillisecondsWithoutLeadingZeros) {
    // The unit names come through a callback, so the format can be checked without a scene or
    // translation data.
    const auto units = [](const std::string& jp) { return jp == "分" ? std::string("m") : std::string("s"); };
    const struct {
        float t;
        const char* shown;
    } cases[] = {
        {75.05f, "1m 15s 50"}, {59.5f, "59s 500"}, {0.0f, "0s 0"}, {125.007f, "2m 5s 7"}, {600.0f, "10m 0s 0"}};
    // Zero minutes are left out, but zero seconds are kept. Milliseconds are a plain number, not a
    // decimal fraction: 75.05 s is 1 min, 15 s and 50 ms, and 125.007 s ends in 7, not 007.
    for (const auto& c : cases) EXPECT_EQ(ResultBattleTowerScoreBoard::BattleTimeText(c.t, units), c.shown) << c.t;
}

TEST(ResultBattlePointsTextTest, PointsAreCutAndGroupedByThousands) {
    const struct {
        float points;
        const char* shown;
    } cases[] = {{0.0f, "0"}, {999.9f, "999"}, {1000.0f, "1,000"}, {1234567.0f, "1,234,567"}, {-4321.5f, "-4,321"}};
    // The cut is toward zero, so -4321.5 gives -4,321 where rounding down would give -4,322.
    // 1234567 is below 2^24 and therefore exact as a float.
    for (const auto& c : cases) EXPECT_EQ(ResultBattleTowerScoreBoard::PointsText(c.points), c.shown) << c.points;
}

TEST_F(ContinueAndResultBoardsTest, TheTowerResultShowsRankStarsPointsAndTimeUnderTheTowerHeader) {
    hub->nowPLayDungeonName = "RuinedSpire";
    hub->gameModeNuber = GameMaster::kTowerMode;
    result->stageBattleRankEvaluate = "A";
    result->stageBattleRankStarEvaluate = "★★★★";
    // The fraction is cut, not rounded: 12345.6 shows as 12,345.
    result->resultBattleToatalPoint = 12345.6f;
    result->totalBattleTime = 75.05f;
    engine::GameObject* board = ScoreBoard();
    ASSERT_NE(board, nullptr);
    TranslattionManeger* tr = On<TranslattionManeger>("TranslattionManeger");
    EXPECT_EQ(TextOf(board, "StageRank"), "A");
    EXPECT_EQ(TextOf(board, "StageRankStar"), "★★★★");
    EXPECT_EQ(TextOf(board, "StageRankScore"), "12,345");
    // The units come from the running translator, so the expected text holds in whatever language
    // is active.
    EXPECT_EQ(TextOf(board, "StageRankBattleTime"),
              "1" + tr->TranslationMessageToLocal("分") + " 15" + tr->TranslationMessageToLocal("秒") + " 50");
    EXPECT_TRUE(board->transform()->Find("TowerHeader")->gameObject()->activeSelf());
    EXPECT_FALSE(board->transform()->Find("ArenaHeader")->gameObject()->activeSelf());
    // The record marks belong to the arena and stay hidden for a tower result.
    EXPECT_FALSE(board->transform()->Find("BestRecordTime")->gameObject()->activeSelf());
    EXPECT_FALSE(board->transform()->Find("BestRecordBP")->gameObject()->activeSelf());
}

TEST_F(ContinueAndResultBoardsTest, TheArenaResultKeepsOnlyBetterTimesAndScores) {
    hub->nowPLayDungeonName = GameMaster::kArenaDungeonName;
    hub->gameModeNuber = GameMaster::kArenaMode;
    hub->nowArenaStageNumber = 0;
    // Best times and scores are stored under the arena's unique name, not its number.
    const std::string arena = save->ArenaUniqueNameGet(0);
    ASSERT_FALSE(arena.empty());
    const struct {
        float time, points;
        bool timeRecord, scoreRecord;
        float bestTime;
        int64_t bestScore;
    } plays[] = {
        // The first clear always sets the time; points of 0 set no score record.
        {30.0f, 0.0f, true, false, 30.0f, 0},
        {30.0f, 500.0f, false, true, 30.0f, 500},  // an equal time is no record
        {25.5f, 400.0f, true, false, 25.5f, 500},
        {28.0f, 900.9f, false, true, 25.5f, 900},
    };
    // The save has to start without a time, or the first play might not count as a record.
    ASSERT_EQ(save->ArenaBattleBestTimeGet(arena), SaveManeger::kNoBestTime);
    // The plays share one save, so their order matters: each is judged against the bests left by
    // those before it. Time and score are judged separately, and only a strictly better value
    // counts. In the last play 28 s loses to 25.5 s, while 900.9 points are cut to 900 and beat
    // 500.
    for (const auto& p : plays) {
        result->totalBattleTime = p.time;
        result->resultBattleToatalPoint = p.points;
        engine::GameObject* board = ScoreBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_FALSE(board->transform()->Find("TowerHeader")->gameObject()->activeSelf());
        EXPECT_TRUE(board->transform()->Find("ArenaHeader")->gameObject()->activeSelf());
        EXPECT_EQ(board->transform()->Find("BestRecordTime")->gameObject()->activeSelf(), p.timeRecord) << p.time;
        EXPECT_EQ(board->transform()->Find("BestRecordBP")->gameObject()->activeSelf(), p.scoreRecord) << p.points;
        EXPECT_FLOAT_EQ(save->ArenaBattleBestTimeGet(arena), p.bestTime);
        EXPECT_EQ(save->ArenaBattleBestScoreGet(arena), p.bestScore);
        // The old board is removed and a frame run before the next play, so that only one result
        // board exists at a time.
        engine::Destroy(board);
        Step();
    }
}

}  // namespace
