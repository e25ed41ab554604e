// The item menu in a real window, by mouse clicks: the owned items lie inside
// the list where a click selects them, and with a weapon or an armour selected
// the synthesis buttons open the weapon and armour synthesis hubs, whose return
// leaves the equipped entries as they were. Without a display the in-window test
// skips and SdlItemMenuUnderXvfb runs it again under xvfb-run. With
// VORN_KEEP_SCREENSHOT set the screens are kept as <that path>-<screen>.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/IconButton.h"
#include "game/menus/items/ItemListSelectMenu.h"
#include "game/ui/UIManeger.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

class SdlItemMenuWindowTest : public sdltest::WindowTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override { OpenTheWindow("vorn-item-window", "SdlItemMenuUnderXvfb", kWidth, kHeight); }
    void ClickOn(const engine::GameObject* part, const char* what) {
        const std::array<int, 2> p = sdltest::WindowPointOf(part);
        ASSERT_TRUE(p[0] >= 0 && p[0] < kWidth && p[1] >= 0 && p[1] < kHeight)
            << what << " lies outside the window at " << p[0] << ", " << p[1];
        sdltest::Click(engine, *backend, p);
    }
    // Shows a tag of the open item menu by a click on its tab and clicks the list's first icon.
    void ShowTagAndClickFirstIcon(int tag) {
        ItemListSelectMenu* list = hub->itemListSelectMenuScript.Get();
        ASSERT_NE(list, nullptr);
        ASSERT_LT(static_cast<size_t>(tag), list->tagButton.size());
        ClickOn(list->tagButton[static_cast<size_t>(tag)]->gameObject(), "the tab");
        ASSERT_TRUE(Frames(10));
        ASSERT_EQ(hub->itemMenuSelectTag, tag);
        ASSERT_FALSE(list->Icons().empty());
        hub->setCounter = -1;
        ClickOn(list->Icons().front()->gameObject(), "the first icon");
        EXPECT_EQ(hub->setCounter, 0);
    }
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
};

TEST_F(SdlItemMenuWindowTest, IconsTakeClicksAndTheSynthesisButtonsOpenTheirHubsAndReturn) {
    hub = sdltest::ReachTopMenu(engine, *backend);
    ASSERT_NE(hub, nullptr);
    ui = engine::Find("UIManeger")->GetComponent<UIManeger>();
    SaveManeger* save = engine::Find("SaveManeger")->GetComponent<SaveManeger>();
    ui->MenuButtonAllScaleOut("dummy");
    const int weapon = save->weaponEquipNumber, armour = save->armorEquipNumber;
    ui->ItemMenuInit();
    ASSERT_TRUE(FramesUntil(120, [&] { return ui->nowMenuNumber == 14; }));
    ASSERT_TRUE(Frames(30));

    struct Case {
        int tag;
        const char* button;
        int hubMenu;
        const char* screen;
    };
    for (const Case& c : {Case{1, "ItemMenuWeaponSynthesisButton(Clone)", 11, "weapons"},
                          Case{2, "ItemMenuArmorSynthesisButton(Clone)", 15, "armours"}}) {
        SCOPED_TRACE(c.screen);
        ShowTagAndClickFirstIcon(c.tag);
        KeepScreen(c.screen);
        ClickOn(engine::Find(c.button), c.button);
        ASSERT_TRUE(FramesUntil(180, [&] { return ui->nowMenuNumber == c.hubMenu; }));
        ASSERT_TRUE(Frames(30));
        KeepScreen(std::string(c.screen) + "-synthesis");
        ClickOn(engine::Find("DialogBackButton(Clone)"), "the hub's return");
        ASSERT_TRUE(FramesUntil(180, [&] { return ui->nowMenuNumber == 14; }));
        ASSERT_TRUE(Frames(30));
        EXPECT_EQ(save->weaponEquipNumber, weapon);
        EXPECT_EQ(save->armorEquipNumber, armour);
    }
}

TEST(SdlItemMenuUnderXvfb, RunsTheWindowTest) { sdltest::RunSuiteUnderXvfb("SdlItemMenuWindowTest"); }

}  // namespace
