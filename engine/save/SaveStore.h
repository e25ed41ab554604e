#pragma once
// The keyed save store: one SQLite file of typed values under plain string keys.
// Save() changes the in-memory model at once; Flush() writes every pending change
// in one transaction, so a crash or kill leaves the last flushed state whole.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class SaveStore {
public:
    // Every type a key can hold. int is our 32-bit integer, int64_t the 64-bit one;
    // "int arrays" and "int lists" are the same std::vector<int>.
    using Value =
        std::variant<int, int64_t, bool, float, std::string, std::vector<int>, std::vector<std::string>,
                     std::vector<int64_t>, std::map<std::string, int>, std::map<std::string, bool>,
                     std::map<std::string, std::string>, std::map<std::string, float>, std::map<std::string, int64_t>>;

    enum class OpenResult {
        Closed,                // never opened, or closed
        Fresh,                 // no file yet: a new, empty store
        Loaded,                // the file was read
        RecoveredFromBackup,   // the file was damaged: moved aside, answered from the .bak copy
        ResetAfterCorruption,  // the file was damaged and no usable backup: moved aside, empty store
        ReadOnly,              // the file was read but cannot be written: Flush fails, the file stays as it is
        Failed,                // no file could be used: values live in memory only, Flush fails
    };

    static constexpr const char* kDefaultFileName = "save.db";

    SaveStore() = default;
    explicit SaveStore(const std::string& directory, const std::string& fileName = kDefaultFileName);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // $XDG_DATA_HOME/vornhollow, else $HOME/.local/share/vornhollow.
    static std::string DefaultDirectory();

    // Closes any open file (pending changes are dropped), creates the folder if
    // needed and reads the file; a damaged file is moved aside, never deleted.
    OpenResult Open(const std::string& directory, const std::string& fileName = kDefaultFileName);
    void Close();
    bool IsOpen() const { return db != nullptr; }
    OpenResult LastOpenResult() const { return openResult; }
    const std::string& OpenMessage() const { return openMessage; }
    // Why nothing written now reaches the disk: set when the open ended ReadOnly
    // or Failed, and by every failed flush ("" while writes land).
    const std::string& WriteProblem() const { return writeProblem; }
    const std::string& FilePath() const { return path; }
    // Whether a flush waits for the disk (false in the run's scratch data folder).
    bool SyncsWrites() const { return syncs; }

    template <class T>
    void Save(const std::string& key, const T& value) {
        static_assert(kIndexOf<T> < std::variant_size_v<Value>, "SaveStore cannot hold this type");
        Put(key, Value(std::in_place_type<T>, value));
    }
    void Save(const std::string& key, const char* value) { Save(key, std::string(value ? value : "")); }

    // A missing key, or a key holding another type (logged with its name), gives the default.
    template <class T>
    T Load(const std::string& key, const T& defaultValue = T{}) const {
        static_assert(kIndexOf<T> < std::variant_size_v<Value>, "SaveStore cannot hold this type");
        const Value* stored = Find(key, kIndexOf<T>);
        return stored ? std::get<T>(*stored) : defaultValue;
    }
    std::string Load(const std::string& key, const char* defaultValue) const {
        return Load<std::string>(key, defaultValue ? defaultValue : "");
    }

    // The untyped pair of Save and Load, for code that moves keys by a table of
    // their types: GetValue answers null for a missing key or one holding another
    // type than `valueIndex` (logged with its name).
    void PutValue(const std::string& key, Value value) { Put(key, std::move(value)); }
    const Value* GetValue(const std::string& key, std::size_t valueIndex) const { return Find(key, valueIndex); }

    bool Exists(const std::string& key) const { return values.count(key) != 0; }
    void Delete(const std::string& key);
    std::size_t PendingCount() const { return dirty.size(); }

    // Writes every pending change in one transaction. On failure (disk full,
    // read-only, no file) it logs, rolls back and keeps the changes pending. A
    // file found damaged while writing is moved aside and the whole state in
    // memory is written into a new one.
    bool Flush();

    // Test hook: runs inside the flush transaction after every change is written
    // and before COMMIT; returning false abandons the flush like a failed write.
    void SetBeforeCommitHook(std::function<bool()> hook) { beforeCommitHook = std::move(hook); }

    // "int", "int64", "bool", "float", "string", "int_list", ... as stored in the file.
    static const char* TypeName(std::size_t valueIndex);

private:
    template <class T, class V>
    struct IndexIn;
    template <class T, class... A>
    struct IndexIn<T, std::variant<A...>> {
        static constexpr std::size_t value = [] {
            constexpr bool same[] = {std::is_same_v<T, A>...};
            std::size_t i = 0;
            while (i < sizeof...(A) && !same[i]) ++i;
            return i;
        }();
    };
    template <class T>
    static constexpr std::size_t kIndexOf = IndexIn<T, Value>::value;

    void Put(const std::string& key, Value value);
    const Value* Find(const std::string& key, std::size_t wantedIndex) const;
    OpenResult Finish(OpenResult result, std::string message);
    int TryOpen(std::string& error, bool readOnly = false, bool emptyIsDamage = false);
    enum class Restore { Done, NoBackup, CopyFailed };
    Restore RestoreBackup(std::string& error);
    void RefreshBackup();
    bool FlushOnce(int& code, std::string& error);
    bool RewriteAfterDamage(const std::string& damage);

    sqlite3* db = nullptr;
    std::string path;
    std::map<std::string, Value> values;
    std::set<std::string> dirty;  // keys changed or deleted since the last good flush
    OpenResult openResult = OpenResult::Closed;
    std::string openMessage;
    std::string writeProblem;
    bool readOnly = false;
    bool syncs = true;
    std::function<bool()> beforeCommitHook;
};

}  // namespace engine
