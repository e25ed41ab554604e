// Gains, the level-up loop and the SP count-up of the level manager.
#include "engine/core/Log.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/MultipleDigits.h"

void LevelManeger::LevelManegerInit(int64_t towerLevel) { towerAreaLevel = towerLevel; }

int64_t LevelManeger::ExpSPpointAdd(int k, int h, int b) {
    // Hits without a kill earn nothing: K stays 0.
    const int64_t K = k > 0 ? static_cast<int64_t>(k) + b : static_cast<int64_t>(k);
    const double kd = static_cast<double>(K);
    const double hd = static_cast<double>(h);
    const double t = static_cast<double>(towerAreaLevel);
    engine::Log::Debug("タワーレベル ", towerAreaLevel);
    int64_t gain = Trunc(kd * ((t * 60.0 + (t * (t * t)) * c045) + hd * (t * 6.0 + (t * (t * t)) * c005)));

    // A weapon 21 or more levels below the tower earns less, by the square of
    // the level ratio, computed in single precision as it always was.
    if (towerAreaLevel - playerAvanceWeaponLavel >= 21) {
        const float ratio = static_cast<float>(playerAvanceWeaponLavel) / static_cast<float>(towerAreaLevel);
        float f = ratio * ratio;
        if (f < 0.001f) f = 0.001f;
        if (f < 1.0f) {
            const float reduced = f * static_cast<float>(gain);
            gain = Trunc(static_cast<double>(reduced));
        }
    }
    gain = SpBonusApply(gain);
    return ExpSPpointAddMain(gain);
}

int64_t LevelManeger::ExpSPpointAddTreasureBox(int64_t sp) { return ExpSPpointAddMain(sp); }

int64_t LevelManeger::ExpSPpointAddMain(int64_t gain) {
    const float boosted = static_cast<float>(gain) * SpecialItemSpGet;
    getExpSP = Trunc(static_cast<double>(boosted)) * SPgetDouble;

    expEndPoint += getExpSP;
    deltaExpSP = expEndPoint / 30;
    // At least one SP per step, so the count-up always ends.
    if (deltaExpSP <= 0) deltaExpSP = 1;
    totalSPExpPoint += getExpSP;

    if (playerBaseLavel < levelCap) {
        const int64_t before = playerBaseLavel;
        playerBaseLavel = PLayerMainLevelUpCheck(playerBaseLavel);
        ShowLevel();
        if (playerBaseLavel > before) {
            // A level-up in battle heals to the new maximum, without the life-force option.
            const int64_t maxHp =
                PlayerHPGetBaseLevel(playerBaseLavel) + PlayerHPGetOptionLevel(playerAvanceDeffenceLavel);
            if (auto* hub = gameMasterScript.Get()) hub->playerMaxHp = maxHp;
            HeroineFullHeal(maxHp);
            engine::Log::Debug("基礎レベル：", playerBaseLavel, "／装備レベル：", playerAvanceDeffenceLavel,
                               "／最大HP量：", maxHp);
        }
    }
    EXPGaugeSetUP();
    upDateSPFlag = true;
    return getExpSP;
}

int64_t LevelManeger::PLayerMainLevelUpCheck(int64_t level) {
    // The cap is tested on every pass: one large gain must not carry the base
    // level past it.
    bool first = true;
    while (level < levelCap) {
        const int64_t need = PlayerLevelUpExpCalc(level);
        if (totalSPExpPoint < need) break;
        totalSPExpPoint -= need;
        ++level;
        if (first) {
            first = false;
            LevelUpEffect();
        }
    }
    return level;
}

void LevelManeger::FixedUpdate() {
    if (!upDateSPFlag) return;
    expEndPoint -= deltaExpSP;
    if (expEndPoint < 0) {
        expSPpoint += expEndPoint + deltaExpSP;
        expEndPoint = 0;
        upDateSPFlag = false;
    } else {
        expSPpoint += deltaExpSP;
        if (expEndPoint == 0) upDateSPFlag = false;
    }
    if (auto* digits = spPointNumMultipleDigits.Get()) digits->MultipleDigitsSet(expSPpoint);
}
