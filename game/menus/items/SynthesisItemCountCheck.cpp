/*
 * Counts the owned weapons or armours once at start and disables the button's canvas group when
 * there are not enough. Without a save manager the button is left as it is.
 */
#include "game/menus/items/SynthesisItemCountCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(SynthesisItemCountCheck) {
    r.Field("mainCategory", &SynthesisItemCountCheck::mainCategory);
    r.Field("subCategory", &SynthesisItemCountCheck::subCategory);
    r.Field("checkCnt", &SynthesisItemCountCheck::checkCnt);
}

void SynthesisItemCountCheck::Start() {
    if (engine::GameObject* o = engine::Find("ItemManeger")) ItemManegerScript = o->GetComponent<ItemManeger>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    const int n = static_cast<int>(subCategory == 1 ? save->armorEquipList.size() : save->weaponEquipList.size());
    // The count must exceed checkCnt: with checkCnt 1, one owned entry greys the button and two
    // leave it as it is.
    if (checkCnt < n) return;
    if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>()) {
        g->interactable = false;
        g->alpha = 0.5f;
    }
}
