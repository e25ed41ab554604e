// The synthesis workshop: the hubs and how every synthesis screen opens, the
// work entry kept in the save's current indices while the equipped ones wait
// here, the add-status checks, crystallisation and regeneration.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "game/ui/UIManeger.h"

// Runs the workshop screens for weapons and armour, from opening them to changing the save's
// equipment. Many button handlers come in weapon and armour pairs that pass a bool to one shared
// method: a check refuses or opens a yes/no part, and the confirm step starts a routine that
// waits, changes the save and reopens or re-enables the menu. The screens act on the entry at the
// save's current index, so the Bak members keep the equipped index and the BackUp members an entry
// to return to. Screens open through SynthesisOpen, which also moves nowMenuNumber, the value that
// tells an outside entry from a move between screens.
ENGINE_REGISTER(UIManeger) {
    r.Method("ItemMenuToWorkshopSynthesisMenu", &UIManeger::ItemMenuToWorkshopSynthesisMenu);
    r.Method("ItemMenuToWorkshopArmorSynthesisMenu", &UIManeger::ItemMenuToWorkshopArmorSynthesisMenu);
    r.Method("ItemMenuToWorkshopSynthesisMenuWait", &UIManeger::ItemMenuToWorkshopSynthesisMenuWait);
    r.Method("ItemMenuToWorkshopArmorSynthesisMenuWait", &UIManeger::ItemMenuToWorkshopArmorSynthesisMenuWait);
    r.Method("WorkshopSynthesisInit", &UIManeger::WorkshopSynthesisInit);
    r.Method("WorkshopSynthesisWeaponCrystallizationInit", &UIManeger::WorkshopSynthesisWeaponCrystallizationInit);
    r.Method("WorkshopSynthesisWeaponCrystallizationInitRtn",
             &UIManeger::WorkshopSynthesisWeaponCrystallizationInitRtn);
    r.Method("WorkshopSynthesisArmorCrystallizationInit", &UIManeger::WorkshopSynthesisArmorCrystallizationInit);
    r.Method("WorkshopSynthesisArmorCrystallizationInitRtn", &UIManeger::WorkshopSynthesisArmorCrystallizationInitRtn);
    r.Method("WorkshopSynthesisWeaponAddStatusInit", &UIManeger::WorkshopSynthesisWeaponAddStatusInit);
    r.Method("WorkshopSynthesisWeaponAddStatusMaterialSelectInit",
             &UIManeger::WorkshopSynthesisWeaponAddStatusMaterialSelectInit);
    r.Method("WorkshopSynthesisArmorAddStatusInit", &UIManeger::WorkshopSynthesisArmorAddStatusInit);
    r.Method("WeaponAddStatsReturnToTargetWeaponSelectMenu", &UIManeger::WeaponAddStatsReturnToTargetWeaponSelectMenu);
    r.Method("ArmorAddStatuShuffleReturnToWorkshopSynthesisMenu",
             &UIManeger::ArmorAddStatuShuffleReturnToWorkshopSynthesisMenu);
    r.Method("PushAddStatusSelectButton", &UIManeger::PushAddStatusSelectButton);
    r.Method("PushAddStatusSelectButtonArmor", &UIManeger::PushAddStatusSelectButtonArmor);
    r.Method("WeaponAddStatusTargetSelectFixButton", &UIManeger::WeaponAddStatusTargetSelectFixButton);
    r.Method("WeaponCrystallizationFixButton", &UIManeger::WeaponCrystallizationFixButton);
    r.Method("ArmorCrystallizationFixButton", &UIManeger::ArmorCrystallizationFixButton);
    r.Method("WeaponCrystallizationYesButtonPush", &UIManeger::WeaponCrystallizationYesButtonPush);
    r.Method("ArmorCrystallizationYesButtonPush", &UIManeger::ArmorCrystallizationYesButtonPush);
    r.Method("WorkshopSynthesisWeaponCrystallizationInitYesNoBack",
             &UIManeger::WorkshopSynthesisWeaponCrystallizationInitYesNoBack);
    r.Method("WeaponCrystallizationFixButtonEffect", &UIManeger::WeaponCrystallizationFixButtonEffect);
    r.Method("ArmorCrystallizationFixButtonEffect", &UIManeger::ArmorCrystallizationFixButtonEffect);
    r.Method("WorkshopSynthesisWeaponRegenerationInit", &UIManeger::WorkshopSynthesisWeaponRegenerationInit);
    r.Method("WorkshopSynthesisArmorRegenerationInit", &UIManeger::WorkshopSynthesisArmorRegenerationInit);
    r.Method("WeaponRegenerationReturnToWorkshopSynthesisMenu",
             &UIManeger::WeaponRegenerationReturnToWorkshopSynthesisMenu);
    r.Method("ArmorRegenerationReturnToWorkshopSynthesisMenu",
             &UIManeger::ArmorRegenerationReturnToWorkshopSynthesisMenu);
    r.Method("ArmorRegenerationReturnToWorkshopSynthesisMenuRTN",
             &UIManeger::ArmorRegenerationReturnToWorkshopSynthesisMenuRTN);
    r.Method("HomeMenuWeaponRegenerationSaveInit", &UIManeger::HomeMenuWeaponRegenerationSaveInit);
    r.Method("WeaponRegenerationYesNoButton", &UIManeger::WeaponRegenerationYesNoButton);
    r.Method("WeaponRegenerationYesNoButtonArmor", &UIManeger::WeaponRegenerationYesNoButtonArmor);
    r.Method("WorkshopSynthesisWeaponRegenerationInitYesNoBack",
             &UIManeger::WorkshopSynthesisWeaponRegenerationInitYesNoBack);
    r.Method("WeaponRegenerationFixButton", &UIManeger::WeaponRegenerationFixButton);
    r.Method("ArmorRegenerationFixButton", &UIManeger::ArmorRegenerationFixButton);
    r.Method("WeaponRegenerationFixButtonEffect", &UIManeger::WeaponRegenerationFixButtonEffect);
    r.Method("ArmorRegenerationFixButtonEffect", &UIManeger::ArmorRegenerationFixButtonEffect);
    r.Method("limitLevelGradeTableGet", &UIManeger::limitLevelGradeTableGet);
    r.Method("regenerationMinimumLevelGet", &UIManeger::regenerationMinimumLevelGet);
}

namespace {

constexpr const char* kWorkshopColour = "#A9B670FF";
constexpr const char* kAcceptSound = "Pickup&Clicks13 - Mono";
constexpr const char* kRefuseSound = "Pickup&Clicks20 - Mono";
constexpr const char* kShuffleRefused = "追加効果のシャッフルはできません。";

// The synthesis screens: a return to a hub from one of them is not an entry
// from the item menu, and the equipped indices must stay as they were.
bool InSynthesis(int menuNumber) {
    // 14 lies in neither range, so 13 and 15 count as inside and 14 does not. A new synthesis
    // screen needs its number covered here; otherwise opening a hub from it would overwrite the
    // equipped index with the work entry.
    return (menuNumber >= 11 && menuNumber <= 13) || (menuNumber >= 15 && menuNumber <= 20);
}

// Clamps instead of failing: a grade of -1 reads the first row and a grade past the end reads the
// last. The bound comes from limitLevelGradeTable alone, yet the regeneration tables are read with
// the same index, so they must have at least as many rows.
int GradeIndex(int grade) { return std::clamp(grade, 0, static_cast<int>(UIManeger::limitLevelGradeTable.size()) - 1); }

engine::CanvasGroup* MenuGroup(engine::GameObject* canvas) {
    return canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
}

// Does nothing when the canvas is null or has no CanvasGroup, so the routines can call it without
// checking first.
void MenuGroupSet(engine::GameObject* canvas, bool interactable, float alpha) {
    if (engine::CanvasGroup* g = MenuGroup(canvas)) {
        g->interactable = interactable;
        g->alpha = alpha;
    }
}

}  // namespace

// --- Shared steps --------------------------------------------------------------------------------------

ItemManeger* UIManeger::Items() {
    // The link held by the game master wins; the search by name is only the fallback, and its
    // result is kept in itemManegerObj so that later calls skip the search. The result can still
    // be null, and callers have to test it.
    if (GameMaster* hub = gameMasterScript.Get(); hub && hub->ItemManegerScript) return hub->ItemManegerScript.Get();
    if (!itemManegerObj) itemManegerObj = engine::Find("ItemManeger");
    return itemManegerObj ? itemManegerObj->GetComponent<ItemManeger>() : nullptr;
}

void UIManeger::SynthesisSound(const char* name) {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(name, engine::Vector3{0, 0, 0});
}

void UIManeger::SynthesisRefuse(const std::string& line1, const std::string& line2) {
    SynthesisSound(kRefuseSound);
    ShortMessageWindowSet(line1, line2);
}

// Common path of the synthesis screens. With keepOld the caller answers for oldMenuNumber, which
// matters when a screen reopens itself: storing nowMenuNumber then would make the screen its own
// predecessor.
void UIManeger::SynthesisOpen(const char* script, int menuNumber, bool keepOld) {
    // Must run before nowMenuNumber is replaced below, or the menu being left would be lost.
    if (!keepOld) oldMenuNumber = nowMenuNumber;
    BackStageSelectMiniMapScaleOut();
    if (GameMaster* hub = gameMasterScript.Get()) hub->MainCameraBackGroundColorSet(kWorkshopColour);
    nowMenuNumber = menuNumber;
    PoseBackdrop(nowMenuNumber);
    MenuPartsRead(script);
    MenuPartsInit();
}

// --- Entries from the item menu and the hubs -------------------------------------------------------------

void UIManeger::ItemMenuToWorkshopSynthesisMenu() { StartRoutine(ItemMenuToWorkshopSynthesisMenuWait()); }

void UIManeger::ItemMenuToWorkshopArmorSynthesisMenu() { StartRoutine(ItemMenuToWorkshopArmorSynthesisMenuWait()); }

engine::Routine UIManeger::ItemMenuToWorkshopSynthesisMenuWait() {
    // Nothing changes while a save write is still running or the save is not loaded.
    while (!saveManegerScript || !saveManegerScript->saveDataCompleteFlag || !saveManegerScript->loadCompleteFlag)
        co_await engine::NextFrame();
    // Fetched only after the wait, since the objects may have changed while the routine was
    // suspended.
    SaveManeger* save = saveManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    if (!save || !hub) co_return;
    // Only an entry from outside saves the equipped index. With weapon 2 equipped and entry 5
    // chosen, Bak becomes 2 and the save's index 5; coming back from screen 12 leaves Bak at 2
    // instead of copying the work index into it. The test has to come before SynthesisOpen, which
    // changes nowMenuNumber.
    if (!InSynthesis(nowMenuNumber)) weaponEquipNumberBak = save->weaponEquipNumber;
    // From here on the save's index names the entry being worked on, not the equipped one.
    save->weaponEquipNumber = hub->setCounter;
    ItemMenuToWeaponChange();
    SynthesisOpen("ItemMenuToWorkshopSynthesisMenu", 11, false);
}

engine::Routine UIManeger::ItemMenuToWorkshopArmorSynthesisMenuWait() {
    while (!saveManegerScript || !saveManegerScript->saveDataCompleteFlag || !saveManegerScript->loadCompleteFlag)
        co_await engine::NextFrame();
    SaveManeger* save = saveManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    if (!save || !hub) co_return;
    // Same rule as for weapons: between synthesis screens armorEquipNumber is already the work
    // entry and must not be taken for the equipped one.
    if (!InSynthesis(nowMenuNumber)) armorEquipNumberBak = save->armorEquipNumber;
    save->armorEquipNumber = hub->setCounter;
    // Takes no index, so it has to follow the assignment of armorEquipNumber; the armour on the
    // model is then changed after the parameters.
    save->NowArmorParameterSet();
    if (EquipItemControll* equip = hub->equipItemControllScript.Get()) equip->MenuBackPlayerArmorDestroyChangeOnly();
    SynthesisOpen("ItemMenuToWorkshopArmorSynthesisMenu", 15, false);
}

void UIManeger::WorkshopSynthesisInit() { SynthesisOpen("WorkshopSynthesisMenu", 15, false); }

// First entry to the screen: it records the work entry and the menu it came from, then opens
// through the Rtn method. The crystallisation routine calls that Rtn method directly, so neither
// record is overwritten when the screen reopens.
void UIManeger::WorkshopSynthesisWeaponCrystallizationInit() {
    if (saveManegerScript) weaponEquipNumberBackUp = saveManegerScript->weaponEquipNumber;
    RegenerationEffectFlag = false;
    oldMenuNumber = nowMenuNumber;
    WorkshopSynthesisWeaponCrystallizationInitRtn();
}

void UIManeger::WorkshopSynthesisWeaponCrystallizationInitRtn() {
    // keepOld is true because oldMenuNumber was set on first entry; at the end of the routine
    // nowMenuNumber is normally already 13.
    SynthesisOpen("WorkshopSynthesisWeaponCrystallizationMenu", 13, true);
}

// Armour twin of the weapon entry, with its own backup index, so work on one kind leaves the other
// kind's return entry alone.
void UIManeger::WorkshopSynthesisArmorCrystallizationInit() {
    if (saveManegerScript) armorEquipNumberBackUp = saveManegerScript->armorEquipNumber;
    RegenerationEffectFlag = false;
    oldMenuNumber = nowMenuNumber;
    WorkshopSynthesisArmorCrystallizationInitRtn();
}

void UIManeger::WorkshopSynthesisArmorCrystallizationInitRtn() {
    SynthesisOpen("WorkshopSynthesisArmorCrystallizationMenu", 17, true);
}

void UIManeger::WorkshopSynthesisWeaponAddStatusInit() {
    if (saveManegerScript) weaponEquipNumberBackUp = saveManegerScript->weaponEquipNumber;
    RegenerationEffectFlag = false;
    SynthesisOpen("WorkshopSynthesisWeaponAddStatusMenu", 18, false);
}

void UIManeger::WorkshopSynthesisWeaponAddStatusMaterialSelectInit() {
    // The work entry becomes the shuffle target here, before a material is picked.
    // WeaponAddStatsReturnToTargetWeaponSelectMenu puts this index back if the player returns to
    // target selection.
    if (saveManegerScript) targetWeaponNumberAddStatus = saveManegerScript->weaponEquipNumber;
    RegenerationEffectFlag = false;
    SynthesisOpen("WorkshopSynthesisWeaponAddStatusMaterialSelectMenu", 19, false);
}

void UIManeger::WorkshopSynthesisArmorAddStatusInit() {
    // Kept apart from armorEquipNumberBackUp, which crystallisation and regeneration use; the
    // return from the armour shuffle reads this one.
    if (saveManegerScript) armorEquipNumberBackUpSynthesisMenu = saveManegerScript->armorEquipNumber;
    RegenerationEffectFlag = false;
    SynthesisOpen("WorkshopSynthesisArmorAddStatusMenu", 20, false);
}

void UIManeger::WeaponAddStatsReturnToTargetWeaponSelectMenu() {
    if (SaveManeger* save = saveManegerScript.Get()) {
        // Choosing a material may have moved the current index, so the target is restored first;
        // the parameters and the weapon on the model are refreshed after it.
        save->weaponEquipNumber = targetWeaponNumberAddStatus;
        save->NowWeaponParameterSet();
    }
    if (GameMaster* hub = gameMasterScript.Get(); hub && hub->HeroineMenuBackObj)
        if (auto* back = hub->HeroineMenuBackObj->GetComponent<HeroineMenuBackControll>())
            back->MenuBackPlayerWeaponDestroyChange();
    SynthesisOpen("WorkshopSynthesisWeaponAddStatusMenu", 18, false);
}

void UIManeger::ArmorAddStatuShuffleReturnToWorkshopSynthesisMenu() {
    // Restores the entry held before the add-status screen, then shares the reopening steps with
    // the regeneration return. The index must be set first, because those steps take no index.
    if (SaveManeger* save = saveManegerScript.Get()) save->armorEquipNumber = armorEquipNumberBackUpSynthesisMenu;
    ArmorRegenerationReturnToWorkshopSynthesisMenuRTN();
}

// --- Add status -------------------------------------------------------------------------------------------

void UIManeger::PushAddStatusSelectButton() { AddStatusSelectCheck(false); }
void UIManeger::PushAddStatusSelectButtonArmor() { AddStatusSelectCheck(true); }

// Decides whether target t and material m may be shuffled. The two hard refusals return at once;
// the level checks on target and material are gathered, so one message can name both. Nothing is
// shuffled or erased here: acceptance only raises addStatusButtonFlag on the game master.
void UIManeger::AddStatusSelectCheck(bool armour) {
    SaveManeger* save = saveManegerScript.Get();
    BlackBoard* board = Board();
    GameMaster* hub = gameMasterScript.Get();
    if (!save || !board || !hub) return;
    const int t = board->addStatusTargetItemSetCounter;
    const int m = board->addStatusMaterialItemSetCounter;
    // Both indices are checked against the list of the same kind, so valid positions are 0 to
    // count - 1; an empty list refuses every pair.
    const int count = static_cast<int>(armour ? save->armorEquipList.size() : save->weaponEquipList.size());
    // The shuffle erases the material: never an entry outside the list, the target
    // itself or the equipped entry (the material list's preselection may stand on it).
    if (t < 0 || m < 0 || t >= count || m >= count || t == m) {
        // An index out of range gets the same text as choosing one entry twice. With 4 entries,
        // target 1 and material 4 are refused here, as are target 2 and material 2.
        SynthesisRefuse(kShuffleRefused, armour ? "アーマー1とアーマー2で同じアーマーは選択できません。"
                                                : "武器1と武器2で同じ武器は選択できません。");
        return;
    }
    // Compared with the Bak index, since the save's current index names the work entry during
    // synthesis and would protect the wrong item. Only the material is tested: an equipped entry
    // may still be the target.
    if (m == (armour ? armorEquipNumberBak : weaponEquipNumberBak)) {
        SynthesisRefuse(
            kShuffleRefused,
            armour ? "シャッフルしたあとにアーマー2は消滅します。装備しているアーマーをアーマー2として選択できません。"
                   : "シャッフルしたあとに武器2は消滅します。装備している武器を武器2として選択できません。");
        return;
    }
    // Tests for inequality, not for less than, so a level above its limit would be refused as
    // well.
    auto below = [&](int i) {
        return armour ? save->targetArmorLeveNumlGet(i) != save->targetArmorLimitLevelNumGet(i)
                      : save->targetWeaponLeveNumlGet(i) != save->targetWeaponLimitLevelNumGet(i);
    };
    std::string second;
    if (below(t)) {
        SynthesisSound(kRefuseSound);
        // Besides carrying the message, this flag blocks the acceptance branch further down when
        // only the target fails.
        SPshotegeMessageFlag = true;
        SPshotegeMessage1 = ManegerLinks::Translate(translattionManeger, kShuffleRefused);
        second += ManegerLinks::Translate(translattionManeger, armour ? "アーマー1を強化上限まで上げてください。"
                                                                      : "武器1を強化上限まで上げてください。");
        // Ends the target's line so that the material's reason, if there is one, starts on a line
        // of its own.
        second += '\n';
    }
    if (below(m)) {
        SynthesisSound(kRefuseSound);
        SPshotegeMessageFlag = true;
        SPshotegeMessage1 = ManegerLinks::Translate(translattionManeger, kShuffleRefused);
        second += ManegerLinks::Translate(translattionManeger, armour ? "アーマー2を強化上限まで上げてください。"
                                                                      : "武器2を強化上限まで上げてください。");
    } else if (!SPshotegeMessageFlag) {
        // Reached only when the material is at its limit and no shortage message is pending. The
        // achievement is therefore counted on acceptance, not on each press.
        save->AchivementValueWrite("Shuffle", 1);
        SynthesisSound(kAcceptSound);
        hub->addStatusButtonFlag = 1;
    }
    // Written once after both checks: if target and material both fall short, the second message
    // holds two lines.
    if (SPshotegeMessageFlag) SPshotegeMessage2 = second;
}

// Lets the player go on to the material screen only with a weapon at its limit. A refusal gives
// just the sound, with no message.
void UIManeger::WeaponAddStatusTargetSelectFixButton() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    if (save->NowWeaponLevelGet() != save->NowWeaponLimitLevelGet()) {
        SynthesisSound(kRefuseSound);
        return;
    }
    MenuButtonAllScaleOut("NextMenuButtonTowerArena(Clone)");
    // The string has to match the name registered for the material screen's opening method;
    // renaming one without the other would break the link.
    StartRoutine(NextMenu("WorkshopSynthesisWeaponAddStatusMaterialSelectInit"));
}

// --- Crystallisation ---------------------------------------------------------------------------------------

void UIManeger::WeaponCrystallizationFixButton() { CrystallizationFix(false); }
void UIManeger::ArmorCrystallizationFixButton() { CrystallizationFix(true); }
void UIManeger::WeaponCrystallizationYesButtonPush() { CrystallizationYes(false); }
void UIManeger::ArmorCrystallizationYesButtonPush() { CrystallizationYes(true); }
engine::Routine UIManeger::WeaponCrystallizationFixButtonEffect() { return CrystallizationEffect(false); }
engine::Routine UIManeger::ArmorCrystallizationFixButtonEffect() { return CrystallizationEffect(true); }

// Closes a yes/no part: it drops the back key's stored menu and destroys the help parts. Despite
// the name, both confirm steps and the regeneration back button use it too, so a change here
// reaches armour and regeneration as well.
void UIManeger::WorkshopSynthesisWeaponCrystallizationInitYesNoBack() {
    if (!MenuManegerObj) MenuManegerObj = engine::Find("MenuManeger");
    if (MenuManeger* back = MenuManegerObj ? MenuManegerObj->GetComponent<MenuManeger>() : nullptr)
        back->BackKeyMenuBufferErase();
    HelpPartsDestroy();
}

// Checks the work entry before asking for confirmation. It must not be the equipped one, must be
// at its level limit, and its crystals must fit in the inventory. Nothing is consumed yet.
void UIManeger::CrystallizationFix(bool armour) {
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = Items();
    if (!save || !items) return;
    const int64_t level = armour ? save->NowArmorLevelGet() : save->NowWeaponLevelGet();
    const int64_t limit = armour ? save->NowArmorLimitLevelGet() : save->NowWeaponLimitLevelGet();
    crystalitemID = items->GetItemIDfromitemName(armour ? kArmorCrystalName : kWeaponCrystalName);
    // The yield depends on the grade of the work entry. It is calculated before the tests, so both
    // crystal members change even when the request is refused.
    crystalitemCount = items->needWeaponGradeCrystalGet(armour ? save->NowArmorGradeGet() : save->NowWeaponGradeGet());
    const int work = armour ? save->armorEquipNumber : save->weaponEquipNumber;
    // Crystallisation erases the entry, so the equipped one is turned away here.
    // CrystallizationIndexCorrect relies on this and has no case for an equipped index equal to
    // the erased one.
    if (work == (armour ? armorEquipNumberBak : weaponEquipNumberBak) || level != limit) {
        SynthesisSound(kRefuseSound);
        return;
    }
    // Asked before the dialog opens, so that the player doesn't confirm a conversion whose
    // crystals would exceed the limit.
    if (items->MaxItemCapacityCheck(crystalitemID, crystalitemCount)) {
        HelpPartsAdd(armour ? "WeaponCrystalizationYesNoArmor" : "WeaponCrystalizationYesNo");
        return;
    }
    SynthesisRefuse(armour ? "アーマーを結晶化できません！" : "武器を結晶化できません！",
                    armour ? "アーマー結晶の所持上限を超えました。" : "武器結晶の所持上限を超えました。");
}

void UIManeger::CrystallizationYes(bool armour) {
    WorkshopSynthesisWeaponCrystallizationInitYesNoBack();
    // The number goes with the flag: 1 for a weapon, 2 for armour, while RegenerationFix sets 0.
    RegenerationEffectFlag = true;
    RegenerationEffectNumber = armour ? 2 : 1;
    StartRoutine(CrystallizationEffect(armour));
}

// Maps the indices into a list that has just lost one entry; count is the size after the erasure.
// With entry 2 erased from five, count is 4: current 2 stays and now names the next entry,
// equipped 3 becomes 2, and backUp, setCounter and tagPush at 2 become 1.
UIManeger::CrystalIndices UIManeger::CrystallizationIndexCorrect(CrystalIndices in, int erased, int count) {
    CrystalIndices out = in;
    // Only matters when the last entry was erased: current 4 with count 4 becomes 3. An empty list
    // gives 0, which names no entry, so later reads must allow for that.
    if (out.current >= count) out.current = std::max(0, count - 1);
    // The indices are compared with the erased entry itself: after the last entry
    // goes, the one before it keeps its index.
    auto lower = [](int& i) { i = std::max(0, i - 1); };
    // Strictly greater: an equipped entry before the erased one hasn't moved. The three indices
    // below also step back when they stood on the erased entry, and lower stops them at 0.
    if (erased < out.equipped) lower(out.equipped);
    if (out.backUp >= erased) lower(out.backUp);
    if (out.setCounter >= erased) lower(out.setCounter);
    if (out.tagPush >= erased) lower(out.tagPush);
    return out;
}

// Plays the conversion in order: hide the menu, stock the crystals, show the result, then erase
// the entry, repair the indices and reopen the screen. Input stays off until the last line, so the
// player can't move the work index between the payout and the erasure.
engine::Routine UIManeger::CrystallizationEffect(bool armour) {
    MenuGroupSet(menuCanvasObj.Get(), false, 0);
    co_await engine::Wait(3.0f);
    MenuButtonAllScaleOut("dummy");
    co_await engine::Wait(0.5f);
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = Items();
    if (save && items) {
        crystalitemID = items->GetItemIDfromitemName(armour ? kArmorCrystalName : kWeaponCrystalName);
        // Worked out again from the work entry, and necessarily before the erasure: afterwards the
        // same index can name another entry with another grade.
        crystalitemCount =
            items->needWeaponGradeCrystalGet(armour ? save->NowArmorGradeGet() : save->NowWeaponGradeGet());
        items->ItemStock(crystalitemID, crystalitemCount);
        SPshotegeMessage1 = ManegerLinks::Translate(translattionManeger, "装備の結晶化に成功しました。");
        SPshotegeMessage2 = engine::Log::Concat(
            ManegerLinks::Translate(translattionManeger,
                                    armour ? "新たなアーマー結晶を獲得。" : "新たな武器結晶を獲得。"),
            "\n", ManegerLinks::Translate(translattionManeger, items->GetItemNameFromItemID(crystalitemID)), " × ",
            crystalitemCount);
        SPshotegeMessageFlag = true;
    }
    // Makes the menu visible for the result text but keeps it locked.
    MenuGroupSet(menuCanvasObj.Get(), false, 1);
    MenuPartsRead("SettingLvSPShortageOnly");
    MenuPartsInit();
    co_await engine::Wait(2.0f);
    MenuButtonAllScaleOut("dummy");
    co_await engine::Wait(0.5f);
    // Fetched again after the waits, as the pointers from before the suspension may no longer
    // hold.
    save = saveManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    if (save && hub) {
        save->AchivementValueWrite("Crystrazation", 1);
        int& current = armour ? save->armorEquipNumber : save->weaponEquipNumber;
        // Copied by value on purpose: current is a reference into the save, and both the index
        // correction and the erasure need the original position.
        const int erased = current;
        if (armour) save->EraseArmorEquipData(erased);
        else save->EraseWeaponEquipData(erased);
        // Must be read after the erasure, because the index correction expects the reduced size.
        const int count = static_cast<int>(armour ? save->armorEquipList.size() : save->weaponEquipList.size());
        int& equipped = armour ? armorEquipNumberBak : weaponEquipNumberBak;
        int& backUp = armour ? armorEquipNumberBackUp : weaponEquipNumberBackUp;
        int& tag = armour ? hub->armorTagPushNumber : hub->weaponTagPushNumber;
        const CrystalIndices fixed =
            CrystallizationIndexCorrect({current, equipped, backUp, hub->setCounter, tag}, erased, count);
        current = fixed.current;
        equipped = fixed.equipped;
        backUp = fixed.backUp;
        hub->setCounter = fixed.setCounter;
        tag = fixed.tagPush;
        // Follows the corrected index, so the current parameters come from an entry still in the
        // list rather than from the erased one.
        if (armour) save->NowArmorParameterSet();
        else save->NowWeaponParameterSet();
    }
    // The Rtn methods leave oldMenuNumber and the freshly corrected BackUp index untouched; the
    // Init methods would overwrite both.
    if (armour) WorkshopSynthesisArmorCrystallizationInitRtn();
    else WorkshopSynthesisWeaponCrystallizationInitRtn();
    MenuGroupSet(menuCanvasObj.Get(), true, 1);
}

// --- Regeneration --------------------------------------------------------------------------------------------

void UIManeger::WorkshopSynthesisWeaponRegenerationInit() {
    // Notes the work entry, so that leaving the screen can return to it even if another weapon was
    // picked meanwhile.
    if (saveManegerScript) weaponEquipNumberBackUp = saveManegerScript->weaponEquipNumber;
    RegenerationEffectFlag = false;
    SynthesisOpen("WorkshopSynthesisWeaponRegenerationMenu", 12, false);
}

void UIManeger::WorkshopSynthesisArmorRegenerationInit() {
    if (saveManegerScript) armorEquipNumberBackUp = saveManegerScript->armorEquipNumber;
    RegenerationEffectFlag = false;
    SynthesisOpen("WorkshopSynthesisArmorRegenerationMenu", 16, false);
}

void UIManeger::WeaponRegenerationReturnToWorkshopSynthesisMenu() {
    // The index goes back before ItemMenuToWeaponChange, which takes no index. The hub is opened
    // directly, without the entry routine, so the Bak index is not touched.
    if (SaveManeger* save = saveManegerScript.Get()) save->weaponEquipNumber = weaponEquipNumberBackUp;
    ItemMenuToWeaponChange();
    SynthesisOpen("ItemMenuToWorkshopSynthesisMenu", 11, false);
}

void UIManeger::ArmorRegenerationReturnToWorkshopSynthesisMenu() {
    if (SaveManeger* save = saveManegerScript.Get()) save->armorEquipNumber = armorEquipNumberBackUp;
    ArmorRegenerationReturnToWorkshopSynthesisMenuRTN();
}

// Shared end of the armour returns from regeneration and from the shuffle. Callers restore
// armorEquipNumber first, each from its own backup.
void UIManeger::ArmorRegenerationReturnToWorkshopSynthesisMenuRTN() {
    RegenerationEffectFlag = false;
    if (GameMaster* hub = gameMasterScript.Get())
        if (EquipItemControll* equip = hub->equipItemControllScript.Get())
            equip->MenuBackPlayerArmorDestroyChangeOnly();
    SynthesisOpen("ItemMenuToWorkshopArmorSynthesisMenu", 10, false);
}

void UIManeger::HomeMenuWeaponRegenerationSaveInit() {
    if (SaveManeger* save = saveManegerScript.Get()) {
        // The backup index is put back before the write, so the stored save names that weapon and
        // not the one last picked on the screen.
        save->weaponEquipNumber = weaponEquipNumberBackUp;
        save->SaveDataWrite();
    }
    HomeMenuInit();
}

void UIManeger::WeaponRegenerationYesNoButton() { RegenerationCheck(false); }
void UIManeger::WeaponRegenerationYesNoButtonArmor() { RegenerationCheck(true); }
void UIManeger::WorkshopSynthesisWeaponRegenerationInitYesNoBack() {
    WorkshopSynthesisWeaponCrystallizationInitYesNoBack();
}
void UIManeger::WeaponRegenerationFixButton() { RegenerationFix(false); }
void UIManeger::ArmorRegenerationFixButton() { RegenerationFix(true); }
engine::Routine UIManeger::WeaponRegenerationFixButtonEffect() { return RegenerationEffect(false); }
engine::Routine UIManeger::ArmorRegenerationFixButtonEffect() { return RegenerationEffect(true); }

int UIManeger::limitLevelGradeTableGet(int grade) { return limitLevelGradeTable[GradeIndex(grade)]; }
float UIManeger::regenerationMinimumLevelGet(int grade) { return regenerationMinimumLevelTable[GradeIndex(grade)]; }

// The level limit is tested before the crystals, so an entry that fails both reports only the
// level. A pass opens the confirmation and spends nothing.
void UIManeger::RegenerationCheck(bool armour) {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    const bool atLimit = armour ? save->NowArmorLevelGet() == save->NowArmorLimitLevelGet()
                                : save->NowWeaponLevelGet() == save->NowWeaponLimitLevelGet();
    const char* reason = nullptr;
    if (!atLimit) {
        reason =
            armour ? "ターゲットアーマーを上限まで強化してください。" : "ターゲット武器を上限まで強化してください。";
    } else if (WeaponRegenerationCrystalOkFlag) {
        HelpPartsAdd(armour ? "WeaponRegenerationYesNoArmor" : "WeaponRegenerationYesNo");
        return;
    } else {
        reason = armour ? "必要分のアーマー結晶を用意してください。" : "必要分の武器結晶を用意してください。";
    }
    SynthesisRefuse(armour ? "アーマーを再生できません。" : "武器を再生できません。", reason);
}

// Runs once the player confirms. The crystals are taken at once, before the routine's wait, with
// the cost read from the grade of the work entry.
void UIManeger::RegenerationFix(bool armour) {
    WorkshopSynthesisWeaponCrystallizationInitYesNoBack();
    RegenerationEffectFlag = true;
    RegenerationEffectNumber = 0;
    SaveManeger* save = saveManegerScript.Get();
    if (ItemManeger* items = Items(); items && save) {
        const int id = items->GetItemIDfromitemName(armour ? kArmorCrystalName : kWeaponCrystalName);
        items->ItemUse(id,
                       items->needWeaponGradeCrystalGet(armour ? save->NowArmorGradeGet() : save->NowWeaponGradeGet()));
    }
    StartRoutine(RegenerationEffect(armour));
}

// Picks the level after regeneration as a share of the old limit: the grade's minimum plus the
// random part r, cut to a whole number. With limit 100, a minimum of 0.5 and r of 0.25 the result
// is 75; with limit 1 the 0.75 is cut to 0 and raised to 1.
int UIManeger::RegenerationNewLevel(int64_t limit, int grade, float r) {
    const int g = GradeIndex(grade);
    const float L = static_cast<float>(limit);
    const float value = L * regenerationMinimumLevelTable[g] + L * r;
    // A level past the 32-bit range cannot be truncated into it; it stays at the top.
    constexpr float kTop = 2147483520.0f;  // the largest float below 2^31
    // The range is tested before the cast, since converting a float outside the range of int is
    // undefined in C++.
    const int level = value >= kTop ? std::numeric_limits<int>::max() : value <= 0 ? 0 : static_cast<int>(value);
    return level == 0 ? 1 : level;
}

// Raises the level limit and resets the level of the work entry. The menu is dimmed and locked
// during the wait, which keeps the player from choosing another entry before the save is changed.
engine::Routine UIManeger::RegenerationEffect(bool armour) {
    if (SaveManeger* save = saveManegerScript.Get()) save->AchivementValueWrite("Regeneration", 1);
    MenuGroupSet(menuCanvasObj.Get(), false, 0.3f);
    co_await engine::Wait(3.0f);
    SaveManeger* save = saveManegerScript.Get();
    if (save) {
        const int grade = GradeIndex(armour ? save->NowArmorGradeGet() : save->NowWeaponGradeGet());
        // Read before the limit is raised, because the new level is a share of the old limit. If
        // the old limit is 100 and the grade adds 20, a share of 0.75 gives level 75 under a limit
        // of 120; reading it later would give 90.
        const int64_t L = armour ? save->NowArmorLimitLevelGet() : save->NowWeaponLimitLevelGet();
        if (armour) save->NowArmorLimitLevelAdd(limitLevelGradeTable[grade]);
        else save->NowWeaponLimitLevelAdd(limitLevelGradeTable[grade]);
        const float r = engine::Random::Range(0.0f, regenerationRandomLevelTable[grade]);
        const int level = RegenerationNewLevel(L, grade, r);
        // The level manager holds its own copy of limit and level, so both are updated with the
        // save. The limit is read back after the increase.
        if (LevelManeger* levels = levelManegerScript.Get()) {
            if (armour) {
                levels->playerArmorLimitLevel = save->NowArmorLimitLevelGet();
                levels->playerAvanceDeffenceLavel = level;
            } else {
                levels->playerWeaponLimitLevel = save->NowWeaponLimitLevelGet();
                levels->playerAvanceWeaponLavel = level;
            }
        }
        if (armour) save->NowArmorLevelSet(level);
        else save->NowWeaponLevelSet(level);
        // Comes last so that the write includes the new limit and level together.
        save->SaveDataWrite();
    }
    // Outside the save check, so the menu is unlocked even when there was no save to change.
    MenuGroupSet(menuCanvasObj.Get(), true, 1);
}
