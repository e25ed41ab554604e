/*
 * Turns a press on a list icon into the menu's current selection. The list fills in the item
 * fields and then calls IconInit, which sets the sprite and the equipped mark. A press copies
 * those fields into GameMaster, where the rest of the menu reads them, and stores the position so
 * that the list can select the same icon again when it is rebuilt.
 */
#include "game/menus/items/IconButton.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemListSelectMenu.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(IconButton) {
    r.Field("iconImage", &IconButton::iconImagePath);
    r.Field("equippedObj", &IconButton::equippedObjPath);
    r.Method("IconButtonPush", &IconButton::IconButtonPush);
    r.Method("IconInit", &IconButton::IconInit);
    r.Method("IcomButtonPress", &IconButton::IcomButtonPress);
    r.Method("EquippedCheckON", &IconButton::EquippedCheckON);
    r.Method("EquippedCheckOFF", &IconButton::EquippedCheckOFF);
    r.Method("test", &IconButton::test);
}

engine::Image* IconButton::BackImage() const { return gameObject()->GetComponent<engine::Image>(); }

void IconButton::IconButtonPush() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
    if (!hub) return;
    hub->setCounter = setCounter;
    hub->itemPreviewNumberNow = itemID;
    hub->itemMainCategory = itemMainCategory;
    hub->itemSubCategory = itemSubCategory;
    // The list first turns the image pressed before white, then this one is tinted. When the same
    // icon is pressed twice both are one image, so the reverse order would leave it white.
    if (ItemListSelectMenu* list = ItemListSelectMenuScript.Get()) list->PressButtonImageSet(BackImage());
    IcomButtonPress();
    hub->equippedFlag = equippedFlag;
    hub->pushButtonObj = gameObject();
    // IconsBuild compares these positions with each icon's index to restore the selection; the
    // gear position lives in the save data, the others in the hub.
    if (hub->itemMenuSelectTag == 0) hub->itemTagPushNumber = setCounter;
    if (itemMainCategory == 5 && itemSubCategory == 0) hub->weaponTagPushNumber = setCounter;
    if (itemMainCategory == 5 && itemSubCategory == 1) hub->armorTagPushNumber = setCounter;
    if (itemMainCategory == 8)
        if (SaveManeger* save = hub->saveManegerScript.Get()) save->gearTagPushNumber = setCounter;
}

void IconButton::IconInit() {
    if (engine::Image* img = engine::ObjectPath::Lazy(this, iconImage, iconImagePath)) img->SetSprite(iconImageData);
    engine::ObjectPath::Lazy(this, equippedObj, equippedObjPath);
    if (equippedFlag) EquippedCheckON();
    else EquippedCheckOFF();
}

void IconButton::IcomButtonPress() {
    if (engine::Image* back = BackImage()) back->SetColor(ItemMenuCommon::kPressColor);
}

void IconButton::EquippedCheckON() {
    equippedFlag = true;
    if (engine::GameObject* mark = engine::ObjectPath::Lazy(this, equippedObj, equippedObjPath)) mark->SetActive(true);
    // If several icons are marked, the hub keeps the one marked last; EquippedCheckOFF leaves this
    // reference alone.
    if (GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript)) hub->equippedButtonObj = gameObject();
}

void IconButton::EquippedCheckOFF() {
    equippedFlag = false;
    if (engine::GameObject* mark = engine::ObjectPath::Lazy(this, equippedObj, equippedObjPath)) mark->SetActive(false);
}

void IconButton::test() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (!hub || itemMainCategory != 5) return;
    // Compares the hub's selected position, not this button's own: with setCounter 3 and
    // weaponEquipNumber 3 a weapon counts as equipped. Any sub category other than 0 is checked
    // against the armour position.
    if (SaveManeger* save = hub->saveManegerScript.Get())
        hub->equippedFlag =
            hub->setCounter == (itemSubCategory != 0 ? save->armorEquipNumber : save->weaponEquipNumber);
    hub->pushButtonObj = gameObject();
}
