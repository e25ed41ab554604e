// The enemy action table reader on any text. Besides not crashing it must
// answer rightly: always 420 cells; a refused row leaves its four cells empty;
// every row it keeps names a known command whose argument fits; a table it
// calls whole kept every row; and it reads the same text the same way twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/TextReader.h"
#include "game/enemy/EnemyActionTable.h"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::TextReader reader("text/fuzz", text);
    std::vector<std::string> cells;
    std::vector<EnemyActionTable::Problem> problems;
    const bool whole = EnemyActionTable::Parse(reader, cells, problems);
    Require(cells.size() == static_cast<std::size_t>(EnemyActionTable::kCells));

    bool anyError = false;
    for (const EnemyActionTable::Problem& p : problems) {
        Require(p.line < reader.LineCount() || reader.LineCount() == 0);
        anyError = anyError || p.error;
    }
    Require(whole == !anyError);
    for (int row = 0; row < EnemyActionTable::kRows; ++row) {
        const std::string* c = &cells[static_cast<std::size_t>(row * EnemyActionTable::kFields)];
        const bool kept = !(c[0].empty() && c[1].empty() && c[2].empty() && c[3].empty());
        if (!kept) continue;
        const auto command = EnemyActionTable::FindCommand(c[2]);
        Require(command.has_value());
        Require(!EnemyActionTable::ArgumentProblem(*command, c[3]).has_value());
    }

    std::vector<std::string> again;
    std::vector<EnemyActionTable::Problem> problemsAgain;
    Require(EnemyActionTable::Parse(reader, again, problemsAgain) == whole);
    Require(again == cells && problemsAgain.size() == problems.size());
    return 0;
}
