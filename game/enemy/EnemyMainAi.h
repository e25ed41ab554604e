#pragma once
// The controller on every spawned enemy. EnemyMainAi.cpp: set-up
// (`EnemyActionStart`, the first-frame start that copies its kind's parameters,
// sounds and action cells), the template fields, the frame loop, the physics
// step and landing. EnemyMainAi_Actions.cpp: the action table executor, its
// checks and the choice commands. EnemyMainAi_Move.cpp: the movement commands
// and steps and the grid route following. EnemyMainAi_Attack.cpp: melee attacks
// and their weapon colliders, range attacks and their projectile patterns, the
// boss summons and ground effects. EnemyMainAi_Damage.cpp: the hit entry, the
// reactions, the kill and the death that follows it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class EnemyStressMain;
class EnamyActionAfterDeath;
class GameMaster;
class controller;
class NavigationGridManeger;
class EffectManeger;
class AudioManeger;
namespace engine {
class Animator;
class Rigidbody;
class CapsuleCollider;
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

    // --- Template values ----------------------------------------------------------------
    // The weapon objects of each hand (names of descendants, resolved at start),
    // the death sound, the effect a super armour shows and the option effect's parent.
    static constexpr int kWeaponSlots = 2;
    int enemyWeaponRightObjCnt = 0;
    int enemyWeaponLeftObjCnt = 0;
    std::array<std::string, kWeaponSlots> enemyWeaponRightObjName;
    std::array<std::string, kWeaponSlots> enemyWeaponLeftObjName;
    std::string deathSEName;
    std::string damageReactionCancelEffectName;
    std::string optionEffectParentName;
    // The five range attack slots: start point (a descendant's name), projectile
    // and muzzle effect templates, firing sound.
    static constexpr int kRangeSlots = 5;
    std::array<std::string, kRangeSlots> rangeWeaponStartPosName;
    std::array<std::shared_ptr<const engine::Template>, kRangeSlots> rangeWeaponPrefab;
    std::array<std::shared_ptr<const engine::Template>, kRangeSlots> rangeWeaponEffectPrefab;
    std::array<std::string, kRangeSlots> rangeWeaponSoundEffect;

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

    // --- Melee attacks (EnemyMainAi_Attack.cpp) ------------------------------------------------
    std::array<engine::Ref<engine::GameObject>, kWeaponSlots> enemyWeaponRightObjBuffer;
    std::array<engine::Ref<engine::GameObject>, kWeaponSlots> enemyWeaponLeftObjBuffer;
    std::array<engine::Ref<engine::CapsuleCollider>, kWeaponSlots> enemyWeaponRightColliderBuff;
    std::array<engine::Ref<engine::CapsuleCollider>, kWeaponSlots> enemyWeaponLeftColliderBuff;
    int enemyAttackAttrbute = 0;
    int tutorialAttackAttribute = 0;

    // --- Range attacks (EnemyMainAi_Attack.cpp) ------------------------------------------------
    std::array<engine::Ref<engine::GameObject>, kRangeSlots> rangeWeaponStartPosObj;
    std::string rangeWeaponCommand;
    int rangeWeaponSeIndex = 0;
    int rangeWeaponObjNum = 0;
    int rangeWeaponCnt = 0;
    float rangeWeaponAngle = 0;
    float rangeWeaponStartAngleY = 0;
    float rangeWeaponOffset = 0;
    engine::Vector3 rangePosition{0, 0, 0};

    // --- Summons and option effects -------------------------------------------------------
    engine::Ref<engine::GameObject> optionEffectParentObj;
    engine::Vector3 workVector3{0, 0, 0};

    // --- Damage taken (EnemyMainAi_Damage.cpp) --------------------------------------------------
    int tutorialBlow = 0;
    int tutorialKnockBack = 0;
    int tutorialblackout = 0;
    float stopStartTime = 0;
    bool enemyStressMainFlag = false;
    engine::Ref<EnemyStressMain> enemyStressMainScript;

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
    engine::Ref<AudioManeger> audioManegerScript;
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
    void enemyBlackOutEnd();
    void EnemyRigidbodyPositionFreezeAll();
    void EnemyWeaponColliderInit();

    // --- Melee attacks (EnemyMainAi_Attack.cpp) --------------------------------------------------
    void EnemyAttackRightInit(std::string para);
    void EnemyAttackLeftInit(std::string para);
    // Clip events of the attack animations.
    void EnemyWeaponColliderOn(int atkAttribute);
    void EnemyWeapon2ColliderOn(int atkAttribute);
    void EnemyWeaponColliderOff();
    void EnemyWeapon2ColliderOff();
    void EnemyAttackOff();
    void EnemyAttack2Off();
    void EnemySEplayAnimetionEvent(std::string seName);
    // A weapon's contact with the heroine: attack power `num` (0 right hand, 1 left).
    void EnemyToPlayerDamageOn(engine::Collider* collider, int num);

    // --- Range attacks (EnemyMainAi_Attack.cpp) -----------------------------------------------------
    void EnemyRangeAttackInit(std::string command);
    void EnemyRangeAttackInitSA(std::string command);
    void EnemyRangeAttackInitBomb(std::string command);
    void RangeAttackInstantiate();
    void FanTypeAmmo(int parentSet);
    void FanTypeOffsetAmmo();
    void RangeAttack3Way();

    // --- Summons, ground and option effects (EnemyMainAi_Attack.cpp) -------------------------------
    void EnemySummonersCircle(std::string command);
    void GroundEffectSet(std::string effectName);
    void OptionEffectSet();

    // --- Damage taken, reactions and death (EnemyMainAi_Damage.cpp) ---------------------------------
    // The hit entry of the damage trigger: the heroine's weapon counts once per
    // swing (by her attack number), her projectiles once a second.
    void EnemyDamageOn(engine::Collider* other);
    int attackAttribute = 0;
    void EnemyDamageCheck(int64_t damage);
    void PlayerToEnemyDamageSet();
    void KnockBackSet();
    void DeathKnockBackSet();
    engine::Routine KnockBackEnd();
    void enemyBlackOutStart();
    void enemyBlackOutTimeStart(float boTime);
    void DamageEnemyAttackCancel();
    void EnemyRigidbodyPositionInit();
    engine::Routine EnemyDamageWait(float stopTime);
    void EnemyDamageStopNow(float stime, float stopTime);
    void EnemyReactionTrue();
    void EnemyReactionFalse();
    void TutorialEnemyDamageCheck(int64_t damage);
    void TutorialEnemyDamageZero(int64_t damage);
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
    void MovementStep();
    void FaceHeroineStep();
    void MoveLocal(engine::Vector3 worldDelta);
    void AnimBools(bool back, bool walk, bool run);
    engine::Vector3 Clipped(engine::Vector3 target);
    // The numbers of a '/'-separated argument; missing or bad ones read 0 (logged).
    std::array<float, 4> Args(const std::string& para, int count, const char* command) const;
    // Prepares the attack of `command`: the time and the animator bool only
    // when `animate`. False (logged) when the command is malformed.
    bool RangeAttackPrepare(const std::string& command, bool animate, const char* caller);
    void WeaponColliders(bool right, bool enabled);
    void DamageEnd();
    engine::GameObject* Descendant(const std::string& name) const;
    engine::Animator* Anim() const;
    bool AnimBool(const char* name) const;
    void SetAnimBool(const char* name, bool value);
    void AnimTrigger(const char* name);
    void PlaySE(const std::string& name);
    void EffectAt(const std::string& name, engine::Vector3 at);
};
