/*
 * Writes the work entry's name into a text at start, choosing the armour or weapon name by
 * armorFlag. The save manager is looked up by object name, not through the hub, and the text is
 * left as it was when that lookup fails.
 */
#include "game/menus/items/WorkshopRegenerationTrgetWeaponBoard.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/WorkshopPartTools.h"

ENGINE_REGISTER(WorkshopRegenerationTrgetWeaponBoard) {
    r.Field("weaponNameTxt", &WorkshopRegenerationTrgetWeaponBoard::weaponNameTxt);
    r.Field("armorFlag", &WorkshopRegenerationTrgetWeaponBoard::armorFlag);
}

void WorkshopRegenerationTrgetWeaponBoard::Start() {
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    engine::Text* text = weaponNameTxt.empty() ? gameObject()->GetComponent<engine::Text>()
                                               : workshop::ChildComponent<engine::Text>(*this, weaponNameTxt);
    // The equip number is read once here, so stepping to another entry later does not change the
    // name.
    workshop::SetText(text, armorFlag ? save->targetArmorNameGet(save->armorEquipNumber)
                                      : save->targetWeaponNameGet(save->weaponEquipNumber));
}
