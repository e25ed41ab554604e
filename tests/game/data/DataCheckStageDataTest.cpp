/*
 * Builds small tower and arena floors as in-memory text resources, runs the stage data checker
 * over them and looks for its messages in the report. The fixture's SetUp lays down what the
 * floors depend on: chip and enemy templates, one item, a world list with two towers and a list of
 * two arenas. Each test then adds floors through PutFloor, calls CheckStageData and reads the
 * Report, while the last one drops the memory entries and checks the shipped assets instead. A
 * tower without floor data gives a warning, but an arena without it gives errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "tests/game/TestSupport.h"
#include "tools/datacheck/CheckStageData.h"

namespace {

using Kind = engine::Resources::Kind;

// A 40 x 40 map of 'o' with `cells` set at (x, y).
std::string Map(std::initializer_list<std::tuple<int, int, std::string>> cells, int lines = 40) {
    // The grid is 40 x 40 whatever `lines` says, so `lines` may shorten the text but must not
    // exceed 40. Cells on rows past `lines` are stored and then not printed.
    std::vector<std::vector<std::string>> g(40, std::vector<std::string>(40, "o"));
    for (const auto& [x, y, c] : cells) g[y][x] = c;
    // Cells are joined by commas and each row ends in a newline, including the last one. RoomFloor
    // relies on that final newline.
    std::string s;
    for (int y = 0; y < lines; ++y) {
        for (int x = 0; x < 40; ++x) s += (x ? "," : "") + g[y][x];
        s += "\n";
    }
    return s;
}

// A 4 x 3 room at (10, 10), its door on the bottom row, a road below.
std::string RoomFloor() {
    std::initializer_list<std::tuple<int, int, std::string>> none = {};
    std::string s = Map(none);
    std::vector<std::string> lines;
    // Splits at newlines. Without a newline at the end, find would return npos, e + 1 would wrap
    // to 0 and the loop would start again from the top.
    for (std::size_t p = 0; p < s.size();) {
        std::size_t e = s.find('\n', p);
        lines.push_back(s.substr(p, e - p));
        p = e + 1;
    }
    // The blank map has one character per cell, so cell x sits at character x * 2: cell 11 is
    // character 22, after eleven cells and eleven commas. Setting characters in place works only
    // while cells stay one character wide.
    const auto set = [&](int x, int y, char c) { lines[y][x * 2] = c; };
    for (int y = 10; y < 13; ++y)
        for (int x = 10; x < 14; ++x) set(x, y, 'f');
    // Column 11 lies under the second column of the room, and the road takes rows 13 to 15,
    // directly below the room's last row 12.
    for (int y = 13; y < 16; ++y) set(11, y, 'r');
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Lists 18 chips, all named A, so the chip number 12 used by the door in SoundFloorsPass is within
// range. The path Set/ and the name A together give the template Prefab/StageChipPrefab/Set/A that
// SetUp registers.
const char* kInit =
    "RoadLength,1\nChipBaseSize,2.5\nStageChipPrefabPath,Set/\n"
    "ChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\n"
    "ChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\n"
    "ChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\nChipPrefabFile,A\n"
    "LightColor,#FFEEDDFF\nEOF\n";

class DataCheckStageData : public gametest::MemoryResourcesTest {
protected:
    void SetUp() override {
        MemoryResourcesTest::SetUp();
        engine::Resources::Get().AddMemory("Prefab/StageChipPrefab/Set/A", Kind::Template, R"({"name":"A"})");
        engine::Resources::Get().AddMemory("Prefab/SkeletonNormalAi", Kind::Template, R"({"name":"SkeletonNormalAi"})");
        // Imp has a template but is not accepted as an enemy kind, which keeps that message apart
        // from the missing template of Ghost.
        engine::Resources::Get().AddMemory("Prefab/Imp", Kind::Template, R"({"name":"Imp"})");
        // The sheet holds one item, 骨の鍵. A wave script may name it as a door key, whereas 鉄の鍵 is
        // reported as not an item.
        Put(ItemManeger::kItemSheetPath, "No,Tag,Grade,Note,itemID,category,categorySub,itemCount,itemMaxCount,"
                                         "Ui3DItemObject,itemUseMethod,itemName,"
                                         "itemDescription,icon2d,SellPrice,BuyPrice\n"
                                         "0,K,-,-,0,0,0,0,1,UiK,none,骨の鍵,説明,IconK,0,0");
        Put(SaveManeger::kWorldListPath, "始界,0,Thumb0,TowersA,なし,bgmA,2");
        // One tower with data, one without (only a warning).
        Put("Text/TowersA", "0,true,1,true/塔A,TowerA,1,Area1,2.5,\n1,true,1,true/塔B,TowerB,1,Area1,2.5,\n");
        Put(SaveManeger::kArenaListPath, "0,true,1,true,bgm/闘A,P,Arena01,B,Boss,5,KeyA,180,3000\n"
                                         "0,true,1,true,bgm/闘B,P,Arena09,B,Boss,5,KeyB,180,3000\n");
    }
    // Joins the problem texts, one per line, so a failing expectation prints the whole report.
    std::string Dump(const datacheck::Report& r) const {
        std::string s;
        for (const auto& p : r.Problems()) s += p.text + "\n";
        return s;
    }
    // Stores the four texts of one floor under the paths the checker reads. For TowerA and Area1
    // they are StageData/TowerA/Area1Init/Area1Init, StageData/TowerA/Area1/Area1,
    // StageData/TowerA/Area1Obj/Area1Obj and text/TowerAArea1Wave.
    void PutFloor(const std::string& dungeon, const std::string& area, const std::string& init,
                  const std::string& floor, const std::string& objects, const std::string& wave) {
        Put("StageData/" + dungeon + "/" + area + "Init/" + area + "Init", init);
        Put("StageData/" + dungeon + "/" + area + "/" + area, floor);
        Put("StageData/" + dungeon + "/" + area + "Obj/" + area + "Obj", objects);
        Put("text/" + dungeon + area + "Wave", wave);
    }
};

TEST_F(DataCheckStageData, SoundFloorsPass) {
    // The room is at row 10 and its door at row 12, so reading from the top meets room 1 before
    // the door that refers to it.
    const std::string objects = Map({{10, 10, "b/1"}, {11, 12, "d/1/12"}});
    // The values stay within the limits that the next test breaks: one enemy name with template 0,
    // grid corners at -4 and 4 by -3 and 3, route 11 where 12 routes exist, and a destroy line
    // directly before EndAreaWave.
    const std::string wave = "SkeletonNormalAi\nb1\nnone\n骨の鍵\nnone\nnone\nareaBattleStartInfo\n"
                             "time,1.0,EnemyPopQuardFill,-4.0,9.0,-3.0,4.0,9.0,3.0,2,2,0,0\n"
                             "destroy,0.0,EnemyPopCircleLine,0.0,9.0,0.0,4.0,3,0,11\nEndAreaWave\nEOF\n";
    PutFloor("TowerA", "Area1", kInit, RoomFloor(), objects, wave);
    PutFloor("ArenaStage", "Arena01", kInit, RoomFloor(), objects, wave);
    // Both arenas of the list need a floor here, because a missing arena floor would raise the
    // error count above 0.
    PutFloor("ArenaStage", "Arena09", kInit, RoomFloor(), objects, wave);
    datacheck::Report r;
    datacheck::stagedata::CheckStageData(r);
    EXPECT_EQ(r.ErrorCount(), 0u) << Dump(r);
    EXPECT_TRUE(r.Has("warning: no stage data yet for \"TowerB/Area1\"")) << Dump(r);
}

TEST_F(DataCheckStageData, ReportsEveryFaultWithItsPlace) {
    const std::string init =
        std::string("ChipBaseSize,2.5\nStageChipPrefabPath,Set/\nChipPrefabFile,A\nChipPrefabFile,Gone\n") +
        "RoadLenght,2\nLightColor,orange!\nBossDropItemTable,1,2\n";  // no EOF
    const std::string floor = RoomFloor();
    // The door comes before its room; a portal leads nowhere.
    std::string objects = Map({{11, 9, "d/1/12"}, {10, 10, "b/1"}, {5, 5, "p/1/0/0/0/0/門/Nowhere/Area9"}}, 39);
    // Removes the last newline, so the text is 39 lines with nothing after them.
    objects.pop_back();
    const std::string wave = "SkeletonNormalAi,Imp,Ghost\nb1\nnone\n鉄の鍵\nnone\nnone\n"
                             "time,1.0,EnemyPopQuardFill,-9.0,9.0,-3.0,4.0,9.0,3.0,2,2,0,0\n"
                             "time,1.0,EnemyPopCircleLine,0.0,9.0,0.0,4.0,3,5,40\n"
                             "jump,1\n"
                             "EndAreaWave\n"
                             "b7\nnone\nnone\nnone\nnone\ndestroy,0.0,EnemyPopStar,0,0\nEndAreaWave\n";
    // Arena09 gets no files at all, which produces the missing init and missing wave messages at
    // the end of the list.
    PutFloor("ArenaStage", "Arena01", init, floor, objects, wave);
    datacheck::Report r;
    datacheck::stagedata::CheckStageData(r);
    const std::string all = Dump(r);
    const char* expected[] = {
        "Arena01Init:4: no chip template \"Prefab/StageChipPrefab/Set/Gone\"",
        "Arena01Init:5: unknown keyword \"RoadLenght\"",
        "Arena01Init:6: \"orange!\" is not a colour",
        "Arena01Init:7: \"BossDropItemTable\" needs 5 values",
        "Arena01Init: no \"EOF\" line",
        "StageData/ArenaStage/Arena01/Arena01:11: cell 10 needs chip 2 but the init file loads 2",
        "Arena01Obj: the object map has 39 lines",
        "Arena01Obj:6: cell 5 \"p/1/0/0/0/0/門/Nowhere/Area9\": the portal leads to \"Nowhere/Area9\"",
        "Arena01Obj:10: cell 11 \"d/1/12\": chip \"12\" is not one of the 2 loaded",
        "Arena01Obj:10: cell 11 \"d/1/12\": room \"b1\" is not made before this door",
        "ArenaStageArena01Wave:1: \"Imp\" is not an enemy kind",
        "ArenaStageArena01Wave:1: no enemy template \"Prefab/Ghost\"",
        "ArenaStageArena01Wave:4: door key \"鉄の鍵\" is not an item",
        "ArenaStageArena01Wave:7: grid corner (-9.0, -3.0) lies outside the room",
        "ArenaStageArena01Wave:8: template 5 is not one of the 3",
        "ArenaStageArena01Wave:8: route 40 is not one of the 12",
        "ArenaStageArena01Wave:9: unknown wave command \"jump\"",
        "ArenaStageArena01Wave:10: \"EndAreaWave\" must follow a \"destroy\" line",
        "ArenaStageArena01Wave:11: section \"b7\" names no room",
        "ArenaStageArena01Wave:16: a spawn command needs at least 6 fields",
        "ArenaStageArena01Wave: no \"EOF\" line after the last section",
        "Arena09Init/Arena09Init: the stage init file is missing",
        "ArenaStageArena09Wave: the wave script is missing",
    };
    // EXPECT rather than ASSERT lets one run name all the messages that are absent.
    for (const char* e : expected) EXPECT_TRUE(r.Has(e)) << "missing: " << e << "\n" << all;
}

TEST_F(DataCheckStageData, ShippedStageDataIsClean) {
    // SetUp has stored small lists and templates in memory. They are dropped so that the check
    // reads the shipped files under the root.
    engine::Resources::Get().ClearMemory();
    engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);
    datacheck::Report r;
    datacheck::stagedata::CheckStageData(r);
    // Towers still without data add only warnings, so they do not break this count.
    EXPECT_EQ(r.ErrorCount(), 0u) << Dump(r);
    // Every arena of the list has its floor.
    EXPECT_FALSE(r.Has("ArenaStage")) << Dump(r);
}

}  // namespace
