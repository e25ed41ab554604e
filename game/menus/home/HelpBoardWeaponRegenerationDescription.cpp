/*
 * Shows or hides a board through its scale according to a saved help flag, and lets a toggle
 * change that flag. Start applies the flag to both scale and toggle, then listens.
 * PushDisplayToggle only writes the flag, so ticking the toggle does not close the board;
 * PushCloseMenu does that.
 */
#include "game/menus/home/HelpBoardWeaponRegenerationDescription.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(HelpBoardWeaponRegenerationDescription) {
    r.Field("flagName", &HelpBoardWeaponRegenerationDescription::flagName);
    r.Field("displayToggleButton", &HelpBoardWeaponRegenerationDescription::displayToggleButtonPath);
    r.Method("PushCloseMenu", &HelpBoardWeaponRegenerationDescription::PushCloseMenu);
    r.Method("PushDisplayToggle", &HelpBoardWeaponRegenerationDescription::PushDisplayToggle);
}

void HelpBoardWeaponRegenerationDescription::Start() {
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    SaveManeger* save = saveManegerScript.Get();
    // Without a save object the board is shown.
    const bool hidden = save && save->HelpTutorialFlagCheck(flagName);
    transform()->SetLocalScale(hidden ? engine::Vector3{0, 0, 0} : engine::Vector3{1, 1, 1});
    engine::Toggle* toggle = engine::ObjectPath::Lazy(this, displayToggleButton, displayToggleButtonPath);
    if (!toggle) return;
    // The toggle is on when the board is to stay hidden, the same sense as the flag.
    toggle->SetIsOnWithoutNotify(hidden);
    engine::Ref<HelpBoardWeaponRegenerationDescription> self(this);
    toggle->onValueChanged.AddListener([self](bool) {
        if (HelpBoardWeaponRegenerationDescription* d = self.Get()) d->PushDisplayToggle();
    });
}

// Shrinks the board to nothing and leaves the flag alone, so closing it does not by itself keep it
// hidden at the next Start.
void HelpBoardWeaponRegenerationDescription::PushCloseMenu() { transform()->SetLocalScale({0, 0, 0}); }

void HelpBoardWeaponRegenerationDescription::PushDisplayToggle() {
    SaveManeger* save = saveManegerScript.Get();
    engine::Toggle* toggle = displayToggleButton.Get();
    if (!save || !toggle) return;
    if (toggle->isOn()) save->HelpTutorialFlagSet(flagName);
    else save->HelpTutorialFlagReset(flagName);
}
