/*
 * Tests the current weapon entry on every Update and shows the reason it is refused, or hides the
 * board. CheckMessage returns the first reason that applies, and Update translates it and hands it
 * to the shared board helper with a show flag. The level rule holds for both roles, while the two
 * rules that compare entry numbers apply only to the material, when targetFlag is set.
 */
#include "game/menus/items/WorkshopSynthesisWeaponAddStatusErrorMessage.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorkshopSynthesisWeaponAddStatusErrorMessage) {
    // The registered name ErrorMessageText sets the path string, not the reference of the same
    // name, which Start resolves from that path.
    r.Field("ErrorMessageText", &WorkshopSynthesisWeaponAddStatusErrorMessage::ErrorMessageTextPath);
    r.Field("targetFlag", &WorkshopSynthesisWeaponAddStatusErrorMessage::targetFlag);
}

void WorkshopSynthesisWeaponAddStatusErrorMessage::Start() {
    if (GameMaster* hub = workshop::Hub()) {
        gameMasterScript = hub;
        saveManegerScript = hub->saveManegerScript;
        translattionManegerScript = hub->translattionManeger;
        uiManegerScript = hub->uiManegerScript;
    }
    ErrorMessageText = workshop::ChildComponent<engine::Text>(*this, ErrorMessageTextPath);
    errMessageBoard = gameObject()->GetComponent<engine::RectTransform>();
    errCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (SaveManeger* save = saveManegerScript.Get()) oldNumber = save->weaponEquipNumber;
    // Sets the board's state within Start instead of leaving it to the next Update.
    Update();
}

std::string WorkshopSynthesisWeaponAddStatusErrorMessage::CheckMessage() {
    SaveManeger* save = saveManegerScript.Get();
    UIManeger* ui = uiManegerScript.Get();
    if (!save || !ui) return {};
    // The order decides which reason is shown: a material at level 40 of 50 gets the level message
    // even if it is also equipped.
    if (save->NowWeaponLevelGet() != save->NowWeaponLimitLevelGet())
        return targetFlag ? "合成材料武器を上限まで強化してください。" : "ターゲット武器を上限まで強化してください。";
    // weaponEquipNumber is the entry being looked at here, and weaponEquipNumberBak holds the
    // number of the weapon really worn.
    if (targetFlag && save->weaponEquipNumber == ui->weaponEquipNumberBak)
        return "装備中の装備は合成材料武器として使用できません。";
    // Entry numbers are compared, not weapon kinds: with target 3, entry 3 is refused, but another
    // copy of that weapon at entry 4 passes.
    if (targetFlag && save->weaponEquipNumber == ui->targetWeaponNumberAddStatus)
        return "ターゲット武器を合成材料武器として使用できません。";
    return {};
}

void WorkshopSynthesisWeaponAddStatusErrorMessage::Update() {
    const std::string message = CheckMessage();
    workshop::ErrorBoardShow(*this, ErrorMessageText.Get(),
                             message.empty() ? message : ManegerLinks::Translate(translattionManegerScript, message),
                             !message.empty());
}
