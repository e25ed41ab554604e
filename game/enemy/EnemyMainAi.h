#pragma once
// The controller on every spawned enemy. EnemyMainAi.cpp: set-up
// (`EnemyActionStart`, the first-frame start that copies its kind's parameters,
// sounds and action cells), the frame loop, the physics step, landing, the
// damage entries up to the kill and the death that follows it.
// EnemyMainAi_Actions.cpp: the action table executor, its checks and the
// choice commands. EnemyMainAi_Move.cpp: the movement commands and steps and
// the grid route following.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;
class controller;
class NavigationGridManeger;
class EffectManeger;
namespace engine {
class Animator;
class Rigidbody;
class Collider;
class GameObject;
}  // namespace engine

class EnemyMainAi : public engine::Component {
public:
    EnemyMainAi();

    // --- Identity, written by the spawner before EnemyActionStart ---------------------
    int enemyNumber = 0;
    int routeID = 0;
    engine::Vector3 fieldCenterPositon{0, 0, 0};
    bool bossFlag = false;
    bool areaBossFlag = false;

    // --- Parameters (the kind's row of the hub's table, on the first frame) -----------------
    float speed = 2;
    float turnSpeed = 3;
    float speedRun = 2;
    float turnSpeedRun = 3;
    float enemyActionDelay = 6;
    float knockBackTimeInit = 0.4f;
    float knockBackSpeed = 10;
    float blackOutTimeInit = 12;
    float enemyBaseHp = 0;
    float HpGageOffset = 1.7f;
    float rangeFindDistance = 10;
    float rangeAngle = 120;
    float rangeAttack = 1.4f;
    float rangeMinDistance = 1.3f;
    std::array<int64_t, 5> enemyDamageData{};
    float nearDistanceEnemy = 0;
    std::string attackSE1RightName;
    std::string attackSE2LeftName;
    std::string damageSEName;

    // --- HP and life ----------------------------------------------------------------
    bool isLife = false;
    int64_t enemyHpNow = 0;
    int64_t enemyMaxHp = 150;

    // --- Timers (seconds of game time; -1 off) ----------------------------------------
    float knockBackTime = -1;
    float attackCounter = 0;
    float blackOutTime = -1;
    float coolDownTime = -1;
    float enemyDamageTime = -1;
    engine::Vector3 knockBackV{0, 0, 0};

    // --- Action state -----------------------------------------------------------------
    static constexpr int kFalling = 999;
    int actionType = 0;
    float actionTypeTime = -1;
    int baseActionMode = 0;
    bool enemyDamegeFlag = false;
    bool damageReaction = false;
    int playerAttackNumberOld = 0;
    int playerHitCount = 0;

    // --- Animator state ---------------------------------------------------------------
    int attackState = 0;
    int attackState2 = 0;
    int enemyDamageState = 0;
    int animNow = 0;

    // --- Position bookkeeping -------------------------------------------------------------
    engine::Vector3 enemyOldPos{0, 0, 0};
    engine::Vector3 pos{0, 0, 0};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 startPosition{0, 0, 0};

    // --- Movement (EnemyMainAi_Move.cpp) ----------------------------------------------
    engine::Vector3 arrivedPostion{0, 0, 0};
    engine::Vector3 workPosition{0, 0, 0};
    std::array<engine::Vector3, 10> sequenceRoutePos{};
    int sequenceRouteIndex = 0;
    int sequenceRouteIndexWork = 0;
    float sequenceRouteTime = 0;
    float sequenceRouteTimeWork = 0;
    float enemyKeepRange = 0;
    float roundSpeed = 0;
    float roundDirection = 0;
    engine::Vector3 newRotation{0, 0, 0};
    engine::Vector3 workVector1{0, 0, 0};
    engine::Vector3 workVector2{0, 0, 0};
    std::vector<engine::Vector3> naviRoute;
    int routeIndex = 1;
    int routeCounter = 0;
    int routeCounterinit = 30;

    // --- The kind's action table (cells t x 28 + c x 4 + f) ------------------------------
    std::array<std::string, 420> enemyActionData;

    // --- Links ----------------------------------------------------------------------------
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<controller> heroineControllScript;
    engine::Ref<NavigationGridManeger> navigationGridManeger;
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<engine::Rigidbody> rbEnemy;
    engine::Ref<engine::Animator> animEnemy;
    engine::Ref<engine::Collider> enemyMainCollider;
    engine::Ref<engine::GameObject> blackOutEffectObj;

    // --- Engine hooks -----------------------------------------------------------------
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // --- Set-up and state (EnemyMainAi.cpp) ---------------------------------------------
    void EnemyActionStart(GameMaster* hub);
    void enemyBaseActionInit();
    bool EnemyStressActionCheck() const;
    void EnemySequenceRouteDataSetting(int count, const engine::Vector3* routeData);
    // The hit entry of the damage trigger: the heroine's weapon counts once per
    // swing (by her attack number); 11111111 after spawning.
    void EnemyDamageOn(engine::Collider* other);
    int attackAttribute = 0;
    void enemyBlackOutEnd();
    void EnemyRigidbodyPositionFreezeAll();
    void EnemyDamageCheck(int64_t damage);
    void TutorialEnemyDamageCheck(int64_t damage);
    // The death: runs once per enemy, right after the kill.
    static constexpr float kDeathDestroyDelay = 2.8f;
    static constexpr int64_t kBossDeathHpFactor = 5;
    void EnemyMainColliderOff();
    bool deathStarted = false;

    // --- Executor (EnemyMainAi_Actions.cpp) ---------------------------------------------
    void enemyBasicActionMain();
    bool EnemyInterruptActionCheck(int checkNo);
    bool PLayerSearch();
    bool PLayerSearchFront();
    float enemyToPlayerDistance() const;
    float positionToPlayerDistance(engine::Vector3 p) const;
    void RandomActionChoice(std::string para);
    void EnemyActionContinue();
    // Sends a command by name to this enemy's object, with the argument when the
    // receiving method takes one. False when nothing answered.
    bool EnemyCommandSend(const std::string& command, const std::string& argument);

    // --- Movement commands and steps (EnemyMainAi_Move.cpp) ------------------------------
    void EnemyIdolInit(std::string para);
    void SearchPlayerInit(std::string para);
    void MoveToPlayerWalkInit(std::string para);
    void MoveToPlayerRunInit(std::string para);
    void MoveToPointSingleWalkInit(std::string para);
    void MoveToPointSingleRunInit(std::string para);
    void PointSequenceInit(std::string para);
    void MoveToPointSequenceWalkInit(std::string para);
    void MoveToPointSequenceRunInit(std::string para);
    void MoveToPointSequenceWalkContinue();
    void MoveToPointSequenceRunContinue();
    void FarAwayCournerPositionWalkInit(std::string para);
    void FarAwayCournerPositionRunInit(std::string para);
    void RandomPositionRunInit(std::string para);
    void TurnToPlayerInit(std::string para);
    void MoveToBackKeepPlayerInit(std::string para);
    void MoveRoundToKeepPlayerInit(std::string para);
    void enemyWalkToPlayer();
    void enemyRunToPlayer();
    void positionRunToPlayer(engine::Vector3 p);

    void NavigationGridRouteInit(engine::Vector3 targetPos);
    void NavigationGridRouteMove(engine::Vector3 targetPos, float moveSpeed);
    void NavigationGridMoveOnly(float moveSpeed);
    void NavigationGridMoveOnlyPosition(float moveSpeed);
    void positionWalkToPlayer(engine::Vector3 p, float moveSpeed);
    void turnToPosition(engine::Vector3 p, float factor);
    void BackDirectionMoveInit(float dis);
    void BackDirectionMoveVectorCalc(float dis);
    void IdolingAnimSet();
    void WalkAnimSet();
    void RunAnimSet();

    // The heroine's position (the enemy's own when there is no heroine).
    engine::Vector3 PlayerPosition() const;

private:
    void TakeDamage(int64_t damage, float baseHpForScore);
    void MovementStep();
    void FaceHeroineStep();
    void MoveLocal(engine::Vector3 worldDelta);
    void AnimBools(bool back, bool walk, bool run);
    engine::Vector3 Clipped(engine::Vector3 target);
    // The numbers of a '/'-separated argument; missing or bad ones read 0 (logged).
    std::array<float, 4> Args(const std::string& para, int count, const char* command) const;
};
