// The level manager's calls into its neighbours: the option value table, the
// item manager's special-item effects, the heroine's controller and the sound.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/player/controller.h"

void LevelManeger::OptionTableRebuild(OptionTable which) {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    if (!options) return;
    switch (which) {
        case OptionTable::Equipped: options->EquipOptionAllParameterInit(); break;
        case OptionTable::PreviewWeapon: options->EquipOptionAllParameterInitWeaponItemMenu(); break;
        case OptionTable::PreviewArmor: options->EquipOptionAllParameterIniArmorItemMenu(); break;
    }
}

float LevelManeger::OptionValue(int code) {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    return options ? options->EquipNowOptionValueGet(code) : 0.0f;
}

int64_t LevelManeger::SpBonusApply(int64_t gain) {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    return options ? options->GetSPBonusOption(gain) : gain;
}

float LevelManeger::LifeForceFactor() {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    return options ? options->OptionInitLifeForceCalcUP() : 1.0f;
}

void LevelManeger::SpecialItemEffectsForget() {
    if (ItemManeger* items = ItemManegerScript.Get()) items->specialItemUseEffectObjReset();
}

void LevelManeger::HeroineFullHeal(int64_t maxHp) {
    engine::GameObject* heroine = gameMasterScript ? gameMasterScript->playerObjectNow.Get() : nullptr;
    playerObjectNowScript = heroine ? heroine->GetComponent<controller>() : nullptr;
    controller* c = playerObjectNowScript.Get();
    if (!c) {
        // A level-up outside a play (a reward box in the menus) has nobody to heal.
        engine::Log::Debug("LevelManeger: level-up without a heroine; no heal");
        return;
    }
    c->playerHp = maxHp;
    c->playerMaxHp = maxHp;
    // A revive or a continue later in the play restores her maximum from this one,
    // not from the lower one she started the floor with.
    c->playerMaxHpBak = maxHp;
    c->PlayerDamegeSet(0);
}

void LevelManeger::LevelUpSound(engine::Vector3 position) {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(kLevelUpSound, position);
}
