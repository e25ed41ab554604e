/*
 * Represents one entry of the workshop's target list and passes it to GameMaster when pressed. The
 * list sets the item fields and equippedFlag before IconInit, which shows the sprite and the
 * equipped mark. The icon image and the mark are looked up from their template paths when first
 * needed and then kept, so the methods work in whatever order they are called.
 */
#include "game/menus/items/IconButtonWorkShop.h"

#include "engine/core/TypeBuilder.h"
#include "game/menus/items/WorkSynthesysTargetWeaponListSelectMenu.h"
#include "game/menus/items/WorkshopPartTools.h"

ENGINE_REGISTER(IconButtonWorkShop) {
    r.Field("iconImage", &IconButtonWorkShop::iconImagePath);
    r.Field("equippedObj", &IconButtonWorkShop::equippedObjPath);
    r.Method("IconInit", &IconButtonWorkShop::IconInit);
    r.Method("IconButtonPush", &IconButtonWorkShop::IconButtonPush);
    r.Method("IcomButtonPress", &IconButtonWorkShop::IcomButtonPress);
    r.Method("EquippedCheckON", &IconButtonWorkShop::EquippedCheckON);
    r.Method("EquippedCheckOFF", &IconButtonWorkShop::EquippedCheckOFF);
}

engine::Image* IconButtonWorkShop::IconImage() {
    // The search is repeated only while the reference is empty, so an image that was not found is
    // looked for again on the next call.
    if (!iconImage) {
        engine::GameObject* o = iconImagePath.empty() ? gameObject() : workshop::Child(*this, iconImagePath);
        iconImage = o ? o->GetComponent<engine::Image>() : nullptr;
    }
    return iconImage.Get();
}

void IconButtonWorkShop::IconInit() {
    gameMasterScript = workshop::Hub();
    if (GameMaster* hub = gameMasterScript.Get()) saveManegerScript = hub->saveManegerScript;
    if (engine::Image* image = IconImage()) image->SetSprite(iconImageData);
    if (!equippedObj) equippedObj = workshop::Child(*this, equippedObjPath);
    // equippedFlag has to be set by now: it decides both the mark and whether this object becomes
    // the hub's equipped button.
    if (equippedFlag) {
        if (equippedObj) equippedObj->SetActive(true);
        if (GameMaster* hub = gameMasterScript.Get()) hub->equippedButtonObj = gameObject();
    } else if (equippedObj) {
        equippedObj->SetActive(false);
    }
}

void IconButtonWorkShop::IconButtonPush() {
    // Falls back to a fresh lookup, so a press also works before IconInit has stored the hub.
    GameMaster* hub = gameMasterScript ? gameMasterScript.Get() : workshop::Hub();
    if (!hub) return;
    hub->setCounter = setCounter;
    hub->itemPreviewNumberNow = itemID;
    hub->itemMainCategory = itemMainCategory;
    hub->itemSubCategory = itemSubCategory;
    // The list resets the earlier image before this one is tinted, so a second press on the same
    // icon still ends tinted.
    if (WorkSynthesysTargetWeaponListSelectMenu* list = ItemListSelectMenuScript.Get())
        list->PressButtonImageSet(IconImage());
    IcomButtonPress();
    hub->equippedFlag = equippedFlag;
    hub->pushButtonObj = gameObject();
    // Weapons (5, 0) and armour (5, 1) keep separate last positions; other categories store none.
    if (itemMainCategory == 5) {
        if (itemSubCategory == 0) hub->weaponTagPushNumber = setCounter;
        else if (itemSubCategory == 1) hub->armorTagPushNumber = setCounter;
    }
}

void IconButtonWorkShop::IcomButtonPress() { workshop::Tint(IconImage(), true); }

void IconButtonWorkShop::EquippedCheckON() {
    if (!equippedObj) equippedObj = workshop::Child(*this, equippedObjPath);
    if (equippedObj) equippedObj->SetActive(true);
    equippedFlag = true;
}

void IconButtonWorkShop::EquippedCheckOFF() {
    if (!equippedObj) equippedObj = workshop::Child(*this, equippedObjPath);
    if (equippedObj) equippedObj->SetActive(false);
    equippedFlag = false;
}
