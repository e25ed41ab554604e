#pragma once
// A self-contained controller for one early enemy, a skeleton with a sword. It
// reads no table: it rests and walks toward the heroine in turns, swings when
// she is close and in front of it, and reacts to hits like the older
// controller; it hands the heroine only an attack attribute, with a damage of 0.
//
// It finds the heroine through the flow master, which holds the play's heroine
// (a copy of her template, named with "(Clone)"). Nothing spawns it: whatever
// places one adds it to the flow master's enemy count, which its death lowers.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Rigidbody;
}  // namespace engine
class AudioManeger;
class EffectManeger;
class GameMaster;
class controller;

class SkeletonSkin : public engine::Component {
public:
    SkeletonSkin();

    static constexpr float enemyMaxHp = 50;
    static constexpr float HpGageOffset = 1.7f;
    static constexpr float kDeathDestroyDelay = 8.0f;

    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<controller> heroineControllScript;
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<engine::GameObject> blackOutEffectObj;
    bool isLife = false;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<engine::Rigidbody> rbSkeleton;
    float speed = 1;
    engine::Ref<engine::Animator> animSkeleton;
    int actionFlag = 0;
    float actionTime = 0;
    float attackCounter = 0;
    int attackState = 0;
    int skeletonDamageState = 0;
    int animNow = 0;
    std::string skeletonSwordName;
    engine::Ref<engine::GameObject> skeletonSwordObj;
    engine::Ref<engine::BoxCollider> skeletonSwordCollider;
    engine::Ref<engine::BoxCollider> enemyMainCollider;
    engine::Vector3 knockBackV{0, 0, 0};
    float knockBackTime = 0;
    float knockBackSpeed = 10;
    float blackOutTime = 0;
    float enemyHpNow = 0;
    int enemyAttackAttrbute = 0;
    int attackAttribute = 0;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    bool deathStarted = false;

    void Start() override;
    void Update() override;

    // Clip events.
    void SkeletonSwordColliderOn(int atkAttribute);
    void SkeletonSwordColliderOff();
    void SkeletonAttackOff();
    void SkeletonBlackOutStart();
    void SkeletonBlackOutEnd();
    void EnemyMainColliderOff();
    // The companion components.
    void SkeletonDamageOn(engine::Collider* collider);
    void SkeletonToPlayerDamageOn(engine::Collider* collider);

    void NormalMove();
    void WalkToPlayer();
    void EnemyDamageCheck();
    void KnockBackSet();
    engine::Routine KnockBackEnd();

private:
    engine::Vector3 PlayerPosition() const;
    void SetAnimBool(const char* name, bool value);
    void AnimTrigger(const char* name);
    void Effect(const char* name);
    void SwordOff();
};
