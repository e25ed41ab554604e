/*
 * Moves the graphics settings between the save manager and the controls on this board. Start finds
 * the managers and the controls first and then fills the controls from the stored values, because
 * the filling reads what was just found. After that, data flows the other way: control events
 * arrive through the registered methods and end in the save manager. A slot index ties a switch to
 * its setting key, so the names, the keys and the numbers passed to Store must keep one order.
 */
#include "game/menus/home/SettingMenuEffectBoard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumericCast.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(SettingMenuEffectBoard) {
    r.Method("effectSettingFlagOn", &SettingMenuEffectBoard::effectSettingFlagOn);
    r.Method("effectSettingFlagOff", &SettingMenuEffectBoard::effectSettingFlagOff);
    r.Method("shadowFlagOn", &SettingMenuEffectBoard::shadowFlagOn);
    r.Method("shadowFlagOff", &SettingMenuEffectBoard::shadowFlagOff);
    r.Method("bloomFlagOn", &SettingMenuEffectBoard::bloomFlagOn);
    r.Method("bloomFlagOff", &SettingMenuEffectBoard::bloomFlagOff);
    r.Method("antialiatingFlagOn", &SettingMenuEffectBoard::antialiatingFlagOn);
    r.Method("antialiatingFlagOff", &SettingMenuEffectBoard::antialiatingFlagOff);
    r.Method("motionblurFlagOn", &SettingMenuEffectBoard::motionblurFlagOn);
    r.Method("motionblurFlagOff", &SettingMenuEffectBoard::motionblurFlagOff);
    r.Method("MiniMapScaleChanege", &SettingMenuEffectBoard::MiniMapScaleChanege);
    r.Method("EffectSettingToggleInit", &SettingMenuEffectBoard::EffectSettingToggleInit);
    r.Method("EffectSwitchAllOn", &SettingMenuEffectBoard::EffectSwitchAllOn);
    r.Method("EffectSwitchAllOff", &SettingMenuEffectBoard::EffectSwitchAllOff);
}

void SettingMenuEffectBoard::Start() {
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterScript = o->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    }
    // A switch missing from the board is skipped; its references stay empty and the later loops
    // pass over them.
    for (size_t i = 0; i < kSwitchNames.size(); ++i) {
        engine::Transform* t = transform()->Find(kSwitchNames[i]);
        if (!t) continue;
        toggleAll[i] = t->gameObject()->GetComponentInChildren<engine::Toggle>();
        // Slot 0 is the master switch, which is never greyed, so the groups are shifted by one:
        // the Bloom switch at i = 2 fills switchCanvasGroup[1].
        if (i > 0) switchCanvasGroup[i - 1] = t->gameObject()->GetComponent<engine::CanvasGroup>();
    }
    if (engine::Transform* t = transform()->Find(kMapScaleName))
        minimapScaleSlider = t->gameObject()->GetComponentInChildren<engine::Slider>();
    if (const SaveManeger* save = saveManegerScript.Get())
        engine::Log::Info("AutoPlayFlag ", save->AutoPlayFlag, " AutoRecoverFlag ", save->AutoRecoverFlag);
    EffectSettingToggleInit();
}

void SettingMenuEffectBoard::EffectSettingToggleInit() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    // The switches show the settings without running their operations again.
    for (size_t i = 0; i < keyName.size(); ++i) {
        // A stored -1 leaves the toggle as it was placed; 0 shows off and other values show on.
        const int v = save->OptionSettingValueRead(keyName[i]);
        if (engine::Toggle* t = toggleAll[i].Get(); t && v != -1) t->SetIsOnWithoutNotify(v != 0);
    }
    // The master toggle was set without notification, so its handler did not run and the grey
    // state has to be applied here. Anything but 0 counts as on.
    if (save->OptionSettingValueRead("EffectSetting") != 0) EffectSwitchAllOn();
    else EffectSwitchAllOff();
    if (engine::Slider* s = minimapScaleSlider.Get())
        s->SetValueWithoutNotify(static_cast<float>(save->OptionSettingValueRead("MapScale")));
}

void SettingMenuEffectBoard::EffectSwitchAllOn() {
    for (engine::Ref<engine::CanvasGroup>& g : switchCanvasGroup)
        if (engine::CanvasGroup* group = g.Get()) {
            group->alpha = 1.0f;
            group->interactable = true;
        }
}

void SettingMenuEffectBoard::EffectSwitchAllOff() {
    for (engine::Ref<engine::CanvasGroup>& g : switchCanvasGroup)
        if (engine::CanvasGroup* group = g.Get()) {
            // Only the look and the response to input change; the stored values of the four
            // dependent settings are not touched.
            group->alpha = kGreyAlpha;
            group->interactable = false;
        }
}

// The key is an index into keyName, not a setting value; without a save manager the change is
// dropped.
void SettingMenuEffectBoard::Store(size_t key, int value) {
    if (SaveManeger* save = saveManegerScript.Get()) save->OptionSettingValueSet(keyName[key], value);
}

void SettingMenuEffectBoard::effectSettingFlagOn() {
    Store(0, 1);
    EffectSwitchAllOn();
}

void SettingMenuEffectBoard::effectSettingFlagOff() {
    Store(0, 0);
    EffectSwitchAllOff();
}

void SettingMenuEffectBoard::MiniMapScaleChanege(float scale) {
    // NaN or infinity is dropped before it can reach the setting or the flag board.
    if (!std::isfinite(scale)) return;
    if (SaveManeger* save = saveManegerScript.Get())
        save->OptionSettingValueSet("MapScale", engine::TruncToIntClamped<int>(scale));
    // The flag board takes a tenth of the slider value: a slider at 15 stores 15 and gives a scale
    // of 1.5.
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->minimapScale = scale / 10.0f;
}
