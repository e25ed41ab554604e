/*
 * Runs SaveStore on real SQLite files in a throwaway folder and checks what survives a reopen, a
 * kill in mid-flush, a failed write and damage on disk. A typical test flushes through one store,
 * alters the files once it is closed, then opens a second store on the same folder and judges it
 * by its open result, its values and the files beside the save. Two orders matter: changes reach
 * the file on Flush, and the backup is taken when a good file is opened, so a save needs a second
 * open before its backup exists.
 */
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"

namespace fs = std::filesystem;
using engine::SaveStore;
using Result = SaveStore::OpenResult;

namespace {

// Floats compare by bits so -0, NaN payloads and denormals must come back exactly.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
// Takes the types without their own overload. The float overloads are not templates, so they win
// for floats and float maps even though this one would match equally well.
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}
// Both maps iterate in key order, so walking them side by side pairs equal keys. The size check
// comes first because the loop tests only i, and j would run past the end of a shorter b.
bool Same(const std::map<std::string, float>& a, const std::map<std::string, float>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !Same(i->second, j->second)) return false;
    return true;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates and rewrites the existing file rather than replacing it, so a store that has it open
// sees the new bytes. The temporary stream closes at the end of the statement, so the bytes are
// handed over before the next line runs.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test a folder of its own and collects what the store logs. The helpers build the
// starting files and find what the store set aside.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorn-save-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer,
        // and pattern holds the real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The sink is process-wide and captures this fixture, so TearDown has to take it out again
        // before the fixture is destroyed.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level >= engine::LogLevel::Warning) warnings += std::string(m) + "\n";
        });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        // With an error code a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path File() const { return dir / SaveStore::kDefaultFileName; }
    // Files named save.db.corrupt-YYYYmmdd-HHMMSS, with an optional -N.
    std::vector<std::string> AsideFiles() const {
        // The length test comes first so the iterators never pass the end of a short name.
        const auto digits = [](const std::string& s, std::size_t at, std::size_t n) {
            return s.size() >= at + n && std::all_of(s.begin() + at, s.begin() + at + n, ::isdigit);
        };
        const std::string prefix = "save.db.corrupt-";
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            const std::size_t p = prefix.size();
            // The prefix is 16 characters long, so the date digits sit at 16 to 23, a dash at 24
            // and the time digits at 25 to 30. A plain name is thus 31 long, and a longer one must
            // go on with a dash at 31 and digits. A name that ends right after the date reads the
            // string's terminating null at 24, which is allowed and fails the match.
            if (n.compare(0, p, prefix) == 0 && digits(n, p, 8) && n[p + 8] == '-' && digits(n, p + 9, 6) &&
                (n.size() == p + 15 || (n[p + 15] == '-' && digits(n, p + 16, n.size() - p - 16))))
                found.push_back(e.path().string());
        }
        // The order is that of the directory, which is unspecified, so callers count the files or
        // compare contents without relying on which comes first.
        return found;
    }
    // A save of the values the corruption tests look for, opened once so the backup holds it.
    void WriteGoodSaveWithBackup() {
        {
            // The block closes this store, so the file is complete before the next one opens it.
            SaveStore store(dir.string());
            store.Save("Gold", 1200);
            store.Save("StageClearDictionary", std::map<std::string, bool>{{"1-1", true}, {"1-2", false}});
            // About 20,000 bytes of text, enough that cutting the file in half loses pages the
            // table needs.
            store.Save("Padding", std::vector<std::string>(200, std::string(100, 'x')));  // several pages
            ASSERT_TRUE(store.Flush());
        }
        // This open finds a good file and copies it to save.db.bak, so the backup holds Gold 1200.
        SaveStore reopened(dir.string());
        ASSERT_EQ(reopened.LastOpenResult(), Result::Loaded);
        ASSERT_TRUE(fs::exists(dir / "save.db.bak"));
        // From here the save says 5 and the backup 1200, so the value of Gold tells a test which
        // of the two was loaded.
        reopened.Save("Gold", 5);  // flushed after the backup was taken: lost with the damaged file
        ASSERT_TRUE(reopened.Flush());
    }

    fs::path dir;
    // Messages of level Warning and above, one per line. Tests search it for a key or path, or
    // expect it to be empty.
    std::string warnings;
};

TEST_F(SaveStoreTest, SaveStoreRoundTripsEveryTypeThroughReopen) {
    // A NaN is unequal to itself under ==, so only a comparison of bits can show that this one
    // came back with its payload.
    const float nanWithPayload = std::bit_cast<float>(0x7fc01234u);
    // Each value is held as its own alternative of the variant, at the edges of its range where it
    // has one. The byte string is built with an explicit length of 5 because a plain literal would
    // end at its embedded null.
    const std::vector<std::pair<std::string, SaveStore::Value>> cases = {
        {"Int", std::numeric_limits<int>::min()},
        {"Int64", std::numeric_limits<int64_t>::max()},
        {"BoolTrue", true},
        {"BoolFalse", false},
        {"Float", 0.1f},
        {"FloatNegZero", -0.0f},
        {"FloatDenormal", std::numeric_limits<float>::denorm_min()},
        {"FloatMax", std::numeric_limits<float>::max()},
        {"FloatInf", -std::numeric_limits<float>::infinity()},
        {"FloatNaN", nanWithPayload},
        {"String", std::string("タワー開放番号 ,/\n\r")},
        {"StringBytes", std::string("a\0b\xff\xfe", 5)},
        {"StringEmpty", std::string()},
        {"IntList", std::vector<int>{3, -1, 0, std::numeric_limits<int>::max()}},
        {"IntListEmpty", std::vector<int>{}},
        {"StringList", std::vector<std::string>{"", "a,b", "\"quoted\"", "日本語"}},
        {"Int64List", std::vector<int64_t>{std::numeric_limits<int64_t>::min(), 1}},
        {"IntDict", std::map<std::string, int>{{"1-1", 7}, {"", -2}}},
        {"BoolDict", std::map<std::string, bool>{{"a", true}, {"b", false}}},
        {"StringDict", std::map<std::string, std::string>{{"k", "v"}, {"x\"y", ""}}},
        {"FloatDict", std::map<std::string, float>{{"a", 1.0f / 3}, {"n", nanWithPayload}, {"z", -0.0f}}},
        {"Int64Dict", std::map<std::string, int64_t>{{"t", int64_t{1} << 40}}},
        {"DictEmpty", std::map<std::string, int>{}},
        {"it's\"; DROP TABLE kv; --", 1},  // keys are bound, never spliced
        {"", 42},
    };
    {
        SaveStore store(dir.string());
        ASSERT_EQ(store.LastOpenResult(), Result::Fresh);
        // visit passes the concrete type to Save rather than the variant, as ordinary callers do.
        for (const auto& [key, value] : cases) std::visit([&, k = key](const auto& v) { store.Save(k, v); }, value);
        ASSERT_TRUE(store.Flush());
    }
    SaveStore store(dir.string());
    ASSERT_EQ(store.LastOpenResult(), Result::Loaded) << store.OpenMessage();
    for (const auto& [key, value] : cases) {
        std::visit(
            [&, k = key](const auto& expected) {
                using T = std::decay_t<decltype(expected)>;
                EXPECT_TRUE(Same(store.Load<T>(k), expected)) << "key " << k;
            },
            value);
    }
    // A type mismatch logs a warning, so silence here shows that every value also kept its type.
    EXPECT_TRUE(warnings.empty()) << warnings;
}

TEST_F(SaveStoreTest, SaveStoreMissingKeysExistsAndDelete) {
    SaveStore store(dir.string());
    EXPECT_FALSE(store.Exists("Gold"));
    // The type of the default decides which type is loaded, and a missing key gives that default
    // back.
    EXPECT_EQ(store.Load("Gold", 17), 17);
    EXPECT_EQ(store.Load("Name", "nobody"), "nobody");
    EXPECT_EQ(store.Load<std::vector<int>>("List", {1, 2}), (std::vector<int>{1, 2}));

    store.Save("Gold", 3);
    store.Save("Name", "Vorn");
    EXPECT_TRUE(store.Exists("Gold"));
    EXPECT_FALSE(store.Exists("gold"));  // keys compare exactly
    ASSERT_TRUE(store.Flush());

    store.Delete("Gold");
    // The deletion shows in memory before any flush. The check after the reopen shows that it
    // reached the file too.
    EXPECT_FALSE(store.Exists("Gold"));
    EXPECT_EQ(store.Load("Gold", -1), -1);
    ASSERT_TRUE(store.Flush());
    store.Close();

    // The same object is opened again after Close, so this also covers reuse of a store, not only
    // a new one.
    ASSERT_EQ(store.Open(dir.string()), Result::Loaded);
    EXPECT_FALSE(store.Exists("Gold"));
    EXPECT_EQ(store.Load("Name", ""), "Vorn");
}

TEST_F(SaveStoreTest, SaveStoreTypeMismatchWarnsAndGivesDefault) {
    SaveStore store(dir.string());
    store.Save("playerBaseLavel", 12);
    store.Save("Ratio", 0.5f);
    EXPECT_EQ(store.Load<std::string>("playerBaseLavel", "d"), "d");
    EXPECT_EQ(store.Load<int64_t>("playerBaseLavel", 9), 9);  // no silent widening either
    EXPECT_EQ(store.Load<int>("Ratio", 4), 4);
    // The caller gets the default and cannot tell a mismatch from a missing key, so the warning
    // has to name the key.
    EXPECT_NE(warnings.find("\"playerBaseLavel\""), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("\"Ratio\""), std::string::npos) << warnings;
    EXPECT_EQ(store.Load("playerBaseLavel", 0), 12);  // the stored value is untouched
}

TEST_F(SaveStoreTest, SaveStoreChangesReachDiskOnlyOnFlush) {
    SaveStore writer(dir.string());
    writer.Save("Kept", 1);
    ASSERT_TRUE(writer.Flush());

    writer.Save("Pending", 2);
    writer.Delete("Kept");
    EXPECT_EQ(writer.Load("Pending", 0), 2);  // the model sees it at once
    // Deletions count as well: Pending saved and Kept deleted make 2.
    EXPECT_EQ(writer.PendingCount(), 2u);
    {
        // A second store on the folder reads the file while the writer is still open, so it shows
        // the last flushed state and not the writer's memory.
        SaveStore reader(dir.string());
        EXPECT_FALSE(reader.Exists("Pending"));
        EXPECT_TRUE(reader.Exists("Kept"));
    }
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(writer.PendingCount(), 0u);
    writer.Save("Dropped", 3);
    writer.Close();  // unflushed changes do not survive a close

    SaveStore reader(dir.string());
    EXPECT_EQ(reader.Load("Pending", 0), 2);
    EXPECT_FALSE(reader.Exists("Kept"));
    EXPECT_FALSE(reader.Exists("Dropped"));
}

TEST_F(SaveStoreTest, SaveStoreKilledMidFlushKeepsLastFlushedState) {
    {
        SaveStore store(dir.string());
        store.Save("Gold", 100);
        store.Save("Name", "first");
        ASSERT_TRUE(store.Flush());
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SaveStore store(dir.string());
        // _exit leaves without destructors or exit handlers, so the child never runs on into the
        // parent's part of the test. Code 2 means the store did not open, 3 that the flush
        // returned.
        if (!store.IsOpen()) _exit(2);
        store.Save("Gold", 999);
        store.Delete("Name");
        store.Save("Big", std::string(4 << 20, 'b'));  // more than the page cache: spills into the log before commit
        // The hook runs inside Flush just before the commit, so the kill lands while the
        // transaction is open. SIGKILL cannot be caught, so nothing gets to tidy up.
        store.SetBeforeCommitHook([] {
            raise(SIGKILL);
            return true;
        });
        store.Flush();
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left with 2 or 3 fails here, so a flush that never reached the kill cannot pass
    // for a crash.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    SaveStore store(dir.string());
    // Loaded, not recovered: SQLite ignores log entries without a commit, so a flush that was cut
    // off is not damage and needs no backup.
    EXPECT_EQ(store.LastOpenResult(), Result::Loaded) << store.OpenMessage();
    EXPECT_EQ(store.Load("Gold", 0), 100);
    EXPECT_EQ(store.Load("Name", ""), "first");
    EXPECT_FALSE(store.Exists("Big"));
}

TEST_F(SaveStoreTest, SaveStoreFailedWriteKeepsChangesForRetry) {
    SaveStore store(dir.string());
    store.Save("Gold", 1);
    ASSERT_TRUE(store.Flush());

    store.Save("Gold", 2);
    // A hook that returns false makes the flush give up before the commit, without any real write
    // error.
    store.SetBeforeCommitHook([] { return false; });
    EXPECT_FALSE(store.Flush());
    // The failed flush must keep its change on the pending list, or the retry below would have
    // nothing to write.
    EXPECT_EQ(store.PendingCount(), 1u);
    EXPECT_EQ(store.Load("Gold", 0), 2);
    {
        SaveStore reader(dir.string());
        EXPECT_EQ(reader.Load("Gold", 0), 1);  // rolled back, nothing half written
    }
    store.SetBeforeCommitHook({});
    // No new Save is needed: with the hook gone, the pending Gold 2 goes out on the second try.
    EXPECT_TRUE(store.Flush());
    SaveStore reader(dir.string());
    EXPECT_EQ(reader.Load("Gold", 0), 2);
}

// A real write error: the file size limit makes SQLite's writes fail as on a full disk.
// Run in a child so the limit and the ignored signal stay there.
TEST_F(SaveStoreTest, SaveStoreDiskFullFlushFailsAndRetries) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Assertions in the child would not reach the parent's report, so each check sets a bit in
        // the exit status. 1 is the first flush failing, 2 the flush over the limit succeeding, 4
        // the pending changes or the value being lost, 8 the retry failing. A status of 6 means
        // both 2 and 4.
        int failures = 0;
        SaveStore store(dir.string());
        store.Save("Gold", 1);
        failures |= store.Flush() ? 0 : 1;
        // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored the write returns an error instead, and SQLite can report it.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, so the child may raise it again without privileges.
        const rlimit old = limit;
        // 256 KiB is less than the 1 MiB value saved next, so the flush cannot fit whether the
        // bytes go to the log or to the database file.
        limit.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.Save("Big", std::string(1 << 20, 'b'));
        store.Save("Gold", 2);
        failures |= store.Flush() ? 2 : 0;
        // Both Big and Gold must still be pending, and memory must show the new Gold although the
        // disk does not.
        failures |= store.PendingCount() == 2 && store.Load("Gold", 0) == 2 ? 0 : 4;
        setrlimit(RLIMIT_FSIZE, &old);
        failures |= store.Flush() ? 0 : 8;
        // The store is not closed here, so the parent's open also has to cope with a log that was
        // never merged into the file.
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bit mask)";
    SaveStore store(dir.string());
    EXPECT_EQ(store.LastOpenResult(), Result::Loaded) << store.OpenMessage();
    EXPECT_EQ(store.Load("Gold", 0), 2);
    EXPECT_EQ(store.Load<std::string>("Big").size(), 1u << 20);
}

// One way of damaging the save, the state of the backup beside it, and the result the open must
// give.
struct CorruptionCase {
    const char* name;
    bool truncate;       // else overwrite with garbage
    const char* backup;  // "good", "none" or "garbage"
    Result expected;
};

// Adds the case parameter to the fixture, so the folder, the warnings and the helpers are the same
// as in the plain tests.
class SaveStoreCorruptionTest : public SaveStoreTest, public ::testing::WithParamInterface<CorruptionCase> {};

TEST_P(SaveStoreCorruptionTest, SaveStoreMovesDamagedFileAsideAndRecovers) {
    const CorruptionCase& c = GetParam();
    WriteGoodSaveWithBackup();
    const std::string bytes = ReadBytes(File());
    // The first half keeps SQLite's header but loses pages behind it, while the garbage has no
    // valid header at all. The two are thus noticed at different depths.
    const std::string damaged = c.truncate ? bytes.substr(0, bytes.size() / 2) : std::string(5000, '\x5a');
    WriteBytes(File(), damaged);
    // The field is a C string, so it is wrapped first; a bare == would compare addresses.
    if (std::string(c.backup) == "none") fs::remove(dir / "save.db.bak");
    if (std::string(c.backup) == "garbage") WriteBytes(dir / "save.db.bak", "not a database at all");

    SaveStore store(dir.string());
    EXPECT_EQ(store.LastOpenResult(), c.expected) << store.OpenMessage();
    EXPECT_TRUE(store.IsOpen());
    EXPECT_NE(warnings.find(File().string()), std::string::npos) << warnings;
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damaged);  // kept as it was
    if (c.expected == Result::RecoveredFromBackup) {
        // 1200 and not 5, because the change flushed after the backup was taken is gone with the
        // damaged file.
        EXPECT_EQ(store.Load("Gold", 0), 1200);
        const auto stages = store.Load<std::map<std::string, bool>>("StageClearDictionary");
        EXPECT_EQ(stages, (std::map<std::string, bool>{{"1-1", true}, {"1-2", false}}));
    } else {
        // Without a usable backup the store starts empty rather than keeping some of the damaged
        // values.
        EXPECT_FALSE(store.Exists("Gold"));
    }
    store.Save("After", 1);  // the store works on as usual
    EXPECT_TRUE(store.Flush());
}

// The last argument turns the case name into the test name, so names must be unique and free of
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveStoreCorruptionTest,
    ::testing::Values(CorruptionCase{"GarbageWithBackup", false, "good", Result::RecoveredFromBackup},
                      CorruptionCase{"TruncatedWithBackup", true, "good", Result::RecoveredFromBackup},
                      CorruptionCase{"GarbageNoBackup", false, "none", Result::ResetAfterCorruption},
                      CorruptionCase{"GarbageBadBackup", false, "garbage", Result::ResetAfterCorruption}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, SaveStoreNeverOverwritesAnEarlierAsideFile) {
    // Two rounds this quick usually fall within one second, where the time stamp alone would give
    // both aside files the same name. The first round saves nothing, so no backup appears and the
    // second is a reset too.
    for (const char* garbage : {"first garbage", "second garbage"}) {
        WriteBytes(File(), std::string(4096, garbage[0]) + garbage);
        SaveStore store(dir.string());
        EXPECT_EQ(store.LastOpenResult(), Result::ResetAfterCorruption);
    }
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // Differing contents show that the second file did not replace the first: one starts with a
    // run of f, the other of s.
    EXPECT_NE(ReadBytes(aside[0]), ReadBytes(aside[1]));
}

TEST_F(SaveStoreTest, SaveStoreWithoutUsableFolderKeepsValuesInMemory) {
    // A plain file stands where a folder is needed, so creating the path fails for any user, root
    // included.
    WriteBytes(dir / "file", "x");
    SaveStore store((dir / "file" / "sub").string());
    EXPECT_EQ(store.LastOpenResult(), Result::Failed);
    EXPECT_FALSE(store.IsOpen());
    store.Save("Gold", 4);
    EXPECT_EQ(store.Load("Gold", 0), 4);
    // The value stays usable in memory, but Flush must not claim it was written.
    EXPECT_FALSE(store.Flush());
}

TEST(SaveStoreDirectoryTest, SaveStoreDefaultDirectoryFollowsXdg) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/a", "/data/xdg/vornhollow"},
        {nullptr, "/home/a", "/home/a/.local/share/vornhollow"},
        {"", "/home/a", "/home/a/.local/share/vornhollow"},
        {"relative/dir", "/home/a", "/home/a/.local/share/vornhollow"},  // relative XDG paths are ignored
    };
    // Copies the value, since the pointer from getenv may not survive the setenv calls below. An
    // unset variable stays distinct from an empty one, so it can be put back as it was.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // A null value removes the variable, which is how the unset case is made and later restored.
    const auto set = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
    const auto oldXdg = keep("XDG_DATA_HOME"), oldHome = keep("HOME");
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // EXPECT and not ASSERT, so a failed case still reaches the lines that restore the
        // environment.
        EXPECT_EQ(SaveStore::DefaultDirectory(), c.expected);
    }
    set("XDG_DATA_HOME", oldXdg ? oldXdg->c_str() : nullptr);
    set("HOME", oldHome ? oldHome->c_str() : nullptr);
}

}  // namespace

// --- Damage that the pages hide, and damage found while writing ----------------------

namespace {

// The root folder is a macro that the build must define as a string.
fs::path Fixture(const char* name) { return fs::path(VORN_TEST_FIXTURES) / "save" / name; }

void CopyFixture(const char* name, const fs::path& to) {
    fs::copy_file(Fixture(name), to, fs::copy_options::overwrite_existing);
    // The copy takes over the fixture's permissions, so a read-only source would otherwise give a
    // save the store cannot write.
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

// The save that passes SQLite's quick check but not the full one: every write to
// it failed, and the open copied it over the good backup.
TEST_F(SaveStoreTest, SaveStoreDamageTheQuickCheckMissesRestoresTheBackupAndKeepsIt) {
    CopyFixture("damaged-but-opens.db", File());
    CopyFixture("good.db", dir / "save.db.bak");
    // Taken before the open, to show afterwards that recovery read the backup without changing a
    // byte of it.
    const std::string good = ReadBytes(dir / "save.db.bak");

    SaveStore store(dir.string());
    EXPECT_EQ(store.LastOpenResult(), Result::RecoveredFromBackup) << store.OpenMessage();
    EXPECT_EQ(store.Load<std::string>("SaveFileVersion"), "2018/03/18/01:54");
    EXPECT_EQ(store.Load<std::vector<int>>("AllWorldConditionLevelData"), (std::vector<int>{0, 30}));
    EXPECT_EQ(ReadBytes(dir / "save.db.bak"), good);
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), ReadBytes(Fixture("damaged-but-opens.db")));
    store.Save("After", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.WriteProblem(), "");
}

TEST_F(SaveStoreTest, SaveStoreDamageTheQuickCheckMissesWithoutBackupIsSetAside) {
    CopyFixture("damaged-but-opens.db", File());
    SaveStore store(dir.string());
    EXPECT_EQ(store.LastOpenResult(), Result::ResetAfterCorruption) << store.OpenMessage();
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "save.db.bak"));  // an empty store is not worth a backup
    store.Save("After", 1);
    EXPECT_TRUE(store.Flush());
}

// A file written before rows carried their check opens as it is and gains the check.
TEST_F(SaveStoreTest, SaveStoreFileWithoutRowChecksLoadsAndIsCheckedFromThen) {
    CopyFixture("good.db", File());
    {
        SaveStore store(dir.string());
        ASSERT_EQ(store.LastOpenResult(), Result::Loaded) << store.OpenMessage();
        EXPECT_EQ(store.Load<int>("Pet01appearTopCounter"), 11);
        // Rewrites one row in a file whose rows had no check. The next open must then accept the
        // file and give the new value.
        store.Save("Pet01appearTopCounter", 9);
        ASSERT_TRUE(store.Flush());
    }
    SaveStore store(dir.string());
    EXPECT_EQ(store.LastOpenResult(), Result::Loaded) << store.OpenMessage();
    EXPECT_EQ(store.Load<int>("Pet01appearTopCounter"), 0 + 9);
}

// One changed byte inside a value leaves every page whole; the row's check finds it.
TEST_F(SaveStoreTest, SaveStoreChangedByteInsideARowIsDamage) {
    WriteGoodSaveWithBackup();
    {
        SaveStore store(dir.string());  // checkpoint the log into the file
        // Text is stored as it is, so the value can be found in the raw file by searching for it.
        store.Save("Name", std::string("needle-in-the-file"));
        ASSERT_TRUE(store.Flush());
    }
    std::string bytes = ReadBytes(File());
    const std::size_t at = bytes.find("needle-in-the-file");
    ASSERT_NE(at, std::string::npos);
    // Changing n to N keeps the length and every SQLite structure intact, so only the content of
    // the row is wrong.
    bytes[at] = 'N';
    WriteBytes(File(), bytes);

    SaveStore store(dir.string());
    EXPECT_EQ(store.LastOpenResult(), Result::RecoveredFromBackup) << store.OpenMessage();
    EXPECT_NE(store.OpenMessage().find("\"Name\""), std::string::npos) << store.OpenMessage();
    // 5 and not 1200: the open that added Name first took a fresh backup of the file, which held
    // Gold 5 by then. Name was saved after that, so the backup lacks it.
    EXPECT_EQ(store.Load("Gold", 0), 5);
}

TEST_F(SaveStoreTest, SaveStoreEmptiedOrMissingFileComesBackFromTheBackup) {
    // The second round reuses the folder, and the helper saves 1200 anew and takes a new backup,
    // so the rounds do not depend on each other's values.
    for (const bool missing : {false, true}) {
        WriteGoodSaveWithBackup();
        if (missing) {
            fs::remove(File());
        } else {
            WriteBytes(File(), "");
        }
        // A log left over from the old file could otherwise bring content back. Removing a file
        // that is not there is no error.
        fs::remove(dir / "save.db-wal");
        fs::remove(dir / "save.db-shm");
        SaveStore store(dir.string());
        // SQLite takes an empty file for a new, empty database, so the store has to notice the
        // backup rather than report a fresh start.
        EXPECT_EQ(store.LastOpenResult(), Result::RecoveredFromBackup) << store.OpenMessage();
        EXPECT_EQ(store.Load("Gold", 0), 1200) << (missing ? "missing" : "empty");
    }
}

// Damage that appears under an open store: the flush sets the file aside and
// writes everything the store holds into a new one. The store is larger than
// SQLite's page cache, so the write has to read the damaged pages back.
TEST_F(SaveStoreTest, SaveStoreDamageFoundWhileWritingWritesTheWholeStateAnew) {
    SaveStore store(dir.string());
    store.Save("Gold", 7);
    // 400 values of 20,000 bytes make 8,000,000, which is above the 6 MiB (6,291,456) checked
    // below.
    for (int i = 0; i < 400; ++i) store.Save("Padding" + std::to_string(i), std::string(20000, 'p'));
    ASSERT_TRUE(store.Flush());
    store.Close();
    fs::remove(dir / "save.db.bak");
    ASSERT_EQ(store.Open(dir.string()), Result::Loaded);
    // The open has just made a new backup. Without it, the values the new file holds can only come
    // from the store's memory.
    fs::remove(dir / "save.db.bak");
    std::string bytes = ReadBytes(File());
    ASSERT_GT(bytes.size(), 6u << 20);
    // Spares the first 4096 bytes, with the database header, and overwrites the rest up to 2 MiB.
    for (std::size_t i = 4096; i < 2u << 20; ++i) bytes[i] = '\x5a';
    WriteBytes(File(), bytes);

    store.Save("Gold", 8);
    // Changes keys 0, 3, 6 and so on up to 399, which is 134 of the 400, so most values are not
    // pending when the flush meets the damage.
    for (int i = 0; i < 400; i += 3) store.Save("Padding" + std::to_string(i), std::string(20000, 'q'));
    EXPECT_TRUE(store.Flush()) << store.WriteProblem();
    EXPECT_EQ(AsideFiles().size(), 1u) << warnings;
    store.Close();
    SaveStore reader(dir.string());
    EXPECT_EQ(reader.LastOpenResult(), Result::Loaded) << reader.OpenMessage();
    EXPECT_EQ(reader.Load("Gold", 0), 8);
    EXPECT_EQ(reader.Load<std::string>("Padding3"), std::string(20000, 'q'));
    // Padding4 was not changed since the reopen, so finding it shows that the new file got the
    // whole state and not just the pending changes.
    EXPECT_EQ(reader.Load<std::string>("Padding4"), std::string(20000, 'p'));
}

TEST_F(SaveStoreTest, SaveStoreFolderThatCannotHoldTheFileSaysWhy) {
    WriteBytes(dir / "file", "x");
    // The first two folders are blocked by a plain file. The third has nothing in its way, but
    // /proc takes no new folders even from root, so the creation itself fails.
    const struct {
        fs::path folder;
        const char* reason;
    } cases[] = {
        {dir / "file", "is a file, not a folder"},
        {dir / "file" / "sub", "lies under the file"},
        {"/proc/vornhollow-save", "cannot create the save folder"},
    };
    for (const auto& c : cases) {
        SaveStore store(c.folder.string());
        EXPECT_EQ(store.LastOpenResult(), Result::Failed) << c.folder;
        EXPECT_NE(store.WriteProblem().find(c.reason), std::string::npos) << store.WriteProblem();
        EXPECT_NE(store.WriteProblem().find(c.folder.string()), std::string::npos) << store.WriteProblem();
        store.Save("Gold", 1);
        EXPECT_FALSE(store.Flush());
    }
}

TEST_F(SaveStoreTest, SaveStoreReadOnlyFileIsReadAndNeverWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    {
        SaveStore store(dir.string());
        store.Save("Gold", 3);
        ASSERT_TRUE(store.Flush());
    }
    fs::permissions(File(), fs::perms::owner_read);
    // With the folder closed to writing as well, no log can be created beside the save and nothing
    // can be moved aside.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    {
        SaveStore store(dir.string());
        EXPECT_EQ(store.LastOpenResult(), Result::ReadOnly) << store.OpenMessage();
        EXPECT_EQ(store.Load("Gold", 0), 3);
        EXPECT_NE(store.WriteProblem().find("cannot be written"), std::string::npos) << store.WriteProblem();
        store.Save("Gold", 4);
        EXPECT_FALSE(store.Flush());
    }
    // Comes after the store is closed and before the teardown, which could not delete the file
    // from a folder without write permission.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    // A file that cannot be written is not a damaged one, so it stays in place.
    EXPECT_EQ(AsideFiles().size(), 0u);
}

// A file with more than our one table is no save of ours: a trigger in it would
// run on every write.
TEST_F(SaveStoreTest, SaveStoreFileWithAnotherSchemaIsSetAside) {
    WriteGoodSaveWithBackup();
    for (const char* sql : {"CREATE TRIGGER t AFTER INSERT ON kv BEGIN DELETE FROM kv; END", "CREATE TABLE other(x)",
                            "CREATE VIEW v AS SELECT * FROM kv"}) {
        // Each round starts from the backup, so the object added in one round is not there in the
        // next. This also relies on the open never copying an altered file over the backup.
        fs::copy_file(dir / "save.db.bak", File(), fs::copy_options::overwrite_existing);
        fs::remove(dir / "save.db-wal");
        fs::remove(dir / "save.db-shm");
        {
            sqlite3* db = nullptr;
            // Plain SQLite adds the object behind the store's back. The connection is closed again
            // before the store opens the file.
            ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
            sqlite3_close(db);
        }
        SaveStore store(dir.string());
        EXPECT_EQ(store.LastOpenResult(), Result::RecoveredFromBackup) << sql << ": " << store.OpenMessage();
        EXPECT_NE(store.OpenMessage().find("that no save has"), std::string::npos) << store.OpenMessage();
        store.Save("After", 1);
        EXPECT_TRUE(store.Flush());
    }
}

namespace {

TEST_F(SaveStoreTest, AStoreInTheRunsScratchDataFolderSkipsTheDiskSyncsAndStillKeepsItsKeys) {
    const fs::path otherDir = dir / "elsewhere";
    // The data folder is process-wide, so the destructor puts it back even when an ASSERT leaves
    // the test early. The old path is read as putBack is created, before SetPath changes it.
    struct PutBack {
        std::string path = engine::DataFolder::ChosenPath();
        ~PutBack() {
            engine::DataFolder::SetScratch(false);
            engine::DataFolder::SetPath(path);
        }
    } putBack;
    engine::DataFolder::SetPath(dir.string());
    {
        SaveStore store;
        store.Open(dir.string());
        EXPECT_TRUE(store.SyncsWrites()) << "a data folder is kept unless the run says otherwise";
    }
    engine::DataFolder::SetScratch(true);
    {
        SaveStore store;
        store.Open(dir.string());
        EXPECT_FALSE(store.SyncsWrites());
        store.Save("Gold", 120);
        ASSERT_TRUE(store.Flush());
        // This folder lies inside the scratch folder, so it also shows that a path merely starting
        // with the scratch path does not count.
        SaveStore elsewhere;
        ASSERT_EQ(elsewhere.Open(otherDir.string()), Result::Fresh);
        EXPECT_TRUE(elsewhere.SyncsWrites()) << "only the scratch folder itself";
    }
    SaveStore again;
    // Without a sync the data still passes through the operating system, so the next open sees it.
    // What is given up is the protection against a power cut.
    EXPECT_EQ(again.Open(dir.string()), Result::Loaded);
    EXPECT_EQ(again.Load<int>("Gold"), 120);
}

}  // namespace
