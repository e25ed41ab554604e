/*
 * Raises and lowers one of two working levels held by LevelManeger, paying for each step from its
 * expSPpoint. The weapon_ flag picks the level, the text path and the name used for links, so it
 * must be set before Start, as the derived constructor does. Both push methods fetch the level
 * through Working, change it in place and then redraw with LevelText.
 */
#include "game/menus/items/SettingWeaponLevelSelectPrintBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "game/ui/UIManeger.h"

using PlainBoard = SettingWeaponLevelSelectPrintBoard;

ENGINE_REGISTER(SettingWeaponLevelSelectPrintBoard) {
    PartPaths::Register(r, &PlainBoard::parts, {"weaponLevelNumTxt"});
    r.Method("WeaponLevelUpPush", &PlainBoard::WeaponLevelUpPush);
    r.Method("WeaponLevelDownPush", &PlainBoard::WeaponLevelDownPush);
}

// Points straight into LevelManeger, so writes through it change the shared level; null when the
// manager is missing, which callers must check.
int64_t* PlainBoard::Working() {
    LevelManeger* level = levelManegerScript.Get();
    if (!level) return nullptr;
    return weapon_ ? &level->playerAvanceWeaponLavel : &level->playerAvanceDeffenceLavel;
}

void PlainBoard::LevelText() {
    const int64_t* level = Working();
    // The key must match the one the class registered with PartPaths. Without a level manager the
    // text reads Lv 1.
    if (engine::Text* t = parts.Get(this, weaponLevelNumTxt, weapon_ ? "weaponLevelNumTxt" : "armorLevelNumTxt"))
        t->SetText("Lv " + EquipLevelSteps::N0(level ? *level : 1));
}

void PlainBoard::Start() {
    ManegerLinks links(weapon_ ? "SettingWeaponLevelSelectPrintBoard" : "SettingArmorLevelSelectPrintBoard");
    gameMasterObj = links.Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    links.Link(audioManegerScript, "AudioManeger");
    links.Link(levelManegerScript, "LevelManeger");
    if (GameMaster* hub = gameMasterScript.Get()) uiManegerScript = hub->uiManegerScript;
    LevelText();
}

void PlainBoard::WeaponLevelUpPush() {
    const EquipLevelSteps steps({}, levelManegerScript, audioManegerScript, weapon_, 0, false, false);
    LevelManeger* level = levelManegerScript.Get();
    int64_t* working = Working();
    if (!level || !working) return;
    const int64_t L = *working;
    // The price is that of the level being reached: going from 4 to 5 takes Cost(5).
    work3 = steps.Cost(L + 1);
    if (L < level->levelCap && level->expSPpoint >= work3) {
        level->expSPpoint -= work3;
        steps.Sound(EquipLevelSteps::kGainSound);
        *working = L + 1;
        LevelText();
        if (GameMaster* hub = gameMasterScript.Get()) hub->HeroineBackEffectSet();
        return;
    }
    // The lines posted last stand: this board writes none of its own.
    if (UIManeger* ui = uiManegerScript.Get()) ui->SPshotegeMessageFlag = true;
    steps.Sound(EquipLevelSteps::kRefuseSound);
}

void PlainBoard::WeaponLevelDownPush() {
    const EquipLevelSteps steps({}, levelManegerScript, audioManegerScript, weapon_, 0, false, false);
    LevelManeger* level = levelManegerScript.Get();
    int64_t* working = Working();
    if (!level || !working) return;
    // Level 1 is the floor, so nothing is refunded there.
    if (*working <= 1) {
        steps.Sound(EquipLevelSteps::kRefuseSound);
        return;
    }
    // Read before the level drops: leaving 5 returns Cost(5), the same sum the step from 4 took.
    work3 = steps.Cost(*working);
    level->expSPpoint += work3;
    steps.Sound(EquipLevelSteps::kClickSound);
    *working -= 1;
    LevelText();
}
