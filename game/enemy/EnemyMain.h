#pragma once
// The older enemy controller, kept for the older enemy templates. It reads the
// same action tables with the same executor and checks as `EnemyMainAi`, but it
// starts by itself on its first frame (no fall, no landing), takes its values
// from its template rather than the parameter table, keeps its HP as a float,
// walks in straight lines (never on the grid), has a smaller command set, fixed
// range attacks and a fixed summon, takes damage by a simpler path and hands
// the heroine only an attack attribute, with a damage of 0.
//
// Nothing spawns it: whatever places one adds it to the flow master's enemy
// count, which its death lowers.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace engine
class AudioManeger;
class EffectManeger;
class GameMaster;
class controller;

class EnemyMain : public engine::Component {
public:
    EnemyMain();

    static constexpr float kDeathDestroyDelay = 8.0f;
    static constexpr int kWeaponSlots = 2;

    bool isLife = false;
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<controller> heroineControllScript;
    engine::Ref<engine::GameObject> blackOutEffectObj;
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::Rigidbody> rbEnemy;
    int enemyNumber = 0;
    float speed = 2;
    float turnSpeed = 3;
    float speedRun = 2;
    float turnSpeedRun = 3;
    float enemyActionDelay = 6;
    engine::Vector3 knockBackV{0, 0, 0};
    float knockBackTime = 0;
    float knockBackSpeed = 10;
    float blackOutTime = 0;
    float knockBackTimeInit = 0.4f;
    float blackOutTimeInit = 2;
    bool damageReaction = true;
    float enemyHpNow = 0;
    float enemyMaxHp = 150;
    float HpGageOffset = 1.7f;
    float rangeFindDistance = 10;
    float rangeAngle = 120;
    float rangeAttack = 1.4f;
    float rangeMinDistance = 1.3f;
    std::string attackSE1RightName;
    std::string attackSE2LeftName;
    std::string damageSEName;
    engine::Vector3 fieldCenterPositon{0, 0, 0};
    float enemyKeepRange = 0;
    engine::Vector3 arrivedPostion{0, 0, 0};
    float roundDirection = 0;
    float roundSpeed = 0;
    float turnToPlayerDirection = 0;
    bool enemyDamegeFlag = false;
    engine::Ref<engine::Animator> animEnemy;
    int attackState = 0;
    int attackState2 = 0;
    int enemyDamageState = 0;
    int animNow = 0;
    int enemyWeaponRightObjCnt = 0;
    std::array<std::string, kWeaponSlots> enemyWeaponRightObjName;
    std::array<engine::Ref<engine::GameObject>, kWeaponSlots> enemyWeaponRightObjBuffer;
    std::array<engine::Ref<engine::CapsuleCollider>, kWeaponSlots> enemyWeaponRightColliderBuff;
    int enemyWeaponLeftObjCnt = 0;
    std::array<std::string, kWeaponSlots> enemyWeaponLeftObjName;
    std::array<engine::Ref<engine::GameObject>, kWeaponSlots> enemyWeaponLeftObjBuffer;
    std::array<engine::Ref<engine::CapsuleCollider>, kWeaponSlots> enemyWeaponLeftColliderBuff;
    engine::Ref<engine::Collider> enemyMainCollider;
    int enemyAttackAttrbute = 0;
    int attackAttribute = 0;
    float attackCounter = 0;
    int baseActionMode = 0;
    int actionType = 0;
    float actionTypeTime = 0;
    static constexpr int enemyActionRtnBlock = 420;
    std::array<std::string, enemyActionRtnBlock> enemyActionData;
    engine::Vector3 newRotation{0, 0, 0};
    engine::Vector3 newRotation2{0, 0, 0};
    engine::Vector3 workPosition{0, 0, 0};
    engine::Vector3 workVector1{0, 0, 0};
    engine::Vector3 workVector2{0, 0, 0};
    float workf = 0;
    std::shared_ptr<const engine::Template> testRangeMagic;

    void Start() override;
    void Update() override;

    // Commands of the action table.
    void EnemyIdolInit(std::string para);
    void SearchPlayerInit(std::string para);
    void MoveToPlayerWalkInit(std::string para);
    void MoveToPlayerRunInit(std::string para);
    void MoveToPointSingleWalkInit(std::string para);
    void MoveToPointSingleRunInit(std::string para);
    void FarAwayCournerPositionWalkInit(std::string para);
    void FarAwayCournerPositionRunInit(std::string para);
    void RandomPositionRunInit(std::string para);
    void TurnToPlayerInit(std::string para);
    void EnemyAttackRightInit(std::string para);
    void EnemyAttackLeftInit(std::string para);
    void MoveToBackKeepPlayerInit(std::string para);
    void MoveRoundToKeepPlayerInit(std::string para);
    void RandomActionChoice(std::string para);
    void EnemyActionContinue();

    // Clip events and the companion components.
    void EnemyWeaponColliderOn(int atkAttribute);
    void EnemyWeapon2ColliderOn(int atkAttribute);
    void EnemyWeaponColliderOff();
    void EnemyWeapon2ColliderOff();
    void EnemyAttackOff();
    void EnemyAttack2Off();
    void enemyBlackOutStart();
    void enemyBlackOutEnd();
    void EnemyReactionTrue();
    void EnemyReactionFalse();
    void EnemyMainColliderOff();
    void EnemyDamageOn(engine::Collider* collider);
    void EnemyToPlayerDamageOn(engine::Collider* collider);
    void TestRangeAttack();
    void RangeAttack3Way();
    void GroundEffectSet(std::string effectName);
    void EnemySummonersCircle();

    // Internal steps.
    void enemyBaseActionInit();
    void enemyBasicActionMain();
    bool EnemyInterruptActionCheck(int checkNo);
    bool PLayerSearch();
    float enemyToPlayerDistance() const;
    float positionToPlayerDistance(engine::Vector3 p) const;
    void enemyWalkToPlayer();
    void enemyRunToPlayer();
    void positionWalkToPlayer(engine::Vector3 p);
    void positionRunToPlayer(engine::Vector3 p);
    void EnemyDamageCheck();
    void KnockBackSet();
    engine::Routine KnockBackEnd();
    void EnemyWeaponColliderInit();

    bool deathStarted = false;

private:
    engine::Vector3 PlayerPosition() const;
    void Bools(bool back, bool walk, bool run);
    void SetAnimBool(const char* name, bool value);
    void AnimTrigger(const char* name);
    void FaceHeroine(float fraction);
    void MoveLocal(engine::Vector3 delta);
    void Colliders(bool right, bool enabled);
    void MovementStep(float dt);
    float Time(const std::string& para, int index = 0) const;
    void PlaySE(const std::string& name);
    engine::GameObject* FirstRightWeapon() const;
};
