#pragma once
// Small text helpers shared by every text format of the game. They are strict
// on purpose: a field is split exactly at its separator and a number must fill
// the whole field, so a typo in shipped data shows up as a logged record
// instead of a silently different value. Nothing here depends on the C locale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TextReader;

namespace TextUtil {

// --- Splitting -------------------------------------------------------------
// Splits exactly at `sep`: no trimming, empty fields kept ("a,,b" gives three
// fields, "" gives one empty field, "a," gives "a" and ""). The views point
// into `s`, so `s` must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep);
// Same, into a vector the caller reuses (cleared first) to save allocations.
void SplitInto(std::string_view s, char sep, std::vector<std::string_view>& out);
// Number of fields Split would give (always at least 1).
std::size_t FieldCount(std::string_view s, char sep);
// Field `index` of `s` split at `sep`, without building the list; nullopt when
// the line has fewer fields.
std::optional<std::string_view> FieldAt(std::string_view s, char sep, std::size_t index);

// --- Strict numbers ----------------------------------------------------------
// Decimal only, the whole field or nothing. One leading '+' is accepted (as
// authors sometimes write "+5"); spaces, a trailing CR, junk, "0x" prefixes,
// out-of-range values and (for floats) "inf"/"nan" are rejected.
std::optional<std::int32_t> ParseInt32(std::string_view s);
std::optional<std::int64_t> ParseInt64(std::string_view s);
std::optional<float> ParseFloat(std::string_view s);
std::optional<double> ParseDouble(std::string_view s);

// Lenient forms: the fallback on bad input. With a reader and line index they
// log `path:line: bad number "x"` through that reader.
std::int32_t ParseInt32Or(std::string_view s, std::int32_t fallback);
std::int64_t ParseInt64Or(std::string_view s, std::int64_t fallback);
float ParseFloatOr(std::string_view s, float fallback);
double ParseDoubleOr(std::string_view s, double fallback);
std::int32_t ParseInt32Or(std::string_view s, std::int32_t fallback, const TextReader& where, std::size_t lineIndex);
std::int64_t ParseInt64Or(std::string_view s, std::int64_t fallback, const TextReader& where, std::size_t lineIndex);
float ParseFloatOr(std::string_view s, float fallback, const TextReader& where, std::size_t lineIndex);
double ParseDoubleOr(std::string_view s, double fallback, const TextReader& where, std::size_t lineIndex);

// --- Formatting --------------------------------------------------------------
// A float in the general form with 7 significant digits, exactly as printf's
// "%.7G" in the C locale: 11, 0.3, 1E+07, -0, INF, NAN.
std::string FormatFloat(float value);
// At least `width` digits, zero-padded, sign in front: (-5, 4) gives "-0005".
std::string ZeroPad(std::int64_t value, int width);
// Thousands grouping: 1234567 gives "1,234,567", -1234 gives "-1,234".
std::string GroupDigits(std::int64_t value, char separator = ',');
// Shows a data text inside a log line: control characters as \r, \n, \t, \xNN.
std::string Escape(std::string_view s);

// --- Colours -----------------------------------------------------------------
// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or one of
// the colour names (red, cyan, blue, darkblue, lightblue, purple, yellow, lime,
// fuchsia, white, silver, grey, black, orange, brown, maroon, green, olive,
// navy, teal, aqua, magenta; any letter case). nullopt for anything else.
std::optional<Color> ParseHtmlColor(std::string_view s);

// --- ASCII case ---------------------------------------------------------------
// Only A-Z change; UTF-8 bytes of Japanese text pass through untouched.
std::string ToLowerAscii(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix);

// --- UTF-8 -------------------------------------------------------------------
constexpr char32_t ReplacementChar = 0xFFFD;
// Decodes the code point at byte `pos` and moves `pos` past it. A malformed
// byte (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut-off
// sequence) gives U+FFFD and moves one byte. Call only with pos < s.size().
char32_t Utf8Next(std::string_view s, std::size_t& pos);
std::vector<char32_t> Utf8Decode(std::string_view s);
// Number of code points (each malformed byte counts as one).
std::size_t Utf8Length(std::string_view s);
bool Utf8Valid(std::string_view s);
// Up to `count` code points from code point `start`; clamped to the text.
std::string_view Utf8Substring(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);
// Appends the UTF-8 form of `cp` (U+FFFD for a surrogate or a value past U+10FFFF).
void Utf8Append(std::string& out, char32_t cp);

}  // namespace TextUtil
}  // namespace engine
