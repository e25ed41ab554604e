/*
 * Writes the player's base level, SP, attack and HP into four text objects and lets two bound
 * methods step the level. Start looks up the two manager objects by name and resolves the texts;
 * Update then reads the numbers from LevelManeger and rewrites the texts, so a level step shows
 * without the buttons touching them. Without a LevelManeger the texts are left alone and both
 * steps do nothing; SaveManeger is needed just for the first attack value.
 */
#include "game/data/CharacterParameterBoardMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/resources/TextUtil.h"
#include "game/data/HudWidgetLink.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(CharacterParameterBoardMain) {
    // The layout keys lack the Name suffix: they fill the name strings, not the object references
    // that are called the same.
    r.Field("mainLevelNumTxt", &CharacterParameterBoardMain::mainLevelNumTxtName);
    r.Field("nowHaveSPNumTxt", &CharacterParameterBoardMain::nowHaveSPNumTxtName);
    r.Field("nowAttackPowerTxt", &CharacterParameterBoardMain::nowAttackPowerTxtName);
    r.Field("nowHPTxt", &CharacterParameterBoardMain::nowHPTxtName);
    r.Method("MainLevelUp", &CharacterParameterBoardMain::MainLevelUp);
    r.Method("MainLevelDown", &CharacterParameterBoardMain::MainLevelDown);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& text, int64_t value) {
    HudWidgetLink::SetText(text.Get(), engine::TextUtil::GroupDigits(value));
}
}  // namespace

void CharacterParameterBoardMain::Start() {
    engine::GameObject* levelObj = engine::Find("LevelManeger");
    levelManegerScript = levelObj ? levelObj->GetComponent<LevelManeger>() : nullptr;
    engine::GameObject* saveObj = engine::Find("SaveManeger");
    saveManegerScript = saveObj ? saveObj->GetComponent<SaveManeger>() : nullptr;
    if (!levelManegerScript) engine::Log::Error("CharacterParameterBoardMain: no LevelManeger on \"LevelManeger\"");
    if (!saveManegerScript) engine::Log::Error("CharacterParameterBoardMain: no SaveManeger on \"SaveManeger\"");
    // A text reference set before Start is kept; otherwise it is resolved from its layout name.
    if (!mainLevelNumTxt) mainLevelNumTxt = HudWidgetLink::ResolveText(*this, mainLevelNumTxtName);
    if (!nowHaveSPNumTxt) nowHaveSPNumTxt = HudWidgetLink::ResolveText(*this, nowHaveSPNumTxtName);
    if (!nowAttackPowerTxt) nowAttackPowerTxt = HudWidgetLink::ResolveText(*this, nowAttackPowerTxtName);
    if (!nowHPTxt) nowHPTxt = HudWidgetLink::ResolveText(*this, nowHPTxtName);

    LevelManeger* levels = levelManegerScript.Get();
    if (!levels) return;
    ShowLevelAndSP(*levels);
    // An equip number outside the list leaves the weapon power at 0. The attack computed from it
    // stands until Update replaces it with the value of PlayerAtkGetAllItemMenu.
    float weaponPower = 0;
    if (SaveManeger* save = saveManegerScript.Get()) {
        const int i = save->weaponEquipNumber;
        if (i >= 0 && i < static_cast<int>(save->weaponEquipList.size()))
            weaponPower = save->weaponEquipList[static_cast<std::size_t>(i)].attackPower;
    }
    Show(nowAttackPowerTxt, levels->PlayerToEnemyDamage(weaponPower));
    Show(nowHPTxt, levels->PlayerHPGetAllArmor());
}

void CharacterParameterBoardMain::Update() {
    LevelManeger* levels = levelManegerScript.Get();
    if (!levels) return;
    ShowLevelAndSP(*levels);
    Show(nowAttackPowerTxt, levels->PlayerAtkGetAllItemMenu());
    Show(nowHPTxt, levels->PlayerHPGetAllArmor());
}

void CharacterParameterBoardMain::ShowLevelAndSP(LevelManeger& levels) {
    Show(mainLevelNumTxt, levels.playerBaseLavel);
    Show(nowHaveSPNumTxt, levels.expSPpoint);
}

// A level of 199 becomes 200 and stops there; a level already above 200 is left as it is.
void CharacterParameterBoardMain::MainLevelUp() {
    if (LevelManeger* levels = levelManegerScript.Get())
        if (levels->playerBaseLavel <= kButtonLevelMax - 1) ++levels->playerBaseLavel;
}

void CharacterParameterBoardMain::MainLevelDown() {
    if (LevelManeger* levels = levelManegerScript.Get())
        if (levels->playerBaseLavel >= 2) --levels->playerBaseLavel;
}
