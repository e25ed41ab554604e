#include "engine/save/SaveStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Stored in the file's type column: renaming one orphans every key saved under it.
constexpr const char* kTypeNames[] = {"int",         "int64",       "bool",       "float",    "string",
                                      "int_list",    "string_list", "int64_list", "int_dict", "bool_dict",
                                      "string_dict", "float_dict",  "int64_dict"};
static_assert(std::size(kTypeNames) == std::variant_size_v<SaveStore::Value>);
static_assert(std::is_same_v<int, int32_t>, "the save format assumes a 32-bit int");

template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};
template <class T>
struct IsDict : std::false_type {};
template <class E>
struct IsDict<std::map<std::string, E>> : std::true_type {};
template <class T>
constexpr bool kIsContainer = IsList<T>::value || IsDict<T>::value;

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

std::string ErrorOf(sqlite3* db) {
    if (!db) return "out of memory";
    return Log::Concat(sqlite3_errmsg(db), " (code ", sqlite3_extended_errcode(db), ")");
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = ErrorOf(db);
    return false;
}

// A file that passes this is one we can read whole: the pages are sound and our table reads.
bool CheckDatabase(sqlite3* db, std::string& error) {
    Stmt check = Prepare(db, "PRAGMA quick_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        error = ErrorOf(db);
        return false;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok") {
        error = Log::Concat("integrity check failed: ", verdict ? verdict : "no answer");
        return false;
    }
    return true;
}

// Floats go through double, which holds every float exactly; JSON and SQLite REAL
// cannot carry NaN or infinities, so those keep their bit pattern as text.
json FloatToJson(float f) {
    if (std::isfinite(f)) return static_cast<double>(f);
    char text[16];
    std::snprintf(text, sizeof text, "f32:%08x", static_cast<unsigned>(std::bit_cast<uint32_t>(f)));
    return text;
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    uint32_t bits = 0;
    if (s.size() != 12 || s.compare(0, 4, "f32:") != 0) return false;
    const auto [end, ec] = std::from_chars(s.data() + 4, s.data() + s.size(), bits, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = std::bit_cast<float>(bits);
    return true;
}

template <class T>
json ToJson(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(v);
    } else if constexpr (IsList<T>::value) {
        json a = json::array();
        for (const auto& e : v) a.push_back(ToJson(e));
        return a;
    } else if constexpr (IsDict<T>::value) {
        json o = json::object();
        for (const auto& [k, e] : v) o[k] = ToJson(e);
        return o;
    } else {
        return json(v);
    }
}

// Strict: a value of the wrong shape or out of range is refused, never narrowed.
template <class T>
bool FromJson(const json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer() && (j == 0 || j == 1)) out = j == 1;
        else return false;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return false;
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        const auto v = j.get<int64_t>();
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatFromJson(j, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsList<T>::value) {
        if (!j.is_array()) return false;
        out.clear();
        for (const auto& e : j) {
            typename T::value_type v{};
            if (!FromJson(e, v)) return false;
            out.push_back(std::move(v));
        }
        return true;
    } else {
        if (!j.is_object()) return false;
        out.clear();
        for (const auto& [k, e] : j.items()) {
            typename T::mapped_type v{};
            if (!FromJson(e, v)) return false;
            out.emplace(k, std::move(v));
        }
        return true;
    }
}

// Scalars are stored as plain SQLite values (readable with the sqlite3 shell, and a
// string keeps its exact bytes); lists and dictionaries as JSON text.
void BindValue(sqlite3_stmt* s, int index, const SaveStore::Value& value) {
    const json j = std::visit([](const auto& v) { return ToJson(v); }, value);
    if (j.is_boolean()) {
        sqlite3_bind_int(s, index, j.get<bool>() ? 1 : 0);
    } else if (j.is_number_integer()) {
        sqlite3_bind_int64(s, index, j.get<int64_t>());
    } else if (j.is_number_float()) {
        sqlite3_bind_double(s, index, j.get<double>());
    } else if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        // Invalid UTF-8 inside a container cannot be JSON; it is replaced rather than thrown on.
        const std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
        sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

std::string ColumnBytes(sqlite3_stmt* s, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

template <class T>
bool DecodeColumn(sqlite3_stmt* s, int col, T& out) {
    const int type = sqlite3_column_type(s, col);
    json j;
    if constexpr (kIsContainer<T>) {
        if (type != SQLITE_TEXT) return false;
        j = json::parse(ColumnBytes(s, col), nullptr, false);
        if (j.is_discarded()) return false;
    } else if (type == SQLITE_INTEGER) {
        j = static_cast<int64_t>(sqlite3_column_int64(s, col));
    } else if (type == SQLITE_FLOAT) {
        j = sqlite3_column_double(s, col);
    } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        j = ColumnBytes(s, col);
    } else {
        return false;
    }
    return FromJson(j, out);
}

template <std::size_t I = 0>
bool DecodeAs(std::size_t index, sqlite3_stmt* s, int col, SaveStore::Value& out) {
    if constexpr (I == std::variant_size_v<SaveStore::Value>) {
        return false;
    } else {
        if (index != I) return DecodeAs<I + 1>(index, s, col, out);
        std::variant_alternative_t<I, SaveStore::Value> v{};
        if (!DecodeColumn(s, col, v)) return false;
        out = std::move(v);
        return true;
    }
}

bool Occupied(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Damaged files are kept for whoever wants to look at them: renamed with a time
// stamp, never deleted or overwritten. The journal files go with them, or SQLite
// would replay a stale WAL into the file that takes the old name.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    aside = base;
    for (int n = 1; Occupied(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!ec && Occupied(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    }
    if (ec) error = ec.message();
    return !ec;
}

// Copies a whole database with the online backup API into a temporary file, then
// renames it over `destination`, so a crash mid-copy never leaves a half copy there.
bool CopyDatabase(sqlite3* source, const std::string& destination, std::string& error) {
    const std::string tmp = destination + ".tmp";
    std::error_code ec;
    fs::remove(tmp, ec);
    fs::remove(tmp + "-journal", ec);
    sqlite3* out = nullptr;
    bool ok = sqlite3_open_v2(tmp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(out, "main", source, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup) ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
        if (!ok) error = ErrorOf(out);
    } else {
        error = ErrorOf(out);
    }
    // The copy inherits the WAL flag; a rollback journal keeps the copy one self-contained file.
    ok = ok && Exec(out, "PRAGMA journal_mode=DELETE", error);
    sqlite3_close_v2(out);
    if (ok) {
        fs::rename(tmp, destination, ec);
        if (ec) error = ec.message();
        ok = !ec;
    }
    if (!ok) fs::remove(tmp, ec);
    return ok;
}

}  // namespace

SaveStore::SaveStore(const std::string& directory, const std::string& fileName) { Open(directory, fileName); }

SaveStore::~SaveStore() { Close(); }

std::string SaveStore::DefaultDirectory() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "vornhollow").string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (home && *home) return (fs::path(home) / ".local" / "share" / "vornhollow").string();
    Log::Warning("no home folder found; saving in ./vornhollow");
    return "vornhollow";
}

const char* SaveStore::TypeName(std::size_t valueIndex) {
    return valueIndex < std::size(kTypeNames) ? kTypeNames[valueIndex] : "unknown";
}

void SaveStore::Put(const std::string& key, Value value) {
    values.insert_or_assign(key, std::move(value));
    dirty.insert(key);
}

void SaveStore::Delete(const std::string& key) {
    values.erase(key);
    dirty.insert(key);
}

const SaveStore::Value* SaveStore::Find(const std::string& key, std::size_t wantedIndex) const {
    const auto it = values.find(key);
    if (it == values.end()) return nullptr;
    if (it->second.index() != wantedIndex) {
        Log::Warning("save key \"", key, "\" holds ", TypeName(it->second.index()), ", read as ", TypeName(wantedIndex),
                     "; using the default");
        return nullptr;
    }
    return &it->second;
}

SaveStore::OpenResult SaveStore::Finish(OpenResult result, std::string message) {
    openResult = result;
    openMessage = std::move(message);
    const bool bad = result == OpenResult::ResetAfterCorruption || result == OpenResult::Failed;
    const bool notable = bad || result == OpenResult::RecoveredFromBackup;
    Log::Write(bad ? LogLevel::Error : notable ? LogLevel::Warning : LogLevel::Info, openMessage);
    return result;
}

SaveStore::OpenResult SaveStore::Open(const std::string& directory, const std::string& fileName) {
    Close();
    path = (fs::path(directory) / fileName).string();
    std::error_code ec;
    if (!directory.empty()) fs::create_directories(directory, ec);
    if (ec) {
        return Finish(OpenResult::Failed, Log::Concat("cannot create the save folder ", directory, ": ", ec.message(),
                                                      "; progress will not be kept"));
    }
    const bool existed = Occupied(path);
    std::string damage;
    const int code = TryOpen(damage);
    if (code == SQLITE_OK) {
        if (!existed) return Finish(OpenResult::Fresh, "created the save file " + path);
        RefreshBackup();
        return Finish(OpenResult::Loaded, Log::Concat("loaded ", values.size(), " keys from ", path));
    }
    // A file we could not create, or one another running copy of the game holds
    // locked, is not damaged: leave it alone.
    if (!existed || code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        return Finish(OpenResult::Failed,
                      Log::Concat("cannot open the save file ", path, ": ", damage, "; progress will not be kept"));
    }
    std::string aside, error;
    if (!MoveAside(path, aside, error)) {
        return Finish(OpenResult::Failed,
                      Log::Concat("the save file ", path, " is damaged (", damage,
                                  ") and could not be moved aside: ", error, "; progress will not be kept"));
    }
    Log::Error("the save file ", path, " is damaged or unreadable (", damage, "); moved it to ", aside);
    std::string backupError;
    const bool restored = RestoreBackup(backupError);
    if (TryOpen(error) != SQLITE_OK) {
        return Finish(OpenResult::Failed,
                      Log::Concat("cannot open the save file ", path, " after moving the damaged one aside: ", error,
                                  "; progress will not be kept"));
    }
    if (restored) {
        RefreshBackup();
        return Finish(OpenResult::RecoveredFromBackup,
                      Log::Concat("the save file was damaged (", damage, ") and moved to ", aside, "; restored ",
                                  values.size(), " keys from the backup ", path, ".bak"));
    }
    return Finish(OpenResult::ResetAfterCorruption,
                  Log::Concat("the save file was damaged (", damage, ") and moved to ", aside, "; no usable backup (",
                              backupError, "), starting from an empty save"));
}

// Returns SQLITE_OK with every row in `values`, or the SQLite error code with the store closed.
int SaveStore::TryOpen(std::string& error) {
    values.clear();
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        // WAL: a commit is one append to the log, so a kill at any point leaves the last
        // commit whole. synchronous=FULL syncs the log at every commit, so a Flush also
        // survives a power cut; in WAL mode that is one fsync per flush.
        const bool ok = CheckDatabase(db, error) &&
                        Exec(db,
                             "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                             "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                             error) &&
                        ReadAll(error);
        if (ok) return SQLITE_OK;
        code = sqlite3_errcode(db);
        if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_CORRUPT;
    } else {
        error = ErrorOf(db);
    }
    sqlite3_close_v2(db);
    db = nullptr;
    values.clear();
    return code;
}

bool SaveStore::ReadAll(std::string& error) {
    Stmt select = Prepare(db, "SELECT key, type, value FROM kv");
    int step = select ? sqlite3_step(select.get()) : SQLITE_ERROR;
    for (; step == SQLITE_ROW; step = sqlite3_step(select.get())) {
        std::string key = ColumnBytes(select.get(), 0);
        const std::string type = ColumnBytes(select.get(), 1);
        std::size_t index = 0;
        while (index < std::size(kTypeNames) && type != kTypeNames[index]) ++index;
        Value value;
        if (!DecodeAs(index, select.get(), 2, value)) {
            Log::Warning("save key \"", key, "\" in ", path, " has an unreadable ", type, " value; ignored");
            continue;
        }
        values.emplace(std::move(key), std::move(value));
    }
    if (step == SQLITE_DONE) return true;
    error = ErrorOf(db);
    return false;
}

bool SaveStore::RestoreBackup(std::string& error) {
    const std::string backup = path + ".bak";
    if (!Occupied(backup)) {
        error = "no backup " + backup;
        return false;
    }
    sqlite3* source = nullptr;
    bool ok = sqlite3_open_v2(backup.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (!ok) error = ErrorOf(source);
    ok = ok && CheckDatabase(source, error);
    if (ok) {
        Stmt rows = Prepare(source, "SELECT key, type, value FROM kv");
        ok = rows != nullptr;
        if (!ok) error = ErrorOf(source);
    }
    ok = ok && CopyDatabase(source, path, error);
    sqlite3_close_v2(source);
    if (!ok) error = "backup " + backup + " unusable: " + error;
    return ok;
}

// The backup is the state of the last good open; an empty fresh store is not worth
// one, so a missing save file never wipes an older backup.
void SaveStore::RefreshBackup() {
    std::string error;
    if (!CopyDatabase(db, path + ".bak", error))
        Log::Warning("could not refresh the save backup ", path, ".bak: ", error);
}

bool SaveStore::Flush() {
    if (!db) {
        Log::Error("the save store has no open file; ", dirty.size(), " changes not written");
        return false;
    }
    if (dirty.empty()) return true;
    std::string error;
    bool ok = Exec(db, "BEGIN IMMEDIATE", error);
    if (ok) {
        Stmt put = Prepare(db, "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        Stmt erase = Prepare(db, "DELETE FROM kv WHERE key = ?1");
        ok = put && erase;
        for (auto key = dirty.begin(); ok && key != dirty.end(); ++key) {
            const auto found = values.find(*key);
            sqlite3_stmt* s = found == values.end() ? erase.get() : put.get();
            sqlite3_reset(s);
            sqlite3_bind_text64(s, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
            if (found != values.end()) {
                sqlite3_bind_text(s, 2, TypeName(found->second.index()), -1, SQLITE_STATIC);
                BindValue(s, 3, found->second);
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
        if (!ok) error = ErrorOf(db);
    }
    if (ok && beforeCommitHook && !beforeCommitHook()) {
        ok = false;
        error = "the write was abandoned before commit";
    }
    ok = ok && Exec(db, "COMMIT", error);
    if (!ok) {
        std::string ignored;
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", ignored);
        Log::Error("could not write the save file ", path, ": ", error, "; ", dirty.size(), " changes stay pending");
        return false;
    }
    dirty.clear();
    return true;
}

void SaveStore::Close() {
    if (db) {
        if (!dirty.empty()) Log::Warning("closing the save file ", path, " with ", dirty.size(), " unflushed changes");
        sqlite3_close_v2(db);
        db = nullptr;
    }
    values.clear();
    dirty.clear();
    openResult = OpenResult::Closed;
    openMessage.clear();
}

}  // namespace engine
