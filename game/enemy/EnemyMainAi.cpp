#include "game/enemy/EnemyMainAi.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"

ENGINE_REGISTER(EnemyMainAi) {
    r.Field("enemyNumber", &EnemyMainAi::enemyNumber);
    r.Field("routeID", &EnemyMainAi::routeID);
    r.Field("bossFlag", &EnemyMainAi::bossFlag);
    r.Field("areaBossFlag", &EnemyMainAi::areaBossFlag);
    r.Method("EnemyMainColliderOff", &EnemyMainAi::EnemyMainColliderOff);
    r.Method("enemyBaseActionInit", &EnemyMainAi::enemyBaseActionInit);
    r.Method("enemyBlackOutEnd", &EnemyMainAi::enemyBlackOutEnd);
    r.Method("EnemyRigidbodyPositionFreezeAll", &EnemyMainAi::EnemyRigidbodyPositionFreezeAll);
    // The commands of the action tables.
    r.Method("RandomActionChoice", &EnemyMainAi::RandomActionChoice);
    r.Method("EnemyActionContinue", &EnemyMainAi::EnemyActionContinue);
    r.Method("EnemyIdolInit", &EnemyMainAi::EnemyIdolInit);
    r.Method("SearchPlayerInit", &EnemyMainAi::SearchPlayerInit);
    r.Method("MoveToPlayerWalkInit", &EnemyMainAi::MoveToPlayerWalkInit);
    r.Method("MoveToPlayerRunInit", &EnemyMainAi::MoveToPlayerRunInit);
    r.Method("MoveToPointSingleWalkInit", &EnemyMainAi::MoveToPointSingleWalkInit);
    r.Method("MoveToPointSingleRunInit", &EnemyMainAi::MoveToPointSingleRunInit);
    r.Method("PointSequenceInit", &EnemyMainAi::PointSequenceInit);
    r.Method("MoveToPointSequenceWalkInit", &EnemyMainAi::MoveToPointSequenceWalkInit);
    r.Method("MoveToPointSequenceRunInit", &EnemyMainAi::MoveToPointSequenceRunInit);
    r.Method("MoveToPointSequenceWalkContinue", &EnemyMainAi::MoveToPointSequenceWalkContinue);
    r.Method("MoveToPointSequenceRunContinue", &EnemyMainAi::MoveToPointSequenceRunContinue);
    r.Method("FarAwayCournerPositionWalkInit", &EnemyMainAi::FarAwayCournerPositionWalkInit);
    r.Method("FarAwayCournerPositionRunInit", &EnemyMainAi::FarAwayCournerPositionRunInit);
    r.Method("RandomPositionRunInit", &EnemyMainAi::RandomPositionRunInit);
    r.Method("TurnToPlayerInit", &EnemyMainAi::TurnToPlayerInit);
    r.Method("MoveToBackKeepPlayerInit", &EnemyMainAi::MoveToBackKeepPlayerInit);
    r.Method("MoveRoundToKeepPlayerInit", &EnemyMainAi::MoveRoundToKeepPlayerInit);
    r.Method("enemyWalkToPlayer", &EnemyMainAi::enemyWalkToPlayer);
    r.Method("enemyRunToPlayer", &EnemyMainAi::enemyRunToPlayer);
}

EnemyMainAi::EnemyMainAi()
    : attackState(engine::Animator::StringToHash("Base Layer.Attack")),
      attackState2(engine::Animator::StringToHash("Base Layer.Attack2")),
      enemyDamageState(engine::Animator::StringToHash("Base Layer.Damage")) {}

// --- Spawn and set-up ------------------------------------------------------------------------

void EnemyMainAi::EnemyActionStart(GameMaster* hub) {
    gameMasterScript = hub;
    animEnemy = gameObject()->GetComponent<engine::Animator>();
    rbEnemy = gameObject()->GetComponent<engine::Rigidbody>();
    if (hub) hub->EnemyRouteInitDataSet(this, routeID);
    actionType = 0;
    if (engine::Rigidbody* body = rbEnemy.Get()) body->useGravity = true;
    enemyBaseActionInit();  // falling in until the ground is touched
    playerAttackNumberOld = 11111111;
    blackOutTime = -1;
    enemyOldPos = transform()->Position();
    startPosition = enemyOldPos;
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

void EnemyMainAi::Start() {
    playerHitCount = 0;
    rbEnemy = gameObject()->GetComponent<engine::Rigidbody>();
    animEnemy = gameObject()->GetComponent<engine::Animator>();
    knockBackTime = -1;
    blackOutTime = -1;
    coolDownTime = -1;
    enemyDamageTime = -1;
    damageReaction = true;
    // The body's hurt box: off while falling in, on from the landing.
    enemyMainCollider = gameObject()->GetComponent<engine::BoxCollider>();
    if (engine::Collider* box = enemyMainCollider.Get()) box->SetEnabled(false);
    if (engine::Transform* stars = transform()->Find("blackOutStars")) {
        blackOutEffectObj = stars->gameObject();
        stars->gameObject()->SetActive(false);
    }
    if (!gameMasterScript)
        if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) {
        engine::Log::Error("EnemyMainAi: no GameMaster on the object \"GameMaster\"");
        return;
    }
    navigationGridManeger = hub->navigationGridManeger;
    effectManegerScript = hub->effectManegerScript;
    hub->EnemyInitParameterSet(this, enemyNumber, routeID);
    playerObj = hub->playerObjectNow;
    heroineControllScript = hub->playerObjectNowScript;
    if (!heroineControllScript)
        if (engine::GameObject* heroine = playerObj.Get()) heroineControllScript = heroine->GetComponent<controller>();
    baseActionMode = 0;
    enemyHpNow = enemyMaxHp;
    enemyDamegeFlag = false;
    const std::vector<std::string>& cells = hub->EnemyActionDataGet(enemyNumber);
    for (std::size_t i = 0; i < enemyActionData.size(); ++i)
        enemyActionData[i] = i < cells.size() ? cells[i] : std::string();
}

void EnemyMainAi::enemyBaseActionInit() {
    if (baseActionMode != 0) return;
    if (engine::Animator* anim = animEnemy.Get()) anim->SetBool("WalkF", false);
    actionType = kFalling;
    actionTypeTime = -1;
}

bool EnemyMainAi::EnemyStressActionCheck() const {
    return actionType != 9 && actionType != 10 && actionType != 11 && blackOutTime <= 0 && knockBackTime <= 0;
}

void EnemyMainAi::EnemySequenceRouteDataSetting(int count, const engine::Vector3* routeData) {
    sequenceRouteIndex = std::clamp(count, 0, static_cast<int>(sequenceRoutePos.size()));
    if (!routeData) sequenceRouteIndex = 0;
    for (int i = 0; i < sequenceRouteIndex; ++i) sequenceRoutePos[static_cast<std::size_t>(i)] = routeData[i];
}

void EnemyMainAi::enemyBlackOutEnd() {
    if (engine::GameObject* stars = blackOutEffectObj.Get())
        if (stars->activeSelf()) stars->SetActive(false);
    if (engine::Animator* anim = animEnemy.Get()) anim->SetBool("BlackOutF", false);
}

void EnemyMainAi::EnemyRigidbodyPositionFreezeAll() {
    if (engine::Rigidbody* body = rbEnemy.Get()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

// --- Frame loop, physics step, landing ------------------------------------------------------

void EnemyMainAi::Update() {
    if (engine::Time::TimeScale() == 0) return;
    const float dt = engine::Time::DeltaTime();
    if (!isLife) {
        // A dead body finishes its knock-back slide and nothing else.
        if (knockBackTime > 0) {
            knockBackTime -= dt;
            MoveLocal(knockBackV * knockBackSpeed * dt);
        }
        return;
    }
    if (controller* heroine = heroineControllScript.Get())
        if (heroine->playerAttackNumber == 9999) playerAttackNumberOld = 111111;
    engine::Animator* anim = animEnemy.Get();
    animNow = anim ? anim->GetCurrentAnimatorStateInfo().fullPathHash : 0;

    knockBackTime -= dt;
    attackCounter -= dt;
    blackOutTime -= dt;
    coolDownTime -= dt;
    enemyDamageTime -= dt;

    if (knockBackTime < 0 && blackOutTime < 0) {
        enemyBlackOutEnd();
        const bool busy =
            animNow != 0 && (animNow == enemyDamageState || animNow == attackState || animNow == attackState2);
        if (!busy && coolDownTime < 0 && baseActionMode == 0) enemyBasicActionMain();
    } else if (knockBackTime > 0.1f) {
        MoveLocal(knockBackV * knockBackSpeed * dt);
    }
    if (!isLife) return;  // a command may have ended it

    pos = transform()->Position();
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->NearEnemyCheck(pos, gameObject(), nearDistanceEnemy);
    pos.y += HpGageOffset;
    rotation = transform()->Rotation();
    if (EffectManeger* fx = effectManegerScript.Get()) {
        double ratio = enemyMaxHp > 0 ? static_cast<double>(enemyHpNow) / static_cast<double>(enemyMaxHp) : 0.0;
        ratio = std::clamp(ratio, 0.0, 1.0);
        fx->EnemyHpGageSet(static_cast<float>(ratio), pos.x, pos.y, pos.z, engine::math::EulerAngles(rotation).y,
                           bossFlag);
    }
    if (NavigationGridManeger* nav = navigationGridManeger.Get()) nav->EnemyPositionWrte(enemyOldPos, pos);
    enemyOldPos = pos;
}

void EnemyMainAi::FixedUpdate() {
    if (actionType == kFalling) return;
    if (engine::Rigidbody* body = rbEnemy.Get()) {
        const engine::Vector3 v = body->velocity();
        body->SetVelocity({0, std::min(v.y, 0.0f), 0});
    }
}

void EnemyMainAi::OnCollisionEnter(const engine::Collision& collision) {
    if (actionType != kFalling || !collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
    if (engine::Rigidbody* body = rbEnemy.Get())
        body->constraints =
            engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
    if (engine::Collider* box = enemyMainCollider.Get()) box->SetEnabled(true);
    actionType = 0;
    actionTypeTime = -1;
    engine::Vector3 local = transform()->LocalPosition();
    local.y = 0;
    transform()->SetLocalPosition(local);
    routeCounterinit = 30;
    NavigationGridRouteInit(PlayerPosition());
}

// --- Damage and death ------------------------------------------------------------------------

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
    if (hub && hub->navigationGridManeger) hub->navigationGridManeger->EnemyPositionWrte(enemyOldPos);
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
        if (SaveManeger* save = hub->saveManegerScript.Get()) save->AchivementValuePlus("KillCount", 1);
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

// --- Helpers ---------------------------------------------------------------------------------

engine::Vector3 EnemyMainAi::PlayerPosition() const {
    if (engine::GameObject* heroine = playerObj.Get()) return heroine->transform()->Position();
    return transform()->Position();
}

void EnemyMainAi::MoveLocal(engine::Vector3 worldDelta) {
    // Enemies live under the room's centre object, which is neither turned nor
    // scaled: a world displacement is a local one.
    if (!std::isfinite(worldDelta.x) || !std::isfinite(worldDelta.y) || !std::isfinite(worldDelta.z)) return;
    engine::Vector3 delta = worldDelta;
    // The steering steps turn gradually, so a run can swing past a route's
    // corner, and a search or a slide has no route at all; the physics contact
    // alone lets a body pushed every frame sink into a wall or an obstacle. A
    // step that would leave the walkable cells keeps only the part along the
    // axis that stays on them (an enemy already off them may move freely, so
    // it can get back).
    NavigationGridManeger* nav = navigationGridManeger.Get();
    const engine::Vector3 here = transform()->Position();
    if (nav && (delta.x != 0 || delta.z != 0) && nav->MoverPointFree(here) && !nav->MoverPointFree(here + delta)) {
        if (nav->MoverPointFree(here + engine::Vector3{delta.x, 0, 0})) delta.z = 0;
        else if (nav->MoverPointFree(here + engine::Vector3{0, 0, delta.z})) delta.x = 0;
        else delta.x = delta.z = 0;
    }
    transform()->SetLocalPosition(transform()->LocalPosition() + delta);
}
