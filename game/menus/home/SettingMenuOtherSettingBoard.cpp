/*
 * Shows the stored shortcut, control layout and rotation choices on the switches, and applies
 * rotation choices to the screen. Start finds the managers and toggles, then displays the settings
 * without triggering the handlers, so opening the page does not turn the screen. Rotation handlers
 * store their number, set which directions are allowed, pick one allowed direction, and then give
 * control back to automatic rotation. The two resolution methods stand apart from this and store
 * nothing.
 */
#include "game/menus/home/SettingMenuOtherSettingBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Screen.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(SettingMenuOtherSettingBoard) {
    r.Method("OthersToggleInit", &SettingMenuOtherSettingBoard::OthersToggleInit);
    r.Method("ControllerFlagOn", &SettingMenuOtherSettingBoard::ControllerFlagOn);
    r.Method("ControllerFlagOff", &SettingMenuOtherSettingBoard::ControllerFlagOff);
    r.Method("ControllerFlagDoubleLeft", &SettingMenuOtherSettingBoard::ControllerFlagDoubleLeft);
    r.Method("ControllerFlagDoubleRight", &SettingMenuOtherSettingBoard::ControllerFlagDoubleRight);
    r.Method("ShoShortCutMenuOn", &SettingMenuOtherSettingBoard::ShoShortCutMenuOn);
    r.Method("ShoShortCutMenuOff", &SettingMenuOtherSettingBoard::ShoShortCutMenuOff);
    r.Method("ScreenRotationFree", &SettingMenuOtherSettingBoard::ScreenRotationFree);
    r.Method("screenRotationPortrait", &SettingMenuOtherSettingBoard::screenRotationPortrait);
    r.Method("screenRotationLandscape", &SettingMenuOtherSettingBoard::screenRotationLandscape);
    r.Method("FreeReset", &SettingMenuOtherSettingBoard::FreeReset);
    r.Method("PortraitResolutionSet", &SettingMenuOtherSettingBoard::PortraitResolutionSet);
    r.Method("LandscapeRsolutionSet", &SettingMenuOtherSettingBoard::LandscapeRsolutionSet);
}

using engine::Screen;
using engine::ScreenOrientation;

namespace {
// What the device reports: the orientation last set, or under automatic
// rotation the way the screen lies now.
ScreenOrientation DeviceOrientation() {
    // Under automatic rotation the result is only Portrait or LandscapeLeft; the upside-down and
    // right-hand directions come back only when they were set explicitly.
    const ScreenOrientation set = Screen::Orientation();
    if (set != ScreenOrientation::AutoRotation) return set;
    return Screen::IsPortrait() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
}  // namespace

void SettingMenuOtherSettingBoard::Start() {
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    // The test on a name's first character skips a slot with an empty name, so no child is
    // searched for it and its toggle reference stays empty.
    for (size_t i = 0; i < kToggleNames.size(); ++i)
        if (*kToggleNames[i])
            if (engine::Transform* t = transform()->Find(kToggleNames[i]))
                toggleAll[i] = t->gameObject()->GetComponentInChildren<engine::Toggle>();
    OthersToggleInit();
}

// A group of switches fills neighbouring slots, and the stored value is the offset inside the
// group. Rotation value 2 with first = 2 turns on slot 4, the landscape switch.
void SettingMenuOtherSettingBoard::ShowChoice(size_t first, size_t count, int value) {
    // The sign is tested before the cast, since -1 as size_t would become a huge number. A value
    // out of range leaves the group as placed.
    if (value < 0 || static_cast<size_t>(value) >= count) return;
    if (engine::Toggle* t = toggleAll[first + static_cast<size_t>(value)].Get()) t->SetIsOnWithoutNotify(true);
}

void SettingMenuOtherSettingBoard::OthersToggleInit() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    // The switches show the settings without running their operations again.
    const int shortcut = save->OptionSettingValueRead("ShoShortCutMenu");
    // The shortcut menu is a single on/off switch, so it is set directly; -1 leaves it as placed.
    if (engine::Toggle* t = toggleAll[0].Get(); t && shortcut != -1) t->SetIsOnWithoutNotify(shortcut != 0);
    // Values 0 to 3 map to slots 5 to 8, so the order of the controller names must match the
    // numbers stored by the ControllerFlag methods.
    ShowChoice(kControllerSlot, 4, save->OptionSettingValueRead("ControllerFlag"));
    ShowChoice(kRotationSlot, 3, save->OptionSettingValueRead("ScreenRotation"));
}

void SettingMenuOtherSettingBoard::Store(const char* key, int value) {
    if (SaveManeger* save = saveManegerScript.Get()) save->OptionSettingValueSet(key, value);
}

void SettingMenuOtherSettingBoard::ScreenRotationFree() {
    Store("ScreenRotation", 0);
    FreeReset();
}

// Allows all four directions but stores nothing, so it can be run without changing the setting.
void SettingMenuOtherSettingBoard::FreeReset() {
    Screen::SetAutorotateToPortrait(true);
    Screen::SetAutorotateToPortraitUpsideDown(true);
    Screen::SetAutorotateToLandscapeLeft(true);
    Screen::SetAutorotateToLandscapeRight(true);
    // Sets the present direction explicitly before automatic rotation takes over.
    // DeviceOrientation has to be read here, while the old orientation is still in force.
    Screen::SetOrientation(DeviceOrientation());
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

void SettingMenuOtherSettingBoard::screenRotationPortrait() {
    Store("ScreenRotation", 1);
    // The portrait pair is allowed before the landscape pair is barred, so there is no moment at
    // which every direction is barred.
    Screen::SetAutorotateToPortrait(true);
    Screen::SetAutorotateToPortraitUpsideDown(true);
    Screen::SetAutorotateToLandscapeLeft(false);
    Screen::SetAutorotateToLandscapeRight(false);
    // An explicitly set upside-down portrait is kept; any other state goes to upright portrait.
    // The automatic mode that follows then chooses among the allowed directions.
    Screen::SetOrientation(DeviceOrientation() == ScreenOrientation::PortraitUpsideDown
                               ? ScreenOrientation::PortraitUpsideDown
                               : ScreenOrientation::Portrait);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

void SettingMenuOtherSettingBoard::screenRotationLandscape() {
    Store("ScreenRotation", 2);
    // Same order as for portrait: the landscape pair is allowed first, then the portrait pair is
    // barred.
    Screen::SetAutorotateToLandscapeLeft(true);
    Screen::SetAutorotateToLandscapeRight(true);
    Screen::SetAutorotateToPortrait(false);
    Screen::SetAutorotateToPortraitUpsideDown(false);
    // Keeps an explicitly set LandscapeRight; everything else, portrait included, goes to
    // LandscapeLeft.
    Screen::SetOrientation(DeviceOrientation() == ScreenOrientation::LandscapeRight ? ScreenOrientation::LandscapeRight
                                                                                    : ScreenOrientation::LandscapeLeft);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

// Swaps the sides only when the screen is wider than high: 1920 by 1080 becomes 1080 by 1920. A
// portrait or square screen is left alone.
void SettingMenuOtherSettingBoard::PortraitResolutionSet() {
    if (Screen::Width() > Screen::Height()) Screen::SetResolution(Screen::Height(), Screen::Width(), true);
}

// The same swap with the opposite test: 1080 by 1920 becomes 1920 by 1080.
void SettingMenuOtherSettingBoard::LandscapeRsolutionSet() {
    if (Screen::Height() > Screen::Width()) Screen::SetResolution(Screen::Height(), Screen::Width(), true);
}
