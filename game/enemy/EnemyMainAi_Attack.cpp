// An enemy's attacks. A melee attack is started by its action table, played by
// its animator and made dangerous only while the animation's own events switch
// the weapon colliders on. A range attack is parsed when it starts and fires
// its projectiles when the animation reaches its firing event (or at once, for
// the stress layer's scripted steps and after-death attacks). Bosses also
// summon enemies round themselves and mark the ground.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resources/TextUtil.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyRangeAttackCommand.h"
#include "game/enemy/EnemyStressMain.h"
#include "game/enemy/EnemySummonCommand.h"
#include "game/flow/GameMaster.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"

namespace {
// Turns text commands into attack state and acts on that state when the strike or shot is due. The
// melee starters set an animator bool, the delay and the action type; the methods that arm a hand
// test the same bool, so clearing it also stops a late event. Range attacks take two steps:
// RangeAttackPrepare stores the parsed command in the rangeWeapon fields, then
// RangeAttackInstantiate reads them to place the sound, muzzle effect and shots, so preparing must
// come first. A range or summon command that does not parse is logged and dropped, while an
// unreadable melee time becomes 0.
float ParseTime(const std::string& para, const char* command, const std::string& who) {
    const auto t = engine::TextUtil::ParseFloat(para);
    if (t && std::isfinite(*t)) return *t;
    engine::Log::Once(engine::LogLevel::Warning, std::string("EnemyMainAi:time:") + command + para,
                      engine::Log::Concat("EnemyMainAi: ", command, " \"", engine::TextUtil::Escape(para), "\" on \"",
                                          who, "\" is no time; 0"));
    return 0;
}
}  // namespace

// --- Melee -------------------------------------------------------------------------------------

void EnemyMainAi::EnemyAttackRightInit(std::string para) {
    // A counter of exactly 0 still blocks. The right-hand attack also needs the player inside the
    // view angle, which the left-hand one does not ask for.
    if (!(attackCounter < 0) || !PLayerSearch()) return;
    IdolingAnimSet();
    SetAnimBool("AttackF", true);
    attackCounter = enemyActionDelay;
    actionType = 9;
    actionTypeTime = ParseTime(para, "EnemyAttackRightInit", gameObject()->name());
}

void EnemyMainAi::EnemyAttackLeftInit(std::string para) {
    if (!(attackCounter < 0)) return;
    IdolingAnimSet();
    SetAnimBool("Attack2F", true);
    actionTypeTime = ParseTime(para, "EnemyAttackLeftInit", gameObject()->name());
    attackCounter = enemyActionDelay;
    actionType = 10;
}

void EnemyMainAi::WeaponColliders(bool right, bool enabled) {
    const int count = right ? enemyWeaponRightObjCnt : enemyWeaponLeftObjCnt;
    auto& colliders = right ? enemyWeaponRightColliderBuff : enemyWeaponLeftColliderBuff;
    // Bounded by both the slot array and the configured count, so a count above kWeaponSlots
    // cannot index past the end. Slots whose collider is gone are skipped.
    for (int i = 0; i < kWeaponSlots && i < count; ++i)
        if (engine::CapsuleCollider* c = colliders[static_cast<std::size_t>(i)].Get()) c->SetEnabled(enabled);
}

void EnemyMainAi::EnemyWeaponColliderOn(int atkAttribute) {
    // An event of an attack that was cancelled meanwhile arms nothing.
    if (!AnimBool("AttackF")) return;
    WeaponColliders(true, true);
    // A nonzero tutorial attribute replaces the one the animation event carries. The value is kept
    // for EnemyToPlayerDamageOn, which runs later, on contact.
    enemyAttackAttrbute = tutorialAttackAttribute != 0 ? tutorialAttackAttribute : atkAttribute;
    PlaySE(attackSE1RightName);
}

void EnemyMainAi::EnemyWeapon2ColliderOn(int atkAttribute) {
    if (!AnimBool("Attack2F")) return;
    WeaponColliders(false, true);
    enemyAttackAttrbute = atkAttribute;
    PlaySE(attackSE2LeftName);
}

// Unlike switching on, switching off tests no animator bool: DamageEnemyAttackCancel clears
// AttackF first and then calls this, and a guard here would leave the weapon armed.
void EnemyMainAi::EnemyWeaponColliderOff() { WeaponColliders(true, false); }

void EnemyMainAi::EnemyWeapon2ColliderOff() { WeaponColliders(false, false); }

void EnemyMainAi::EnemyAttackOff() {
    for (const char* b : {"AttackF", "RangeAttackRight", "RangeAttackLeft", "BackWalkF", "WalkF", "RunF"})
        SetAnimBool(b, false);
    // Leaves 0.3 seconds on the action before its time check can hold.
    actionTypeTime = 0.3f;
}

void EnemyMainAi::EnemyAttack2Off() {
    for (const char* b : {"Attack2F", "RangeAttackRight", "RangeAttackLeft", "BackWalkF", "WalkF", "RunF"})
        SetAnimBool(b, false);
    actionTypeTime = 0.3f;
}

void EnemyMainAi::EnemySEplayAnimetionEvent(std::string seName) { PlaySE(seName); }

void EnemyMainAi::EnemyToPlayerDamageOn(engine::Collider* collider, int num) {
    controller* heroine = heroineControllScript.Get();
    // The strike number picks the entry of enemyDamageData. A number outside the table, or a
    // heroine who is gone, ends the strike without damage.
    if (!heroine || num < 0 || num >= static_cast<int>(enemyDamageData.size())) return;
    const int64_t damage = enemyDamageData[static_cast<std::size_t>(num)];
    if (engine::Log::Requested())
        engine::EventLog::Emit(engine::Log::Concat("enemy strike ", gameObject()->name(), " attribute ",
                                                   enemyAttackAttrbute, " damage ", damage));
    heroine->PlayerDamageSet(enemyAttackAttrbute, collider, gameObject(), damage);
}

// --- Range attacks -----------------------------------------------------------------------------

bool EnemyMainAi::RangeAttackPrepare(const std::string& command, bool animate, const char* caller) {
    std::string why;
    // Parsed in full before any field is written, so a bad command leaves the values of the
    // previous range attack intact.
    const std::optional<EnemyRangeAttackCommand> c = EnemyRangeAttackCommand::Parse(command, &why);
    if (!c) {
        engine::Log::Once(engine::LogLevel::Warning, std::string("EnemyMainAi:range:") + command,
                          engine::Log::Concat("EnemyMainAi: ", caller, " on \"", gameObject()->name(), "\": ", why,
                                              "; nothing is fired"));
        return false;
    }
    // Without animate only the rangeWeapon fields change; the running action keeps its time and
    // its animation.
    if (animate) {
        actionTypeTime = c->time;
        SetAnimBool(c->animatorBool.c_str(), true);
    }
    rangeWeaponCommand = c->kindName;
    // One slot number selects the sound, the projectile, the muzzle effect and the start point.
    rangeWeaponSeIndex = c->slot;
    rangeWeaponObjNum = c->slot;
    rangeWeaponCnt = c->count;
    rangeWeaponAngle = c->angle;
    // The same parsed number is a distance for the offset fan and a tilt for the other kinds. The
    // field not written keeps its old value, which the firing method of this kind does not read.
    if (c->kind == EnemyRangeAttackCommand::Kind::FanOffset) rangeWeaponOffset = c->offsetOrTilt;
    else rangeWeaponStartAngleY = c->offsetOrTilt;
    return true;
}

void EnemyMainAi::EnemyRangeAttackInit(std::string command) {
    if (!(attackCounter < 0)) return;
    // A command that cannot fire starts nothing: the enemy keeps its action.
    if (!EnemyRangeAttackCommand::Parse(command)) {
        // Called only to log why the command failed: it fails the same parse again and returns
        // before changing anything.
        RangeAttackPrepare(command, false, "EnemyRangeAttackInit");
        return;
    }
    // Set only once the command is known to parse, so a bad one does not use up the delay between
    // attacks.
    attackCounter = enemyActionDelay;
    actionType = 11;
    IdolingAnimSet();
    RangeAttackPrepare(command, true, "EnemyRangeAttackInit");
}

// Neither tests nor restarts attackCounter and leaves actionType alone, so it can start in the
// middle of another action.
void EnemyMainAi::EnemyRangeAttackInitSA(std::string command) {
    RangeAttackPrepare(command, true, "EnemyRangeAttackInitSA");
}

void EnemyMainAi::EnemyRangeAttackInitBomb(std::string command) {
    RangeAttackPrepare(command, false, "EnemyRangeAttackInitBomb");
}

void EnemyMainAi::RangeAttackInstantiate() {
    if (EnemyStressMain* stress = enemyStressMainScript.Get()) stress->AttackMarkerFollowOff();
    // A negative index becomes a huge unsigned one and fails the size test below, so that test
    // covers both ends.
    const std::size_t se = static_cast<std::size_t>(rangeWeaponSeIndex);
    if (se < rangeWeaponSoundEffect.size()) PlaySE(rangeWeaponSoundEffect[se]);
    const std::size_t slot = static_cast<std::size_t>(rangeWeaponObjNum);
    // Without a start point for the slot, the shots leave from the enemy's own position.
    engine::GameObject* start = slot < rangeWeaponStartPosObj.size() ? rangeWeaponStartPosObj[slot].Get() : nullptr;
    rangePosition = start ? start->transform()->Position() : transform()->Position();
    // The argument decides whether shots are attached: 0 lets them fly free, 1 parents them to the
    // start point so that they move with it. Any other kind name fires nothing.
    if (rangeWeaponCommand == "FanType") FanTypeAmmo(0);
    else if (rangeWeaponCommand == "FanOffsetType") FanTypeOffsetAmmo();
    else if (rangeWeaponCommand == "FixInjectionType" || rangeWeaponCommand == "FixLaserType") FanTypeAmmo(1);
}

void EnemyMainAi::FanTypeAmmo(int parentSet) {
    const std::size_t slot = static_cast<std::size_t>(rangeWeaponObjNum);
    if (slot >= rangeWeaponPrefab.size()) return;
    // A start point that is gone cannot hold the shots: they fly free.
    engine::GameObject* start = rangeWeaponStartPosObj[slot].Get();
    engine::Transform* holder = parentSet == 1 && start ? start->transform() : nullptr;
    // A turn about the left axis: positive values raise the noses.
    const float tiltX = -rangeWeaponStartAngleY;
    const float heading = engine::math::EulerAngles(transform()->Rotation()).y;
    // Created once per attack, not per shot, and before the projectile test, so the muzzle effect
    // shows even when the slot has no projectile.
    if (const std::shared_ptr<const engine::Template>& muzzle = rangeWeaponEffectPrefab[slot]) {
        if (engine::GameObject* m = engine::Instantiate(*muzzle, rangePosition, engine::math::Identity()))
            if (holder) m->transform()->SetParent(holder, true);
    }
    const std::shared_ptr<const engine::Template>& shot = rangeWeaponPrefab[slot];
    if (!shot) {
        if (rangeWeaponCnt > 0)
            engine::Log::Once(engine::LogLevel::Warning, "EnemyMainAi:noshot:" + gameObject()->name(),
                              engine::Log::Concat("EnemyMainAi: \"", gameObject()->name(),
                                                  "\" has no projectile in slot ", slot, "; the attack fires nothing"));
        return;
    }
    for (int i = 0; i < rangeWeaponCnt; ++i) {
        engine::GameObject* p = engine::Instantiate(*shot, rangePosition, engine::math::Identity());
        if (!p) return;
        if (holder) p->transform()->SetParent(holder, true);
        // Centres the fan on the heading. With heading 90, three shots and an angle of 10, the
        // yaws are 100, 90 and 80; a single shot goes straight ahead.
        const float yaw = heading + rangeWeaponAngle * static_cast<float>(rangeWeaponCnt - 1) * 0.5f -
                          static_cast<float>(i) * rangeWeaponAngle;
        p->transform()->SetRotation(engine::math::Euler(tiltX, yaw, 0));
    }
}

void EnemyMainAi::FanTypeOffsetAmmo() {
    const std::size_t slot = static_cast<std::size_t>(rangeWeaponObjNum);
    if (slot >= rangeWeaponPrefab.size() || !rangeWeaponPrefab[slot]) return;
    const engine::Vector3 e = engine::math::EulerAngles(transform()->Rotation());
    // Yaw of the first shot, half the fan's width past the heading. With heading 0, three shots
    // and an angle of 30 it is 30, and the loop steps down to 0 and -30.
    const float o = e.y + rangeWeaponAngle * static_cast<float>(rangeWeaponCnt - 1) * 0.5f;
    for (int i = 0; i < rangeWeaponCnt; ++i) {
        const float theta = o - static_cast<float>(i) * rangeWeaponAngle;
        const float s = std::sin(theta * engine::math::Deg2Rad) * rangeWeaponOffset;
        // For theta 0 and an offset of 1.5, s is 0 and c is 1.5, which puts the shot 3 units along
        // z from the start point.
        const float c = std::cos(theta * engine::math::Deg2Rad) * rangeWeaponOffset;
        // The ring stands at twice the offset, on the floor whatever the start point's height.
        const engine::Vector3 at{rangePosition.x + 2 * s, 0.04f, rangePosition.z + 2 * c};
        if (!engine::Instantiate(*rangeWeaponPrefab[slot], at, engine::math::Euler(e.x, theta, e.z))) return;
    }
}

void EnemyMainAi::RangeAttack3Way() {
    PlaySE(attackSE1RightName);
    // Loads the rangeWeapon fields that the next call fires from. The SA form is used, so a
    // running attack delay does not hold the shots back.
    EnemyRangeAttackInitSA("5/FanType/RangeAttackRight/1/3/5/-2");
    RangeAttackInstantiate();
}

// --- Summons and effects on the ground -------------------------------------------------------------

void EnemyMainAi::EnemySummonersCircle(std::string command) {
    std::string why;
    const std::optional<EnemySummonCommand> c = EnemySummonCommand::Parse(command, &why);
    if (!c) {
        engine::Log::Once(engine::LogLevel::Warning, "EnemyMainAi:summon:" + command,
                          engine::Log::Concat("EnemyMainAi: EnemySummonersCircle on \"", gameObject()->name(),
                                              "\": ", why, "; nobody is summoned"));
        return;
    }
    // A command can be well formed and still ask for nobody; that ends here without a warning.
    if (!c->Summons()) return;
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    // Round the summoner, at the command's height over the room's centre.
    workVector3 = transform()->Position() - fieldCenterPositon;
    // Replaces the height left by the subtraction, so the summoner's own height does not matter.
    // Only x and z stay relative to the room's centre: a summoner at x 12 with the centre at 10
    // gives 2.
    workVector3.y = c->y;
    // In this area the index from the command is ignored and 3 is used; count, radius and route
    // still come from the command.
    const int index = hub->nowPlayAreaName == "RandomBossArea" ? 3 : c->enemyIndex;
    if (engine::Log::Requested())
        engine::EventLog::Emit(
            engine::Log::Concat("enemy summon ", gameObject()->name(), " ", c->count, " of ", index));
    hub->EnemySummonCircleLine(workVector3, c->radius, c->count, index, c->routeID);
}

void EnemyMainAi::GroundEffectSet(std::string effectName) {
    const engine::Vector3 p = transform()->Position();
    // Only x and z follow the enemy. The fixed height keeps the effect at one level even if the
    // enemy stands higher or lower.
    if (EffectManeger* fx = effectManegerScript.Get()) fx->EffectObjectSetNow(effectName, p.x, 0.19f, p.z);
}

void EnemyMainAi::OptionEffectSet() {
    EffectManeger* fx = effectManegerScript.Get();
    engine::GameObject* parent = optionEffectParentObj.Get();
    // The effect is attached to the parent object, so without that object or the effect manager
    // nothing is shown.
    if (!fx || !parent) return;
    fx->OptionEffectSet(0, {0, 4.7f, 3}, {0, -130.9512f, 180}, 1, parent, 1);
}
