/*
 * Compares the crystals held with the number the work entry's grade needs, passes both to a result
 * board and reports to the UI manager whether they suffice. Start caches the references and
 * launches a routine that makes the first pass after 0.2 s and then sets updateFlag; from then on
 * each Update repeats the pass. WeaponArmorFlag selects the entry, the grade and the crystal item
 * together.
 */
#include "game/menus/items/WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/UseCrystalPointResultBoard.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow) {
    using C = WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow;
    // The registered name ends in Obj but sets the path; Start resolves the object from it.
    r.Field("UseCrystalPointResultBoardObj", &C::UseCrystalPointResultBoardPath);
    r.Field("WeaponArmorFlag", &C::WeaponArmorFlag);
    r.Method("CrystalBoardAllInit", &C::CrystalBoardAllInit);
    r.Method("WindowStart", &C::WindowStart);
}

int WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow::WorkIndex() const {
    const SaveManeger* save = saveManegerScript.Get();
    // Gives 0 without a save manager, so a result of 0 alone does not show that an entry was read.
    return save ? (WeaponArmorFlag ? save->armorEquipNumber : save->weaponEquipNumber) : 0;
}

void WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow::Start() {
    // Holds Update back until WindowStart has made its first pass.
    updateFlag = false;
    if (GameMaster* hub = workshop::Hub()) {
        gameMasterScript = hub;
        uiManegerScript = hub->uiManegerScript;
        saveManegerScript = hub->saveManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
    }
    UseCrystalPointResultBoardObj =
        UseCrystalPointResultBoardPath.empty() ? gameObject() : workshop::Child(*this, UseCrystalPointResultBoardPath);
    oldTargetWeaponPreviewNumberNow = WorkIndex();
    StartRoutine(WindowStart());
}

engine::Routine WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow::WindowStart() {
    co_await engine::Wait(0.2f);
    CrystalBoardAllInit();
    updateFlag = true;
}

void WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow::Update() {
    if (!updateFlag) return;
    oldTargetWeaponPreviewNumberNow = WorkIndex();
    // There is no test for change, so a stepped entry or an altered stock reaches the board at the
    // next Update.
    CrystalBoardAllInit();
}

void WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow::CrystalBoardAllInit() {
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    // On this exit the UI manager's flag keeps its earlier value.
    if (!save || !items) return;
    itemGrade = WeaponArmorFlag ? save->NowArmorGradeGet() : save->NowWeaponGradeGet();
    crystalNo =
        items->GetItemIDfromitemName(WeaponArmorFlag ? UIManeger::kArmorCrystalName : UIManeger::kWeaponCrystalName);
    // Both kinds take their need from this one method; on the armour screen the armour grade is
    // passed to it.
    const int need = items->needWeaponGradeCrystalGet(itemGrade);
    const int held = items->GetItemCountFromItemID(crystalNo);
    if (engine::GameObject* o = UseCrystalPointResultBoardObj.Get())
        if (auto* board = o->GetComponent<UseCrystalPointResultBoard>()) {
            // The init call takes no arguments, so the counts and the kind have to be in the
            // board's fields before it runs.
            board->needCrystalCount = need;
            board->nowCrystalCount = held;
            board->armorFlag = WeaponArmorFlag;
            board->UseCrystalBoardInit();
        }
    // Equal counts suffice: a need of 5 is met by 5 held but not by 4. The flag is written even
    // when no result board was found, and it serves the armour screen too.
    if (UIManeger* ui = uiManegerScript.Get()) ui->WeaponRegenerationCrystalOkFlag = held >= need;
}
