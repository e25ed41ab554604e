/*
 * Keeps a text together with a table of line offsets and answers line, field and number queries
 * from the two, leaving splitting and parsing to TextUtil. The constructor builds the table in one
 * pass, and later queries only slice the text. Number getters go through FieldOrWarn and then a
 * TextUtil parser that is handed this reader, so a missing field and a bad number both end in
 * Warn. The views handed out point into the reader's own text and must not outlive it.
 */
#include "engine/resources/TextReader.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextUtil.h"

namespace engine {

TextReader::TextReader(std::string path_, std::string text_) : path(std::move(path_)), text(std::move(text_)) {
    loaded = true;
    // FieldCount at '\n' is the number of lines, and the extra slot is for the sentinel, so the
    // pushes below don't reallocate. "a\nb" gives 0, 2 and the sentinel 4.
    lineStarts.reserve(TextUtil::FieldCount(text, '\n') + 1);
    lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') lineStarts.push_back(i + 1);
    // Acts as if one more '\n' followed the text, so Line needs no special case for the last line.
    lineStarts.push_back(text.size() + 1);
}

TextReader TextReader::FromResource(std::string_view path) { return FromResource(Resources::Get(), path); }

TextReader TextReader::FromResource(Resources& resources, std::string_view path) {
    if (auto text = resources.LoadText(path)) return TextReader(std::string(path), std::move(*text));
    TextReader missing;
    // The path is kept even without a text, so Where and Message can still name the resource.
    missing.path = std::string(path);
    return missing;
}

std::string_view TextReader::Line(std::size_t index) const {
    if (!HasLine(index)) {
        // A missing resource was reported by the index; one line is enough.
        if (loaded) Warn(index, Log::Concat("no such line (the text has ", LineCount(), " lines)"));
        return {};
    }
    const std::size_t begin = lineStarts[index];
    return std::string_view(text).substr(begin, lineStarts[index + 1] - 1 - begin);
}

std::vector<std::string_view> TextReader::Fields(std::size_t index, char sep) const {
    std::vector<std::string_view> out;
    FieldsInto(index, sep, out);
    return out;
}

void TextReader::FieldsInto(std::size_t index, char sep, std::vector<std::string_view>& out) const {
    // A missing line arrives here as "", so the caller gets one empty field, not an empty list.
    TextUtil::SplitInto(Line(index), sep, out);
}

std::size_t TextReader::FieldCount(std::size_t index, char sep) const { return TextUtil::FieldCount(Line(index), sep); }

bool TextReader::FieldOrWarn(std::size_t index, std::size_t field, char sep, std::string_view& out) const {
    out = {};
    // Must come before FieldAt: a missing line reads as "", which does have a field 0 and would
    // pass as found.
    if (!HasLine(index)) {
        Line(index);  // warns
        return false;
    }
    const std::string_view line = Line(index);
    if (auto f = TextUtil::FieldAt(line, sep, field)) {
        out = *f;
        return true;
    }
    Warn(index,
         Log::Concat("no field ", field, " (fields count from 0; the line has ", TextUtil::FieldCount(line, sep), ")"));
    return false;
}

std::string_view TextReader::Field(std::size_t index, std::size_t field, char sep) const {
    std::string_view out;
    FieldOrWarn(index, field, sep, out);
    return out;
}

std::int32_t TextReader::Int32(std::size_t index, std::size_t field, std::int32_t fallback, char sep) const {
    std::string_view f;
    // A field that exists but is empty still goes to the parser, so it is reported as a bad
    // number, not as a missing field.
    return FieldOrWarn(index, field, sep, f) ? TextUtil::ParseInt32Or(f, fallback, *this, index) : fallback;
}

std::int64_t TextReader::Int64(std::size_t index, std::size_t field, std::int64_t fallback, char sep) const {
    std::string_view f;
    return FieldOrWarn(index, field, sep, f) ? TextUtil::ParseInt64Or(f, fallback, *this, index) : fallback;
}

float TextReader::Float(std::size_t index, std::size_t field, float fallback, char sep) const {
    std::string_view f;
    return FieldOrWarn(index, field, sep, f) ? TextUtil::ParseFloatOr(f, fallback, *this, index) : fallback;
}

double TextReader::Double(std::size_t index, std::size_t field, double fallback, char sep) const {
    std::string_view f;
    return FieldOrWarn(index, field, sep, f) ? TextUtil::ParseDoubleOr(f, fallback, *this, index) : fallback;
}

std::string TextReader::Where(std::size_t index) const { return Where(path, index); }

std::string TextReader::Where(std::string_view path, std::size_t index) { return Log::Concat(path, ':', index + 1); }

std::string TextReader::Message(std::size_t index, std::string_view message) const {
    return Log::Concat(Where(index), ": ", message);
}

void TextReader::Warn(std::size_t index, std::string_view message) const {
    // Counted before Once can drop a repeat.
    ++warnings;
    const std::string line = Message(index, message);
    // The key holds path, line number and message, so the same complaint about two lines is logged
    // for both.
    Log::Once(LogLevel::Warning, "text:" + line, line);
}

}  // namespace engine
