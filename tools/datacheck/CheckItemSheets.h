#pragma once
// The item data sheet, the equipment initial data sheet and the option sheet,
// read with the game's own readers and held to the rules the code relies on:
// IDs are row positions (a few are fixed), names are unique keys, every
// equipment item has its initial data, and the option sheet is exactly codes
// 0 to 32 in order.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/TextUtil.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace itemsheets {

using engine::Log;
namespace TextUtil = engine::TextUtil;

// A sheet is read to its very end: an empty or CR-ended line is a malformed row.
inline void CheckLineEnds(Report& report, const std::string& path, const engine::TextReader& reader) {
    for (std::size_t i = 0; i < reader.LineCount(); ++i) {
        const std::string_view line = reader.Line(i);
        if (!line.empty() && line.back() == '\r') report.Error(path, i, "line ends in a carriage return");
        if (i > 0 && line.empty()) report.Error(path, i, "empty line (the sheet must end right after its last row)");
    }
}

// The defaults are what a row with the wrong column count keeps: category 0, sub-category 0 and
// empty strings. Such a row still stands in the list to hold its place.
struct ItemRow {
    int category = 0, sub = 0;
    std::string name, method;
};

// Returns one entry per data line in sheet order, so the index into the result is the item ID. The
// result is empty when the sheet does not load.
inline std::vector<ItemRow> CheckItemSheet(Report& report) {
    const std::string path = ItemManeger::kItemSheetPath;
    std::vector<ItemRow> rows;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path, "the item data sheet is missing");
        return rows;
    }
    CheckLineEnds(report, path, reader);
    // The use method must match one of these exactly, case included. An item without a use says
    // "none"; an empty field is reported as unknown.
    static const std::set<std::string> kMethods = {"none",
                                                   "HPPotionLv1",
                                                   "HPPotionLv2",
                                                   "HPPotionLv3",
                                                   "ContinueItemLv1Use",
                                                   "ContinueItemLv2Use",
                                                   "ContinueItemLv3Use",
                                                   "SpecialItemLifeForceLv1",
                                                   "SpecialItemLifeForceLv2",
                                                   "SpecialItemLifeForceLv3",
                                                   "SpecialItemAtkLv1",
                                                   "SpecialItemAtkLv2",
                                                   "SpecialItemAtkLv3",
                                                   "SpecialItemSpGetLv1",
                                                   "SpecialItemSpGetLv2",
                                                   "SpecialItemSpGetLv3",
                                                   "TreasureHunterScrollUse"};
    // Maps a name to the line index where it first appeared. That index is the item ID plus one,
    // and it is the row number a duplicate's message quotes.
    std::map<std::string, std::size_t> names;
    std::vector<std::string_view> f;
    for (std::size_t i = 1; i < reader.LineCount(); ++i) {
        ItemRow row;
        reader.FieldsInto(i, ',', f);
        // The count is tested before any field is read, because the code below indexes up to
        // f[15]. A stray comma inside a name also ends up here, as it adds a column.
        if (f.size() != ItemManeger::kItemSheetColumns) {
            report.Error(path, i,
                         Log::Concat("item row has ", f.size(), " columns, needs ", ItemManeger::kItemSheetColumns));
        } else {
            for (std::size_t c : {4, 5, 6, 7, 8, 14, 15})
                if (!TextUtil::ParseInt32(f[c]))
                    report.Error(path, i,
                                 Log::Concat("column ", c, " \"", TextUtil::Escape(f[c]), "\" is not a whole number"));
            // The fallback -1 equals neither category 5 nor 8, so a row with an unreadable
            // category is not taken for equipment or gear in the later tests.
            row.category = TextUtil::ParseInt32(f[5]).value_or(-1);
            row.sub = TextUtil::ParseInt32(f[6]).value_or(-1);
            // The fields are views that do not own their text. Method and name are copied into
            // strings because the rows outlive the reader, which is local to this function.
            row.method = std::string(f[10]);
            row.name = std::string(f[11]);
            if (!kMethods.count(row.method))
                report.Error(path, i, Log::Concat("unknown use method \"", row.method, "\""));
            // Only a warning, because the position decides the ID: the row on line index 24 is
            // item 23 whatever this column says. An unreadable column compares unequal too, so it
            // gets this warning on top of the error above.
            if (TextUtil::ParseInt32(f[4]) != static_cast<int>(i - 1))
                report.Warning(path, i, Log::Concat("ID column says ", f[4], " but the row's ID is ", i - 1));
            if (row.name.empty()) report.Error(path, i, "item without a name");
            if (auto [it, added] = names.emplace(row.name, i); !added)
                report.Error(path, i, Log::Concat("item name \"", row.name, "\" is already row ", it->second));
        }
        // Stands outside the branches on purpose: a malformed row must be added as well, or every
        // later row would move down one index and the fixed IDs below would be tested against the
        // wrong items.
        rows.push_back(row);
    }
    // Tests one fixed ID. The size comparison comes first, so the predicate never sees an index
    // past the end, and a sheet that is too short fails like a wrong row. The header makes the
    // reported line index ID plus one.
    const auto expect = [&](int id, const char* what, const std::function<bool(const ItemRow&)>& ok) {
        if (id >= static_cast<int>(rows.size()) || !ok(rows[id]))
            report.Error(path, static_cast<std::size_t>(id) + 1, Log::Concat("item ", id, " must be ", what));
    };
    expect(23, "the world rune \"世界のルーン\"", [](const ItemRow& r) { return r.name == "世界のルーン"; });
    expect(74, "the SP bag (never a stocked category)",
           [](const ItemRow& r) { return r.category != 5 && r.method == "none"; });
    expect(79, "the treasure hunter's scroll", [](const ItemRow& r) { return r.method == "TreasureHunterScrollUse"; });
    // Integer division gives three consecutive IDs to each sub-category: 120 to 122 are 0, 123 to
    // 125 are 1, 126 to 128 are 2 and 129 to 131 are 3.
    for (int i = 0; i < 12; ++i)
        expect(120 + i, Log::Concat("gear of category 8 sub-category ", i / 3).c_str(),
               [i](const ItemRow& r) { return r.category == 8 && r.sub == i / 3; });
    for (const char* name : {"1SC(ソウルコイン)", "5SC(ソウルコイン)", "10SC(ソウルコイン)", "HPポーションLv1",
                             "HPポーションLv2", "HPポーションLv3", "武器結晶 GⅠ", "アーマー結晶 GⅠ",
                             SaveManeger::kInitialWeaponName, SaveManeger::kInitialArmorName})
        if (!names.count(name)) report.FileError(path, Log::Concat("no item \"", name, "\""));
    // Five grades of a piece on consecutive rows.
    static const char* kGrades[] = {"GⅠ", "GⅡ", "GⅢ", "GⅣ", "GⅤ"};
    // Each category 5 name ending in the first grade opens a family, and the next four rows must
    // carry the same base name with the other grades in order. A name that is nothing but the
    // grade has no base and is skipped.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& n = rows[i].name;
        const std::string first = kGrades[0];
        if (rows[i].category != 5 || n.size() <= first.size() ||
            n.compare(n.size() - first.size(), first.size(), first) != 0)
            continue;
        const std::string base = n.substr(0, n.size() - first.size());
        for (std::size_t g = 1; g < 5; ++g)
            if (i + g >= rows.size() || rows[i + g].name != base + kGrades[g])
                report.Error(path, i + 1, Log::Concat("\"", base, kGrades[g], "\" must follow on line ", i + g + 2));
    }
    return rows;
}

// Checks both directions: each row must name a category 5 item, and each such item of sub-category
// 0 or 1 must have a row. With an empty item list, every readable row is reported as naming no
// equipment item.
inline void CheckEquipSheet(Report& report, const std::vector<ItemRow>& items) {
    const std::string path = SaveManeger::kEquipSheetPath;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path, "the equipment initial data sheet is missing");
        return;
    }
    CheckLineEnds(report, path, reader);
    std::map<std::string, int> itemSub;
    for (const ItemRow& r : items)
        if (r.category == 5) itemSub[r.name] = r.sub;
    std::set<std::string> seen;
    std::vector<std::string_view> f;
    for (std::size_t i = 1; i < reader.LineCount(); ++i) {
        reader.FieldsInto(i, ',', f);
        // Unlike the other two sheets, extra columns are accepted here. A shorter row is skipped
        // before its name is noted, so its item is also reported as having no row at the end.
        if (f.size() < 7) {
            report.Error(path, i, Log::Concat("equipment row has ", f.size(), " columns, needs 7"));
            continue;
        }
        // Kept as optionals so that the range tests below pass over a value that did not parse,
        // which has its error already.
        const auto kind = TextUtil::ParseInt32(f[0]);
        const auto grade = TextUtil::ParseInt32(f[5]);
        if (!kind || !TextUtil::ParseInt64(f[2]) || !TextUtil::ParseInt64(f[3]) || !TextUtil::ParseFloat(f[4]) ||
            !grade || !TextUtil::ParseFloat(f[6]))
            report.Error(path, i, "a number column does not parse");
        const std::string name(f[1]);
        if (!seen.insert(name).second) report.Error(path, i, Log::Concat("\"", name, "\" has a row already"));
        auto it = itemSub.find(name);
        if (it == itemSub.end()) {
            report.Error(path, i, Log::Concat("\"", name, "\" is no equipment item of the item data sheet"));
        } else if (it->second == 0 && kind && (*kind < 0 || *kind >= SaveManeger::kWeaponKinds)) {
            report.Error(path, i, Log::Concat("weapon kind ", *kind, " has no tint row (0..2)"));
        }
        if (grade && (*grade < 0 || *grade > 4)) report.Error(path, i, Log::Concat("grade ", *grade, " outside 0..4"));
        // The fallback 1 keeps an unreadable limit level from being reported a second time as
        // zero.
        if (TextUtil::ParseInt64(f[3]).value_or(1) == 0) report.Error(path, i, "limit level 0");
    }
    for (const auto& [name, sub] : itemSub)
        if ((sub == 0 || sub == 1) && !seen.count(name))
            report.FileError(path, Log::Concat("no row for the equipment item \"", name, "\""));
}

inline void CheckOptionSheet(Report& report) {
    const std::string path = EquipOptionManeger::kOptionSheetPath;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    if (!reader.Loaded()) {
        report.FileError(path, "the option sheet is missing");
        return;
    }
    CheckLineEnds(report, path, reader);
    // The line count includes the header, hence the plus one: codes 0 to 32 are 33 rows on 34
    // lines. A wrong count does not end the check, and the rows present are still examined.
    if (reader.LineCount() != EquipOptionManeger::kOptionCodeCount + 1)
        report.FileError(path, Log::Concat("the option sheet needs exactly ", EquipOptionManeger::kOptionCodeCount,
                                           " rows, has ", reader.LineCount() - 1));
    std::vector<std::string_view> f;
    for (std::size_t i = 1; i < reader.LineCount(); ++i) {
        reader.FieldsInto(i, ',', f);
        if (f.size() != EquipOptionManeger::kOptionSheetColumns) {
            report.Error(
                path, i,
                Log::Concat("option row has ", f.size(), " columns, needs ", EquipOptionManeger::kOptionSheetColumns));
            continue;
        }
        // An error here, where the item sheet only warns: the written code must equal the
        // position, so the row on line index 1 must say 0. A field that does not parse compares
        // unequal and fails too.
        if (TextUtil::ParseInt32(f[0]) != static_cast<int>(i - 1))
            report.Error(path, i, Log::Concat("row ", i - 1, " must hold option code ", i - 1));
        if (f[1] != "true" && f[1] != "false") report.Error(path, i, "Overlay must be \"true\" or \"false\"");
        for (std::size_t c : {3, 4, 5, 8})
            if (!TextUtil::ParseFloat(f[c]))
                report.Error(path, i, Log::Concat("column ", c, " \"", TextUtil::Escape(f[c]), "\" is not a number"));
    }
}

inline void CheckItemSheets(Report& report) {
    const std::vector<ItemRow> items = CheckItemSheet(report);
    CheckEquipSheet(report, items);
    CheckOptionSheet(report);
}

}  // namespace itemsheets

// Being inline, this is one object for the whole program even when several source files include
// the header.
inline const RegisterCheck kItemSheetsCheck{"item, equipment and option sheets", &itemsheets::CheckItemSheets};

}  // namespace datacheck
