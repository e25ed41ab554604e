/*
 * Opens the weapon or armour detail page from the hub's detail code and keeps its level-dependent
 * values current. Start links the managers, finds the template parts and prepares the digit
 * widgets before DetailBoardInit decodes the code and fills a page. Filling a page settles
 * equipNumber, which the level and option steps then read, so it has to come first. Update
 * compares nowLevel with the blackboard's level and redraws on a difference. The two tag handlers
 * only fade between the basic page chosen at opening and the option page.
 */
#include "game/menus/items/ReItemMenuLevelUpItemDetailInformationMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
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
#include "game/menus/items/EquipLevelSteps.h"
#include "game/ui/MultipleDigits.h"

using LevelUpDetail = ReItemMenuLevelUpItemDetailInformationMenu;

ENGINE_REGISTER(ReItemMenuLevelUpItemDetailInformationMenu) {
    // These names are the same strings ResolveParts asks for, so a part renamed or added here
    // needs the matching change there.
    PartPaths::Register(r, &LevelUpDetail::parts,
                        {"MultipleDigitsDisplay0", "MultipleDigitsDisplay1", "ItemThumnail", "detailItemNameText",
                         "detailItemDescriptionText", "detailItemSpecialMoveNameText",
                         "detailItemSpecialMoveDescriptionText", "detailItemLevel", "detailItemLimitLevel",
                         "ItemThumnailArmor", "detailItemNameTextArmor", "detailItemDescriptionTextArmor",
                         "detailItemLevelArmor", "detailItemLimitLevelArmor", "InformationBoardAllObj",
                         "basicInformationBoardObj", "basicInformationBoardArmorObj", "optionInformationBoardObj"});
    r.Method("DetailBoardInit", &LevelUpDetail::DetailBoardInit);
    r.Method("LevelSet", &LevelUpDetail::LevelSet);
    r.Method("detailInformationAddStatusTagPush", &LevelUpDetail::detailInformationAddStatusTagPush);
    r.Method("detailInformationbasicTagPush", &LevelUpDetail::detailInformationbasicTagPush);
}

namespace {
// The page fade time is shared by both tag handlers and both pages, so one page fades out over the
// same span as the other fades in.
constexpr float kFadeIn = 0.2f;
constexpr float kPanelTime = 0.3f;
constexpr float kPageFade = 0.3f;
}  // namespace

void LevelUpDetail::ResolveParts() {
    parts.Get(this, MultipleDigitsDisplay[0], "MultipleDigitsDisplay0");
    parts.Get(this, MultipleDigitsDisplay[1], "MultipleDigitsDisplay1");
    parts.Get(this, ItemThumnail, "ItemThumnail");
    parts.Get(this, detailItemNameText, "detailItemNameText");
    parts.Get(this, detailItemDescriptionText, "detailItemDescriptionText");
    parts.Get(this, detailItemSpecialMoveNameText, "detailItemSpecialMoveNameText");
    parts.Get(this, detailItemSpecialMoveDescriptionText, "detailItemSpecialMoveDescriptionText");
    parts.Get(this, detailItemLevel, "detailItemLevel");
    parts.Get(this, detailItemLimitLevel, "detailItemLimitLevel");
    parts.Get(this, ItemThumnailArmor, "ItemThumnailArmor");
    parts.Get(this, detailItemNameTextArmor, "detailItemNameTextArmor");
    parts.Get(this, detailItemDescriptionTextArmor, "detailItemDescriptionTextArmor");
    parts.Get(this, detailItemLevelArmor, "detailItemLevelArmor");
    parts.Get(this, detailItemLimitLevelArmor, "detailItemLimitLevelArmor");
    parts.Get(this, InformationBoardAllObj, "InformationBoardAllObj");
    parts.Get(this, basicInformationBoardObj, "basicInformationBoardObj");
    parts.Get(this, basicInformationBoardArmorObj, "basicInformationBoardArmorObj");
    parts.Get(this, optionInformationBoardObj, "optionInformationBoardObj");
}

void LevelUpDetail::Start() {
    // Update stays idle until DetailBoardInit has filled a page and recorded its level, so an
    // opening that stops early leaves nothing to poll.
    updateFlag = false;
    ManegerLinks links("ReItemMenuLevelUpItemDetailInformationMenu");
    DetailMenuGroups::LinkManagers(*this, links);
    links.Link(MenuManegerScript, "MenuManeger");
    // The digit loop and DetailBoardInit both read these references, so the parts must be found
    // before either runs.
    ResolveParts();
    for (auto& d : MultipleDigitsDisplay)
        if (MultipleDigits* w = d.Get()) w->MultipleDigitsInitBlack();
    DetailBoardInit();
}

// A missing hub or a code that ReadDetailCode rejects ends the call before any page is filled or
// faded in.
void LevelUpDetail::DetailBoardInit() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    const int code = hub->detailButtonFlag;
    bool weaponPage = false;
    // The decoder reports through its arguments: equipFlag and shuffleFlag are members that
    // outlive the call, while weaponPage only picks the page to open below.
    if (!DetailMenuGroups::ReadDetailCode(code, equipFlag, shuffleFlag, weaponPage)) return;
    // Stored before the page is filled because the fill steps use it to decide which blackboard
    // counter names the entry.
    openCode_ = code;
    if (weaponPage) DetailButtonFlagOnWeapon();
    else DetailButtonFlagOnArmor();
    // Needs the equipNumber that the page fill has just set; run earlier, it would write the level
    // of the previous entry, or of entry 0 on the first opening.
    LevelSet();
    // The same level goes into nowLevel and the blackboard so that the first Update sees no
    // difference. If both hold 12 and the blackboard then becomes 13, Update redraws once, stores
    // 13 and is quiet again.
    nowLevel = EntryLevel(code == 1, equipNumber);
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->REitemDetailNowLevel = nowLevel;
    updateFlag = true;
}

// The blackboard level serves only as a change signal, since LevelSet reads the level anew through
// EntryLevel. A new level must therefore be readable there before the signal changes, or the old
// one stays on screen until the next change. The test is for inequality, so a lowered level also
// redraws.
void LevelUpDetail::Update() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!updateFlag || !board || board->REitemDetailNowLevel == nowLevel) return;
    LevelSet();
    nowLevel = board->REitemDetailNowLevel;
}

// Builds a short-lived EquipLevelSteps over the linked managers for each query, so this class
// holds no level of its own that could go stale apart from nowLevel. The weapon argument tells
// which kind of equipment the entry number refers to.
int64_t LevelUpDetail::EntryLevel(bool weapon, int entry) const {
    return EquipLevelSteps(saveManegerScript, levelManegerScript, audioManegerScript, weapon, entry).Level();
}

void LevelUpDetail::DetailButtonFlagOnWeapon() { OpenPage(true); }
void LevelUpDetail::DetailButtonFlagOnArmor() { OpenPage(false); }

// Fills the page before starting the fade and the scaling, so the board appears with its content
// in place. The two Show calls take opposite values, leaving one basic page visible.
// weaponArmorFlag becomes 1 for a weapon and 2 for an armour, and the tag handlers depend on it to
// fade the right page.
void LevelUpDetail::OpenPage(bool weapon) {
    if (weapon) DetailWeaponInformationInit();
    else DetailArmorInformationInit();
    DetailMenuGroups::FadeTouch(gameObject(), 1, kFadeIn, true);
    DetailMenuGroups::Scale(InformationBoardAllObj.Get(), kPanelScale, kPanelTime);
    DetailMenuGroups::Show(basicInformationBoardObj.Get(), weapon);
    DetailMenuGroups::Show(basicInformationBoardArmorObj.Get(), !weapon);
    weaponArmorFlag = weapon ? 1 : 2;
}

// Finds the entry in one of two ways. Without shuffleFlag, the item comes from the hub's preview
// number and the entry from its setCounter; with it, the entry comes from a blackboard counter and
// the item is looked up in the save data. If the hub, save or item manager is missing, the page
// keeps its earlier content.
void LevelUpDetail::DetailWeaponInformationInit() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    if (!hub || !save || !items) return;
    int itemID = hub->itemPreviewNumberNow;
    if (shuffleFlag) {
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
            // Code 4 takes the target counter and code 5 the material counter. With another code,
            // or without a blackboard, equipNumber keeps the value it had.
            if (openCode_ == 4) equipNumber = board->addStatusTargetItemSetCounter;
            else if (openCode_ == 5) equipNumber = board->addStatusMaterialItemSetCounter;
        }
        // Replaces the hub's preview number, which need not belong to the entry picked by the
        // counter.
        itemID = save->targetWeaponItemIDget(equipNumber);
        // Level and limit are written here because LevelSet acts only on codes 1 and 2; for code
        // 4, for example, it would leave both texts untouched.
        if (engine::Text* t = detailItemLevel.Get()) t->SetText(std::to_string(EntryLevel(true, equipNumber)));
        if (engine::Text* t = detailItemLimitLevel.Get())
            t->SetText(std::to_string(save->targetWeaponLimitLevelNumGet(equipNumber)));
    } else {
        equipNumber = hub->setCounter;
    }
    if (engine::Image* i = ItemThumnail.Get()) i->SetSprite(items->Item2dIconGet(itemID));
    if (engine::Text* t = detailItemNameText.Get()) t->SetText(items->GetItemNameFromItemID(itemID));
    if (engine::Text* t = detailItemDescriptionText.Get()) t->SetText(items->GetItemDescriptionFromItemID(itemID));
    // The special move is looked up by entry rather than by item id, so equipNumber must be final
    // by this point; the option page below relies on it too.
    const int moveID = save->TargetWeaponIDNumberGet(equipNumber);
    if (engine::Text* t = detailItemSpecialMoveNameText.Get()) t->SetText(hub->SpecialMoveNameOnlyGet(moveID));
    if (engine::Text* t = detailItemSpecialMoveDescriptionText.Get())
        t->SetText(hub->SpecialMoveDescriptionGet(moveID));
    FillOptionPage(1);
}

// Follows the same two routes as the weapon page, but with code 7 for the target counter and code
// 8 for the material counter. An armour page has no special move texts, and it asks for the option
// page with type 0.
void LevelUpDetail::DetailArmorInformationInit() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    if (!hub || !save || !items) return;
    int itemID = hub->itemPreviewNumberNow;
    if (shuffleFlag) {
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
            if (openCode_ == 7) equipNumber = board->addStatusTargetItemSetCounter;
            else if (openCode_ == 8) equipNumber = board->addStatusMaterialItemSetCounter;
        }
        itemID = save->targetArmorItemIDget(equipNumber);
        if (engine::Text* t = detailItemLevelArmor.Get()) t->SetText(std::to_string(EntryLevel(false, equipNumber)));
        if (engine::Text* t = detailItemLimitLevelArmor.Get())
            t->SetText(std::to_string(save->targetArmorLimitLevelNumGet(equipNumber)));
    } else {
        equipNumber = hub->setCounter;
    }
    if (engine::Image* i = ItemThumnailArmor.Get()) i->SetSprite(items->Item2dIconGet(itemID));
    if (engine::Text* t = detailItemNameTextArmor.Get()) t->SetText(items->GetItemNameFromItemID(itemID));
    if (engine::Text* t = detailItemDescriptionTextArmor.Get()) t->SetText(items->GetItemDescriptionFromItemID(itemID));
    FillOptionPage(0);
}

// Tests the hub's code as it stands now, not the openCode_ kept from the opening. Codes other than
// 1 and 2 change nothing, which is why the page fills write the level texts themselves when
// shuffleFlag is set.
void LevelUpDetail::LevelSet() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    if (hub->detailButtonFlag == 1) WeaponLevelSet();
    else if (hub->detailButtonFlag == 2) ArmorLevelSet();
}

// The level and limit texts use equipNumber, copied when the page was filled, while the attack
// digits read setCounter from the hub at each call. LevelManeger is given the level of that entry,
// not its number. Without a level manager the texts are still updated and only the digits are left
// alone.
void LevelUpDetail::WeaponLevelSet() {
    SaveManeger* save = saveManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    if (!save || !hub) return;
    if (engine::Text* t = detailItemLevel.Get()) t->SetText(std::to_string(EntryLevel(true, equipNumber)));
    if (engine::Text* t = detailItemLimitLevel.Get())
        t->SetText(std::to_string(save->targetWeaponLimitLevelNumGet(equipNumber)));
    LevelManeger* level = levelManegerScript.Get();
    if (MultipleDigits* w = MultipleDigitsDisplay[0].Get(); w && level)
        w->MultipleDigitsSet(level->PlayerAtkGetAllItemMenuWeapon(EntryLevel(true, hub->setCounter)));
}

// The armour counterpart: it writes the armour page's own texts and puts the HP for the level into
// the second digit widget, with the same split between equipNumber and setCounter.
void LevelUpDetail::ArmorLevelSet() {
    SaveManeger* save = saveManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    if (!save || !hub) return;
    if (engine::Text* t = detailItemLevelArmor.Get()) t->SetText(std::to_string(EntryLevel(false, equipNumber)));
    if (engine::Text* t = detailItemLimitLevelArmor.Get())
        t->SetText(std::to_string(save->targetArmorLimitLevelNumGet(equipNumber)));
    LevelManeger* level = levelManegerScript.Get();
    if (MultipleDigits* w = MultipleDigitsDisplay[1].Get(); w && level)
        w->MultipleDigitsSet(level->PlayerHPGetAllItemMenuArmor(EntryLevel(false, hub->setCounter)));
}

// Fades out whichever basic page was opened and fades in the option page. A weaponArmorFlag of 1
// means the weapon page, and another value means the armour page.
void LevelUpDetail::detailInformationAddStatusTagPush() {
    DetailMenuGroups::Fade((weaponArmorFlag == 1 ? basicInformationBoardObj : basicInformationBoardArmorObj).Get(), 0,
                           kPageFade);
    DetailMenuGroups::Fade(optionInformationBoardObj.Get(), 1, kPageFade);
    if (AudioManeger* a = audioManegerScript.Get()) a->EnemySEPlay(EquipLevelSteps::kClickSound, engine::Vector3{});
}

// Exact reverse of the other tag: the target values 0 and 1 change places, and nothing is
// refilled, so both pages return with the content they had.
void LevelUpDetail::detailInformationbasicTagPush() {
    DetailMenuGroups::Fade((weaponArmorFlag == 1 ? basicInformationBoardObj : basicInformationBoardArmorObj).Get(), 1,
                           kPageFade);
    DetailMenuGroups::Fade(optionInformationBoardObj.Get(), 0, kPageFade);
    if (AudioManeger* a = audioManegerScript.Get()) a->EnemySEPlay(EquipLevelSteps::kClickSound, engine::Vector3{});
}

// Does nothing if the option page is missing or carries no OptionInformationBoard. It passes the
// current equipNumber, so callers must settle that first.
void LevelUpDetail::FillOptionPage(int typeFlag) {
    engine::GameObject* page = optionInformationBoardObj.Get();
    if (OptionInformationBoard* board = page ? page->GetComponent<OptionInformationBoard>() : nullptr)
        board->OptionBoardInit(equipNumber, typeFlag);
}
