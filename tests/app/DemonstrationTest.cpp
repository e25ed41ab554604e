// Whole headless runs of the shipped first tower floor, played by the headless
// auto play: the same seed gives the same event log line by line, another seed
// still ends the floor, the first run goes from start-up through the title flow
// into the first tower and back to the menus while a later run opens the menus,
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

    // The event lines of a game played by auto play with `seed`: a new game, or
    // the game saved in `save` when it is given.
    std::vector<std::string> Play(int seed, fs::path save = {}) {
        const fs::path run = dir / engine::StrCat("run", std::to_string(++runs));
        fs::create_directories(run);
        if (save.empty()) save = run / "save";
        const apptest::ProgramRun r =
            apptest::RunProgram(engine::StrCat(VORN_PROGRAM, " --headless --autoplay --seed ", std::to_string(seed),
                                               " --save-dir ", save.string()),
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

// Where `line` first shows in `lines`, or the end when it never does.
std::size_t At(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST_F(DemonstrationTest, AFirstRunTakesTheFirstRunPathAndALaterRunTheMenus) {
    const fs::path save = dir / "kept-save";
    const std::vector<std::string> first = Play(7, save);
    const std::vector<std::string> order{"new game written",
                                         "first start menus",
                                         "play started TutorialScene Area1 level 1",
                                         "floor cleared TutorialSceneArea1",
                                         "back to the top",
                                         "back to the opening",
                                         "save loaded",
                                         "achievement earned はじめての討伐",
                                         "title menu"};
    std::size_t last = 0;
    for (const std::string& line : order) {
        const std::size_t at = At(first, line);
        ASSERT_LT(at, first.size()) << "the first run never printed \"" << line << "\"";
        EXPECT_GE(at, last) << "\"" << line << "\" came too early";
        last = at;
    }
    // The award earned in the play is stored with the save.
    engine::SaveStore store(save.string());
    const auto flags = store.Load<std::map<std::string, bool>>("AwardFlagDictionary");
    EXPECT_TRUE(flags.count("はじめての討伐") && flags.at("はじめての討伐"));

    // A later run loads the save and opens the menus: no first-run menus, no play.
    const std::vector<std::string> later = Play(7, save);
    EXPECT_LT(At(later, "save loaded"), later.size());
    EXPECT_LT(At(later, "title menu"), later.size());
    EXPECT_EQ(At(later, "first start menus"), later.size());
    EXPECT_EQ(At(later, "new game written"), later.size());
    EXPECT_TRUE(std::none_of(later.begin(), later.end(),
                             [](const std::string& l) { return l.rfind("play started ", 0) == 0; }));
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
