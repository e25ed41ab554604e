// Whole headless runs of the program on save folders and assets folders that
// are damaged, missing or not folders at all: what it prints, its exit code and
// what is left of the save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/save/SaveStore.h"
#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;

using apptest::ProgramRun;
using apptest::ReadFile;

// Counts every place where `part` starts, moving on by one character after a match, so overlapping
// matches count too: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Gives each test a temporary folder of its own for saves, probes and the captured output, and
// removes it afterwards.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorn-run-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so `pattern` must be a writable
        // string and is read only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Each run writes its output to the same two files in `dir`; the returned ProgramRun holds its
    // own copy of the text, so earlier results stay valid.
    ProgramRun Program(const std::string& args) {
        return apptest::RunProgram(engine::StrCat(VORN_PROGRAM, " --headless ", args), dir);
    }
    // Lays out a save folder from the fixtures; a null name leaves that file out.
    void PlaceSave(const fs::path& folder, const char* main, const char* backup) {
        fs::create_directories(folder);
        const auto place = [&](const char* name, const fs::path& to) {
            fs::copy_file(fs::path(VORN_TEST_FIXTURES) / "save" / name, to, fs::copy_options::overwrite_existing);
            // A copy can inherit the fixture's read-only mode, and the program has to be able to
            // write its save.
            fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write);
        };
        if (main) place(main, folder / SaveStore::kDefaultFileName);
        if (backup) place(backup, folder / (std::string(SaveStore::kDefaultFileName) + ".bak"));
    }
    // The store lives only for this call, so the test does not hold the save open while the
    // program runs.
    static std::map<std::string, int> Inventory(const fs::path& folder) {
        SaveStore s(folder.string());
        return s.Load<std::map<std::string, int>>("InventroySaveData");
    }
    // The items of `inventory` that `before` knows: the first return to the menus
    // with a save hands out the gift awards' items, which an older save never held.
    static std::map<std::string, int> Known(const std::map<std::string, int>& inventory,
                                            const std::map<std::string, int>& before) {
        std::map<std::string, int> known;
        for (const auto& [name, count] : inventory)
            if (before.count(name)) known.emplace(name, count);
        return known;
    }
    fs::path dir;
};

// The save that passes the quick check but whose every write failed: this run
// and the next load the good state, and nothing says a game was written anew.
TEST_F(HeadlessRunTest, DamagedSaveWithItsBackupLoadsTheGoodStateTwice) {
    const fs::path save = dir / "save";
    PlaceSave(save, "damaged-but-opens.db", "good.db");
    // The expected items are read from a separate copy, so that the folder under test is not
    // opened before the program sees it.
    const std::map<std::string, int> good = [&] {
        const fs::path probe = dir / "probe";
        PlaceSave(probe, "good.db", nullptr);
        return Inventory(probe);
    }();
    // An empty expectation would match any inventory after Known has filtered it, and the
    // comparison below would prove nothing.
    ASSERT_FALSE(good.empty());
    for (int run = 0; run < 2; ++run) {
        const ProgramRun r = Program("--frames 300 --save-dir " + save.string());
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Count(r.out, "save loaded"), 1u) << r.out;
        EXPECT_EQ(Count(r.out, "new game written"), 0u) << r.out;
        // Extra items are ignored, but a lost item or a changed count fails: with {a: 2} expected,
        // {a: 2, b: 1} passes and {a: 1} does not.
        EXPECT_EQ(Known(Inventory(save), good), good) << "run " << run;
    }
    std::size_t aside = 0;
    // SQLite's "-wal" and "-shm" side files share the prefix and are skipped, so only the database
    // set aside is counted.
    for (const auto& e : fs::directory_iterator(save))
        if (const std::string n = e.path().filename().string(); n.rfind("save.db.corrupt-", 0) == 0 &&
                                                                n.find("-wal") == std::string::npos &&
                                                                n.find("-shm") == std::string::npos) {
            ++aside;
            EXPECT_EQ(ReadFile(e.path()), ReadFile(fs::path(VORN_TEST_FIXTURES) / "save" / "damaged-but-opens.db"));
        }
    // One copy after two runs means that the second run found nothing more to set aside.
    EXPECT_EQ(aside, 1u);
}

TEST_F(HeadlessRunTest, DamagedSaveWithoutBackupIsKeptAsideAndANewGameLands) {
    const fs::path save = dir / "save";
    PlaceSave(save, "damaged-but-opens.db", nullptr);
    ProgramRun r = Program("--frames 300 --save-dir " + save.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Count(r.out, "new game written"), 1u) << r.out;
    // The second run shows that the new game reached the disk: it is loaded, not written again.
    r = Program("--frames 300 --save-dir " + save.string());
    EXPECT_EQ(Count(r.out, "save loaded"), 1u) << r.out;
    bool aside = false;
    for (const auto& e : fs::directory_iterator(save))
        aside |= e.path().filename().string().rfind("save.db.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
}

// Without the game's data a run would save an empty inventory over the real
// one (77 potions became 3 on the next run); it refuses, says what is missing
// and leaves the save as it was.
TEST_F(HeadlessRunTest, MissingDataRefusesToPlayAndKeepsTheSave) {
    const fs::path save = dir / "save";
    PlaceSave(save, "good.db", nullptr);
    const auto before = Inventory(save);
    fs::create_directories(dir / "empty-assets");
    // Four runs share one save: an empty and an absent assets folder, each with and without auto
    // play. Damage done by any of them would show in the inventory check that follows it.
    for (const fs::path& assets : {dir / "empty-assets", dir / "no-such-folder"})
        for (const std::string& args : {std::string(""), std::string(" --autoplay --frames 600")}) {
            const ProgramRun r = Program("--assets " + assets.string() + " --save-dir " + save.string() + args);
            EXPECT_EQ(r.code, 1) << assets << r.out << r.err;
            EXPECT_EQ(Count(r.err, "the game cannot start"), 1u) << r.err;
            EXPECT_NE(r.err.find("HeroineItemDataSheet - ItemData"), std::string::npos) << r.err;
            // Matches both "new game written" and "save written", so neither kind of write gets
            // through.
            EXPECT_EQ(Count(r.out, "written"), 0u) << r.out;
            EXPECT_EQ(Count(r.out, "play started"), 0u) << r.out;
            // Compared whole, without Known: a refused run never reaches the menus that hand out
            // gifts.
            EXPECT_EQ(Inventory(save), before);
        }
    // With the usual data back, the same save still loads and has kept its items.
    const ProgramRun r = Program("--frames 300 --save-dir " + save.string());
    EXPECT_EQ(Count(r.out, "save loaded"), 1u) << r.out;
    EXPECT_EQ(Known(Inventory(save), before), before);
}

TEST_F(HeadlessRunTest, SaveFolderThatCannotBeUsedIsSaidOnceWhateverTheLog) {
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // first run.
    std::ofstream(dir / "file") << "x";
    const struct {
        fs::path folder;
        const char* reason;
    } cases[] = {
        {dir / "file", "is a file"},
        {dir / "file" / "save", "lies under the file"},
        {"/proc/vornhollow-save", "cannot create the save folder"},
    };
    for (const auto& c : cases) {
        // The warning goes to stderr exactly once with or without --log, and the run still ends
        // with code 0.
        for (const char* log : {"", " --log"}) {
            const ProgramRun r = Program("--frames 600 --save-dir " + c.folder.string() + log);
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_EQ(Count(r.err, "progress will not be kept: "), 1u) << r.err;
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
            EXPECT_EQ(Count(r.out, "written"), 0u) << r.out;
        }
    }
}

TEST_F(HeadlessRunTest, BadRunBoundsAndScreenshotPathsAreRefusedWithTheUsage) {
    for (const std::string& args :
         std::vector<std::string>{"--seconds nan", "--seconds inf", "--seconds 1e300", "--screenshot " + dir.string(),
                                  "--screenshot " + (dir / "no" / "x.png").string()}) {
        const ProgramRun r = Program(args);
        // Code 2 marks a bad command line, unlike the 1 given for missing game data. Stdout must
        // stay empty, so the refusal comes before any event is printed.
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find("usage: vornhollow"), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
}

}  // namespace
