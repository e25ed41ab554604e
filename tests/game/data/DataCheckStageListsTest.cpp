/*
 * Feeds the stage list checker a version file, a world list, a tower list and an arena list with
 * mistakes on known lines, then expects a message with the file and line of each. The checker
 * follows the world list to the tower lists it names, so these texts work as one set, and keys are
 * compared across the tower and arena lists. A second test runs the same checker on the shipped
 * assets and expects no errors.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "tests/game/TestSupport.h"
#include "tools/datacheck/CheckStageLists.h"

namespace {

class DataCheckStageLists : public gametest::MemoryResourcesTest {
protected:
    std::string Dump(const datacheck::Report& r) const {
        std::string s;
        for (const auto& p : r.Problems()) s += p.text + "\n";
        return s;
    }
};

TEST_F(DataCheckStageLists, ReportsEveryFaultWithItsPlace) {
    Put("QRVInitFile", "TowerStageVersion\nTowerStageVersion,2\n");
    Put("AllWorldInitData", "始界,0,Thumb0,TowersA,なし,bgmA,2\n"
                            "始界,0,Thumb1,TowersB,鍵,bgmB,7\n"
                            "短い,1\n");
    Put("Text/TowersA", "0,true,1,true/塔A,TowerA,1,Area1,2.5,\n"
                        "no slash\n"
                        "\n"
                        "12,maybe,1,true/塔B,TowerA,1,Area1,wide,\n"
                        "0,true,2,true/塔C,TowerC,1,Area1,2.5,");
    // TowerA is taken by the tower list, so it is a repeated key here too.
    Put("Text/AllArenaStageInit", "0,true,2,true,bgm/闘,P,A,B,Boss,5,TowerA,0,3000,Fly\n");
    datacheck::Report r;
    datacheck::stagelists::CheckStageLists(r);
    const std::string all = Dump(r);
    const char* expected[] = {
        "QRVInitFile:1: \"TowerStageVersion\" has no value",
        "QRVInitFile:2: \"TowerStageVersion\" is given again",
        "QRVInitFile: no \"ArenaStageVersion\" line",
        "AllWorldInitData:2: world name \"始界\" is used twice",
        "AllWorldInitData:2: equipment grade 7 is not 0 to 4",
        "AllWorldInitData:3: world line has 2 fields",
        "AllWorldInitData:4: empty last line",
        "Text/TowersA:2: no '/'",
        "Text/TowersA:3: empty line inside the list",
        "Text/TowersA:4: thumbnail number \"12\"",
        "Text/TowersA:4: new-stage flag \"maybe\"",
        "Text/TowersA:4: chip size of area \"Area1\"",
        "Text/TowersA:4: key \"TowerA\" is already used at Text/TowersA:1",
        "Text/TowersA:5: the last line is never read",
        "Text/TowersB: the tower list is missing",
        "Text/AllArenaStageInit:1: key \"TowerA\" is already used",
        "Text/AllArenaStageInit:1: time limit is not above 0",
        "Text/AllArenaStageInit:1: unknown arena condition \"Fly\"",
        "Text/AllArenaStageInit: no row of group 1",
        "AllWorldInitData:1: warning: no thumbnail \"thumbnail/Thumb0\"",
    };
    for (const char* e : expected) EXPECT_TRUE(r.Has(e)) << "missing: " << e << "\n" << all;
    // The last entry of the table is a warning and does not count as an error: 20 messages, so at
    // least 19 errors.
    EXPECT_GE(r.ErrorCount(), std::size(expected) - 1);
}

TEST_F(DataCheckStageLists, ShippedListsAreClean) {
    // The fixture stores nothing of its own before a test, so no memory entries have to be cleared
    // first.
    engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);
    datacheck::Report r;
    datacheck::stagelists::CheckStageLists(r);
    EXPECT_EQ(r.ErrorCount(), 0u) << Dump(r);
}

}  // namespace
