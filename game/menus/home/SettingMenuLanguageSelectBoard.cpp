/*
 * Shows the current language on the page's switches and carries a new choice to the game master
 * and the save manager. Start finds both managers and the toggles before the first display. The
 * display reads the game master's number, not the stored setting, so the two are written together
 * on each choice.
 */
#include "game/menus/home/SettingMenuLanguageSelectBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(SettingMenuLanguageSelectBoard) {
    r.Method("LanguageSwitchInit", &SettingMenuLanguageSelectBoard::LanguageSwitchInit);
    r.Method("ChangeEnglishFlagOn", &SettingMenuLanguageSelectBoard::ChangeEnglishFlagOn);
    r.Method("ChangeJapaneseFlagOn", &SettingMenuLanguageSelectBoard::ChangeJapaneseFlagOn);
    r.Method("ChangeKoreaFlagOn", &SettingMenuLanguageSelectBoard::ChangeKoreaFlagOn);
    r.Method("ChangeChinaFlagOn", &SettingMenuLanguageSelectBoard::ChangeChinaFlagOn);
    r.Method("ChangeChinaHFlagOn", &SettingMenuLanguageSelectBoard::ChangeChinaHFlagOn);
}

void SettingMenuLanguageSelectBoard::Start() {
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    // These are pointers to the named toggle fields, in the order of kToggleNames, so writing
    // through entry i fills the matching field.
    const auto toggles = Toggles();
    for (size_t i = 0; i < kToggleNames.size(); ++i)
        if (engine::Transform* t = transform()->Find(kToggleNames[i]))
            *toggles[i] = t->gameObject()->GetComponentInChildren<engine::Toggle>();
    LanguageSwitchInit();
}

void SettingMenuLanguageSelectBoard::LanguageSwitchInit() {
    const GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    engine::Log::Info("Language ", hub->country);
    const auto toggles = Toggles();
    // A language number outside the five leaves every switch as placed.
    if (hub->country < 0 || hub->country >= static_cast<int>(toggles.size())) return;
    // Turns on only the chosen switch, without running its handler; country 2 turns on
    // KoreaToggle. The other switches are not changed here.
    if (engine::Toggle* t = toggles[static_cast<size_t>(hub->country)]->Get()) t->SetIsOnWithoutNotify(true);
}

// Each write has its own check, so one missing manager does not stop the other from getting the
// number.
void SettingMenuLanguageSelectBoard::LanguageSet(int country) {
    if (GameMaster* hub = gameMasterScript.Get()) hub->country = country;
    if (SaveManeger* save = saveManegerScript.Get()) save->OptionSettingValueSet("Country", country);
}
