/*
 * Fills, opens and closes the detail board of one weapon or armour entry and passes its level
 * buttons on to EquipLevelSteps. Update watches the hub's detailButtonFlag; a code other than 0
 * refreshes the texts, fades the board in and is then cleared. The code decides which entry number
 * is copied from the flag board into equipNumber, and everything later, level changes included,
 * works on that entry. pushFlag, work1 and work3 are shared with the level steps by pointer.
 */
#include "game/menus/items/AddstatusItemDetailInformationMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/DetailMenuGroups.h"

using WeaponBoard = AddstatusItemDetailInformationMenu;

ENGINE_REGISTER(AddstatusItemDetailInformationMenu) {
    PartPaths::Register(r, &WeaponBoard::parts,
                        {"ItemThumnail", "detailItemNameText", "detailItemDescriptionText",
                         "detailItemSpecialMoveNameText", "detailItemSpecialMoveDescriptionText",
                         "detailItemAddStatusDescriptionText", "detailItemLevel", "detailItemLimitLevel",
                         "optionInformationBoardObj"});
    r.Method("ReturnButtonPush", &WeaponBoard::ReturnButtonPush);
    r.Method("WeaponLevelUpPush", &WeaponBoard::WeaponLevelUpPush);
    r.Method("WeaponLevelDownPush", &WeaponBoard::WeaponLevelDownPush);
    r.Method("WeaponLevelMaximumUpPush", &WeaponBoard::WeaponLevelMaximumUpPush);
    r.Method("WeaponLevelMinimumDownPush", &WeaponBoard::WeaponLevelMinimumDownPush);
}

void WeaponBoard::ResolveParts() {
    parts.Get(this, ItemThumnail, "ItemThumnail");
    parts.Get(this, detailItemNameText, "detailItemNameText");
    parts.Get(this, detailItemDescriptionText, "detailItemDescriptionText");
    parts.Get(this, detailItemSpecialMoveNameText, "detailItemSpecialMoveNameText");
    parts.Get(this, detailItemSpecialMoveDescriptionText, "detailItemSpecialMoveDescriptionText");
    parts.Get(this, detailItemAddStatusDescriptionText, "detailItemAddStatusDescriptionText");
    parts.Get(this, detailItemLevel, "detailItemLevel");
    parts.Get(this, detailItemLimitLevel, "detailItemLimitLevel");
    parts.Get(this, optionInformationBoardObj, "optionInformationBoardObj");
}

void WeaponBoard::Start() {
    ManegerLinks links(weapon_ ? "AddstatusItemDetailInformationMenu" : "AddStatusItemDetailInformationMenuArmor");
    DetailMenuGroups::LinkManagers(*this, links);
    // Clears a code left from before, so the board does not open by itself on the first Update.
    if (GameMaster* hub = gameMasterScript.Get()) hub->detailButtonFlag = 0;
    pushFlag = true;
    ResolveParts();
}

void WeaponBoard::Update() {
    GameMaster* hub = gameMasterScript.Get();
    // Opening resets the code to 0, so each request opens the board once instead of on every
    // frame.
    if (hub && hub->detailButtonFlag != 0) DetailButtonFlagOn();
}

void WeaponBoard::DetailButtonFlagOn() {
    // Resolved in Start and again at each opening, before the texts are written.
    ResolveParts();
    // Must run before the code is cleared below, because it reads the code to choose the entry.
    DetailWeaponInformationInit();
    DetailMenuGroups::FadeTouch(gameObject(), 1, kTime, true);
    DetailMenuGroups::Scale(gameObject(), 1, kTime);
    if (GameMaster* hub = gameMasterScript.Get()) hub->detailButtonFlag = 0;
}

void WeaponBoard::DetailWeaponInformationInit() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // Leaves the old texts and equipNumber as they were; the caller still fades the board in.
    if (!hub || !save) return;
    // Here code 1 is the target and code 2 the material, whichever the kind.
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        // With code 1 and a target counter of 4, equipNumber becomes 4. Any code but 1 and 2 keeps
        // the entry shown last.
        if (hub->detailButtonFlag == 1) equipNumber = board->addStatusTargetItemSetCounter;
        else if (hub->detailButtonFlag == 2) equipNumber = board->addStatusMaterialItemSetCounter;
    }
    const int itemID = weapon_ ? save->targetWeaponItemIDget(equipNumber) : save->targetArmorItemIDget(equipNumber);
    ItemManeger* items = ItemManegerScript.Get();
    // Without an item manager the icon and texts are emptied, so nothing of the previous entry
    // remains.
    if (engine::Image* i = ItemThumnail.Get()) i->SetSprite(items ? items->Item2dIconGet(itemID) : "");
    if (engine::Text* t = detailItemNameText.Get()) t->SetText(items ? items->GetItemNameFromItemID(itemID) : "");
    if (engine::Text* t = detailItemDescriptionText.Get())
        t->SetText(items ? items->GetItemDescriptionFromItemID(itemID) : "");
    if (weapon_) {
        // The special move is looked up by the weapon's ID number, not by the item ID used for
        // name and icon.
        const int moveID = save->TargetWeaponIDNumberGet(equipNumber);
        if (engine::Text* t = detailItemSpecialMoveNameText.Get()) t->SetText(hub->SpecialMoveNameOnlyGet(moveID));
        if (engine::Text* t = detailItemSpecialMoveDescriptionText.Get())
            t->SetText(hub->SpecialMoveDescriptionGet(moveID));
    }
    // Taken only now because Steps() copies in equipNumber, which was settled above.
    const EquipLevelSteps steps = Steps();
    if (engine::Text* t = detailItemLevel.Get()) t->SetText(std::to_string(steps.Level()));
    if (engine::Text* t = detailItemLimitLevel.Get()) t->SetText(std::to_string(steps.Limit()));
    if (engine::Text* t = detailItemAddStatusDescriptionText.Get()) {
        EquipOptionManeger* options = equipOptionManegerScript.Get();
        t->SetText(!options  ? ""
                   : weapon_ ? options->GetEquipWeaponAddStatusTextGet(equipNumber)
                             : options->GetEquipArmorAddStatusTextGet(equipNumber));
    }
}

void WeaponBoard::ReturnButtonPush() {
    // Touches go off at once while the alpha still needs 0.3 seconds, so the closing board cannot
    // be pushed again.
    DetailMenuGroups::FadeTouch(gameObject(), 0, kTime, false);
    DetailMenuGroups::Scale(gameObject(), 0, kTime);
    Steps().Sound(EquipLevelSteps::kClickSound);
}

// The add-status screens leave the "EquipLevelUp" counter to the other level menus.
EquipLevelSteps WeaponBoard::Steps() const {
    // Built afresh on each call, so it follows the current equipNumber; a kept copy would go on
    // changing the entry it was made for.
    return EquipLevelSteps(saveManegerScript, levelManegerScript, audioManegerScript, weapon_, equipNumber, false);
}

EquipLevelSteps::Board WeaponBoard::LevelBoard() {
    // The pointers lead into this component, so the result may be used only while the component
    // lives. Through them the steps, and the routines that outlast a push, work on the same gate
    // and counters as the methods here.
    EquipLevelSteps::Board b;
    b.pushFlag = &pushFlag;
    b.work1 = &work1;
    b.work3 = &work3;
    b.levelText = detailItemLevel;
    b.ui = uiManegerScript;
    b.translation = &translattionManegerScript;
    b.hub = gameMasterScript;
    return b;
}

void WeaponBoard::WeaponLevelUpPush() { Steps().UpPush(LevelBoard()); }
void WeaponBoard::WeaponLevelDownPush() { Steps().DownPush(LevelBoard()); }
// Takes back one level through RefundOne, with work3 as its input, and keeps the result in work1.
void WeaponBoard::Weapon1LvDown() { work1 = Steps().RefundOne(work3); }
void WeaponBoard::WeaponLevelMaximumUpPush() { MaximumPush(); }
void WeaponBoard::WeaponLevelMinimumDownPush() { MinimumPush(); }

void WeaponBoard::MaximumPush() {
    // pushFlag is the gate: a push is ignored while it is false, so a second tap cannot start
    // another routine beside the first.
    if (!pushFlag) return;
    pushFlag = false;
    // Set before the routine starts, since the routine reaches work1 only through the pointer in
    // LevelBoard().
    work1 = Steps().Level();
    StartRoutine(WLvUp());
}

void WeaponBoard::MinimumPush() {
    // Shares the gate with MaximumPush, so a run up and a run down cannot be started over each
    // other.
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps().Level();
    StartRoutine(WLvDown());
}

engine::Routine WeaponBoard::WLvUp() { return EquipLevelSteps::ToMaximum(Steps(), LevelBoard(), true); }
engine::Routine WeaponBoard::WLvDown() { return EquipLevelSteps::ToMinimum(Steps(), LevelBoard(), true); }
