// Option settings: the keys with their defaults, the load's completion of a
// stored dictionary, the device language and the graphics switches.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessSettings.h"
#include "engine/services/Locale.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

using engine::Log;

// The list is built on the first call and shared after that. Its keys, spelled as they stand, are
// the ones stored in saves, so changing one would leave the stored setting unread under its old
// name. An empty third value means the load adds nothing when the key is missing;
// "ShoShortCutMenu" starts at 1 in a new game but at 0 in a save without it.
const std::vector<SaveManeger::OptionDefault>& SaveManeger::OptionDefaults() {
    // In the order a new game adds them.
    static const std::vector<OptionDefault> table = {
        {"SoundMaster", kSoundStepDefault, kSoundStepDefault, true},
        {"SoundBGM", kSoundStepDefault, kSoundStepDefault, true},
        {"SoungSE", kSoundStepDefault, kSoundStepDefault, true},
        {"SoundVOICE", kSoundStepDefault, kSoundStepDefault, true},
        {"EffectSetting", 0, std::nullopt, false},
        {"Shadow", 0, std::nullopt, false},
        {"Bloom", 0, std::nullopt, false},
        {"Antialiating", 0, std::nullopt, false},
        {"Motionblur", 0, std::nullopt, false},
        {"Country", 0, 0, false},  // both from the device language
        {"ControllerFlag", 0, 0, false},
        {"ShoShortCutMenu", 1, 0, false},
        {"GuideFlag", 0, 0, false},
        {"ScreenRotation", 0, 0, false},
        {"MapScale", 10, 10, false},
    };
    return table;
}

void SaveManeger::OptionSettingValueSet(std::string key, int val) { optionSettingValueDictionary[key] = val; }

// Looks up without inserting, since an entry made by a read would later pass for a stored setting.
// A stored -1 can't be told from a missing key.
int SaveManeger::OptionSettingValueRead(std::string key) {
    auto it = optionSettingValueDictionary.find(key);
    return it == optionSettingValueDictionary.end() ? -1 : it->second;
}

std::map<std::string, int> SaveManeger::OptionSettingNewGameValue() const {
    std::map<std::string, int> options;
    // The table's 0 for "Country" is not used here; the device language decides, so a Korean
    // device gives 2.
    for (const OptionDefault& o : OptionDefaults())
        options[o.key] = std::string_view(o.key) == "Country" ? CountryFromSystemLanguage() : o.newGame;
    return options;
}

void SaveManeger::OptionSettingLoadComplete() {
    auto& d = optionSettingValueDictionary;
    GameMaster* gm = gameMasterScript.Get();
    // Walks the table, not the dictionary, so stored keys the table doesn't know stay untouched.
    for (const OptionDefault& o : OptionDefaults()) {
        const std::string key = o.key;
        auto it = d.find(key);
        if (o.soundStep) {
            // A step outside the volume table (a damaged or hand-edited save,
            // negative ones included) would index past it.
            if (it == d.end()) {
                d[key] = kSoundStepDefault;
            } else if (it->second < 0 || it->second > kSoundStepMax) {
                Log::Warning("SaveManeger: option \"", key, "\" holds ", it->second, "; set to ", kSoundStepDefault);
                it->second = kSoundStepDefault;
            }
        } else if (key == "Country") {
            if (it == d.end()) {
                d[key] = GetInitCountry();
            } else {
                // Accepts 0 up to `kLanguageCount` - 1. The check comes before the hand-over
                // below, so the game master doesn't receive an out-of-range language.
                if (it->second < 0 || it->second >= kLanguageCount) {
                    Log::Warning("SaveManeger: option \"Country\" holds ", it->second, "; using the device language");
                    it->second = GetInitCountry();
                }
                if (gm) gm->country = it->second;
            }
        } else if (key == "MapScale") {
            if (it == d.end()) {
                d[key] = *o.loadAbsent;
            } else if (BlackBoard* bb = gameMasterBaclCoardScript.Get()) {
                // Stored in tenths: 10 gives a scale of 1.0 and 15 gives 1.5.
                bb->minimapScale = static_cast<float>(it->second) / 10.0f;
            }
        } else if (o.loadAbsent && it == d.end()) {
            // The graphics keys have no value for this case and stay missing;
            // `OptionSettingValueRead` then answers -1 and `EffectInitialize` takes that as off.
            d[key] = *o.loadAbsent;
        }
    }
}

// --- The device language -------------------------------------------------------------------

// English 0, Japanese 1, Korean 2, the general Chinese value 3; every other
// language, the two separate Chinese scripts included, starts in English.
// Language 4 is only ever chosen on the language board.
int SaveManeger::CountryFromSystemLanguage() {
    switch (engine::Locale::Current()) {
        case engine::SystemLanguage::Japanese: return 1;
        case engine::SystemLanguage::Korean: return 2;
        case engine::SystemLanguage::Chinese: return 3;
        default: return 0;
    }
}

// Same mapping with a log line, for a load that finds "Country" missing or out of range; a new
// game calls the mapping directly.
int SaveManeger::GetInitCountry() {
    Log::Info("初期言語 ", engine::SystemLanguageName(engine::Locale::Current()));
    return CountryFromSystemLanguage();
}
// --- Graphics switches ------------------------------------------------------------------------

void SaveManeger::EffectInitialize() {
    // A dictionary without a switch (older or damaged save) reads it as off.
    const auto value = [this](const char* key) {
        const int v = OptionSettingValueRead(key);
        return v == -1 ? 0 : v;
    };
    const int e = value("EffectSetting");
    PostProcessingSet(e);
    if (e == 0) {
        // Shadows belong to the light and are not masked by the post-processing switch, so they
        // need turning off here. The bloom, antialiasing and motion blur switches may keep earlier
        // values, which `ApplyGraphicsSwitches` hides.
        ShadowSet(0);
        return;
    }
    // The setters take 1 as on, so a stored 3 becomes 1 first; passed raw, it would give no
    // shadows and leave bloom as it was.
    ShadowSet(value("Shadow") != 0 ? 1 : 0);
    BloomEffectSet(value("Bloom") != 0 ? 1 : 0);
    AntialiatingEffectSet(0);
    MotionBlurEffectSet(0);
}

void SaveManeger::ShadowSet(int val) {
    if (val != 0 && val != 1) Log::Warning("SaveManeger: shadow type ", val, " is not 0 or 1; no shadows");
    graphicsSwitches.shadowType = val == 1 ? 1 : 0;
    ApplyGraphicsSwitches();
}

void SaveManeger::BloomEffectSet(int val) {
    // A value other than 0 or 1 keeps the current switch, unlike `ShadowSet`, which falls back to
    // none.
    if (val == 1) graphicsSwitches.bloom = true;
    if (val == 0) graphicsSwitches.bloom = false;
    ApplyGraphicsSwitches();
}

void SaveManeger::AntialiatingEffectSet(int val) {
    if (val == 1) graphicsSwitches.antialiasing = true;
    if (val == 0) graphicsSwitches.antialiasing = false;
    ApplyGraphicsSwitches();
}

void SaveManeger::MotionBlurEffectSet(int val) {
    if (val == 1) graphicsSwitches.motionBlur = true;
    if (val == 0) graphicsSwitches.motionBlur = false;
    ApplyGraphicsSwitches();
}

void SaveManeger::PostProcessingSet(int val) {
    graphicsSwitches.postProcessing = val != 0;
    ApplyGraphicsSwitches();
}

// Pushes the whole stored set, whichever switch changed, so a call made before the light or the
// engine exists loses nothing: the next call carries it over.
void SaveManeger::ApplyGraphicsSwitches() {
    if (engine::GameObject* lightObj = directionalLightObj.Get())
        if (auto* light = lightObj->GetComponent<engine::Light>())
            light->shadows = graphicsSwitches.shadowType == 1 ? engine::LightShadows::Hard : engine::LightShadows::None;
    if (!engine::Engine::HasCurrent()) return;
    // The profile keeps its own switches; with post-processing off none of them shows.
    engine::PostProcessSettings& post = engine::PostProcessSettings::Current();
    // With post-processing off, a bloom switch of true still gives `post.bloom` false, yet stays
    // true in `graphicsSwitches`; turning post-processing back on brings bloom back without
    // setting it again.
    const bool on = graphicsSwitches.postProcessing;
    post.bloom = on && graphicsSwitches.bloom;
    post.antialiasing = on && graphicsSwitches.antialiasing;
    post.motionBlur = on && graphicsSwitches.motionBlur;
}

bool SaveManeger::settingParaExchange(int val) { return val != 0; }
