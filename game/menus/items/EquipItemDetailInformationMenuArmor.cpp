/*
 * Waits for a detail code it accepts, then fills one armour page from the save and shows it by
 * fading and scaling its own object. Update stores the code in openCode_, DetailButtonFlagOn fills
 * the page and clears the hub's request, and DetailWeaponInformationInit picks the armour entry
 * into equipNumber. The level buttons work on that entry through EquipLevelSteps, which gets
 * pointers to this board's lock and counters. pushFlag stays false while a maximum or minimum run
 * counts, and that keeps the level buttons from overlapping.
 */
#include "game/menus/items/EquipItemDetailInformationMenuArmor.h"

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
#include "game/flow/MenuManeger.h"
#include "game/menus/items/DetailMenuGroups.h"

using ArmorMenu = EquipItemDetailInformationMenuArmor;

ENGINE_REGISTER(EquipItemDetailInformationMenuArmor) {
    PartPaths::Register(r, &ArmorMenu::parts,
                        {"ItemThumnail", "detailItemNameText", "detailItemDescriptionText",
                         "detailItemAddStatusDescriptionText", "detailItemLevel", "detailItemLimitLevel",
                         "optionInformationBoardObj"});
    // Both flags are plain inputs: Update and the fill read them but do not change them, so they
    // need their values before the first code arrives.
    r.Field("equipFlag", &ArmorMenu::equipFlag);
    r.Field("shuffleFlag", &ArmorMenu::shuffleFlag);
    r.Method("ArmorLevelUpPush", &ArmorMenu::ArmorLevelUpPush);
    r.Method("ArmorLevelDownPush", &ArmorMenu::ArmorLevelDownPush);
    r.Method("ArmorLevelMaximumUpPush", &ArmorMenu::ArmorLevelMaximumUpPush);
    r.Method("ArmorLevelMinimumDownPush", &ArmorMenu::ArmorLevelMinimumDownPush);
    r.Method("ReturnButtonPush", &ArmorMenu::ReturnButtonPush);
    r.Method("ReturnButtonPushRTN", &ArmorMenu::ReturnButtonPushRTN);
}

namespace {
// Fade and scale share this time, so they end together both when opening and when closing.
constexpr float kTime = 0.3f;
}  // namespace

// Called again at each opening, so parts that were not found at Start can still be picked up.
void ArmorMenu::ResolveParts() {
    parts.Get(this, ItemThumnail, "ItemThumnail");
    parts.Get(this, detailItemNameText, "detailItemNameText");
    parts.Get(this, detailItemDescriptionText, "detailItemDescriptionText");
    parts.Get(this, detailItemAddStatusDescriptionText, "detailItemAddStatusDescriptionText");
    parts.Get(this, detailItemLevel, "detailItemLevel");
    parts.Get(this, detailItemLimitLevel, "detailItemLimitLevel");
    parts.Get(this, optionInformationBoardObj, "optionInformationBoardObj");
}

void ArmorMenu::Start() {
    ManegerLinks links("EquipItemDetailInformationMenuArmor");
    DetailMenuGroups::LinkManagers(*this, links);
    links.Link(MenuManegerScript, "MenuManeger");
    // Drops a code posted earlier, which would otherwise open the board on its first Update.
    if (GameMaster* hub = gameMasterScript.Get()) hub->detailButtonFlag = 0;
    pushFlag = true;
    ResolveParts();
}

void ArmorMenu::Update() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    const int code = hub->detailButtonFlag;
    // With shuffleFlag set, codes 1 to 8 open the board; without it, just code 2 does. Code 4, for
    // example, is ignored in plain mode and accepted in add-status mode. An idle hub holds 0 and
    // fails the first test. An ignored code is left on the hub.
    if (code < 1 || code > 8 || !(shuffleFlag || code == 2)) return;
    openCode_ = code;
    DetailButtonFlagOn();
}

void ArmorMenu::DetailButtonFlagOn() {
    ResolveParts();
    // Despite its name this fills the armour page. It runs before the fade so that old texts are
    // not shown.
    DetailWeaponInformationInit();
    DetailMenuGroups::FadeTouch(gameObject(), 1, kTime, true);
    DetailMenuGroups::Scale(gameObject(), 1, kTime);
    // Without this reset Update would accept the same code again on the next frame and restart the
    // opening.
    if (GameMaster* hub = gameMasterScript.Get()) hub->detailButtonFlag = 0;
    if (MenuManeger* back = MenuManegerScript.Get()) back->BackKeyMenuTopButtonSet(gameObject()->name());
}

void ArmorMenu::DetailWeaponInformationInit() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // Leaves the page and equipNumber as they were when the hub or the save is missing.
    if (!hub || !save) return;
    if (shuffleFlag) {
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
            // Code 1 takes the target's entry and 2 the material's. Any other code, or a missing
            // board, keeps the last equipNumber.
            if (openCode_ == 1) equipNumber = board->addStatusTargetItemSetCounter;
            else if (openCode_ == 2) equipNumber = board->addStatusMaterialItemSetCounter;
        }
    } else {
        // In plain mode the template decides between the armour now worn and the entry last chosen
        // on the hub.
        equipNumber = equipFlag ? save->armorEquipNumber : hub->setCounter;
    }
    // The item ID is looked up from equipNumber in each mode, so the picture, the name and the
    // level below belong to the same entry.
    const int itemID = save->targetArmorItemIDget(equipNumber);
    ItemManeger* items = ItemManegerScript.Get();
    if (engine::Image* i = ItemThumnail.Get()) i->SetSprite(items ? items->Item2dIconGet(itemID) : "");
    if (engine::Text* t = detailItemNameText.Get()) t->SetText(items ? items->GetItemNameFromItemID(itemID) : "");
    if (engine::Text* t = detailItemDescriptionText.Get())
        t->SetText(items ? items->GetItemDescriptionFromItemID(itemID) : "");
    const EquipLevelSteps steps = Steps();
    if (engine::Text* t = detailItemLevel.Get()) t->SetText(std::to_string(steps.Level()));
    if (engine::Text* t = detailItemLimitLevel.Get()) t->SetText(std::to_string(steps.Limit()));
    if (engine::Text* t = detailItemAddStatusDescriptionText.Get()) {
        EquipOptionManeger* options = equipOptionManegerScript.Get();
        t->SetText(options ? options->GetEquipArmorAddStatusTextGet(equipNumber) : "");
    }
}

// Hands the press to the back-key manager and closes nothing itself; the closing steps are in
// ReturnButtonPushRTN.
void ArmorMenu::ReturnButtonPush() {
    if (MenuManeger* back = MenuManegerScript.Get()) back->BackKeyMenuButtonPush();
}

void ArmorMenu::ReturnButtonPushRTN() {
    // Only this board's own entry leaves the back-key stack.
    if (MenuManeger* back = MenuManegerScript.Get())
        if (!back->TopBackMenuObjectName.empty() && back->TopBackMenuObjectName.back() == gameObject()->name())
            back->BackKeyMenuBufferEraseObjectName();
    // The whole object both fades and shrinks at once, so no callback is needed to chain the two
    // steps.
    DetailMenuGroups::FadeTouch(gameObject(), 0, kTime, false);
    DetailMenuGroups::Scale(gameObject(), 0, kTime);
    Steps().Sound(EquipLevelSteps::kClickSound);
}

// The false selects the armour side of the save. The helper is made for each call so that it
// follows the current equipNumber.
EquipLevelSteps ArmorMenu::Steps() const {
    return EquipLevelSteps(saveManegerScript, levelManegerScript, audioManegerScript, false, equipNumber);
}

// The pointers lead into this object, so it must stay alive as long as a running count uses the
// board.
EquipLevelSteps::Board ArmorMenu::LevelBoard() {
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

void ArmorMenu::ArmorLevelUpPush() { Steps().UpPush(LevelBoard()); }
void ArmorMenu::ArmorLevelDownPush() { Steps().DownPush(LevelBoard()); }
// A bare refund of one level: no lock test, no sound and no new text, just the resulting level in
// work1.
void ArmorMenu::Armor1LvDown() { work1 = Steps().RefundOne(work3); }

// The lock is taken here and not in the routine, so a second press is refused at once. WLvUp gives
// it back when it ends.
void ArmorMenu::ArmorLevelMaximumUpPush() {
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps().Level();
    StartRoutine(WLvUp());
}

// Uses the same lock as the raise, so the two counts cannot write the level text at the same time.
void ArmorMenu::ArmorLevelMinimumDownPush() {
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps().Level();
    StartRoutine(WLvDown());
}

// These names carry no hint of armour, but Steps() fixes the kind, so both routines change armour
// levels.
engine::Routine ArmorMenu::WLvUp() { return EquipLevelSteps::ToMaximum(Steps(), LevelBoard(), false); }
engine::Routine ArmorMenu::WLvDown() { return EquipLevelSteps::ToMinimum(Steps(), LevelBoard(), false); }
