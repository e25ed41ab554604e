#pragma once
// The translation sheet: five texts a row (EN, JP, KOR, CHN, CHNH), keyed by the
// JP text. The game ignores fields after the fifth, so a row with more is most
// likely two rows run together, the second of them lost.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/TextReader.h"
#include "game/data/TranslattionManeger.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

inline void CheckTranslations(Report& report) {
    const engine::TextReader tr = engine::TextReader::FromResource(TranslattionManeger::kSheetPath);
    if (!tr.Loaded()) {
        report.FileError(TranslattionManeger::kSheetPath, "the translation sheet is missing");
        return;
    }
    std::map<std::string, std::size_t, std::less<>> firstRow;
    std::vector<std::string_view> f;
    for (std::size_t i = 0; i < tr.LineCount(); ++i) {
        tr.FieldsInto(i, ',', f);
        if (f.size() == 1 && f[0].empty()) continue;  // the empty line after the last line feed
        if (f.size() != 5) {
            report.Warning(TranslattionManeger::kSheetPath, i,
                           engine::Log::Concat(f.size(), " fields where a row has 5 (EN, JP, KOR, CHN, CHNH)"));
            if (f.size() < 5) continue;
        }
        const auto [it, added] = firstRow.emplace(std::string(f[1]), i);
        if (!added)
            report.Warning(TranslattionManeger::kSheetPath, i,
                           engine::Log::Concat("the text \"", f[1], "\" is listed twice (first on line ",
                                               it->second + 1, "); the first row stays"));
    }
}

inline const RegisterCheck kTranslationCheck{"translation sheet", &CheckTranslations};

}  // namespace datacheck
