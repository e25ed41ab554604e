// The save store opening a damaged file: the input is the save file itself,
// first alone, then with a good backup beside it, then as the journal (WAL)
// beside a good save. Besides not crashing, the store must answer rightly:
// an existing save never opens as an empty one while a good backup exists, a
// file set aside keeps its bytes, a store that opened takes writes, and what
// was flushed reads back.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/save/SaveStore.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;
using Result = SaveStore::OpenResult;

const fuzz::Seeds kSeeds([](fuzz::Seeds& s) { s.Files("tests/fixtures/save", ".db"); });

// Read from disk on the first call and kept for the process, since every input uses these bytes
// several times.
const std::string& GoodSave() {
    static const std::string bytes = fuzz::ReadFile(fuzz::Source("tests/fixtures/save/good.db"));
    return bytes;
}

// The type stored under a key is not known here, so each alternative of the variant is asked for
// by its index. emplace keeps the first value found for a key, and a key the store lacks is left
// out. Two snapshots are therefore equal only when the same keys are present with the same values.
std::map<std::string, SaveStore::Value> Snapshot(const SaveStore& s, const std::vector<std::string>& keys) {
    std::map<std::string, SaveStore::Value> out;
    for (const std::string& k : keys) {
        for (std::size_t t = 0; t < std::variant_size_v<SaveStore::Value>; ++t)
            if (const SaveStore::Value* v = s.GetValue(k, t)) out.emplace(k, *v);
    }
    return out;
}

const std::vector<std::string>& GoodKeys() {
    static const std::vector<std::string> keys = {"SaveFileVersion", "InventroySaveData", "OptionSettingValue",
                                                  "playerBaseLavel", "AllWeaponEquipData"};
    return keys;
}

// What the good save holds when opened by itself, with no backup beside it. It is the yardstick
// for a restored store, worked out once; the entry point calls it first, so this extra store is
// opened and gone before any scenario runs.
const std::map<std::string, SaveStore::Value>& GoodValues() {
    static const std::map<std::string, SaveStore::Value> values = [] {
        const fs::path d = fuzz::FreshDir("good");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the store opens it.
        std::ofstream(d / SaveStore::kDefaultFileName, std::ios::binary) << GoodSave();
        SaveStore s(d.string());
        return Snapshot(s, GoodKeys());
    }();
    return values;
}

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Finds the saves set aside in a folder by their name prefix. Names with a journal suffix are
// skipped, so a save moved together with its companions still counts once.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("save.db.corrupt-", 0) == 0 && n.find("-wal") == std::string::npos &&
            n.find("-shm") == std::string::npos && n.find("-journal") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// The store takes a write, and a new store on the same folder reads it back.
void CheckWritable(SaveStore& store, const fs::path& dir, const char* scenario) {
    // The probe value differs from the default 0 given to Load below, so a lost key cannot pass
    // for a stored one.
    store.Save("FuzzProbe", 424242);
    FUZZ_CHECK(store.Flush(), std::string(scenario) + ": a store that opened refused a write: " + store.WriteProblem());
    // Closed before the second store opens the same folder, so the value read back has to come
    // from disk and not from this store's memory.
    store.Close();
    SaveStore again(dir.string());
    FUZZ_CHECK(again.LastOpenResult() == Result::Loaded,
               std::string(scenario) + ": reopening after a flush: " + again.OpenMessage());
    FUZZ_CHECK(again.Load("FuzzProbe", 0) == 424242, std::string(scenario) + ": the flushed value did not read back");
}

// Plays one input as the save file and checks the answer against what the folder offered. The
// files must be in place before the store is constructed, because the open result is read straight
// after.
void AloneOrWithBackup(const std::string& input, bool withBackup) {
    const char* scenario = withBackup ? "with backup" : "alone";
    const fs::path dir = fuzz::FreshDir("save");
    Write(dir / SaveStore::kDefaultFileName, input);
    if (withBackup) Write(dir / "save.db.bak", GoodSave());
    SaveStore store(dir.string());
    const Result r = store.LastOpenResult();
    if (withBackup) {
        // With a backup present, both a reset and a failure to open count as errors. Loaded stays
        // allowed because the input may itself be a readable save.
        FUZZ_CHECK(r == Result::Loaded || r == Result::RecoveredFromBackup,
                   "a good backup was there, yet the store opened as " + std::to_string(static_cast<int>(r)) + ": " +
                       store.OpenMessage());
        // Only a restored store is compared with the good values; a save that loaded by itself may
        // rightly hold others.
        if (r == Result::RecoveredFromBackup)
            FUZZ_CHECK(Snapshot(store, GoodKeys()) == GoodValues(), "the restored store is not the backup");
    } else {
        // There is no backup to recover from here, so the store either reads the input or starts
        // afresh.
        FUZZ_CHECK(r == Result::Loaded || r == Result::ResetAfterCorruption,
                   "opened as " + std::to_string(static_cast<int>(r)) + ": " + store.OpenMessage());
    }
    // Any result but Loaded means the input was given up as the save, so exactly one copy of it
    // must remain, byte for byte.
    if (r != Result::Loaded) {
        const auto aside = AsideFiles(dir);
        FUZZ_CHECK(aside.size() == 1, std::string(scenario) + ": the damaged file was not set aside once");
        FUZZ_CHECK(fuzz::ReadFile(aside[0]) == input, std::string(scenario) + ": the file set aside lost bytes");
    }
    if (withBackup) {
        // Whatever happened, the backup is still a save that passes every check.
        const fs::path probe = fuzz::FreshDir("backup-probe");
        // The backup is copied under the main file name into a folder of its own. With no second
        // backup there, Loaded can only come from these bytes, and the store still open on the
        // first folder is left alone. This runs before the write check, so it sees the backup as
        // opening left it.
        fs::copy_file(dir / "save.db.bak", probe / SaveStore::kDefaultFileName);
        SaveStore backup(probe.string());
        FUZZ_CHECK(backup.LastOpenResult() == Result::Loaded, "the backup was spoiled: " + backup.OpenMessage());
        FUZZ_CHECK(backup.Exists("SaveFileVersion"), "the backup lost the save");
    }
    CheckWritable(store, dir, scenario);
}

// Here the save and its backup are both good and only the journal is the input, so starting empty
// is never an acceptable answer.
void DamagedJournal(const std::string& input) {
    const fs::path dir = fuzz::FreshDir("journal");
    Write(dir / SaveStore::kDefaultFileName, GoodSave());
    Write(dir / "save.db-wal", input);
    Write(dir / "save.db.bak", GoodSave());
    SaveStore store(dir.string());
    const Result r = store.LastOpenResult();
    FUZZ_CHECK(r == Result::Loaded || r == Result::RecoveredFromBackup,
               "a damaged journal beside a good save opened as " + std::to_string(static_cast<int>(r)) + ": " +
                   store.OpenMessage());
    if (r == Result::RecoveredFromBackup) {
        FUZZ_CHECK(Snapshot(store, GoodKeys()) == GoodValues(), "the restored store is not the backup");
        const auto aside = AsideFiles(dir);
        // The file set aside is the main save, so it is compared with the good bytes and not with
        // the input, which was only the journal.
        FUZZ_CHECK(aside.size() == 1 && fuzz::ReadFile(aside[0]) == GoodSave(), "the save beside the journal was lost");
    }
    CheckWritable(store, dir, "journal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    // Inputs above 1,048,576 bytes are skipped; -1 tells libFuzzer not to keep them in the corpus.
    if (size > (1u << 20)) return -1;
    const std::string input = fuzz::Bytes(data, size);
    (void)GoodValues();
    // The same bytes go through all three scenarios, each building its own folder contents, so one
    // input tests the save and the journal paths alike.
    AloneOrWithBackup(input, false);
    AloneOrWithBackup(input, true);
    DamagedJournal(input);
    return 0;
}
