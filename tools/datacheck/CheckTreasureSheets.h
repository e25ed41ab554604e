/*
 * Gathers the item names once, then holds the fixed table, the random table and the drop table
 * against them. The random table has to come before the drop table, because its row count is the
 * limit for the "random/<n>" slots there. Each table is read in its own step, so a missing one is
 * reported and the others are still checked.
 */
#pragma once
// The three treasure tables, read with the item manager's own readers and held to
// what the rolls rely on: full rows, numbers where numbers belong, every slot an
// item of the item sheet, "none", a random-table row that exists, or (in the
// random table) a grade draw of an equipment item; and the drop-table rows the
// code asks for by number (the heal point's gift 63 to 67, the dummy box's 69).
#include <set>
#include <string>
#include <vector>

#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/data/DataSheet.h"
#include "game/data/ItemManeger.h"
#include "tools/datacheck/CheckItemSheets.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace treasuresheets {

using engine::Log;
namespace TextUtil = engine::TextUtil;

// Names come from column 11 of the item sheet. A row too short to have that column is left out, so
// a slot that names its item is reported as unknown.
inline std::set<std::string> ItemNames() {
    std::set<std::string> names;
    const engine::TextReader reader = engine::TextReader::FromResource(ItemManeger::kItemSheetPath);
    DataSheet::ForEachRow(reader, [&](std::size_t, const std::vector<std::string_view>& f) {
        if (f.size() > 11) names.emplace(f[11]);
    });
    return names;
}

// Checks the columns the parse-only reader defaults, then the slot texts.
inline void CheckSlotTable(Report& report, const char* path, const std::set<std::string>& items, bool randomTable,
                           std::size_t randomRows, std::size_t& rowsOut) {
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    // Set before the early return, so a missing table counts as zero rows. For the random table
    // this makes each "random/<n>" slot of the drop table an error too.
    rowsOut = 0;
    if (!reader.Loaded()) {
        report.FileError(path, "the treasure table is missing");
        return;
    }
    itemsheets::CheckLineEnds(report, path, reader);
    std::vector<std::string_view> f;
    // Starts at 1 to pass over the first line, as the loop over the fixed table does.
    for (std::size_t i = 1; i < reader.LineCount(); ++i) {
        reader.FieldsInto(i, ',', f);
        // Leaving the row here keeps the fixed column numbers below inside f.
        if (f.size() != ItemManeger::kBossTableColumns) {
            report.Error(path, i,
                         Log::Concat("row has ", f.size(), " columns, needs ", ItemManeger::kBossTableColumns));
            continue;
        }
        // The step is 2 up to column 16 and then 1, which visits 2, 4, 6, 8, 10, 12, 14, 16 and
        // 17.
        for (std::size_t c = 2; c <= 17; c += (c == 16 ? 1 : 2))
            if (!TextUtil::ParseFloat(f[c]))
                report.Error(path, i, Log::Concat("column ", c, " \"", TextUtil::Escape(f[c]), "\" is not a number"));
    }
    const std::vector<ItemManeger::BossItemCell> table = ItemManeger::ReadBossItemTable(reader);
    rowsOut = table.size();
    // Reports use r + 1 because table row 0 stands on the line after the skipped first one.
    for (std::size_t r = 0; r < table.size(); ++r) {
        for (const std::string& text : table[r].itemName) {
            const std::vector<std::string_view> parts = TextUtil::Split(text, '/');
            // Item names are tried before the draw forms, so an item whose name holds a slash is
            // still taken as an item.
            if (text == "none" || items.count(text)) continue;
            // Allowed outside the random table only; inside it the same text falls through to the
            // last error. With 6 random rows "random/5" passes and "random/6" does not.
            if (!randomTable && parts.size() == 2 && parts[0] == "random") {
                const auto n = TextUtil::ParseInt32(parts[1]);
                if (!n || *n < 0 || static_cast<std::size_t>(*n) >= randomRows)
                    report.Error(path, r + 1, Log::Concat("\"", text, "\" names no row of the random table"));
                continue;
            }
            // The four parts are the marker, an item, a mode and a chance. They are tested one by
            // one, so a single slot can give three errors.
            if (randomTable && parts.size() == 4 && parts[0] == "equipItemGradeChoice") {
                if (!items.count(std::string(parts[1])))
                    report.Error(path, r + 1, Log::Concat("\"", parts[1], "\" is no item of the item sheet"));
                if (parts[2] != "0" && parts[2] != "1")
                    report.Error(path, r + 1, Log::Concat("grade mode \"", parts[2], "\" is neither 0 nor 1"));
                if (!TextUtil::ParseFloat(parts[3]))
                    report.Error(path, r + 1, Log::Concat("grade chance \"", parts[3], "\" is not a number"));
                continue;
            }
            report.Error(path, r + 1, Log::Concat("slot \"", text, "\" is no item, \"none\" or a draw"));
        }
    }
}

inline void CheckTreasureSheets(Report& report) {
    const std::set<std::string> items = ItemNames();
    {
        const char* path = ItemManeger::kTreasureTablePath;
        const engine::TextReader reader = engine::TextReader::FromResource(path);
        if (!reader.Loaded()) {
            report.FileError(path, "the fixed treasure table is missing");
        } else {
            itemsheets::CheckLineEnds(report, path, reader);
            std::vector<std::string_view> f;
            for (std::size_t i = 1; i < reader.LineCount(); ++i) {
                reader.FieldsInto(i, ',', f);
                if (f.size() != ItemManeger::kTreasureTableColumns) {
                    report.Error(path, i, Log::Concat("row has ", f.size(), " columns, needs 10"));
                    continue;
                }
                // Columns 1 to 8 are slots and take plain items or "none"; the draw forms of the
                // other two tables are errors here.
                for (std::size_t c = 1; c <= 8; ++c)
                    if (f[c] != "none" && !items.count(std::string(f[c])))
                        report.Error(path, i, Log::Concat("\"", f[c], "\" is no item of the item sheet"));
                if (!TextUtil::ParseFloat(f[9])) report.Error(path, i, "the SP value is not a number");
            }
        }
    }
    std::size_t randomRows = 0, dropRows = 0;
    // The 0 is not used for this table, since the row limit is read in the drop table's branch
    // alone.
    CheckSlotTable(report, ItemManeger::kTreasureRandomTablePath, items, true, 0, randomRows);
    CheckSlotTable(report, ItemManeger::kTreasureBossTablePath, items, false, randomRows, dropRows);
    // Rows count from 0, so row 69 needs a table of 70.
    if (dropRows < 70)
        report.FileError(ItemManeger::kTreasureBossTablePath,
                         Log::Concat("the drop table needs rows 0 to 69 (heal-point gift, dummy box), has ", dropRows));
}

}  // namespace treasuresheets

// Registered before main runs, as a single entry for the program.
inline const RegisterCheck kTreasureSheetsCheck{"treasure tables", &treasuresheets::CheckTreasureSheets};

}  // namespace datacheck
