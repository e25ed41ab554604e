/*
 * Checks how locale names and the environment become a SystemLanguage, how Screen keeps its size
 * and orientation, and how the start settings feed both. Locale and Screen hold static state
 * shared by the whole process, so the tests that change it reset it, and a new test must do the
 * same. For the language, an override beats the preferred locales, which beat the environment.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/services/StartSettings.h"
#include "engine/input/ScreenSize.h"
#include "engine/services/Locale.h"
#include "engine/services/Screen.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

TEST(LocaleTest, LocaleNamesToLanguages) {
    // The cases fix the parsing rules: underscore and hyphen both separate, a suffix such as
    // .UTF-8 or @euro is ignored, and so is letter case. For Chinese the region or script picks
    // the variant, and a bare zh stays plain Chinese.
    struct Case {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ja", SystemLanguage::Japanese},
        {"ko_KR.eucKR", SystemLanguage::Korean},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans-CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"fr_FR@euro", SystemLanguage::French},
        {"de_DE", SystemLanguage::German},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"nl_NL", SystemLanguage::Unknown},
        {"JA_jp", SystemLanguage::Japanese},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::FromLocaleName(c.locale), c.language) << c.locale;
}

TEST(LocaleTest, EnvironmentOrderPreferredLocalesAndOverride) {
    std::map<std::string, std::string> env;
    Locale::Reset();
    // Reads env by reference, so each change below shows at the next call of Current, which must
    // therefore not cache its answer. A missing name gives null, as getenv does.
    Locale::SetEnvironmentReader([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(Locale::Current(), SystemLanguage::Unknown);
    env["LANG"] = "ko_KR.UTF-8";
    EXPECT_EQ(Locale::Current(), SystemLanguage::Korean);
    env["LC_MESSAGES"] = "ja_JP.UTF-8";
    EXPECT_EQ(Locale::Current(), SystemLanguage::Japanese);
    env["LC_ALL"] = "";  // empty counts as unset
    EXPECT_EQ(Locale::Current(), SystemLanguage::Japanese);
    // LC_ALL beats LC_MESSAGES, which beats LANG; all three are set by now.
    env["LC_ALL"] = "zh_TW.UTF-8";
    EXPECT_EQ(Locale::Current(), SystemLanguage::ChineseTraditional);
    Locale::SetPreferredLocales([] { return std::vector<std::string>{"en-GB", "ja"}; });
    EXPECT_EQ(Locale::Current(), SystemLanguage::English);
    // An empty list counts as no preference, so the answer falls back to LC_ALL.
    Locale::SetPreferredLocales([] { return std::vector<std::string>{}; });
    EXPECT_EQ(Locale::Current(), SystemLanguage::ChineseTraditional);
    Locale::SetOverride(SystemLanguage::Korean);
    EXPECT_EQ(Locale::Current(), SystemLanguage::Korean);
    // Drops the reader too, which refers to the local env and must not outlive it.
    Locale::Reset();
}

TEST(LocaleTest, LanguageOptionNames) {
    // Accepts short codes, language names in any case and locale names. An unknown name gives
    // nullopt here, where FromLocaleName gives Unknown, so a mistyped option can be told apart.
    struct Case {
        const char* name;
        std::optional<SystemLanguage> language;
    } cases[] = {
        {"EN", SystemLanguage::English},
        {"JP", SystemLanguage::Japanese},
        {"KOR", SystemLanguage::Korean},
        {"CHN", SystemLanguage::Chinese},
        {"CHNH", SystemLanguage::ChineseTraditional},
        {"japanese", SystemLanguage::Japanese},
        {"ChineseSimplified", SystemLanguage::ChineseSimplified},
        {"ja_JP", SystemLanguage::Japanese},
        {"klingon", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::FromName(c.name), c.language) << c.name;
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
}

TEST(ScreenTest, SizeOrientationAndResolution) {
    Screen::Reset(1280, 720);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(ScreenSize::Width(), 1280) << "one size for input, UI and the screen";
    EXPECT_FALSE(Screen::IsPortrait());
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::AutoRotation);

    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetAutorotateToLandscapeLeft(false);
    Screen::SetAutorotateToLandscapeRight(false);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    // Only the two landscape directions were switched off, so upside down is still allowed.
    // AutoRotation is a mode and not a direction to turn to, so the answer for it is false.
    EXPECT_TRUE(Screen::AutorotateTo(ScreenOrientation::PortraitUpsideDown));
    EXPECT_FALSE(Screen::AutorotateTo(ScreenOrientation::LandscapeLeft));
    EXPECT_FALSE(Screen::AutorotateTo(ScreenOrientation::AutoRotation));

    Screen::SetResolution(720, 1280, true);
    EXPECT_TRUE(Screen::IsPortrait());
    EXPECT_TRUE(Screen::FullScreen());
    Screen::SetResolution(720, 720, false);
    EXPECT_FALSE(Screen::IsPortrait()) << "square is not portrait";
    Screen::SetResolution(0, 100, false);
    // The width stays 720 from the call before.
    EXPECT_EQ(Screen::Width(), 720) << "a zero size is refused";

    // With a backend handler the request goes to the backend, which reports the size it got.
    int asked = 0;
    // The handler reports half of what was asked, so 1920 by 1080 becomes 960 by 540. A width of
    // 960 shows that the reported size is kept and not the requested one.
    Screen::SetResolutionHandler([&](int w, int h, bool) {
        ++asked;
        Screen::SetSize(w / 2, h / 2);
    });
    Screen::SetResolution(1920, 1080, false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Screen::Width(), 960);
    // The handler refers to the local counter, so it has to be gone before the test ends.
    Screen::Reset(1280, 720);
    Screen::SetResolution(1000, 500, false);
    EXPECT_EQ(Screen::Width(), 1000) << "Reset drops the handler";
    Screen::Reset(1280, 720);
}

TEST(ScreenTest, HeadlessInstallTakesTheStartSettings) {
    StartSettings opt;
    opt.screenWidth = 540;
    opt.screenHeight = 960;
    opt.lang = "JP";
    Engine engine;
    Services::InstallHeadless(engine, opt);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_TRUE(Screen::IsPortrait());
    EXPECT_EQ(Locale::Current(), SystemLanguage::Japanese);
    // Installing again without settings goes back to the default width, so nothing of the first
    // settings is carried over.
    Services::InstallHeadless(engine);
    EXPECT_EQ(Screen::Width(), 1280);
    // Clears the language for the tests that follow.
    Locale::Reset();
}

}  // namespace
}  // namespace engine
