/*
 * Splits text, converts numbers both ways, reads colours and walks UTF-8, working from the
 * arguments and constant tables without state kept between calls. The number parsers all funnel
 * into ParseWhole, which accepts a whole field or nothing; ParseOr adds the fallback and, if it
 * has a reader, reports through TextReader::Warn. Decoding rests on Utf8Next, which moves at least
 * one byte per call, so the loops around it end. The split functions and Utf8Substring return
 * views into the caller's text.
 */
#include "engine/resources/TextUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/resources/TextReader.h"

namespace engine::TextUtil {

// --- Splitting -------------------------------------------------------------

void SplitInto(std::string_view s, char sep, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(s.substr(start));
            return;
        }
        out.push_back(s.substr(start, at - start));
        // If the separator was the last byte, start now equals s.size(): find gives npos and the
        // substr above adds the trailing empty field.
        start = at + 1;
    }
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    out.reserve(FieldCount(s, sep));
    SplitInto(s, sep, out);
    return out;
}

std::size_t FieldCount(std::string_view s, char sep) {
    // Starts at 1 because n separators bound n + 1 fields. Split relies on this matching SplitInto
    // to reserve exactly.
    std::size_t n = 1;
    for (char c : s) n += (c == sep);
    return n;
}

std::optional<std::string_view> FieldAt(std::string_view s, char sep, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        const std::size_t at = s.find(sep, start);
        // Tested before the npos check, since the last field has no separator after it. In "a,b"
        // index 1 returns "b" here, while index 2 reaches the nullopt below at i = 1.
        if (i == index) return at == std::string_view::npos ? s.substr(start) : s.substr(start, at - start);
        if (at == std::string_view::npos) return std::nullopt;
        start = at + 1;
    }
}

// --- Strict numbers ----------------------------------------------------------
namespace {

// One leading '+' is dropped, but only in front of something that is not a
// second sign: "+-5" stays junk.
bool StripPlus(std::string_view& s) {
    // from_chars accepts a leading '-' but no '+', so the plus has to go first. An empty field and
    // a lone "+" both count as no number.
    if (s.empty()) return false;
    if (s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    }
    return true;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view s) {
    if (!StripPlus(s)) return std::nullopt;
    T value{};
    const char* first = s.data();
    const char* last = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        // The general format takes "1000" and "1e3" but no hex: "0x10" stops after the 0 and fails
        // the end check below.
        r = std::from_chars(first, last, value, std::chars_format::general);
    } else {
        r = std::from_chars(first, last, value, 10);
    }
    // Both tests are needed. "12x" parses as 12 without an error but stops short of last;
    // "3000000000" as int32 reaches the end but sets an out-of-range error.
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars takes "inf" and "nan"; no game number means either.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

void WarnBadNumber(std::string_view s, const TextReader& where, std::size_t lineIndex) {
    std::string message = "bad number \"";
    // Escaped so that an otherwise invisible cause shows up in the log: a CR left at the end of a
    // line prints as \r.
    message += Escape(s);
    message += '"';
    where.Warn(lineIndex, message);
}

// T is deduced from the fallback, so the type of the public function's parameter decides which
// range is accepted. A null `where` means the fallback is used silently.
template <typename T>
T ParseOr(std::string_view s, T fallback, const TextReader* where, std::size_t lineIndex) {
    if (auto v = ParseWhole<T>(s)) return *v;
    if (where) WarnBadNumber(s, *where, lineIndex);
    return fallback;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view s) { return ParseWhole<std::int32_t>(s); }
std::optional<std::int64_t> ParseInt64(std::string_view s) { return ParseWhole<std::int64_t>(s); }
std::optional<float> ParseFloat(std::string_view s) { return ParseWhole<float>(s); }
std::optional<double> ParseDouble(std::string_view s) { return ParseWhole<double>(s); }

std::int32_t ParseInt32Or(std::string_view s, std::int32_t fallback) { return ParseOr(s, fallback, nullptr, 0); }
std::int64_t ParseInt64Or(std::string_view s, std::int64_t fallback) { return ParseOr(s, fallback, nullptr, 0); }
float ParseFloatOr(std::string_view s, float fallback) { return ParseOr(s, fallback, nullptr, 0); }
double ParseDoubleOr(std::string_view s, double fallback) { return ParseOr(s, fallback, nullptr, 0); }

std::int32_t ParseInt32Or(std::string_view s, std::int32_t fallback, const TextReader& where, std::size_t lineIndex) {
    return ParseOr(s, fallback, &where, lineIndex);
}
std::int64_t ParseInt64Or(std::string_view s, std::int64_t fallback, const TextReader& where, std::size_t lineIndex) {
    return ParseOr(s, fallback, &where, lineIndex);
}
float ParseFloatOr(std::string_view s, float fallback, const TextReader& where, std::size_t lineIndex) {
    return ParseOr(s, fallback, &where, lineIndex);
}
double ParseDoubleOr(std::string_view s, double fallback, const TextReader& where, std::size_t lineIndex) {
    return ParseOr(s, fallback, &where, lineIndex);
}

// --- Formatting --------------------------------------------------------------

std::string FormatFloat(float value) {
    // to_chars with a precision is specified as printf's %.*g in the C locale,
    // whatever setlocale says; only the letters need raising for %G.
    if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "NAN";
    // Handled ahead of to_chars, which would spell it in lower case.
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Seven digits need about 13 characters at the longest, as in -1.234567e-38, so the buffer
    // cannot run out and r.ec is not checked.
    std::array<char, 48> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 7);
    std::string out(buf.data(), r.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

namespace {
// Magnitude without overflow, so INT64_MIN works too.
std::uint64_t Magnitude(std::int64_t v) {
    // Complement plus one negates modulo 2^64 in unsigned arithmetic. INT64_MIN becomes 2^63,
    // which a signed negation could not hold.
    return v < 0 ? ~static_cast<std::uint64_t>(v) + 1u : static_cast<std::uint64_t>(v);
}
}  // namespace

std::string ZeroPad(std::int64_t value, int width) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), Magnitude(value));
    const std::size_t digits = static_cast<std::size_t>(r.ptr - buf.data());
    // A width from data cannot make us build a huge string.
    const std::size_t want = static_cast<std::size_t>(std::clamp(width, 0, 64));
    std::string out;
    out.reserve(1 + std::max(want, digits));
    if (value < 0) out += '-';
    // Both sides are unsigned, so without this test a number longer than the width would wrap the
    // subtraction. (12345, 3) adds no zeros and prints in full.
    if (want > digits) out.append(want - digits, '0');
    out.append(buf.data(), digits);
    return out;
}

std::string GroupDigits(std::int64_t value, char separator) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), Magnitude(value));
    const std::size_t digits = static_cast<std::size_t>(r.ptr - buf.data());
    std::string out;
    out.reserve(digits + digits / 3 + 1);
    if (value < 0) out += '-';
    for (std::size_t i = 0; i < digits; ++i) {
        // digits - i is how many digits are still to come, and a separator goes in where that is a
        // multiple of three: for 1234567 at i = 1 (6 left) and i = 4 (3 left). i > 0 keeps 123456
        // from starting with one.
        if (i > 0 && (digits - i) % 3 == 0) out += separator;
        out += buf[i];
    }
    return out;
}

std::string Escape(std::string_view s) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the c < 0x20
        // test; as unsigned they are copied through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            // Doubled so that a backslash and an 'r' in the data can be told from a real CR.
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    // High half first, then low: byte 0x1B becomes \x1B.
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

// --- Colours -----------------------------------------------------------------
namespace {

// Returns -1 for anything but a hex digit; callers must test for it before combining digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// rgb is packed as 0xRRGGBB with no alpha; ParseHtmlColor makes named colours opaque.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The usual HTML/CSS values of these names.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},    {"blue", 0x0000FF},  {"darkblue", 0x00008B}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},  {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},    {"black", 0x000000}, {"orange", 0xFFA500},   {"brown", 0xA52A2A},
    {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000}, {"navy", 0x000080},     {"teal", 0x008080},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

float Channel(int byte) { return static_cast<float>(byte) / 255.0f; }

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.front() != '#') {
        for (const auto& named : kNamedColors) {
            if (EqualsIgnoreCase(s, named.name)) {
                // Each shift brings one byte to the bottom: orange, 0xFFA500, gives 255, 165 and
                // 0.
                return Color(Channel((named.rgb >> 16) & 0xFF), Channel((named.rgb >> 8) & 0xFF),
                             Channel(named.rgb & 0xFF), 1.0f);
            }
        }
        return std::nullopt;
    }
    const std::string_view hex = s.substr(1);
    const std::size_t n = hex.size();
    // Settling the length here keeps the indexing in the loop inside hex.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // The three-channel forms leave the last entry at 255, which makes them opaque.
    std::array<int, 4> bytes{255, 255, 255, 255};
    const bool shortForm = (n == 3 || n == 4);
    const std::size_t channels = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            const int v = HexValue(hex[i]);
            if (v < 0) return std::nullopt;
            bytes[i] = v * 17;  // "#F80" means "#FF8800"
        } else {
            // Channel i takes digits 2i and 2i + 1: in "#FF8040" channel 1 reads '8' and '0',
            // giving 8 * 16 + 0 = 128.
            const int hi = HexValue(hex[2 * i]);
            const int lo = HexValue(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i] = hi * 16 + lo;
        }
    }
    return Color(Channel(bytes[0]), Channel(bytes[1]), Channel(bytes[2]), Channel(bytes[3]));
}

// --- ASCII case ---------------------------------------------------------------
namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap for a suffix longer than s.
    return s.size() >= suffix.size() && EqualsIgnoreCase(s.substr(s.size() - suffix.size()), suffix);
}

// --- UTF-8 -------------------------------------------------------------------

char32_t Utf8Next(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    // The smallest code point that really needs this length. Anything below it is an overlong
    // form: C0 80 decodes to 0, under 0x80, and is refused.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        // Reached for a stray continuation byte (0x80 to 0xBF) and for 0xF8 and above, which start
        // no sequence.
        ++pos;
        return ReplacementChar;
    }
    if (s.size() - pos < len) {
        ++pos;
        return ReplacementChar;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so text after a broken sequence survives: E3 41 42
            // gives U+FFFD, then 'A' and 'B'.
            ++pos;
            return ReplacementChar;
        }
        // Each continuation byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
        cp = (cp << 6) | (b & 0x3F);
    }
    // These can only be judged on the finished value, since every byte may be well formed by
    // itself, as in ED A0 80, the surrogate U+D800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return ReplacementChar;
    }
    pos += len;
    return cp;
}

std::vector<char32_t> Utf8Decode(std::string_view s) {
    std::vector<char32_t> out;
    // One code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) out.push_back(Utf8Next(s, pos));
    return out;
}

std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n) Utf8Next(s, pos);
    return n;
}

bool Utf8Valid(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        // Runs of plain ASCII, most of every file, are passed eight bytes at a time.
        while (s.size() - pos >= 8) {
            std::uint64_t word;
            // memcpy because pos can be at any alignment.
            std::memcpy(&word, s.data() + pos, sizeof word);
            // A set top bit in any of the eight bytes means non-ASCII. Utf8Next then steps through
            // one code point at a time until eight plain bytes lie ahead again.
            if (word & 0x8080808080808080ull) break;
            pos += 8;
        }
        // The fast loop can stop exactly at the end, where Utf8Next must not be called.
        if (pos >= s.size()) break;
        const std::size_t before = pos;
        const char32_t cp = Utf8Next(s, pos);
        // A real U+FFFD in the text takes three bytes; a malformed byte takes one.
        if (cp == ReplacementChar && pos - before == 1) return false;
    }
    return true;
}

std::string_view Utf8Substring(std::string_view s, std::size_t start, std::size_t count) {
    std::size_t pos = 0;
    // Code points differ in length, so the start has to be found by walking. If it lies past the
    // end, pos stops at s.size() and the result is empty.
    for (std::size_t i = 0; i < start && pos < s.size(); ++i) Utf8Next(s, pos);
    const std::size_t begin = pos;
    for (std::size_t i = 0; i < count && pos < s.size(); ++i) Utf8Next(s, pos);
    return s.substr(begin, pos - begin);
}

void Utf8Append(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so a bad value is written as the three bytes EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = ReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The lead byte carries the top bits and the length mark, the next one the low six bits:
        // U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Four bytes hold 3 + 6 + 6 + 6 bits: U+1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine::TextUtil
