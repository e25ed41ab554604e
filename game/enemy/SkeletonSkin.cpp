/*
 * Runs one skeleton from spawn to death: it paces towards the heroine, swings when she is near and
 * in front, and takes her hits. Start resolves the objects it works with, and Update then counts
 * the timers down and picks between acting, being pushed back and standing still. Hits arrive from
 * outside through SkeletonDamageOn, which sets those same timers, so a knock-back or black-out
 * holds Update's next choice. The animator closes the loop: the code sets flags and triggers, and
 * the state hash read back decides whether the skeleton may act or be hurt.
 */
#include "game/enemy/SkeletonSkin.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemySteer.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"
#include "game/enemy/EnemyBody.h"

ENGINE_REGISTER(SkeletonSkin) {
    r.Field("speed", &SkeletonSkin::speed);
    // The stored value is the name of a child object; Start turns it into the sword object and its
    // collider.
    r.Field("skeletonSwordObj", &SkeletonSkin::skeletonSwordName);
    // Bound by name so that animation clip events can call them; a changed string here no longer
    // matches the events in the clips.
    r.Method("SkeletonSwordColliderOn", &SkeletonSkin::SkeletonSwordColliderOn);
    r.Method("SkeletonSwordColliderOff", &SkeletonSkin::SkeletonSwordColliderOff);
    r.Method("SkeletonAttackOff", &SkeletonSkin::SkeletonAttackOff);
    r.Method("SkeletonBlackOutStart", &SkeletonSkin::SkeletonBlackOutStart);
    r.Method("SkeletonBlackOutEnd", &SkeletonSkin::SkeletonBlackOutEnd);
    r.Method("EnemyMainColliderOff", &SkeletonSkin::EnemyMainColliderOff);
}

// Full state paths, hashed once to compare with the animator's fullPathHash. Renaming the layer or
// either state in the animator breaks the tests in Update and SkeletonDamageOn.
SkeletonSkin::SkeletonSkin()
    : attackState(engine::Animator::StringToHash("Base Layer.Attack")),
      skeletonDamageState(engine::Animator::StringToHash("Base Layer.Damage")) {}

void SkeletonSkin::Start() {
    rbSkeleton = gameObject()->GetComponent<engine::Rigidbody>();
    animSkeleton = gameObject()->GetComponent<engine::Animator>();
    actionFlag = 0;
    // The random part keeps skeletons that start together from pacing in step.
    actionTime = 3 + engine::Random::Value();
    SetAnimBool("WalkF", false);
    attackCounter = knockBackTime = blackOutTime = 0;
    knockBackSpeed = 10;
    enemyHpNow = enemyMaxHp;
    isLife = true;
    // The play's heroine is a copy of her template: only the flow master knows her.
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    // The order matters: the flow master gives the heroine, and the heroine gives her controller.
    // If one link is missing the later refs stay empty, and the skeleton neither moves nor takes
    // damage.
    if (GameMaster* hub = gameMasterScript.Get()) playerObj = hub->PlayerObjectNowGet();
    if (engine::GameObject* heroine = playerObj.Get()) heroineControllScript = heroine->GetComponent<controller>();
    if (!playerObj)
        engine::Log::Warning("SkeletonSkin on \"", gameObject()->name(), "\": no heroine in play; it stands");
    engine::Transform* sword = skeletonSwordName.empty() ? nullptr : transform()->Find(skeletonSwordName);
    skeletonSwordObj = sword ? sword->gameObject() : nullptr;
    skeletonSwordCollider = sword ? sword->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    // The blade starts harmless and can hit only between the clip's on and off events.
    if (engine::BoxCollider* c = skeletonSwordCollider.Get()) c->SetEnabled(false);
    enemyMainCollider = gameObject()->GetComponent<engine::BoxCollider>();
    if (engine::GameObject* o = engine::Find("EffectManeger")) effectManegerScript = o->GetComponent<EffectManeger>();
    if (engine::Transform* stars = transform()->Find("blackOutStars")) {
        blackOutEffectObj = stars->gameObject();
        stars->gameObject()->SetActive(false);
    }
    if (engine::GameObject* o = engine::Find("AudioManeger")) audioManegerScript = o->GetComponent<AudioManeger>();
}

void SkeletonSkin::Update() {
    const float dt = engine::Time::DeltaTime();
    if (engine::Animator* a = animSkeleton.Get()) animNow = a->GetCurrentAnimatorStateInfo().fullPathHash;
    // The timers run on below zero, and "expired" means strictly less than 0, so a timer just set
    // to 0 frees the skeleton after the next countdown.
    knockBackTime -= dt;
    attackCounter -= dt;
    blackOutTime -= dt;
    if (knockBackTime < 0 && blackOutTime < 0 && isLife) {
        // Repeated on every free frame, so the black-out needs no end event of its own; a
        // knock-back still running delays it.
        SkeletonBlackOutEnd();
        if (animNow == 0 || (animNow != skeletonDamageState && animNow != attackState)) {
            // Without a heroine there is nothing to swing at or walk to.
            const bool heroine = static_cast<bool>(playerObj);
            // With no heroine, PlayerPosition returns the skeleton's own place and the distance is
            // 0, which would pass as in reach; hence the separate heroine test below.
            const float a = EnemySteer::AngleTo(*transform(), PlayerPosition());
            const float d = engine::math::Distance(transform()->Position(), PlayerPosition());
            // Walking stops at 1.1 and a swing reaches from 1.6, so an approach ends inside swing
            // range. During the 6 seconds between swings the skeleton falls through to NormalMove.
            if (heroine && a < 60 && d < 1.6f && attackCounter < 0) {
                SetAnimBool("AttackF", true);
                attackCounter = 6;
            } else if (heroine) {
                NormalMove();
            }
        }
    } else if (knockBackTime > 0.15f) {
        // The timer starts at 0.4 and the push lasts while it is above 0.15: about 0.25 s at speed
        // 10, so up to 2.5 units, then a short stand. A dead skeleton still slides, as this branch
        // does not ask for isLife.
        transform()->SetLocalPosition(transform()->LocalPosition() + knockBackV * knockBackSpeed * dt);
    }
    if (!isLife) return;
    if (EffectManeger* fx = effectManegerScript.Get()) {
        const engine::Vector3 p = transform()->Position() + engine::Vector3{0, HpGageOffset, 0};
        fx->EnemyHpGageSet(enemyHpNow / enemyMaxHp, p.x, p.y, p.z, engine::math::EulerAngles(transform()->Rotation()).y,
                           false);
    }
}

// Alternates standing and walking, 5 to 7 seconds a walk. Update calls it on free frames alone, so
// the phase clock pauses during a swing, knock-back or black-out.
void SkeletonSkin::NormalMove() {
    actionTime -= engine::Time::DeltaTime();
    if (actionTime < 0) {
        if (actionFlag == 0) {
            actionFlag = 1;
            SetAnimBool("WalkF", true);
            actionTime = 5 + engine::Random::Range(0.0f, 2.0f);
        } else {
            actionFlag = 0;
            SetAnimBool("WalkF", false);
            actionTime = 2 + engine::Random::Value();
        }
    }
    if (actionFlag == 1) WalkToPlayer();
}

// Turns even when close, but steps only beyond 1.1. The step follows its own facing, not the line
// to her, so it curves in while still turning.
void SkeletonSkin::WalkToPlayer() {
    const float dt = engine::Time::DeltaTime();
    EnemySteer::TurnToward(*transform(), PlayerPosition(), dt);
    if (engine::math::Distance(transform()->Position(), PlayerPosition()) > 1.1f)
        transform()->SetLocalPosition(transform()->LocalPosition() + transform()->Forward() * speed * dt);
}

// --- The sword ---------------------------------------------------------------------------------------

void SkeletonSkin::SkeletonSwordColliderOn(int atkAttribute) {
    if (engine::BoxCollider* c = skeletonSwordCollider.Get()) c->SetEnabled(true);
    // Kept until the blade touches her, when SkeletonToPlayerDamageOn passes it on.
    enemyAttackAttrbute = atkAttribute;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay("sword-gesture3", 2);
}

void SkeletonSkin::SwordOff() {
    if (engine::BoxCollider* c = skeletonSwordCollider.Get()) c->SetEnabled(false);
}

void SkeletonSkin::SkeletonSwordColliderOff() { SwordOff(); }

void SkeletonSkin::SkeletonAttackOff() { SetAnimBool("AttackF", false); }

void SkeletonSkin::SkeletonToPlayerDamageOn(engine::Collider* collider) {
    if (controller* heroine = heroineControllScript.Get())
        heroine->PlayerDamageSet(enemyAttackAttrbute, collider, gameObject(), 0);
}

// --- Damage taken ------------------------------------------------------------------------------------

void SkeletonSkin::SkeletonDamageOn(engine::Collider* /*collider*/) {
    // Read afresh because a hit can arrive before this frame's Update has refreshed it.
    if (engine::Animator* a = animSkeleton.Get()) animNow = a->GetCurrentAnimatorStateInfo().fullPathHash;
    attackAttribute = 0;
    controller* heroine = heroineControllScript.Get();
    if (!heroine) return;
    // A full hit needs a living skeleton outside its damage state and black-out. Otherwise the
    // code below lets just attribute 2 through, with push and damage but no combo count, sound or
    // flash.
    if (animNow != skeletonDamageState && blackOutTime < 0 && isLife) {
        attackAttribute = heroine->attackAttributeNo;
        if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay("fracture1short", 2);
        heroine->ComboHitCounterPlus();
        switch (attackAttribute) {
            case 0: Effect("HitEffect1Flash"); break;
            case 1:
                AnimTrigger("DamegeF");
                Effect("HitEffect1Flash");
                break;
            case 2:
                Effect("HitEffect4Flash");
                KnockBackSet();
                break;
            case 3: SkeletonBlackOutStart(); break;
            default: break;
        }
        EnemyDamageCheck();
        return;
    }
    attackAttribute = heroine->attackAttributeNo;
    if (attackAttribute == 2 && isLife) {
        KnockBackSet();
        EnemyDamageCheck();
    }
}

void SkeletonSkin::EnemyDamageCheck() {
    controller* heroine = heroineControllScript.Get();
    if (!heroine || !isLife) return;
    enemyHpNow -= static_cast<float>(heroine->AttackGamageSet());
    // Exactly 0 is not yet death: from 10, a hit of 10 leaves it standing and a hit of 11 kills.
    if (!(enemyHpNow < 0)) return;
    enemyHpNow = 0;
    // Must come before EnemyMainColliderOff, which returns at once while isLife is set.
    isLife = false;
    EnemyBody::Still(rbSkeleton.Get());
    AnimTrigger("DeathTrigger");
    SwordOff();
    EnemyMainColliderOff();
}

void SkeletonSkin::EnemyMainColliderOff() {
    // The kill and a clip event both lead here: the count goes down once.
    if (deathStarted || isLife) return;
    deathStarted = true;
    AnimTrigger("DeathTrigger");
    SwordOff();
    if (engine::BoxCollider* body = enemyMainCollider.Get()) body->SetEnabled(false);
    if (GameMaster* hub = gameMasterScript.Get()) hub->EnemyCounterMinus();
    if (engine::Log::Requested()) engine::EventLog::Emit("enemy death " + gameObject()->name());
    engine::Destroy(gameObject(), kDeathDestroyDelay);
}

void SkeletonSkin::KnockBackSet() {
    engine::Vector3 v = engine::math::Normalize(transform()->Position() - PlayerPosition());
    // Flattened after normalizing, so a height difference shortens the push: an offset of (3, 4,
    // 0) becomes (0.6, 0, 0), or 6 units a second instead of 10.
    v.y = 0;
    knockBackV = v;
    knockBackTime = 0.4f;
    AnimTrigger("KnockBackF");
    StartRoutine(KnockBackEnd());
}

// Separate from knockBackTime: that timer holds movement, while this one releases the animator.
engine::Routine SkeletonSkin::KnockBackEnd() {
    co_await engine::Wait(0.55);
    AnimTrigger("KnockBackEnd");
}

void SkeletonSkin::SkeletonBlackOutStart() {
    blackOutTime = 2;
    if (engine::GameObject* stars = blackOutEffectObj.Get()) stars->SetActive(true);
    SetAnimBool("BlackOutF", true);
    // A black-out can cut a swing short, so the blade is switched off here without waiting for the
    // clip's event.
    SwordOff();
}

void SkeletonSkin::SkeletonBlackOutEnd() {
    if (engine::GameObject* stars = blackOutEffectObj.Get())
        if (stars->activeSelf()) stars->SetActive(false);
    SetAnimBool("BlackOutF", false);
}

// --- Helpers ----------------------------------------------------------------------------------------------

engine::Vector3 SkeletonSkin::PlayerPosition() const {
    if (engine::GameObject* heroine = playerObj.Get()) return heroine->transform()->Position();
    return transform()->Position();
}

void SkeletonSkin::SetAnimBool(const char* name, bool value) {
    if (engine::Animator* a = animSkeleton.Get()) a->SetBool(name, value);
}

void SkeletonSkin::AnimTrigger(const char* name) {
    if (engine::Animator* a = animSkeleton.Get()) a->SetTrigger(name);
}

void SkeletonSkin::Effect(const char* name) {
    if (EffectManeger* fx = effectManegerScript.Get())
        fx->EffectObjectQueSet(name, transform()->Position() + engine::Vector3{0, 1, 0});
}
