/*
 * Polls the hub for a posted detail code, fills the weapon or armour page of one entry from the
 * save and data managers, then fades it in. Update keeps the code in openCode_ and goes through
 * OpenPage, where the Init methods settle equipNumber before anything is shown. That number ties
 * the texts, the option page and the level buttons to the same entry, because Steps builds its
 * helper from it at the moment of the call. The level buttons hand EquipLevelSteps a board of
 * pointers into this menu, and pushFlag locks them while a maximum or minimum run is counting.
 */
#include "game/menus/items/EquipItemDetailInformationMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/DetailMenuGroups.h"
#include "game/menus/items/OptionInformationBoard.h"
#include "game/ui/UIManeger.h"

using Menu = EquipItemDetailInformationMenu;

// The part names must match the strings ResolveParts asks for. Method names are plain text too, so
// renaming a method in C++ does not carry over to them. The mode flags are not registered, since
// Update takes them from the detail code.
ENGINE_REGISTER(EquipItemDetailInformationMenu) {
    PartPaths::Register(r, &Menu::parts,
                        {"ItemThumnail", "detailItemNameText", "detailItemDescriptionText",
                         "detailItemSpecialMoveNameText", "detailItemSpecialMoveDescriptionText",
                         "detailItemAddStatusDescriptionText", "detailItemLevel", "detailItemLimitLevel",
                         "ItemThumnailArmor", "detailItemNameTextArmor", "detailItemDescriptionTextArmor",
                         "detailItemAddStatusDescriptionTextArmor", "detailItemLevelArmor", "detailItemLimitLevelArmor",
                         "InformationBoardAllObj", "basicInformationBoardObj", "basicInformationBoardArmorObj",
                         "optionInformationBoardObj"});
    r.Method("WeaponLevelUpPush", &Menu::WeaponLevelUpPush);
    r.Method("WeaponLevelDownPush", &Menu::WeaponLevelDownPush);
    r.Method("WeaponLevelMaximumUpPush", &Menu::WeaponLevelMaximumUpPush);
    r.Method("WeaponLevelMinimumDownPush", &Menu::WeaponLevelMinimumDownPush);
    r.Method("ArmorLevelUpPush", &Menu::ArmorLevelUpPush);
    r.Method("ArmorLevelDownPush", &Menu::ArmorLevelDownPush);
    r.Method("ArmorLevelMaximumUpPush", &Menu::ArmorLevelMaximumUpPush);
    r.Method("ArmorLevelMinimumDownPush", &Menu::ArmorLevelMinimumDownPush);
    r.Method("detailInformationAddStatusTagPush", &Menu::detailInformationAddStatusTagPush);
    r.Method("detailInformationbasicTagPush", &Menu::detailInformationbasicTagPush);
    r.Method("ReturnButtonPushRTN", &Menu::ReturnButtonPushRTN);
    r.Method("DetailMenuOFF", &Menu::DetailMenuOFF);
    r.Method("DetailMenuOFF2", &Menu::DetailMenuOFF2);
}

namespace {
// Opening starts the fade and the scale together. Closing runs them one after the other:
// kPanelTime 0.3 to shrink the panel, then kFadeOut 0.2, so 0.5 in all.
constexpr float kFadeIn = 0.2f;
constexpr float kPanelTime = 0.3f;
constexpr float kPageFade = 0.3f;
constexpr float kFadeOut = 0.2f;
}  // namespace

// Runs at Start and again at each opening, so a part that could not be found the first time gets
// another chance. The text and image fields are tested before use, so a missing one is skipped.
void Menu::ResolveParts() {
    parts.Get(this, ItemThumnail, "ItemThumnail");
    parts.Get(this, detailItemNameText, "detailItemNameText");
    parts.Get(this, detailItemDescriptionText, "detailItemDescriptionText");
    parts.Get(this, detailItemSpecialMoveNameText, "detailItemSpecialMoveNameText");
    parts.Get(this, detailItemSpecialMoveDescriptionText, "detailItemSpecialMoveDescriptionText");
    parts.Get(this, detailItemAddStatusDescriptionText, "detailItemAddStatusDescriptionText");
    parts.Get(this, detailItemLevel, "detailItemLevel");
    parts.Get(this, detailItemLimitLevel, "detailItemLimitLevel");
    parts.Get(this, ItemThumnailArmor, "ItemThumnailArmor");
    parts.Get(this, detailItemNameTextArmor, "detailItemNameTextArmor");
    parts.Get(this, detailItemDescriptionTextArmor, "detailItemDescriptionTextArmor");
    parts.Get(this, detailItemAddStatusDescriptionTextArmor, "detailItemAddStatusDescriptionTextArmor");
    parts.Get(this, detailItemLevelArmor, "detailItemLevelArmor");
    parts.Get(this, detailItemLimitLevelArmor, "detailItemLimitLevelArmor");
    parts.Get(this, InformationBoardAllObj, "InformationBoardAllObj");
    parts.Get(this, basicInformationBoardObj, "basicInformationBoardObj");
    parts.Get(this, basicInformationBoardArmorObj, "basicInformationBoardArmorObj");
    parts.Get(this, optionInformationBoardObj, "optionInformationBoardObj");
}

void Menu::Start() {
    ManegerLinks links("EquipItemDetailInformationMenu");
    DetailMenuGroups::LinkManagers(*this, links);
    links.Link(MenuManegerScript, "MenuManeger");
    // A code posted before the menu existed is not for it.
    if (GameMaster* hub = gameMasterScript.Get()) hub->detailButtonFlag = 0;
    pushFlag = true;
    ResolveParts();
}

void Menu::Update() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    const int code = hub->detailButtonFlag;
    bool weaponPage = false;
    // ReadDetailCode writes both mode flags and weaponPage through its arguments. A code it turns
    // down ends the frame here and stays posted on the hub, because the clearing is done in
    // OpenPage.
    if (!DetailMenuGroups::ReadDetailCode(code, equipFlag, shuffleFlag, weaponPage)) return;
    // The exact code is kept because the Init methods need it to tell target from material (4 or
    // 5, 7 or 8), and OpenPage wipes it from the hub.
    openCode_ = code;
    if (weaponPage) DetailButtonFlagOnWeapon();
    else DetailButtonFlagOnArmor();
}

// --- Opening and filling ----------------------------------------------------------------------------

void Menu::DetailButtonFlagOnWeapon() { OpenPage(true); }

void Menu::DetailButtonFlagOnArmor() { OpenPage(false); }

void Menu::OpenPage(bool weapon) {
    ResolveParts();
    // Filling comes before the fade, so the page does not appear with the texts of the entry shown
    // before.
    if (weapon) DetailWeaponInformationInit();
    else DetailArmorInformationInit();
    DetailMenuGroups::FadeTouch(gameObject(), 1, kFadeIn, true);
    DetailMenuGroups::Scale(InformationBoardAllObj.Get(), 1, kPanelTime);
    DetailMenuGroups::Show(basicInformationBoardObj.Get(), weapon);
    DetailMenuGroups::Show(basicInformationBoardArmorObj.Get(), !weapon);
    // The tag buttons read this later to know which basic board to fade. It uses 1 and 2, while
    // FillOptionPage takes 1 and 0, so the two values must not be swapped.
    weaponArmorFlag = weapon ? 1 : 2;
    // The request is used up here. If it stayed set, Update would open the page again on the next
    // frame.
    if (GameMaster* hub = gameMasterScript.Get()) hub->detailButtonFlag = 0;
    // DetailMenuOFF later looks for this same object name at the end of the stack before it
    // removes an entry.
    if (MenuManeger* back = MenuManegerScript.Get()) back->BackKeyMenuTopButtonSet(gameObject()->name());
}

// Writes the weapon or the armour set of fields. The caller must have set equipNumber first:
// picture, name and description follow itemID, but level, limit and add-status text follow
// equipNumber. If the two disagree, the page mixes two entries.
void Menu::FillTexts(bool weapon, int itemID, int moveID) {
    ItemManeger* items = ItemManegerScript.Get();
    // When the item manager is missing the fields are still written, so nothing of the previous
    // entry stays on the page.
    if (engine::Image* i = (weapon ? ItemThumnail : ItemThumnailArmor).Get())
        i->SetSprite(items ? items->Item2dIconGet(itemID) : "");
    if (engine::Text* t = (weapon ? detailItemNameText : detailItemNameTextArmor).Get())
        t->SetText(items ? items->GetItemNameFromItemID(itemID) : "");
    if (engine::Text* t = (weapon ? detailItemDescriptionText : detailItemDescriptionTextArmor).Get())
        t->SetText(items ? items->GetItemDescriptionFromItemID(itemID) : "");
    if (weapon) {
        GameMaster* hub = gameMasterScript.Get();
        if (engine::Text* t = detailItemSpecialMoveNameText.Get())
            t->SetText(hub ? hub->SpecialMoveNameOnlyGet(moveID) : "");
        if (engine::Text* t = detailItemSpecialMoveDescriptionText.Get())
            t->SetText(hub ? hub->SpecialMoveDescriptionGet(moveID) : "");
    }
    // Level and limit come from the same helper as the level buttons use, so the page and the
    // buttons work on one entry.
    const EquipLevelSteps steps = Steps(weapon);
    if (engine::Text* t = (weapon ? detailItemLevel : detailItemLevelArmor).Get())
        t->SetText(std::to_string(steps.Level()));
    if (engine::Text* t = (weapon ? detailItemLimitLevel : detailItemLimitLevelArmor).Get())
        t->SetText(std::to_string(steps.Limit()));
    EquipOptionManeger* options = equipOptionManegerScript.Get();
    if (engine::Text* t = (weapon ? detailItemAddStatusDescriptionText : detailItemAddStatusDescriptionTextArmor).Get())
        t->SetText(!options ? ""
                   : weapon ? options->GetEquipWeaponAddStatusTextGet(equipNumber)
                            : options->GetEquipArmorAddStatusTextGet(equipNumber));
}

// Without the hub or the save it leaves early, and equipNumber, the texts and the option page stay
// as they were.
void Menu::DetailWeaponInformationInit() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    if (shuffleFlag) {
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
            // In add-status mode code 4 takes the target's entry and 5 the material's. With
            // another code, or with no board, equipNumber keeps its last value.
            if (openCode_ == 4) equipNumber = board->addStatusTargetItemSetCounter;
            else if (openCode_ == 5) equipNumber = board->addStatusMaterialItemSetCounter;
        }
        // Here the item and the move are looked up by entry number. The plain mode below takes the
        // item from the hub's current preview and the move from the weapon pushed last in the
        // save, so those must belong to setCounter's entry.
        FillTexts(true, save->targetWeaponItemIDget(equipNumber), save->TargetWeaponIDNumberGet(equipNumber));
    } else {
        equipNumber = hub->setCounter;
        FillTexts(true, hub->itemPreviewNumberNow, save->NowWaponPushIDGet());
    }
    // Comes last because the option page is filled from the equipNumber settled above.
    FillOptionPage(1);
}

// Works like the weapon version with its own codes. For example, code 8 with shuffleFlag set puts
// addStatusMaterialItemSetCounter into equipNumber, reads that entry's item ID from the save and
// fills the option page with type 0.
void Menu::DetailArmorInformationInit() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    if (shuffleFlag) {
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
            if (openCode_ == 7) equipNumber = board->addStatusTargetItemSetCounter;
            else if (openCode_ == 8) equipNumber = board->addStatusMaterialItemSetCounter;
        }
        // The 0 fills the move argument, which FillTexts does not read for an armour.
        FillTexts(false, save->targetArmorItemIDget(equipNumber), 0);
    } else {
        equipNumber = hub->setCounter;
        FillTexts(false, hub->itemPreviewNumberNow, 0);
    }
    FillOptionPage(0);
}

// --- Pages and closing ---------------------------------------------------------------------------------

void Menu::detailInformationAddStatusTagPush() {
    // Fades just the basic board of the kind now open; the other kind's board was switched off in
    // OpenPage and must stay so.
    DetailMenuGroups::Fade((weaponArmorFlag == 1 ? basicInformationBoardObj : basicInformationBoardArmorObj).Get(), 0,
                           kPageFade);
    DetailMenuGroups::Fade(optionInformationBoardObj.Get(), 1, kPageFade);
    // Sound uses neither the kind nor the entry, so Steps(true) serves on the armour page as well.
    Steps(true).Sound(EquipLevelSteps::kClickSound);
}

// The reverse cross-fade: it brings back the basic board that weaponArmorFlag names, so it relies
// on OpenPage having set that flag.
void Menu::detailInformationbasicTagPush() {
    DetailMenuGroups::Fade((weaponArmorFlag == 1 ? basicInformationBoardObj : basicInformationBoardArmorObj).Get(), 1,
                           kPageFade);
    DetailMenuGroups::Fade(optionInformationBoardObj.Get(), 0, kPageFade);
    Steps(true).Sound(EquipLevelSteps::kClickSound);
}

void Menu::ReturnButtonPushRTN() { DetailMenuOFF(); }

void Menu::DetailMenuOFF() {
    // Only this menu's own entry leaves the back-key stack: a second close (the
    // return button and the back key together) must not take the screen's entry.
    if (MenuManeger* back = MenuManegerScript.Get())
        if (!back->TopBackMenuObjectName.empty() && back->TopBackMenuObjectName.back() == gameObject()->name())
            back->BackKeyMenuBufferEraseObjectName();
    Steps(true).Sound(EquipLevelSteps::kClickSound);
    engine::GameObject* panel = InformationBoardAllObj.Get();
    // With no panel there is no tween whose end could start the last fade, so it is started
    // directly. Otherwise the menu would stay on screen.
    if (!panel) {
        DetailMenuOFF2();
        return;
    }
    // The tween ends some time later, when this menu may already be destroyed. The callback
    // therefore holds a Ref and tests it instead of using a bare this pointer.
    engine::Ref<Menu> self(this);
    engine::Tween::Scale(panel->transform(), engine::Vector3{0, 0, 0}, kPanelTime).OnComplete([self] {
        if (Menu* m = self.Get()) m->DetailMenuOFF2();
    });
}

// The second half of closing. FadeTouch gets false here where OpenPage passes true, and it acts on
// the whole object, not just on the panel.
void Menu::DetailMenuOFF2() { DetailMenuGroups::FadeTouch(gameObject(), 0, kFadeOut, false); }

// --- Levels -----------------------------------------------------------------------------------------------

EquipLevelSteps Menu::Steps(bool weapon) const {
    // Built anew for each use so that it works on the current equipNumber. A helper kept across an
    // opening would go on changing the earlier entry.
    return EquipLevelSteps(saveManegerScript, levelManegerScript, audioManegerScript, weapon, equipNumber);
}

// The board points at this menu's own lock and counters, so the menu must outlive any routine that
// holds it. Pass the same weapon flag here as to Steps, or one kind's level would change while the
// other kind's text is updated.
EquipLevelSteps::Board Menu::LevelBoard(bool weapon) {
    EquipLevelSteps::Board b;
    b.pushFlag = &pushFlag;
    b.work1 = &work1;
    b.work3 = &work3;
    b.levelText = weapon ? detailItemLevel : detailItemLevelArmor;
    b.ui = uiManegerScript;
    b.translation = &translattionManegerScript;
    b.hub = gameMasterScript;
    return b;
}

// The single-step buttons do not test pushFlag here because UpPush and DownPush do it through the
// board.
void Menu::WeaponLevelUpPush() { Steps(true).UpPush(LevelBoard(true)); }
void Menu::ArmorLevelUpPush() { Steps(false).UpPush(LevelBoard(false)); }
void Menu::WeaponLevelDownPush() { Steps(true).DownPush(LevelBoard(true)); }
void Menu::ArmorLevelDownPush() { Steps(false).DownPush(LevelBoard(false)); }
// Takes one level back without testing pushFlag, playing a sound or redrawing the text. The new
// level lands in work1 and the price of the level given up in work3; at level 1 work3 is left
// alone.
void Menu::Weapon1LvDown() { work1 = Steps(true).RefundOne(work3); }
void Menu::Armor1LvDown() { work1 = Steps(false).RefundOne(work3); }

// Takes the lock before the routine starts, so a second press during the count returns at once.
// The routine frees the lock at both of its ends.
void Menu::WeaponLevelMaximumUpPush() {
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps(true).Level();
    StartRoutine(WLvUp());
}

void Menu::ArmorLevelMaximumUpPush() {
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps(false).Level();
    StartRoutine(AMLvUp());
}

// Shares pushFlag with the raising buttons, so a run down cannot start while a run up is still
// writing the same level text.
void Menu::WeaponLevelMinimumDownPush() {
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps(true).Level();
    StartRoutine(WLvDown());
}

void Menu::ArmorLevelMinimumDownPush() {
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps(false).Level();
    StartRoutine(AMLvDown());
}

// These four pass false for clickEveryTick, so the count clicks by levels passed and not on each
// tick.
engine::Routine Menu::WLvUp() { return EquipLevelSteps::ToMaximum(Steps(true), LevelBoard(true), false); }
engine::Routine Menu::AMLvUp() { return EquipLevelSteps::ToMaximum(Steps(false), LevelBoard(false), false); }
engine::Routine Menu::WLvDown() { return EquipLevelSteps::ToMinimum(Steps(true), LevelBoard(true), false); }
engine::Routine Menu::AMLvDown() { return EquipLevelSteps::ToMinimum(Steps(false), LevelBoard(false), false); }

// Fills nothing when the page object or its OptionInformationBoard is missing; otherwise the entry
// is the current equipNumber, which must be set before the call.
void Menu::FillOptionPage(int typeFlag) {
    engine::GameObject* page = optionInformationBoardObj.Get();
    if (OptionInformationBoard* board = page ? page->GetComponent<OptionInformationBoard>() : nullptr)
        board->OptionBoardInit(equipNumber, typeFlag);
}
