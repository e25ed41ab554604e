// The text reader and the number parsing behind every text format: lines,
// fields, numbers, colours and UTF-8, with the answers held to each other
// (a field is what the split gives, a number that fits 32 bits reads the same
// as 64 bits, a line never reaches past the text).
#include <string>

#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
// Both spellings of the folder are listed, and Files() skips a folder that does not exist, so a
// missing one simply adds no seeds.
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Files("assets/Text", ".txt");
    s.Files("assets/text", ".txt");
    s.Files("tests/fixtures/stage", ".txt");
});
namespace TextUtil = engine::TextUtil;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    const std::string text = fuzz::Bytes(data, size);
    const engine::TextReader reader("fuzz/text", text);
    std::size_t newlines = 0;
    // Every newline starts another line, even at the very end: an empty text counts as one line
    // and "a\n" as two.
    for (char c : text) newlines += c == '\n';
    FUZZ_CHECK(reader.LineCount() == newlines + 1, "line count");
    std::size_t total = 0;
    const char seps[] = {',', '/', '\t'};
    // The caps of 2000 lines here and 64 fields per line below bound the time one input can take.
    for (std::size_t i = 0; i < reader.LineCount() && i < 2000; ++i) {
        const std::string_view line = reader.Line(i);
        // The comparison is with the reader's own text, not the local string, because Line() has
        // to return a view into it. An empty line must point into it too; a view with a null
        // pointer would fail.
        FUZZ_CHECK(line.data() >= reader.Text().data() &&
                       line.data() + line.size() <= reader.Text().data() + reader.Text().size(),
                   "a line outside the text");
        total += line.size();
        const char sep = seps[i % 3];
        const auto fields = reader.Fields(i, sep);
        FUZZ_CHECK(fields.size() == reader.FieldCount(i, sep), "field count");
        FUZZ_CHECK(fields.size() == TextUtil::FieldCount(line, sep), "field count of the split");
        for (std::size_t f = 0; f < fields.size() && f < 64; ++f) {
            FUZZ_CHECK(reader.Field(i, f, sep) == fields[f], "field");
            FUZZ_CHECK(TextUtil::FieldAt(line, sep, f) == fields[f], "field at");
            const std::string_view v = fields[f];
            const auto i32 = TextUtil::ParseInt32(v);
            const auto i64 = TextUtil::ParseInt64(v);
            // The check runs one way only: 3000000000 fits 64 bits but not 32, so a missing i32
            // beside a valid i64 is no failure.
            if (i32) FUZZ_CHECK(i64 && *i64 == *i32, "32 and 64 bits disagree");
            (void)TextUtil::ParseDouble(v);
            if (const auto fl = TextUtil::ParseFloat(v)) (void)TextUtil::FormatFloat(*fl);
            (void)reader.Int32(i, f, 0, sep);
            (void)reader.Int64(i, f, 0, sep);
            (void)reader.Float(i, f, 0, sep);
            (void)reader.Double(i, f, 0, sep);
            (void)TextUtil::ParseHtmlColor(v);
            if (i64) {
                (void)TextUtil::GroupDigits(*i64);
                (void)TextUtil::ZeroPad(*i64, static_cast<int>(f % 12));
            }
        }
        // With two fields this asks for index 5, which must give an empty view rather than read
        // on.
        FUZZ_CHECK(reader.Field(i, fields.size() + 3, sep).empty(), "a field past the end");
    }
    FUZZ_CHECK(reader.Line(reader.LineCount()).empty(), "a line past the end");
    (void)total;
    // UTF-8: decoding never reads past the text, and a substring stays inside it.
    const std::size_t length = TextUtil::Utf8Length(text);
    const auto decoded = TextUtil::Utf8Decode(text);
    FUZZ_CHECK(decoded.size() == length, "UTF-8 length");
    std::string encoded;
    for (char32_t c : decoded) TextUtil::Utf8Append(encoded, c);
    // Only valid text has to come back byte for byte; for malformed bytes the loop above just has
    // to run without a crash.
    if (TextUtil::Utf8Valid(text)) FUZZ_CHECK(encoded == text, "valid UTF-8 does not round-trip");
    // A decoded length of 9 gives the arguments 3 and 4. Even an empty result must point into the
    // text to pass the next check.
    const std::string_view sub = TextUtil::Utf8Substring(text, length / 3, length / 2);
    FUZZ_CHECK(sub.data() >= text.data() && sub.data() + sub.size() <= text.data() + text.size(), "substring");
    (void)TextUtil::Escape(text);
    (void)TextUtil::ToLowerAscii(text);
    return 0;
}
