// Whole headless runs of the first tower auto play may fight in, played by the
// heroine's own auto play from a new game: every room of every area fought, the
// boss beaten and the result reached; the same seed gives the same event log line
// by line, the demonstration plays the same tower under options that only
// observe or place, an interactive first run takes the first-run path instead,
// and the demonstration leaves no save folder behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <algorithm>
#include <map>

#include "engine/core/StrCat.h"
#include "engine/save/SaveStore.h"
#include "engine/resources/TextUtil.h"
#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class DemonstrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorn-demo-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The event lines of a run with `args` in a fresh save folder of its own.
    std::vector<std::string> Run(const std::string& args) {
        const fs::path run = dir / engine::StrCat("run", std::to_string(++runs));
        fs::create_directories(run);
        const apptest::ProgramRun r = apptest::RunProgram(
            engine::StrCat(VORN_PROGRAM, " --headless ", args, " --save-dir ", (run / "save").string()), run);
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<std::string> lines;
        for (std::string_view l : engine::TextUtil::Split(r.out, '\n'))
            if (!l.empty()) lines.emplace_back(l);
        return lines;
    }
    std::vector<std::string> Play(int seed) { return Run("--autoplay --seed " + std::to_string(seed)); }

    static std::size_t Count(const std::vector<std::string>& lines, const std::string& prefix) {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    // The tower played from its first floor to its boss's result, and nothing of
    // the tutorial tower.
    static void ExpectTheTowerCleared(const std::vector<std::string>& lines) {
        const std::vector<std::string> order{"new game written",
                                             "play started RuinedSpire Area1 level 3",
                                             "play started RuinedSpire Gallery level 3",
                                             "play started RuinedSpire Area2 level 3",
                                             "boss battle",
                                             "boss result menu RuinedSpireArea2尖塔の岩巨人",
                                             "save written",
                                             "back to the top"};
        std::size_t last = 0;
        for (const std::string& line : order) {
            const std::size_t at = static_cast<std::size_t>(
                std::find(lines.begin() + static_cast<long>(last), lines.end(), line) - lines.begin());
            ASSERT_LT(at, lines.size()) << "no \"" << line << "\" after event line " << last;
            last = at;
        }
        EXPECT_EQ(Count(lines, "room cleared "), 9u);
        EXPECT_EQ(Count(lines, "heroine stuck"), 0u);
        EXPECT_GE(Count(lines, "special move level "), 1u) << "she never spent a full stock";
        EXPECT_EQ(Count(lines, "play started TutorialScene"), 0u);
        EXPECT_EQ(Count(lines, "first start menus"), 1u);
    }

    fs::path dir;
    int runs = 0;
};

TEST_F(DemonstrationTest, OneSeedPlaysTheTowerToTheSameEventLogTwice) {
    const std::vector<std::string> first = Play(7);
    ExpectTheTowerCleared(first);
    const std::vector<std::string> second = Play(7);
    for (std::size_t i = 0; i < first.size() || i < second.size(); ++i) {
        const std::string a = i < first.size() ? first[i] : "(no line)";
        const std::string b = i < second.size() ? second[i] : "(no line)";
        ASSERT_EQ(a, b) << "the runs part at event line " << i + 1;
    }
}

TEST_F(DemonstrationTest, TheDemonstrationUnderOptionsThatObserveOrPlacePlaysTheTowerWithAnySeed) {
    ExpectTheTowerCleared(Run("--seed 12345 --lang EN --screen 800x600"));
}

TEST_F(DemonstrationTest, FramesBoundTheDemonstration) {
    const std::vector<std::string> lines = Run("--frames 900");
    EXPECT_EQ(Count(lines, "play started RuinedSpire Area1"), 1u);
    EXPECT_EQ(Count(lines, "exit after 900 frames"), 1u);
}

// Nothing plays for a player at the window: a first run shows the first-run menus
// and waits on them.
TEST_F(DemonstrationTest, AnInteractiveFirstRunTakesTheFirstRunPath) {
    const std::vector<std::string> lines = Run(engine::StrCat("--assets ", VORN_DEFAULT_ASSETS, " --frames 600"));
    EXPECT_EQ(Count(lines, "new game written"), 1u);
    EXPECT_EQ(Count(lines, "first start menus"), 1u);
    EXPECT_EQ(Count(lines, "play started"), 0u);
}

TEST_F(DemonstrationTest, LeavesNoTemporarySaveFolderBehind) {
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const apptest::ProgramRun r =
        apptest::RunProgram(engine::StrCat("TMPDIR=", tmp.string(), " ", VORN_PROGRAM, " --headless"), dir);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("exit after "), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_empty(tmp)) << "the demonstration left " << fs::directory_iterator(tmp)->path();
}

}  // namespace
