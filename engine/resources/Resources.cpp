/*
 * Maps resource paths to files under one assets folder, or to content registered in memory, and
 * reads them. BuildIndex walks the folder and fills one hash map per kind; a lookup then turns its
 * path into a lower-case key, and Resolve probes memory first, then the files. FindFile, Exists
 * and LoadBytes all start from Resolve, and LoadText adds text checks on top of LoadBytes. The
 * Lookup they share points into the maps, so it must not be kept across SetRoot or ClearMemory.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"

#ifndef VORN_DEFAULT_ASSETS
#define VORN_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

// Far beyond any shipped file; stops a stray huge file from eating the memory.
constexpr std::uintmax_t kMaxResourceBytes = 256u * 1024u * 1024u;

std::size_t Index(Resources::Kind kind) { return static_cast<std::size_t>(kind); }

// Extensions a kind accepts, in order of preference. ".anim.json" is checked
// before ".json" when classifying, so a controller is never also a template.
struct KindExtensions {
    Resources::Kind kind;
    // A kind with one extension leaves the second slot empty. Code that walks the pair must skip
    // empty ones, because every name ends with the empty string.
    std::string_view ext[2];
};
constexpr KindExtensions kExtensions[] = {
    {Resources::Kind::AnimController, {".anim.json", {}}},
    {Resources::Kind::Template, {".json", {}}},
    {Resources::Kind::Text, {".txt", {}}},
    {Resources::Kind::Texture, {".png", {}}},
    {Resources::Kind::Audio, {".wav", ".ogg"}},
};

const KindExtensions& ExtensionsOf(Resources::Kind kind) {
    for (const auto& e : kExtensions)
        if (e.kind == kind) return e;
    return kExtensions[0];
}

// Kind and extension length of a file name, if it is a resource at all.
std::optional<std::pair<Resources::Kind, std::size_t>> Classify(std::string_view fileName) {
    // First match wins: "hero.anim.json" is an AnimController with length 10, while "hero.json"
    // falls through to Template with length 5. The name must be longer than the extension, so a
    // file called just ".png" is no resource.
    for (const auto& e : kExtensions) {
        for (std::string_view ext : e.ext) {
            if (!ext.empty() && fileName.size() > ext.size() && TextUtil::EndsWithIgnoreCase(fileName, ext))
                return std::make_pair(e.kind, ext.size());
        }
    }
    return std::nullopt;
}

// Whether canonical path `p` lies under canonical folder `dir`.
bool IsUnder(const fs::path& dir, const fs::path& p) {
    // Compares path parts, not characters, so both sides must already be canonical. For dir
    // "/a/assets", "/a/assets/x.png" gives "x.png" and passes, while "/a/assets2/x.png" gives
    // "../assets2/x.png" and fails, which a plain prefix test would let through.
    const fs::path rel = p.lexically_relative(dir);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

// Normalised path parts as written (case kept); nullopt when refused.
std::optional<std::string> CleanPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::nullopt;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string out;
    out.reserve(path.size());
    std::size_t start = 0;
    // Runs while start equals the size too, so a trailing slash yields one empty part, which is
    // dropped. "UI//./Panel/" comes out as "UI/Panel", and an empty path as an empty string rather
    // than a refusal.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

// Only notes the folder; indexed stays false, so EnsureIndex walks it at the first lookup.
Resources::Resources() : root(VORN_DEFAULT_ASSETS) {}

Resources::Resources(fs::path root_) { SetRoot(std::move(root_)); }

Resources& Resources::Get() {
    static Resources instance;
    return instance;
}

// Replaces the file index and its warnings. In-memory resources stay, and still answer before the
// new folder's files.
void Resources::SetRoot(fs::path root_) {
    root = std::move(root_);
    BuildIndex();
}

std::string_view Resources::KindName(Kind kind) {
    switch (kind) {
        case Kind::Text: return "text";
        case Kind::Template: return "template";
        case Kind::Texture: return "texture";
        case Kind::Audio: return "audio";
        case Kind::AnimController: return "animator controller";
    }
    return "?";
}

// Case folding covers ASCII letters only, as BuildIndex does for file names; the two must fold
// alike or files would not be found.
std::optional<std::string> Resources::Key(std::string_view path) {
    auto clean = CleanPath(path);
    if (!clean) return std::nullopt;
    return TextUtil::ToLowerAscii(*clean);
}

void Resources::EnsureIndex() {
    if (!indexed) BuildIndex();
}

void Resources::BuildIndex() {
    // Set before the walk can fail, so an unreadable folder is reported once instead of being
    // walked again at each lookup. Only SetRoot tries again.
    indexed = true;
    for (auto& m : files) m.clear();
    indexWarnings.clear();
    canonicalRoot.clear();
    if (root.empty()) return;

    std::error_code ec;
    // Link targets are compared with this folder by IsUnder, and the relative names are cut from
    // it, so it has to be free of links and dot parts.
    canonicalRoot = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonicalRoot, ec)) {
        Log::Error("Resources: assets folder \"", root.string(), "\" cannot be read; only in-memory resources exist");
        canonicalRoot.clear();
        return;
    }

    struct Candidate {
        std::string key;  // lookup key
        Kind kind;
        std::size_t rank;  // place of the extension in the kind's preference
        std::string relative;
        std::size_t extLength;
        fs::path file;
    };
    std::vector<Candidate> found;
    const auto options = fs::directory_options::skip_permission_denied;
    fs::recursive_directory_iterator it(canonicalRoot, options, ec), end;
    // A walk error ends the loop, but what was found up to then is still indexed below.
    for (; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;  // folders, and links to folders (never followed)
        const std::string fileName = entry.path().filename().string();
        const auto kind = Classify(fileName);
        if (!kind) continue;
        const std::string relative = entry.path().lexically_relative(canonicalRoot).generic_string();
        // is_regular_file looks through links, so a link to a file gets this far. One whose target
        // lies inside the folder is indexed under the link's own path.
        if (entry.is_symlink(fileEc)) {
            const fs::path target = fs::canonical(entry.path(), fileEc);
            if (fileEc || !IsUnder(canonicalRoot, target)) {
                indexWarnings.push_back(
                    Log::Concat("Resources: \"", relative, "\" links outside the assets folder; ignored"));
                Log::Warning(indexWarnings.back());
                continue;
            }
        }
        const std::string_view* exts = ExtensionsOf(kind->first).ext;
        const std::size_t rank = TextUtil::EndsWithIgnoreCase(fileName, exts[0]) ? 0 : 1;
        // "Sounds/Hit.OGG" has 14 characters; cutting the 4 of ".ogg" and folding case leaves the
        // key "sounds/hit".
        std::string key = TextUtil::ToLowerAscii(relative.substr(0, relative.size() - kind->second));
        found.push_back({std::move(key), kind->first, rank, relative, kind->second, entry.path()});
    }
    if (ec) Log::Error("Resources: walking \"", root.string(), "\" stopped: ", ec.message());

    // Directory order is up to the file system; sort so that the file that
    // wins a clash (two spellings of one path, or "x.wav" beside "x.ogg") is
    // the same on every machine: the preferred extension, then byte order.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        // With "hit.ogg", "hit.wav" and "Hit.wav" in one folder, all share the key "hit". The two
        // ".wav" files sort ahead by rank, and "Hit.wav" comes first because 'H' is below 'h' in
        // byte order.
        return std::tie(a.key, a.kind, a.rank, a.relative) < std::tie(b.key, b.kind, b.rank, b.relative);
    });
    for (auto& f : found) {
        auto& map = files[Index(f.kind)];
        auto existing = map.find(f.key);
        // The first candidate for a key and kind is kept, and later ones only leave a warning. The
        // same key under another kind sits in another map, so "door.png" and "door.wav" do not
        // clash.
        if (existing != map.end()) {
            indexWarnings.push_back(Log::Concat("Resources: \"", f.relative, "\" is the same ", KindName(f.kind),
                                                " resource as \"", existing->second.name, "\"; ignored"));
            Log::Warning(indexWarnings.back());
            continue;
        }
        std::string name = f.relative.substr(0, f.relative.size() - f.extLength);
        map.emplace(std::move(f.key), FileEntry{std::move(name), std::move(f.file)});
    }
}

Resources::Lookup Resources::ResolveKey(const std::string& key, Kind kind) const {
    Lookup r;
    r.key = key;
    const auto& mem = memory[Index(kind)];
    if (auto m = mem.find(key); m != mem.end()) {
        r.found = Found::Memory;
        r.memory = &m->second;
        return r;
    }
    const auto& map = files[Index(kind)];
    if (auto f = map.find(key); f != map.end()) {
        r.found = Found::File;
        r.file = &f->second;
    }
    return r;
}

Resources::Lookup Resources::Resolve(std::string_view path, Kind kind) {
    EnsureIndex();
    auto key = Key(path);
    if (!key) {
        const std::string shown = TextUtil::Escape(path);
        Log::Once(LogLevel::Warning, "resources.refused:" + shown,
                  Log::Concat("Resources: refused \"", shown, "\": the path leaves the assets folder"));
        Lookup r;
        r.found = Found::Refused;
        return r;
    }
    // The path as written goes first, so a file "a.json.json", whose key is "a.json", is found
    // before the extension is stripped.
    Lookup r = ResolveKey(*key, kind);
    if (r.found != Found::None) return r;
    // Callers that write the extension anyway still find the resource.
    for (std::string_view ext : ExtensionsOf(kind).ext) {
        // For a Template, "ui/panel.json" is retried as "ui/panel". A key that is nothing but the
        // extension is not stripped to an empty key.
        if (ext.empty() || key->size() <= ext.size() || !TextUtil::EndsWithIgnoreCase(*key, ext)) continue;
        Lookup stripped = ResolveKey(key->substr(0, key->size() - ext.size()), kind);
        if (stripped.found != Found::None) return stripped;
    }
    return r;
}

// Uses the folded key to tell misses apart, so other letter cases of the same path stay quiet,
// while the message shows the path as the caller wrote it.
void Resources::LogMissing(std::string_view path, Kind kind, const std::string& key) const {
    Log::Once(LogLevel::Warning, Log::Concat("resources.missing:", KindName(kind), ':', key),
              Log::Concat("Resources: missing ", KindName(kind), " \"", TextUtil::Escape(path), "\""));
}

bool Resources::StillInside(const fs::path& file) const {
    // The index checked every link when it was built; a file swapped for a
    // link since then is checked again before it is opened.
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return true;
    const fs::path target = fs::canonical(file, ec);
    return !ec && IsUnder(canonicalRoot, target);
}

std::optional<fs::path> Resources::FindFile(std::string_view path, Kind kind) {
    const Lookup r = Resolve(path, kind);
    switch (r.found) {
        case Found::Refused:
        // A memory entry hides a file of the same path and kind, so this answers nullopt even when
        // such a file exists on disk.
        case Found::Memory: return std::nullopt;
        case Found::None: LogMissing(path, kind, r.key); return std::nullopt;
        case Found::File: break;
    }
    if (!StillInside(r.file->file)) {
        Log::Once(
            LogLevel::Warning, "resources.outside:" + r.key,
            Log::Concat("Resources: refused \"", TextUtil::Escape(path), "\": it now links outside the assets folder"));
        return std::nullopt;
    }
    return r.file->file;
}

bool Resources::Exists(std::string_view path, Kind kind) {
    const Found f = Resolve(path, kind).found;
    return f == Found::Memory || f == Found::File;
}

std::optional<std::string> Resources::LoadBytes(std::string_view path, Kind kind) {
    const Lookup r = Resolve(path, kind);
    if (r.found == Found::Refused) return std::nullopt;
    if (r.found == Found::None) {
        LogMissing(path, kind, r.key);
        return std::nullopt;
    }
    if (r.found == Found::Memory) return r.memory->content;

    const fs::path& file = r.file->file;
    auto fail = [&](std::string_view why) -> std::optional<std::string> {
        Log::Once(LogLevel::Warning, "resources.unreadable:" + r.key,
                  Log::Concat("Resources: cannot read \"", file.string(), "\": ", why));
        return std::nullopt;
    };
    // Opening without following a link answers the link check for nearly every
    // file; only a link found there is looked at again.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // ELOOP is how O_NOFOLLOW reports that the last part of the path is a link. The second open
    // follows it, once its target is found to lie inside the folder.
    if (fd < 0 && errno == ELOOP) {
        if (!StillInside(file)) return fail("it now links outside the assets folder");
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) {
        // The reasons as the size and the opening report them.
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(file, ec);
        if (ec) return fail(ec.message());
        if (size > kMaxResourceBytes) return fail("file too large");
        return fail("cannot open");
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::error_code(errno, std::generic_category()).message());
    if (S_ISDIR(st.st_mode)) return fail(std::make_error_code(std::errc::is_a_directory).message());
    // O_NONBLOCK above lets the open of a named pipe return at once instead of waiting for a
    // writer; such special files are then turned away here.
    if (!S_ISREG(st.st_mode)) return fail(std::make_error_code(std::errc::not_supported).message());
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    // Exactly 256 MiB, 268435456 bytes, still passes. The check must come before the string of
    // that size is allocated.
    if (size > kMaxResourceBytes) return fail("file too large");
    std::string content(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    // read may deliver less than asked for, so it is repeated from where it stopped. An
    // interrupted call is retried; an error or an early end leaves got too small. An empty file
    // skips the loop and returns an empty string, which differs from nullopt.
    while (got < content.size()) {
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != content.size()) return fail("short read");
    return content;
}

std::optional<std::string> Resources::LoadText(std::string_view path, Kind kind) {
    auto content = LoadBytes(path, kind);
    if (!content) return content;
    const std::string shown = TextUtil::Escape(path);
    const std::string key = Key(path).value_or(std::string());
    if (content->size() >= 3 && content->compare(0, 3, "\xEF\xBB\xBF") == 0) {
        content->erase(0, 3);
        Log::Once(LogLevel::Warning, "resources.bom:" + key,
                  Log::Concat("Resources: \"", shown,
                              "\" starts with a UTF-8 byte order mark; removed (UTF-8 without BOM expected)"));
    }
    // Warns only; the bytes are returned unchanged.
    if (!TextUtil::Utf8Valid(*content)) {
        Log::Once(LogLevel::Warning, "resources.utf8:" + key,
                  Log::Concat("Resources: \"", shown, "\" is not valid UTF-8"));
    }
    if (kind == Kind::Text && content->find('\r') != std::string::npos) {
        // Kept as is (fields are split exactly), but worth a word: numbers at
        // the end of a CR-LF line do not parse.
        Log::Once(LogLevel::Warning, "resources.cr:" + key,
                  Log::Concat("Resources: \"", shown, "\" has CR characters (LF line ends expected)"));
    }
    return content;
}

// The extension is not stripped here: content added as "ui/panel.json" answers to that spelling
// but not to "ui/panel".
void Resources::AddMemory(std::string_view path, Kind kind, std::string content) {
    auto clean = CleanPath(path);
    if (!clean) {
        Log::Warning("Resources: refused in-memory resource \"", TextUtil::Escape(path),
                     "\": the path leaves the assets folder");
        return;
    }
    // The key is made before clean is moved into the entry, which keeps the path's own letter case
    // for List.
    std::string key = TextUtil::ToLowerAscii(*clean);
    memory[Index(kind)].insert_or_assign(std::move(key), MemoryEntry{std::move(*clean), std::move(content)});
}

void Resources::ClearMemory() {
    for (auto& m : memory) m.clear();
}

std::vector<std::string> Resources::List(Kind kind) {
    EnsureIndex();
    std::vector<std::pair<std::string_view, std::string_view>> keyed;  // key, name
    for (const auto& [key, entry] : memory[Index(kind)]) keyed.emplace_back(key, entry.name);
    // Skips files that a memory entry shadows, so each key is listed once.
    for (const auto& [key, entry] : files[Index(kind)])
        if (!memory[Index(kind)].count(key)) keyed.emplace_back(key, entry.name);
    // Hash map order is not stable; the keys are unique, so sorting on them fixes the order.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed) out.emplace_back(k.second);
    return out;
}

const std::vector<std::string>& Resources::IndexWarnings() {
    EnsureIndex();
    return indexWarnings;
}

}  // namespace engine
