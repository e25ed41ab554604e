/*
 * Turns one comma-separated line into a world record, or into the reason why it cannot be one.
 * Parse stops at the first fatal fault; Lint works on a record that already parsed and collects
 * the milder faults together, so it has to be given the same line the record came from.
 */
#include "game/data/WorldInitData.h"

#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

std::optional<WorldInitData> WorldInitData::Parse(std::string_view line, std::string* problem) {
    const auto fail = [&](std::string message) -> std::optional<WorldInitData> {
        if (problem) *problem = std::move(message);
        return std::nullopt;
    };
    const std::vector<std::string_view> f = TextUtil::Split(line, ',');
    // Extra fields still parse and are left to Lint to report; with fewer than seven, f[6] below
    // would be out of range.
    if (f.size() < kFieldCount) return fail(Log::Concat("world line has ", f.size(), " fields, needs ", kFieldCount));
    WorldInitData w;
    w.name = std::string(f[0]);
    if (w.name.empty()) return fail("empty world name");
    const auto level = TextUtil::ParseInt32(f[1]);
    if (!level) return fail(Log::Concat("initial world level \"", TextUtil::Escape(f[1]), "\" is not a whole number"));
    w.initialLevel = *level;
    w.thumbnail = std::string(f[2]);
    w.towerList = std::string(f[3]);
    if (w.towerList.empty()) return fail("empty tower list name");
    w.openItem = std::string(f[4]);
    w.music = std::string(f[5]);
    const auto grade = TextUtil::ParseInt32(f[6]);
    if (!grade) return fail(Log::Concat("equipment grade \"", TextUtil::Escape(f[6]), "\" is not a whole number"));
    w.equipGradeMax = *grade;
    return w;
}

std::vector<std::string> WorldInitData::Lint(std::string_view line) const {
    std::vector<std::string> out;
    const std::size_t fields = TextUtil::FieldCount(line, ',');
    if (fields > kFieldCount) out.push_back(Log::Concat("world line has ", fields, " fields, only 7 are read"));
    // With seven fields a CR sits behind the grade, which is kept only as a number, so the raw
    // line has to be tested.
    if (!line.empty() && line.back() == '\r') out.push_back("carriage return at the end of the line");
    if (thumbnail.empty()) out.push_back("empty thumbnail name");
    if (openItem.empty()) out.push_back("empty opening item name");
    if (music.empty()) out.push_back("empty music name");
    if (initialLevel < 0) out.push_back("negative initial world level");
    if (equipGradeMax < 0 || equipGradeMax > 4)
        out.push_back(Log::Concat("equipment grade ", equipGradeMax, " is not 0 to 4"));
    return out;
}
