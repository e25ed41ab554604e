#pragma once
// The rows of a data sheet: the lines after its header line, split at ','. A
// line feed after the last row leaves an empty last line; that is not a row (no
// ID follows it), so it is skipped with a warning for the sheet's author.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/resources/TextReader.h"

class DataSheet {
public:
    // Calls row(lineIndex, fields) for each row, in order.
    template <class RowFn>
    static void ForEachRow(const engine::TextReader& reader, RowFn&& row) {
        std::vector<std::string_view> fields;
        for (std::size_t i = 1; i < reader.LineCount(); ++i) {
            if (i + 1 == reader.LineCount() && reader.Line(i).empty()) {
                reader.Warn(i, "empty last line (the sheet should end right after its last row)");
                break;
            }
            reader.FieldsInto(i, ',', fields);
            row(i, fields);
        }
    }
};
