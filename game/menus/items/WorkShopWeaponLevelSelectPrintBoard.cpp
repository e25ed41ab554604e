/*
 * Keeps three copies of one level in step: the working level in LevelManeger, the stored level of
 * the equipped entry in SaveManeger, and oldLevel, the last value Update took over. A press writes
 * the first two at once and trades SP for the step; Update notices when the stored level moves
 * away from oldLevel, as after a change of equipment, and copies it back into the working level.
 * weapon_ selects the weapon or armour side throughout, so the derived board reuses all of this.
 */
#include "game/menus/items/WorkShopWeaponLevelSelectPrintBoard.h"

#include "engine/core/StrCat.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "game/ui/UIManeger.h"

using LevelBoard = WorkShopWeaponLevelSelectPrintBoard;

ENGINE_REGISTER(WorkShopWeaponLevelSelectPrintBoard) {
    PartPaths::Register(r, &LevelBoard::parts, {"weaponLevelNumTxt", "weaponLimitLevelNumTxt"});
    r.Method("WeaponLevelUpPush", &LevelBoard::WeaponLevelUpPush);
    r.Method("WeaponLevelDownPush", &LevelBoard::WeaponLevelDownPush);
    r.Method("WeaponLevelParameterInit", &LevelBoard::WeaponLevelParameterInit);
}

// Returns a reference so that callers can assign straight into LevelManeger. Without one, they get
// a shared dummy that is reset to 1 on each such call, so a write to it does not last.
int64_t& LevelBoard::Working() {
    static int64_t none = 1;
    LevelManeger* level = levelManegerScript.Get();
    if (!level) return none = 1;
    return weapon_ ? level->playerAvanceWeaponLavel : level->playerAvanceDeffenceLavel;
}

// The fallback of 1 matches the one in Working: with no LevelManeger, 1 < 1 is false and a raise
// is refused as being at the limit.
int64_t LevelBoard::WorkingLimit() {
    LevelManeger* level = levelManegerScript.Get();
    if (!level) return 1;
    return weapon_ ? level->playerWeaponLimitLevel : level->playerArmorLimitLevel;
}

int64_t LevelBoard::StoredLevel() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return 1;
    return weapon_ ? save->targetWeaponLeveNumlGet(save->weaponEquipNumber)
                   : save->targetArmorLeveNumlGet(save->armorEquipNumber);
}

void LevelBoard::Store(int64_t level) {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    if (weapon_) save->NowWeaponLevelSet(level);
    else save->NowArmorLevelSet(level);
}

void LevelBoard::LevelText() {
    // Both kinds cache their text in the same member; only the template name differs.
    if (engine::Text* t = parts.Get(this, LevelTxt(), weapon_ ? "weaponLevelNumTxt" : "armorLevelNumTxt"))
        t->SetText(engine::StrCat("Lv ", EquipLevelSteps::N0(Working())));
}

void LevelBoard::LimitText(int64_t limit) {
    if (engine::Text* t = parts.Get(this, LimitTxt(), weapon_ ? "weaponLimitLevelNumTxt" : "armorLimitLevelNumTxt"))
        t->SetText(std::to_string(limit));
}

void LevelBoard::Start() {
    ManegerLinks links(weapon_ ? "WorkShopWeaponLevelSelectPrintBoard" : "WorkShopArmorLevelSelectPrintBoard");
    gameMasterObj = links.Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    links.Link(audioManegerScript, "AudioManeger");
    links.Link(levelManegerScript, "LevelManeger");
    links.Link(translattionManegerScript, "TranslattionManeger");
    links.Link(saveManegerScript, "SaveManeger");
    if (GameMaster* hub = gameMasterScript.Get()) uiManegerScript = hub->uiManegerScript;
    if (weapon_) {
        // Taken from the working level, not the stored one, so a mismatch is caught by the first
        // Update: working 5 and stored 8 moves the board to 8.
        oldLevel = static_cast<int>(Working());
        WeaponLevelParameterInit();
    } else {
        // The armour side prints LevelManeger's limit here, and has to set updateFlag itself
        // because it does not go through WeaponLevelParameterInit.
        updateFlag = true;
        LimitText(WorkingLimit());
        oldLevel = static_cast<int>(Working());
        LevelText();
    }
}

// The limit is read from the newly equipped entry, but the level text still comes from the working
// level. After a selector step that text can be the previous entry's until Update copies the new
// level and calls this again.
void LevelBoard::WeaponLevelParameterInit() {
    SaveManeger* save = saveManegerScript.Get();
    if (save)
        LimitText(weapon_ ? save->targetWeaponLimitLevelNumGet(save->weaponEquipNumber)
                          : save->targetArmorLimitLevelNumGet(save->armorEquipNumber));
    LevelText();
    updateFlag = true;
}

void LevelBoard::Update() {
    if (!updateFlag) return;
    const auto stored = static_cast<int>(StoredLevel());
    if (stored == oldLevel) return;
    // oldLevel is set before the redraw so that the next frame compares equal and stops early.
    // After a press this pass only catches oldLevel up, since the working and stored levels
    // already agree.
    oldLevel = stored;
    Working() = oldLevel;
    Store(oldLevel);
    WeaponLevelParameterInit();
}

void LevelBoard::WeaponLevelUpPush() {
    const EquipLevelSteps steps(saveManegerScript, levelManegerScript, audioManegerScript, weapon_, 0);
    const int64_t L = Working();
    // The price is that of the level being reached: going from 4 to 5 costs Cost(5), and
    // WeaponLevelDownPush at 5 gives back Cost(5).
    work3 = steps.Cost(L + 1);
    LevelManeger* wallet = levelManegerScript.Get();
    const bool belowLimit = L < WorkingLimit();
    // A balance exactly equal to the price is enough and leaves 0 SP.
    if (belowLimit && wallet && wallet->expSPpoint >= work3) {
        wallet->expSPpoint -= work3;
        steps.Sound(EquipLevelSteps::kGainSound);
        Working() = L + 1;
        Store(L + 1);
        LevelText();
        if (SaveManeger* save = saveManegerScript.Get()) save->AchivementValuePlus(EquipLevelSteps::kAwardKey, 1);
        if (GameMaster* hub = gameMasterScript.Get()) hub->HeroineBackEffectSet();
        return;
    }
    UIManeger* ui = uiManegerScript.Get();
    // The limit is tested first, so a piece at its limit gets that message even when SP is short
    // too. The two shortage messages append the price held in work3.
    if (!belowLimit)
        EquipLevelSteps::Post(ui, translattionManegerScript, EquipLevelSteps::kCannotRaise, EquipLevelSteps::kAtLimit);
    else if (weapon_)
        EquipLevelSteps::Post(ui, translattionManegerScript, EquipLevelSteps::kCannotRaise, EquipLevelSteps::kShortSP,
                              engine::StrCat(" ", EquipLevelSteps::N0(work3)));
    else
        EquipLevelSteps::Post(ui, translattionManegerScript, EquipLevelSteps::kShortSP, EquipLevelSteps::kNeedSP,
                              engine::StrCat(" ", EquipLevelSteps::N0(work3)));
    steps.Sound(EquipLevelSteps::kRefuseSound);
}

void LevelBoard::WeaponLevelDownPush() {
    const EquipLevelSteps steps(saveManegerScript, levelManegerScript, audioManegerScript, weapon_, 0);
    work1 = Working();
    // Level 1 is the floor; nothing is refunded or stored there.
    if (work1 <= 1) {
        steps.Sound(EquipLevelSteps::kRefuseSound);
        return;
    }
    work3 = steps.Cost(work1);
    if (LevelManeger* wallet = levelManegerScript.Get()) wallet->expSPpoint += work3;
    // Takes back the 1 that a raise adds under the same key, so up and down presses cancel out in
    // the count.
    if (SaveManeger* save = saveManegerScript.Get()) save->AchivementValuePlus(EquipLevelSteps::kAwardKey, -1);
    steps.Sound(EquipLevelSteps::kClickSound);
    Working() = work1 - 1;
    Store(work1 - 1);
    LevelText();
}
