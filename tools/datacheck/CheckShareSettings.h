/*
 * Runs the game's own parser over the share setting template and passes each message it collects
 * to the report; a missing template is only a warning and ends the check.
 */
#pragma once
// The share setting "settings/share": the store line's web address, read with
// the game's own reader.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/menus/home/ShareSettings.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace sharesettings {

inline void CheckShareSettings(Report& report) {
    using Kind = engine::Resources::Kind;
    if (!Exists(ShareSettings::ResourcePath, Kind::Template)) {
        report.FileWarning(ShareSettings::ResourcePath, "no share setting; the store line has no address");
        return;
    }
    std::vector<std::string> errors;
    if (const auto text = engine::Resources::Get().LoadText(ShareSettings::ResourcePath, Kind::Template))
        ShareSettings::Parse(*text, ShareSettings::ResourcePath, &errors);
    // A parser message may already begin with the path, and FileError gets the path as its own
    // argument, so a leading copy is cut off here; a message without it goes through unchanged.
    const std::string prefix = std::string(ShareSettings::ResourcePath) + ": ";
    for (const std::string& e : errors)
        report.FileError(ShareSettings::ResourcePath, e.rfind(prefix, 0) == 0 ? e.substr(prefix.size()) : e);
}

}  // namespace sharesettings

inline const RegisterCheck kShareSettingsCheck{"the share setting", &sharesettings::CheckShareSettings};

}  // namespace datacheck
