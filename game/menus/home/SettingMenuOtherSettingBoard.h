#pragma once
// The other settings: the shortcut menu, how the screen may rotate and the
// touch-control layout. Each switch stores its setting at once; a rotation
// choice also turns the screen at once, the layout and the shortcut menu take
// effect at the next play.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}
class GameMaster;
class SaveManeger;

class SettingMenuOtherSettingBoard : public engine::Component {
public:
    // The switches' objects by name below the board; slot 1 has none of its own.
    static constexpr std::array<const char*, 9> kToggleNames{"ShortCutMenuToggle",
                                                             "",
                                                             "ScreenRotationFreeToggle",
                                                             "ScreenRotationPortraitToggle",
                                                             "ScreenRotationLandscapeToggle",
                                                             "ControllerSingleRightToggle",
                                                             "ControllerSingleLeftToggle",
                                                             "ControllerTwoHandsLeftToggle",
                                                             "ControllerTwoHandsRightToggle"};
    static constexpr size_t kRotationSlot = 2;
    static constexpr size_t kControllerSlot = 5;

    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    std::array<engine::Ref<engine::Toggle>, 9> toggleAll;

    void Start() override;
    void OthersToggleInit();
    void ControllerFlagOff() { Store("ControllerFlag", 0); }
    void ControllerFlagOn() { Store("ControllerFlag", 1); }
    void ControllerFlagDoubleLeft() { Store("ControllerFlag", 2); }
    void ControllerFlagDoubleRight() { Store("ControllerFlag", 3); }
    void ShoShortCutMenuOn() { Store("ShoShortCutMenu", 1); }
    void ShoShortCutMenuOff() { Store("ShoShortCutMenu", 0); }
    void ScreenRotationFree();
    void screenRotationPortrait();
    void screenRotationLandscape();
    void FreeReset();
    void PortraitResolutionSet();
    void LandscapeRsolutionSet();

private:
    void Store(const char* key, int value);
    // Turns on slot `first` + `value` when `value` is in [0, count).
    void ShowChoice(size_t first, size_t count, int value);
};
