/*
 * Runs the translation checker on a small sheet and on the shipped one. Rows with a wrong field
 * count and repeated texts are reported as warnings, not errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/TestSupport.h"
#include "tools/datacheck/CheckTranslations.h"

namespace {

class DataCheckTranslations : public gametest::MemoryResourcesTest {};

TEST_F(DataCheckTranslations, RowsRunTogetherShortRowsAndRepeatsAreReported) {
    Put(TranslattionManeger::kSheetPath, "EN,JP,KOR,CHN,CHNH\n"
                                         "Yes,はい,네,是,是\n"
                                         "Fire.,炎。,불.,火。,火。Ice.,氷。,얼음.,冰。,冰。\n"
                                         "Short,短い\n"
                                         "Yes again,はい,네,是,是\n");
    datacheck::Report r;
    datacheck::CheckTranslations(r);
    std::string all;
    for (const auto& p : r.Problems()) all += p.text + "\n";
    EXPECT_TRUE(r.Has(":3: warning: 9 fields where a row has 5")) << all;
    EXPECT_TRUE(r.Has(":4: warning: 2 fields where a row has 5")) << all;
    EXPECT_TRUE(r.Has(":5: warning: the text \"はい\" is listed twice (first on line 2)")) << all;
    EXPECT_EQ(r.WarningCount(), 3u) << all;
    EXPECT_EQ(r.ErrorCount(), 0u) << all;
}

TEST_F(DataCheckTranslations, ShippedSheetIsClean) {
    engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);
    datacheck::Report r;
    datacheck::CheckTranslations(r);
    // Fails on warnings as well, which an error count alone would let through.
    for (const auto& p : r.Problems()) ADD_FAILURE() << p.text;
}

}  // namespace
