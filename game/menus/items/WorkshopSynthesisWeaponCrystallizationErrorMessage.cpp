/*
 * Checks on every Update whether the work entry may be crystallised and shows the first reason
 * against it, or hides the board. ArmourKind is the single switch between weapon and armour: it
 * selects the getters, the entry numbers and the wording, so a derived class need only override
 * it. Update translates the reason and passes it on with a show flag.
 */
#include "game/menus/items/WorkshopSynthesisWeaponCrystallizationErrorMessage.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorkshopSynthesisWeaponCrystallizationErrorMessage) {
    // The path string is registered under the name of the text reference; Start turns the path
    // into that reference.
    r.Field("ErrorMessageText", &WorkshopSynthesisWeaponCrystallizationErrorMessage::ErrorMessageTextPath);
}

void WorkshopSynthesisWeaponCrystallizationErrorMessage::Start() {
    if (GameMaster* hub = workshop::Hub()) {
        gameMasterScript = hub;
        saveManegerScript = hub->saveManegerScript;
        translattionManegerScript = hub->translattionManeger;
        uiManegerScript = hub->uiManegerScript;
    }
    ErrorMessageText = workshop::ChildComponent<engine::Text>(*this, ErrorMessageTextPath);
    errMessageBoard = gameObject()->GetComponent<engine::RectTransform>();
    errCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (SaveManeger* save = saveManegerScript.Get())
        oldNumber = ArmourKind() ? save->armorEquipNumber : save->weaponEquipNumber;
    // Runs after the references are resolved, since the check and the display both depend on them.
    Update();
}

std::string WorkshopSynthesisWeaponCrystallizationErrorMessage::CheckMessage() {
    SaveManeger* save = saveManegerScript.Get();
    UIManeger* ui = uiManegerScript.Get();
    // An empty string stands for "no objection", so the board also stays hidden while either
    // manager is absent.
    if (!save || !ui) return {};
    const bool armour = ArmourKind();
    // The level must equal the limit: 50 of 50 passes, 49 of 50 is refused.
    const bool atLimit = armour ? save->NowArmorLevelGet() == save->NowArmorLimitLevelGet()
                                : save->NowWeaponLevelGet() == save->NowWeaponLimitLevelGet();
    if (!atLimit)
        return armour ? "ターゲットアーマーを上限まで強化してください。" : "ターゲット武器を上限まで強化してください。";
    // Reached only at the limit, so a worn entry below its limit gets the level message first. The
    // backup number marks the worn entry, while the equip number follows the one being viewed.
    if ((armour ? save->armorEquipNumber : save->weaponEquipNumber) ==
        (armour ? ui->armorEquipNumberBak : ui->weaponEquipNumberBak))
        return "装備中の装備は結晶化できません。";
    return {};
}

void WorkshopSynthesisWeaponCrystallizationErrorMessage::Update() {
    // The untranslated reason decides visibility; an empty one is not sent to the translator.
    const std::string message = CheckMessage();
    workshop::ErrorBoardShow(*this, ErrorMessageText.Get(),
                             message.empty() ? message : ManegerLinks::Translate(translattionManegerScript, message),
                             !message.empty());
}
