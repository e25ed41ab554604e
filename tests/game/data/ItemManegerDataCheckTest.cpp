// The content checker's item, equipment and option sheet rules.
#include <gtest/gtest.h>

#include "tests/game/TestSupport.h"
#include "tools/datacheck/CheckItemSheets.h"
#include "engine/core/StrCat.h"

namespace {

class ItemManegerDataCheck : public gametest::MemoryResourcesTest {};

TEST_F(ItemManegerDataCheck, ReportsTheFaultsTheCodeCannotLiveWith) {
    Put(ItemManeger::kItemSheetPath, "h\n"
                                     "a,b,c,d,0,5,0,0,99,p,none,ヴォルンホロウ GⅠ,説明,i,1,1\n"
                                     "a,b,c,d,1,5,0,0,99,p,none,ヴォルンホロウ GⅡ,説明,i,1,1\n"
                                     "a,b,c,d,2,2,0,x,99,p,Fly,薬,説明,i,1,1\n"
                                     "a,b,c,d,3,2,0,0,99,p,none,薬,説明,i,1,1\n");
    Put(SaveManeger::kEquipSheetPath, "h\n5,ヴォルンホロウ GⅠ,1,0,11,0,1\n0,幻の剣,1,10,11,0,1");
    std::string options = "h";
    for (int k = 0; k < 32; ++k)
        options += engine::StrCat("\n", std::to_string(k == 3 ? 9 : k), ",maybe,n,0,0,0,d,l,0");
    Put(EquipOptionManeger::kOptionSheetPath, options);
    datacheck::Report r;
    datacheck::itemsheets::CheckItemSheets(r);
    std::string all;
    for (const auto& p : r.Problems()) all += p.text + "\n";
    for (const char* part :
         {"column 7 \"x\" is not a whole number", "unknown use method \"Fly\"", "\"薬\" is already row 3", "empty line",
          "item 23 must be the world rune", "must follow on line 4", "weapon kind 5 has no tint row", "limit level 0",
          "\"幻の剣\" is no equipment item", "no row for the equipment item \"ヴォルンホロウ GⅡ\"",
          "needs exactly 33 rows, has 32", "row 3 must hold option code 3", "Overlay must be"})
        EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
}

}  // namespace
