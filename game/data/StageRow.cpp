/*
 * Turns one text line into a StageRow: Parse cuts it at its single '/', splits each half at ','
 * and returns a row only after the field counts, the key and the numbers stored as members have
 * passed. The accessors index part1 and part2 without checks of their own, so they rely on those
 * minimum counts. Lint works on a parsed row and rejects nothing; it collects messages about
 * values that the accessors let through or replace with a fallback.
 */
#include "game/data/StageRow.h"

#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

namespace {

// The row can outlive the caller's line, so each field becomes a string of its own.
std::vector<std::string> SplitCopy(std::string_view s, char sep) {
    std::vector<std::string> out;
    for (std::string_view f : TextUtil::Split(s, sep)) out.emplace_back(f);
    return out;
}

// The constant false lets a field parser report and return in one statement. A null problem drops
// the message.
bool Fail(std::string* problem, std::string message) {
    if (problem) *problem = std::move(message);
    return false;
}

// On failure `out` keeps its old value. The index is not checked, so the field count must be
// verified first.
bool ParseIntField(const std::vector<std::string>& part, std::size_t index, const char* what, int& out,
                   std::string* problem) {
    if (auto v = TextUtil::ParseInt32(part[index])) {
        out = *v;
        return true;
    }
    return Fail(problem, Log::Concat(what, " \"", TextUtil::Escape(part[index]), "\" is not a whole number"));
}

bool ParseFloatField(const std::vector<std::string>& part, std::size_t index, const char* what, float& out,
                     std::string* problem) {
    if (auto v = TextUtil::ParseFloat(part[index])) {
        out = *v;
        return true;
    }
    return Fail(problem, Log::Concat(what, " \"", TextUtil::Escape(part[index]), "\" is not a number"));
}

}  // namespace

std::optional<StageRow> StageRow::Parse(std::string_view line, Kind kind, std::string* problem) {
    // There is one field more than there are separators: "a/b" gives 2 - 1 = 1, the only count
    // accepted, and "a/b/c" gives 2 and is refused.
    const std::size_t slashes = TextUtil::FieldCount(line, '/') - 1;
    if (slashes == 0) {
        Fail(problem, "no '/' between the two parts of the row");
        return std::nullopt;
    }
    if (slashes > 1) {
        Fail(problem, "more than one '/' in the row");
        return std::nullopt;
    }
    const std::size_t cut = line.find('/');
    StageRow row;
    row.kind = kind;
    row.part1 = SplitCopy(line.substr(0, cut), ',');
    row.part2Text = std::string(line.substr(cut + 1));
    row.part2 = SplitCopy(row.part2Text, ',');

    const bool tower = kind == Kind::Tower;
    const std::size_t need1 = tower ? kTowerPart1Fields : kArenaPart1Fields;
    const std::size_t need2 = tower ? kTowerPart2Fields : kArenaPart2Fields;
    // Both counts are checked before any field is indexed. Extra fields pass, because a tower row
    // carries a varying number of area pairs.
    if (row.part1.size() < need1) {
        Fail(problem, Log::Concat("part 1 has ", row.part1.size(), " fields, needs ", need1));
        return std::nullopt;
    }
    if (row.part2.size() < need2) {
        Fail(problem, Log::Concat("part 2 has ", row.part2.size(), " fields, needs ", need2));
        return std::nullopt;
    }
    if (!ParseIntField(row.part1, 2, "group number", row.group, problem)) return std::nullopt;
    // Key() reads these same positions, 1 for a tower and 6 for an arena, so both places must
    // change together.
    const std::size_t keyField = tower ? 1 : 6;
    if (row.part2[keyField].empty()) {
        Fail(problem, tower ? "empty stage key" : "empty unique key");
        return std::nullopt;
    }
    if (!ParseIntField(row.part2, tower ? 2 : 5, tower ? "tower level" : "arena level", row.level, problem))
        return std::nullopt;
    // A tower row has no such fields; its timeLimit and targetPoints stay 0.
    if (!tower) {
        if (!ParseFloatField(row.part2, 7, "time limit", row.timeLimit, problem)) return std::nullopt;
        if (!ParseFloatField(row.part2, 8, "target points", row.targetPoints, problem)) return std::nullopt;
    }
    return row;
}

const std::string& StageRow::Key() const { return kind == Kind::Tower ? part2[1] : part2[6]; }

// Parse does not check this field, so it is converted on each call. The fallback -1 lies outside 0
// to 8, which lets Lint catch bad text and bad numbers with one range test.
int StageRow::ThumbnailNumber() const { return TextUtil::ParseInt32(part1[0]).value_or(-1); }

int StageRow::BattleMode() const { return TextUtil::ParseInt32(part1[0]).value_or(0); }

std::vector<StageRow::Area> StageRow::Areas() const {
    std::vector<Area> areas;
    if (kind != Kind::Tower) return areas;
    // The condition needs a field after f. With "name,key,5,A,1.5,B" the size is 6: f = 3 takes A
    // with 1.5, then f = 5 fails 6 < 6 and B is left out.
    for (std::size_t f = 3; f + 1 < part2.size() && !part2[f].empty(); f += 2) {
        Area a;
        a.folder = part2[f];
        if (auto v = TextUtil::ParseFloat(part2[f + 1])) {
            a.chipSize = *v;
        } else {
            // The area stays in the list with chipSize 0, so Lint can still name its folder.
            a.chipSizeOk = false;
        }
        areas.push_back(std::move(a));
    }
    return areas;
}

std::vector<std::string> StageRow::Lint() const {
    std::vector<std::string> out;
    // Flag() compares with "false" alone, so "False" or an empty field counts as true; this
    // reports such spellings.
    const auto flagField = [&](const std::string& f, const char* what) {
        if (f != "true" && f != "false")
            out.push_back(Log::Concat(what, " \"", TextUtil::Escape(f), "\" is neither true nor false (read as true)"));
    };
    if (group < 1) out.push_back(Log::Concat("group number ", group, " never opens (groups start at 1)"));
    flagField(part1[3], "check-stage flag");
    if (kind == Kind::Tower) {
        flagField(part1[1], "new-stage flag");
        const int thumb = ThumbnailNumber();
        if (thumb < 0 || thumb >= kTowerThumbnailCount)
            out.push_back(Log::Concat("thumbnail number \"", TextUtil::Escape(part1[0]), "\" is not 0 to ",
                                      kTowerThumbnailCount - 1));
        const std::vector<Area> areas = Areas();
        if (areas.empty()) out.push_back("the tower has no area");
        for (const Area& a : areas)
            if (!a.chipSizeOk) out.push_back(Log::Concat("chip size of area \"", a.folder, "\" is not a number"));
    } else {
        if (!TextUtil::ParseInt32(part1[0])) out.push_back("battle mode is not a whole number");
        if (part1[4].empty()) out.push_back("empty music name");
        if (timeLimit <= 0) out.push_back("time limit is not above 0");
        const std::string conditions = Conditions();
        // A missing tenth field and an empty one both mean no conditions, so neither is split and
        // reported as an unknown word.
        if (!conditions.empty()) {
            for (std::string_view word : TextUtil::Split(conditions, '$'))
                if (word != "TimeLimit" && word != "LifeForceRecoverItemLimit" && word != "AbiliryItemLimit" &&
                    word != "NoDamage")
                    out.push_back(Log::Concat("unknown arena condition \"", TextUtil::Escape(word), "\""));
        }
        if (part2.size() > 10) out.push_back(Log::Concat("part 2 has ", part2.size(), " fields, at most 10 are read"));
    }
    // Parse guarantees at least three fields in part 2, so back() is valid. When the conditions
    // come last, a carriage return also clings to the final word: "NoDamage\r" is reported above
    // as unknown too.
    const std::string& last = part2.back();
    if (!last.empty() && last.back() == '\r') out.push_back("carriage return at the end of the line");
    return out;
}
