/*
 * Carries an enemy from spawn to its per-frame upkeep. EnemyActionStart puts it into the falling
 * state, Start resolves its colliders, descendants and hub links and fills HP and action cells,
 * and the first contact with an object tagged Ground turns the hurt box on and requests a route.
 * From then on Update counts the timers down and either slides the body through a knock-back or
 * hands control to enemyBasicActionMain. It finishes by reporting the new position to the hub, the
 * HP gauge and the grid. Bodies are moved by writing the transform in MoveLocal, which is why
 * FixedUpdate strips sideways velocity.
 */
#include "game/enemy/EnemyMainAi.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/EnemyStressMain.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"

namespace {
// A list of at most N names (descendants, sounds, effects), "" for an empty slot.
template <std::size_t N>
bool NameSlots(const nlohmann::json& j, std::array<std::string, N>& out, std::string& error) {
    // A longer list is refused before anything is written; a shorter one is accepted and padded
    // below.
    if (!j.is_array() || j.size() > N) {
        error = engine::Log::Concat("a list of at most ", N, " names");
        return false;
    }
    // Writes all N slots, so names from an earlier load don't survive: ["a"] with N = 2 gives
    // {"a", ""}. Entries that are not strings become "" here and are reported by the loop that
    // follows, after the good names have already been stored.
    for (std::size_t i = 0; i < N; ++i) out[i] = i < j.size() && j[i].is_string() ? j[i].get<std::string>() : "";
    for (const nlohmann::json& e : j)
        if (!e.is_string()) {
            error = "every entry must be a name";
            return false;
        }
    return true;
}

// A list of at most five template paths; a missing template leaves its slot empty
// (that slot's attacks fire nothing) and is reported, the other slots are kept.
bool TemplateSlots(const nlohmann::json& j, std::array<std::shared_ptr<const engine::Template>, 5>& out,
                   std::string& error) {
    // Paths are read into a local array first, so a malformed list returns with the template slots
    // untouched.
    std::array<std::string, 5> paths;
    if (!NameSlots(j, paths, error)) return false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        out[i] = paths[i].empty() ? nullptr : engine::Template::Load(paths[i]);
        // Only a slot that names a path can fail; an empty one is a valid choice. Several failures
        // are joined with "; " into a single message.
        if (!paths[i].empty() && !out[i])
            error += engine::Log::Concat(error.empty() ? "" : "; ", "slot ", i, ": no template \"",
                                         engine::TextUtil::Escape(paths[i]), "\"");
    }
    // Success is judged by the message alone, so the caller has to pass in an empty error string.
    return error.empty();
}
}  // namespace

// The strings are the keys and method names that data uses, so changing one breaks the data that
// mentions it, while renaming the C++ member does not.
ENGINE_REGISTER(EnemyMainAi) {
    r.Field("enemyNumber", &EnemyMainAi::enemyNumber);
    r.Field("routeID", &EnemyMainAi::routeID);
    r.Field("bossFlag", &EnemyMainAi::bossFlag);
    r.Field("areaBossFlag", &EnemyMainAi::areaBossFlag);
    r.Field("enemyWeaponRightObjCnt", &EnemyMainAi::enemyWeaponRightObjCnt);
    r.Field("enemyWeaponLeftObjCnt", &EnemyMainAi::enemyWeaponLeftObjCnt);
    // The key matches the member that holds the resolved objects, but the names go into
    // enemyWeaponRightObjName; EnemyWeaponColliderInit later turns them into objects. The left
    // hand, the range start points and optionEffectParentObj work the same way.
    r.CustomField("enemyWeaponRightObjBuffer", [](EnemyMainAi& e, const nlohmann::json& j, std::string& err) {
        return NameSlots(j, e.enemyWeaponRightObjName, err);
    });
    r.CustomField("enemyWeaponLeftObjBuffer", [](EnemyMainAi& e, const nlohmann::json& j, std::string& err) {
        return NameSlots(j, e.enemyWeaponLeftObjName, err);
    });
    r.CustomField("rangeWeaponStartPosObj", [](EnemyMainAi& e, const nlohmann::json& j, std::string& err) {
        return NameSlots(j, e.rangeWeaponStartPosName, err);
    });
    r.CustomField("rangeWeaponPrefab", [](EnemyMainAi& e, const nlohmann::json& j, std::string& err) {
        return TemplateSlots(j, e.rangeWeaponPrefab, err);
    });
    r.CustomField("rangeWeaponEffectPrefab", [](EnemyMainAi& e, const nlohmann::json& j, std::string& err) {
        return TemplateSlots(j, e.rangeWeaponEffectPrefab, err);
    });
    r.CustomField("rangeWeaponSoundEffect", [](EnemyMainAi& e, const nlohmann::json& j, std::string& err) {
        return NameSlots(j, e.rangeWeaponSoundEffect, err);
    });
    r.Field("deathSEName", &EnemyMainAi::deathSEName);
    r.Field("damageReactionCancelEffectName", &EnemyMainAi::damageReactionCancelEffectName);
    r.Field("optionEffectParentObj", &EnemyMainAi::optionEffectParentName);
    r.Field("tutorialAttackAttribute", &EnemyMainAi::tutorialAttackAttribute);
    r.Method("EnemyMainColliderOff", &EnemyMainAi::EnemyMainColliderOff);
    r.Method("enemyBaseActionInit", &EnemyMainAi::enemyBaseActionInit);
    r.Method("enemyBlackOutEnd", &EnemyMainAi::enemyBlackOutEnd);
    r.Method("EnemyRigidbodyPositionFreezeAll", &EnemyMainAi::EnemyRigidbodyPositionFreezeAll);
    // Clip events of the attack animations.
    r.Method("EnemyWeaponColliderOn", &EnemyMainAi::EnemyWeaponColliderOn);
    r.Method("EnemyWeapon2ColliderOn", &EnemyMainAi::EnemyWeapon2ColliderOn);
    r.Method("EnemyWeaponColliderOff", &EnemyMainAi::EnemyWeaponColliderOff);
    r.Method("EnemyWeapon2ColliderOff", &EnemyMainAi::EnemyWeapon2ColliderOff);
    r.Method("EnemyAttackOff", &EnemyMainAi::EnemyAttackOff);
    r.Method("EnemyAttack2Off", &EnemyMainAi::EnemyAttack2Off);
    r.Method("EnemySEplayAnimetionEvent", &EnemyMainAi::EnemySEplayAnimetionEvent);
    r.Method("RangeAttackInstantiate", &EnemyMainAi::RangeAttackInstantiate);
    r.Method("RangeAttack3Way", &EnemyMainAi::RangeAttack3Way);
    r.Method("OptionEffectSet", &EnemyMainAi::OptionEffectSet);
    r.Method("EnemyReactionTrue", &EnemyMainAi::EnemyReactionTrue);
    r.Method("EnemyReactionFalse", &EnemyMainAi::EnemyReactionFalse);
    r.Method("enemyBlackOutStart", &EnemyMainAi::enemyBlackOutStart);
    r.Method("DamageEnemyAttackCancel", &EnemyMainAi::DamageEnemyAttackCancel);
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
    r.Method("EnemyAttackRightInit", &EnemyMainAi::EnemyAttackRightInit);
    r.Method("EnemyAttackLeftInit", &EnemyMainAi::EnemyAttackLeftInit);
    r.Method("EnemyRangeAttackInit", &EnemyMainAi::EnemyRangeAttackInit);
    r.Method("EnemySummonersCircle", &EnemyMainAi::EnemySummonersCircle);
    r.Method("GroundEffectSet", &EnemyMainAi::GroundEffectSet);
}

// The hashes include the layer name because Update compares them with fullPathHash; a bare
// "Attack" would not match.
EnemyMainAi::EnemyMainAi()
    : attackState(engine::Animator::StringToHash("Base Layer.Attack")),
      attackState2(engine::Animator::StringToHash("Base Layer.Attack2")),
      enemyDamageState(engine::Animator::StringToHash("Base Layer.Damage")) {}

// --- Spawn and set-up ------------------------------------------------------------------------

void EnemyMainAi::EnemyActionStart(GameMaster* hub) {
    gameMasterScript = hub;
    // Fetched here as well as in Start, because the gravity switch and enemyBaseActionInit below
    // already need them.
    animEnemy = gameObject()->GetComponent<engine::Animator>();
    rbEnemy = gameObject()->GetComponent<engine::Rigidbody>();
    if (hub) hub->EnemyRouteInitDataSet(this, routeID);
    actionType = 0;
    // Gravity drives the fall that ends in OnCollisionEnter; without it the enemy would not come
    // down to touch the ground.
    if (engine::Rigidbody* body = rbEnemy.Get()) body->useGravity = true;
    enemyBaseActionInit();  // falling in until the ground is touched
    playerAttackNumberOld = 11111111;
    blackOutTime = -1;
    // Seeds the previous position, so the first grid update in Update moves the enemy from its
    // spawn point and not from the origin.
    enemyOldPos = transform()->Position();
    startPosition = enemyOldPos;
    isLife = true;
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
    // Needs the weapon names and counts from the template, and has to run before any clip event
    // switches a weapon on.
    EnemyWeaponColliderInit();
    enemyStressMainScript = gameObject()->GetComponent<EnemyStressMain>();
    enemyStressMainFlag = static_cast<bool>(enemyStressMainScript);
    for (int i = 0; i < kRangeSlots; ++i)
        rangeWeaponStartPosObj[static_cast<std::size_t>(i)] =
            Descendant(rangeWeaponStartPosName[static_cast<std::size_t>(i)]);
    // No name means the enemy itself is the parent; a name that isn't found leaves the reference
    // empty.
    optionEffectParentObj = optionEffectParentName.empty() ? gameObject() : Descendant(optionEffectParentName);
    if (engine::Transform* stars = transform()->Find("blackOutStars")) {
        blackOutEffectObj = stars->gameObject();
        stars->gameObject()->SetActive(false);
    }
    // A hub handed over by EnemyActionStart is kept; the search by object name is the fallback.
    if (!gameMasterScript)
        if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) {
        // Without a hub the rest of the set-up is skipped: the player, effect, sound and grid
        // links stay empty, and neither HP nor action cells are filled.
        engine::Log::Error("EnemyMainAi: no GameMaster on the object \"GameMaster\"");
        return;
    }
    navigationGridManeger = hub->navigationGridManeger;
    effectManegerScript = hub->effectManegerScript;
    audioManegerScript = hub->audioManegerScript;
    // Has to come before enemyHpNow is filled from enemyMaxHp below, so that a maximum written by
    // this call is the one the enemy starts with.
    hub->EnemyInitParameterSet(this, enemyNumber, routeID);
    playerObj = hub->playerObjectNow;
    heroineControllScript = hub->playerObjectNowScript;
    // Falls back to the controller on the heroine's object when the hub has no script reference of
    // its own.
    if (!heroineControllScript)
        if (engine::GameObject* heroine = playerObj.Get()) heroineControllScript = heroine->GetComponent<controller>();
    baseActionMode = 0;
    enemyHpNow = enemyMaxHp;
    enemyDamegeFlag = false;
    const std::vector<std::string>& cells = hub->EnemyActionDataGet(enemyNumber);
    // Copies the kind's cells into the fixed table; a short list is padded with blanks and cells
    // past 420 are ignored. With the t x 28 + c x 4 + f layout, t = 2, c = 3, f = 1 is cell 56 +
    // 12 + 1 = 69.
    for (std::size_t i = 0; i < enemyActionData.size(); ++i)
        enemyActionData[i] = i < cells.size() ? cells[i] : std::string();
}

// Enters kFalling, during which FixedUpdate leaves the velocity alone and OnCollisionEnter listens
// for the ground. Does nothing while baseActionMode is non-zero, so the current action then stays
// as it is.
void EnemyMainAi::enemyBaseActionInit() {
    if (baseActionMode != 0) return;
    if (engine::Animator* anim = animEnemy.Get()) anim->SetBool("WalkF", false);
    actionType = kFalling;
    actionTypeTime = -1;
}

// True when the action is none of these three and neither timer has time left. A timer at exactly
// 0 counts as finished here, whereas Update waits for it to drop below 0.
bool EnemyMainAi::EnemyStressActionCheck() const {
    return actionType != 9 && actionType != 10 && actionType != 11 && blackOutTime <= 0 && knockBackTime <= 0;
}

// Stores a copy of the route, cut to the ten points the array holds: a count of 14 keeps the first
// ten, a negative count keeps none. Points beyond sequenceRouteIndex are left over from earlier
// routes and must not be read.
void EnemyMainAi::EnemySequenceRouteDataSetting(int count, const engine::Vector3* routeData) {
    sequenceRouteIndex = std::clamp(count, 0, static_cast<int>(sequenceRoutePos.size()));
    // A null route becomes an empty one, so the copy loop below never dereferences it.
    if (!routeData) sequenceRouteIndex = 0;
    for (int i = 0; i < sequenceRouteIndex; ++i) sequenceRoutePos[static_cast<std::size_t>(i)] = routeData[i];
}

// Runs on each frame in which the enemy is neither stunned nor knocked back, so it has to be
// harmless when repeated; the activeSelf test avoids switching off stars that are already hidden.
void EnemyMainAi::enemyBlackOutEnd() {
    if (engine::GameObject* stars = blackOutEffectObj.Get())
        if (stars->activeSelf()) stars->SetActive(false);
    if (engine::Animator* anim = animEnemy.Get()) anim->SetBool("BlackOutF", false);
}

// Overwrites the constraints set at landing, so X and Z are locked as well.
void EnemyMainAi::EnemyRigidbodyPositionFreezeAll() {
    if (engine::Rigidbody* body = rbEnemy.Get()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

void EnemyMainAi::EnemyWeaponColliderInit() {
    // The weapons are live only inside their clip windows: off until an event.
    auto collect = [this](int count, const std::array<std::string, kWeaponSlots>& names,
                          std::array<engine::Ref<engine::GameObject>, kWeaponSlots>& objects,
                          std::array<engine::Ref<engine::CapsuleCollider>, kWeaponSlots>& colliders) {
        for (std::size_t i = 0; i < kWeaponSlots; ++i) {
            // The count decides, not the name: with a count of 1 the second slot stays empty even
            // if it has a name. Clearing unused slots also drops references from an earlier call.
            objects[i] = static_cast<int>(i) < count ? Descendant(names[i]) : nullptr;
            engine::GameObject* o = objects[i].Get();
            colliders[i] = o ? o->GetComponent<engine::CapsuleCollider>() : nullptr;
            if (engine::CapsuleCollider* c = colliders[i].Get()) c->SetEnabled(false);
            // Only slots within the count are reported, since the others are meant to be empty.
            // The key joins the enemy's and the weapon's name, so each such pair gets its own
            // single warning.
            if (static_cast<int>(i) < count && !colliders[i])
                engine::Log::Once(engine::LogLevel::Warning, "EnemyMainAi:weapon:" + gameObject()->name() + names[i],
                                  engine::Log::Concat("EnemyMainAi: \"", gameObject()->name(), "\" has no weapon \"",
                                                      engine::TextUtil::Escape(names[i]),
                                                      "\" with a capsule collider; that hand strikes nothing"));
        }
    };
    collect(enemyWeaponRightObjCnt, enemyWeaponRightObjName, enemyWeaponRightObjBuffer, enemyWeaponRightColliderBuff);
    collect(enemyWeaponLeftObjCnt, enemyWeaponLeftObjName, enemyWeaponLeftObjBuffer, enemyWeaponLeftColliderBuff);
}

// --- Frame loop, physics step, landing ------------------------------------------------------

void EnemyMainAi::Update() {
    // While time is stopped no command is chosen either, which a zero frame time alone would not
    // prevent.
    if (engine::Time::TimeScale() == 0) return;
    const float dt = engine::Time::DeltaTime();
    if (!isLife) {
        // A dead body finishes its knock-back slide and nothing else.
        if (knockBackTime > 0) {
            // This is the only timer that still runs after death, and the slide lasts until it
            // reaches 0.
            knockBackTime -= dt;
            MoveLocal(knockBackV * knockBackSpeed * dt);
        }
        return;
    }
    if (controller* heroine = heroineControllScript.Get())
        if (heroine->playerAttackNumber == 9999) playerAttackNumberOld = 111111;
    engine::Animator* anim = animEnemy.Get();
    // Stays 0 without an animator, which the busy test below treats as not busy, so such an enemy
    // still acts.
    animNow = anim ? anim->GetCurrentAnimatorStateInfo().fullPathHash : 0;

    // The timers have no floor and keep falling past zero, so any negative value means off, not
    // just -1. Code that tests them should compare against 0 rather than with -1.
    knockBackTime -= dt;
    attackCounter -= dt;
    blackOutTime -= dt;
    coolDownTime -= dt;
    enemyDamageTime -= dt;

    // Both timers must have run out before the enemy acts. A stunned enemy with no knock-back left
    // matches neither branch and stands still.
    if (knockBackTime < 0 && blackOutTime < 0) {
        enemyBlackOutEnd();
        const bool busy =
            animNow != 0 && (animNow == enemyDamageState || animNow == attackState || animNow == attackState2);
        // The next command waits for the damage and attack clips to end and for the cool-down to
        // pass, so an attack isn't cut short by the action table.
        if (!busy && coolDownTime < 0 && baseActionMode == 0) enemyBasicActionMain();
    } else if (knockBackTime > 0.1f) {
        // The slide stops with 0.1 s left on the timer, leaving a short pause before the next
        // action. With a unit direction, 0.4 s at speed 10 covers about 3 units here, against
        // about 4 for a dead body, which slides down to 0.
        MoveLocal(knockBackV * knockBackSpeed * dt);
    }
    if (!isLife) return;  // a command may have ended it

    // Read after the movement above, so the hub, the gauge and the grid all get this frame's
    // position.
    pos = transform()->Position();
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->NearEnemyCheck(pos, gameObject(), nearDistanceEnemy);
    // From here on pos is raised to gauge height, after the hub has received the body's own
    // position. The grid call and enemyOldPos below use the raised value too, so don't take their
    // y for the enemy's feet.
    pos.y += HpGageOffset;
    rotation = transform()->Rotation();
    if (EffectManeger* fx = effectManegerScript.Get()) {
        // Dividing as doubles keeps the fraction that integer division would lose: 45 of 150 gives
        // 0.3, not 0. A maximum of 0 reads as an empty gauge, and the clamp covers HP below zero
        // or above the maximum.
        double ratio = enemyMaxHp > 0 ? static_cast<double>(enemyHpNow) / static_cast<double>(enemyMaxHp) : 0.0;
        ratio = std::clamp(ratio, 0.0, 1.0);
        fx->EnemyHpGageSet(static_cast<float>(ratio), pos.x, pos.y, pos.z, engine::math::EulerAngles(rotation).y,
                           bossFlag);
    }
    // The grid is given the old and the new position together, so enemyOldPos may only be
    // overwritten after this call.
    if (NavigationGridManeger* nav = navigationGridManeger.Get()) nav->EnemyPositionWrte(enemyOldPos, pos);
    enemyOldPos = pos;
}

// Cancels the sideways push that contacts leave on the body, since walking and sliding write the
// transform directly. Upward speed is removed and downward speed kept: y = 3 becomes 0, y = -2
// stays -2. The fall itself is exempt.
void EnemyMainAi::FixedUpdate() {
    if (actionType == kFalling) return;
    if (engine::Rigidbody* body = rbEnemy.Get()) {
        const engine::Vector3 v = body->velocity();
        body->SetVelocity({0, std::min(v.y, 0.0f), 0});
    }
}

void EnemyMainAi::OnCollisionEnter(const engine::Collision& collision) {
    // Only the contact that ends a fall counts; once actionType has changed, later ground contacts
    // return here.
    if (actionType != kFalling || !collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
    // Height and rotation are locked from now on, while X and Z stay free so that contacts can
    // still push the body out of walls.
    if (engine::Rigidbody* body = rbEnemy.Get())
        body->constraints =
            engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
    if (engine::Collider* box = enemyMainCollider.Get()) box->SetEnabled(true);
    actionType = 0;
    actionTypeTime = -1;
    // Snaps the height to the parent's level, because the contact may come slightly above or below
    // it and the Y lock would keep that error.
    engine::Vector3 local = transform()->LocalPosition();
    local.y = 0;
    transform()->SetLocalPosition(local);
    routeCounterinit = 30;
    // Gives the enemy a route as soon as it lands, aimed at the heroine, or at its own position
    // when there is none.
    NavigationGridRouteInit(PlayerPosition());
}

// --- Helpers ---------------------------------------------------------------------------------

engine::GameObject* EnemyMainAi::Descendant(const std::string& name) const {
    if (name.empty()) return nullptr;
    engine::Transform* t = transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

engine::Animator* EnemyMainAi::Anim() const { return animEnemy.Get(); }

// A missing animator reads as false, so the caller cannot tell it from a bool that is off.
bool EnemyMainAi::AnimBool(const char* name) const {
    const engine::Animator* a = animEnemy.Get();
    return a && a->GetBool(name);
}

void EnemyMainAi::SetAnimBool(const char* name, bool value) {
    if (engine::Animator* a = animEnemy.Get()) a->SetBool(name, value);
}

void EnemyMainAi::AnimTrigger(const char* name) {
    if (engine::Animator* a = animEnemy.Get()) a->SetTrigger(name);
}

void EnemyMainAi::PlaySE(const std::string& name) {
    if (name.empty()) return;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(name, transform()->Position());
}

void EnemyMainAi::EffectAt(const std::string& name, engine::Vector3 at) {
    if (name.empty()) return;
    if (EffectManeger* fx = effectManegerScript.Get()) fx->EffectObjectQueSet(name, at);
}

engine::Vector3 EnemyMainAi::PlayerPosition() const {
    if (engine::GameObject* heroine = playerObj.Get()) return heroine->transform()->Position();
    return transform()->Position();
}

// Moves the body by a world displacement, checked against the grid. A step with a NaN or infinite
// part is dropped whole, because once added to the position it would spoil every later step as
// well.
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
    // The grid is asked in world coordinates, while the result is written to the local position at
    // the end.
    const engine::Vector3 here = transform()->Position();
    if (nav && (delta.x != 0 || delta.z != 0) && nav->MoverPointFree(here) && !nav->MoverPointFree(here + delta)) {
        // X is tried first, so it wins when either axis alone would be free and only the diagonal
        // is blocked. A step of (0.1, 0, 0.05) against a wall that blocks z becomes (0.1, 0, 0), a
        // slide along the wall; with both blocked the enemy stays put.
        if (nav->MoverPointFree(here + engine::Vector3{delta.x, 0, 0})) delta.z = 0;
        else if (nav->MoverPointFree(here + engine::Vector3{0, 0, delta.z})) delta.x = 0;
        else delta.x = delta.z = 0;
    }
    // The vertical part of the step is applied unchanged, as the grid test only trims x and z.
    transform()->SetLocalPosition(transform()->LocalPosition() + delta);
}
