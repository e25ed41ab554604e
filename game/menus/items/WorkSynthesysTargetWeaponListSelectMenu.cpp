/*
 * Builds a row of icons from the save's weapon or armour list and keeps the save pointed at the
 * selected one. Start links the managers and launches ListStart, which waits, builds the icons and
 * only then sets updateFlag. IconsMake restores the earlier selection from the hub's tag number
 * and writes its position to hub->setCounter; from then on Update copies that counter into the
 * save. The counter is a position in the list, not an item id.
 */
#include "game/menus/items/WorkSynthesysTargetWeaponListSelectMenu.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/IconButtonWorkShop.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorkSynthesysTargetWeaponListSelectMenu) {
    // The template's contentObject entry fills the path string; Start resolves it to the object.
    r.Field("contentObject", &WorkSynthesysTargetWeaponListSelectMenu::contentObjectPath);
    r.Field("itemTypeFlag", &WorkSynthesysTargetWeaponListSelectMenu::itemTypeFlag);
    r.Method("EquipmentWeaponPush", &WorkSynthesysTargetWeaponListSelectMenu::EquipmentWeaponPush);
    r.Method("EquipmentArmorPush", &WorkSynthesysTargetWeaponListSelectMenu::EquipmentArmorPush);
}

void WorkSynthesysTargetWeaponListSelectMenu::Start() {
    // Holds Update back until the icons exist, so a setCounter left from elsewhere is not copied
    // into the save during the wait.
    updateFlag = false;
    pressButtonBack = nullptr;
    GameMaster* hub = workshop::Hub();
    gameMasterScript = hub;
    if (hub) {
        audioManegerScript = hub->audioManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
        saveManegerScript = hub->saveManegerScript;
        uiManegerScript = hub->uiManegerScript;
        hub->DiscardButtonFlag = false;
        hub->itemPreviewNumberNow = -1;
    }
    contentObject = workshop::Child(*this, contentObjectPath);
    // With no child at the path, the icons are parented to this object instead.
    if (!contentObject) contentObject = gameObject();
    contensButtonObj = engine::Template::Load(kIconTemplate);
    StartRoutine(ListStart());
}

engine::Routine WorkSynthesysTargetWeaponListSelectMenu::ListStart() {
    co_await engine::Wait(0.2f);
    if (itemTypeFlag) EquipmentWeaponPush();
    else EquipmentArmorPush();
    updateFlag = true;
}

void WorkSynthesysTargetWeaponListSelectMenu::Update() {
    if (!updateFlag) return;
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    // Runs each frame, so while this list is active a value written to the equip number elsewhere
    // is replaced by the counter.
    if (itemTypeFlag) save->weaponEquipNumber = hub->setCounter;
    else save->armorEquipNumber = hub->setCounter;
}

void WorkSynthesysTargetWeaponListSelectMenu::EquipmentWeaponPush() { IconsMake(true); }
void WorkSynthesysTargetWeaponListSelectMenu::EquipmentArmorPush() { IconsMake(false); }

void WorkSynthesysTargetWeaponListSelectMenu::IconsMake(bool weapons) {
    // Cleared before the manager checks, so an early return leaves an empty list instead of stale
    // ids.
    itemIDtagList.clear();
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    UIManeger* ui = uiManegerScript.Get();
    if (!save || !items || !hub) return;
    itemIDwork = weapons ? save->GetItemListWeaponEquipList() : save->GetItemListArmorEquipList();
    itemIDtagList.insert(itemIDtagList.end(), itemIDwork.begin(), itemIDwork.end());
    if (!contensButtonObj) {
        engine::Log::Error("WorkSynthesysTargetWeaponListSelectMenu: the icon template \"", kIconTemplate,
                           "\" is missing");
        return;
    }
    // The equipped mark uses UIManeger's Bak numbers because Update makes the save's own number
    // follow the selection. Without UIManeger, -1 matches no position.
    const int equipped = ui ? (weapons ? ui->weaponEquipNumberBak : ui->armorEquipNumberBak) : -1;
    const int tag = weapons ? hub->weaponTagPushNumber : hub->armorTagPushNumber;
    for (int i = 0; i < static_cast<int>(itemIDtagList.size()); ++i) {
        engine::GameObject* o =
            engine::Instantiate(*contensButtonObj, contentObject ? contentObject->transform() : nullptr);
        IconButtonWorkShop* icon = o ? o->GetComponent<IconButtonWorkShop>() : nullptr;
        if (!icon) continue;
        const int id = itemIDtagList[i];
        icon->itemID = id;
        icon->itemMainCategory = items->GetItemmainCategoryFromItemID(id);
        icon->itemSubCategory = items->GetItemmainSubCategoryFromItemID(id);
        icon->iconImageData = items->Item2dIconGet(id);
        icon->ItemListSelectMenuScript = this;
        icon->setCounter = i;
        // Compared by position, so duplicates stay distinct: with ids 12, 12, 30 and equipped 1,
        // only the second icon is marked.
        icon->equippedFlag = i == equipped;
        // The icon's data and the hub's selection are filled in before IcomButtonPress is called.
        // If the tag lies outside the list, no icon is pressed and the hub keeps its counter.
        if (i == tag) {
            hub->setCounter = i;
            hub->itemPreviewNumberNow = id;
            hub->itemMainCategory = icon->itemMainCategory;
            hub->itemSubCategory = icon->itemSubCategory;
            icon->IcomButtonPress();
            hub->equippedFlag = icon->equippedFlag;
            hub->pushButtonObj = o;
            // Remembered so that the next PressButtonImageSet can clear this icon's tint.
            pressButtonBack = icon->IconImage();
        }
        icon->IconInit();
    }
}

// Turns the previous image white and remembers the new one without colouring it. Passing the same
// image again whitens it too, so a pressed tint has to be applied after this call.
void WorkSynthesysTargetWeaponListSelectMenu::PressButtonImageSet(engine::Image* image) {
    workshop::Tint(pressButtonBack.Get(), false);
    pressButtonBack = image;
}
