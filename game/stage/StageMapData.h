#pragma once
// One 40 x 40 map of a floor (the floor map or the object map): 40 lines of at
// least 40 comma-separated cells, read once into a grid indexed [x, y]. Whatever
// is missing - the whole resource, a line, cells at the end of a line - reads as
// "o" (nothing here), with one warning that names the resource and line, so the
// builder never has to think about short data.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/TextReader.h"

class StageMapData {
public:
    static constexpr int kSize = 40;

    // An all-"o" map with no source.
    StageMapData();
    // Reads the map from a text; `reader` keeps the resource name for warnings.
    explicit StageMapData(engine::TextReader reader);
    // The lines of a generated map (the random dungeon's), named `source` in warnings.
    static StageMapData FromLines(const std::string& source, const std::vector<std::string>& lines);

    static bool InRange(int x, int y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }
    // The cell text; "o" outside the grid.
    const std::string& Cell(int x, int y) const;
    // Replaces a cell (the builder turns a malformed cell into "o").
    void SetCell(int x, int y, std::string text);
    // Logs "resource:line: cell x: message" for cell (x, y).
    void Warn(int x, int y, std::string_view message) const;
    // Warnings logged while reading and since (for checkers and tests).
    size_t WarningCount() const { return reader_.WarningCount(); }
    const std::string& Source() const { return reader_.Path(); }

private:
    engine::TextReader reader_;
    std::array<std::array<std::string, kSize>, kSize> cells_;
};
