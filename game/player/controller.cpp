#include "game/player/controller.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"

ENGINE_REGISTER(controller) {
    r.Method("AttackComboEnd", &controller::AttackComboEnd);
    r.Method("ChargeGaugeObjSet", &controller::ChargeGaugeObjSet);
    r.Method("PlayerParameterInitAreaStart", &controller::PlayerParameterInitAreaStart);
    r.Method("PlayerRebornContinue", &controller::PlayerRebornContinue);
}

void controller::Awake() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("controller: no GameMaster on the object \"GameMaster\"");
}

GameMaster* controller::Hub() { return gameMasterScript.Get(); }

void controller::AttackComboEnd() {
    tapCounter = 0;
    comboCounter = 0;
    attackf = false;
    attackCancelFlag = true;
    playerAttackNumber = 9999;
    attackAttributeNo = -1;
    enemyTargetingF = false;
}

void controller::ChargeGaugeObjSet() {
    GameMaster* hub = Hub();
    if (!hub) return;
    static const char* const kMeters[3] = {"ChargeStockMeter000", "ChargeStockMeter111", "ChargeStockMeter222"};
    for (int i = 0; i < 3; ++i) {
        hub->chageStockMeter[i] = engine::Find(kMeters[i]);
        if (!hub->chageStockMeter[i]) engine::Log::Warning("controller: the HUD has no \"", kMeters[i], "\"");
    }
}

void controller::PlayerParameterInitAreaStart() {
    comboCounter = 0;
    tapCounter = 0;
    comboHitCounter = 0;
    chainTime = -1;
    killTime = 2;
    killChainCounter = 0;
    if (GameMaster* hub = Hub()) killCounterOld = hub->deathEnemyCnt;
    coolDownTime = -1;
    knockBackTime = -1;
    blackOutTime = -1;
    damageFreezeTime = -1;
}

void controller::PlayerRebornContinue() {
    playerMaxHp = playerMaxHpBak;
    const double ratio = Hub() ? Hub()->recoverHP : 1.0;
    playerHp = static_cast<int64_t>(static_cast<double>(playerMaxHp) * ratio);
    isLife = true;
    playerInvincibleTime = 2;
    if (auto* tap = gameObject()->GetComponent<TapControll>()) {
        tap->tapMode = 0;
        tap->counter = 3;
        tap->TapOKflagSet();
    }
}
