#pragma once
// The one reader behind every text format of the game (init file, lists, data
// sheets, menu and wave scripts, stage maps). It owns the text, splits it
// exactly at '\n' (no trimming: a CR before the line feed stays at the end of
// the line) and knows which resource it came from, so every complaint reads
// `path:line: message` and can be found in the file at once.
//
// Lines are addressed by 0-based index in code, like the arrays the data
// layouts describe; messages show the 1-based line number an editor shows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

class TextReader {
public:
    // An empty reader: no resource, no lines.
    TextReader() = default;
    // Reads `text` as the content of resource `path` (the path is only used in messages).
    TextReader(std::string path, std::string text);

    // Loads text resource `path` through the resource index. A missing resource
    // (already logged by the index) gives a reader with Loaded() false and no lines.
    static TextReader FromResource(std::string_view path);
    static TextReader FromResource(Resources& resources, std::string_view path);

    const std::string& Path() const { return path; }
    const std::string& Text() const { return text; }
    bool Loaded() const { return loaded; }

    // A loaded text has at least one line: "" is one empty line, "a\n" is "a" and "".
    std::size_t LineCount() const { return lineStarts.empty() ? 0 : lineStarts.size() - 1; }
    bool HasLine(std::size_t index) const { return index < LineCount(); }
    // Out of range: "" and a warning (never a read past the end).
    std::string_view Line(std::size_t index) const;
    std::vector<std::string_view> Fields(std::size_t index, char sep = ',') const;
    void FieldsInto(std::size_t index, char sep, std::vector<std::string_view>& out) const;
    std::size_t FieldCount(std::size_t index, char sep = ',') const;
    // Field `field` (0-based) of line `index`; "" and a warning when the line
    // or the field does not exist.
    std::string_view Field(std::size_t index, std::size_t field, char sep = ',') const;

    // Numbers from a field; the fallback (with a `bad number` warning, or the
    // missing-field warning) when the field is missing or not a whole number.
    std::int32_t Int32(std::size_t index, std::size_t field, std::int32_t fallback, char sep = ',') const;
    std::int64_t Int64(std::size_t index, std::size_t field, std::int64_t fallback, char sep = ',') const;
    float Float(std::size_t index, std::size_t field, float fallback, char sep = ',') const;
    double Double(std::size_t index, std::size_t field, double fallback, char sep = ',') const;

    // "path:N" with N = index + 1.
    std::string Where(std::size_t index) const;
    // The same for text that is not (or no longer) in a reader: every "path:line"
    // of the program is made here.
    static std::string Where(std::string_view path, std::size_t index);
    // "path:N: message".
    std::string Message(std::size_t index, std::string_view message) const;
    // Logs Message(index, message) as a warning. The same message is logged
    // once per process (menus re-read their scripts each time they open), but
    // every call is counted, so a checker can tell whether a file was clean.
    void Warn(std::size_t index, std::string_view message) const;
    std::size_t WarningCount() const { return warnings; }

private:
    bool FieldOrWarn(std::size_t index, std::size_t field, char sep, std::string_view& out) const;

    std::string path;
    std::string text;
    // Start offset of every line plus one sentinel at text.size() + 1, so line
    // i is [lineStarts[i], lineStarts[i + 1] - 1). Offsets, not views, so the
    // reader can be moved and copied freely.
    std::vector<std::size_t> lineStarts;
    bool loaded = false;
    mutable std::size_t warnings = 0;
};

}  // namespace engine
