#include "engine/save/SaveStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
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
#include "engine/services/DataFolder.h"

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

// The full check: every page, every index and every row's structure. The quick
// check misses damage that leaves the pages readable (a save that "opens" but
// whose every write then fails), so nothing less makes a store Loaded or a
// backup worth copying.
bool CheckDatabase(sqlite3* db, std::string& error) {
    Stmt check = Prepare(db, "PRAGMA integrity_check(1)");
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

// The one table a save holds, as written before rows had their check and since.
// Anything else in the file (another table, a view, a trigger that would run on
// our writes) means it is no save of ours, or a damaged one.
bool CheckSchema(sqlite3* db, std::string& error) {
    Stmt rows = Prepare(db, "SELECT type, name, sql FROM sqlite_master");
    if (!rows) {
        error = ErrorOf(db);
        return false;
    }
    int step = sqlite3_step(rows.get());
    for (; step == SQLITE_ROW; step = sqlite3_step(rows.get())) {
        const auto text = [&](int col) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), col));
            return t ? std::string(t) : std::string();
        };
        const std::string type = text(0), name = text(1), sql = text(2);
        const bool ours =
            (type == "table" && name == "kv" &&
             (sql == "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)" ||
              sql == "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, crc INTEGER)")) ||
            (type == "index" && name == "sqlite_autoindex_kv_1" && sql.empty());
        if (!ours) {
            error = Log::Concat("the file holds a ", type, " \"", name, "\" that no save has");
            return false;
        }
    }
    if (step == SQLITE_DONE) return true;
    error = ErrorOf(db);
    return false;
}

// What only a damaged file answers: a write that meets these sets the file
// aside and writes the state anew.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// At open, the other way round: failures that come from around the file (locked
// by another copy of the game, read-only, no room, no folder, an I/O error of
// the disk) leave it alone; every other one ("unsupported file format", a
// malformed schema, our own checks) is the file's own and sets it aside.
bool IsFileProblem(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOLFS:
        case SQLITE_INTERRUPT: return false;
        default: return true;
    }
}

// CRC-32 (the polynomial of zip and PNG).
uint32_t Crc32(uint32_t crc, const void* data, std::size_t n) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    const auto* p = static_cast<const unsigned char*>(data);
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// A value as SQLite holds it: one of its storage classes with its payload.
struct Cell {
    int storage = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT or SQLITE_TEXT
    int64_t integer = 0;
    double real = 0;
    std::string text;
};

// The check of a row: a page can be whole while a byte inside a key, a type name
// or a value has changed, which no integrity check sees. Rows of files written
// before the check existed have none and are taken as they are.
int64_t RowCheck(std::string_view key, std::string_view type, const Cell& cell) {
    uint32_t crc = Crc32(0, key.data(), key.size());
    const char sep = 0;
    crc = Crc32(crc, &sep, 1);
    crc = Crc32(crc, type.data(), type.size());
    crc = Crc32(crc, &sep, 1);
    const unsigned char storage = static_cast<unsigned char>(cell.storage);
    crc = Crc32(crc, &storage, 1);
    if (cell.storage == SQLITE_INTEGER || cell.storage == SQLITE_FLOAT) {
        const uint64_t bits =
            cell.storage == SQLITE_INTEGER ? static_cast<uint64_t>(cell.integer) : std::bit_cast<uint64_t>(cell.real);
        unsigned char le[8];
        for (int i = 0; i < 8; ++i) le[i] = static_cast<unsigned char>(bits >> (8 * i));
        crc = Crc32(crc, le, sizeof le);
    } else {
        crc = Crc32(crc, cell.text.data(), cell.text.size());
    }
    return static_cast<int64_t>(crc);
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
Cell CellOf(const SaveStore::Value& value) {
    const json j = std::visit([](const auto& v) { return ToJson(v); }, value);
    Cell c;
    if (j.is_boolean()) {
        c.storage = SQLITE_INTEGER;
        c.integer = j.get<bool>() ? 1 : 0;
    } else if (j.is_number_integer()) {
        c.storage = SQLITE_INTEGER;
        c.integer = j.get<int64_t>();
    } else if (j.is_number_float()) {
        c.storage = SQLITE_FLOAT;
        c.real = j.get<double>();
    } else if (j.is_string()) {
        c.storage = SQLITE_TEXT;
        c.text = j.get_ref<const std::string&>();
    } else {
        // Invalid UTF-8 inside a container cannot be JSON; it is replaced rather than thrown on.
        c.storage = SQLITE_TEXT;
        c.text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return c;
}

void BindCell(sqlite3_stmt* s, int index, const Cell& c) {
    if (c.storage == SQLITE_INTEGER) {
        sqlite3_bind_int64(s, index, c.integer);
    } else if (c.storage == SQLITE_FLOAT) {
        sqlite3_bind_double(s, index, c.real);
    } else {
        sqlite3_bind_text64(s, index, c.text.data(), c.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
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

bool HasCheckColumn(sqlite3* db) {
    Stmt info = Prepare(db, "PRAGMA table_info(kv)");
    while (info && sqlite3_step(info.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        if (name && std::string_view(name) == "crc") return true;
    }
    return false;
}

// Every row of the file, strictly: a row whose check fails, whose type is not one
// of ours or whose value does not read is damage, never skipped; a store that
// lost one key silently could start a new game over the rest.
bool ReadRows(sqlite3* db, std::map<std::string, SaveStore::Value>& out, std::string& error) {
    out.clear();
    Stmt select = Prepare(db, HasCheckColumn(db) ? "SELECT key, type, value, crc FROM kv"
                                                 : "SELECT key, type, value, NULL FROM kv");
    if (!select) {
        error = ErrorOf(db);
        return false;
    }
    int step = sqlite3_step(select.get());
    for (; step == SQLITE_ROW; step = sqlite3_step(select.get())) {
        sqlite3_stmt* row = select.get();
        std::string key = ColumnBytes(row, 0);
        const std::string type = ColumnBytes(row, 1);
        if (sqlite3_column_type(row, 3) != SQLITE_NULL) {
            Cell cell;
            cell.storage = sqlite3_column_type(row, 2);
            if (cell.storage == SQLITE_INTEGER) cell.integer = sqlite3_column_int64(row, 2);
            else if (cell.storage == SQLITE_FLOAT) cell.real = sqlite3_column_double(row, 2);
            else cell.text = ColumnBytes(row, 2);
            if (cell.storage == SQLITE_BLOB) cell.storage = SQLITE_TEXT;
            if (sqlite3_column_type(row, 3) != SQLITE_INTEGER ||
                sqlite3_column_int64(row, 3) != RowCheck(key, type, cell)) {
                error = Log::Concat("the row of key \"", key, "\" fails its check");
                return false;
            }
        }
        std::size_t index = 0;
        while (index < std::size(kTypeNames) && type != kTypeNames[index]) ++index;
        SaveStore::Value value;
        if (!DecodeAs(index, row, 2, value)) {
            error = Log::Concat("the ", type, " value of key \"", key, "\" does not read");
            return false;
        }
        out.emplace(std::move(key), std::move(value));
    }
    if (step == SQLITE_DONE) return true;
    error = ErrorOf(db);
    return false;
}

// The code a failed step left, with the failures of our own checks counted as damage.
int FailureCode(sqlite3* db) {
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_CORRUPT : code;
}

bool HasTable(sqlite3* db) {
    Stmt q = Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
    return q && sqlite3_step(q.get()) == SQLITE_ROW;
}

// Opens `file` and reads it whole after the full check; a file that does not
// exist is created unless `readOnly`. Nothing is written to it before every
// check has passed, so a file that fails one is set aside with its bytes as
// they were: the connection never folds its log into it on close either.
// `emptyIsDamage`: a file without keys counts as damaged. Answers SQLITE_OK
// with the connection in `db`, else the error code with `db` null.
int OpenChecked(const std::string& file, bool readOnly, bool emptyIsDamage, bool syncs, sqlite3*& db,
                std::map<std::string, SaveStore::Value>& rows, std::string& error) {
    rows.clear();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A save file is data, never code: nothing in its schema may run.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        bool ok = CheckDatabase(db, error) && CheckSchema(db, error);
        if (ok && HasTable(db)) ok = ReadRows(db, rows, error);
        if (ok && emptyIsDamage && rows.empty()) {
            error = "the file holds no keys";
            ok = false;
        }
        if (ok && !readOnly) {
            // WAL: a commit is one append to the log, so a kill at any point leaves the last
            // commit whole. synchronous=FULL syncs the log at every commit, so a Flush also
            // survives a power cut; in WAL mode that is one fsync per flush. A scratch
            // folder, gone when the run ends, keeps the log's order and skips the syncs.
            ok = Exec(db, syncs ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", error);
            ok = ok && Exec(db,
                            "PRAGMA journal_mode=WAL;"
                            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value,"
                            " crc INTEGER)",
                            error);
            if (ok && !HasCheckColumn(db)) ok = Exec(db, "ALTER TABLE kv ADD COLUMN crc INTEGER", error);
            // A store that opens must take writes: the write lock proves the file,
            // its folder and the log beside it are writable before any key is trusted to it.
            ok = ok && Exec(db, "BEGIN IMMEDIATE; COMMIT", error);
        }
        if (ok) return SQLITE_OK;
        code = FailureCode(db);
    } else {
        error = ErrorOf(db);
    }
    sqlite3_close_v2(db);
    db = nullptr;
    rows.clear();
    return code;
}

// Why `directory` cannot hold the save file ("" when it can, created if needed),
// naming the file that stands in its way when there is one.
std::string FolderProblem(const std::string& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!ec && fs::is_directory(directory, ec)) return {};
    for (fs::path p = fs::path(directory); !p.empty(); p = p.parent_path()) {
        std::error_code e;
        const fs::file_status st = fs::status(p, e);
        if (fs::exists(st) && !fs::is_directory(st)) {
            return p == fs::path(directory)
                       ? Log::Concat("the save folder ", directory, " is a file, not a folder")
                       : Log::Concat("the save folder ", directory, " lies under the file ", p.string());
        }
        if (p == p.parent_path()) break;
    }
    return Log::Concat("cannot create the save folder ", directory, ": ",
                       ec ? ec.message() : std::string("not a folder"));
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
bool CopyDatabase(sqlite3* source, const std::string& destination, bool syncs, std::string& error) {
    const std::string tmp = destination + ".tmp";
    std::error_code ec;
    fs::remove(tmp, ec);
    fs::remove(tmp + "-journal", ec);
    sqlite3* out = nullptr;
    bool ok = sqlite3_open_v2(tmp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok && !syncs) ok = Exec(out, "PRAGMA synchronous=OFF", error);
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
    const bool bad =
        result == OpenResult::ResetAfterCorruption || result == OpenResult::Failed || result == OpenResult::ReadOnly;
    const bool notable = bad || result == OpenResult::RecoveredFromBackup;
    Log::Write(bad ? LogLevel::Error : notable ? LogLevel::Warning : LogLevel::Info, openMessage);
    return result;
}

SaveStore::OpenResult SaveStore::Open(const std::string& directory, const std::string& fileName) {
    Close();
    path = (fs::path(directory) / fileName).string();
    syncs = !DataFolder::IsScratch(directory);
    if (!directory.empty()) {
        if (std::string problem = FolderProblem(directory); !problem.empty()) {
            writeProblem = std::move(problem);
            return Finish(OpenResult::Failed, writeProblem);
        }
    }
    const bool existed = Occupied(path);
    // A save file gone while its backup stayed (a run that moved a damaged file
    // aside and stopped before restoring) comes back from the backup.
    if (!existed && Occupied(path + ".bak")) {
        std::string backupError;
        const Restore restore = RestoreBackup(backupError);
        if (restore == Restore::Done && TryOpen(backupError) == SQLITE_OK)
            return Finish(
                OpenResult::RecoveredFromBackup,
                Log::Concat("the save file ", path, " was missing; restored ", values.size(), " keys from its backup"));
        if (restore == Restore::CopyFailed) {
            writeProblem =
                Log::Concat("the save file ", path, " is missing and its backup could not be restored: ", backupError);
            return Finish(OpenResult::Failed, writeProblem);
        }
    }
    std::string damage;
    // A file that reads whole but holds nothing while a backup exists is a file
    // that lost its contents: starting from it would soon make the backup empty too.
    const int code = TryOpen(damage, false, existed && Occupied(path + ".bak"));
    if (code == SQLITE_OK) {
        if (!existed) return Finish(OpenResult::Fresh, "created the save file " + path);
        RefreshBackup();
        return Finish(OpenResult::Loaded, Log::Concat("loaded ", values.size(), " keys from ", path));
    }
    // A file we could not create or write, or one another running copy of the
    // game holds locked, is not damaged: leave it alone, and keep what it holds
    // for this run when it can at least be read.
    if (!existed || !IsFileProblem(code)) {
        std::string readError;
        if (existed && TryOpen(readError, true) == SQLITE_OK) {
            readOnly = true;
            writeProblem = Log::Concat("the save file ", path, " cannot be written: ", damage);
            return Finish(OpenResult::ReadOnly, Log::Concat("read ", values.size(), " keys from ", path,
                                                            ", which cannot be written: ", damage));
        }
        writeProblem = Log::Concat("cannot open the save file ", path, ": ", damage);
        return Finish(OpenResult::Failed, writeProblem);
    }
    std::string aside, error;
    if (!MoveAside(path, aside, error)) {
        writeProblem =
            Log::Concat("the save file ", path, " is damaged (", damage, ") and could not be moved aside: ", error);
        return Finish(OpenResult::Failed, writeProblem);
    }
    Log::Error("the save file ", path, " is damaged or unreadable (", damage, "); moved it to ", aside);
    std::string backupError;
    const Restore restore = RestoreBackup(backupError);
    // A good backup that could not be copied stays the only good state: a new
    // empty file now would become the next backup.
    if (restore == Restore::CopyFailed) {
        writeProblem = Log::Concat("the save file ", path, " is damaged (", damage,
                                   ") and its backup could not be restored: ", backupError);
        return Finish(OpenResult::Failed, writeProblem);
    }
    if (TryOpen(error) != SQLITE_OK) {
        writeProblem = Log::Concat("cannot open the save file ", path, " after moving the damaged one aside: ", error);
        return Finish(OpenResult::Failed, writeProblem);
    }
    if (restore == Restore::Done) {
        return Finish(OpenResult::RecoveredFromBackup,
                      Log::Concat("the save file was damaged (", damage, ") and moved to ", aside, "; restored ",
                                  values.size(), " keys from the backup ", path, ".bak"));
    }
    return Finish(OpenResult::ResetAfterCorruption,
                  Log::Concat("the save file was damaged (", damage, ") and moved to ", aside, "; no usable backup (",
                              backupError, "), starting from an empty save"));
}

int SaveStore::TryOpen(std::string& error, bool readOnlyOpen, bool emptyIsDamage) {
    return OpenChecked(path, readOnlyOpen, emptyIsDamage, syncs, db, values, error);
}

SaveStore::Restore SaveStore::RestoreBackup(std::string& error) {
    const std::string backup = path + ".bak";
    if (!Occupied(backup)) {
        error = "no backup " + backup;
        return Restore::NoBackup;
    }
    sqlite3* source = nullptr;
    std::map<std::string, Value> rows;
    Restore result = Restore::Done;
    if (OpenChecked(backup, true, false, syncs, source, rows, error) != SQLITE_OK) {
        result = Restore::NoBackup;
    } else if (rows.empty()) {
        error = "it holds no keys";
        result = Restore::NoBackup;
    } else if (!CopyDatabase(source, path, syncs, error)) {
        error = "backup " + backup + " could not be copied: " + error;
        result = Restore::CopyFailed;
    }
    sqlite3_close_v2(source);
    if (result == Restore::NoBackup) error = "backup " + backup + " unusable: " + error;
    return result;
}

// The backup is the state of the last open that passed every check; a store
// with no keys is not worth one, so an empty file never wipes an older backup.
void SaveStore::RefreshBackup() {
    if (values.empty()) return;
    std::string error;
    if (!CopyDatabase(db, path + ".bak", syncs, error))
        Log::Warning("could not refresh the save backup ", path, ".bak: ", error);
}

bool SaveStore::FlushOnce(int& code, std::string& error) {
    code = SQLITE_OK;
    bool ok = Exec(db, "BEGIN IMMEDIATE", error);
    if (ok) {
        Stmt put = Prepare(db, "INSERT INTO kv(key, type, value, crc) VALUES(?1, ?2, ?3, ?4) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value,"
                               " crc = excluded.crc");
        Stmt erase = Prepare(db, "DELETE FROM kv WHERE key = ?1");
        ok = put && erase;
        for (auto key = dirty.begin(); ok && key != dirty.end(); ++key) {
            const auto found = values.find(*key);
            sqlite3_stmt* s = found == values.end() ? erase.get() : put.get();
            sqlite3_reset(s);
            sqlite3_bind_text64(s, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
            if (found != values.end()) {
                const char* type = TypeName(found->second.index());
                const Cell cell = CellOf(found->second);
                sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
                BindCell(s, 3, cell);
                sqlite3_bind_int64(s, 4, RowCheck(*key, type, cell));
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
        if (!ok) {
            error = ErrorOf(db);
            code = sqlite3_extended_errcode(db);
        }
    } else {
        code = sqlite3_extended_errcode(db);
    }
    if (ok && beforeCommitHook && !beforeCommitHook()) {
        ok = false;
        error = "the write was abandoned before commit";
    }
    if (ok && !Exec(db, "COMMIT", error)) {
        ok = false;
        code = sqlite3_extended_errcode(db);
    }
    if (!ok) {
        std::string ignored;
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", ignored);
        return false;
    }
    dirty.clear();
    return true;
}

bool SaveStore::Flush() {
    if (!db) {
        Log::Error("the save store has no open file; ", dirty.size(), " changes not written");
        if (writeProblem.empty()) writeProblem = "the save store has no open file";
        return false;
    }
    if (dirty.empty()) return true;
    if (readOnly) {
        Log::Error(writeProblem, "; ", dirty.size(), " changes not written");
        return false;
    }
    int code = SQLITE_OK;
    std::string error;
    if (FlushOnce(code, error)) {
        writeProblem.clear();
        return true;
    }
    if (IsDamage(code)) return RewriteAfterDamage(error);
    writeProblem = Log::Concat("could not write the save file ", path, ": ", error);
    Log::Error(writeProblem, "; ", dirty.size(), " changes stay pending");
    return false;
}

// The state in memory passed every check when it was read and holds every change
// since, so it is what a new file gets; the damaged one is kept aside.
bool SaveStore::RewriteAfterDamage(const std::string& damage) {
    std::map<std::string, Value> keep = std::move(values);
    sqlite3_close_v2(db);
    db = nullptr;
    std::string aside, error;
    bool ok = MoveAside(path, aside, error);
    if (ok) ok = TryOpen(error) == SQLITE_OK;
    values = std::move(keep);
    dirty.clear();
    for (const auto& entry : values) dirty.insert(entry.first);
    int code = SQLITE_OK;
    ok = ok && FlushOnce(code, error);
    if (!ok) {
        writeProblem = Log::Concat("the save file ", path, " was found damaged while writing (", damage,
                                   ") and could not be written anew: ", error);
        Log::Error(writeProblem);
        return false;
    }
    Log::Error("the save file ", path, " was found damaged while writing (", damage, "); moved it to ", aside,
               " and wrote the whole state into a new file");
    writeProblem.clear();
    return true;
}

void SaveStore::Close() {
    if (db) {
        if (!dirty.empty()) Log::Warning("closing the save file ", path, " with ", dirty.size(), " unflushed changes");
        // A store that passed its checks leaves one file behind, its log folded in.
        if (!readOnly) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        sqlite3_close_v2(db);
        db = nullptr;
    }
    values.clear();
    dirty.clear();
    openResult = OpenResult::Closed;
    openMessage.clear();
    writeProblem.clear();
    readOnly = false;
}

}  // namespace engine
