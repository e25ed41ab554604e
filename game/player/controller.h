#pragma once
// The heroine's controller, one per play, on her object. Other subsystems read
// her HP, alive flag, gauges and counters and call the entry points below.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;

class controller : public engine::Component {
public:
    int64_t playerHp = 0;
    int64_t playerMaxHp = 0;
    int64_t playerMaxHpBak = 0;
    // A heroine is made alive; the clear word and her death clear it.
    bool isLife = true;
    float playerInvincibleTime = -1;
    bool reviveFlag = false;
    float coolDownTime = -1;
    float knockBackTime = -1;
    float blackOutTime = -1;
    float damageFreezeTime = -1;
    float chainTime = -1;
    float killTime = -1;
    bool attackf = false;
    bool attackCancelFlag = true;
    int attackAttributeNo = -1;
    int playerAttackNumber = 9999;
    int comboCounter = 0;
    int tapCounter = 0;
    int playerWeaponID = 0;
    int comboHitCounter = 0;
    int killCounterOld = 0;
    int killChainCounter = 0;
    float chargeGaugeParameter = 0;
    int chargeGaugeLevel = 0;
    bool enemyTargetingF = false;
    // The weapon's timing ring, handed over by the weapon's hit box; the souls of
    // killed enemies fly to it.
    engine::Ref<engine::GameObject> AttackMarkerObj;

    engine::Ref<GameMaster> gameMasterScript;

    void Awake() override;

    void AttackComboEnd();
    void ChargeGaugeObjSet();
    void PlayerParameterInitAreaStart();
    void PlayerRebornContinue();

private:
    GameMaster* Hub();
};
