// Damage to an enemy: a contact of the heroine's weapon or projectile becomes an
// accepted hit, its damage is taken from the 64-bit HP, its number shown, its
// attribute's reaction played (flash, blow with hit-stop, knock-back, stun,
// drain), and when the HP reaches 0 the death runs: score, counters, the boss
// result, the optional after-death action and the removal of the body.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Routine.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/EnamyActionAfterDeath.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyStressMain.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/PlayerRangeWeaponMain.h"
#include "game/player/controller.h"
#include "game/enemy/EnemyBody.h"

namespace {
constexpr int kNoAttack = 9999;

// damage x factor in single precision, truncated toward zero; kept inside int64.
int64_t Scaled(int64_t damage, float factor) {
    const double v = static_cast<double>(static_cast<float>(damage) * factor);
    if (!(v == v)) return 0;
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(v);
}

int64_t SaturatedAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}
}  // namespace

// --- The hit entry ------------------------------------------------------------------------------

void EnemyMainAi::EnemyDamageOn(engine::Collider* other) {
    GameMaster* hub = gameMasterScript.Get();
    controller* heroine = heroineControllScript.Get();
    if (!other || !heroine) return;
    // The physics layers keep everything but the heroine's weapons and
    // projectiles away from a hurt box; here every collider meets every other,
    // so the tags stand in for the layers.
    const bool projectile = other->CompareTag("PlayerRangeWeapon");
    if (!projectile && !other->CompareTag("PlayerWeapon")) return;
    if (engine::Animator* a = Anim()) animNow = a->GetCurrentAnimatorStateInfo().fullPathHash;
    attackAttribute = 0;

    if (!isLife || !heroine->isLife) {
        // Only a reaction is possible.
        attackAttribute = heroine->AttackAttributeSet();
        if (!damageReaction) {
            if (attackAttribute == 3) return;
            attackAttribute = 0;
            EffectAt(damageReactionCancelEffectName, transform()->Position() + engine::Vector3{0, 2.9f, 0});
        }
        if (attackAttribute == 2 && isLife) {
            // The weapon of a fallen heroine may rest inside the trigger for many
            // steps: one swing knocks back once.
            const int number = heroine->playerAttackNumber;
            if (number == playerAttackNumberOld) return;
            playerAttackNumberOld = number;
            KnockBackSet();
            EnemyDamageCheck(heroine->AttackGamageSet());
        }
        return;
    }

    LevelManeger* levels = hub ? hub->levelManegerScript.Get() : nullptr;
    EquipOptionManeger* options = hub ? hub->EquipOptionManegerScript.Get() : nullptr;
    const float itemAtk = levels ? levels->SpecialItemAtk : 1.0f;
    int64_t damage = 0;
    if (!projectile) {
        const int number = heroine->playerAttackNumber;
        if (number == playerAttackNumberOld || number == kNoAttack) return;
        playerAttackNumberOld = number;
        enemyDamegeFlag = true;
        attackAttribute = heroine->AttackAttributeSet();
        damage = Scaled(heroine->AttackGamageSet(), itemAtk);
        if (attackAttribute == 0 && tutorialAttackAttribute == 3) attackAttribute = 3;
        if (attackAttribute >= 0 && attackAttribute <= 3 && options) {
            const float factor = options->OptionDamegePlus(attackAttribute + 14);
            if (factor != 1.0f) damage = Scaled(damage, factor);
        }
    } else {
        if (!(enemyDamageTime < 0)) return;
        enemyDamageTime = 1.0f;
        enemyDamegeFlag = true;
        PlayerRangeWeaponMain* shot = other->gameObject()->GetComponent<PlayerRangeWeaponMain>();
        attackAttribute = shot ? shot->PlayerRangeWeaponAttribute() : 0;
        if (shot) shot->PlayerRangeWeaponDestroyCheck();
        if (attackAttribute == 4) {
            damage = static_cast<int64_t>(static_cast<double>(enemyHpNow) * 0.25);
            heroine->BloodRecoverHPcalc(damage);
        } else {
            damage = Scaled(shot ? shot->damage : 0, itemAtk);
            if (options) {
                const float factor = options->OptionDamegePlus(18);
                if (factor != 1.0f) damage = Scaled(damage, factor);
            }
        }
    }
    if (EnemyStressMain* stress = enemyStressMainScript.Get())
        stress->AttackStressDamageCalc(enemyMaxHp, damage, attackAttribute);
    EnemyDamageCheck(damage);
    PlayerToEnemyDamageSet();
}

// --- Reactions ---------------------------------------------------------------------------------

void EnemyMainAi::PlayerToEnemyDamageSet() {
    const engine::Vector3 here = transform()->Position();
    if (!damageReaction && attackAttribute != 3) {
        attackAttribute = 0;
        EffectAt(damageReactionCancelEffectName, here + engine::Vector3{0, 2.9f, 0});
    }
    PlaySE(damageSEName);
    if (attackAttribute != 4 && blackOutTime < 0)
        if (controller* heroine = heroineControllScript.Get()) heroine->ComboHitCounterPlus();
    const engine::Vector3 flash = here + engine::Vector3{0, 1, -0.5f};
    switch (attackAttribute) {
        case 0: EffectAt("HitEffect1Flash", flash); break;
        case 1:
            AnimTrigger("DamegeF");
            EffectAt("HitEffect1Flash", flash);
            DamageEnemyAttackCancel();
            stopStartTime = 0.1f;
            StartRoutine(EnemyDamageWait(0.18f));
            ++tutorialBlow;
            break;
        case 2:
            EffectAt("HitEffect4Flash", flash);
            KnockBackSet();
            stopStartTime = knockBackTimeInit;
            StartRoutine(EnemyDamageWait(0.18f));
            DamageEnemyAttackCancel();
            ++tutorialKnockBack;
            break;
        case 3:
            if (isLife) enemyBlackOutStart();
            DamageEnemyAttackCancel();
            break;
        case 4:
            if (isLife) enemyBlackOutTimeStart(7);
            DamageEnemyAttackCancel();
            break;
        default: break;
    }
}

engine::Routine EnemyMainAi::EnemyDamageWait(float stopTime) {
    const float start = stopStartTime;
    co_await engine::Wait(start);
    if (engine::Animator* a = Anim()) a->speed = 0;
    co_await engine::Wait(stopTime);
    if (engine::Animator* a = Anim()) a->speed = 1;
}

void EnemyMainAi::EnemyDamageStopNow(float stime, float stopTime) {
    stopStartTime = stime;
    StartRoutine(EnemyDamageWait(stopTime));
}

void EnemyMainAi::KnockBackSet() {
    engine::Vector3 v = transform()->Position() - PlayerPosition();
    v = engine::math::Normalize(v);
    v.y = 0;
    knockBackV = v;
    knockBackTime = knockBackTimeInit;
    AnimTrigger("KnockBackF");
    StartRoutine(KnockBackEnd());
}

engine::Routine EnemyMainAi::KnockBackEnd() {
    co_await engine::Wait(knockBackTimeInit);
    AnimTrigger("KnockBackEnd");
    coolDownTime = 0.5f;
    co_await engine::Wait(0.5);
    actionTypeTime = -1;
}

void EnemyMainAi::DeathKnockBackSet() {
    engine::Vector3 v = engine::math::Normalize(transform()->Position() - PlayerPosition());
    v.y = 0;
    knockBackV = v;
    knockBackTime = 0.25f;
}

void EnemyMainAi::enemyBlackOutStart() {
    ++tutorialblackout;
    enemyBlackOutTimeStart(blackOutTimeInit);
}

void EnemyMainAi::enemyBlackOutTimeStart(float boTime) {
    blackOutTime = boTime;
    if (engine::GameObject* stars = blackOutEffectObj.Get()) stars->SetActive(true);
    SetAnimBool("BlackOutF", true);
    EnemyWeaponColliderOff();
    EnemyWeapon2ColliderOff();
}

void EnemyMainAi::DamageEnemyAttackCancel() {
    if (AnimBool("AttackF")) {
        actionTypeTime = -0.1f;
        SetAnimBool("AttackF", false);
        attackCounter = -1;
        EnemyWeaponColliderOff();
    }
    if (AnimBool("Attack2F")) {
        actionTypeTime = -0.1f;
        SetAnimBool("Attack2F", false);
        attackCounter = -1;
        EnemyWeapon2ColliderOff();
    }
    for (const char* b : {"RangeAttackRight", "RangeAttackLeft"})
        if (AnimBool(b)) {
            actionTypeTime = -0.1f;
            attackCounter = -1;
            SetAnimBool(b, false);
        }
    if (EnemyStressMain* stress = enemyStressMainScript.Get()) stress->StressActionCommandIndexCancel();
    else baseActionMode = 0;
    EnemyRigidbodyPositionInit();
}

void EnemyMainAi::EnemyRigidbodyPositionInit() {
    if (engine::Rigidbody* body = rbEnemy.Get())
        body->constraints =
            engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
}

void EnemyMainAi::EnemyReactionTrue() { damageReaction = true; }

void EnemyMainAi::EnemyReactionFalse() { damageReaction = false; }

// --- Damage and death ------------------------------------------------------------------------------

void EnemyMainAi::EnemyDamageCheck(int64_t damage) {
    if (!isLife) return;
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->totalEnemyDamageHP = SaturatedAdd(hub->totalEnemyDamageHP, damage);
    // No lower bound before the test: an overkill reports its whole damage.
    enemyHpNow = SaturatedAdd(enemyHpNow, damage == INT64_MIN ? INT64_MAX : -damage);
    EffectManeger* fx = effectManegerScript.Get();
    if (fx) fx->PLayerHitDamageQueSet(damage, HpGageOffset * 0.7f, gameObject(), attackAttribute);
    if (enemyHpNow > 0) return;
    enemyHpNow = 0;
    if (hub && hub->StageResultManegerScript)
        hub->StageResultManegerScript->EnemyDestroyPointAdd(enemyBaseHp, bossFlag);
    if (NavigationGridManeger* nav = navigationGridManeger.Get()) nav->EnemyPositionWrte(enemyOldPos);
    isLife = false;
    EnemyBody::Still(rbEnemy.Get());
    enemyBlackOutEnd();
    if (hub && hub->NearEnemyObj == gameObject()) {
        hub->enemyPlayerDistance = 1e12f;
        hub->NearEnemyObj = nullptr;
    }
    if (!deathSEName.empty())
        if (AudioManeger* audio = audioManegerScript.Get())
            audio->EnemySEPlayDelay(deathSEName, transform()->Position(), 0.5f);
    EnemyMainColliderOff();
    if (fx) fx->BloodSoulEffectSet(transform()->Position());
}

void EnemyMainAi::TutorialEnemyDamageCheck(int64_t damage) {
    // Tutorial kills teach the moves; they give no points.
    enemyBaseHp = 0;
    EnemyDamageCheck(damage);
}

void EnemyMainAi::TutorialEnemyDamageZero(int64_t /*damage*/) {
    enemyBaseHp = 0;
    enemyHpNow = -1;
    enemyMaxHp = 0;
    if (GameMaster* hub = gameMasterScript.Get()) hub->totalEnemyDamageHP = 0;
    EnemyDamageCheck(0);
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
    if (engine::Log::Requested()) engine::EventLog::Emit("enemy death " + gameObject()->name());
    AnimTrigger("DeathTrigger");
    // Both hands, the hurt box and the body: nothing of a dead enemy strikes or is struck.
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) {
        engine::Log::Once(engine::LogLevel::Error, "EnemyMainAi.death.nohub",
                          "EnemyMainAi: an enemy died without its GameMaster; no counter moves");
        world().Destroy(gameObject(), kDeathDestroyDelay);
        return;
    }
    if (SaveManeger* save = hub->saveManegerScript.Get()) save->AchivementValuePlus("KillCount", 1);
    if (!bossFlag) {
        DeathKnockBackSet();
    } else if (areaBossFlag && !hub->resultChk) {
        // The result ends the battle once: it kills the room's other enemies,
        // a second area boss among them, whose death must not start it again.
        if (StageResultManeger* result = hub->StageResultManegerScript.Get()) result->BattleEvaluateCalc();
        hub->BattleResult(gameObject()->name());
    }
    hub->DeathEnemyCounterPlus();
    hub->DeathEnemyHPAdd(bossFlag ? enemyMaxHp * kBossDeathHpFactor : enemyMaxHp);
    world().Destroy(gameObject(), kDeathDestroyDelay);
    // Last, so the wave runner sees the room empty only once the death is booked;
    // an after-death action lowers the count when it has run.
    if (EnamyActionAfterDeath* after = gameObject()->GetComponent<EnamyActionAfterDeath>()) {
        after->gameMasterScript = hub;
        after->EnemyAfterDeathStart(audioManegerScript.Get());
    } else {
        hub->EnemyCounterMinus();
    }
}
