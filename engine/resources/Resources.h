#pragma once
// Resources by path. The assets folder mirrors the game's resource paths;
// lookups ignore letter case ("text/" and "Text/" are one folder) and the
// extension, which the kind decides:
//   Text <path>.txt, Template <path>.json, Texture <path>.png,
//   Audio <path>.wav or <path>.ogg, AnimController <path>.anim.json.
// The folder is walked once (at SetRoot, or at the first lookup for the default
// folder), so a lookup is one hash probe. Tests register resources in memory;
// those answer before the files. A path that would leave the assets folder is
// refused; a missing resource answers empty and is logged once per path.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Resources {
public:
    enum class Kind { Text, Template, Texture, Audio, AnimController };
    static constexpr std::size_t KindCount = 5;

    // The default folder is the build's assets folder (VORN_DEFAULT_ASSETS).
    Resources();
    explicit Resources(std::filesystem::path root);
    // The one instance the game uses.
    static Resources& Get();

    // Points the index at `root` and walks it now. An empty path means no
    // folder at all: only resources added with AddMemory exist.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root; }

    // Content of a resource as text; a UTF-8 byte order mark is removed with
    // a warning. Template and animator-controller JSON can be read this way too.
    std::optional<std::string> LoadText(std::string_view path, Kind kind = Kind::Text);
    // Content as stored (images and sounds included).
    std::optional<std::string> LoadBytes(std::string_view path, Kind kind);
    // The file behind a resource, for loaders that open files themselves.
    // Resources that exist only in memory have no file: nullopt, not logged.
    std::optional<std::filesystem::path> FindFile(std::string_view path, Kind kind);
    // Whether the resource exists (memory or file); a missing one is not logged.
    bool Exists(std::string_view path, Kind kind);

    // In-memory resources (tests, generated content). They shadow files of the
    // same path and kind until ClearMemory.
    void AddMemory(std::string_view path, Kind kind, std::string content);
    void ClearMemory();

    // Every resource of a kind (memory and files), as written on disk or as
    // registered, without extension, in a stable order; for content checkers.
    std::vector<std::string> List(Kind kind);
    // Problems met while walking the folder (two files for one path, links
    // leading outside), also logged; for content checkers.
    const std::vector<std::string>& IndexWarnings();

    static std::string_view KindName(Kind kind);
    // The lookup key of a path: '/'-separated, ASCII lower case, no empty or
    // "." parts. nullopt when the path is refused: absolute, containing "..",
    // a backslash or a NUL byte.
    static std::optional<std::string> Key(std::string_view path);

private:
    struct FileEntry {
        std::string name;  // relative path as on disk, without extension
        std::filesystem::path file;
    };
    struct MemoryEntry {
        std::string name;
        std::string content;
    };
    enum class Found { None, Memory, File, Refused };
    struct Lookup {
        Found found = Found::None;
        std::string key;
        const MemoryEntry* memory = nullptr;
        const FileEntry* file = nullptr;
    };

    void EnsureIndex();
    void BuildIndex();
    Lookup Resolve(std::string_view path, Kind kind);
    Lookup ResolveKey(const std::string& key, Kind kind) const;
    void LogMissing(std::string_view path, Kind kind, const std::string& key) const;
    bool StillInside(const std::filesystem::path& file) const;

    std::filesystem::path root;
    std::filesystem::path canonicalRoot;
    bool indexed = false;
    std::array<std::unordered_map<std::string, FileEntry>, KindCount> files;
    std::array<std::unordered_map<std::string, MemoryEntry>, KindCount> memory;
    std::vector<std::string> indexWarnings;
};

}  // namespace engine
