/*
 * Cross-checks the award sheet against the other sheets and files its rows refer to.
 * CheckAwardSheet parses the sheet, works out which line each parsed row came from, reads the
 * lookup tables once and passes them with each row to CheckRow. CheckRow lets the award type
 * decide how the check data is read, then applies the checks that do not depend on one type.
 * Findings collect in the Report and do not stop later rows; only a missing sheet ends the check
 * early. The constant at the end registers the check, so including this header is enough to have
 * it run.
 */
#pragma once
// The award sheet, read with the save manager's own reader and held to what the
// award checks need of each row: a known type; check data of the type's shape
// naming towers, areas, bosses, items and counters that exist; methods the save
// manager's object answers; story events whose menu script is shipped; rewards
// that are items and can ever fit; keys and descriptions with translations; the
// twelve gift awards and the two world rune awards.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/StageRow.h"
#include "game/data/TranslattionManeger.h"
#include "game/data/WorldInitData.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace awards {

using engine::Log;
using Kind = engine::Resources::Kind;
namespace TextUtil = engine::TextUtil;

// The achievement counters the game writes (type 7 names one of them).
inline const std::set<std::string>& CounterKeys() {
    // Awards naming a counter outside this list are reported as errors, so a counter added to the
    // game has to be added here too.
    static const std::set<std::string> keys{"MainLevel", "EquipLevelUp",  "Chain50",
                                            "KillCount", "BattleTime",    "ScreenAdjustCheckFlag",
                                            "Shuffle",   "Crystrazation", "Regeneration"};
    return keys;
}

// The components of the object "SaveManeger": an award's method reaches these.
constexpr const char* kSaveObjectComponents[] = {"SaveManeger", "EquipOptionManeger", "EquipItemControll"};

// A category or sub of -1 means the sheet's field was not a number. CheckRow treats category 5 as
// equipment.
struct Item {
    int category = 0;
    int sub = 0;
    int maxCount = 0;
};

// Area keys are joined without a separator: tower key "T1" and folder "Area1" give "T1Area1". An
// area has an entry in bossNames only if its init file exists, and that entry is empty when the
// file names no boss.
struct Tables {
    std::map<std::string, Item> items;
    std::set<std::string> translations;
    std::set<std::string> worlds;
    std::set<std::string> towers;                  // stage keys
    std::set<std::string> areas;                   // stage key + area folder
    std::map<std::string, std::string> bossNames;  // stage key + area folder -> the init file's boss
};

// Tells two cases apart that CheckBossKey judges differently: nullopt when the area has no init
// file, an empty string when the file has no AreaBossName line. For dungeon "T1" and area "Area1"
// the path is "StageData/T1/Area1Init/Area1Init".
inline std::optional<std::string> InitBossName(const std::string& dungeon, const std::string& area) {
    const std::string path = "StageData/" + dungeon + "/" + area + "Init/" + area + "Init";
    if (!Exists(path, Kind::Text)) return std::nullopt;
    const engine::TextReader init = engine::TextReader::FromResource(path);
    for (std::size_t i = 0; i < init.LineCount(); ++i)
        if (init.Field(i, 0) == "AreaBossName") return std::string(init.Field(i, 1));
    return std::string();
}

// Rows that cannot be read are left out without a report, so an award that refers to one is then
// reported as naming something unknown.
inline Tables ReadTables() {
    Tables t;
    std::vector<std::string_view> f;
    const engine::TextReader items = engine::TextReader::FromResource(ItemManeger::kItemSheetPath);
    // Starts at 1 to pass over the sheet's first line.
    for (std::size_t i = 1; i < items.LineCount(); ++i) {
        items.FieldsInto(i, ',', f);
        // The exact column count has to be confirmed before the fixed indexes below are used.
        if (f.size() != ItemManeger::kItemSheetColumns) continue;
        // An unreadable maximum becomes 0, so any positive reward count of a non-equipment item is
        // then reported as too high. When two rows have the same name, the later one replaces the
        // earlier.
        t.items[std::string(f[11])] = {TextUtil::ParseInt32Or(f[5], -1), TextUtil::ParseInt32Or(f[6], -1),
                                       TextUtil::ParseInt32Or(f[8], 0)};
    }
    const engine::TextReader tr = engine::TextReader::FromResource(TranslattionManeger::kSheetPath);
    for (std::size_t i = 0; i < tr.LineCount(); ++i) {
        tr.FieldsInto(i, ',', f);
        if (f.size() >= 2) t.translations.emplace(f[1]);
    }
    const engine::TextReader worlds = engine::TextReader::FromResource(SaveManeger::kWorldListPath);
    for (std::size_t w = 0; w < worlds.LineCount(); ++w) {
        const std::optional<WorldInitData> world = WorldInitData::Parse(worlds.Line(w));
        // Skipping a world also leaves its towers and areas out of the tables.
        if (!world) continue;
        t.worlds.insert(world->name);
        const engine::TextReader towers = engine::TextReader::FromResource(world->TowerListPath());
        // Leaves out the list's last line. Writing it as i + 1 < LineCount() also copes with an
        // empty list, where LineCount() - 1 would wrap round to a huge unsigned number.
        for (std::size_t i = 0; i + 1 < towers.LineCount(); ++i) {
            const std::optional<StageRow> row = StageRow::Parse(towers.Line(i), StageRow::Kind::Tower);
            if (!row) continue;
            t.towers.insert(row->Key());
            for (const StageRow::Area& area : row->Areas()) {
                t.areas.insert(row->Key() + area.folder);
                // The condition tests whether the init file exists, not whether a name was found,
                // so an empty boss name is stored as well.
                if (auto boss = InitBossName(row->Key(), area.folder)) t.bossNames[row->Key() + area.folder] = *boss;
            }
        }
    }
    return t;
}

// A method counts only if it takes no argument. A same-named method with an argument on one
// component does not end the search, and a type the registry does not know is passed over.
inline bool SaveObjectMethod(const std::string& name) {
    for (const char* typeName : kSaveObjectComponents)
        if (const engine::ComponentType* type = engine::TypeRegistry::Get().Find(typeName)) {
            const auto it = type->methods.find(name);
            if (it != type->methods.end() && it->second.arg == engine::ArgKind::None) return true;
        }
    return false;
}

// A boss kill key is a tower's stage key, an area folder and the area's boss, joined.
inline void CheckBossKey(Report& report, const std::string& path, std::size_t line, const std::string& key,
                         const Tables& t) {
    if (key.empty()) {
        report.Error(path, line, "a boss kill key is empty");
        return;
    }
    // The key has no separators, so the known areas are tried as prefixes: with area "T1Area1",
    // the key "T1Area1Golem" leaves the boss "Golem". A key equal to an area is passed over,
    // because no boss name would be left. The first area that fits decides the result.
    for (const std::string& area : t.areas) {
        if (key.size() <= area.size() || key.compare(0, area.size(), area) != 0) continue;
        const std::string boss = key.substr(area.size());
        const auto it = t.bossNames.find(area);
        // Only a warning, because the program's exit code depends on errors alone: awards may name
        // an area before its stage data exists. An init file without a boss name does have an
        // entry, so it ends in the error below.
        if (it == t.bossNames.end())
            report.Warning(
                path, line,
                Log::Concat("the boss kill key \"", key, "\" names \"", area, "\", which has no stage data yet"));
        else if (it->second != boss)
            report.Error(path, line,
                         Log::Concat("the boss kill key \"", key, "\" names the boss \"", boss, "\" of \"", area,
                                     "\", whose boss is \"", it->second, "\""));
        return;
    }
    report.Error(path, line, Log::Concat("the boss kill key \"", key, "\" starts with no tower area of the lists"));
}

inline void CheckItemName(Report& report, const std::string& path, std::size_t line, const std::string& name,
                          const Tables& t, const char* what) {
    // The text in `what` opens the message, so it should read as a noun phrase such as "the gift".
    if (!t.items.count(name))
        report.Error(path, line, Log::Concat(what, " \"", name, "\" is no item of the item data sheet"));
}

inline void CheckRow(Report& report, const std::string& path, std::size_t line, const SaveManeger::AwardData& a,
                     const Tables& t) {
    const auto parts = TextUtil::Split(a.awardCheckData, '/');
    // Gives an empty string for a part that is not there, so short check data fails the
    // comparisons below instead of reading past the end.
    const auto part = [&](std::size_t i) { return i < parts.size() ? std::string(parts[i]) : std::string(); };
    const std::string gift = SaveManeger::GiftItemOfKey(a.awardKey);
    switch (a.awardType) {
        case 0:
            // A gift is recognised by its key, so its check data is not looked at and the break
            // also skips the two-part rule.
            if (!gift.empty()) {
                CheckItemName(report, path, line, gift, t, "the gift");
                break;
            }
            // The data reads "BossCheck/<boss kill key>" or "ItemCheck/<item>". A bare "BossCheck"
            // is reported twice: for the empty key here and for the part count below.
            if (part(0) == "BossCheck" || part(0) == "NowBossCheck") {
                CheckBossKey(report, path, line, part(1), t);
            } else if (part(0) == "ItemCheck") {
                CheckItemName(report, path, line, part(1), t, "the item checked");
            } else {
                report.Error(path, line,
                             Log::Concat("a result award's check data starts with \"", part(0),
                                         "\"; it needs BossCheck, NowBossCheck or ItemCheck"));
            }
            if (parts.size() != 2) report.Error(path, line, "a result award's check data needs exactly two parts");
            break;
        case 1:
        case 2:
            // Story events use the check data whole, as one area key, and not the parts split at
            // the slashes.
            if (!t.areas.count(a.awardCheckData))
                report.Error(
                    path, line,
                    Log::Concat("the story event's stage \"", a.awardCheckData, "\" is no tower area of the lists"));
            // For these two types the item-name field holds a menu script, which is why the reward
            // check further down leaves them out.
            if (!Exists("UI/" + a.awardItemName, Kind::Text))
                report.Error(
                    path, line,
                    Log::Concat("the story event opens \"UI/", a.awardItemName, "\", which is no menu script"));
            break;
        case 3:
        case 990:
            if (a.awardMethod.empty()) report.Error(path, line, "a method award names no method");
            if (a.awardMethod == "CompleteDungeonCheck" && !TextUtil::ParseInt32(a.awardCheckData))
                report.Error(path, line, "CompleteDungeonCheck needs a tower count as its check data");
            break;
        case 4:
            for (std::string_view key : parts)
                if (!t.towers.count(std::string(key)))
                    report.Error(path, line, Log::Concat("\"", key, "\" is no tower of the lists"));
            break;
        case 5:
            for (std::string_view key : parts) CheckBossKey(report, path, line, std::string(key), t);
            break;
        case 6:
            if (parts.size() % 2 != 0) report.Error(path, line, "item pairs need a count after every item name");
            // "Sword/1/Ring/2" is checked as two pairs. With an odd count such as "Sword/1/Ring",
            // the j + 1 bound stops before the lone name, which the line above has already
            // reported.
            for (std::size_t j = 0; j + 1 < parts.size(); j += 2) {
                CheckItemName(report, path, line, part(j), t, "the item held");
                if (!TextUtil::ParseInt32(parts[j + 1]))
                    report.Error(path, line, Log::Concat("the count \"", parts[j + 1], "\" is not a whole number"));
            }
            break;
        case 7:
            if (!CounterKeys().count(part(0)))
                report.Error(path, line, Log::Concat("\"", part(0), "\" is no achievement counter of the game"));
            // "KillCount/100" passes; "KillCount" alone and "KillCount/many" do not.
            if (parts.size() != 2 || !TextUtil::ParseInt32(part(1)))
                report.Error(path, line, "a counter award needs \"<counter>/<whole number>\"");
            break;
        // An unknown type is reported, but the row still goes through the general checks below.
        default: report.Error(path, line, Log::Concat("award type ", a.awardType, " is never earned"));
    }
    // Applies to every award type, so a method filled in on a row of another type has to exist as
    // well.
    if (!a.awardMethod.empty() && !SaveObjectMethod(a.awardMethod))
        report.Error(path, line,
                     Log::Concat("no method \"", a.awardMethod, "\" without argument on the object \"SaveManeger\""));
    // Here the item-name field holds a world. Such a row normally needs a reward count of 0, or
    // the reward check below would look the world's name up as an item.
    if (a.awardMethod == "G3EquipItemOpen" && !t.worlds.count(a.awardItemName))
        report.Error(path, line,
                     Log::Concat("G3EquipItemOpen raises the world its item-name field names; \"", a.awardItemName,
                                 "\" is no world"));
    // Rewards: only awards that are listed and shown have them.
    if (a.awardItemCount < 0) report.Error(path, line, "a negative reward count");
    // A count of 0 means no reward, so the item name is then not checked.
    if (a.awardItemCount > 0 && a.awardType != 1 && a.awardType != 2) {
        const auto it = t.items.find(a.awardItemName);
        if (it == t.items.end()) {
            report.Error(path, line, Log::Concat("the reward \"", a.awardItemName, "\" is no item"));
        } else if (a.awardType == 0 && it->second.category == 5) {
            // Has to come before the maximum test, which passes over equipment. For other items
            // the maximum itself is allowed: with a maximum of 99, a count of 99 passes and 100 is
            // an error.
            report.Error(path, line, "a result award stocks its reward as a count: equipment cannot be its reward");
        } else if (it->second.category != 5 && a.awardItemCount > it->second.maxCount) {
            report.Error(path, line,
                         Log::Concat("the reward count ", a.awardItemCount, " is above the item's maximum ",
                                     it->second.maxCount, ": it could never be taken"));
        }
    }
    if (!t.translations.count(a.awardKey))
        report.Error(path, line, Log::Concat("the award key \"", a.awardKey, "\" has no row in the translation sheet"));
    // An empty description gets its own message and is not also reported as untranslated.
    if (a.awardDescription.empty()) report.Error(path, line, "an award without a description");
    else if (!t.translations.count(a.awardDescription))
        report.Error(path, line,
                     Log::Concat("the description \"", a.awardDescription, "\" has no row in the translation sheet"));
}

inline void CheckAwardSheet(Report& report) {
    const std::string path = SaveManeger::kAwardSheetPath;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path, "the award sheet is missing");
        return;
    }
    std::vector<SaveManeger::AwardSheetProblem> problems;
    const std::vector<SaveManeger::AwardData> rows = SaveManeger::AwardSheetParse(reader, &problems);
    for (const SaveManeger::AwardSheetProblem& p : problems) report.Error(path, p.line, p.message);
    // Line of each row as read (rows end at "EOF"; a left-out row has no entry).
    std::vector<std::size_t> lineOf;
    // This loop must leave out the same lines as AwardSheetParse, or lineOf[r] no longer belongs
    // to rows[r] and problems are reported on the wrong lines. If the second of three rows is too
    // short, lineOf holds the lines of the first and third.
    for (std::size_t i = SaveManeger::kAwardSheetHeaderLines; i < reader.LineCount(); ++i) {
        const std::string_view line = reader.Line(i);
        // Comes before the end and column tests, so the "EOF" line and rows that are too short are
        // checked too.
        if (!line.empty() && line.back() == '\r') report.Error(path, i, "line ends in a carriage return");
        if (reader.Field(i, 0) == "EOF") break;
        if (reader.FieldCount(i) < SaveManeger::kAwardSheetColumns) continue;
        // A row with too many columns is reported but keeps its entry; only short rows are left
        // out.
        if (reader.FieldCount(i) > SaveManeger::kAwardSheetColumns)
            report.Error(path, i,
                         Log::Concat("award row has ", reader.FieldCount(i), " columns, needs ",
                                     SaveManeger::kAwardSheetColumns, " (no comma inside a text)"));
        lineOf.push_back(i);
    }
    const Tables t = ReadTables();
    std::map<std::string, std::size_t> keys;
    // Stops at the shorter of the two lists, so a difference between them cannot cause a read past
    // the end.
    for (std::size_t r = 0; r < rows.size() && r < lineOf.size(); ++r) {
        const SaveManeger::AwardData& a = rows[r];
        // emplace keeps the first line stored for a key, so a third copy also points to the first.
        // Stored lines count from 0, hence the + 1 in the message. A duplicate row still goes
        // through CheckRow.
        if (a.awardKey.empty()) report.Error(path, lineOf[r], "an award without a key");
        else if (auto [it, added] = keys.emplace(a.awardKey, lineOf[r]); !added)
            report.Error(path, lineOf[r],
                         Log::Concat("the award key \"", a.awardKey, "\" is already on line ", it->second + 1));
        CheckRow(report, path, lineOf[r], a, t);
    }
    // Needs the keys of all rows, so it runs after the loop. These problems concern rows that are
    // absent, so they are reported for the file and not for a line.
    for (const std::string& gift : SaveManeger::GiftItemNames()) {
        if (!keys.count(SaveManeger::GiftAwardKey(gift)))
            report.FileError(path, Log::Concat("no gift award \"", SaveManeger::GiftAwardKey(gift), "\""));
        if (!t.items.count(gift)) report.FileError(path, Log::Concat("the gift item \"", gift, "\" is no item"));
    }
    for (const char* rune : {SaveManeger::kVornhollowRuneAward, SaveManeger::kUnderworldRuneAward})
        if (!keys.count(rune)) report.FileError(path, Log::Concat("no world rune award \"", rune, "\""));
}

}  // namespace awards

// Being inline, this is one object in the whole program even if several source files include the
// header, so the check is registered once.
inline const RegisterCheck kAwardsCheck{"award sheet", &awards::CheckAwardSheet};

}  // namespace datacheck
