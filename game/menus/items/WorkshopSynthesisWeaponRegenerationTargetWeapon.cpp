/*
 * Shows the current weapon and lets two buttons step through the entries. A press moves the number
 * inside the save manager, then Stepped rewrites the texts and compares weapon IDs. Only a changed
 * ID is passed on to the menu background, so a step between two copies of one weapon leaves it
 * alone. Since the selection lives in the save manager, other readers of it see the step as well.
 */
#include "game/menus/items/WorkshopSynthesisWeaponRegenerationTargetWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorkshopSynthesisWeaponRegenerationTargetWeapon) {
    using C = WorkshopSynthesisWeaponRegenerationTargetWeapon;
    r.Field("weaponNameTxt", &C::weaponNameTxt);
    r.Field("weaponLevelNumTxt", &C::weaponLevelNumTxt);
    r.Field("weaponLimitLevelNumTxt", &C::weaponLimitLevelNumTxt);
    r.Field("weaponAddStatusTxt", &C::weaponAddStatusTxt);
    r.Method("UseWeaponPreviewPush", &C::UseWeaponPreviewPush);
    r.Method("UseWeaponNextPush", &C::UseWeaponNextPush);
    r.Method("TargetWeaponInfoSet", &C::TargetWeaponInfoSet);
}

void WorkshopSynthesisWeaponRegenerationTargetWeapon::Start() {
    GameMaster* hub = workshop::Hub();
    gameMasterScript = hub;
    if (!hub) return;
    levelManegerScript = hub->levelManegerScript;
    audioManegerScript = hub->audioManegerScript;
    uiManegerScript = hub->uiManegerScript;
    saveManegerScript = hub->saveManegerScript;
    // The background object is optional: without it the buttons still step and refresh the texts.
    if (hub->HeroineMenuBackObj)
        heroineMenuBackControll = hub->HeroineMenuBackObj->GetComponent<HeroineMenuBackControll>();
    // Gives the UI manager a handle to this board's object.
    if (UIManeger* ui = uiManegerScript.Get()) ui->TargetWeaponBoard = gameObject();
    TargetWeaponInfoSet();
    // Records the ID on display as the baseline; otherwise the first press would be compared with
    // 0 and could trigger a needless background change.
    if (SaveManeger* save = saveManegerScript.Get()) oldWeaponID = save->NowWeaponIDGet();
}

void WorkshopSynthesisWeaponRegenerationTargetWeapon::TargetWeaponInfoSet() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    // The name is requested by entry number, while the level and limit getters take no index and
    // rely on the save manager's current entry.
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, weaponNameTxt),
                      save->targetWeaponNameGet(save->weaponEquipNumber));
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, weaponLevelNumTxt),
                      engine::Log::Concat("Lv ", save->NowWeaponLevelGet()));
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, weaponLimitLevelNumTxt),
                      engine::Log::Concat(save->NowWeaponLimitLevelGet()));
}

void WorkshopSynthesisWeaponRegenerationTargetWeapon::UseWeaponPreviewPush() {
    // No range check is made here; what happens at the first entry is left to the save manager.
    if (SaveManeger* save = saveManegerScript.Get()) save->NowWeaponNumberMinus();
    Stepped();
}

void WorkshopSynthesisWeaponRegenerationTargetWeapon::UseWeaponNextPush() {
    if (SaveManeger* save = saveManegerScript.Get()) save->NowWeaponNumberPlus();
    // Must follow the move, because Stepped reads whatever entry is current when it runs.
    Stepped();
}

void WorkshopSynthesisWeaponRegenerationTargetWeapon::Stepped() {
    // The texts are refreshed before the ID test because entries with the same ID can differ in
    // level and limit. Going from ID 12 at Lv 5 to ID 12 at Lv 30 changes the text but not the
    // background.
    TargetWeaponInfoSet();
    SaveManeger* save = saveManegerScript.Get();
    if (!save || save->NowWeaponIDGet() == oldWeaponID) return;
    // Stored so that the next step is compared with this weapon and not with the one shown at the
    // start.
    oldWeaponID = save->NowWeaponIDGet();
    if (HeroineMenuBackControll* back = heroineMenuBackControll.Get()) back->MenuBackPlayerWeaponDestroyChange();
}
