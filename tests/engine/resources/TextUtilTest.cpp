/*
 * Checks the text helpers that data files are read and written with: splitting, strict number
 * parsing, number formatting, colours, UTF-8, ASCII case and escaping. Most tests run a table of
 * inputs through a helper, where an empty optional means the input must be rejected. Helpers that
 * do related work are held to the same table, so Split has to agree with FieldCount and FieldAt,
 * and Utf8Decode with Utf8Valid and Utf8Length. The lenient number forms add a fallback value and
 * a warning through TextReader.
 */
#include "engine/resources/TextUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/resources/TextReader.h"
#include "tests/engine/resources/LogCapture.h"

namespace engine {
namespace {

using Fields = std::vector<std::string_view>;

struct SplitCase {
    std::string_view text;
    char sep;
    Fields expected;
};

TEST(TextUtilSplit, SplitsExactlyAtTheSeparator) {
    // The field count is the number of separators plus one, so "a,,b" has three fields and an
    // empty text has one empty field. Dropping empty fields would shift the later columns of a
    // row.
    const SplitCase cases[] = {
        {"", ',', {""}},
        {"a", ',', {"a"}},
        {"a,b,c", ',', {"a", "b", "c"}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a,", ',', {"a", ""}},
        {",a", ',', {"", "a"}},
        {",", ',', {"", ""}},
        {" a , b ", ',', {" a ", " b "}},  // no trimming
        {"12,34\r", ',', {"12", "34\r"}},  // CR stays in the last field
        {"x/y//z", '/', {"x", "y", "", "z"}},
        {"剣,盾,ポーション", ',', {"剣", "盾", "ポーション"}},
        {"line1\nline2\n", '\n', {"line1", "line2", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(TextUtil::Split(c.text, c.sep), c.expected);
        EXPECT_EQ(TextUtil::FieldCount(c.text, c.sep), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(TextUtil::FieldAt(c.text, c.sep, i), c.expected[i]);
        // One past the last field gives nullopt, which keeps a missing field apart from one that
        // is present but empty.
        EXPECT_EQ(TextUtil::FieldAt(c.text, c.sep, c.expected.size()), std::nullopt);
    }
}

TEST(TextUtilSplit, SplitIntoReusesTheCallersVector) {
    // The vector starts with more entries than the result has, so leftovers would show up as a
    // third and fourth field.
    Fields out{"stale", "stale", "stale", "stale"};
    TextUtil::SplitInto("p,q", ',', out);
    EXPECT_EQ(out, (Fields{"p", "q"}));
}

TEST(TextUtilNumbers, Int32AndInt64) {
    struct Case {
        std::string_view text;
        // The 32-bit answer is kept in 64 bits so that both columns can be written alike.
        std::optional<std::int64_t> asInt32;
        std::optional<std::int64_t> asInt64;
    };
    // The whole text has to be a number; one leading sign and leading zeros are accepted. The
    // smallest int32 is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int before the minus applies.
    const Case cases[] = {
        {"0", 0, 0},
        {"42", 42, 42},
        {"-17", -17, -17},
        {"+5", 5, 5},
        {"-0", 0, 0},
        {"007", 7, 7},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"2147483648", std::nullopt, 2147483648},  // int32 overflow
        {"9223372036854775807", std::nullopt, std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt, std::nullopt},  // int64 overflow
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"++5", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"5\r", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"５", std::nullopt, std::nullopt},  // full-width digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const auto i32 = TextUtil::ParseInt32(c.text);
        // The check stops the test on a mismatch, so the two values below are compared only when
        // both exist.
        ASSERT_EQ(i32.has_value(), c.asInt32.has_value());
        if (i32) { EXPECT_EQ(*i32, *c.asInt32); }
        EXPECT_EQ(TextUtil::ParseInt64(c.text), c.asInt64);
    }
}

TEST(TextUtilNumbers, FloatAndDouble) {
    struct Case {
        std::string_view text;
        std::optional<double> value;  // same answer for float and double unless noted
        // Set where a double can hold the value but a float cannot: 1e40 is above the float limit
        // of about 3.4e38. 1e400 exceeds the double limit too, so it has no value at all.
        bool floatOverflows = false;
    };
    // Exponents and a bare leading or trailing point are accepted. Spaces, a CR, a decimal comma,
    // an "f" suffix, hex forms and the words for infinity and NaN are rejected, so a parsed value
    // is finite.
    const Case cases[] = {
        {"0", 0.0},
        {"0.1", 0.1},
        {"-2.5", -2.5},
        {"+1.5", 1.5},
        {"1e3", 1000.0},
        {"1E+07", 1e7},
        {"2.5e-3", 0.0025},
        {".5", 0.5},
        {"5.", 5.0},
        {"10", 10.0},
        {"1e40", 1e40, true},
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {" 1.5", std::nullopt},
        {"1.5 ", std::nullopt},
        {"1.5\r", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5f", std::nullopt},
        {"1e", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"0x1p3", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(TextUtil::ParseDouble(c.text), c.value);
        const auto f = TextUtil::ParseFloat(c.text);
        if (c.value && !c.floatOverflows) {
            ASSERT_TRUE(f.has_value());
            // The expected float is the double rounded once more. This matches direct parsing for
            // the values here; a new case lying almost midway between two floats might not.
            EXPECT_EQ(*f, static_cast<float>(*c.value));
        } else {
            EXPECT_FALSE(f.has_value());
        }
    }
}

TEST(TextUtilNumbers, MinusZeroKeepsItsSign) {
    const auto f = TextUtil::ParseFloat("-0");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(*f, 0.0f);
    // -0.0f compares equal to 0.0f, so the check above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(*f));
}

TEST(TextUtilNumbers, LenientFormsFallBackAndLogWithTheLine) {
    test::LogCapture log;
    const TextReader reader("Text/Sheet", "a\nb");
    EXPECT_EQ(TextUtil::ParseInt32Or("12", -1, reader, 1), 12);
    EXPECT_EQ(TextUtil::ParseInt32Or("x1", -1, reader, 1), -1);
    EXPECT_EQ(TextUtil::ParseInt64Or("", 9, reader, 0), 9);
    EXPECT_EQ(TextUtil::ParseFloatOr("2.5\r", 0.5f, reader, 1), 0.5f);
    EXPECT_EQ(TextUtil::ParseDoubleOr("1..2", 3.0, reader, 1), 3.0);
    EXPECT_EQ(TextUtil::ParseInt32Or("zz", 4), 4);  // no reader: silent
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Text/Sheet:2: bad number \"x1\"",
                             "Text/Sheet:1: bad number \"\"",
                             "Text/Sheet:2: bad number \"2.5\\r\"",
                             "Text/Sheet:2: bad number \"1..2\"",
                         }));
    // The failure without a reader is neither logged nor counted.
    EXPECT_EQ(reader.WarningCount(), 4u);
}

TEST(TextUtilFormat, FloatLikePercentPoint7G) {
    struct Case {
        float value;
        std::string_view expected;
    };
    // Seven significant digits are kept and trailing zeros dropped. The exponent form starts when
    // the decimal exponent reaches 7 or falls below -4: 1234567 has exponent 6 and stays plain,
    // 1e7 becomes "1E+07", 0.0001 stays plain and 0.00001 becomes "1E-05".
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {11.0f, "11"},
        {0.3f, "0.3"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {3.14159274f, "3.141593"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.0f / 3.0f, "0.3333333"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.expected));
        EXPECT_EQ(TextUtil::FormatFloat(c.value), c.expected);
    }
    EXPECT_EQ(TextUtil::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NAN");
}

TEST(TextUtilFormat, SevenDigitFloatsRoundTrip) {
    // These values need at most seven digits. Not every float survives the trip: 1.0f / 3.0f is
    // written as "0.3333333", which reads back as the float just below it.
    for (float v : {11.0f, 0.3f, 1e7f, 12.34567f, -0.001234567f, 98765.43f, 1.0e-20f}) {
        const auto back = TextUtil::ParseFloat(TextUtil::FormatFloat(v));
        ASSERT_TRUE(back.has_value()) << v;
        EXPECT_EQ(*back, v);
    }
}

TEST(TextUtilFormat, ZeroPadAndGroupDigits) {
    // The magnitude of kMin is one more than kMax, so negating it in 64 bits would overflow. Both
    // tables include it for that reason.
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    struct Pad {
        std::int64_t value;
        int width;
        std::string_view expected;
    };
    // The width counts digits and leaves out the sign, so -5 at width 4 takes five characters. A
    // longer number is not cut, and a zero or negative width adds nothing.
    const Pad pads[] = {
        {5, 4, "0005"}, {0, 4, "0000"}, {12345, 4, "12345"}, {-5, 4, "-0005"},
        {0, 0, "0"},    {7, -3, "7"},   {1234, 4, "1234"},   {kMin, 1, "-9223372036854775808"},
    };
    for (const auto& p : pads) {
        SCOPED_TRACE(std::string(p.expected));
        EXPECT_EQ(TextUtil::ZeroPad(p.value, p.width), p.expected);
    }
    EXPECT_EQ(TextUtil::ZeroPad(1, 1000).size(), 64u);  // a width from data cannot blow up

    struct Group {
        std::int64_t value;
        std::string_view expected;
    };
    // Groups of three are counted from the right without the sign, so -999 gets no separator and
    // -1234 gets one.
    const Group groups[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-999, "-999"},
        {-1234, "-1,234"},
        {kMax, "9,223,372,036,854,775,807"},
        {kMin, "-9,223,372,036,854,775,808"},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(std::string(g.expected));
        EXPECT_EQ(TextUtil::GroupDigits(g.value), g.expected);
    }
    EXPECT_EQ(TextUtil::GroupDigits(1234567, '.'), "1.234.567");
}

TEST(TextUtilColor, ParsesHexFormsAndNames) {
    // 0x80 is 128, and channels are divided by 255, so this is slightly more than one half.
    constexpr float k80 = 128.0f / 255.0f;
    struct Case {
        std::string_view text;
        std::optional<Color> expected;
    };
    // Short forms double each digit: in "#F008" the final 8 becomes 0x88, which is 136, for alpha.
    // Without alpha digits the colour is opaque. Names match in any case, but " red" with a space
    // and the spelling "gray" are rejected.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#00ff0080", Color(0, 1, 0, k80)},
        {"#0000FFFF", Color(0, 0, 1, 1)},
        {"#F00", Color(1, 0, 0, 1)},
        {"#F008", Color(1, 0, 0, 136.0f / 255.0f)},
        {"#80808000", Color(k80, k80, k80, 0)},
        {"red", Color(1, 0, 0, 1)},
        {"Cyan", Color(0, 1, 1, 1)},
        {"darkblue", Color(0, 0, 139.0f / 255.0f, 1)},
        {"lightblue", Color(173.0f / 255.0f, 216.0f / 255.0f, 230.0f / 255.0f, 1)},
        {"grey", Color(k80, k80, k80, 1)},
        {"orange", Color(1, 165.0f / 255.0f, 0, 1)},
        {"magenta", Color(1, 0, 1, 1)},
        {"fuchsia", Color(1, 0, 1, 1)},
        {"aqua", Color(0, 1, 1, 1)},
        {"navy", Color(0, 0, k80, 1)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"FF0000", std::nullopt},
        {"#FF00", Color(1, 1, 0, 0)},  // four digits are #RGBA
        {"#FF000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#FF0000FF00", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF0000\r", std::nullopt},
        {" red", std::nullopt},
        {"gray", std::nullopt},
        {"rose", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(TextUtil::ParseHtmlColor(c.text), c.expected);
    }
    // Every listed name is known.
    for (std::string_view name : {"red",     "cyan",  "blue",   "darkblue", "lightblue", "purple", "yellow", "lime",
                                  "fuchsia", "white", "silver", "grey",     "black",     "orange", "brown",  "maroon",
                                  "green",   "olive", "navy",   "teal",     "aqua",      "magenta"}) {
        EXPECT_TRUE(TextUtil::ParseHtmlColor(name).has_value()) << name;
    }
}

TEST(TextUtilUtf8, DecodeCountAndSubstring) {
    // The four characters take one, two, three and four bytes. For the second, C3 gives 3 and A9
    // gives 0x29, and 3 * 64 + 0x29 is 0xE9.
    EXPECT_EQ(TextUtil::Utf8Decode("a\xC3\xA9あ𝄞"), (std::vector<char32_t>{U'a', 0xE9, 0x3042, 0x1D11E}));
    EXPECT_EQ(TextUtil::Utf8Length("ヒロインの剣"), 6u);
    EXPECT_EQ(TextUtil::Utf8Length(""), 0u);
    // Start and count are in code points, not bytes: each of these characters takes three bytes,
    // so start 2 is byte 6. A count running past the end is cut short, and a start past the end
    // gives an empty view.
    EXPECT_EQ(TextUtil::Utf8Substring("ヒロインの剣", 2, 3), "インの");
    EXPECT_EQ(TextUtil::Utf8Substring("ヒロインの剣", 4), "の剣");
    EXPECT_EQ(TextUtil::Utf8Substring("ヒロイン", 3, 10), "ン");
    EXPECT_EQ(TextUtil::Utf8Substring("ヒロイン", 9, 1), "");
    EXPECT_EQ(TextUtil::Utf8Substring("Lv 12", 0, 2), "Lv");
}

TEST(TextUtilUtf8, MalformedBytesBecomeReplacementOneByteAtATime) {
    struct Case {
        std::string_view bytes;
        std::vector<char32_t> decoded;
    };
    const char32_t R = TextUtil::ReplacementChar;
    // Each bad byte gives one replacement and decoding resumes at the next byte, so the 'b' after
    // a cut-off character is kept. The longer cases have the right bit pattern but a forbidden
    // value: ED A0 80 would be 0xD800 and F4 90 80 80 would be 0x110000.
    const Case cases[] = {
        {"\x80", {R}},                       // stray continuation byte
        {"\xC0\xAF", {R, R}},                // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // beyond U+10FFFF
        {"\xE3\x81", {R, R}},                // cut off
        {"a\xE3\x81"
         "b",
         {U'a', R, R, U'b'}},
        {"\xFF", {R}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtil::Utf8Decode(c.bytes), c.decoded);
        EXPECT_FALSE(TextUtil::Utf8Valid(c.bytes));
        EXPECT_EQ(TextUtil::Utf8Length(c.bytes), c.decoded.size());
    }
    // The replacement character can be part of correct text, so finding it in decoded output does
    // not prove that the bytes were malformed.
    EXPECT_TRUE(TextUtil::Utf8Valid("\xEF\xBF\xBD"));  // a real U+FFFD is fine
    EXPECT_TRUE(TextUtil::Utf8Valid("必要なSPが不足しています。"));
}

TEST(TextUtilUtf8, AppendEncodesEveryLength) {
    std::string out;
    for (char32_t cp : {char32_t(0x41), char32_t(0xE9), char32_t(0x3042), char32_t(0x1F600)})
        TextUtil::Utf8Append(out, cp);
    EXPECT_EQ(out, "A\xC3\xA9あ\xF0\x9F\x98\x80");
    EXPECT_EQ(TextUtil::Utf8Decode(out), (std::vector<char32_t>{0x41, 0xE9, 0x3042, 0x1F600}));
    std::string bad;
    // A surrogate and the first value past 0x10FFFF have no UTF-8 form. Each is written as U+FFFD,
    // so the output stays valid UTF-8.
    TextUtil::Utf8Append(bad, 0xD800);
    TextUtil::Utf8Append(bad, 0x110000);
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextUtilCase, AsciiOnly) {
    // Bytes outside ASCII pass through unchanged, so "ÄÖ" keeps its case and the length in bytes
    // does not change.
    EXPECT_EQ(TextUtil::ToLowerAscii("Text/HeroineSheet - ÄÖ 剣"), "text/heroinesheet - ÄÖ 剣");
    EXPECT_TRUE(TextUtil::EqualsIgnoreCase("Prefab/Effect", "prefab/EFFECT"));
    EXPECT_FALSE(TextUtil::EqualsIgnoreCase("Prefab", "Prefab2"));
    EXPECT_TRUE(TextUtil::EndsWithIgnoreCase("a.ANIM.json", ".anim.JSON"));
    // The suffix is one character longer than the text, so the answer must be false without
    // looking before its start.
    EXPECT_FALSE(TextUtil::EndsWithIgnoreCase("json", ".json"));
}

TEST(TextUtilEscape, ControlCharactersAreShown) {
    // Quotes and backslashes are escaped along with control characters, which keeps the result
    // unambiguous. A control character without a short form becomes \x and two hex digits, and the
    // UTF-8 bytes of 剣 stay as they are.
    EXPECT_EQ(TextUtil::Escape("a\r\n\t\"\\\x01剣"), "a\\r\\n\\t\\\"\\\\\\x01剣");
}

}  // namespace
}  // namespace engine

// Long plain runs are skipped in words: a bad byte is still found at every
// place around a word's edge, and at the very end.
TEST(TextUtilUtf8, BadByteIsFoundAnywhereInLongAsciiText) {
    // With words of eight bytes, 20 characters make two full words and a tail of four, so the bad
    // byte visits every place in both words and in the tail.
    for (std::size_t at = 0; at < 20; ++at) {
        std::string text(20, 'a');
        text[at] = '\x80';
        EXPECT_FALSE(engine::TextUtil::Utf8Valid(text)) << at;
        // The plain letter is put back first, so the text holds nothing but the inserted character
        // when it is checked again. Its three bytes also come to lie across a word's edge.
        text[at] = 'a';
        text.insert(at, "\xE3\x81\x82");  // a whole character is fine anywhere
        EXPECT_TRUE(engine::TextUtil::Utf8Valid(text)) << at;
    }
    // 64 is a multiple of eight, so this text leaves no tail behind the last such word.
    EXPECT_TRUE(engine::TextUtil::Utf8Valid(std::string(64, 'z')));
}
