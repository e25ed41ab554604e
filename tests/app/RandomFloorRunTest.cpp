// Whole headless runs of a random tower from its first floor, played by the
// heroine's own auto play: the seed is the first floor's and the first event line
// says it, a heroine above the tower's level plays through the random floors and
// the boss floor to the clear, the same seed gives the same event log line by
// line, and a floor the lists do not have is refused.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/resources/TextUtil.h"
#include "engine/save/SaveStore.h"
#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class RandomFloorRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorn-random-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    apptest::ProgramRun Run(const std::string& args) {
        const fs::path run = dir / engine::StrCat("run", std::to_string(++runs));
        fs::create_directories(run);
        return apptest::RunProgram(
            engine::StrCat(VORN_PROGRAM, " --headless --autoplay ", args, " --save-dir ", (run / "save").string()),
            run);
    }
    // A new game whose heroine has reached `level`. A new game's heroine of level 1
    // falls to one blow of a tenth-level tower, and one of its level, still in her
    // first gear, to its boss floor's crowds; one of twice its level plays it
    // through, so the runs are about its floors.
    void SaveAtLevel(const fs::path& save, int64_t level) {
        const apptest::ProgramRun r =
            apptest::RunProgram(engine::StrCat(VORN_PROGRAM, " --headless --assets ", VORN_DEFAULT_ASSETS,
                                               " --frames 300 --save-dir ", save.string()),
                                save.parent_path());
        ASSERT_EQ(r.code, 0) << r.err;
        engine::SaveStore store(save.string());
        ASSERT_TRUE(store.IsOpen());
        store.Save<int64_t>("playerBaseLavel", level);
        ASSERT_TRUE(store.Flush());
    }
    // `towerLevel` is the level of the tower `stage`; her level is twice that.
    std::vector<std::string> Play(const std::string& stage, int seed, int64_t towerLevel = kTowerLevel) {
        const fs::path run = dir / engine::StrCat("run", std::to_string(runs + 1));
        fs::create_directories(run);
        SaveAtLevel(run / "save", 2 * towerLevel);
        const apptest::ProgramRun r =
            Run(engine::StrCat("--stage ", stage, " --area RandomArea --seed ", std::to_string(seed)));
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<std::string> lines;
        for (std::string_view l : engine::TextUtil::Split(r.out, '\n'))
            if (!l.empty()) lines.emplace_back(l);
        return lines;
    }
    static std::size_t Count(const std::vector<std::string>& lines, const std::string& prefix) {
        std::size_t n = 0;
        for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    // The level of the tower most runs play.
    static constexpr int64_t kTowerLevel = 10;
    fs::path dir;
    int runs = 0;
};

// One test per floor, so that the runs share the machine. The floors of these
// seeds have walks that stall on a room's treasure box and pad routes that end
// short of the portal or pass it by, which the player's hands steer round and walk
// on into.
struct RandomTower {
    const char* stage;
    int64_t level;
    int seed;
};

void PrintTo(const RandomTower& t, std::ostream* os) { *os << t.stage << " seed " << t.seed; }

class RandomFloorSeedTest : public RandomFloorRunTest, public ::testing::WithParamInterface<RandomTower> {};

TEST_P(RandomFloorSeedTest, PlaysTheTowerThroughItsBossFloor) {
    const std::string stage = GetParam().stage;
    const std::string seed = std::to_string(GetParam().seed);
    const std::vector<std::string> lines = Play(stage, GetParam().seed, GetParam().level);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], engine::StrCat("stage ", stage, " area RandomArea seed ", seed));
    EXPECT_EQ(Count(lines, engine::StrCat("random floor ", stage, " 1F seed ", seed, " ")), 1u);
    // Three random floors (the goal is the third), then the boss's.
    EXPECT_EQ(Count(lines, engine::StrCat("random floor ", stage, " ")), 3u);
    EXPECT_EQ(Count(lines, engine::StrCat("play started ", stage, " RandomBossArea")), 1u);
    EXPECT_EQ(Count(lines, "boss battle"), 1u);
    EXPECT_EQ(Count(lines, engine::StrCat("boss result menu ", stage, "RandomBossArea")), 1u);
    EXPECT_EQ(Count(lines, "heroine stuck"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Floors, RandomFloorSeedTest,
                         ::testing::Values(RandomTower{"SoulCatacomb", 10, 40}, RandomTower{"CrystalCloister", 15, 11}),
                         [](const ::testing::TestParamInfo<RandomTower>& info) {
                             return engine::StrCat(info.param.stage, std::to_string(info.param.seed));
                         });

TEST_F(RandomFloorRunTest, OneSeedGivesTheSameEventLogTwice) {
    const std::vector<std::string> first = Play("SoulCatacomb", 5);
    const std::vector<std::string> second = Play("SoulCatacomb", 5);
    ASSERT_EQ(Count(first, "boss result menu SoulCatacombRandomBossArea"), 1u);
    for (std::size_t i = 0; i < first.size() || i < second.size(); ++i) {
        const std::string a = i < first.size() ? first[i] : "(no line)";
        const std::string b = i < second.size() ? second[i] : "(no line)";
        ASSERT_EQ(a, b) << "the runs part at event line " << i + 1;
    }
}

TEST_F(RandomFloorRunTest, AFloorTheListsDoNotHaveIsRefused) {
    for (const char* args : {"--stage NoSuchTower --area Area1", "--stage RuinedSpire --area Area9",
                             "--stage RuinedSpire --area RandomBossArea", "--stage ArenaStage --area Arena99"}) {
        const apptest::ProgramRun r = Run(args);
        EXPECT_EQ(r.code, 1) << args;
        EXPECT_NE(r.err.find("vornhollow: "), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(r.out.find("play started"), std::string::npos) << args;
    }
}

}  // namespace
