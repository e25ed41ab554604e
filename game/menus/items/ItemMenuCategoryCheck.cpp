/*
 * Turns the hub's current selection into one show-or-hide decision per frame for the canvas group
 * on its own object. Update reads the preview number to learn whether anything is selected, then
 * the hub's categories to decide, and hands the result to the fader, which starts a fade only when
 * the decision differs from its last one.
 */
#include "game/menus/items/ItemMenuCategoryCheck.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(ItemMenuCategoryCheck) {
    r.Field("checkMainCategory", &ItemMenuCategoryCheck::checkMainCategory);
    r.Field("subCategoryCheck", &ItemMenuCategoryCheck::subCategoryCheck);
    r.Field("checkSubCategory", &ItemMenuCategoryCheck::checkSubCategory);
    r.Field("gearCategoryCheck", &ItemMenuCategoryCheck::gearCategoryCheck);
    r.Field("equippedCheck", &ItemMenuCategoryCheck::equippedCheck);
}

void ItemMenuCategoryCheck::Start() {
    if (GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript)) oldItemID = hub->itemPreviewNumberNow;
}

void ItemMenuCategoryCheck::Update() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    engine::CanvasGroup* g = ItemMenuCommon::Group(this);
    if (!hub || !g) return;
    // A negative number hides the part whatever its category fields say. The last argument keeps
    // this hide from touching blocksRaycasts.
    if (hub->itemPreviewNumberNow < 0) {
        fader.Apply(g, false, ItemMenuCommon::kFadeTime, false);
        return;
    }
    if (hub->itemPreviewNumberNow == oldItemID) return;
    // The gear flag wins over the other category fields. With checkMainCategory 5,
    // subCategoryCheck on and checkSubCategory 1, a selection of 5/1 shows the part and 5/0 hides
    // it.
    bool show = gearCategoryCheck ? hub->itemMainCategory == 8
                                  : hub->itemMainCategory == checkMainCategory &&
                                        (!subCategoryCheck || hub->itemSubCategory == checkSubCategory);
    if (equippedCheck) {
        // Both equipped indices are compared in turn and the armour's decides.
        if (SaveManeger* save = hub->saveManegerScript.Get()) {
            show = hub->setCounter == save->weaponEquipNumber;
            show = hub->setCounter == save->armorEquipNumber;
        }
    }
    fader.Apply(g, show, ItemMenuCommon::kFadeTime);
}
