#pragma once
// The controller on every spawned enemy. Complete: the fields the spawn routines
// set and the others read, `EnemyActionStart` (all but the patrol route and the
// gravity switch, which come with the enemy tables and physics), and the damage
// entries `EnemyDamageCheck` / `TutorialEnemyDamageCheck` up to the kill (score,
// grid cell, alive flag, nearest-enemy mark). The death sequence, the action-table
// executor, damage numbers and summoning come with the controller's own files.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;

class EnemyMainAi : public engine::Component {
public:
    int enemyNumber = 0;
    int routeID = 0;
    engine::Vector3 fieldCenterPositon{0, 0, 0};
    bool bossFlag = false;
    bool areaBossFlag = false;
    bool isLife = false;
    int64_t enemyHpNow = 0;
    int64_t enemyMaxHp = 150;
    float enemyBaseHp = 0;
    int actionType = 0;
    engine::Vector3 startPosition{0, 0, 0};
    // The cell this enemy last marked on the navigation grid.
    engine::Vector3 gridPosition{0, 0, 0};

    engine::Ref<GameMaster> gameMasterScript;

    void EnemyActionStart(GameMaster* hub);
    void EnemyDamageCheck(int64_t damage);
    void TutorialEnemyDamageCheck(int64_t damage);

private:
    void TakeDamage(int64_t damage, float baseHpForScore);
};
