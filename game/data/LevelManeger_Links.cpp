// The level manager's calls into its neighbours: the option value table, the
// item manager's special-item effects, the heroine's controller and the sound.
//
// Some of these operations are still growing on the other side. Each call is
// written against the operation's own name and used as soon as the class has
// it; until then the stand-in noted at the call keeps the formulas running
// (and says so once in the log).
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/player/controller.h"

namespace {

// Every call can sit in a discarded branch once the members exist, which Clang
// would report as an unneeded function.
[[maybe_unused]] void Missing(const char* what) {
    engine::Log::Once(engine::LogLevel::Warning, std::string("LevelManeger-link:") + what,
                      engine::Log::Concat("LevelManeger: ", what, " is not available yet"));
}

template <class M>
void RebuildEquipped(M& m) {
    if constexpr (requires { m.EquipOptionAllParameterInit(); }) m.EquipOptionAllParameterInit();
    else Missing("EquipOptionManeger.EquipOptionAllParameterInit");
}

template <class M>
void RebuildPreviewWeapon(M& m) {
    if constexpr (requires { m.EquipOptionAllParameterInitWeaponItemMenu(); })
        m.EquipOptionAllParameterInitWeaponItemMenu();
    else Missing("EquipOptionManeger.EquipOptionAllParameterInitWeaponItemMenu");
}

template <class M>
void RebuildPreviewArmor(M& m) {
    if constexpr (requires { m.EquipOptionAllParameterIniArmorItemMenu(); })
        m.EquipOptionAllParameterIniArmorItemMenu();
    else Missing("EquipOptionManeger.EquipOptionAllParameterIniArmorItemMenu");
}

template <class M>
int64_t SpBonus(M& m, int64_t gain) {
    if constexpr (requires { m.GetSPBonusOption(gain); }) {
        return static_cast<int64_t>(m.GetSPBonusOption(gain));
    } else {
        // Stand-in: the gain passes unchanged.
        Missing("EquipOptionManeger.GetSPBonusOption");
        return gain;
    }
}

template <class M>
float LifeFactor(M& m, float optionValue) {
    if constexpr (requires { m.OptionInitLifeForceCalcUP(); }) {
        return m.OptionInitLifeForceCalcUP();
    } else {
        // Stand-in: the factor without the activation board line.
        Missing("EquipOptionManeger.OptionInitLifeForceCalcUP");
        return optionValue == 0.0f ? 1.0f : 1.0f + optionValue;
    }
}

}  // namespace

void LevelManeger::OptionTableRebuild(OptionTable which) {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    if (!options) return;
    switch (which) {
        case OptionTable::Equipped: RebuildEquipped(*options); break;
        case OptionTable::PreviewWeapon: RebuildPreviewWeapon(*options); break;
        case OptionTable::PreviewArmor: RebuildPreviewArmor(*options); break;
    }
}

float LevelManeger::OptionValue(int code) {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    return options ? options->EquipNowOptionValueGet(code) : 0.0f;
}

int64_t LevelManeger::SpBonusApply(int64_t gain) {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    return options ? SpBonus(*options, gain) : gain;
}

float LevelManeger::LifeForceFactor() {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    return options ? LifeFactor(*options, options->EquipNowOptionValueGet(lifeForcePlus)) : 1.0f;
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
    c->PlayerDamegeSet(0);
}

void LevelManeger::LevelUpSound(engine::Vector3 position) {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(kLevelUpSound, position);
}
