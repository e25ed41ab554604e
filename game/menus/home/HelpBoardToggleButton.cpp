/*
 * Ties a Toggle to one saved help flag. Start finds the toggle, loads the flag into it and then
 * listens; each change reaches HelpBoardToggleButtonChange, which writes the toggle's state back
 * to the save object.
 */
#include "game/menus/home/HelpBoardToggleButton.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(HelpBoardToggleButton) {
    r.Field("toggleGuide", &HelpBoardToggleButton::toggleGuidePath);
    r.Method("HelpBoardToggleButtonChange", &HelpBoardToggleButton::HelpBoardToggleButtonChange);
}

void HelpBoardToggleButton::Start() {
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    engine::Toggle* toggle = toggleGuidePath.empty() ? gameObject()->GetComponent<engine::Toggle>()
                                                     : engine::ObjectPath::Lazy(this, toggleGuide, toggleGuidePath);
    // Stored here because the GetComponent branch does not fill the Ref, which the change handler
    // depends on.
    toggleGuide = toggle;
    SaveManeger* save = saveManegerScript.Get();
    if (!toggle || !save) return;
    // Set without notifying, so that loading the flag is not taken for a change by the player and
    // written back.
    toggle->SetIsOnWithoutNotify(save->HelpTutorialFlagCheck(kFlag));
    engine::Ref<HelpBoardToggleButton> self(this);
    toggle->onValueChanged.AddListener([self](bool) {
        if (HelpBoardToggleButton* b = self.Get()) b->HelpBoardToggleButtonChange();
    });
}

void HelpBoardToggleButton::HelpBoardToggleButtonChange() {
    SaveManeger* save = saveManegerScript.Get();
    engine::Toggle* toggle = toggleGuide.Get();
    if (!save || !toggle) return;
    if (toggle->isOn()) save->HelpTutorialFlagSet(kFlag);
    else save->HelpTutorialFlagReset(kFlag);
}
