#pragma once
// Lays out a UI string: rich colour tags, line breaks at spaces and between
// CJK characters (with the usual rules that keep closing punctuation such as
// 、。」 off the start of a line and opening brackets off its end), alignment
// and overflow. Pure computation over a GlyphMeasurer, so layouts can be
// checked headless and every shown string can be measured against its box.
//
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> ... </color>,
// <b>...</b>, <i>...</i>, <size=N>...</size>. A tag that does not parse is
// shown as it stands.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/GlyphMeasurer.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
// Template readers: by name ("MiddleCenter", "Wrap", "Truncate") or number.
bool FromJson(const nlohmann::json& j, TextAnchor& v, std::string& err);
bool FromJson(const nlohmann::json& j, HorizontalWrapMode& v, std::string& err);
bool FromJson(const nlohmann::json& j, VerticalWrapMode& v, std::string& err);

struct TextSettings {
    float fontSize = 14;
    std::string font;
    bool richText = true;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    // The box. A width of 0 or less never wraps; a height of 0 or less never truncates.
    float width = 0;
    float height = 0;
};

struct StyledChar {
    char32_t c = 0;
    Color color;
    float size = 14;
    bool bold = false;
    bool italic = false;
};

struct TextRun {
    std::string text;  // UTF-8
    Color color;
    float fontSize = 14;
    bool bold = false;
    bool italic = false;
    float x = 0;  // from the box's left edge
    float width = 0;
    int firstChar = 0;  // index among the shown characters (tags and line feeds excluded)
    int charCount = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0;      // left of the line from the box's left edge
    float y = 0;      // top of the line from the box's top edge, downwards
    float width = 0;  // without trailing spaces
    float height = 0;
    bool forcedBreak = false;  // a word had to be cut because it was wider than the box
    std::string Plain() const;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    int visibleLineCount = 0;  // lines inside the box (all of them with vertical overflow)
    float width = 0;           // widest line
    float height = 0;          // all lines
    int characterCount = 0;    // shown characters: tags and line feeds excluded
    bool brokeWord = false;
    std::vector<std::string> LineStrings() const;
};

class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view utf8, const TextSettings& s,
                                   const GlyphMeasurer& m = GlyphMeasurer::Current());
    // The characters with their styles; line feeds stay as '\n'.
    static std::vector<StyledChar> Parse(std::string_view utf8, const TextSettings& s);
    // Plain text without tags.
    static std::string StripTags(std::string_view utf8);
    // Whether a line may end between `a` and `b`.
    static bool CanBreakBetween(char32_t a, char32_t b);
    static bool IsCjk(char32_t c);

    static std::u32string Decode(std::string_view utf8);
    static void AppendUtf8(std::string& out, char32_t c);
};

}  // namespace engine
