/*
 * Walks the world list to its tower lists and then the arena list, and holds each floor's text
 * files against each other. The game's tables are read once and shared by all floors, while a set
 * of floors already seen keeps one from being checked twice. For each floor a single record is
 * passed along: the init file gives the chip count and size, the floor map gives the grid, the
 * object map gives the rooms, and the wave script is judged against all of these. That order must
 * stay, since each step reads what the earlier ones left. Faults go to the report and checking
 * mostly carries on.
 */
#pragma once
// The stage data behind every tower area and every arena of the lists: the
// stage init file, the floor map, the object map and the wave script, read the
// way the stage builder and the wave runner read them, and held to what they
// need: known keywords and numbers that parse, chip templates that exist, a
// chip loaded for every cell that asks for one, rooms before their doors, one
// wave section per room and one room per section, enemy templates that exist
// and are enemy kinds, template and route numbers in range, spawn grids inside
// their room, key items that exist, and every battle able to end.
//
// Arenas must have all of it. A tower area with no stage data at all is only
// a warning (a tower may list areas it does not ship); one with some of it must
// have all of it.
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/StageRow.h"
#include "game/data/TranslattionManeger.h"
#include "game/data/WorldInitData.h"
#include "game/flow/GameMaster.h"
#include "game/flow/WaveScript.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/stage/StageMakeManeger.h"
#include "game/stage/StageMapData.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace stagedata {

using engine::Log;
using Kind = engine::Resources::Kind;
namespace TextUtil = engine::TextUtil;

// The builder's and the wave runner's own sizes and layouts: what they read is
// what is checked.
constexpr int kGrid = StageMapData::kSize;
constexpr int kChipSlots = StageMakeManeger::kChipSlotCount;
constexpr std::size_t kMaxEnemyTemplates = WaveScript::kTemplateSlots;
// Stands in the dungeon place of the paths for arenas, whose rows supply only the area part.
constexpr const char* kArenaDungeon = "ArenaStage";
// This area name alone makes a floor random, whichever tower lists it; CheckFloor then stops after
// the init file.
constexpr const char* kRandomArea = "RandomArea";

// What the other checks need to know of the game's tables, read once.
struct Tables {
    // Door keys and wave rewards in the wave scripts are looked up here by exact text.
    std::set<std::string> itemNames;
    std::set<std::string> translations;
    // Only the keys matter to these checks: a name that is present is an enemy kind, whatever
    // number it maps to.
    std::map<std::string, int> enemyKinds;
    // Exclusive upper bound for the route field of a spawn command.
    int routeCount = 0;
};

// Gathers the lookup sets once per run, so that the floors can share them by const reference. The
// field vector f holds views and is refilled for each line, which is why the sets store strings of
// their own.
inline Tables ReadTables() {
    Tables t;
    const engine::TextReader items = engine::TextReader::FromResource(ItemManeger::kItemSheetPath);
    std::vector<std::string_view> f;
    // The item sheet is read from its second line on, while the translation sheet below is read
    // from its first.
    for (std::size_t i = 1; i < items.LineCount(); ++i) {
        items.FieldsInto(i, ',', f);
        // Only a row with exactly the expected number of columns adds its name. A row of another
        // length adds nothing, so a script that names its item is reported as well.
        if (f.size() == ItemManeger::kItemSheetColumns) t.itemNames.emplace(f[11]);
    }
    const engine::TextReader tr = engine::TextReader::FromResource(TranslattionManeger::kSheetPath);
    for (std::size_t i = 0; i < tr.LineCount(); ++i) {
        tr.FieldsInto(i, ',', f);
        if (f.size() >= 2) t.translations.emplace(f[1]);
    }
    t.enemyKinds = GameMaster::EnemyNameToEnemyAiNumberMake();
    // The route table is flat, with seven entries to a route: 21 entries make 3 routes, so route
    // numbers 0 to 2 are accepted.
    t.routeCount = static_cast<int>(GameMaster::seaQuenceRouteInitDataMake().size() / 7);
    return t;
}

// Tests whether the parse gave a value, not the value itself, so "0" counts as a number.
inline bool IsNumber(std::string_view s) { return TextUtil::ParseFloat(s).has_value(); }
inline bool IsInt(std::string_view s) { return TextUtil::ParseInt32(s).has_value(); }

// Accepts '#' with six or eight hex digits, or a word made only of letters. "#ff8000" has 7
// characters and passes, "#fff" has 4 and fails. A word is judged by its letters alone and is not
// looked up as a colour name.
inline bool IsColour(std::string_view s) {
    if (!s.empty() && s[0] == '#') {
        if (s.size() != 7 && s.size() != 9) return false;
        // The cast to unsigned char is needed because the cctype functions are undefined for
        // negative values, which a plain char can hold for bytes outside ASCII.
        for (char c : s.substr(1))
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

// What is known of one floor while it is being checked. CheckInit fills the chip and boss fields,
// CheckFloorMap the grid and CheckObjectMap the rooms; CheckWave only reads them. The defaults
// stand for "not read", so a later step can tell when an earlier file gave nothing.
struct Floor {
    std::string dungeon, area;
    bool random = false;
    // Boss names a random boss floor draws from (0: not such a floor).
    int randomBosses = 0;
    // World length of one cell's side, used to turn a room's cell counts into the bounds for spawn
    // corners. It stays 0 when the init file gives no size.
    float chipSize = 0;
    // Valid chip numbers run from 0 to chips - 1, in the order of the "ChipPrefabFile" lines.
    int chips = 0;  // chip slots loaded
    // First characters of the floor cells, [y][x]; empty when the map did not load.
    std::vector<std::string> grid;
    // Size in cells, as measured on the floor grid, and the object map row that made the room. The
    // sizes stay 0 when there is no grid; the row is kept so that CheckWave can point at it when
    // the room has no section.
    struct Room {
        int w = 0, h = 0;
        std::size_t line = 0;
    };
    // Keyed by "b" plus the room number as written, which is the form the wave script uses for its
    // section names. The number is not normalised: "b1" and "b01" are two rooms.
    std::map<std::string, Room> rooms;
};

// These four helpers take the paths from the game's own classes, so a change of file layout there
// is followed here without an edit.
inline std::string InitPath(const std::string& d, const std::string& a) {
    return StageMakeManeger::StageInitPath(d, a);
}
inline std::string FloorPath(const std::string& d, const std::string& a) {
    return StageMakeManeger::FloorMapPath(d, a);
}
inline std::string ObjectPath(const std::string& d, const std::string& a) {
    return StageMakeManeger::ObjectMapPath(d, a);
}
// Unlike the other three, the wave script is looked up by dungeon and area run together into one
// name, with nothing between them.
inline std::string WavePath(const std::string& d, const std::string& a) { return WaveScript::Path(d + a); }

// Makes two separate lookups, so one name can give two errors: it must be a key of the enemy kind
// table, and a template must exist under "Prefab/". Used for the first line of a wave script and
// for the enemy list of a random floor.
inline void CheckEnemyName(Report& report, const std::string& path, std::size_t line, std::string_view name,
                           const Tables& t) {
    if (name.empty()) {
        report.Error(path, line, "empty enemy template name");
        return;
    }
    const std::string n(name);
    if (!t.enemyKinds.count(n)) report.Error(path, line, Log::Concat("\"", n, "\" is not an enemy kind"));
    if (!Exists("Prefab/" + n, Kind::Template))
        report.Error(path, line, Log::Concat("no enemy template \"Prefab/", n, "\""));
}

// --- Stage init file --------------------------------------------------------------------------

inline void CheckInit(Report& report, Floor& floor, const Tables& t) {
    // Reads the keyword lines from top to bottom, much as a small interpreter would. Some keywords
    // depend on earlier ones: the chip folder must come before the chip files, and the boss boards
    // before the boss names.
    const std::string path = InitPath(floor.dungeon, floor.area);
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    // With no init file the floor keeps 0 chips, and the later checks still run, so every floor
    // cell that asks for a chip is then reported too.
    if (!reader.Loaded()) {
        report.FileError(path, "the stage init file is missing");
        return;
    }
    // Put in front of each chip name that follows, with nothing added between, so a folder has to
    // bring its own slash: "A/" and "b" give "Prefab/StageChipPrefab/A/b".
    std::string folder;
    bool sawEof = false;
    // Filled line by line but judged only after the loop, and only for a random floor, because the
    // settings have to be seen together.
    RandomDungeonMaker::Settings settings;
    int bossBoards = 0;
    // Lines after "EOF" are not looked at.
    for (std::size_t i = 0; i < reader.LineCount() && !sawEof; ++i) {
        const std::vector<std::string_view> f = TextUtil::Split(reader.Line(i), ',');
        // An empty line is expected to come back from Split as one empty field, which the
        // key.empty() branch then passes over.
        const std::string_view key = f[0];
        // Asks for n values after the keyword, hence n + 1 fields. Extra fields are accepted. It
        // reports the shortage itself, so a caller only has to skip its use of the values when
        // this returns false.
        const auto need = [&](std::size_t n) {
            if (f.size() >= n + 1) return true;
            report.Error(path, i, Log::Concat("\"", key, "\" needs ", n, " value", n == 1 ? "" : "s"));
            return false;
        };
        // Checks n fields starting at from, and stops at the end of the row, so a short row cannot
        // be read past. The message ends its article at "a" and adds either "n integer" or "
        // number".
        const auto numbers = [&](std::size_t from, std::size_t n, bool integers) {
            for (std::size_t k = from; k < from + n && k < f.size(); ++k)
                if (!(integers ? IsInt(f[k]) : IsNumber(f[k])))
                    report.Error(path, i,
                                 Log::Concat("\"", key, "\": \"", TextUtil::Escape(f[k]), "\" is not a",
                                             integers ? "n integer" : " number"));
        };
        if (key == "EOF") {
            sawEof = true;
        } else if (key.empty()) {
            continue;
        } else if (key == "RoadLength") {
            if (need(1)) numbers(1, 1, true);
            // Has its own size test because it runs even when need(1) failed. The width is
            // compared as text: "2" passes, "02" does not.
            if (f.size() > 1 && f[1] != "1" && f[1] != "2") report.Error(path, i, "roads are 1 or 2 cells wide");
        } else if (key == "PlayerStartPosition") {
            if (need(3)) numbers(1, 3, false);
        } else if (key == "StageChipPrefabPath") {
            if (need(1)) folder = std::string(f[1]);
        } else if (key == "ChipBaseSize") {
            if (need(1)) {
                numbers(1, 1, false);
                // Text that is not a number becomes 0 here, so besides the number error it also
                // fails the test on the next line and the one after the loop.
                floor.chipSize = TextUtil::ParseFloatOr(f[1], 0);
                if (floor.chipSize <= 0) report.Error(path, i, "the chip size must be above 0");
            }
        } else if (key == "ChipPrefabFile") {
            if (!need(1)) continue;
            // The limit is tested before the count goes up, so chips cannot exceed the slot count
            // and a surplus line takes no number.
            if (floor.chips >= kChipSlots) {
                report.Error(path, i, Log::Concat("more than ", kChipSlots, " chip templates"));
                continue;
            }
            // Counted before the template is looked up: a missing template still takes its slot,
            // so the chips after it keep the numbers the floor map uses for them.
            ++floor.chips;
            const std::string chip = "Prefab/StageChipPrefab/" + folder + std::string(f[1]);
            if (!Exists(chip, Kind::Template)) report.Error(path, i, Log::Concat("no chip template \"", chip, "\""));
        } else if (key == "DoorOffset" || key == "StageRankMagnification") {
            if (need(1)) numbers(1, 1, false);
        } else if (key == "StressAreaSize" || key == "RandomDungeonGoalArea" ||
                   key == "RandomDungeonTreasureBoxChipID" || key == "RandomDungeonPortalChipID") {
            if (need(1)) numbers(1, 1, true);
            // Kept as the raw text for SettingsProblems; a value that is no integer has already
            // been reported by the line above.
            if (key == "RandomDungeonTreasureBoxChipID" && f.size() > 1) settings.treasureBoxChipID = std::string(f[1]);
            if (key == "RandomDungeonPortalChipID" && f.size() > 1) settings.portalChipID = std::string(f[1]);
        } else if (key == "LightColor") {
            if (need(1) && !IsColour(f[1]))
                report.Error(path, i, Log::Concat("\"", TextUtil::Escape(f[1]), "\" is not a colour"));
        } else if (key == "AreaBossUIobjName") {
            if (need(1) && !Exists(engine::StrCat("UI/", f[1]), Kind::Template))
                report.Warning(path, i, Log::Concat("no template \"UI/", f[1], "\""));
        } else if (key == "AreaBossName") {
            // The name is free text, so only its presence is checked and the result of need is not
            // used.
            need(1);
        } else if (key == "BossDropItemTable") {
            if (need(5)) numbers(1, 5, true);
        } else if (key == "RandomDummyChestID") {
            if (need(2)) numbers(1, 2, true);
        } else if (key == "RandomDungeonEnemyList") {
            // The whole line is kept, keyword included, whereas the treasure box list keeps only
            // its first value.
            settings.enemyList = std::string(reader.Line(i));
            // The rooms draw from the names before the line's last field.
            for (std::size_t k = 1; k + 1 < f.size(); ++k) CheckEnemyName(report, path, i, f[k], t);
            // "RandomDungeonEnemyList,A,B," splits into four fields, the last one empty, and A and
            // B are checked. Without the final comma B itself is the last field, is left out of
            // the loop above, and gets this warning.
            if (f.size() > 1 && !f.back().empty())
                report.Warning(path, i,
                               Log::Concat("\"", f.back(), "\" is never drawn: the list ends without its last ','"));
        } else if (key == "RandomDungeonTreasureBoxList") {
            if (f.size() > 1) settings.treasureBoxList = std::string(f[1]);
            if (need(1))
                for (std::string_view n : TextUtil::Split(f[1], '/'))
                    if (!IsInt(n))
                        report.Error(path, i,
                                     Log::Concat("drop table \"", TextUtil::Escape(n), "\" is not an integer"));
        } else if (key == "RandomDungeonAreaBossUIobjName") {
            // Counts the names between slashes: "A/B/C" makes 3 boards. The count is held until
            // the boss names arrive.
            if (need(1)) bossBoards = static_cast<int>(TextUtil::FieldCount(f[1], '/'));
        } else if (key == "RandomDungeonAreaBossName") {
            if (!need(1)) continue;
            // Each field after the keyword counts as a name, so a keyword with two names gives 2;
            // a trailing comma would count as one more. CheckSpawn later compares this number with
            // the templates of the wave script.
            floor.randomBosses = static_cast<int>(f.size()) - 1;
            // Compared at once rather than after the loop, so names that come before the boards
            // are measured against 0 and reported.
            if (floor.randomBosses != bossBoards)
                report.Error(path, i,
                             Log::Concat(floor.randomBosses, " boss names for ", bossBoards,
                                         " boss boards (\"RandomDungeonAreaBossUIobjName\" comes first)"));
        } else {
            report.Error(path, i, Log::Concat("unknown keyword \"", TextUtil::Escape(key), "\" (the line is skipped)"));
        }
    }
    if (!sawEof) report.FileError(path, "no \"EOF\" line");
    // What the generator would make of the floor's settings.
    if (floor.random)
        for (const std::string& problem : RandomDungeonMaker::SettingsProblems(settings))
            report.FileError(path, problem);
    if (floor.chipSize <= 0) report.FileError(path, "no \"ChipBaseSize\": the floor would keep the previous floor's");
}

// --- Floor map ------------------------------------------------------------------------------

inline void CheckFloorMap(Report& report, Floor& floor) {
    // Works in two passes. The first fills the grid with the leading character of each cell; the
    // second works out which chip each cell needs. They cannot be merged, since the choice of chip
    // looks at the row below as well.
    const std::string path = FloorPath(floor.dungeon, floor.area);
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    // Returning here leaves the grid empty, which is how CheckObjectMap knows that there is no
    // floor to measure.
    if (!reader.Loaded()) {
        report.FileError(path, "the floor map is missing");
        return;
    }
    if (reader.LineCount() < kGrid)
        report.FileError(path, Log::Concat("the floor map has ", reader.LineCount(), " lines, needs ", kGrid));
    // Starts with 'o', the mark for no floor, in every cell, so missing rows, short rows and empty
    // cells read as empty ground and the grid can be indexed without size tests.
    floor.grid.assign(kGrid, std::string(kGrid, 'o'));
    // The full cell texts, needed again in the second pass because the grid keeps only one
    // character of each.
    std::vector<std::vector<std::string>> cells(kGrid);
    for (int y = 0; y < kGrid && y < static_cast<int>(reader.LineCount()); ++y) {
        for (std::string_view c : TextUtil::Split(reader.Line(y), ',')) cells[y].emplace_back(c);
        if (cells[y].size() < kGrid)
            report.Error(path, y, Log::Concat("row has ", cells[y].size(), " cells, needs ", kGrid));
        for (int x = 0; x < kGrid && x < static_cast<int>(cells[y].size()); ++x) {
            if (cells[y][x].empty()) report.Error(path, y, Log::Concat("cell ", x, " is empty"));
            else floor.grid[y][x] = cells[y][x][0];
        }
    }
    // Cells beyond the edge of the map count as empty, so a floor cell on the border gets the same
    // chip as one next to a gap.
    const auto empty = [&](int x, int y) {
        return x < 0 || y < 0 || x >= kGrid || y >= kGrid || floor.grid[y][x] == 'o';
    };
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid && x < static_cast<int>(cells[y].size()); ++x) {
            const char kind = floor.grid[y][x];
            // Only 'f' and 'r' cells are checked for a chip; any other kind is passed over.
            if (kind != 'f' && kind != 'r') continue;
            int chip = 0;
            const std::vector<std::string_view> parts = TextUtil::Split(cells[y][x], '/');
            if (parts.size() == 1) {
                // One bit for each empty neighbour: 1 for the row above, 2 right, 4 for the row
                // below, 8 left. A cell at (0, 0) with floor to its right and below has nothing
                // above or left, so its mask is 1 + 8 = 9. An 'r' neighbour counts as filled,
                // since only 'o' is empty.
                const int mask = (empty(x, y - 1) ? 1 : 0) | (empty(x + 1, y) ? 2 : 0) | (empty(x, y + 1) ? 4 : 0) |
                                 (empty(x - 1, y) ? 8 : 0);
                chip = StageMakeManeger::FloorChipIndex(StageMakeManeger::kPartsSetTable, kind, mask);
            } else if (parts.size() == 4 && IsInt(parts[2]) && IsNumber(parts[3])) {
                // The four-part form names its chip outright, and the neighbours play no part:
                // "f/-/12/90" asks for chip 12. The optional can be read directly because the
                // branch has just tested that it parses.
                chip = *TextUtil::ParseInt32(parts[2]);
            } else {
                report.Error(path, y,
                             Log::Concat("cell ", x, " \"", TextUtil::Escape(cells[y][x]),
                                         "\" is neither one character nor kind/-/chip/angle"));
                // No chip number is known for such a cell, so the range test below has to be
                // skipped.
                continue;
            }
            // With 5 chips loaded, the numbers 0 to 4 pass. A negative index, whether written in
            // the cell or returned by the table, is caught here too.
            if (chip < 0 || chip >= floor.chips)
                report.Error(path, y,
                             Log::Concat("cell ", x, " needs chip ", chip, " but the init file loads ", floor.chips));
        }
    }
}

// --- Object map -----------------------------------------------------------------------------

inline void CheckObjectMap(Report& report, Floor& floor, const Tables& t) {
    // Goes through the cells row by row, left to right, and lets the builder's own layout say
    // which '/' fields hold a chip, a room or numbers. The reading order matters, since a door
    // looks only at rooms already found.
    const std::string path = ObjectPath(floor.dungeon, floor.area);
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path, "the object map is missing");
        return;
    }
    if (reader.LineCount() < kGrid)
        report.FileError(path, Log::Concat("the object map has ", reader.LineCount(), " lines, needs ", kGrid));
    // Without a grid the rooms are still recorded, so that the wave sections can be matched by
    // name, but their sizes stay 0 and CheckSpawn leaves out its corner test.
    const bool haveGrid = !floor.grid.empty();
    const auto isFloor = [&](int x, int y) { return haveGrid && x < kGrid && y < kGrid && floor.grid[y][x] == 'f'; };
    for (int y = 0; y < kGrid && y < static_cast<int>(reader.LineCount()); ++y) {
        const std::vector<std::string_view> row = TextUtil::Split(reader.Line(y), ',');
        if (row.size() < kGrid) report.Error(path, y, Log::Concat("row has ", row.size(), " cells, needs ", kGrid));
        for (int x = 0; x < kGrid && x < static_cast<int>(row.size()); ++x) {
            if (row[x].empty()) {
                report.Error(path, y, Log::Concat("cell ", x, " is empty"));
                continue;
            }
            const std::vector<std::string_view> f = TextUtil::Split(row[x], '/');
            using ObjectKind = StageMakeManeger::ObjectKind;
            const StageMakeManeger::ObjectCellLayout layout = StageMakeManeger::ObjectCellLayoutOf(row[x]);
            const std::string where = Log::Concat("cell ", x, " \"", TextUtil::Escape(row[x]), "\": ");
            if (layout.kind == ObjectKind::Nothing) continue;
            if (layout.kind == ObjectKind::Unknown) {
                report.Warning(path, y, Log::Concat(where, "unknown object code; nothing is placed"));
                continue;
            }
            // Must come before the tests below, which index f by positions from the layout without
            // checking its size again.
            if (f.size() < layout.fields) {
                report.Error(path, y, Log::Concat(where, "needs ", layout.fields, " '/' fields"));
                continue;
            }
            // A position of 0 means the layout has no such field; roomField and firstNumber are
            // read the same way.
            if (layout.chipField) {
                const std::string_view k = f[layout.chipField];
                const auto c = TextUtil::ParseInt32(k);
                if (!c || *c < 0 || *c >= floor.chips)
                    report.Error(path, y,
                                 Log::Concat(where, "chip \"", k, "\" is not one of the ", floor.chips, " loaded"));
            }
            if (layout.roomField && !IsInt(f[layout.roomField]))
                report.Error(path, y, Log::Concat(where, "the room number is not an integer"));
            // The range includes lastNumber. The middle test of firstNumber keeps the loop from
            // running at all when the layout has no number fields.
            for (std::size_t k = layout.firstNumber; layout.firstNumber && k <= layout.lastNumber; ++k)
                if (!IsNumber(f[k])) report.Error(path, y, Log::Concat(where, "field ", k, " is not a number"));
            switch (layout.kind) {
                case ObjectKind::Room: {
                    const std::string name = engine::StrCat("b", f[layout.roomField]);
                    if (!isFloor(x, y)) report.Error(path, y, Log::Concat(where, "a room must stand on a floor cell"));
                    Floor::Room room;
                    room.line = static_cast<std::size_t>(y);
                    if (haveGrid) {
                        // Measures to the right and downwards only, so the room's mark is expected
                        // in its first corner. The width counts the cells after the mark and then
                        // adds the mark itself: "ffffo" from its first cell gives 3 + 1 = 4. The
                        // height starts at the mark, so it needs no such addition. Each run stops
                        // at the first cell that is not 'f'.
                        for (int k = x + 1; k < kGrid && floor.grid[y][k] == 'f'; ++k) ++room.w;
                        room.w += 1;
                        for (int k = y; k < kGrid && floor.grid[k][x] == 'f'; ++k) ++room.h;
                    }
                    // emplace keeps the first entry, so a second room of the same name is reported
                    // but does not replace the size or row already stored.
                    if (!floor.rooms.emplace(name, room).second)
                        report.Error(path, y, Log::Concat(where, "room \"", name, "\" is made twice"));
                    break;
                }
                case ObjectKind::Door:
                    // The map holds only the rooms from cells read so far, so this one lookup
                    // catches both a room that does not exist and one that comes after its door.
                    if (!floor.rooms.count(engine::StrCat("b", f[layout.roomField])))
                        report.Error(
                            path, y,
                            Log::Concat(where, "room \"b", f[layout.roomField], "\" is not made before this door"));
                    break;
                case ObjectKind::Portal: {
                    // Field 6 is the label and fields 7 and 8 are the target's dungeon and area;
                    // reading them relies on the layout's field count tested above. A missing
                    // label text is only a warning.
                    if (!t.translations.count(std::string(f[6])))
                        report.Warning(path, y, Log::Concat(where, "the portal label has no translation"));
                    const std::string target = InitPath(std::string(f[7]), std::string(f[8]));
                    // Only the target's init file is looked for here; its other files are checked
                    // if that floor is in the lists itself.
                    if (!Exists(target, Kind::Text))
                        report.Error(path, y,
                                     Log::Concat(where, "the portal leads to \"", f[7], "/", f[8],
                                                 "\", which has no stage data"));
                    break;
                }
                default: break;
            }
        }
    }
}

// --- Wave script ------------------------------------------------------------------------------

inline bool HubMethod(const std::string& name) {
    // One of the three types is enough, and a type that the registry does not know is passed over.
    // The answer therefore depends on these components being registered in the tool.
    for (const char* type : {"GameMaster", "BlackBoard", "StageResultManeger"})
        if (const engine::ComponentType* ct = engine::TypeRegistry::Get().Find(type); ct && ct->methods.count(name))
            return true;
    return false;
}

// Checks one spawn line in stages: enough fields to read the pattern, a known pattern, then enough
// fields for that pattern. Each stage returns on failure because the next one indexes further into
// the line. room is null when the section's name matched no room.
inline void CheckSpawn(Report& report, const std::string& path, std::size_t line,
                       const std::vector<std::string_view>& f, int templates, const Tables& t, const Floor& floor,
                       const Floor::Room* room) {
    if (f.size() < WaveScript::kSpawnHeadFields) {
        report.Error(path, line,
                     Log::Concat("a spawn command needs at least ", WaveScript::kSpawnHeadFields, " fields"));
        return;
    }
    const std::string_view pattern = f[WaveScript::kPatternField];
    const WaveScript::SpawnLayout layout = WaveScript::SpawnLayoutOf(pattern);
    if (layout.pattern == WaveScript::Pattern::Unknown) {
        report.Error(path, line,
                     Log::Concat("unknown spawn pattern \"", TextUtil::Escape(pattern), "\" (spawns nothing)"));
        return;
    }
    // A ring has no corners to compare with the room, so only the other patterns take the corner
    // test at the end.
    const bool grid = layout.pattern != WaveScript::Pattern::Ring;
    const std::size_t fields = layout.fields;
    if (f.size() < fields) {
        report.Error(path, line, Log::Concat(pattern, " needs ", fields, " fields"));
        return;
    }
    // Field 0 is the command word and the pattern is text, so both are left out. From firstInteger
    // on the values must be whole: if it were 9, "1.5" would pass in field 8 but not in field 9.
    for (std::size_t k = 1; k < fields; ++k) {
        if (k == WaveScript::kPatternField) continue;
        const bool integer = k >= layout.firstInteger;
        if (!(integer ? IsInt(f[k]) : IsNumber(f[k])))
            report.Error(path, line,
                         Log::Concat("field ", k, " \"", TextUtil::Escape(f[k]), "\" is not a",
                                     integer ? "n integer" : " number"));
    }
    // A value that does not parse becomes -1, which falls outside the ranges below, so it is
    // reported there as well.
    const int templateIndex = TextUtil::ParseInt32(f[layout.templateField]).value_or(-1);
    const int route = TextUtil::ParseInt32(f[layout.routeField]).value_or(-1);
    if (layout.pattern == WaveScript::Pattern::RandomBossGrid) {
        // The boss is drawn from the init file's names, and stands at that index of line 1.
        if (floor.randomBosses == 0)
            report.Warning(path, line,
                           "RandomBossEnemyPopQuardFill takes the random floor's boss; this floor's init file names "
                           "none (\"RandomDungeonAreaBossName\")");
        else if (floor.randomBosses > templates)
            report.Error(
                path, line,
                Log::Concat(floor.randomBosses, " bosses to draw from but ", templates, " templates on line 1"));
    } else if (templateIndex < 0 || templateIndex >= templates)
        report.Error(path, line,
                     Log::Concat("template ", f[layout.templateField], " is not one of the ", templates, " of line 1"));
    // Tested for every known pattern, the random boss one included, unlike the template number,
    // which that pattern does not use.
    if (route < 0 || route >= t.routeCount)
        report.Error(path, line,
                     Log::Concat("route ", f[layout.routeField], " is not one of the ", t.routeCount, " routes"));
    if (grid && room && room->w > 0 && room->h > 0) {
        // Half the room's size in world units, since corners are measured from its middle. A room
        // of 6 by 4 cells with chip size 2 reaches 6 either way in x and 4 in z, so (-6, 4) on the
        // edge passes and (7, 0) does not.
        const float hx = room->w * floor.chipSize / 2, hz = room->h * floor.chipSize / 2;
        // The two grid corners start at fields 3 and 6, with x in the first field and z two
        // further on; the field between them takes no part in this test.
        for (std::size_t k : {std::size_t{3}, std::size_t{6}}) {
            // A corner value that does not parse becomes 0, the middle of the room, so it gives
            // only the number error from the loop above.
            const float x = TextUtil::ParseFloatOr(f[k], 0), z = TextUtil::ParseFloatOr(f[k + 2], 0);
            if (x < -hx || x > hx || z < -hz || z > hz)
                report.Error(path, line,
                             Log::Concat("grid corner (", f[k], ", ", f[k + 2], ") lies outside the room (", hx, " by ",
                                         hz, " either way); grids are not clipped"));
        }
    }
}

// Whether the tutorial menu closes with the word that sets the runner waiting.
inline bool TutorialMenuWaits(const std::string& menu) {
    const engine::TextReader script = engine::TextReader::FromResource("UI/" + menu);
    // The line must equal the word exactly; one with anything before or after it does not count.
    for (std::size_t i = 0; i < script.LineCount(); ++i)
        if (script.Line(i) == "allMenuScaleOut") return true;
    return false;
}

// The menu a "tutorialStart" line opens, and the two-hands variant the runner
// opens instead for the lessons that have one.
inline void CheckTutorialMenu(Report& report, const std::string& path, std::size_t line, const std::string& menu) {
    if (!Exists("UI/" + menu, Kind::Text))
        report.Error(path, line, Log::Concat("no menu script \"UI/", TextUtil::Escape(menu), "\""));
    // For these four lessons two scripts must exist, so "TutorialMenu1" also needs
    // "UI/TutorialMenu1TwoHands". Other menus need only the plain one.
    static const char* const kTwoHands[] = {"TutorialMenu1", "TutorialMenu2", "TutorialMenu4", "TutorialMenu6"};
    for (const char* lesson : kTwoHands)
        if (menu == lesson && !Exists("UI/" + menu + "TwoHands", Kind::Text))
            report.Error(path, line, Log::Concat("no two-hands menu script \"UI/", menu, "TwoHands\""));
}

inline void CheckWave(Report& report, const Floor& floor, const Tables& t) {
    const std::string path = WavePath(floor.dungeon, floor.area);
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path, "the wave script is missing");
        return;
    }
    const std::size_t n = reader.LineCount();
    if (n == 0) return;
    const std::vector<std::string_view> names = TextUtil::Split(reader.Line(0), ',');
    if (names.size() > kMaxEnemyTemplates)
        report.Error(path, 0, Log::Concat("more than ", kMaxEnemyTemplates, " enemy templates"));
    for (std::string_view name : names) CheckEnemyName(report, path, 0, name, t);
    const int templates = static_cast<int>(names.size());
    // Names of the sections met so far, used to catch a repeated one and, after the loop, to find
    // rooms that have none.
    std::set<std::string> sections;
    std::size_t a = 1;
    bool sawEof = false;
    while (a < n) {
        const std::string room(reader.Line(a));
        if (room == "EOF") {
            sawEof = true;
            break;
        }
        // The text's own last line feed: the script simply stops without its end word.
        if (room.empty() && a + 1 == n) break;
        // An unknown room is reported but its section is still read, so faults in its commands
        // show up in the same run. The iterator is kept to hand the room's size to CheckSpawn.
        const auto it = floor.rooms.find(room);
        if (it == floor.rooms.end())
            report.Error(path, a,
                         Log::Concat("section \"", TextUtil::Escape(room), "\" names no room of the object map"));
        if (!sections.insert(room).second)
            report.Error(path, a, Log::Concat("room \"", room, "\" has a second section (never run)"));
        for (std::size_t d = a + 1; d <= a + WaveScript::kDoorLines; ++d) {
            if (d >= n) {
                report.Error(path, a, "the section ends before its four door lines");
                return;
            }
            // "none" is accepted without a lookup; any other text must be an item name.
            const std::string door(reader.Line(d));
            if (door != "none" && !t.itemNames.count(door))
                report.Error(path, d,
                             Log::Concat("door key \"", TextUtil::Escape(door), "\" is not an item of the item sheet"));
        }
        std::size_t i = a + 1 + WaveScript::kDoorLines;
        // ended marks the section's closing word and endReached any end word. afterDestroy tells
        // whether the latest command left the runner waiting; each line that is not an end word
        // sets it afresh, so another command between "destroy" and the end word clears it.
        bool ended = false, afterDestroy = false, endReached = false;
        for (; i < n; ++i) {
            const std::vector<std::string_view> f = TextUtil::Split(reader.Line(i), ',');
            const std::string_view word = f[0];
            if (word == WaveScript::kSectionEnd) ended = true;
            if (WaveScript::IsEndWord(word)) {
                // Only the first end word of a section has to follow a waiting line; those after
                // it are let through.
                if (!endReached && !afterDestroy)
                    report.Error(path, i,
                                 Log::Concat("\"", word,
                                             "\" must follow a \"destroy\" line: the runner acts on it only while "
                                             "waiting for the field to empty"));
                endReached = true;
                if (ended) break;
                continue;
            }
            // Three lines leave the runner waiting for the field to empty: a "destroy", a
            // tutorial check (passing it does), and a tutorial menu that closes with
            // "allMenuScaleOut".
            afterDestroy = word == "destroy" || word == "DummyDashTutorialStart" || word == "DummySpecialMoveStart" ||
                           word == "DummyCombinationComboStart" ||
                           (word == "tutorialStart" && f.size() > 1 && TutorialMenuWaits(std::string(f[1])));
            const WaveScript::Word command = WaveScript::WordOf(word);
            if (command == WaveScript::Word::None) {
                report.Error(path, i, Log::Concat("unknown wave command \"", TextUtil::Escape(word), "\""));
                continue;
            }
            using W = WaveScript::Word;
            if (command == W::Time || command == W::Destroy) {
                // Both words use the same spawn layout. A section without a known room passes
                // null, which drops the corner test and keeps the others.
                CheckSpawn(report, path, i, f, templates, t, floor, it == floor.rooms.end() ? nullptr : &it->second);
            } else if (command == W::Method) {
                if (f.size() < 2 || f[1].empty()) report.Error(path, i, "\"method\" names no method");
                else if (!HubMethod(std::string(f[1])))
                    report.Warning(path, i,
                                   Log::Concat("no hub component has the method \"", f[1], "\" (calls nothing)"));
            } else if (command == W::TutorialStart || command == W::BossCount) {
                if (f.size() < 2 || f[1].empty()) report.Error(path, i, Log::Concat("\"", word, "\" needs a value"));
                else if (command == W::TutorialStart) CheckTutorialMenu(report, path, i, std::string(f[1]));
            } else if (command == W::WaveInfo) {
                if (f.size() < 2 || !IsInt(f[1])) report.Error(path, i, "\"waveInfo\" needs a wave number");
                // The reward item and its count are optional, so each is checked only when its
                // field is there; the wave number is required.
                if (f.size() >= 3 && !t.itemNames.count(std::string(f[2])))
                    report.Error(path, i, Log::Concat("wave reward \"", f[2], "\" is not an item of the item sheet"));
                if (f.size() >= 4 && !IsInt(f[3])) report.Error(path, i, "the wave reward count is not an integer");
            }
        }
        if (!ended) {
            report.Error(path, a, Log::Concat("section \"", TextUtil::Escape(room), "\" has no \"EndAreaWave\""));
            return;
        }
        if (!endReached) report.Error(path, a, "the section never ends its battle");
        // i stands on the line that closed the section, so the next section's name or "EOF" is
        // expected right after it.
        a = i + 1;
    }
    if (!sawEof) report.FileError(path, "no \"EOF\" line after the last section");
    // The reverse of the lookup made for each section: a room that no section names. The error
    // points at the room's row in the object map, where the room was made.
    for (const auto& [name, room] : floor.rooms)
        if (!sections.count(name))
            report.Error(ObjectPath(floor.dungeon, floor.area), room.line,
                         Log::Concat("room \"", name, "\" has no section in ", path));
}

// --- The floors of the lists -------------------------------------------------------------------

inline void CheckFloor(Report& report, const std::string& dungeon, const std::string& area, bool required,
                       std::optional<float> listChipSize, const Tables& t, std::set<std::string>& done) {
    // The set is keyed by dungeon and area, so a floor that several lists share is checked at its
    // first mention, with the required flag and list size given there.
    if (!done.insert(dungeon + "/" + area).second) return;
    Floor floor;
    floor.dungeon = dungeon;
    floor.area = area;
    floor.random = area == kRandomArea;
    // One of the four files is enough to make the floor count as started; from then on each
    // missing file is an error of its own.
    const bool any = Exists(InitPath(dungeon, area), Kind::Text) || Exists(FloorPath(dungeon, area), Kind::Text) ||
                     Exists(ObjectPath(dungeon, area), Kind::Text) || Exists(WavePath(dungeon, area), Kind::Text);
    if (!any && !required) {
        report.FileWarning(InitPath(dungeon, area), Log::Concat("no stage data yet for \"", dungeon, "/", area, "\""));
        return;
    }
    CheckInit(report, floor, t);
    // Compared only when both sizes are known; a missing or bad size in the init file has already
    // been reported by CheckInit.
    if (listChipSize && floor.chipSize > 0 && *listChipSize != floor.chipSize)
        report.Warning(InitPath(dungeon, area), 0,
                       Log::Concat("chip size ", floor.chipSize, " differs from the list's ", *listChipSize));
    // A random floor takes its maps and its wave script from the generator.
    if (floor.random) return;
    CheckFloorMap(report, floor);
    CheckObjectMap(report, floor, t);
    if (floor.rooms.empty()) report.FileError(ObjectPath(dungeon, area), "the floor has no room");
    CheckWave(report, floor, t);
}

// Visits the towers of each world first and the arenas last, sharing one set of tables and one set
// of finished floors between them. List lines that do not parse are passed over here without a
// message.
inline void CheckStageData(Report& report) {
    const Tables t = ReadTables();
    std::set<std::string> done;
    const engine::TextReader worlds = engine::TextReader::FromResource(SaveManeger::kWorldListPath);
    for (std::size_t w = 0; w < worlds.LineCount(); ++w) {
        const std::optional<WorldInitData> world = WorldInitData::Parse(worlds.Line(w));
        if (!world) continue;
        const engine::TextReader towers = engine::TextReader::FromResource(world->TowerListPath());
        // The last line of the list is left out: 3 lines give rows 0 and 1. Adding 1 on the left,
        // rather than taking 1 from the unsigned count, keeps an empty list from wrapping round to
        // a huge number.
        for (std::size_t i = 0; i + 1 < towers.LineCount(); ++i) {
            const std::optional<StageRow> row = StageRow::Parse(towers.Line(i), StageRow::Kind::Tower);
            if (!row) continue;
            // The list's chip size is handed on only when it parsed; otherwise CheckFloor gets no
            // value and leaves out the comparison.
            for (const StageRow::Area& area : row->Areas())
                CheckFloor(report, row->Key(), area.folder, false,
                           area.chipSizeOk ? std::optional<float>(area.chipSize) : std::nullopt, t, done);
        }
    }
    const engine::TextReader arenas = engine::TextReader::FromResource(SaveManeger::kArenaListPath);
    for (std::size_t i = 0; i + 1 < arenas.LineCount(); ++i) {
        const std::optional<StageRow> row = StageRow::Parse(arenas.Line(i), StageRow::Kind::Arena);
        // Arenas are required, so one with no files gets errors instead of the single warning, and
        // their rows pass no chip size to compare.
        if (row) CheckFloor(report, kArenaDungeon, row->AreaName(), true, std::nullopt, t, done);
    }
}

}  // namespace stagedata

// An inline variable is one object for the whole program, however many sources include this
// header, so the check is not entered once per source.
inline const RegisterCheck kStageDataCheck{"stage data and wave scripts of every tower area and arena",
                                           &stagedata::CheckStageData};

}  // namespace datacheck
