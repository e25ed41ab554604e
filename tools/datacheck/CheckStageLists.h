/*
 * Works from the world list down: a world that parses leads into its own tower list, and the arena
 * list comes last. One map of stage keys is handed through all these lists, so a clash between two
 * towers, or between a tower and the arena, is found as well as one inside a list. Problems go
 * into the Report and the walk goes on; a missing file ends just its own check. The object at the
 * end registers the whole as one check.
 */
#pragma once
// The init file, the world list, every world's tower list and the arena list,
// read with the game's own readers (TextReader, WorldInitData, StageRow) and
// held to the stricter rules of shipped content.
#include <map>
#include <set>
#include <string>

#include "engine/resources/TextUtil.h"
#include "game/data/SaveManeger.h"
#include "game/data/StageRow.h"
#include "game/data/WorldInitData.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace stagelists {

using engine::Log;
using Kind = engine::Resources::Kind;

// The empty test comes first because back() on an empty view is undefined.
inline bool EndsWithCr(std::string_view line) { return !line.empty() && line.back() == '\r'; }

// Looks at the two version lines alone; lines with another first field are held to the line-end
// rule and otherwise passed over.
inline void CheckInitFile(Report& report) {
    const std::string path = SaveManeger::kInitFilePath;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path, "the init file is missing");
        return;
    }
    // Key to the index of its first line; it serves both the repeat test in the loop and the
    // search for absent keys after it.
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < reader.LineCount(); ++i) {
        const std::string_view line = reader.Line(i);
        if (EndsWithCr(line)) report.Error(path, i, "carriage return at the end of the line (LF line ends only)");
        // f[0] is read without a size test, which relies on Split giving one empty field for an
        // empty line.
        const std::vector<std::string_view> f = engine::TextUtil::Split(line, ',');
        if (f[0] != "TowerStageVersion" && f[0] != "ArenaStageVersion") continue;
        // A key without a value still enters `seen`, so it is not reported a second time as
        // absent.
        if (f.size() < 2 || f[1].empty()) report.Error(path, i, Log::Concat("\"", f[0], "\" has no value"));
        if (!seen.emplace(std::string(f[0]), i).second)
            report.Error(path, i, Log::Concat("\"", f[0], "\" is given again; the last one counts"));
    }
    for (const char* key : {"TowerStageVersion", "ArenaStageVersion"})
        if (!seen.count(key)) report.FileError(path, Log::Concat("no \"", key, "\" line"));
}

// Checks one tower or arena list; `keys` collects stage and unique keys across lists.
inline void CheckStageList(Report& report, const std::string& path, StageRow::Kind kind,
                           std::map<std::string, std::string>& keys) {
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path,
                         kind == StageRow::Kind::Tower ? "the tower list is missing" : "the arena list is missing");
        return;
    }
    const std::size_t n = reader.LineCount();
    bool groupOne = false;
    // The last line is not taken as a row: three rows that each end in a line feed give n = 4, and
    // i runs 0 to 2. Written as i + 1 < n because n - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::string_view line = reader.Line(i);
        std::string problem;
        const std::optional<StageRow> row = StageRow::Parse(line, kind, &problem);
        if (!row) {
            report.Error(path, i, line.empty() ? std::string("empty line inside the list") : problem);
            continue;
        }
        // Lint findings do not drop the row; its key and templates are still checked below.
        for (const std::string& p : row->Lint()) report.Error(path, i, p);
        groupOne |= row->GroupNumber() <= 1;
        const std::string where = reader.Where(i);
        const std::string& key = row->Key();
        if (key == SaveManeger::kArenaGradeKey)
            report.Error(path, i, Log::Concat("\"", key, "\" is the arena's own stage name and cannot be a key"));
        // emplace keeps the first owner, so each later use points back to the same place. The
        // place is stored as text because the reader of an earlier list is gone by then.
        if (auto [it, added] = keys.emplace(key, where); !added)
            report.Error(path, i, Log::Concat("key \"", key, "\" is already used at ", it->second));
        // Missing pictures and music are warnings, which do not fail the run.
        if (kind == StageRow::Kind::Arena) {
            if (!Exists("ArenaPreviewStagePrefab/" + row->PreviewTemplate(), Kind::Template))
                report.Warning(path, i,
                               Log::Concat("no template \"ArenaPreviewStagePrefab/", row->PreviewTemplate(), "\""));
            if (!Exists("UI/" + row->BossPictureTemplate(), Kind::Template))
                report.Warning(path, i, Log::Concat("no template \"UI/", row->BossPictureTemplate(), "\""));
            if (!Exists("BGM/" + row->Music(), Kind::Audio))
                report.Warning(path, i, Log::Concat("no music \"BGM/", row->Music(), "\""));
        }
    }
    // Also keeps n - 1 below from wrapping round.
    if (n == 0) return;
    const std::string_view last = reader.Line(n - 1);
    // Text here that parses as a row is a row the loop above left out, typically because the final
    // line feed is missing.
    if (!last.empty() && StageRow::Parse(last, kind))
        report.Error(path, n - 1, "the last line is never read; end the list with a line feed after its last row");
    // With n = 1 there is just the unread last line. If rows exist but none of them parses,
    // groupOne stays false and the second message appears.
    if (n < 2) report.FileError(path, "the list holds no rows");
    else if (!groupOne) report.FileError(path, "no row of group 1: nothing in this list is open at the start");
}

// `keys` is declared outside the branch, so the arena list is checked even when the world list is
// missing.
inline void CheckWorldAndStageLists(Report& report) {
    const std::string path = SaveManeger::kWorldListPath;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    std::map<std::string, std::string> keys;
    if (!reader.Loaded()) {
        report.FileError(path, "the world list is missing");
    } else {
        std::set<std::string> names;
        std::map<std::string, std::size_t> towerLists;
        // Runs to the very last line, unlike the loop over a stage list, so a closing line feed
        // shows up here as an empty world.
        for (std::size_t i = 0; i < reader.LineCount(); ++i) {
            const std::string_view line = reader.Line(i);
            std::string problem;
            const std::optional<WorldInitData> world = WorldInitData::Parse(line, &problem);
            if (!world) {
                report.Error(
                    path, i,
                    line.empty() && i + 1 == reader.LineCount()
                        ? std::string("empty last line: every line is a world, so the list ends without a line feed")
                        : problem);
                continue;
            }
            for (const std::string& p : world->Lint(line)) report.Error(path, i, p);
            // Only worlds that parsed reach this set, so an empty set after the loop means that no
            // line was usable.
            if (!names.insert(world->name).second)
                report.Error(path, i, Log::Concat("world name \"", world->name, "\" is used twice"));
            if (world->name == SaveManeger::kArenaGradeKey)
                report.Error(path, i, "\"ArenaStage\" is the arena's equipment grade key and cannot name a world");
            if (!Exists(world->ThumbnailPath(), Kind::Texture))
                report.Warning(path, i, Log::Concat("no thumbnail \"", world->ThumbnailPath(), "\""));
            // A world may leave its music empty; only a named piece is looked up.
            if (!world->music.empty() && !Exists("BGM/" + world->music, Kind::Audio))
                report.Warning(path, i, Log::Concat("no music \"BGM/", world->music, "\""));
            // A list shared by two worlds is walked once. A second walk would report all its keys
            // as already used, by itself.
            if (auto [it, added] = towerLists.emplace(world->towerList, i); !added) {
                report.Error(
                    path, i,
                    Log::Concat("tower list \"", world->towerList, "\" is already the list of world ", it->second));
                continue;
            }
            CheckStageList(report, world->TowerListPath(), StageRow::Kind::Tower, keys);
        }
        if (names.empty()) report.FileError(path, "no world");
    }
    CheckStageList(report, SaveManeger::kArenaListPath, StageRow::Kind::Arena, keys);
}

inline void CheckStageLists(Report& report) {
    CheckInitFile(report);
    CheckWorldAndStageLists(report);
}

}  // namespace stagelists

// Its constructor adds the check to Checks() before main runs. Being inline, it is one object for
// the whole program and registers once, however many sources include this header.
inline const RegisterCheck kStageListsCheck{"init file, world, tower and arena lists", &stagelists::CheckStageLists};

}  // namespace datacheck
