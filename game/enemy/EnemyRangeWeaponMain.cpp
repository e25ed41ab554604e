/*
 * Runs an enemy shot from its start to its removal. Start gathers the shared managers and the
 * heroine through the GameMaster and scales the damage; Update then moves the shot, homes it in
 * and counts down its life. Trigger contacts sort what was touched by tag and may end the shot
 * early. Both endings go through Vanish, whose gone_ flag makes later updates and contacts do
 * nothing. A targeting shot holds a lock-on marker number, which is given back once however the
 * shot ends.
 */
#include "game/enemy/EnemyRangeWeaponMain.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/data/LevelManeger.h"
#include "game/enemy/EnemyContact.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"

ENGINE_REGISTER(EnemyRangeWeaponMain) {
    r.Field("hitEffectName", &EnemyRangeWeaponMain::hitEffectName);
    r.Field("hitSeName", &EnemyRangeWeaponMain::hitSeName);
    r.Field("attackAttribute", &EnemyRangeWeaponMain::attackAttribute);
    r.Field("rangeWeaponDamage", &EnemyRangeWeaponMain::rangeWeaponDamage);
    r.Field("speedNormal", &EnemyRangeWeaponMain::speedNormal);
    r.Field("hitCheckOnly", &EnemyRangeWeaponMain::hitCheckOnly);
    r.Field("playerTarget", &EnemyRangeWeaponMain::playerTarget);
    r.Field("turnSpeed", &EnemyRangeWeaponMain::turnSpeed);
    r.Field("lifeTime", &EnemyRangeWeaponMain::lifeTime);
    r.Field("hormingStartTime", &EnemyRangeWeaponMain::hormingStartTime);
    r.Field("destroyOfHit", &EnemyRangeWeaponMain::destroyOfHit);
    r.Method("TargetHorming", &EnemyRangeWeaponMain::TargetHorming);
    r.Method("TargetLook", &EnemyRangeWeaponMain::TargetLook);
}

// The setting belongs to the pair of layers, not to this shot, so the first shot switches it on
// and later ones find it done.
void EnemyRangeWeaponMain::Awake() {
    // Shots never meet shots: a volley's many triggers would touch each other
    // on every step for nothing.
    if (gameObject()->layer() == kLayer && !engine::Physics::GetIgnoreLayerCollision(kLayer, kLayer))
        engine::Physics::IgnoreLayerCollision(kLayer, kLayer, true);
}

void EnemyRangeWeaponMain::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    // Without a GameMaster the shot still flies and expires, but its references stay empty and the
    // damage keeps its base value.
    if (GameMaster* hub = gameMasterScript.Get()) {
        playerObj = hub->playerObjectNow;
        heroineControllScript = hub->playerObjectNowScript;
        effectManegerScript = hub->effectManegerScript;
        audioManegerScript = hub->audioManegerScript;
        levelManegerScript = hub->levelManegerScript;
        if (LevelManeger* levels = levelManegerScript.Get())
            rangeWeaponDamage =
                levels->EnemyAttackPowGetBaseLevel(hub->enemyATKbaseLevel, static_cast<float>(rangeWeaponDamage));
    }
    hormingFlag = false;
    lockOnMakerNum = -1;
    // Has to follow the block above, which supplies the effect manager. The number stays at -1
    // when no marker is held.
    if (playerTarget)
        if (EffectManeger* fx = effectManegerScript.Get()) lockOnMakerNum = fx->EnemyLockOnMakerSet();
}

void EnemyRangeWeaponMain::Update() {
    if (gone_) return;
    const float dt = engine::Time::DeltaTime();
    if (!hitCheckOnly) {
        engine::Transform* t = transform();
        t->SetLocalPosition(t->LocalPosition() + t->Forward() * speedNormal * dt);
        hormingStartTime -= dt;
        // Once set, the flag stays on, and the shot homes in for the rest of its life. The delay
        // must drop below zero, so even a delay of 0 starts homing on the first frame that takes
        // any time.
        if (playerTarget && hormingStartTime < 0) hormingFlag = true;
        if (hormingFlag) TargetHorming();
    }
    // Counted for standing hit areas too, which skip only the movement and homing above.
    lifeTime -= dt;
    if (lifeTime < 0) Vanish();
}

void EnemyRangeWeaponMain::TargetHorming() {
    engine::GameObject* heroine = playerObj.Get();
    if (!heroine) return;
    // Aims one unit above the heroine's position.
    target = heroine->transform()->Position() + engine::Vector3{0, 1, 0};
    // The share of the angle closed per call grows steadily, so the shot curves harder the longer
    // it homes: from 0.02 it reaches 0.03 after 100 calls. It is applied per call, not scaled by
    // frame time.
    turnSpeed += 1e-4f;
    const engine::Vector3 d = target - transform()->Position();
    // A shot exactly on its target has no direction to look in, so it keeps its rotation.
    if (d.x == 0 && d.y == 0 && d.z == 0) return;
    transform()->SetRotation(
        engine::math::Slerp(transform()->Rotation(), engine::math::LookRotation(d), std::clamp(turnSpeed, 0.0f, 1.0f)));
}

// Faces the heroine at once, where TargetHorming turns by degrees; it leaves target and turnSpeed
// untouched.
void EnemyRangeWeaponMain::TargetLook() {
    if (engine::GameObject* heroine = playerObj.Get()) {
        const engine::Vector3 d = heroine->transform()->Position() + engine::Vector3{0, 1, 0} - transform()->Position();
        if (d.x != 0 || d.y != 0 || d.z != 0) transform()->SetRotation(engine::math::LookRotation(d));
    }
}

void EnemyRangeWeaponMain::OnTriggerEnter(engine::Collider* other) {
    if (gone_) return;
    const std::string& tag = EnemyContact::Tag(other);
    const engine::Vector3 at = transform()->Position();
    EffectManeger* fx = effectManegerScript.Get();
    // A weapon hit adds to the heroine's gauge and shows a spark, and deals her no damage.
    if (tag == "PlayerWeapon") {
        if (controller* heroine = heroineControllScript.Get()) heroine->EnemyEangeWeaponHitsGaugePlus();
        if (fx) fx->EffectObjectQueSet("Spark", at);
    } else if (tag == "Player" || tag == "chip") {
        if (fx && !hitEffectName.empty()) fx->EffectObjectQueSet(hitEffectName, at);
        controller* heroine = heroineControllScript.Get();
        // A "chip" contact gets the effect and sound and can end the shot, but only the "Player"
        // tag takes damage.
        if (tag == "Player" && heroine) {
            if (engine::Log::Requested())
                engine::EventLog::Emit(engine::Log::Concat("enemy shot ", gameObject()->name(), " attribute ",
                                                           attackAttribute, " damage ", rangeWeaponDamage));
            // Its own collider: its layer tells the heroine the hit came from afar.
            heroine->PlayerDamageSet(attackAttribute, gameObject()->GetComponent<engine::Collider>(), gameObject(),
                                     rangeWeaponDamage);
        }
        if (!hitSeName.empty())
            if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(hitSeName, at);
    } else {
        // Enemies, the floor, other projectiles: what the layers would keep away.
        return;
    }
    // Reached only for the weapon, the player and a chip, as other contacts have returned. With
    // destroyOfHit true even a weapon hit leaves the shot flying.
    if (!destroyOfHit) Vanish();
}

void EnemyRangeWeaponMain::Vanish() {
    if (gone_) return;
    // Set before the removal is requested, so a second contact or an expiry in the same frame
    // can't deal damage or end the shot again.
    gone_ = true;
    MarkerRelease();
    engine::Destroy(gameObject());
}

void EnemyRangeWeaponMain::MarkerRelease() {
    if (lockOnMakerNum < 0) return;
    if (EffectManeger* fx = effectManegerScript.Get()) fx->EnemyLockOnMakerReset(lockOnMakerNum);
    // Clearing the number makes a repeat call harmless: OnDestroy runs after Vanish has already
    // released the marker, and must not reset it a second time.
    lockOnMakerNum = -1;
}

void EnemyRangeWeaponMain::OnDestroy() {
    // Removed with its room or its shooter, it still gives its marker back.
    MarkerRelease();
}
