/*
 * Checks how option values reach the parts of the game that use them: the language number and map
 * scale on the hub, and the graphics switches, light and post-processing settings. Most tests
 * settle a new game first, then replace the whole option dictionary and call the step under test
 * directly. That makes each table row independent of what was saved. Values are set to a known
 * mark before each call, so that an untouched field can be told from one written again.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/PostProcessSettings.h"
#include "tests/game/data/SaveManegerFixture.h"

namespace savetest {
namespace {

using SaveManegerOptions = SaveManegerFixture;
using Options = std::map<std::string, int>;

// Only Japanese, Korean and plain Chinese have numbers of their own; every other language listed
// here, including the two specific Chinese ones, falls back to 0, the number of English.
TEST_F(SaveManegerOptions, LanguageOfTheDevice) {
    StartAndSettle();
    const std::pair<engine::SystemLanguage, int> cases[] = {
        {engine::SystemLanguage::Japanese, 1},
        {engine::SystemLanguage::English, 0},
        {engine::SystemLanguage::Korean, 2},
        {engine::SystemLanguage::Chinese, 3},
        {engine::SystemLanguage::ChineseSimplified, 0},
        {engine::SystemLanguage::ChineseTraditional, 0},
        {engine::SystemLanguage::French, 0},
        {engine::SystemLanguage::Unknown, 0},
    };
    for (const auto& [language, country] : cases) {
        engine::Locale::SetOverride(language);
        EXPECT_EQ(save->GetInitCountry(), country) << engine::SystemLanguageName(language);
    }
}

TEST_F(SaveManegerOptions, NewGameSetsTheLanguageAndTheMapScale) {
    // The language must be overridden before the start, because the new game stores the device's
    // language then and passes it to the hub.
    engine::Locale::SetOverride(engine::SystemLanguage::Korean);
    StartAndSettle();
    EXPECT_EQ(save->OptionSettingValueRead("Country"), 2);
    EXPECT_EQ(gameMaster->country, 2);
    EXPECT_FLOAT_EQ(board->minimapScale, 1.0f);
    // A new game starts with this at 1, whereas completing a stored dictionary that lacks the key
    // fills in 0.
    EXPECT_EQ(save->OptionSettingValueRead("ShoShortCutMenu"), 1);
    // -1 stands for a key that is not in the dictionary; the absence checks of the next test rely
    // on it.
    EXPECT_EQ(save->OptionSettingValueRead("NoSuchOption"), -1);
}

// The load's completion of a stored dictionary, case by case.
TEST_F(SaveManegerOptions, LoadCompletesAStoredDictionary) {
    StartAndSettle();
    struct Case {
        const char* name;
        Options stored;
        Options expected;                 // these keys must hold these values afterwards
        std::vector<std::string> absent;  // and these must still be absent
        float minimapScale;               // after the completion; 0.25 means untouched
        int country;                      // GameMaster.country afterwards; 2 means untouched
    };
    // Sound steps from 0 to 10 are valid, and 12, -3 or a missing step becomes 7. The map scale is
    // stored in tenths, so 15 gives 1.5, but a missing one is only added as 10 and the board keeps
    // its 0.25. The language differs in the same way: a missing one is stored as the device's 1
    // without reaching the hub, while an invalid 9 is replaced by 1 and does reach it.
    const Case cases[] = {
        {"sound step above 10", {{"SoundBGM", 12}}, {{"SoundBGM", 7}}, {}, 0.25f, 2},
        {"sound step of 10 stays", {{"SoundBGM", 10}}, {{"SoundBGM", 10}}, {}, 0.25f, 2},
        {"negative sound step",
         {{"SoundMaster", -3}, {"SoungSE", -1}},
         {{"SoundMaster", 7}, {"SoungSE", 7}},
         {},
         0.25f,
         2},
        {"absent sound steps",
         {},
         {{"SoundMaster", 7}, {"SoundBGM", 7}, {"SoungSE", 7}, {"SoundVOICE", 7}},
         {},
         0.25f,
         2},
        {"absent shortcut menu loads hidden",
         {},
         {{"ShoShortCutMenu", 0}, {"ControllerFlag", 0}, {"GuideFlag", 0}, {"ScreenRotation", 0}},
         {},
         0.25f,
         2},
        {"absent map scale", {}, {{"MapScale", 10}}, {}, 0.25f, 2},
        {"stored map scale", {{"MapScale", 15}}, {{"MapScale", 15}}, {}, 1.5f, 2},
        {"absent language: the device's, hub untouched", {}, {{"Country", 1}}, {}, 0.25f, 2},
        {"stored language reaches the hub", {{"Country", 3}}, {{"Country", 3}}, {}, 0.25f, 3},
        {"language outside the sheet", {{"Country", 9}}, {{"Country", 1}}, {}, 0.25f, 1},
        {"graphics switches are not added",
         {},
         {},
         {"EffectSetting", "Shadow", "Bloom", "Antialiating", "Motionblur"},
         0.25f,
         2},
        {"other values are kept as stored",
         {{"ControllerFlag", 3}, {"Shadow", 5}},
         {{"ControllerFlag", 3}, {"Shadow", 5}},
         {},
         0.25f,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save->optionSettingValueDictionary = c.stored;
        // Both marks are set again for each case, since the case before may have changed them. The
        // fixture's device is Japanese, number 1, so a 2 left on the hub cannot have come from the
        // device.
        board->minimapScale = 0.25f;
        gameMaster->country = 2;
        save->OptionSettingLoadComplete();
        for (const auto& [key, value] : c.expected) EXPECT_EQ(save->OptionSettingValueRead(key), value) << key;
        for (const std::string& key : c.absent) EXPECT_EQ(save->OptionSettingValueRead(key), -1) << key;
        EXPECT_FLOAT_EQ(board->minimapScale, c.minimapScale);
        EXPECT_EQ(gameMaster->country, c.country);
    }
}

TEST_F(SaveManegerOptions, GraphicsOptionsSetTheSwitches) {
    StartAndSettle();
    engine::GameObject* lightObj = engine->world().CreateGameObject("Directional Light");
    auto* light = lightObj->AddComponent<engine::Light>();
    // The manager reaches the light through this object, so it has to be set before the switches
    // are applied.
    save->directionalLightObj = lightObj;
    struct Case {
        Options options;
        bool post;
        int shadow;
        bool bloom;
    };
    // EffectSetting is the master switch: at 0 it turns shadows and bloom off even though both are
    // stored as 1. At 1 they follow their own values.
    const Case cases[] = {
        {{{"EffectSetting", 0}, {"Shadow", 1}, {"Bloom", 1}}, false, 0, false},
        {{{"EffectSetting", 1}, {"Shadow", 1}, {"Bloom", 0}, {"Antialiating", 1}, {"Motionblur", 1}}, true, 1, false},
        {{{"EffectSetting", 1}, {"Shadow", 0}, {"Bloom", 1}}, true, 0, true},
        // An older dictionary without the switches: everything off.
        {{}, false, 0, false},
    };
    for (const Case& c : cases) {
        // Antialiasing and motion blur start out true, so the checks below see them being cleared
        // and not merely left at a default.
        save->graphicsSwitches = {};
        save->graphicsSwitches.antialiasing = true;
        save->graphicsSwitches.motionBlur = true;
        save->optionSettingValueDictionary = c.options;
        save->EffectInitialize();
        EXPECT_EQ(save->graphicsSwitches.postProcessing, c.post);
        EXPECT_EQ(save->graphicsSwitches.shadowType, c.shadow);
        EXPECT_EQ(save->graphicsSwitches.bloom, c.bloom);
        EXPECT_EQ(light->shadows, c.shadow ? engine::LightShadows::Hard : engine::LightShadows::None);
        const engine::PostProcessSettings& post = engine::PostProcessSettings::Current();
        EXPECT_EQ(post.bloom, c.post && c.bloom);
        // These two stay off in the rendering settings in every case, even in the second one,
        // where the stored options ask for both with 1.
        EXPECT_FALSE(post.antialiasing);
        EXPECT_FALSE(post.motionBlur);
        // The manager's own two switches are checked only when post-processing is on; with it off,
        // just the rendering settings are held to false.
        if (c.post) {
            EXPECT_FALSE(save->graphicsSwitches.antialiasing);
            EXPECT_FALSE(save->graphicsSwitches.motionBlur);
        }
    }
}

}  // namespace
}  // namespace savetest
