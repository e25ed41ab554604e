/*
 * Decides the system language from an override, the backend's preferred locales or the
 * environment, in that order. The three sources sit in one shared state that the setters fill and
 * Reset replaces as a whole. Locale names from the backend and the environment both go through
 * FromLocaleName, while FromName reads a value typed by the user and tries it only after the short
 * codes and language names.
 */
#include "engine/services/Locale.h"

#include <cstdlib>

#include "engine/resources/TextUtil.h"

namespace engine {

const char* SystemLanguageName(SystemLanguage l) {
    switch (l) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
    }
    // Reached only by a value outside the cases above, so the caller gets a usable string for it
    // too.
    return "Unknown";
}

namespace {
struct LocaleState {
    std::optional<SystemLanguage> override;
    Locale::PreferredLocales preferred;
    Locale::EnvironmentReader env;
};
LocaleState& S() {
    static LocaleState state;
    return state;
}
const char* Env(const char* name) { return S().env ? S().env(name) : std::getenv(name); }
}  // namespace

void Locale::SetOverride(std::optional<SystemLanguage> language) { S().override = language; }
void Locale::SetPreferredLocales(PreferredLocales source) { S().preferred = std::move(source); }
void Locale::SetEnvironmentReader(EnvironmentReader reader) { S().env = std::move(reader); }
void Locale::Reset() { S() = LocaleState{}; }

SystemLanguage Locale::FromLocaleName(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier], or BCP 47 language[-Script][-REGION].
    const size_t cut = locale.find_first_of(".@");
    // Without a '.' or '@', cut is npos and the whole name is kept; "zh_TW.UTF-8" becomes "zh_tw".
    const std::string name = TextUtil::ToLowerAscii(locale.substr(0, cut));
    std::vector<std::string> parts;
    size_t at = 0;
    // The <= lets an empty name through once, so parts has at least one entry and parts[0] is
    // valid. "zh-hant-tw" splits into "zh", "hant" and "tw".
    while (at <= name.size()) {
        const size_t sep = name.find_first_of("_-", at);
        parts.push_back(name.substr(at, sep == std::string::npos ? std::string::npos : sep - at));
        if (sep == std::string::npos) break;
        at = sep + 1;
    }
    const std::string& lang = parts[0];
    if (lang == "en") return SystemLanguage::English;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "es") return SystemLanguage::Spanish;
    if (lang == "it") return SystemLanguage::Italian;
    if (lang == "pt") return SystemLanguage::Portuguese;
    if (lang == "ru") return SystemLanguage::Russian;
    if (lang != "zh") return SystemLanguage::Unknown;
    // The first part recognised from the left wins, so a script written before a region decides:
    // "zh-Hans-HK" is simplified although "hk" alone means traditional.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
        if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
}

SystemLanguage Locale::FromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = Env(var);
        // The first variable that is not empty settles it, even when its language is Unknown: with
        // LC_ALL=C, LANG is not consulted.
        if (v && *v) return FromLocaleName(v);
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Locale::Current() {
    if (S().override) return *S().override;
    if (S().preferred) {
        const std::vector<std::string> locales = S().preferred();
        // Only the first preferred locale counts. If it is Unknown, that is the answer; the
        // environment is asked only when the list is empty.
        if (!locales.empty()) return FromLocaleName(locales.front());
    }
    return FromEnvironment();
}

std::optional<SystemLanguage> Locale::FromName(std::string_view name) {
    const std::string n = TextUtil::ToLowerAscii(name);
    if (n.empty()) return std::nullopt;
    // The game's own language codes first.
    if (n == "en") return SystemLanguage::English;
    // FromLocaleName does not know this code or the three after it, so without these tests they
    // would end as nullopt.
    if (n == "jp") return SystemLanguage::Japanese;
    if (n == "kor") return SystemLanguage::Korean;
    if (n == "chn") return SystemLanguage::Chinese;
    if (n == "chnh") return SystemLanguage::ChineseTraditional;
    // Russian is taken as the highest value; a language numbered after it would not be found by
    // name until this bound moves.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Russian); ++i) {
        const auto l = static_cast<SystemLanguage>(i);
        if (TextUtil::EqualsIgnoreCase(n, SystemLanguageName(l))) return l;
    }
    // Locale forms such as "ja_JP" come last, and an Unknown result becomes nullopt so the caller
    // can tell that the value was not understood.
    const SystemLanguage fromLocale = FromLocaleName(n);
    if (fromLocale != SystemLanguage::Unknown) return fromLocale;
    return std::nullopt;
}

}  // namespace engine
