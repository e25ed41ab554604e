#pragma once
// The heroine's content: her template for every armour (the parts and components
// her controller, camera and controls use, and the animator controller it names
// with every state, trigger and clip event of her combos), the weapon model for
// every weapon ID (a hit box and its timing marker), the combo slot tables and
// the flick thresholds. The same checks make the game refuse a play.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Template.h"
#include "game/player/FlickSettings.h"
#include "game/player/HeroineTemplateCheck.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace heroine {

using Kind = engine::Resources::Kind;

// Problems read "<resource>: <message>"; the report names the resource itself.
inline void Put(Report& report, std::string_view fallback, const std::string& problem) {
    const size_t colon = problem.find(": ");
    if (colon == std::string::npos) report.FileError(fallback, problem);
    else report.FileError(problem.substr(0, colon), problem.substr(colon + 2));
}

inline void CheckTemplates(Report& report, const std::vector<std::string>& paths, bool weapons) {
    for (const std::string& path : paths) {
        if (!Exists(path, Kind::Template)) {
            report.FileError(path, weapons ? "the weapon model is missing" : "the heroine template is missing");
            continue;
        }
        std::string error;
        const auto text = engine::Resources::Get().LoadText(path, Kind::Template);
        const auto t = text ? engine::Template::Parse(path, *text, error) : nullptr;
        if (!t) {
            report.FileError(path, error.empty() ? "unreadable" : error);
            continue;
        }
        for (const std::string& p : weapons ? HeroineTemplateCheck::Weapon(*t) : HeroineTemplateCheck::Heroine(*t))
            Put(report, path, p);
    }
}

inline void CheckHeroine(Report& report) {
    CheckTemplates(report, HeroineTemplateCheck::PlayHeroinePaths(), false);
    CheckTemplates(report, HeroineTemplateCheck::PlayWeaponPaths(), true);
    for (const std::string& p : HeroineTemplateCheck::ComboTables()) Put(report, "controller", p);
    if (Exists(FlickSettings::ResourcePath, Kind::Template)) {
        std::vector<std::string> errors;
        if (const auto text = engine::Resources::Get().LoadText(FlickSettings::ResourcePath, Kind::Template))
            FlickSettings::Parse(*text, FlickSettings::ResourcePath, &errors);
        for (const std::string& e : errors) Put(report, FlickSettings::ResourcePath, e);
    } else {
        report.FileWarning(FlickSettings::ResourcePath, "no flick thresholds; the detector's defaults apply");
    }
}

}  // namespace heroine

inline const RegisterCheck kHeroineCheck{"the heroine's templates, animator, weapons, combo tables and flick",
                                         &heroine::CheckHeroine};

}  // namespace datacheck
