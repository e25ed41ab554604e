// Awards: the sheet read to its "EOF" line, every condition type on fixture
// counters, flags and holdings, the result awards with the gift awards, the new
// achievements, story events at a stage's start and result, trophy ranks and the
// achievement counters.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/TypeBuilder.h"
#include "tests/game/data/SaveManegerFixture.h"

// A condition method that answers "earned", for the method type.
class AwardTestMethods : public engine::Component {
public:
    // Answers through methodReturnFlag on the SaveManeger of the same object. It therefore works
    // just when both components share a game object, which the fixture's SetUp arranges.
    void AlwaysEarned() {
        if (auto* save = gameObject()->GetComponent<SaveManeger>()) save->methodReturnFlag = true;
    }
};

// Registration makes the method callable by its name, which is how the method column of an award
// row refers to it.
ENGINE_REGISTER(AwardTestMethods) { r.Method("AlwaysEarned", &AwardTestMethods::AlwaysEarned); }

namespace savetest {
namespace {

using Award = SaveManeger::AwardData;

constexpr const char* kHeader = "awardPoint,awardKey,description,type,check,method,count,item\nheader two\n";
// Covers the kinds the item condition tells apart: counted goods, weapons (category 5, sub 0) and
// armour (category 5, sub 1). The first weapon and the armour have a count of 0 here and still
// pass as held in the condition test.
constexpr const char* kAwardItems =
    "a,b,c,d,itemID,category,sub,count,max,preview,method,name,description,icon,sell,buy\n"
    "a,b,c,d,0,1,0,3,99,none,none,回復薬,説明,none,10,20\n"
    "a,b,c,d,1,6,0,0,99,none,none,世界のルーン,説明,none,0,0\n"
    "a,b,c,d,2,3,0,5,99,none,none,魂の結晶,説明,none,1,1\n"
    "a,b,c,d,3,5,0,0,99,none,none,ヴォルンホロウ GⅠ,説明,none,1,1\n"
    "a,b,c,d,4,5,1,0,99,none,none,ヴォルンホロウアーマー GⅠ,説明,none,1,1\n"
    "a,b,c,d,5,5,0,0,99,none,none,ノクスブレイド GⅠ,説明,none,1,1\n"
    "a,b,c,d,6,8,2,0,1,none,none,ネコしっぽβ,説明,none,0,0";

std::vector<Award> Parse(const std::string& text, std::vector<SaveManeger::AwardSheetProblem>* problems) {
    return SaveManeger::AwardSheetParse(engine::TextReader("Text/awards", text), problems);
}

TEST(AwardSheetParse, RowsUpToEofWithEveryFaultNamedByItsLine) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t rows;
        std::vector<std::size_t> problemLines;
    };
    const std::vector<Case> cases{
        {"two headers, one row, EOF", std::string(kHeader) + "5,k,d,7,KillCount/1,,1,回復薬\nEOF", 1, {}},
        {"lines after EOF are not rows",
         std::string(kHeader) + "5,k,d,7,KillCount/1,,1,回復薬\nEOF\n1,x,d,7,a,,0,",
         1,
         {}},
        {"a short row is left out", std::string(kHeader) + "5,k,d,7\n5,k2,d,7,KillCount/1,,0,\nEOF", 1, {2}},
        {"bad numbers read as 0 and type never", std::string(kHeader) + "x,k,d,seven,a,,many,i\nEOF", 1, {2, 2, 2}},
        {"no EOF: every row to the end", std::string(kHeader) + "5,k,d,7,KillCount/1,,0,", 1, {2}},
        {"an empty sheet", "", 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SaveManeger::AwardSheetProblem> problems;
        const std::vector<Award> rows = Parse(c.text, &problems);
        EXPECT_EQ(rows.size(), c.rows);
        std::vector<std::size_t> lines;
        for (const auto& p : problems) lines.push_back(p.line);
        EXPECT_EQ(lines, c.problemLines);
    }
    // The problem list is optional: null is passed here and the rows are still read.
    const std::vector<Award> bad = Parse(std::string(kHeader) + "x,k,d,seven,a,,many,i\nEOF", nullptr);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].awardPoint, 0);
    // An unreadable type does not fall back to 0 as the other numbers do, since 0 is a real type,
    // the one tested at a stage's result.
    EXPECT_EQ(bad[0].awardType, SaveManeger::kNeverAwardType);
    EXPECT_EQ(bad[0].awardItemCount, 0);
    const std::vector<Award> good = Parse(std::string(kHeader) + "25,鍵,説明,6,回復薬/3,Meth,2,魂の結晶\nEOF", nullptr);
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good[0], (Award{25, "鍵", "説明", 6, "回復薬/3", "Meth", 2, "魂の結晶"}));
}

// Starts the game on a small item sheet and an award sheet without rows. Each test then puts its
// own rows in place with Sheet, sets counters, flags or holdings, and runs one of the award
// checks.
class SaveManegerAwards : public SaveManegerFixture {
protected:
    void SetUp() override {
        SaveManegerFixture::SetUp();
        // Both sheets are put in place before StartAndSettle, because the managers read them while
        // starting.
        Put(ItemManeger::kItemSheetPath, kAwardItems);
        Put(SaveManeger::kAwardSheetPath, std::string(kHeader) + "EOF");
        StartAndSettle();
        save->gameObject()->AddComponent<AwardTestMethods>();
    }
    // The award sheet made of `rows` and read as the game reads it at start.
    void Sheet(const std::vector<std::string>& rows) {
        std::string text = kHeader;
        for (const std::string& r : rows) text += r + "\n";
        Put(SaveManeger::kAwardSheetPath, text + "EOF");
        save->AllAwardDataFileRead();
    }
    void Hold(const std::string& item, int count) {
        const int id = items->GetItemIDfromitemName(item);
        // An unknown name gives -1. The assertion leaves just this helper and not the calling
        // test, but it does keep the count from being written under a bad ID.
        ASSERT_NE(id, -1) << item;
        items->ItemCountRewrite(id, count);
    }
    // Names in the list built by the latest check; the next check replaces them.
    std::vector<std::string> Listed() const {
        std::vector<std::string> keys;
        for (int i = 0; i < save->NewAwardCountCheck(); ++i) keys.push_back(save->NewAwardNameGet(i));
        return keys;
    }
};

// Puts one row into the sheet for each case and asks for its condition directly, without going
// through a check that would also record a flag. Wins and near misses stand side by side, such as
// 99 and 100 of 100, to fix the exact border.
TEST_F(SaveManegerAwards, EachTypesConditionOnFixtureState) {
    struct Case {
        const char* name;
        std::string row;
        std::function<void(SaveManeger&)> state;
        bool earned;
    };
    // The check column is split at the slash, and its meaning depends on the type: counter/needed
    // count for 7, item/needed count for 6, and a list of towers for 4 or bosses for 5, where all
    // named ones must be done. Types 3 and 990 call the named method; CompleteDungeonCheck takes
    // the number of towers it needs from the check column.
    const std::vector<Case> cases{
        {"kills 99 of 100", "5,k,d,7,KillCount/100,,0,",
         [](SaveManeger& s) { s.AchivementValueWrite("KillCount", 99); }, false},
        {"kills 100 of 100", "5,k,d,7,KillCount/100,,0,",
         [](SaveManeger& s) {
             s.AchivementValueWrite("KillCount", 99);
             // 99 + 1 = 100 meets a requirement of 100: reaching the number is enough, it need not
             // be exceeded.
             s.AchivementValuePlus("KillCount", 1);
         },
         true},
        {"a counter never written", "5,k,d,7,Shuffle/1,,0,", [](SaveManeger&) {}, false},
        // The base level is copied into its counter before each test.
        {"level 49 of 50", "5,k,d,7,MainLevel/50,,0,",
         [](SaveManeger& s) { s.levelManegerScript->playerBaseLavel = 49; }, false},
        {"level 50 of 50", "5,k,d,7,MainLevel/50,,0,",
         [](SaveManeger& s) { s.levelManegerScript->playerBaseLavel = 50; }, true},
        {"two items of 3", "5,k,d,6,回復薬/3,,0,", [](SaveManeger& s) { s.ItemManegerScript->ItemCountRewrite(0, 2); },
         false},
        {"three items of 3", "5,k,d,6,回復薬/3,,0,",
         [](SaveManeger& s) { s.ItemManegerScript->ItemCountRewrite(0, 3); }, true},
        {"a weapon held whatever its count", "5,k,d,6,ヴォルンホロウ GⅠ/99,,0,", [](SaveManeger&) {}, true},
        {"an armour held", "5,k,d,6,ヴォルンホロウアーマー GⅠ/1,,0,", [](SaveManeger&) {}, true},
        {"a weapon not held", "5,k,d,6,ノクスブレイド GⅠ/1,,0,", [](SaveManeger&) {}, false},
        {"an item without its count", "5,k,d,6,回復薬,,0,", [](SaveManeger&) {}, false},
        {"an item that does not exist", "5,k,d,6,幻の薬/0,,0,", [](SaveManeger&) {}, false},
        {"every tower cleared", "5,k,d,4,TowerA/TowerC,,0,",
         [](SaveManeger& s) {
             s.allTowerAreaClearDictionary["TowerA"] = s.allTowerAreaClearDictionary["TowerC"] = true;
         },
         true},
        {"a tower not cleared", "5,k,d,4,TowerA/TowerC,,0,",
         [](SaveManeger& s) { s.allTowerAreaClearDictionary["TowerA"] = true; }, false},
        {"a stage with no flag", "5,k,d,4,NoTower,,0,", [](SaveManeger&) {}, false},
        {"both bosses killed", "5,k,d,5,TowerAArea1X/TowerCArea1Y,,0,",
         [](SaveManeger& s) {
             s.BossKillFlagSet("TowerAArea1X");
             s.BossKillFlagSet("TowerCArea1Y");
         },
         true},
        {"one boss killed", "5,k,d,5,TowerAArea1X/TowerCArea1Y,,0,",
         [](SaveManeger& s) { s.BossKillFlagSet("TowerAArea1X"); }, false},
        {"a method's answer", "5,k,d,3,,AlwaysEarned,0,", [](SaveManeger&) {}, true},
        {"the old method type", "5,k,d,990,,AlwaysEarned,0,", [](SaveManeger&) {}, true},
        {"one tower cleared of two", "5,k,d,3,2,CompleteDungeonCheck,0,",
         [](SaveManeger& s) { s.allTowerAreaClearDictionary["TowerA"] = true; }, false},
        {"two towers cleared of two", "5,k,d,3,2,CompleteDungeonCheck,0,",
         [](SaveManeger& s) {
             s.allTowerAreaClearDictionary["TowerA"] = s.allTowerAreaClearDictionary["TowerB"] = true;
         },
         true},
        // A method name that answers nothing does not inherit the last method's answer.
        {"a method that names nothing", "5,k,d,3,,NoSuchMethod,0,", [](SaveManeger& s) { s.methodReturnFlag = true; },
         false},
        {"a type with no condition", "5,k,d,8,KillCount/0,,0,",
         [](SaveManeger& s) { s.AchivementValueWrite("KillCount", 5); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so counters, boss flags and tower flags are wiped in
        // between. Tower flags are set to false and not erased, which keeps the known towers in
        // the dictionary.
        save->awardValueDictionary.clear();
        save->allBossKillFlag.clear();
        for (auto& [key, flag] : save->allTowerAreaClearDictionary) flag = false;
        Sheet({c.row});
        // The state is set after the sheet has been read, so the condition must look at the live
        // values when it is asked.
        c.state(*save);
        EXPECT_EQ(save->AwardConditionCheckFlag(0), c.earned);
    }
}

// The return value is the number of awards newly earned by this check, and the list holds exactly
// those. A failed award gets a false flag, which does not stop it from being tested again once its
// boss has fallen.
TEST_F(SaveManegerAwards, NewAchievementsAreListedOnceAndFailedOnesTestedAgain) {
    Sheet({"0,Gift,d,0,Gift,,0,", "10,Kills,d,7,KillCount/2,,1,回復薬", "20,Bosses,d,5,TowerAArea1X,,0,",
           "5,Story,d,1,TowerAArea1,,0,Menu"});
    save->AchivementValueWrite("KillCount", 2);
    EXPECT_EQ(save->NewAwardCheck(), 1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Kills"}));
    EXPECT_TRUE(save->AwardConditionCheck("Kills"));
    // Looked up with count first, because operator[] would itself insert a false flag and make the
    // next line pass on its own.
    ASSERT_TRUE(save->awardFlagDictionary.count("Bosses"));
    EXPECT_FALSE(save->awardFlagDictionary["Bosses"]);
    // Types 0 to 2 are not achievements.
    EXPECT_FALSE(save->awardFlagDictionary.count("Gift"));
    EXPECT_FALSE(save->awardFlagDictionary.count("Story"));
    save->BossKillFlagSet("TowerAArea1X");
    EXPECT_EQ(save->NewAwardCheck(), 1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Bosses"}));
    EXPECT_EQ(save->NewAwardCheck(), 0);
    // The achievement screen's list: every award above type 2, earned or not, in sheet order.
    EXPECT_EQ(save->NowAwardListGet(), 2);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Kills", "Bosses"}));
    EXPECT_EQ(save->NewAwardRewardItemNameGet(0), "回復薬");
    EXPECT_EQ(save->NewAwardRewardItemCountGet(0), 1);
    EXPECT_EQ(save->NewAwardPointGet(1), 20);
    EXPECT_EQ(save->NewAwardNameGet(5), "");  // outside the list
}

// Type 0 awards name their kind of check before the slash: BossCheck looks at the lasting kill
// flag, NowBossCheck at the boss of this play, ItemCheck at a held item, and Gift is earned while
// the item is not held. A kind it does not know, Elsewhere, is never earned.
TEST_F(SaveManegerAwards, ResultAwardsByTheirCheckData) {
    const std::string gift = SaveManeger::GiftAwardKey("ネコしっぽβ");
    Sheet({"0," + gift + ",d,0,Gift,,1,ネコしっぽβ", "10,Boss,d,0,BossCheck/TowerAArea1X,,0,",
           "10,NowBoss,d,0,NowBossCheck/TowerAArea1X,G3EquipItemOpen,0,始界", "5,NoBoss,d,0,NowBossCheck/,,0,",
           "10,Item,d,0,ItemCheck/魂の結晶,,0,", "10,Other,d,0,Elsewhere/x,,0,", "10,Kills,d,7,KillCount/0,,0,"});
    save->equipGradeNumberWorldDictionary["始界"] = 0;
    // The first pass is set up to fail everywhere: the gift is already held, the crystal is not,
    // and no boss has fallen.
    Hold("ネコしっぽβ", 1);
    Hold("魂の結晶", 0);
    // No boss fell in this play: an empty key does not match the empty kill key.
    EXPECT_EQ(save->ResultAwardListGet(), 0);
    for (const char* key : {"Boss", "NowBoss", "NoBoss", "Item", "Other"}) EXPECT_FALSE(save->AwardConditionCheck(key));
    // The result check passes over achievements completely: even one needing 0 kills gets no flag.
    EXPECT_FALSE(save->awardFlagDictionary.count("Kills"));

    Hold("ネコしっぽβ", 0);
    Hold("魂の結晶", 2);
    // The lasting flag and the kill of this play are separate values, so both are set here for
    // Boss and NowBoss to be earned.
    save->BossKillFlagSet("TowerAArea1X");
    save->nowBossKill = "TowerAArea1X";
    EXPECT_EQ(save->ResultAwardListGet(), 4);
    EXPECT_EQ(Listed(), (std::vector<std::string>{gift, "Boss", "NowBoss", "Item"}));
    EXPECT_EQ(save->equipGradeNumberWorldDictionary["始界"], 2);  // the earned award's effect ran
    // The gift is earned once: holding none again gives nothing more.
    EXPECT_EQ(save->ResultAwardListGet(), 0);
}

// Type 1 events belong to a stage's start and type 2 to its result, and their check column is the
// dungeon name followed directly by the area name. The rows are walked in sheet order and the walk
// ends at the event that fires, so rows behind it stay untouched.
TEST_F(SaveManegerAwards, StoryEventsFireOnceAtTheirStageAndGiveFlagsOnTheWay) {
    Sheet({"5,Kills,d,7,KillCount/1,,0,", "5,OtherStage,d,1,TowerBArea1,,0,MenuB", "5,Here,d,1,TowerAArea1,,0,MenuA",
           "5,After,d,7,KillCount/9,,0,", "5,Result,d,2,TowerAArea1,,0,MenuR"});
    // Joined, these give TowerAArea1, the key of the rows Here and Result.
    gameMaster->nowPLayDungeonName = "TowerA";
    gameMaster->nowPlayAreaName = "Area1";
    save->StageStartBeforIventCheck();
    EXPECT_EQ(EventCount("story event Here"), 1u);
    EXPECT_TRUE(save->AwardConditionCheck("Here"));
    // Every award the walk passed has a flag now; the ones after the event do not.
    EXPECT_TRUE(save->awardFlagDictionary.count("Kills"));
    EXPECT_FALSE(save->AwardConditionCheck("OtherStage"));
    EXPECT_FALSE(save->awardFlagDictionary.count("After"));
    // The flag set by the first firing keeps the event from playing again when the same stage is
    // entered once more.
    save->StageStartBeforIventCheck();
    EXPECT_EQ(EventCount("story event Here"), 1u);

    board->resultEventWiatFlag = false;
    save->StageResultBeforIventCheck();
    EXPECT_TRUE(board->resultEventWiatFlag);
    EXPECT_EQ(EventCount("story event Result"), 1u);
    // The event has been used up, so there is nothing left to wait for and the call turns the
    // waiting flag off. If it stayed on, the result board would still be marked as waiting.
    save->StageResultBeforIventCheck();
    EXPECT_FALSE(board->resultEventWiatFlag);
}

TEST_F(SaveManegerAwards, TrophyRanksCountersAndBossFlags) {
    Sheet({"5,a,d,7,x/1,,0,", "10,b,d,7,x/1,,0,", "29,c,d,7,x/1,,0,", "100,e,d,7,x/1,,0,", "-25,f,d,7,x/1,,0,"});
    ASSERT_EQ(save->NowAwardListGet(), 5);
    // The ranks fit points / 10 held between 0 and 2: 5 gives 0, 10 gives 1, 29 gives 2, 100 would
    // give 10 and stays at 2, and -25 would give -2 and stays at 0.
    std::vector<int> ranks;
    for (int i = 0; i < 5; ++i) ranks.push_back(save->TorophyRankCalc(i));
    // Negative points, a fault of the sheet, still name one of the three trophies.
    EXPECT_EQ(ranks, (std::vector<int>{0, 1, 2, 2, 0}));
    // -1 marks a counter that was never written, which keeps it apart from one that stands at 0.
    EXPECT_EQ(save->AchivementValueRead("Shuffle"), -1);
    save->AchivementValueWrite("Shuffle", 1);
    EXPECT_EQ(save->AchivementValueRead("Shuffle"), 1);
    // Adding to a counter that does not exist starts from 0 and not from the -1 that reading it
    // returns: 1 + 1 - 1 = 1. Negative steps are allowed.
    for (int step : {1, 1, -1}) save->AchivementValuePlus("EquipLevelUp", step);
    EXPECT_EQ(save->AchivementValueRead("EquipLevelUp"), 1);
    save->AchivementValueWrite("KillCount", INT_MAX - 1);
    // The sum would pass INT_MAX, and signed overflow is undefined in C++, so the counter stops at
    // the highest value.
    save->AchivementValuePlus("KillCount", 5);
    EXPECT_EQ(save->AchivementValueRead("KillCount"), INT_MAX);
    EXPECT_FALSE(save->BossKillFlagCheck("k"));
    save->BossKillFlagSet("k");
    EXPECT_TRUE(save->BossKillFlagCheck("k"));
    // BossKillFlagSet can just raise a flag; this form takes the value and can also lower it
    // again.
    save->BossKillFlagValueSet("k", false);
    EXPECT_FALSE(save->BossKillFlagCheck("k"));
    EXPECT_FALSE(save->AwardGetItemConditionCheck("a"));
    save->AwardGetItemConditionSet("a");
    EXPECT_TRUE(save->AwardGetItemConditionCheck("a"));
}

// Covers the four stores that awards depend on: award flags, item conditions, counters and boss
// flags. Frames run between the write and the restart, and save is used again afterwards, so after
// Restart it must point to the new manager.
TEST_F(SaveManegerAwards, FlagsAndCountersSurviveAWriteAndAReload) {
    save->AwardConditionFlagSet("a", true);
    save->AwardGetItemConditionSet("a");
    save->AchivementValueWrite("KillCount", 42);
    save->BossKillFlagSet("TowerAArea1X");
    save->SaveDataWrite();
    Frames(2);
    Restart();
    EXPECT_TRUE(save->AwardConditionCheck("a"));
    EXPECT_TRUE(save->AwardGetItemConditionCheck("a"));
    EXPECT_EQ(save->AchivementValueRead("KillCount"), 42);
    EXPECT_TRUE(save->BossKillFlagCheck("TowerAArea1X"));
}

}  // namespace
}  // namespace savetest
