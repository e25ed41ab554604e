// A whole headless play that is lost: a new game's heroine on a tenth-level
// tower falls, her equipment's revive stands her up once, she falls again and
// the game-over menu offers her one continue item; she continues, falls twice
// more, the menu has no continue left and the player leaves for the top. The
// save afterwards holds what the lost play spent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/resources/TextUtil.h"
#include "engine/save/SaveStore.h"
#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class LosingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorn-losing-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(LosingRunTest, ATowerPlayLostAroundItsContinueLeavesForTheTopAndTheSaveKeepsWhatItSpent) {
    const fs::path save = dir / "save";
    const apptest::ProgramRun r = apptest::RunProgram(
        engine::StrCat(VORN_PROGRAM, " --headless --autoplay --stage SoulCatacomb --area RandomArea --seed 1",
                       " --save-dir ", save.string()),
        dir);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines;
    for (std::string_view l : engine::TextUtil::Split(r.out, '\n'))
        if (!l.empty() && l.rfind("enemy ", 0) != 0) lines.emplace_back(l);
    const std::vector<std::string> order{"new game written",
                                         "play started SoulCatacomb RandomArea level 10",
                                         "heroine died",
                                         "heroine revived",
                                         "heroine died",
                                         "game over GameOverMenu",
                                         "play continued",
                                         "heroine died",
                                         "game over GameOverMenuNoContinueItem",
                                         "save written",
                                         "back to the top"};
    std::size_t last = 0;
    for (const std::string& line : order) {
        const auto at = std::find(lines.begin() + static_cast<long>(last), lines.end(), line);
        ASSERT_NE(at, lines.end()) << "no \"" << line << "\" after event line " << last;
        last = static_cast<std::size_t>(at - lines.begin()) + 1;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "play continued"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "room cleared b1"), 0) << "no room falls to her";

    engine::SaveStore store(save.string());
    ASSERT_TRUE(store.IsOpen());
    const auto inventory = store.Load<std::map<std::string, int>>("InventroySaveData");
    ASSERT_FALSE(inventory.empty());
    const auto count = [&](const char* name) {
        const auto it = inventory.find(name);
        return it == inventory.end() ? 0 : it->second;
    };
    EXPECT_EQ(count("再起の魂灯Lv1"), 0) << "the continue item is spent";
    EXPECT_EQ(count("HPポーションLv1"), 0) << "her potions were drunk";
}

}  // namespace
