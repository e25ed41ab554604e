// The first run's choices: how the screen may turn and how the heroine is
// steered. Each button stores its setting and runs the next menu of the chain
// at once, keeping the menu number, colour and backdrop; the chain's last
// confirmation hands over to the title's play counter.
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("ScreenAdjustRetry", &UIManeger::ScreenAdjustRetry);
    r.Method("FreeScreenRotaion", &UIManeger::FreeScreenRotaion);
    r.Method("PortraitScreenRotaion", &UIManeger::PortraitScreenRotaion);
    r.Method("LandscapeScreenRotaion", &UIManeger::LandscapeScreenRotaion);
    r.Method("ControllerSelectMenuStart", &UIManeger::ControllerSelectMenuStart);
    r.Method("ControllerSelectSingleLeft", &UIManeger::ControllerSelectSingleLeft);
    r.Method("ControllerSelectSingleRight", &UIManeger::ControllerSelectSingleRight);
    r.Method("ControllerSelectTwoHandsLeft", &UIManeger::ControllerSelectTwoHandsLeft);
    r.Method("ControllerSelectTwoHandsRight", &UIManeger::ControllerSelectTwoHandsRight);
}

namespace {
// "ScreenRotation": 0 free, 1 portrait, 2 landscape. "ControllerFlag": 0 one hand
// on the right, 1 one hand on the left, 2 two hands on the left, 3 two hands on the right.
constexpr int kRotationFree = 0;
constexpr int kRotationPortrait = 1;
constexpr int kRotationLandscape = 2;
}  // namespace

void UIManeger::FirstStartRotation(int rotation, const char* script) {
    if (SaveManeger* save = saveManegerScript.Get()) save->OptionSettingValueSet("ScreenRotation", rotation);
    if (GameMaster* hub = gameMasterScript.Get()) hub->CanvasRotationInit();
    MenuPartsRead(script);
    MenuPartsInit();
}

void UIManeger::FirstStartController(int mode, const char* script) {
    if (SaveManeger* save = saveManegerScript.Get()) save->OptionSettingValueSet("ControllerFlag", mode);
    MenuPartsRead(script);
    MenuPartsInit();
}

void UIManeger::ScreenAdjustRetry() { FirstStartRotation(kRotationFree, "ScreenAdjustSelectMenu"); }
void UIManeger::FreeScreenRotaion() { FirstStartRotation(kRotationFree, "ScreenAdjustSelectMenuFree"); }
void UIManeger::PortraitScreenRotaion() { FirstStartRotation(kRotationPortrait, "ScreenAdjustSelectMenuVertical"); }
void UIManeger::LandscapeScreenRotaion() { FirstStartRotation(kRotationLandscape, "ScreenAdjustSelectMenuLandscape"); }
void UIManeger::ControllerSelectMenuStart() { FirstStartRotation(kRotationFree, "ControllerSelectSelectMenu"); }
void UIManeger::ControllerSelectSingleLeft() { FirstStartController(1, "ControllerSelectYesNoSingleLeft"); }
void UIManeger::ControllerSelectSingleRight() { FirstStartController(0, "ControllerSelectYesNoSingleRight"); }
void UIManeger::ControllerSelectTwoHandsLeft() { FirstStartController(2, "ControllerSelectYesNoTwoHandsLeft"); }
void UIManeger::ControllerSelectTwoHandsRight() { FirstStartController(3, "ControllerSelectYesNoTwoHandsRight"); }
