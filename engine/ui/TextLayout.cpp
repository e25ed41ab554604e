/*
 * Turns a UTF-8 string into positioned, styled runs of text. Parse decodes the bytes and consumes
 * tags, leaving one StyledChar per character; Layout then measures each, cuts paragraphs into
 * lines, and finally applies vertical fit and alignment. The final pass needs all line sizes, so x
 * and y are settled only after the last line is broken. No state is kept between calls: the tag
 * stacks live in a Style local to Parse, and everything else is in the returned result.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/JsonFields.h"

namespace engine {

// Reads the length from the lead byte and shifts in six bits per continuation byte: C3 A9 gives
// (0x03 << 6) | 0x29 = U+00E9. A byte that cannot lead a sequence leaves len at 0 and so counts as
// broken.
std::u32string TextLayout::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t c = 0;
        if (b < 0x80) {
            len = 1;
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        }
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are as bad as broken bytes.
        if (ok && ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000) ||
                   (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            ok = false;
        // Only one byte is skipped after an error, so decoding picks up again at the next good
        // lead byte. A string ending in the cut sequence E2 82 yields two U+FFFD.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(len);
    }
    return out;
}

// The reverse of Decode: U+20AC becomes E2 82 AC. The value is not checked here; Decode produces
// only code points that are valid to encode.
void TextLayout::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

// The match is exact and case-sensitive, and `out` is left alone when the name is not found.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& n : kNames)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// Copies the half-open range [from, to). An empty result can mean either an empty range or a
// non-ASCII character, and ParseTag tells the two apart by position.
std::string Narrow(const std::u32string& s, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < s.size(); ++i) {
        if (s[i] > 0x7E) return {};  // tags are plain ASCII
        out.push_back(static_cast<char>(s[i]));
    }
    return out;
}

// One recognised tag at `text[i]` ('<'). Returns its length, or 0.
struct Style {
    // Colours and sizes are stacks, so a closing tag brings back the enclosing value. Bold and
    // italic need only a nesting depth.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

// Changes `st` only when it returns a non-zero length, so a rejected tag leaves no trace in the
// style. Each kind of tag closes against its own stack or counter, so `<b><i></b></i>` works
// although the tags overlap.
size_t ParseTag(const std::u32string& text, size_t i, Style& st) {
    const size_t close = text.find(U'>', i);
    // At most 39 characters may stand between the brackets, which keeps a lone '<' in ordinary
    // text from pairing with a distant '>'.
    if (close == std::u32string::npos || close - i > 40) return 0;
    const std::string tag = Narrow(text, i + 1, close);
    if (tag.empty() && close != i + 1) return 0;
    const size_t len = close - i + 1;
    if (tag == "b") {
        ++st.bold;
        return len;
    }
    // A closing tag with nothing open falls through to the final return 0 and is shown as text.
    // The other closing tags behave the same way.
    if (tag == "/b" && st.bold > 0) {
        --st.bold;
        return len;
    }
    if (tag == "i") {
        ++st.italic;
        return len;
    }
    if (tag == "/i" && st.italic > 0) {
        --st.italic;
        return len;
    }
    if (tag == "/color" && !st.colors.empty()) {
        st.colors.pop_back();
        return len;
    }
    if (tag == "/size" && !st.sizes.empty()) {
        st.sizes.pop_back();
        return len;
    }
    if (tag.rfind("color=", 0) == 0) {
        std::string v = tag.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        Color c;
        if (!v.empty() && v[0] == '#') {
            // Seven or nine characters means '#' plus six or eight hex digits; other lengths are
            // refused before parsing.
            if ((v.size() != 7 && v.size() != 9) || !ParseHexColor(v, c)) return 0;
        } else if (!NamedColor(v, c)) {
            return 0;
        }
        st.colors.push_back(c);
        return len;
    }
    if (tag.rfind("size=", 0) == 0) {
        const std::string v = tag.substr(5);
        float f = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
        // The whole value must be a number, so "12px" is refused. Writing the test as !(f > 0)
        // also refuses NaN, and the upper bound refuses infinity.
        if (ec != std::errc() || p != v.data() + v.size() || !(f > 0) || f > 1000) return 0;
        st.sizes.push_back(f);
        return len;
    }
    return 0;
}

// U+3000 is the full-width space used in CJK text. Line feeds are not spaces here because Layout
// splits paragraphs on them first.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters that must not start a line: closing punctuation, iteration and length marks, and
// small kana.
bool NoBreakBefore(char32_t c) {
    static const std::u32string kSet =
        U"!),.:;?]}%\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF1F\uFF01\u309B\u309C\u30FD\u30FE\u309D\u309E"
        U"\u3005\u303B\u30FC\u2010\u2019\u201D\uFF09\u3015\uFF3D\uFF5D\u3009\u300B\u300D\u300F\u3011\u3019\u3017"
        U"\u301F\uFF60\uFF61\uFF63\uFF64\uFF65\uFF5E\u301C\u2026\u2025\u3041\u3043\u3045\u3047\u3049\u3063\u3083"
        U"\u3085\u3087\u308E\u3095\u3096\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\uFF05\u30A0";
    if (c >= 0x31F0 && c <= 0x31FF) return true;  // small katakana extensions
    return kSet.find(c) != std::u32string::npos;
}

// Opening brackets and quotes, which must not be left at the end of a line.
bool NoBreakAfter(char32_t c) {
    static const std::u32string kSet =
        U"([{\u2018\u201C\uFF08\u3014\uFF3B\uFF5B\u3008\u300A\u300C\u300E\u3010\u3018\u3016\u301D\uFF5F\uFF62";
    return kSet.find(c) != std::u32string::npos;
}

}  // namespace

bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// The order of the tests matters. Refusing a break before a space puts the only break of a run of
// spaces after its last one, and a space or U+200B then allows a break even before closing
// punctuation. Otherwise one CJK neighbour is enough: 日 followed by A may break, but 日 followed by
// 、 may not, nor may two Latin letters.
bool TextLayout::CanBreakBetween(char32_t a, char32_t b) {
    if (IsSpace(b)) return false;  // spaces hang at the end of the line
    if (IsSpace(a) || a == 0x200B) return true;
    if (NoBreakBefore(b) || NoBreakAfter(a)) return false;
    return IsCjk(a) || IsCjk(b);
}

// Styles run on across line feeds until closed, since one Style serves the whole string. With
// richText off, tags are kept as ordinary characters.
std::vector<StyledChar> TextLayout::Parse(std::string_view utf8, const TextSettings& s) {
    const std::u32string text = Decode(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    Style st;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'<' && s.richText) {
            if (size_t len = ParseTag(text, i, st)) {
                // The loop's own ++i adds the last step, landing just after '>'.
                i += len - 1;
                continue;
            }
        }
        if (c == U'\r') continue;  // a CR before a line feed is not a character of its own
        StyledChar sc;
        sc.c = c;
        sc.color = st.colors.empty() ? s.color : st.colors.back();
        sc.size = st.sizes.empty() ? s.fontSize : st.sizes.back();
        sc.bold = st.bold > 0;
        sc.italic = st.italic > 0;
        out.push_back(sc);
    }
    return out;
}

std::string TextLayout::StripTags(std::string_view utf8) {
    // Relies on richText being true by default. Tags that do not parse remain in the output.
    TextSettings s;
    std::string out;
    for (const StyledChar& c : Parse(utf8, s)) AppendUtf8(out, c.c);
    return out;
}

std::string TextLine::Plain() const {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
}

std::vector<std::string> TextLayoutResult::LineStrings() const {
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.push_back(l.Plain());
    return out;
}

// Works in three steps: measure every character, break each paragraph greedily into lines through
// `emit`, then place the lines. Lines that do not fit the height stay in the result, and
// visibleLineCount tells how many to show.
TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextSettings& s, const GlyphMeasurer& m) {
    TextLayoutResult res;
    const std::vector<StyledChar> chars = Parse(utf8, s);
    const size_t n = chars.size();
    std::vector<float> adv(n, 0.0f);
    std::vector<int> index(n, -1);  // shown-character index
    int shown = 0;
    for (size_t i = 0; i < n; ++i) {
        if (chars[i].c == U'\n') continue;
        adv[i] = m.Advance(chars[i].c, chars[i].size, s.font, chars[i].bold);
        index[i] = shown++;
    }
    res.characterCount = shown;
    // Empty text gives no lines at all, whereas a single line feed gives two empty ones.
    if (n == 0) return res;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.width > 0;
    // The small slack stops rounding from wrapping a line that exactly fills the box. Infinity
    // makes the width test below fail for ordinary advances, so only line feeds end a line.
    const float limit = wrap ? s.width + 0.001f : std::numeric_limits<float>::infinity();

    // Builds one line from chars [from, to), starting a new run wherever colour, size, bold or
    // italic changes. Trailing spaces are left out of the runs and width but still have an index:
    // "ab cd" broken after the space gives a second line whose firstChar is 3.
    auto emit = [&](size_t from, size_t to, bool forced) {
        TextLine line;
        line.forcedBreak = forced;
        size_t end = to;
        while (end > from && IsSpace(chars[end - 1].c)) --end;
        float x = 0;
        float maxSize = 0;
        for (size_t i = from; i < end; ++i) {
            const StyledChar& c = chars[i];
            maxSize = std::max(maxSize, c.size);
            TextRun* run = line.runs.empty() ? nullptr : &line.runs.back();
            if (!run || !(run->color == c.color) || run->fontSize != c.size || run->bold != c.bold ||
                run->italic != c.italic) {
                TextRun r;
                r.color = c.color;
                r.fontSize = c.size;
                r.bold = c.bold;
                r.italic = c.italic;
                r.x = x;
                r.firstChar = index[i];
                line.runs.push_back(r);
                run = &line.runs.back();
            }
            AppendUtf8(run->text, c.c);
            run->width += adv[i];
            run->charCount += 1;
            x += adv[i];
        }
        line.width = x;
        // No character was drawn, so there is no largest size. A line of spaces takes the size of
        // its first space, and an empty line takes the base font size, even inside a size tag.
        if (maxSize <= 0) maxSize = from < n && from < to ? chars[from].size : s.fontSize;
        line.height = m.LineHeight(maxSize, s.font) * s.lineSpacing;
        res.brokeWord = res.brokeWord || forced;
        res.lines.push_back(std::move(line));
    };

    size_t i = 0;
    while (true) {
        size_t paraEnd = i;
        while (paraEnd < n && chars[paraEnd].c != U'\n') ++paraEnd;
        if (i == paraEnd) emit(i, i, false);  // an empty paragraph is an empty line
        while (i < paraEnd) {
            const size_t lineStart = i;
            size_t lastBreak = 0;
            bool haveBreak = false;
            float x = 0;
            size_t k = lineStart;
            for (; k < paraEnd; ++k) {
                // The break is noted before the width test so that one directly before the
                // overflowing character can be used. With advances of 10 and a width of 30, "ab
                // cd" overflows at 'c', where the break was just recorded, and splits into "ab"
                // and "cd".
                if (k > lineStart && CanBreakBetween(chars[k - 1].c, chars[k].c)) {
                    lastBreak = k;
                    haveBreak = true;
                }
                // Requiring k > lineStart puts at least one character on each line, so the loop
                // advances even when a glyph is wider than the box. Spaces do not trigger a wrap;
                // they hang past the edge.
                if (k > lineStart && !IsSpace(chars[k].c) && x + adv[k] > limit) break;
                x += adv[k];
            }
            if (k == paraEnd) {
                emit(lineStart, paraEnd, false);
                i = paraEnd;
                break;
            }
            // With no permitted break the line is cut where it overflowed: "abcd" at 10 per
            // character in a width of 30 becomes "abc" and "d", and brokeWord is set.
            const bool forced = !haveBreak;
            const size_t lineEnd = haveBreak ? lastBreak : k;
            emit(lineStart, lineEnd, forced);
            i = lineEnd;
            while (i < paraEnd && IsSpace(chars[i].c)) ++i;
        }
        if (paraEnd >= n) break;
        i = paraEnd + 1;
    }

    // Vertical fit, then alignment.
    const bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate && s.height > 0;
    float total = 0;
    int visible = 0;
    for (const TextLine& l : res.lines) {
        // Stops at the first line that would cross the bottom edge. With height 30 and lines of
        // 14, the totals are 14 and 28, and the third would reach 42, so two are visible. A first
        // line that is too tall leaves none.
        if (truncate && total + l.height > s.height + 0.001f) break;
        total += l.height;
        ++visible;
    }
    res.visibleLineCount = visible;
    float all = 0;
    for (const TextLine& l : res.lines) {
        all += l.height;
        res.width = std::max(res.width, l.width);
    }
    res.height = all;
    const int a = static_cast<int>(s.alignment);
    // Depends on TextAnchor being listed row by row, three to a row. MiddleRight is 5: 5 % 3 = 2
    // gives 1.0 (right), and 5 / 3 = 1 gives 0.5 (middle). Reordering the enum would break this.
    const float hk = (a % 3) * 0.5f;
    const float vk = (a / 3) * 0.5f;
    // Without a width the widest line acts as the box, so shorter lines are still centred or
    // right-aligned against it.
    const float boxW = s.width > 0 ? s.width : res.width;
    const float shownHeight = truncate ? total : all;
    const float boxH = s.height > 0 ? s.height : shownHeight;
    // Goes negative when overflowing text is taller than its box: 40 of text centred in 20 starts
    // at -10 and sticks out equally at both ends.
    float y = (boxH - shownHeight) * vk;
    for (TextLine& l : res.lines) {
        l.x = (boxW - l.width) * hk;
        l.y = y;
        y += l.height;
        // Until here run.x was measured from the start of its line; adding l.x makes it relative
        // to the box.
        for (TextRun& r : l.runs) r.x += l.x;
    }
    return res;
}

}  // namespace engine
