#pragma once
// The controller on every spawned enemy: the fields the spawn routines set and
// the others read, `EnemyActionStart` (patrol route, gravity, falling in), the
// first-frame copy of its kind's parameters, sounds and action cells, the damage
// entries `EnemyDamageCheck` / `TutorialEnemyDamageCheck` up to the kill (score,
// grid cell, alive flag, nearest-enemy mark) and the death that follows a kill
// (`EnemyMainColliderOff`: kill counter, boss result, the hub's counters, colliders
// off, the object gone 2.8 s later).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}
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

    // Copied from the hub's tables of its kind on the first frame.
    float speed = 0;
    float turnSpeed = 0;
    float speedRun = 0;
    float turnSpeedRun = 0;
    float enemyActionDelay = 0;
    float knockBackTimeInit = 0;
    float knockBackSpeed = 0;
    float blackOutTimeInit = 0;
    float HpGageOffset = 0;
    float rangeFindDistance = 0;
    float rangeAngle = 0;
    float rangeAttack = 0;
    float rangeMinDistance = 0;
    std::array<int64_t, 5> enemyDamageData{};
    float nearDistanceEnemy = 0;
    std::string attackSE1RightName;
    std::string attackSE2LeftName;
    std::string damageSEName;
    std::array<std::string, 420> enemyActionData;

    // Patrol route in world points (at most 10).
    std::array<engine::Vector3, 10> sequenceRoutePos{};
    int sequenceRouteIndex = 0;

    engine::Ref<GameMaster> gameMasterScript;

    void Start() override;
    void EnemyActionStart(GameMaster* hub);
    void EnemySequenceRouteDataSetting(int count, const engine::Vector3* routeData);
    // The hit entry of the damage trigger: the heroine's weapon counts once per
    // swing (by her attack number); 11111111 after spawning.
    void EnemyDamageOn(engine::Collider* other);
    int playerAttackNumberOld = 11111111;
    bool enemyDamegeFlag = false;
    int attackAttribute = 0;
    void EnemyDamageCheck(int64_t damage);
    void TutorialEnemyDamageCheck(int64_t damage);
    // The death: runs once per enemy, right after the kill (no after-death action yet).
    static constexpr float kDeathDestroyDelay = 2.8f;
    static constexpr int64_t kBossDeathHpFactor = 5;
    void EnemyMainColliderOff();
    bool deathStarted = false;

private:
    void TakeDamage(int64_t damage, float baseHpForScore);
};
