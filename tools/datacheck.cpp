// datacheck [assets folder]: loads every resource the way the game does and
// prints each problem as `file:line: message`. Exits 1 when any error was found,
// 2 when the folder cannot be used; warnings alone still exit 0.
//
// A new family of resources adds a header tools/datacheck/Check<Family>.h with
// its check function and one RegisterCheck, and one #include line below.
#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/datacheck/CheckAwards.h"
#include "tools/datacheck/CheckEffects.h"
#include "tools/datacheck/CheckEnemyData.h"
#include "tools/datacheck/CheckHeroine.h"
#include "tools/datacheck/CheckItemSheets.h"
#include "tools/datacheck/CheckMenuScripts.h"
#include "tools/datacheck/CheckShareSettings.h"
#include "tools/datacheck/CheckStageData.h"
#include "tools/datacheck/CheckStageLists.h"
#include "tools/datacheck/CheckTranslations.h"
#include "tools/datacheck/CheckTreasureSheets.h"
#include "tools/datacheck/DataCheck.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? std::filesystem::path(argv[1]) : engine::Resources::Get().Root();
    if (argc > 2 || (argc > 1 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help"))) {
        std::cerr << "usage: datacheck [assets folder]\n";
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::cerr << "datacheck: " << root.string() << " is not a folder\n";
        return 2;
    }
    // The checks report every problem themselves; the game's own warnings would
    // only say the same things again.
    engine::Log::SetEnabled(false);
    engine::Resources::Get().SetRoot(root);

    datacheck::Report report;
    for (const std::string& w : engine::Resources::Get().IndexWarnings()) report.FileError(root.string(), w);
    for (const datacheck::CheckEntry& check : datacheck::Checks()) check.run(report);

    for (const datacheck::Problem& p : report.Problems()) std::cout << p.text << "\n";
    std::cout << "datacheck: " << datacheck::Checks().size() << " checks, " << report.ErrorCount() << " errors, "
              << report.WarningCount() << " warnings\n";
    return report.ErrorCount() == 0 ? 0 : 1;
}
