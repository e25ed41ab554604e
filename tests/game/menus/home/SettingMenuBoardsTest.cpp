// The settings pages of the real main scene: every control stores its setting
// in the option dictionary at once, the setting takes effect where it acts, and
// a full save write carries it into the next run.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/services/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/home/SettingMenuEffectBoard.h"
#include "game/menus/home/SettingMenuLanguageSelectBoard.h"
#include "game/menus/home/SettingMenuOtherSettingBoard.h"
#include "game/menus/home/SettingMenuSoundVolumeBoard.h"
#include "game/menus/home/TopSettingButtonGear.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Works the settings pages through their own sliders and toggles and follows each value to three
// places: the option store, the object it acts on, and the store of the next run. A test starts
// with Top, which boots the scene, reaches the top menu and fetches the managers; it then opens a
// page, finds its board with Board and the board's controls with Control. ExpectStoredAfterWrite
// boots a second time and does not renew ui, hub and save, so it comes last, and whatever is
// checked after it is fetched anew with On.
class SettingMenuBoardsTest : public gametest::MainSceneTest {
protected:
    void Top() {
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        ui = On<UIManeger>("UIManeger");
        hub = On<GameMaster>("GameMaster");
        save = On<SaveManeger>("SaveManeger");
        ASSERT_TRUE(ui && hub && save);
    }
    template <typename T>
    T* Board() const {
        // Ends on the last board found, or on null when the page has none, which the callers
        // assert against.
        T* found = nullptr;
        for (T* b : engine->world().FindObjectsOfType<T>()) found = b;
        return found;
    }
    template <typename C>
    static C* Control(engine::Component* board, const char* name) {
        // A missing board, child or component gives null, so a renamed control shows up in the
        // caller's assertion.
        engine::Transform* t = board ? board->transform()->Find(name) : nullptr;
        return t ? t->gameObject()->GetComponent<C>() : nullptr;
    }
    // After a full write, the next run reads `key` as `value`.
    void ExpectStoredAfterWrite(const std::vector<std::pair<std::string, int>>& expected) {
        // The write runs over several frames, so it is stepped until its flag is set, at most 120
        // frames, before the next boot; booting sooner could read an unfinished save.
        save->SaveDataWrite();
        for (int i = 0; i < 120 && !save->saveDataCompleteFlag; ++i) Step();
        Boot();
        auto* next = On<SaveManeger>("SaveManeger");
        ASSERT_TRUE(next);
        // Loading takes frames as well. Should the limit run out, the comparisons below report the
        // values that did not arrive.
        for (int i = 0; i < 300 && !next->loadCompleteFlag; ++i) Step();
        for (const auto& [key, value] : expected) EXPECT_EQ(next->OptionSettingValueRead(key), value) << key;
    }

    UIManeger* ui = nullptr;
    GameMaster* hub = nullptr;
    SaveManeger* save = nullptr;
};

TEST_F(SettingMenuBoardsTest, PageOneSlidersAndLanguageReachTheMixerTheLanguageAndTheStore) {
    Top();
    save->saveDataCompleteFlag = false;  // a write under way: the page waits for it
    ui->SettingMenuInit();
    Step(3);
    EXPECT_NE(ui->nowMenuNumber, 21);
    // Page one was asked for above and is not asked for again: the waiting request goes through by
    // itself once the flag is set.
    save->saveDataCompleteFlag = true;
    Step(2);
    EXPECT_EQ(ui->nowMenuNumber, 21);
    auto* sound = Board<SettingMenuSoundVolumeBoard>();
    auto* language = Board<SettingMenuLanguageSelectBoard>();
    ASSERT_TRUE(sound && language);
    auto* master = Control<engine::Slider>(sound, SettingMenuSoundVolumeBoard::kMasterName);
    auto* bgm = Control<engine::Slider>(sound, SettingMenuSoundVolumeBoard::kBgmName);
    ASSERT_TRUE(master && bgm);
    // The page opens with the slider on the stored step.
    EXPECT_FLOAT_EQ(master->value(), static_cast<float>(save->OptionSettingValueRead("SoundMaster")));

    // Within the first half second a moved slider changes nothing.
    const int before = save->OptionSettingValueRead("SoundMaster");
    master->SetValue(2);
    EXPECT_EQ(save->OptionSettingValueRead("SoundMaster"), before);
    Run(0.6);
    // Another value than the ignored 2, so a stored 3 can only come from this move.
    master->SetValue(3);
    EXPECT_EQ(save->OptionSettingValueRead("SoundMaster"), 3);
    auto* audio = On<AudioManeger>("AudioManeger");
    ASSERT_TRUE(audio);
    // The stored step is an index into the volume table, and the mixer gets the table's entry,
    // here the one for step 3.
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), AudioManeger::soundVolumeTable[3]);
    // The handlers are called directly to pass values between and beyond the steps: 7.9 is stored
    // as 7, and a billion is held to the last step, which the read after the relaunch shows to be
    // 10.
    sound->OnChangeBGM(7.9f);
    EXPECT_EQ(save->OptionSettingValueRead("SoundBGM"), 7) << "a step is truncated";
    sound->OnChangeSE(1e9f);
    // The key is spelled this way in the store; reading it under another spelling would miss the
    // value.
    EXPECT_EQ(save->OptionSettingValueRead("SoungSE"), SaveManeger::kSoundStepMax) << "never past the table";
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), AudioManeger::soundVolumeTable[7]);

    auto* korean = Control<engine::Toggle>(language, "KoreaToggle");
    ASSERT_TRUE(korean);
    korean->SetIsOn(true);
    // The choice goes to the running game and to the store together, and both must hold the same
    // number.
    EXPECT_EQ(hub->country, 2);
    EXPECT_EQ(save->OptionSettingValueRead("Country"), 2);
    auto* chinese = Control<engine::Toggle>(language, "ChinaToggleH");
    ASSERT_TRUE(chinese);
    chinese->SetIsOn(true);
    EXPECT_EQ(hub->country, 4);
    // Choosing a language switches the one before it off, so the page never shows both of these.
    EXPECT_FALSE(korean->isOn()) << "one language at a time";

    // The last choices count: Country is 4, since the second toggle replaced the 2 of the first.
    ExpectStoredAfterWrite({{"SoundMaster", 3}, {"SoundBGM", 7}, {"SoungSE", 10}, {"Country", 4}});
    EXPECT_EQ(On<GameMaster>("GameMaster")->country, 4);
}

TEST_F(SettingMenuBoardsTest, PageTwoSwitchesMapScaleRotationAndLayout) {
    Top();
    // A wide screen, so that choosing portrait below contradicts how the screen lies. The screen's
    // state is static and outlives the test, so the last line resets it for the tests that follow.
    engine::Screen::Reset(1280, 720);
    ui->SettingMenuEffectSettingInit();
    Step(2);
    EXPECT_EQ(ui->nowMenuNumber, 22);
    auto* effect = Board<SettingMenuEffectBoard>();
    auto* other = Board<SettingMenuOtherSettingBoard>();
    ASSERT_TRUE(effect && other);

    auto* master = Control<engine::Toggle>(effect, "EffectSettingSwitch");
    auto* shadow = Control<engine::Toggle>(effect, "ShadowSwitch");
    // The same child carries the toggle and the group that greys it, hence the same name twice.
    auto* shadowGroup = Control<engine::CanvasGroup>(effect, "ShadowSwitch");
    ASSERT_TRUE(master && shadow && shadowGroup);
    master->SetIsOn(true);
    EXPECT_EQ(save->OptionSettingValueRead("EffectSetting"), 1);
    EXPECT_FLOAT_EQ(shadowGroup->alpha, 1.0f);
    shadow->SetIsOn(true);
    EXPECT_EQ(save->OptionSettingValueRead("Shadow"), 1);
    // Turning the main switch off greys the ones under it but leaves their stored values alone, so
    // turning it on again brings the earlier choice back.
    master->SetIsOn(false);
    EXPECT_EQ(save->OptionSettingValueRead("EffectSetting"), 0);
    EXPECT_FLOAT_EQ(shadowGroup->alpha, SettingMenuEffectBoard::kGreyAlpha);
    EXPECT_FALSE(shadowGroup->interactable);
    EXPECT_EQ(save->OptionSettingValueRead("Shadow"), 1) << "a greyed switch keeps its value";
    master->SetIsOn(true);
    EXPECT_TRUE(shadowGroup->interactable);

    auto* map = Control<engine::Slider>(effect, SettingMenuEffectBoard::kMapScaleName);
    ASSERT_TRUE(map);
    // The slider counts in tenths: 15 is stored as it is and reaches the map as a scale of 1.5.
    map->SetValue(15);
    EXPECT_EQ(save->OptionSettingValueRead("MapScale"), 15);
    EXPECT_FLOAT_EQ(On<BlackBoard>("GameMaster")->minimapScale, 1.5f);

    // Portrait while the screen lies wide: then only the two portrait ways.
    auto* portrait = Control<engine::Toggle>(other, "ScreenRotationPortraitToggle");
    auto* twoRight = Control<engine::Toggle>(other, "ControllerTwoHandsRightToggle");
    auto* shortcut = Control<engine::Toggle>(other, "ShortCutMenuToggle");
    ASSERT_TRUE(portrait && twoRight && shortcut);
    portrait->SetIsOn(true);
    EXPECT_EQ(save->OptionSettingValueRead("ScreenRotation"), 1);
    using engine::ScreenOrientation;
    EXPECT_TRUE(engine::Screen::AutorotateTo(ScreenOrientation::Portrait));
    EXPECT_TRUE(engine::Screen::AutorotateTo(ScreenOrientation::PortraitUpsideDown));
    EXPECT_FALSE(engine::Screen::AutorotateTo(ScreenOrientation::LandscapeLeft));
    EXPECT_FALSE(engine::Screen::AutorotateTo(ScreenOrientation::LandscapeRight));
    // The choice narrows the directions the screen may turn to; the orientation itself stays
    // automatic and is not pinned to one.
    EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::AutoRotation);
    twoRight->SetIsOn(true);
    EXPECT_EQ(save->OptionSettingValueRead("ControllerFlag"), 3);
    shortcut->SetIsOn(false);
    EXPECT_EQ(save->OptionSettingValueRead("ShoShortCutMenu"), 0);

    // EffectSetting is 1 because the main switch was turned on again above, and Shadow is still 1
    // after its spell of being greyed.
    ExpectStoredAfterWrite({{"EffectSetting", 1},
                            {"Shadow", 1},
                            {"MapScale", 15},
                            {"ScreenRotation", 1},
                            {"ControllerFlag", 3},
                            {"ShoShortCutMenu", 0}});
    // Read from the new run's object: the stored 15 has to be turned into the map's scale again
    // when the game loads, with no settings page open.
    EXPECT_FLOAT_EQ(On<BlackBoard>("GameMaster")->minimapScale, 1.5f);
    engine::Screen::Reset(1280, 720);
}

TEST_F(SettingMenuBoardsTest, BoardsShowTheStoredSettingsAndLeaveStrangeValuesAsPlaced) {
    Top();
    // The store is filled before the page opens, because the boards take their state from it then.
    // 2 is a real layout; 7 matches none of the three rotation toggles, so all three must stay
    // off.
    save->OptionSettingValueSet("ControllerFlag", 2);
    save->OptionSettingValueSet("ScreenRotation", 7);
    save->OptionSettingValueSet("EffectSetting", 0);
    save->OptionSettingValueSet("Bloom", 1);
    // No language toggle stands for 9. Page one, opened further down, has to show every one of
    // them off and not fall back on a first entry.
    hub->country = 9;
    ui->SettingMenuEffectSettingInit();
    Step(2);
    auto* other = Board<SettingMenuOtherSettingBoard>();
    auto* effect = Board<SettingMenuEffectBoard>();
    ASSERT_TRUE(other && effect);
    EXPECT_TRUE(Control<engine::Toggle>(other, "ControllerTwoHandsLeftToggle")->isOn());
    for (const char* n : {"ScreenRotationFreeToggle", "ScreenRotationPortraitToggle", "ScreenRotationLandscapeToggle"})
        EXPECT_FALSE(Control<engine::Toggle>(other, n)->isOn()) << n;
    EXPECT_TRUE(Control<engine::Toggle>(effect, "BloomSwitch")->isOn());
    // Bloom is stored as 1 under a main switch of 0: its toggle still shows on, but it cannot be
    // used.
    EXPECT_FALSE(Control<engine::CanvasGroup>(effect, "BloomSwitch")->interactable);
    EXPECT_EQ(save->OptionSettingValueRead("ScreenRotation"), 7) << "showing a page stores nothing";

    ui->SettingMenuInit();
    Step(2);
    auto* language = Board<SettingMenuLanguageSelectBoard>();
    ASSERT_TRUE(language);
    for (const char* n : SettingMenuLanguageSelectBoard::kToggleNames)
        EXPECT_FALSE(Control<engine::Toggle>(language, n)->isOn()) << n;
}

TEST_F(SettingMenuBoardsTest, PauseSoundPageStoresAndLeavesTheMixerUntilPlayResumes) {
    Top();
    auto* audio = On<AudioManeger>("AudioManeger");
    ASSERT_TRUE(audio);
    Run(1.0);  // the title's fade-in of the master volume is over
    // Taken once the fade has ended; while it ran, the level would change by itself and the
    // comparison below would mean nothing.
    const float level = audio->MixerLevel("MasterVolume");
    hub->pauseFlag = true;
    // The pause menu has its own set of parts: they are read by name first and then set up.
    ui->MenuPartsRead("SettingMenuTopMenuPause");
    ui->MenuPartsInit();
    Step(2);
    auto* sound = Board<SettingMenuSoundVolumeBoard>();
    ASSERT_TRUE(sound);
    // Elsewhere the first half second of slider moves is ignored. Here the flag is already set
    // after two frames, so the slider can be moved without waiting.
    EXPECT_TRUE(sound->initFlag) << "no guard while paused";
    Control<engine::Slider>(sound, SettingMenuSoundVolumeBoard::kMasterName)->SetValue(1);
    EXPECT_EQ(save->OptionSettingValueRead("SoundMaster"), 1);
    Step();
    // One frame later the mixer still has its old level, although the store already holds the new
    // step.
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), level);
    hub->pauseFlag = false;
}

// The first run's questions: each answer stores its setting and runs its follow-up menu.
TEST_F(SettingMenuBoardsTest, FirstStartAnswersStoreTheirSettings) {
    Top();
    // Each answer by the name its button calls.
    struct Case {
        // Sent by name, as a button would do it; the assertion in the loop fails when no component
        // on the object answers to it.
        const char* op;
        const char* key;
        int value;
    };
    // The order matters: each key passes through other values before its 0 (ScreenRotation 1, 2, 0
    // and ControllerFlag 1, 2, 3, 0), so the zeros are seen to overwrite something. Those last
    // rows are also what the save must hold at the end.
    const Case cases[] = {
        {"PortraitScreenRotaion", "ScreenRotation", 1},        {"LandscapeScreenRotaion", "ScreenRotation", 2},
        {"ControllerSelectMenuStart", "ScreenRotation", 0},    {"ControllerSelectSingleLeft", "ControllerFlag", 1},
        {"ControllerSelectTwoHandsLeft", "ControllerFlag", 2}, {"ControllerSelectTwoHandsRight", "ControllerFlag", 3},
        {"ControllerSelectSingleRight", "ControllerFlag", 0},
    };
    const int number = ui->nowMenuNumber;
    for (const Case& c : cases) {
        ASSERT_TRUE(ui->gameObject()->SendMessage(c.op)) << c.op;
        Step();
        EXPECT_EQ(save->OptionSettingValueRead(c.key), c.value) << c.key;
        EXPECT_EQ(ui->nowMenuNumber, number) << "the first-start menus keep the menu number";
    }
    // The last answer leads on to a question, whose board must now be showing.
    EXPECT_NE(ui->FindShownPart("YesNoBoard"), nullptr);
    ExpectStoredAfterWrite({{"ScreenRotation", 0}, {"ControllerFlag", 0}});
}

TEST_F(SettingMenuBoardsTest, SettingsGearTicksFortyFiveDegreesPerCycle) {
    Top();
    engine::GameObject* o = engine->world().CreateGameObject("Gear");
    o->AddComponent<TopSettingButtonGear>();
    // One frame lets the component start before its angle is taken as the reference.
    Step();
    const float start = o->transform()->LocalEulerAngles().z;
    // Two cycles of 1.045 s and a little over, so the second tick is finished and a third has
    // hardly begun.
    Run(2 * 1.045 + 0.02);
    // Euler angles wrap at 360, so the difference can come out negative: from 350 to 80 it is
    // -270, and adding 360 gives the 90 degrees really turned.
    float turned = o->transform()->LocalEulerAngles().z - start;
    while (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 90.0f, 1.0f);
}

}  // namespace
