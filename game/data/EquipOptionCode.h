#pragma once
// The option codes of the equipment option table. The option manager fills the
// table by these codes and the level manager reads its formulas' factors from
// it, so both take the one list from here (as `equipOption` in their own scope).
struct EquipOptionCode {
    enum equipOption : int {
        noOption = 0,
        weaponOriginal,
        getSPplusUP,
        SMGaugeAutoRecovery,
        hpAutoRecovery,
        moveSpeedPlus,
        atkPowerPlus,
        armorPlus,
        healingItemRecoverRateUp,
        ItemRecoverRateUp,
        damageAbsorption,
        startLifeGauge,
        firstChargeLevel,
        getChargeGaugePlus,
        damageToEnemyNormalPlusNormal,
        damageToEnemyNormalBlow,
        damageToEnemyNormalKnockBack,
        damageToEnemyNormalBlackout,
        damageToEnemyNormalRange,
        enemyToPlayerDamageMinusNormal,
        enemyToPlayerDamageMinusBlow,
        enemyToPlayerDamageMinusKnockBack,
        enemyToPlayerDamageMinusRange,
        enemyToPlayerDamageMinusBlackout,
        damageDisabled,
        reviveHP,
        lifeForcePlus,
        canselBlow,
        canselKnockBack,
        canselBlackout,
        blowTimeDown,
        knockBackDistanceDown,
        blackoutTimeDown,
    };
    static constexpr int kCount = blackoutTimeDown + 1;
};
