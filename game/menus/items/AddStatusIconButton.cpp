/*
 * Shows one saved weapon or armour and turns a tap into the list's choice. The list fills in the
 * item data and then calls IconInit, which shows the sprite and the equipped mark. IconButtonPush
 * compares the icon's index with the other list's choice on the flag board, and either shows a
 * refusal or hands the index and image to its list. The list, not the icon, writes the new choice
 * to the board.
 */
#include "game/menus/items/AddStatusIconButton.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/ManegerLinks.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/AddStatusItemListSelectMenu.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AddStatusIconButton) {
    r.Field("iconImage", &AddStatusIconButton::iconImagePath);
    r.Field("equippedObj", &AddStatusIconButton::equippedObjPath);
    r.Method("IconInit", &AddStatusIconButton::IconInit);
    r.Method("IconButtonPush", &AddStatusIconButton::IconButtonPush);
    r.Method("IcomButtonPress", &AddStatusIconButton::IcomButtonPress);
    r.Method("EquippedCheckON", &AddStatusIconButton::EquippedCheckON);
    r.Method("EquippedCheckOFF", &AddStatusIconButton::EquippedCheckOFF);
}

namespace {
constexpr const char* kShuffleRefused = "追加効果のシャッフルはできません。";
}

void AddStatusIconButton::Awake() {
    if (GameMaster* hub = workshop::Hub()) {
        gameMasterBaclCoardScript = hub->gameMasterBaclCoardScript;
        audioManegerScript = hub->audioManegerScript;
        uiManegerScript = hub->uiManegerScript;
    }
    workV3 = {0, 0, 0};
}

// Resolves the image on first use, so it also works before IconInit has run. A failed lookup is
// tried again on the next call.
engine::Image* AddStatusIconButton::IconImage() {
    if (!iconImage) {
        engine::GameObject* o = iconImagePath.empty() ? gameObject() : workshop::Child(*this, iconImagePath);
        iconImage = o ? o->GetComponent<engine::Image>() : nullptr;
    }
    return iconImage.Get();
}

// Needs iconImageData and equippedFlag to be set beforehand, as both are read here.
void AddStatusIconButton::IconInit() {
    GameMaster* hub = workshop::Hub();
    gameMasterScript = hub;
    if (hub) {
        saveManegerScript = hub->saveManegerScript;
        translattionManegerScript = hub->translattionManeger;
    }
    if (engine::Image* image = IconImage()) image->SetSprite(iconImageData);
    if (!equippedObj) equippedObj = workshop::Child(*this, equippedObjPath);
    if (equippedFlag) {
        if (equippedObj) equippedObj->SetActive(true);
        // The hub holds a single equipped icon, so the last one initialised replaces any earlier
        // one.
        if (hub) hub->equippedButtonObj = gameObject();
    } else if (equippedObj) {
        equippedObj->SetActive(false);
    }
}

void AddStatusIconButton::IconButtonPush() {
    AddStatusItemListSelectMenu* list = addStatusItemListSelectMenu.Get();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    UIManeger* ui = uiManegerScript.Get();
    if (!list || !board || !ui) return;
    const bool material = list->selectMaterialNumber == 1;
    const bool armour = itemSubCategory == 1;
    // A material icon is checked against the target choice and a target icon against the material
    // choice. Both are indices into the same saved list, so equal numbers mean the same entry,
    // while two copies of one item still differ.
    const int other = material ? board->addStatusTargetItemSetCounter : board->addStatusMaterialItemSetCounter;
    const bool same = setCounter == other;
    if (same) {
        if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("Pickup&Clicks20 - Mono", workV3);
        ui->ShortMessageWindowSet(kShuffleRefused, armour ? "アーマー1とアーマー2で同じアーマーは選択できません。"
                                                          : "武器1と武器2で同じ武器は選択できません。");
    }
    // The material is erased by the shuffle: the equipped entry never becomes it.
    const bool equippedMaterial = material && ((itemSubCategory == 0 && setCounter == ui->weaponEquipNumberBak) ||
                                               (itemSubCategory == 1 && setCounter == ui->armorEquipNumberBak));
    // Not an else branch: an entry refused for both reasons sends both messages, this one last.
    if (equippedMaterial)
        ui->ShortMessageWindowSet(
            kShuffleRefused,
            armour ? "シャッフルしたあとにアーマー2は消滅します。装備しているアーマーをアーマー2として選択できません。"
                   : "シャッフルしたあとに武器2は消滅します。装備している武器を武器2として選択できません。");
    // Leaves before anything is written, so a refused tap keeps the earlier choice and its tint.
    if (same || equippedMaterial) return;
    list->setCounter = setCounter;
    // Must come before the new tint. When the chosen icon is tapped again, the old and new image
    // are the same, and the reverse order would leave it unmarked.
    list->PressButtonImageSet(IconImage());
    IcomButtonPress();
    if (GameMaster* hub = gameMasterScript ? gameMasterScript.Get() : workshop::Hub()) {
        hub->equippedFlag = equippedFlag;
        hub->pushButtonObj = gameObject();
    }
}

void AddStatusIconButton::IcomButtonPress() { workshop::Tint(IconImage(), true); }

// Finds the mark itself if IconInit has not done so; the flag changes even when there is no mark
// to show.
void AddStatusIconButton::EquippedCheckON() {
    if (!equippedObj) equippedObj = workshop::Child(*this, equippedObjPath);
    if (equippedObj) equippedObj->SetActive(true);
    equippedFlag = true;
}

void AddStatusIconButton::EquippedCheckOFF() {
    if (!equippedObj) equippedObj = workshop::Child(*this, equippedObjPath);
    if (equippedObj) equippedObj->SetActive(false);
    equippedFlag = false;
}
