/*
 * Checks how one text line becomes a stage row or a world entry, and which lines are refused.
 * Parse cuts a stage line at its single '/' and gives either a row or no value with a problem
 * text. The kind passed in decides how many fields each part needs and where they lie. Lint then
 * runs on a row that did parse and lists the milder faults. No engine or asset is needed, as each
 * line is written out in the test.
 */
#include "game/data/StageRow.h"

#include <gtest/gtest.h>

#include "game/data/WorldInitData.h"

namespace {

using Kind = StageRow::Kind;

TEST(StageRowParse, RowsThatCanAndCannotBeUsed) {
    struct Case {
        const char* line;
        Kind kind;
        const char* problem;  // nullptr: usable
    };
    // A tower row needs 4 fields before the '/' and at least 3 after it; an arena row needs 5 and
    // at least 9, with the conditions as an optional tenth. Numbers must fill their whole field,
    // so a carriage return left at the line end spoils the level, and the problem text shows it
    // escaped.
    const Case cases[] = {
        {"0,true,1,true/塔,Key,1,Area1,2.5,", Kind::Tower, nullptr},
        {"0,true,1,true/塔,Key,1", Kind::Tower, nullptr},
        {"no slash at all", Kind::Tower, "no '/'"},
        {"0,true,1,true/塔/Key,1", Kind::Tower, "more than one '/'"},
        {"0,true,1/塔,Key,1", Kind::Tower, "part 1 has 3 fields"},
        {"0,true,1,true/塔,Key", Kind::Tower, "part 2 has 2 fields"},
        {"0,true,x,true/塔,Key,1", Kind::Tower, "group number \"x\""},
        {"0,true,1,true/塔,,1", Kind::Tower, "empty stage key"},
        {"0,true,1,true/塔,Key,lv", Kind::Tower, "tower level \"lv\""},
        {"0,true,1,true/塔,Key,1\r", Kind::Tower, "tower level \"1\\r\""},
        {"0,true,1,true,bgm/闘,P,A,B,Boss,5,Key,180,3000", Kind::Arena, nullptr},
        {"0,true,1,true,bgm/闘,P,A,B,Boss,5,Key,180,3000,TimeLimit$NoDamage", Kind::Arena, nullptr},
        {"0,true,1,true/闘,P,A,B,Boss,5,Key,180,3000", Kind::Arena, "part 1 has 4 fields"},
        {"0,true,1,true,bgm/闘,P,A,B,Boss,5,Key,180", Kind::Arena, "part 2 has 8 fields"},
        {"0,true,1,true,bgm/闘,P,A,B,Boss,5,Key,soon,3000", Kind::Arena, "time limit \"soon\""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a text from the case before cannot satisfy the search.
        std::string problem;
        const auto row = StageRow::Parse(c.line, c.kind, &problem);
        if (!c.problem) {
            EXPECT_TRUE(row.has_value()) << c.line << ": " << problem;
        } else {
            EXPECT_FALSE(row.has_value()) << c.line;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.line << " gave: " << problem;
        }
    }
}

TEST(StageRowParse, TowerFieldsAndAreas) {
    // Flags are compared with the exact word "false": "False" and "0" both count as true. The
    // closing ',' leaves an empty last field, which must not become a third area.
    const auto a = StageRow::Parse("3,False,2,0/塔,Key,12,Area1,2.5,Area2,3,", Kind::Tower);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ThumbnailNumber(), 3);
    EXPECT_TRUE(a->NewFlag());  // only "false" is false
    EXPECT_TRUE(a->CheckFlag());
    EXPECT_EQ(a->GroupNumber(), 2);
    EXPECT_EQ(a->Key(), "Key");
    EXPECT_EQ(a->Level(), 12);
    EXPECT_EQ(a->part2Text, "塔,Key,12,Area1,2.5,Area2,3,");
    const auto areas = a->Areas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1].folder, "Area2");
    EXPECT_FLOAT_EQ(areas[1].chipSize, 3.0f);
    // Without the trailing ',' the last chip size is still read; the last field is never a folder.
    const auto b = StageRow::Parse("0,false,1,false/塔,Key,1,Area1,2.5,Area2,3", Kind::Tower);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Areas().size(), 2u);
    EXPECT_FALSE(b->NewFlag());
    EXPECT_EQ(StageRow::Parse("0,true,1,true/塔,Key,1,Area1", Kind::Tower)->Areas().size(), 0u);
    // The fields after the level are Area1, 2, empty, 5, Area3, 1. Reading in pairs stops at the
    // empty folder name, so Area3 is not reached and one area remains.
    EXPECT_EQ(StageRow::Parse("0,true,1,true/塔,Key,1,Area1,2,,5,Area3,1", Kind::Tower)->Areas().size(), 1u);
}

TEST(StageRowParse, ArenaFields) {
    // Key and level sit elsewhere than in a tower row: after the '/', counted from 0, the level is
    // field 5 and the key field 6, against 2 and 1 for a tower. The first field of the line is
    // read as the battle mode here, not as a thumbnail number.
    const auto r = StageRow::Parse("4,x,3,false,Can't Stop/闘技場,Prev,Arena01,Pic,骸骨王,25,Key,150.5,12000,TimeLimit",
                                   Kind::Arena);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->BattleMode(), 4);
    EXPECT_EQ(r->Music(), "Can't Stop");
    EXPECT_EQ(r->AreaName(), "Arena01");
    EXPECT_EQ(r->BossName(), "骸骨王");
    EXPECT_EQ(r->Key(), "Key");
    EXPECT_EQ(r->Level(), 25);
    EXPECT_FLOAT_EQ(r->TimeLimit(), 150.5f);
    EXPECT_FLOAT_EQ(r->TargetPoints(), 12000.0f);
    EXPECT_EQ(r->Conditions(), "TimeLimit");
    EXPECT_FALSE(r->CheckFlag());
}

TEST(StageRowLint, SofterFaultsForTheChecker) {
    // Dereferences the result of Parse unchecked, so pass only lines that parse.
    const auto lintOf = [](const char* line, Kind kind) { return StageRow::Parse(line, kind)->Lint(); };
    EXPECT_TRUE(lintOf("0,true,1,true/塔,Key,1,Area1,2.5,", Kind::Tower).empty());
    EXPECT_EQ(lintOf("9,true,1,true/塔,Key,1,Area1,2.5,", Kind::Tower).size(), 1u);  // thumbnail 9
    EXPECT_EQ(lintOf("0,yes,1,true/塔,Key,1,Area1,big,", Kind::Tower).size(), 2u);   // flag, chip size
    EXPECT_EQ(lintOf("0,true,0,true/塔,Key,1", Kind::Tower).size(), 2u);             // group 0, no area
    // The conditions are split at '$' and checked one by one: Fly is unknown and NoDamage is
    // known, so one entry comes back.
    EXPECT_EQ(lintOf("0,true,1,true,bgm/闘,P,A,B,Boss,5,Key,180,3000,Fly$NoDamage", Kind::Arena).size(), 1u);
    EXPECT_TRUE(
        lintOf("0,true,1,true,bgm/闘,P,A,B,Boss,5,Key,180,3000,TimeLimit$AbiliryItemLimit", Kind::Arena).empty());
}

TEST(WorldInitDataParse, LinesOfTheWorldList) {
    const auto w = WorldInitData::Parse("ヴォルンホロウ,0,Thumb,List,なし,04stageBGM,2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TowerListPath(), "Text/List");
    EXPECT_EQ(w->ThumbnailPath(), "thumbnail/Thumb");
    EXPECT_EQ(w->equipGradeMax, 2);
    // Shared by the calls below, so a search in it must directly follow the Parse it belongs to.
    // An empty line counts as one empty field, hence "1 fields".
    std::string problem;
    EXPECT_FALSE(WorldInitData::Parse("", &problem));
    EXPECT_NE(problem.find("1 fields"), std::string::npos);
    EXPECT_FALSE(WorldInitData::Parse("名,x,T,L,I,M,2", &problem));
    EXPECT_NE(problem.find("initial world level"), std::string::npos);
    EXPECT_FALSE(WorldInitData::Parse("名,1,T,,I,M,2", &problem));
    EXPECT_FALSE(WorldInitData::Parse("名,1,T,L,I,M,2\r", &problem));
}

}  // namespace
