#pragma once
// Where the system language comes from: an override (the --lang option),
// else the backend's preferred locales (the windowed backend asks the desktop),
// else the environment (LC_ALL, then LC_MESSAGES, then LANG; empty ones skipped).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/SystemLanguage.h"

namespace engine {

class Locale {
public:
    using PreferredLocales = std::function<std::vector<std::string>()>;
    using EnvironmentReader = std::function<const char*(const char*)>;

    static SystemLanguage Current();

    static void SetOverride(std::optional<SystemLanguage> language);
    static void SetPreferredLocales(PreferredLocales source);
    // Tests replace getenv.
    static void SetEnvironmentReader(EnvironmentReader reader);
    static void Reset();  // no override, no preferred locales, the real environment

    // "ja_JP.UTF-8", "zh-Hant-TW", "ko", "C" ... to a language; Unknown when not ours.
    static SystemLanguage FromLocaleName(std::string_view locale);
    static SystemLanguage FromEnvironment();
    // The --lang value: a language name ("Japanese"), a locale ("ja_JP") or the
    // game's short codes (EN, JP, KOR, CHN, CHNH); nullopt when not understood.
    static std::optional<SystemLanguage> FromName(std::string_view name);
};

}  // namespace engine
