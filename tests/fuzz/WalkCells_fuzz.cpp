// The walked-cells map as the save holds it: any text is read into a whole
// 40 x 40 grid, as far as it goes, and written back as exactly one map; a map
// resized to a whole one keeps every character it had room for.
#include <string>

#include "game/stage/MiniMapManeger.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Add("empty", "");
    s.Add("unexplored", std::string(MiniMapManeger::kWalkCellCount, 'o'));
    std::string walked(MiniMapManeger::kWalkCellCount, 'o');
    walked.replace(MiniMapManeger::kSize * 3 + 6, 4, "rrrr");
    walked.replace(MiniMapManeger::kSize * 5 + 2, 3, "fff");
    s.Add("walked", walked);
    s.Add("short", "rrf");
    s.Add("long", walked + "rrff");
});
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    const std::string text = fuzz::Bytes(data, size);
    const MiniMapManeger::TextGrid grid = MiniMapManeger::WalkCellsFromString(text);
    const std::string back = MiniMapManeger::WalkCellsToString(grid);
    FUZZ_CHECK(back.size() == static_cast<std::size_t>(MiniMapManeger::kWalkCellCount), "not one whole map");
    const std::string resized = MiniMapManeger::WalkCellsResize(text);
    FUZZ_CHECK(resized == back, "the resize and the grid disagree");
    for (std::size_t i = 0; i < back.size(); ++i)
        FUZZ_CHECK(back[i] == (i < text.size() ? text[i] : 'o'), "a cell moved");
    return 0;
}
