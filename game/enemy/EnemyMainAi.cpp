#include "game/enemy/EnemyMainAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"

ENGINE_REGISTER(EnemyMainAi) {
    r.Field("enemyNumber", &EnemyMainAi::enemyNumber);
    r.Field("routeID", &EnemyMainAi::routeID);
    r.Field("bossFlag", &EnemyMainAi::bossFlag);
    r.Field("areaBossFlag", &EnemyMainAi::areaBossFlag);
}

void EnemyMainAi::EnemyActionStart(GameMaster* hub) {
    gameMasterScript = hub;
    // 999: falling in; the action table takes over once she lands.
    actionType = 999;
    startPosition = transform()->Position();
    gridPosition = startPosition;
    isLife = true;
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
    if (hub && hub->StageResultManegerScript) hub->StageResultManegerScript->EnemyDestroyPointAdd(baseHpForScore, bossFlag);
    if (hub && hub->navigationGridManeger) hub->navigationGridManeger->EnemyPositionWrte(gridPosition);
    isLife = false;
    if (hub && hub->NearEnemyObj == gameObject()) hub->NearEnemyObj = nullptr;
}
