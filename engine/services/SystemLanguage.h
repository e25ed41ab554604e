#pragma once

namespace engine {

// The user's language as the platform reports it. Chinese alone is the general
// value; the two scripts are separate values (zh_CN / zh_SG simplified,
// zh_TW / zh_HK / zh_MO traditional).
enum class SystemLanguage {
    Unknown,
    English,
    Japanese,
    Korean,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
};

// "English", "ChineseTraditional", ... as logs show it.
const char* SystemLanguageName(SystemLanguage language);

}  // namespace engine
