#include "game/enemy/EnemyMainAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/controller.h"

ENGINE_REGISTER(EnemyMainAi) {
    r.Field("enemyNumber", &EnemyMainAi::enemyNumber);
    r.Field("routeID", &EnemyMainAi::routeID);
    r.Field("bossFlag", &EnemyMainAi::bossFlag);
    r.Field("areaBossFlag", &EnemyMainAi::areaBossFlag);
    r.Method("EnemyMainColliderOff", &EnemyMainAi::EnemyMainColliderOff);
}

void EnemyMainAi::EnemyActionStart(GameMaster* hub) {
    gameMasterScript = hub;
    if (hub) hub->EnemyRouteInitDataSet(this, routeID);
    actionType = 0;
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->useGravity = true;
    // 999: falling in; the action table takes over once it lands.
    actionType = 999;
    startPosition = transform()->Position();
    gridPosition = startPosition;
    isLife = true;
}

void EnemyMainAi::EnemyDamageOn(engine::Collider* other) {
    GameMaster* hub = gameMasterScript.Get();
    controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr;
    if (!other || !heroine || !isLife || !heroine->isLife) return;
    // Only the heroine's weapon reaches this entry; other triggers the enemy stands in do not.
    if (!other->CompareTag("PlayerWeapon")) return;
    const int number = heroine->playerAttackNumber;
    if (number == playerAttackNumberOld || number == 9999) return;
    playerAttackNumberOld = number;
    enemyDamegeFlag = true;
    attackAttribute = heroine->AttackAttributeSet();
    EnemyDamageCheck(heroine->AttackGamageSet());
    heroine->ComboHitCounterPlus();
}

void EnemyMainAi::EnemyDamageCheck(int64_t damage) { TakeDamage(damage, enemyBaseHp); }

void EnemyMainAi::TutorialEnemyDamageCheck(int64_t damage) {
    // Tutorial kills teach the moves; they give no points.
    TakeDamage(damage, 0.0f);
}

void EnemyMainAi::TakeDamage(int64_t damage, float baseHpForScore) {
    if (!isLife) return;
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->totalEnemyDamageHP += damage;
    enemyHpNow -= damage;
    if (enemyHpNow > 0) return;
    if (hub && hub->StageResultManegerScript)
        hub->StageResultManegerScript->EnemyDestroyPointAdd(baseHpForScore, bossFlag);
    if (hub && hub->navigationGridManeger) hub->navigationGridManeger->EnemyPositionWrte(gridPosition);
    isLife = false;
    if (hub && hub->NearEnemyObj == gameObject()) hub->NearEnemyObj = nullptr;
    EnemyMainColliderOff();
}

void EnemyMainAi::EnemyMainColliderOff() {
    // Also reachable by name (an animation event may repeat it): the counters must
    // move once per enemy.
    if (deathStarted) return;
    if (isLife) {
        // Only a kill leads here; a living enemy asked to die by name stays as it is.
        engine::Log::Once(
            engine::LogLevel::Warning, "EnemyMainAi.death.alive",
            engine::Log::Concat("EnemyMainAi: \"", gameObject()->name(), "\" was asked to die while alive; ignored"));
        return;
    }
    deathStarted = true;
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) {
        engine::Log::Once(engine::LogLevel::Error, "EnemyMainAi.death.nohub",
                          "EnemyMainAi: an enemy died without its GameMaster; no counter moves");
    } else {
        // The award counters live with the save manager; it is reached by name so
        // that a build without awards still lets enemies die.
        if (SaveManeger* save = hub->saveManegerScript.Get())
            engine::CallMethod(*save, "AchivementValuePlus", std::string("KillCount"));
        if (bossFlag && areaBossFlag) {
            if (StageResultManeger* result = hub->StageResultManegerScript.Get()) result->BattleEvaluateCalc();
            engine::CallMethod(*hub, "BattleResult", gameObject()->name());
        }
        hub->EnemyCounterMinus();
        hub->DeathEnemyCounterPlus();
        hub->DeathEnemyHPAdd(bossFlag ? enemyMaxHp * kBossDeathHpFactor : enemyMaxHp);
    }
    world().Destroy(gameObject(), kDeathDestroyDelay);
}

void EnemyMainAi::Start() {
    if (!gameMasterScript)
        if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) {
        engine::Log::Error("EnemyMainAi: no GameMaster on the object \"GameMaster\"");
        return;
    }
    hub->EnemyInitParameterSet(this, enemyNumber, routeID);
    enemyHpNow = enemyMaxHp;
    const std::vector<std::string>& cells = hub->EnemyActionDataGet(enemyNumber);
    for (std::size_t i = 0; i < enemyActionData.size() && i < cells.size(); ++i) enemyActionData[i] = cells[i];
}

void EnemyMainAi::EnemySequenceRouteDataSetting(int count, const engine::Vector3* routeData) {
    sequenceRouteIndex = count < 0 ? 0 : (count > 10 ? 10 : count);
    for (int i = 0; i < sequenceRouteIndex; ++i) sequenceRoutePos[i] = routeData[i];
}
