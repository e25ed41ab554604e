// Whole headless runs of the shipped first tower floor, played by the headless
// auto play: the same seed gives the same event log line by line, another seed
// still ends the floor, and the demonstration leaves no save folder behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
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

    // The event lines of a new game played by auto play with `seed`.
    std::vector<std::string> Play(int seed) {
        const fs::path run = dir / engine::StrCat("run", std::to_string(++runs));
        fs::create_directories(run);
        const apptest::ProgramRun r =
            apptest::RunProgram(engine::StrCat(VORN_PROGRAM, " --headless --autoplay --seed ", std::to_string(seed),
                                               " --save-dir ", (run / "save").string()),
                                run);
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<std::string> lines;
        for (std::string_view l : engine::TextUtil::Split(r.out, '\n'))
            if (!l.empty()) lines.emplace_back(l);
        return lines;
    }

    static bool EndsTheFloor(const std::vector<std::string>& lines) {
        for (const std::string& l : lines)
            if (l.rfind("floor cleared ", 0) == 0 || l.rfind("floor ended ", 0) == 0) return true;
        return false;
    }

    fs::path dir;
    int runs = 0;
};

TEST_F(DemonstrationTest, OneSeedPlaysTheFloorToTheSameEventLogTwice) {
    const std::vector<std::string> first = Play(7);
    const std::vector<std::string> second = Play(7);
    ASSERT_TRUE(EndsTheFloor(first)) << "the floor was not played to its end";
    for (std::size_t i = 0; i < first.size() || i < second.size(); ++i) {
        const std::string a = i < first.size() ? first[i] : "(no line)";
        const std::string b = i < second.size() ? second[i] : "(no line)";
        ASSERT_EQ(a, b) << "the runs part at event line " << i + 1;
    }
}

TEST_F(DemonstrationTest, AnotherSeedStillEndsTheFloor) { EXPECT_TRUE(EndsTheFloor(Play(12345))); }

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
