/*
 * Turns comma-separated text into the fixed grid and answers cell lookups from it. The
 * constructors fill the grid with "o" first, so reading can stop at any point and leave valid
 * cells behind. The reader is kept afterwards so that later warnings can still name their source.
 */
#include "game/stage/StageMapData.h"

#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"

namespace {
const std::string kNothing = "o";
}  // namespace

StageMapData::StageMapData() {
    for (auto& column : cells_) column.fill(kNothing);
}

StageMapData::StageMapData(engine::TextReader reader) : reader_(std::move(reader)) {
    for (auto& column : cells_) column.fill(kNothing);
    if (!reader_.Loaded()) return;  // the resource index has said so already
    std::vector<std::string_view> fields;
    for (int y = 0; y < kSize; ++y) {
        if (!reader_.HasLine(static_cast<size_t>(y))) {
            reader_.Warn(static_cast<size_t>(y), engine::Log::Concat("the map has only ", reader_.LineCount(),
                                                                     " lines of 40; the rest reads as \"o\""));
            break;
        }
        reader_.FieldsInto(static_cast<size_t>(y), ',', fields);
        if (fields.size() < static_cast<size_t>(kSize))
            reader_.Warn(static_cast<size_t>(y),
                         engine::Log::Concat("the line has ", fields.size(), " cells of 40; the rest reads as \"o\""));
        // Cells past the fortieth are ignored. A line of 38 cells leaves x 38 and 39 at "o".
        for (int x = 0; x < kSize && x < static_cast<int>(fields.size()); ++x) {
            if (fields[x].empty()) {
                reader_.Warn(static_cast<size_t>(y), engine::Log::Concat("cell ", x, " is empty; read as \"o\""));
                continue;
            }
            cells_[x][y] = std::string(fields[x]);
        }
    }
}

// Joins the lines with newlines so generated maps pass through the same parsing and warnings as
// loaded ones.
StageMapData StageMapData::FromLines(const std::string& source, const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return StageMapData(engine::TextReader(source, std::move(text)));
}

// Returns a reference into the grid; copy the text if it must outlive a SetCell on that cell or
// the map itself.
const std::string& StageMapData::Cell(int x, int y) const { return InRange(x, y) ? cells_[x][y] : kNothing; }

// Positions outside the grid are ignored, and empty text becomes "o", so Cell never returns an
// empty string.
void StageMapData::SetCell(int x, int y, std::string text) {
    if (InRange(x, y)) cells_[x][y] = text.empty() ? kNothing : std::move(text);
}

void StageMapData::Warn(int x, int y, std::string_view message) const {
    reader_.Warn(static_cast<size_t>(y < 0 ? 0 : y), engine::Log::Concat("cell ", x, ": ", message));
}
