/*
 * Checks a menu script against a table that gives each command word its argument kinds. Check
 * walks the lines in order through CheckLine, which tests the fields, collects the names they
 * refer to and counts the balloons placed so far; the first "EOF" ends that walk. A second walk
 * then tests the two jumping commands, which need the position of the end. Problems are gathered
 * instead of stopping the check, and `bad_` marks the lines to skip.
 */
#include "game/ui/MenuScript.h"

#include <array>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"

namespace {

using engine::Log;
using engine::TextUtil::Escape;

// Argument kinds, one character per field after the word:
//   n number, i whole number, p position x/y, v vector x/y/z, t any text,
//   T template name, O operation name, S menu script name, K translation key, A sound name.
struct WordSpec {
    const char* name;
    const char* args;
    bool stops;
};

// The row index is the word number, so the rows must stay in the order of the enum Word. The
// length of the argument string sets the fewest fields a line may have: "3DObject" has 12 kinds,
// which with the word itself makes the 13 of k3DObjectFields.
constexpr std::array<WordSpec, MenuScript::kWordCount> kWords{{
    {"setFreeMessage", "iK", false},
    {"waitNextTime", "n", true},
    {"setDummyCursor", "nnnnnn", false},
    {"setDummyCursorViewPostion", "nnnnnnnn", false},
    {"menuPartsDestroy", "T", false},
    {"ParameterCanvasAccessOFF", "", false},
    {"ParameterCanvasAccessON", "", false},
    {"appStartCheck", "", false},
    {"commandStop", "", false},
    {"allMenuScaleOutBattle", "", false},
    {"allMenuScaleOut", "", false},
    {"allMenuScaleOutNext", "S", false},
    {"method", "O", false},
    {"TapControllNG", "", false},
    {"TapControllOK", "", false},
    {"resultEventWiatFlagFalse", "", false},
    {"DummyCursorButtonPushStart", "nt", false},
    {"DummyCursorButtonPushAnimOnly", "nt", false},
    {"DummyCursorButtonPushfastOnly", "n", false},
    {"DummyCursorMoveSlide", "", false},
    {"DummyCursorDashMove", "nn", false},
    {"DummyCursorDashMoveNoAnimation", "nn", false},
    {"DummyCursorDashOnly", "", false},
    {"DummySpecialMoveGaugeInit", "", true},
    {"DummyCursorSingleAttack", "", false},
    {"DummyCursorSingleAttackOnly", "", false},
    {"DummyCombinarionComoStart", "", false},
    {"DummyHitChainBoard", "", false},
    {"DummyKillBoard", "", false},
    {"MessageSkipNG", "", false},
    {"MessageSkipOK", "", false},
    {"DummyCursorBallegeAttack", "", false},
    {"DummyCursorBallegeAttackTwoHands", "", false},
    {"TutorialScreenTurnNG", "", false},
    {"TutorialScreenTurnOK", "", false},
    {"TutorialSuccessButton", "", false},
    // The spawn command: field 2 the pattern, 3 to 5 the centre; the hub checks the rest.
    {"enemyPopUpCommand", "ttnnn", false},
    {"setMessagePlane", "itt", false},
    {"setMessage", "inK", true},
    {"sePlay", "A", false},
    {"voicePlay", "A", false},
    {"bgmVolumeSet", "n", false},
    {"bgmVolumeRecover", "", false},
    {"3DObjectAnimSet", "Ttn", true},
    {"3DObject", "Tnvvvvnvvvvn", false},
    {"setBalloon", "TppK", false},
}};

constexpr int kFreeMessageSlots = 4;

// Strips spaces and tabs only, and returns a view into the caller's text.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// The match is exact, with no trimming: a word with a blank in front gives -1 and is then read as
// a part line.
int MenuScript::WordNumber(std::string_view word) {
    // Built on first use and kept for the process, as the game's word table is.
    static const std::unordered_map<std::string_view, int> table = [] {
        std::unordered_map<std::string_view, int> t;
        // The keys are views of the string literals in kWords, which live as long as the program.
        for (int i = 0; i < kWordCount; ++i) t.emplace(kWords[i].name, i);
        return t;
    }();
    const auto it = table.find(word);
    return it == table.end() ? -1 : it->second;
}

const char* MenuScript::WordName(int word) { return word >= 0 && word < kWordCount ? kWords[word].name : ""; }

bool MenuScript::WordStops(int word) { return word >= 0 && word < kWordCount && kWords[word].stops; }

bool MenuScript::IsButtonType(std::string_view type) { return type == "button" || type == "fixButton"; }

std::optional<float> MenuScript::ParseNumber(std::string_view field) {
    return engine::TextUtil::ParseFloat(TrimBlanks(field));
}

std::optional<int> MenuScript::ParseInt(std::string_view field) {
    return engine::TextUtil::ParseInt32(TrimBlanks(field));
}

// "-148.3749 / -144 / 0" splits into three parts, each trimmed by ParseNumber, and gives x =
// -148.3749 and y = -144.
std::optional<engine::Vector2> MenuScript::ParsePosition(std::string_view field) {
    const auto parts = engine::TextUtil::Split(field, '/');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const auto x = ParseNumber(parts[0]);
    const auto y = ParseNumber(parts[1]);
    if (!x || !y) return std::nullopt;
    // The third part is dropped, but it still has to be a number.
    if (parts.size() == 3 && !ParseNumber(parts[2])) return std::nullopt;
    return engine::Vector2{*x, *y};
}

std::optional<engine::Vector3> MenuScript::ParseVector3(std::string_view field) {
    const auto parts = engine::TextUtil::Split(field, '/');
    if (parts.size() != 3) return std::nullopt;
    const auto x = ParseNumber(parts[0]);
    const auto y = ParseNumber(parts[1]);
    const auto z = ParseNumber(parts[2]);
    if (!x || !y || !z) return std::nullopt;
    return engine::Vector3{*x, *y, *z};
}

// The temporary reader is gone after the return; the result keeps its own copies of the names, not
// views into the text.
MenuScript MenuScript::Check(std::string path, std::string text) {
    return Check(engine::TextReader(std::move(path), std::move(text)));
}

MenuScript MenuScript::Check(const engine::TextReader& script) {
    MenuScript s;
    const std::size_t n = script.LineCount();
    s.bad_.assign(n, false);
    int balloons = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view line = script.Line(i);
        if (s.endLine_ < 0) {
            // `balloons` carries over from line to line, so a message can refer only to balloons
            // placed above it.
            s.CheckLine(i, line, balloons);
            continue;
        }
        if (!line.empty()) s.Warn(i, "text after \"EOF\" is never read");
    }
    if (n == 0) return s;
    if (s.endLine_ < 0) {
        // The script as a whole is at fault; its last line still runs.
        s.problems_.push_back({n - 1, true, "the script has no line \"EOF\""});
        return s;
    }
    // Needs `endLine_` from the first walk. Lines already marked bad are left out, as they will
    // not run.
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.endLine_); ++i) {
        if (s.bad_[i]) continue;
        const auto f0 = engine::TextUtil::FieldAt(script.Line(i), ',', 0);
        const int word = f0 ? WordNumber(*f0) : -1;
        // commandStop jumps to the last line and expects "EOF" there.
        if (word == commandStop && script.Line(n - 1) != "EOF")
            s.Fail(i, "\"commandStop\" needs \"EOF\" as the very last line (no line feed after it)");
        // The skipped lines must all lie before "EOF". With "EOF" at index 10, the command may
        // stand at index 5 and skip 6 to 9, but at index 6 it would skip "EOF" itself.
        if (word == appStartCheck && i + kAppStartSkip >= static_cast<std::size_t>(s.endLine_))
            s.Fail(i, Log::Concat("\"appStartCheck\" needs ", kAppStartSkip, " lines before \"EOF\""));
    }
    return s;
}

// A line can fail several times, once per bad field; each failure is listed, while the mark in
// `bad_` stays a single one.
void MenuScript::Fail(std::size_t index, std::string message) {
    problems_.push_back({index, true, std::move(message)});
    if (index < bad_.size()) bad_[index] = true;
}

void MenuScript::Warn(std::size_t index, std::string message) {
    problems_.push_back({index, false, std::move(message)});
}

// Counts problems, not lines, and leaves out warnings.
std::size_t MenuScript::ErrorCount() const {
    std::size_t e = 0;
    for (const Problem& p : problems_) e += p.error;
    return e;
}

void MenuScript::CheckLine(std::size_t index, std::string_view line, int& balloons) {
    // Tested before "EOF", so "EOF" followed by a carriage return is an error and does not end the
    // script.
    if (!line.empty() && line.back() == '\r') {
        Fail(index, "carriage return at the end of the line (menu scripts use line feeds only)");
        return;
    }
    const std::vector<std::string_view> f = engine::TextUtil::Split(line, ',');
    // Only field 0 decides, so "EOF,x" ends the script too, with a warning.
    if (f[0] == "EOF") {
        endLine_ = static_cast<long>(index);
        if (f.size() > 1) Warn(index, "\"EOF\" with more fields: write it alone on its line");
        return;
    }
    if (line.empty()) {
        Fail(index, "empty line inside the script");
        return;
    }
    const int word = WordNumber(f[0]);
    std::string_view args;
    std::size_t first = 1;
    // An unknown word is no error in itself. A misspelt "setMesage,0,1,KEY" has the four fields of
    // a part line and fails only because "1" and "KEY" are not positions.
    if (word >= 0) {
        args = kWords[word].args;
    } else {
        // A part line: type, template, landscape and portrait positions, and for
        // buttons the operation and the button type.
        args = IsButtonType(f[0]) ? "TppOt" : "Tpp";
    }
    // Only too few fields are an error; extra ones are accepted without a word.
    if (f.size() < first + args.size()) {
        Fail(index, Log::Concat(word >= 0 ? engine::StrCat("\"", f[0], "\" needs ") : "a part line needs ",
                                first + args.size(), " fields, the line has ", f.size()));
        return;
    }
    bool ok = true;
    for (std::size_t a = 0; a < args.size(); ++a) {
        const std::size_t fi = first + a;
        const std::string_view v = f[fi];
        // The field number in the message counts from 1, the word being field 1, whereas the line
        // index of a problem counts from 0.
        auto bad = [&](const char* what) {
            Fail(index, Log::Concat("field ", fi + 1, " \"", Escape(v), "\" is not ", what));
            ok = false;
        };
        switch (args[a]) {
            case 'n':
                if (!ParseNumber(v)) bad("a number");
                break;
            case 'i':
                if (!ParseInt(v)) bad("a whole number");
                break;
            case 'p':
                if (!ParsePosition(v)) bad("a position x/y");
                break;
            case 'v':
                if (!ParseVector3(v)) bad("a vector x/y/z");
                break;
            // From here on a good name is recorded at once, so the lists can hold names from a
            // line that fails on another field.
            case 'T':
                if (v.empty()) bad("a template name");
                else templates_.push_back({index, std::string(v)});
                break;
            case 'O':
                if (v.empty()) bad("an operation name");
                else operations_.push_back({index, std::string(v)});
                break;
            case 'S':
                if (v.empty()) bad("a menu script name");
                else scripts_.push_back({index, std::string(v)});
                break;
            case 'K':
                if (v.empty()) bad("a text");
                else keys_.push_back({index, std::string(v)});
                break;
            case 'A':
                if (v.empty()) bad("a sound name");
                else sounds_.push_back({index, std::string(v)});
                break;
            // Kind t ends up here: any text will do, even an empty one.
            default: break;
        }
    }
    // Below this point field 1 of the words with an "i" kind is known to parse, so the optionals
    // can be read without a test.
    if (!ok) return;
    switch (word) {
        case setFreeMessage: {
            const int slot = *ParseInt(f[1]);
            if (slot < 0 || slot >= kFreeMessageSlots)
                Fail(index, Log::Concat("free message slot ", slot, " is outside 0..", kFreeMessageSlots - 1));
            break;
        }
        case setMessage:
        case setMessagePlane: {
            const int b = *ParseInt(f[1]);
            // Balloons are numbered from 0 in the order of their lines: after two of them, 0 and 1
            // are accepted and 2 fails.
            if (b < 0 || b >= balloons)
                Fail(index, Log::Concat("balloon ", b, " is not placed before this line (", balloons, " placed)"));
            break;
        }
        // Reached only by a well-formed line; a rejected balloon takes no number.
        case setBalloon: ++balloons; break;
        default: break;
    }
}
