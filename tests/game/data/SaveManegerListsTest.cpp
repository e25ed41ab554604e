/*
 * Runs the save manager over small world, tower, arena, item and equipment sheets held in memory
 * and checks the lists, indices and fallbacks it builds from them. The sheets are read at
 * start-up, so a test that wants other text puts it in place before it starts the scene. After
 * that the play world number and the open-group counters on the live objects decide which rows an
 * open list holds. The tests of missing and empty sheets step the frames themselves, because there
 * the manager never reports ready and the usual settling would fail.
 */
#include <gtest/gtest.h>

#include "engine/services/UserNotice.h"
#include "tests/game/data/SaveManegerFixture.h"

namespace savetest {
namespace {

using Lines = std::vector<std::string>;
using SaveManegerLists = SaveManegerFixture;

TEST_F(SaveManegerLists, InitFileAndWorldList) {
    StartAndSettle();
    EXPECT_EQ(save->towerStageVersion, "T1");
    EXPECT_EQ(save->arenaStageVersion, "A1");
    EXPECT_EQ(save->selectWorldMaxCnt, 2);
    // A world's ID is its row position in the list, counted from 0, and an unknown name gives -1.
    EXPECT_EQ(save->WorldNameToWorldIDget("終界"), 1);
    EXPECT_EQ(save->WorldNameToWorldIDget("どこにもない"), -1);
    EXPECT_EQ(save->WorldInitLevelGet(1), 30);
    EXPECT_EQ(save->worldBGMNameGet(0), "bgmA");
    EXPECT_EQ(save->WorldInitDataGet(9), "");
    // The row with なし gives 1 and the row that names 終界の鍵 gives 0; an index outside the list also
    // gives 0 instead of failing.
    EXPECT_EQ(save->WorldConditionDataGet(0), 1);
    EXPECT_EQ(save->WorldConditionDataGet(1), 0);
    EXPECT_EQ(save->WorldConditionDataGet(-1), 0);
    // Without a translation manager the name is shown as written.
    EXPECT_EQ(save->worldNameGet(1), "終界");
    // The thumbnails do not exist: empty entries.
    EXPECT_EQ(save->allWorldThumbnailImageData, (Lines{"", ""}));
    // Stage keys by their row's position in their own list; the last line of a list is never a tower.
    EXPECT_EQ(save->towerNumberDictionary,
              (std::map<std::string, int>{{"TowerA", 0}, {"TowerB", 1}, {"TowerC", 2}, {"TowerD", 0}}));
    // Numbers follow the rows of the sheet, not the opening order: ArenaKeyA stays 0 although its
    // group 2 opens last.
    EXPECT_EQ(save->arenaNumberDictionary,
              (std::map<std::string, int>{{"ArenaKeyA", 0}, {"ArenaKeyB", 1}, {"ArenaKeyC", 2}}));
}

TEST_F(SaveManegerLists, OpenTowerListFollowsTheGroupCounterOfThePlayWorld) {
    StartAndSettle();
    // The list holds the text after each row's '/' and closes with an "EOF" entry. With the
    // counter at 1, both group 1 rows are open and 塔C of group 2 is not.
    EXPECT_EQ(save->OpenStageAreaDataMakeInit(),
              (Lines{"塔A,TowerA,1,Area1,2.5,", "塔B,TowerB,3,Area1,2.5,Area2,2.5", "EOF"}));
    EXPECT_EQ(save->stageDataR2, save->stageDataR);
    // Raising the counter of world 0 to 2 adds 塔C, so the list has three towers and the end
    // marker, 4 entries.
    save->towerOpenGroupCounter[0] = 2;
    EXPECT_EQ(save->OpenStageAreaDataMakeInit().size(), 4u);
    // The argument is the highest group to open; the lowest group in the sheet is 1, so 0 leaves
    // just the marker.
    EXPECT_EQ(save->OpenStageAreaDataMake(0), (Lines{"EOF"}));
    gameMaster->playWorldNumber = 1;
    EXPECT_EQ(save->OpenStageAreaDataMakeInit(), (Lines{"塔D,TowerD,5,Area1,2.5,", "EOF"}));
    // Even a limit of 9 does not bring in 塔E of group 2, because it stands on the last line of its
    // sheet.
    EXPECT_EQ(save->OpenStageAreaDataMake(9), (Lines{"塔D,TowerD,5,Area1,2.5,", "EOF"}));
    gameMaster->playWorldNumber = 7;  // no such world: nothing open, nothing broken
    EXPECT_EQ(save->OpenStageAreaDataMakeInit(), (Lines{"EOF"}));
}

// The getters take a position in the open list, not a row of the sheet, so the same index can mean
// another arena once the counter changes.
TEST_F(SaveManegerLists, ArenaGettersFindTheArenaThroughTheOpenList) {
    StartAndSettle();
    // Counter 1 opens the second and third rows; the first row is of group 2.
    const Lines open = save->OpenArenaStageDataMakeInit();
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].substr(0, open[0].find(',')), "闘技場乙");
    // Open position 0 is sheet row 1 here, since row 0 is still closed.
    EXPECT_EQ(save->ArenaUniqueNameGet(0), "ArenaKeyB");
    EXPECT_EQ(save->ArenaBattleModeBGMGet(0), "bgmY");
    EXPECT_EQ(save->ArenaBattleStageNameGet(1), "闘技場丙");
    EXPECT_EQ(save->ArenaBattleModeGet(1), 2);
    // Position 2 is the "EOF" entry and -1 lies before the list; both give an empty name.
    EXPECT_EQ(save->ArenaUniqueNameGet(2), "");
    EXPECT_EQ(save->ArenaUniqueNameGet(-1), "");
    // With group 2 open as well, all three rows are listed in sheet order, so position 0 moves
    // from ArenaKeyB to ArenaKeyA and position 2 becomes a real arena.
    save->arenaOpenGroupCounter = 2;
    save->OpenArenaStageDataMakeInit();
    EXPECT_EQ(save->ArenaUniqueNameGet(0), "ArenaKeyA");
    EXPECT_EQ(save->ArenaUniqueNameGet(2), "ArenaKeyC");
}

TEST_F(SaveManegerLists, EquipGradeOfAWorldIsTheSameOnEveryCall) {
    StartAndSettle();
    // The grade is the last field of the world's row, 2 for 始界. "ArenaStage" is not a row in the
    // list and gives 1.
    EXPECT_EQ(save->NowWorldEquipGradeMaxGet("始界"), 2);
    EXPECT_EQ(save->NowWorldEquipGradeMaxGet("ArenaStage"), 1);
    // Without its dictionary entry the world must still get the 4 of its row. Each name is asked
    // twice because a lookup that left a default entry behind would answer differently the second
    // time.
    save->equipGradeNumberWorldDictionary.erase("終界");
    EXPECT_EQ(save->NowWorldEquipGradeMaxGet("終界"), 4);
    EXPECT_EQ(save->NowWorldEquipGradeMaxGet("終界"), 4);
    EXPECT_EQ(save->NowWorldEquipGradeMaxGet("どこにもない"), 1);
    EXPECT_EQ(save->NowWorldEquipGradeMaxGet("どこにもない"), 1);
}

TEST_F(SaveManegerLists, RememberedPositionsAndWorldLevels) {
    StartAndSettle();
    gameMaster->playWorldNumber = 1;
    save->TowerSelectNumberBakSave(3);
    // One position is kept per world: saving 3 while world 1 is played fills slot 1 and leaves
    // slot 0 at 0.
    EXPECT_EQ(save->Store().Load<std::vector<int>>("TowerSelectNumberBak"), (std::vector<int>{0, 3}));
    EXPECT_EQ(save->TowerSelectNumberBakLoad(), 3);
    // Loading a position whose key is gone gives 0 and also writes the key back to the store.
    save->Store().Delete("ArenaSelectNumberBak");
    EXPECT_EQ(save->ArenaSelectNumberBakLoad(), 0);
    EXPECT_TRUE(save->Store().Exists("ArenaSelectNumberBak"));
    save->ArenaSelectNumberBakSave(2);
    EXPECT_EQ(save->ArenaSelectNumberBakLoad(), 2);

    // The first call sets the level and the second adds to it: the 30 from the sheet becomes 44,
    // then 44 + 6 = 50. The call for world 5 must not lengthen the stored list, which stays at two
    // entries.
    save->WorldConditionLevelValueDataSet(1, 44);
    save->WorldConditionLevelDataSet(1, 6);
    save->WorldConditionLevelValueDataSet(5, 1);  // no such world: ignored
    EXPECT_EQ(save->WorldConditionLevelDataGet(1), 50);
    EXPECT_EQ(save->Store().Load<std::vector<int>>("AllWorldConditionLevelData"), (std::vector<int>{0, 50}));
}

// Each log entry names the sheet and the line, counted from 1, while the dictionaries count rows
// from 0. A bad line costs only itself; the lines around it are still read.
TEST_F(SaveManegerLists, MalformedLinesAreLoggedWithTheirPlaceAndSkipped) {
    Put("QRVInitFile", "TowerStageVersion\nArenaStageVersion,A2\n");
    Put("AllWorldInitData", "始界,0,Thumb0,TowersA,なし,bgmA,2\n"
                            "壊れた世界,x\n"
                            "終界,30,Thumb1,TowersB,終界の鍵,bgmB,4");
    Put("Text/TowersA", "0,true,1,true/塔A,TowerA,1,Area1,2.5,\n"
                        "a line without a slash\n"
                        "0,true,one,true/塔X,TowerX,1,Area1,2.5,\n"
                        "0,true/短い,Short,1\n"
                        "0,true,1,true/塔A2,TowerA,1,Area1,2.5,\n"
                        "0,true,1,true/塔Y/余分,TowerY,1\n"
                        "1,false,1,false/塔B,TowerB,3,Area1,2.5,\n");
    // The first row lacks the ninth field after the '/', so it is dropped and the second row is
    // the only arena left.
    Put("Text/AllArenaStageInit", "0,true,1,true,bgm/闘技場,Prev,Area,Pic,Boss,5,ArenaKey,180\n"
                                  "0,true,1,true,bgm/闘技場2,Prev,Area,Pic,Boss,5,ArenaKey2,180,3000\n");
    StartAndSettle();

    EXPECT_EQ(save->towerStageVersion, "");
    EXPECT_EQ(save->arenaStageVersion, "A2");
    EXPECT_GE(LogCount("QRVInitFile:1: \"TowerStageVersion\" has no value"), 1u);
    EXPECT_EQ(save->selectWorldMaxCnt, 2);
    EXPECT_GE(LogCount("AllWorldInitData:2: world line has 2 fields"), 1u);
    EXPECT_GE(LogCount("Text/TowersA:2: no '/'"), 1u);
    EXPECT_GE(LogCount("Text/TowersA:3: group number \"one\""), 1u);
    EXPECT_GE(LogCount("Text/TowersA:4: part 1 has 2 fields"), 1u);
    EXPECT_GE(LogCount("Text/TowersA:5: stage key \"TowerA\" is already used"), 1u);
    EXPECT_GE(LogCount("Text/TowersA:6: more than one '/'"), 1u);
    EXPECT_GE(LogCount("Text/AllArenaStageInit:1: part 2 has 8 fields"), 1u);
    // Bad rows still hold their place; the good ones open as usual.
    EXPECT_EQ(save->towerNumberDictionary.at("TowerB"), 6);
    // A repeated key is logged, yet its row still opens: 塔A2 is listed beside 塔A. The rows with a
    // wrong group, too few fields or a second '/' are not.
    EXPECT_EQ(save->OpenStageAreaDataMakeInit(),
              (Lines{"塔A,TowerA,1,Area1,2.5,", "塔A2,TowerA,1,Area1,2.5,", "塔B,TowerB,3,Area1,2.5,", "EOF"}));
    EXPECT_EQ(save->OpenArenaStageDataMakeInit().size(), 2u);
    // Open position 0 leads to sheet row 1, because the dropped row takes no place in the open
    // list.
    EXPECT_EQ(save->ArenaUniqueNameGet(0), "ArenaKey2");
    // The first row of a repeated key counts for the records.
    EXPECT_TRUE(save->chekcStageFlagDictionary.at("TowerA"));
    EXPECT_EQ(save->newStageFlagDictionary.count("TowerX"), 0u);
}

// Without its data the game would write a new game (an empty inventory, no
// stages) over the saved one; it refuses and says what is missing.
TEST_F(SaveManegerLists, MissingListsStartNothingAndWriteNothing) {
    {
        // An earlier save with a count of 77 is planted and its store closed before the scene
        // opens the same folder.
        engine::SaveStore earlier(dir.string());
        earlier.Save("SaveFileVersion", std::string(SaveManeger::kVersionTime));
        earlier.Save("InventroySaveData", std::map<std::string, int>{{"回復薬", 77}});
        ASSERT_TRUE(earlier.Flush());
    }
    // This removes every fixture sheet. The option sheet alone is put back, so the notice can be
    // checked for not naming a sheet that is present.
    engine::Resources::Get().ClearMemory();
    Put(EquipOptionManeger::kOptionSheetPath, OptionSheet());
    std::vector<std::string> notices;
    engine::UserNotice::Reset();
    engine::UserNotice::SetSink([&](const std::string& line) { notices.push_back(line); });
    StartScene();
    Frames(30);
    engine::UserNotice::SetSink({});
    EXPECT_TRUE(save->ContentMissing());
    EXPECT_FALSE(save->saveFileInitOK);
    EXPECT_FALSE(save->loadCompleteFlag);
    EXPECT_TRUE(engine::UserNotice::FatalPosted());
    engine::UserNotice::Reset();
    // All the missing sheets are named together in one notice, not one notice each.
    ASSERT_EQ(notices.size(), 1u);
    for (const char* named : {"QRVInitFile", "AllWorldInitData", "Text/AllArenaStageInit", ItemManeger::kItemSheetPath,
                              SaveManeger::kEquipSheetPath})
        EXPECT_NE(notices[0].find(named), std::string::npos) << named << " in " << notices[0];
    EXPECT_EQ(notices[0].find(EquipOptionManeger::kOptionSheetPath), std::string::npos) << notices[0];
    // Asked anyway, the writes refuse.
    save->SaveDataWrite();
    save->SaveDataInit();
    Frames(3);
    EXPECT_EQ(EventCount("new game written"), 0u);
    EXPECT_EQ(EventCount("save written"), 0u);
    // The getters stay safe on the empty lists.
    EXPECT_EQ(save->OpenStageAreaDataMakeInit(), (Lines{"EOF"}));
    EXPECT_EQ(save->OpenArenaStageDataMakeInit(), (Lines{"EOF"}));
    EXPECT_EQ(save->ArenaUniqueNameGet(0), "");
    // The scene has to be gone before a second store opens the same file.
    engine.reset();
    const auto store = OpenStoreAside();
    using Inventory = std::map<std::string, int>;
    EXPECT_EQ(store->Load<Inventory>("InventroySaveData").at("回復薬"), 77);
    // The planted save never held this key, so finding it would mean that a new game had been
    // written.
    EXPECT_FALSE(store->Exists("playerBaseLavel"));
}

// A sheet that is there but empty, or a world list without a world, is missing too.
TEST_F(SaveManegerLists, EmptySheetsCountAsMissing) {
    // The cases cover a sheet with no text, one with nothing but line breaks, and a world list
    // whose single line does not parse as a world.
    const struct {
        const char* path;
        const char* text;
        const char* named;
    } cases[] = {
        {ItemManeger::kItemSheetPath, "", "ItemData (empty)"},
        {SaveManeger::kEquipSheetPath, "\n\r\n", "EquipItemInitialDataAll (empty)"},
        {"AllWorldInitData", "not a world line", "AllWorldInitData (no world in it)"},
    };
    for (const auto& c : cases) {
        // The good text is kept and put back at the end of the round, so each case has just one
        // bad sheet and the notice can only be about that one.
        const std::string good = *engine::Resources::Get().LoadText(c.path);
        Put(c.path, c.text);
        std::vector<std::string> notices;
        engine::UserNotice::Reset();
        engine::UserNotice::SetSink([&](const std::string& line) { notices.push_back(line); });
        StartScene();
        Frames(10);
        engine::UserNotice::SetSink({});
        engine::UserNotice::Reset();
        EXPECT_TRUE(save->ContentMissing()) << c.path;
        ASSERT_EQ(notices.size(), 1u) << c.path;
        EXPECT_NE(notices[0].find(c.named), std::string::npos) << notices[0];
        engine.reset();
        Put(c.path, good);
    }
}

}  // namespace
}  // namespace savetest
