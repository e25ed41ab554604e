/*
 * Fades a canvas group in or out according to the item selection and main category held by the
 * hub. Update is a chain of early returns in which the first matching rule wins, so the order of
 * the tests matters. Category 8 is handled apart: gearCategoryCheck shows the group for it alone,
 * while the normal mode hides it.
 */
#include "game/menus/items/itemMenuCategoryChecNot.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(itemMenuCategoryChecNot) {
    r.Field("checkMainCategory", &itemMenuCategoryChecNot::checkMainCategory);
    r.Field("subCategoryCheck", &itemMenuCategoryChecNot::subCategoryCheck);
    r.Field("checkSubCategory", &itemMenuCategoryChecNot::checkSubCategory);
    r.Field("gearCategoryCheck", &itemMenuCategoryChecNot::gearCategoryCheck);
}

void itemMenuCategoryChecNot::Start() {
    if (GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript)) oldItemID = hub->itemPreviewNumberNow;
}

void itemMenuCategoryChecNot::Update() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    engine::CanvasGroup* g = ItemMenuCommon::Group(this);
    if (!hub || !g) return;
    // Only alpha and interactable change here; receiving touches is the template's.
    if (hub->itemPreviewNumberNow < 0) {
        fader.Apply(g, false, ItemMenuCommon::kFadeTime, false);
        return;
    }
    // While the selection is still the one stored by Start, no category rule runs and the group
    // keeps its state.
    if (hub->itemPreviewNumberNow == oldItemID) return;
    const int main = hub->itemMainCategory;
    // In this mode the main and sub category settings are not consulted.
    if (gearCategoryCheck) {
        fader.Apply(g, main == 8, ItemMenuCommon::kFadeTime, false);
        return;
    }
    // With checkMainCategory 2, categories 2 and 8 fade out, while 3 goes on to the next test.
    if (main == checkMainCategory || main == 8) {
        fader.Apply(g, false, ItemMenuCommon::kFadeTime, false);
        return;
    }
    // A matching sub category starts no fade in either direction.
    if (subCategoryCheck && hub->itemSubCategory == checkSubCategory) return;
    fader.Apply(g, true, ItemMenuCommon::kFadeTime, false);
}
