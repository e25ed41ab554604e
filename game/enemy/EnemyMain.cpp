/*
 * Runs one enemy from a table of checks and commands. Start looks up the managers, the heroine and
 * the weapon parts, then copies the table cells for enemyNumber. Update counts timers down and,
 * unless the enemy is dead, knocked back, blacked out or in a damage or attack state, moves it by
 * actionType and sends the first command whose check passes; an action command, called by its
 * registered name, sets the next actionType and its time. Hits come in through EnemyDamageOn,
 * which holds that loop up through timers and animation states and can lead to the one-time death
 * step.
 */
#include "game/enemy/EnemyMain.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyActionTable.h"
#include "game/enemy/EnemyRangeWeaponMain.h"
#include "game/enemy/EnemySteer.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"
#include "game/enemy/EnemyBody.h"

namespace {
// Slots past the end of the list, and entries that are no strings, become empty names, which
// EnemyWeaponColliderInit treats as no weapon.
bool WeaponNames(const nlohmann::json& j, std::array<std::string, EnemyMain::kWeaponSlots>& out, std::string& err) {
    if (!j.is_array() || j.size() > out.size()) {
        err = "a list of at most two weapon names";
        return false;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = i < j.size() && j[i].is_string() ? j[i].get<std::string>() : "";
    return true;
}

// Zero counts as positive, so a target offset multiplied by this does not collapse to 0 when two
// coordinates are equal.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace

ENGINE_REGISTER(EnemyMain) {
    r.Field("enemyNumber", &EnemyMain::enemyNumber);
    r.Field("speed", &EnemyMain::speed);
    r.Field("turnSpeed", &EnemyMain::turnSpeed);
    r.Field("speedRun", &EnemyMain::speedRun);
    r.Field("turnSpeedRun", &EnemyMain::turnSpeedRun);
    r.Field("enemyActionDelay", &EnemyMain::enemyActionDelay);
    r.Field("knockBackSpeed", &EnemyMain::knockBackSpeed);
    r.Field("knockBackTimeInit", &EnemyMain::knockBackTimeInit);
    r.Field("blackOutTimeInit", &EnemyMain::blackOutTimeInit);
    r.Field("enemyMaxHp", &EnemyMain::enemyMaxHp);
    r.Field("HpGageOffset", &EnemyMain::HpGageOffset);
    r.Field("rangeAngle", &EnemyMain::rangeAngle);
    r.Field("rangeAttack", &EnemyMain::rangeAttack);
    r.Field("rangeMinDistance", &EnemyMain::rangeMinDistance);
    r.Field("attackSE1RightName", &EnemyMain::attackSE1RightName);
    r.Field("attackSE2LeftName", &EnemyMain::attackSE2LeftName);
    r.Field("damageSEName", &EnemyMain::damageSEName);
    r.Field("fieldCenterPositon", &EnemyMain::fieldCenterPositon);
    r.Field("enemyWeaponRightObjCnt", &EnemyMain::enemyWeaponRightObjCnt);
    r.Field("enemyWeaponLeftObjCnt", &EnemyMain::enemyWeaponLeftObjCnt);
    r.CustomField("enemyWeaponRightObjBuffer", [](EnemyMain& e, const nlohmann::json& j, std::string& err) {
        return WeaponNames(j, e.enemyWeaponRightObjName, err);
    });
    r.CustomField("enemyWeaponLeftObjBuffer", [](EnemyMain& e, const nlohmann::json& j, std::string& err) {
        return WeaponNames(j, e.enemyWeaponLeftObjName, err);
    });
    r.CustomField("testRangeMagic", [](EnemyMain& e, const nlohmann::json& j, std::string& err) {
        if (!j.is_string()) {
            err = "a template path";
            return false;
        }
        e.testRangeMagic = engine::Template::Load(j.get<std::string>());
        if (!e.testRangeMagic)
            err = engine::Log::Concat("no template \"", engine::TextUtil::Escape(j.get<std::string>()), "\"");
        return static_cast<bool>(e.testRangeMagic);
    });
    // EnemyActionTable::Send finds methods by these strings, so renaming one cuts off the table
    // rows that use it. Methods with a number argument can be registered, but a table cannot call
    // them.
    r.Method("EnemyIdolInit", &EnemyMain::EnemyIdolInit);
    r.Method("SearchPlayerInit", &EnemyMain::SearchPlayerInit);
    r.Method("MoveToPlayerWalkInit", &EnemyMain::MoveToPlayerWalkInit);
    r.Method("MoveToPlayerRunInit", &EnemyMain::MoveToPlayerRunInit);
    r.Method("MoveToPointSingleWalkInit", &EnemyMain::MoveToPointSingleWalkInit);
    r.Method("MoveToPointSingleRunInit", &EnemyMain::MoveToPointSingleRunInit);
    r.Method("FarAwayCournerPositionWalkInit", &EnemyMain::FarAwayCournerPositionWalkInit);
    r.Method("FarAwayCournerPositionRunInit", &EnemyMain::FarAwayCournerPositionRunInit);
    r.Method("RandomPositionRunInit", &EnemyMain::RandomPositionRunInit);
    r.Method("TurnToPlayerInit", &EnemyMain::TurnToPlayerInit);
    r.Method("EnemyAttackRightInit", &EnemyMain::EnemyAttackRightInit);
    r.Method("EnemyAttackLeftInit", &EnemyMain::EnemyAttackLeftInit);
    r.Method("MoveToBackKeepPlayerInit", &EnemyMain::MoveToBackKeepPlayerInit);
    r.Method("MoveRoundToKeepPlayerInit", &EnemyMain::MoveRoundToKeepPlayerInit);
    r.Method("RandomActionChoice", &EnemyMain::RandomActionChoice);
    r.Method("EnemyActionContinue", &EnemyMain::EnemyActionContinue);
    r.Method("EnemyWeaponColliderOn", &EnemyMain::EnemyWeaponColliderOn);
    r.Method("EnemyWeapon2ColliderOn", &EnemyMain::EnemyWeapon2ColliderOn);
    r.Method("EnemyWeaponColliderOff", &EnemyMain::EnemyWeaponColliderOff);
    r.Method("EnemyWeapon2ColliderOff", &EnemyMain::EnemyWeapon2ColliderOff);
    r.Method("EnemyAttackOff", &EnemyMain::EnemyAttackOff);
    r.Method("EnemyAttack2Off", &EnemyMain::EnemyAttack2Off);
    r.Method("enemyBlackOutStart", &EnemyMain::enemyBlackOutStart);
    r.Method("enemyBlackOutEnd", &EnemyMain::enemyBlackOutEnd);
    r.Method("EnemyReactionTrue", &EnemyMain::EnemyReactionTrue);
    r.Method("EnemyReactionFalse", &EnemyMain::EnemyReactionFalse);
    r.Method("EnemyMainColliderOff", &EnemyMain::EnemyMainColliderOff);
    r.Method("TestRangeAttack", &EnemyMain::TestRangeAttack);
    r.Method("RangeAttack3Way", &EnemyMain::RangeAttack3Way);
    r.Method("GroundEffectSet", &EnemyMain::GroundEffectSet);
    r.Method("EnemySummonersCircle", &EnemyMain::EnemySummonersCircle);
}

// The hashes are of full state paths, because they are compared with fullPathHash. If a state were
// renamed in the animator, its hash would no longer match and the enemy would go on acting during
// that clip.
EnemyMain::EnemyMain()
    : attackState(engine::Animator::StringToHash("Base Layer.Attack")),
      attackState2(engine::Animator::StringToHash("Base Layer.Attack2")),
      enemyDamageState(engine::Animator::StringToHash("Base Layer.Damage")) {}

// --- Set-up ------------------------------------------------------------------------------------

void EnemyMain::Start() {
    rbEnemy = gameObject()->GetComponent<engine::Rigidbody>();
    animEnemy = gameObject()->GetComponent<engine::Animator>();
    isLife = true;
    damageReaction = true;
    EnemyWeaponColliderInit();
    enemyMainCollider = gameObject()->GetComponent<engine::BoxCollider>();
    if (engine::Transform* stars = transform()->Find("blackOutStars")) {
        blackOutEffectObj = stars->gameObject();
        stars->gameObject()->SetActive(false);
    }
    if (engine::GameObject* o = engine::Find("EffectManeger")) effectManegerScript = o->GetComponent<EffectManeger>();
    if (engine::GameObject* o = engine::Find("AudioManeger")) audioManegerScript = o->GetComponent<AudioManeger>();
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    if (GameMaster* hub = gameMasterScript.Get()) {
        playerObj = hub->PlayerObjectNowGet();
        if (engine::GameObject* heroine = playerObj.Get()) heroineControllScript = heroine->GetComponent<controller>();
    }
    // Must be 0 before enemyBaseActionInit runs, which returns at once in any other mode.
    baseActionMode = 0;
    enemyHpNow = enemyMaxHp;
    enemyDamegeFlag = false;
    enemyBaseActionInit();
    // A kind outside the wave's list gets an empty table: it stands, and can be hurt.
    if (GameMaster* hub = gameMasterScript.Get()) {
        // The cells are copied, so the enemy keeps its own table. A list shorter than 420 leaves
        // the rest empty, and an empty switch is not "true", so those checks stay off.
        const std::vector<std::string>& cells = hub->EnemyActionDataGet(enemyNumber);
        for (std::size_t i = 0; i < enemyActionData.size(); ++i)
            enemyActionData[i] = i < cells.size() ? cells[i] : std::string();
    }
}

// Finds the weapon parts by name and switches their colliders off, so a weapon is live only after
// one of the ColliderOn methods. A slot past the count, without a name or not found gets null
// references; a part without a capsule keeps its object, which can still serve as a muzzle, but no
// collider.
void EnemyMain::EnemyWeaponColliderInit() {
    auto collect = [this](int count, const std::array<std::string, kWeaponSlots>& names,
                          std::array<engine::Ref<engine::GameObject>, kWeaponSlots>& objects,
                          std::array<engine::Ref<engine::CapsuleCollider>, kWeaponSlots>& colliders) {
        for (std::size_t i = 0; i < kWeaponSlots; ++i) {
            engine::Transform* t =
                static_cast<int>(i) < count && !names[i].empty() ? transform()->Find(names[i]) : nullptr;
            objects[i] = t ? t->gameObject() : nullptr;
            colliders[i] = t ? t->gameObject()->GetComponent<engine::CapsuleCollider>() : nullptr;
            if (engine::CapsuleCollider* c = colliders[i].Get()) c->SetEnabled(false);
        }
    };
    collect(enemyWeaponRightObjCnt, enemyWeaponRightObjName, enemyWeaponRightObjBuffer, enemyWeaponRightColliderBuff);
    collect(enemyWeaponLeftObjCnt, enemyWeaponLeftObjName, enemyWeaponLeftObjBuffer, enemyWeaponLeftColliderBuff);
}

// Starts the enemy standing for 1.3 s, after which check 0 of action type 0 can choose the first
// real action.
void EnemyMain::enemyBaseActionInit() {
    if (baseActionMode != 0) return;
    SetAnimBool("WalkF", false);
    actionType = 0;
    actionTypeTime = 1.3f;
}

// --- Frame loop ----------------------------------------------------------------------------------

void EnemyMain::Update() {
    // Also while the time scale is 0: then nothing moves, but checks that need no time still fire.
    const float dt = engine::Time::DeltaTime();
    if (engine::Animator* a = animEnemy.Get()) animNow = a->GetCurrentAnimatorStateInfo().fullPathHash;
    // The timers run on below zero, and "over" means less than 0; a value of exactly 0 still
    // counts as running.
    knockBackTime -= dt;
    attackCounter -= dt;
    blackOutTime -= dt;
    if (knockBackTime < 0 && blackOutTime < 0 && isLife) {
        // Called on every free frame, which is how a blackout ends once its timer has run out;
        // repeated calls leave the stars alone.
        enemyBlackOutEnd();
        const bool busy =
            animNow != 0 && (animNow == enemyDamageState || animNow == attackState || animNow == attackState2);
        // While a damage or attack state plays, neither movement nor the action time advances. An
        // attack's time is therefore not used up by its own clip, and the table picks up again
        // when the state is left.
        if (!busy) enemyBasicActionMain();
    } else if (knockBackTime > 0.15f) {
        // The push stops while 0.15 s of the knock-back are left, and the enemy stands for the
        // rest: a time of 0.5 s gives about 0.35 s of sliding.
        MoveLocal(knockBackV * knockBackSpeed * dt);
    }
    if (!isLife) return;
    if (EffectManeger* fx = effectManegerScript.Get()) {
        const engine::Vector3 p = transform()->Position() + engine::Vector3{0, HpGageOffset, 0};
        // A maximum of 0 shows an empty gauge instead of dividing by zero; the clamp keeps the
        // ratio within 0 to 1.
        const float ratio = enemyMaxHp != 0 ? std::clamp(enemyHpNow / enemyMaxHp, 0.0f, 1.0f) : 0.0f;
        fx->EnemyHpGageSet(ratio, p.x, p.y, p.z, engine::math::EulerAngles(transform()->Rotation()).y, false);
    }
}

// Movement comes first, under the action chosen earlier, so a step can end its own action by
// setting actionTypeTime and have check 0 see it in the same pass. The checks then run from 0
// upward and the first that passes ends the loop, so lower numbers take priority, even when the
// command sent declines to act.
void EnemyMain::enemyBasicActionMain() {
    const float dt = engine::Time::DeltaTime();
    MovementStep(dt);
    actionTypeTime -= dt;
    if (actionType >= 0 && actionType < EnemyActionTable::kActionTypes) {
        for (int c = 0; c < EnemyActionTable::kChecks; ++c) {
            // The four cells are label, switch, command and argument. For action type 2 and check
            // 1, Cell gives 2 * 28 + 4 = 60, so the switch is cell 61, the command 62 and the
            // argument 63.
            const std::size_t cell = static_cast<std::size_t>(EnemyActionTable::Cell(actionType, c, 0));
            if (enemyActionData[cell + 1] != "true" || !EnemyInterruptActionCheck(c)) continue;
            EnemyActionTable::Send(*gameObject(), enemyActionData[cell + 2], enemyActionData[cell + 3]);
            break;
        }
    }
    // Cleared after the checks, so a hit is offered to one pass. A hit taken while this method is
    // held back, as in a knock-back, keeps its flag until the next pass.
    enemyDamegeFlag = false;
}

// Types without a case here, such as 0 (idle), 9 and 10 (the attacks), stay in place and wait for
// their time or for a check.
void EnemyMain::MovementStep(float dt) {
    const float d = enemyToPlayerDistance();
    switch (actionType) {
        case 1: {
            // The target lies 10 degrees on from the present yaw and is approached by dt *
            // turnSpeed, giving about 10 * turnSpeed degrees a second: with turnSpeed 3 and dt
            // 0.02, 0.06 of 10 is 0.6 degrees a frame. Moving forward at half speed meanwhile
            // makes the path a circle.
            const engine::Quaternion current = transform()->Rotation();
            newRotation = {0, 10, 0};
            const engine::Quaternion target = engine::math::Euler(engine::math::EulerAngles(current) + newRotation);
            transform()->SetRotation(engine::math::Slerp(current, target, std::clamp(dt * turnSpeed, 0.0f, 1.0f)));
            MoveLocal(transform()->Forward() * speed * 0.5f * dt);
            break;
        }
        case 2:
        case 3:
            // The dead band keeps the enemy from switching between stepping forward and back each
            // frame. With rangeMinDistance 2 it stands from 1.8 to 2.2.
            if (std::fabs(d - rangeMinDistance) <= 0.2f) {
                Bools(false, false, false);
            } else if (d > rangeMinDistance) {
                if (actionType == 2) {
                    Bools(false, true, false);
                    enemyWalkToPlayer();
                } else {
                    Bools(false, false, true);
                    enemyRunToPlayer();
                }
            } else {
                // Too close: a step back, facing her.
                Bools(true, false, false);
                FaceHeroine(dt * turnSpeedRun * 2);
                MoveLocal(-transform()->Forward() * speed * 0.7f * dt);
            }
            break;
        // Neither point walk stops on arrival; check 6 has to notice the arrival and start another
        // action, or the time has to run out.
        case 4: positionWalkToPlayer(arrivedPostion); break;
        case 5: positionRunToPlayer(arrivedPostion); break;
        case 8:
            // Once within 5 degrees, the time is forced below zero so that check 0 passes in this
            // same pass instead of waiting out the rest.
            if (EnemySteer::AngleTo(*transform(), PlayerPosition()) > 5) FaceHeroine(dt * turnSpeedRun * 2);
            else actionTypeTime = -1;
            break;
        case 13:
            FaceHeroine(dt * turnSpeedRun * 2);
            // Holds the distance from both sides: within 0.1 it stands, closer it backs off at 0.7
            // of the walking speed, farther it walks in.
            if (std::fabs(d - enemyKeepRange) <= 0.1f) {
                Bools(false, false, false);
            } else if (d < enemyKeepRange) {
                Bools(true, false, false);
                MoveLocal(-transform()->Forward() * speed * 0.7f * dt);
            } else {
                Bools(false, true, false);
                MoveLocal(transform()->Forward() * speed * dt);
            }
            break;
        case 14: {
            FaceHeroine(dt * turnSpeedRun * 2);
            const engine::Vector3 toHer = PlayerPosition() - transform()->Position();
            // Turns the direction to her about the vertical, so 90 moves sideways around her and 0
            // straight at her. Normalizing makes roundSpeed the pace whatever the distance.
            workVector1 = engine::math::Normalize(engine::math::AngleAxis(-roundDirection, engine::math::Up()) * toHer);
            MoveLocal(workVector1 * roundSpeed * dt);
            if (std::fabs(d - enemyKeepRange) < 0.1f) {
                Bools(false, false, true);
            } else {
                Bools(true, false, false);
                // Added to the sideways move to correct the radius. FaceHeroine ran first, so
                // forward points roughly at her: too close backs off at 0.7 of roundSpeed, too far
                // closes in at full speed.
                MoveLocal(transform()->Forward() * roundSpeed * (d < enemyKeepRange ? -0.7f : 1.0f) * dt);
            }
            break;
        }
        default: break;
    }
}

// The numbers are the positions of the checks within one action type of the table, so reordering
// the cases would change what the existing tables mean.
bool EnemyMain::EnemyInterruptActionCheck(int checkNo) {
    switch (checkNo) {
        case 0: return actionTypeTime < 0;
        case 1: return enemyDamegeFlag;
        case 2: return PLayerSearch();
        case 3: return !PLayerSearch();
        case 4:
            workf = enemyToPlayerDistance();
            // The margins widen the range for a heroine in view and narrow it for one out of view:
            // with rangeAttack 2, this check passes below 2.2 and check 5 at 1.8 or less.
            return PLayerSearch() && static_cast<double>(workf) < static_cast<double>(rangeAttack) + 0.2;
        case 5:
            workf = enemyToPlayerDistance();
            return !PLayerSearch() && static_cast<double>(workf) <= static_cast<double>(rangeAttack) - 0.2;
        case 6: {
            const engine::Vector3 p = transform()->Position();
            // Height is left out, since some targets are set with y at 0. The test is a square of
            // 0.3 each way around the last target set, whichever action is now running.
            return std::fabs(arrivedPostion.x - p.x) < 0.3f && std::fabs(arrivedPostion.z - p.z) < 0.3f;
        }
        default: return false;
    }
}

// Only the angle counts; neither distance nor walls between them make a difference.
bool EnemyMain::PLayerSearch() { return EnemySteer::AngleTo(*transform(), PlayerPosition()) < rangeAngle; }

float EnemyMain::enemyToPlayerDistance() const {
    return engine::math::Distance(transform()->Position(), PlayerPosition());
}

float EnemyMain::positionToPlayerDistance(engine::Vector3 p) const {
    return engine::math::Distance(transform()->Position(), p);
}

// --- Moves -----------------------------------------------------------------------------------------

void EnemyMain::FaceHeroine(float fraction) { EnemySteer::TurnToward(*transform(), PlayerPosition(), fraction); }

void EnemyMain::enemyWalkToPlayer() {
    const float dt = engine::Time::DeltaTime();
    FaceHeroine(dt * turnSpeed);
    // She is still faced within 1.1, but the enemy walks no closer, even if rangeMinDistance is
    // smaller.
    if (enemyToPlayerDistance() > 1.1f) MoveLocal(transform()->Forward() * speed * dt);
}

void EnemyMain::enemyRunToPlayer() {
    const float dt = engine::Time::DeltaTime();
    FaceHeroine(dt * turnSpeedRun);
    MoveLocal(transform()->Forward() * speedRun * dt);
}

void EnemyMain::positionWalkToPlayer(engine::Vector3 p) {
    const float dt = engine::Time::DeltaTime();
    EnemySteer::TurnToward(*transform(), p, dt * turnSpeed);
    MoveLocal(transform()->Forward() * speed * dt);
}

void EnemyMain::positionRunToPlayer(engine::Vector3 p) {
    const float dt = engine::Time::DeltaTime();
    EnemySteer::TurnToward(*transform(), p, dt * turnSpeed);
    MoveLocal(transform()->Forward() * speedRun * dt);
}

// Non-finite steps are dropped because one NaN added to the position would stay in it for good.
// The deltas come from world directions but are added to the local position, so the two agree only
// under a parent without rotation or scale.
void EnemyMain::MoveLocal(engine::Vector3 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) return;
    transform()->SetLocalPosition(transform()->LocalPosition() + delta);
}

// --- Commands ----------------------------------------------------------------------------------------

float EnemyMain::Time(const std::string& para, int index) const {
    // A part that is missing, unreadable or not finite reads as 0: "2/1.5" gives 2 for index 0,
    // 1.5 for index 1 and 0 for index 2. An action time of 0 falls below zero on the next pass
    // that takes time, so check 0 then passes.
    const std::vector<std::string_view> p = engine::TextUtil::Split(para, '/');
    if (index < static_cast<int>(p.size()))
        if (const auto v = engine::TextUtil::ParseFloat(p[static_cast<std::size_t>(index)]); v && std::isfinite(*v))
            return *v;
    return 0;
}

// The action commands share this pattern: set the animator's movement bools, the type that
// MovementStep acts on, and the time that check 0 waits for.
void EnemyMain::EnemyIdolInit(std::string para) {
    Bools(false, false, false);
    actionType = 0;
    actionTypeTime = Time(para);
}

void EnemyMain::SearchPlayerInit(std::string para) {
    Bools(false, true, false);
    actionType = 1;
    actionTypeTime = Time(para);
}

void EnemyMain::MoveToPlayerWalkInit(std::string para) {
    Bools(false, true, false);
    actionType = 2;
    actionTypeTime = Time(para);
}

void EnemyMain::MoveToPlayerRunInit(std::string para) {
    Bools(false, false, true);
    actionType = 3;
    actionTypeTime = Time(para);
}

void EnemyMain::MoveToPointSingleWalkInit(std::string para) {
    Bools(false, true, false);
    actionType = 4;
    actionTypeTime = Time(para);
    workPosition = {Time(para, 1), Time(para, 2), Time(para, 3)};
    // The table gives points relative to the room's centre: "3/2/0/-4" with a centre of (10, 0,
    // 10) leads to (12, 0, 6) with 3 s to get there.
    arrivedPostion = workPosition + fieldCenterPositon;
}

void EnemyMain::MoveToPointSingleRunInit(std::string para) {
    // The walking command does the parsing, so it must come first; the lines below then replace
    // its animation and type with the running ones.
    MoveToPointSingleWalkInit(para);
    Bools(false, false, true);
    actionType = 5;
}

void EnemyMain::FarAwayCournerPositionWalkInit(std::string para) {
    Bools(false, true, false);
    actionType = 4;
    actionTypeTime = Time(para);
    // With her at (0, 0, 0), the enemy at x 3, the centre at z -5 and d 4, the target is x 4 and z
    // -4. The clamps limit the offset from her to 10 on each axis, not the distance walked.
    const float d = Time(para, 1);
    const engine::Vector3 her = PlayerPosition();
    const engine::Vector3 me = transform()->Position();
    // On the enemy's side of her along x, on the room centre's side along z.
    arrivedPostion.x = her.x + std::clamp(d * Sign(me.x - her.x), -10.0f, 10.0f);
    arrivedPostion.z = her.z + std::clamp(-(d * Sign(her.z - fieldCenterPositon.z)), -10.0f, 10.0f);
    arrivedPostion.y = 0;
}

void EnemyMain::FarAwayCournerPositionRunInit(std::string para) {
    FarAwayCournerPositionWalkInit(para);
    Bools(false, false, true);
    actionType = 5;
}

void EnemyMain::RandomPositionRunInit(std::string para) {
    Bools(false, false, true);
    actionType = 5;
    actionTypeTime = Time(para);
    // Picks a point on a circle of radius d around her present position. The point is fixed here
    // and does not follow her afterwards.
    const float theta = engine::Random::Range(0.0f, 360.0f) * engine::math::Deg2Rad;
    const float d = Time(para, 1);
    arrivedPostion = PlayerPosition() + engine::Vector3{d * std::sin(theta), 0, d * std::cos(theta)};
}

void EnemyMain::TurnToPlayerInit(std::string para) {
    Bools(false, false, true);
    actionType = 8;
    actionTypeTime = Time(para);
    enemyDamegeFlag = false;
}

void EnemyMain::EnemyAttackRightInit(std::string para) {
    // When refused, the current action and its time stay as they are, so the table may try again
    // on a later pass. Both hands share attackCounter, so either attack delays the other by
    // enemyActionDelay.
    if (!(attackCounter < 0) || !PLayerSearch()) return;
    SetAnimBool("AttackF", true);
    attackCounter = enemyActionDelay;
    actionType = 9;
    actionTypeTime = Time(para);
}

void EnemyMain::EnemyAttackLeftInit(std::string para) {
    if (!(attackCounter < 0) || !PLayerSearch()) return;
    const GameMaster* hub = gameMasterScript.Get();
    if (hub && hub->waveModeFlag != 0) {
        SetAnimBool("Attack2F", true);
        actionTypeTime = Time(para);
    } else {
        // Without waves there is no swing. Type 10 is still entered, with no time to wait, so its
        // check 0 can move on at the next pass, and the shared delay starts all the same.
        actionTypeTime = 0;
    }
    attackCounter = enemyActionDelay;
    actionType = 10;
}

void EnemyMain::MoveToBackKeepPlayerInit(std::string para) {
    Bools(true, false, false);
    actionType = 13;
    actionTypeTime = Time(para);
    // Types 13 and 14 share this field, and both of their commands set it anew.
    enemyKeepRange = Time(para, 1);
}

void EnemyMain::MoveRoundToKeepPlayerInit(std::string para) {
    Bools(false, true, false);
    actionType = 14;
    actionTypeTime = Time(para);
    enemyKeepRange = Time(para, 1);
    roundSpeed = Time(para, 2);
    roundDirection = Time(para, 3);
}

void EnemyMain::RandomActionChoice(std::string para) {
    const std::vector<std::string_view> p = engine::TextUtil::Split(para, '#');
    if (p.size() < 4) return;
    const float r = engine::Random::Value();
    const float fraction = enemyMaxHp != 0 ? enemyHpNow / enemyMaxHp : 0.0f;
    const GameMaster* hub = gameMasterScript.Get();
    // The lower the health, the likelier the first command: for a roll between 0 and 1, 30% health
    // gives it about 70% of the time and full health practically not at all. From 20 appeared
    // enemies on, or without the game master, the second command is used.
    if (r > fraction && hub && hub->appearEnemyCnt < 20) {
        engine::Log::Debug("敵を召喚するよーん");
        EnemyActionTable::Send(*gameObject(), std::string(p[0]), std::string(p[1]));
    } else {
        engine::Log::Debug("通常行動だよん");
        EnemyActionTable::Send(*gameObject(), std::string(p[2]), std::string(p[3]));
    }
}

// Leaves type and target alone and gives the running action 2 more seconds, so check 0 does not
// pass again until then.
void EnemyMain::EnemyActionContinue() { actionTypeTime = 2; }

// --- Weapons ---------------------------------------------------------------------------------------

void EnemyMain::Colliders(bool right, bool enabled) {
    const int count = right ? enemyWeaponRightObjCnt : enemyWeaponLeftObjCnt;
    auto& colliders = right ? enemyWeaponRightColliderBuff : enemyWeaponLeftColliderBuff;
    // Bounded by the slots as well as the count, because the count comes from data and may exceed
    // the array.
    for (int i = 0; i < kWeaponSlots && i < count; ++i)
        if (engine::CapsuleCollider* c = colliders[static_cast<std::size_t>(i)].Get()) c->SetEnabled(enabled);
}

void EnemyMain::EnemyWeaponColliderOn(int atkAttribute) {
    Colliders(true, true);
    // Kept until the next swing: EnemyToPlayerDamageOn passes on the attribute of whichever hand
    // was switched on last.
    enemyAttackAttrbute = atkAttribute;
    PlaySE(attackSE1RightName);
}

void EnemyMain::EnemyWeapon2ColliderOn(int atkAttribute) {
    Colliders(false, true);
    enemyAttackAttrbute = atkAttribute;
    PlaySE(attackSE2LeftName);
}

void EnemyMain::EnemyWeaponColliderOff() { Colliders(true, false); }
void EnemyMain::EnemyWeapon2ColliderOff() { Colliders(false, false); }

void EnemyMain::EnemyAttackOff() {
    SetAnimBool("AttackF", false);
    // Below zero already, so check 0 passes on the first pass after the animator has left the
    // attack state, whatever time the command had asked for.
    actionTypeTime = -0.1f;
}

void EnemyMain::EnemyAttack2Off() {
    SetAnimBool("Attack2F", false);
    actionTypeTime = -0.1f;
}

void EnemyMain::EnemyToPlayerDamageOn(engine::Collider* collider) {
    controller* heroine = heroineControllScript.Get();
    engine::Log::Debug("EnemyMain: hits the heroine's controller ", heroine ? heroine->name() : std::string("(none)"));
    if (heroine) heroine->PlayerDamageSet(enemyAttackAttrbute, collider, gameObject(), 0);
}

// --- Damage taken ------------------------------------------------------------------------------------

void EnemyMain::EnemyDamageOn(engine::Collider* /*collider*/) {
    // Read again because a contact can arrive between frames, when the state stored by Update may
    // be out of date.
    if (engine::Animator* a = animEnemy.Get()) animNow = a->GetCurrentAnimatorStateInfo().fullPathHash;
    attackAttribute = 0;
    EnemyWeaponColliderOff();
    controller* heroine = heroineControllScript.Get();
    if (!heroine) return;
    // During the damage state, a blackout or death, a hit is ignored, with no sound and no combo
    // count. The exception is attribute 2 on a living enemy, which still knocks it back and costs
    // health.
    if (animNow == enemyDamageState || blackOutTime >= 0 || !isLife) {
        attackAttribute = heroine->AttackAttributeSet();
        if (attackAttribute == 2 && isLife) {
            KnockBackSet();
            EnemyDamageCheck();
        }
        return;
    }
    enemyDamegeFlag = true;
    attackAttribute = heroine->AttackAttributeSet();
    // With reactions off, attributes 1 and 2 fall back to 0: the hit still hurts and flashes, but
    // neither staggers nor pushes. Attribute 3 gets through and blacks the enemy out.
    if (attackAttribute != 3 && !damageReaction) {
        engine::Log::Debug("!!!!!!!!!!!!ダメージリアクションOFF");
        attackAttribute = 0;
    }
    PlaySE(damageSEName);
    heroine->ComboHitCounterPlus();
    EnemyDamageCheck();
    EffectManeger* fx = effectManegerScript.Get();
    // The offset is in world axes, so the flash sits toward negative z whichever way the enemy
    // faces.
    const engine::Vector3 at = transform()->Position() + engine::Vector3{0, 1, -0.5f};
    switch (attackAttribute) {
        case 0:
            if (fx) fx->EffectObjectQueSet("HitEffect1Flash", at);
            break;
        case 1:
            AnimTrigger("DamegeF");
            if (fx) fx->EffectObjectQueSet("HitEffect1Flash", at);
            break;
        case 2:
            if (fx) fx->EffectObjectQueSet("HitEffect4Flash", at);
            KnockBackSet();
            break;
        case 3: enemyBlackOutStart(); break;
        default: break;
    }
}

void EnemyMain::EnemyDamageCheck() {
    controller* heroine = heroineControllScript.Get();
    if (!heroine || !isLife) return;
    enemyHpNow -= static_cast<float>(heroine->AttackGamageSet());
    // Exactly 0 keeps it alive until the next hit.
    if (!(enemyHpNow < 0)) return;
    // Life must be cleared before EnemyMainColliderOff, which returns at once for a living enemy.
    // Health is set back to 0 so that it does not stay negative.
    enemyHpNow = 0;
    isLife = false;
    EnemyBody::Still(rbEnemy.Get());
    EnemyWeaponColliderOff();
    EnemyMainColliderOff();
}

void EnemyMain::KnockBackSet() {
    engine::Vector3 v = engine::math::Normalize(transform()->Position() - PlayerPosition());
    // Flattened after normalizing, so a height difference shortens the push: with 3 across and 4
    // up, a length of 0.6 is left.
    v.y = 0;
    knockBackV = v;
    knockBackTime = knockBackTimeInit;
    AnimTrigger("KnockBackF");
    StartRoutine(KnockBackEnd());
}

engine::Routine EnemyMain::KnockBackEnd() {
    // A fixed delay, independent of knockBackTimeInit, so changing that time shifts the slide but
    // not the moment of this trigger.
    co_await engine::Wait(0.55);
    AnimTrigger("KnockBackEnd");
}

void EnemyMain::enemyBlackOutStart() {
    // This timer alone holds the action loop; Update calls enemyBlackOutEnd once it is below zero
    // and any knock-back is over too.
    blackOutTime = blackOutTimeInit;
    if (engine::GameObject* stars = blackOutEffectObj.Get()) stars->SetActive(true);
    SetAnimBool("BlackOutF", true);
    EnemyWeaponColliderOff();
}

void EnemyMain::enemyBlackOutEnd() {
    if (engine::GameObject* stars = blackOutEffectObj.Get())
        if (stars->activeSelf()) stars->SetActive(false);
    SetAnimBool("BlackOutF", false);
}

void EnemyMain::EnemyReactionTrue() { damageReaction = true; }
void EnemyMain::EnemyReactionFalse() { damageReaction = false; }

// The one-time end of an enemy: a clip event on a living one does nothing, and a second call after
// the kill is stopped by deathStarted. The object itself stays for kDeathDestroyDelay after this.
void EnemyMain::EnemyMainColliderOff() {
    // Reached by the kill and by a clip event alike: the count goes down once.
    if (deathStarted || isLife) return;
    deathStarted = true;
    AnimTrigger("DeathTrigger");
    // Both hands: a dead enemy's left weapon must not stay live either.
    EnemyWeaponColliderOff();
    EnemyWeapon2ColliderOff();
    if (engine::Collider* body = enemyMainCollider.Get()) body->SetEnabled(false);
    if (GameMaster* hub = gameMasterScript.Get()) hub->EnemyCounterMinus();
    if (engine::Log::Requested()) engine::EventLog::Emit("enemy death " + gameObject()->name());
    engine::Destroy(gameObject(), kDeathDestroyDelay);
}

// --- Fixed range attacks, ground effect and summon ---------------------------------------------------------

engine::GameObject* EnemyMain::FirstRightWeapon() const { return enemyWeaponRightObjBuffer[0].Get(); }

void EnemyMain::TestRangeAttack() {
    PlaySE(attackSE1RightName);
    engine::GameObject* hand = FirstRightWeapon();
    if (!testRangeMagic || !hand) return;
    const engine::Vector3 e = engine::math::EulerAngles(transform()->Rotation()) + engine::Vector3{10, 0, 0};
    if (engine::GameObject* shot =
            engine::Instantiate(*testRangeMagic, hand->transform()->Position(), engine::math::Euler(e)))
        if (auto* main = shot->GetComponent<EnemyRangeWeaponMain>()) main->speedNormal = 5;
}

void EnemyMain::RangeAttack3Way() {
    PlaySE(attackSE1RightName);
    engine::GameObject* hand = FirstRightWeapon();
    if (!testRangeMagic || !hand) return;
    const engine::Vector3 base = engine::math::EulerAngles(transform()->Rotation());
    for (int k = 0; k < 10; ++k) {
        // Ten shots fan out from 90 to -90 degrees in steps of 20. The middle pair, k 4 and 5,
        // goes to 10 and -10, so no shot flies straight ahead.
        const engine::Vector3 e = base + engine::Vector3{0, 90.0f - 20.0f * static_cast<float>(k), 0};
        if (engine::GameObject* shot =
                engine::Instantiate(*testRangeMagic, hand->transform()->Position(), engine::math::Euler(e)))
            if (auto* main = shot->GetComponent<EnemyRangeWeaponMain>()) main->speedNormal = 20;
    }
}

void EnemyMain::GroundEffectSet(std::string effectName) {
    if (EffectManeger* fx = effectManegerScript.Get()) fx->EffectObjectQueSet(effectName, transform()->Position());
}

// Takes no argument, so Send drops whatever the table row holds and the same fixed summon is asked
// for, although Parse still requires a well-formed summon argument in the row.
void EnemyMain::EnemySummonersCircle() {
    if (GameMaster* hub = gameMasterScript.Get()) hub->EnemySummonCircleLine({0, 9, 0}, 5, 8, 0, 0);
}

// --- Helpers ----------------------------------------------------------------------------------------------

engine::Vector3 EnemyMain::PlayerPosition() const {
    if (engine::GameObject* heroine = playerObj.Get()) return heroine->transform()->Position();
    // Without a heroine the enemy's own position stands in, so distances come out as 0 and callers
    // need no null test.
    return transform()->Position();
}

// Sets the three together so that a bool left from an earlier action cannot stay on; callers pass
// one true at most.
void EnemyMain::Bools(bool back, bool walk, bool run) {
    SetAnimBool("BackWalkF", back);
    SetAnimBool("WalkF", walk);
    SetAnimBool("RunF", run);
}

void EnemyMain::SetAnimBool(const char* name, bool value) {
    if (engine::Animator* a = animEnemy.Get()) a->SetBool(name, value);
}

void EnemyMain::AnimTrigger(const char* name) {
    if (engine::Animator* a = animEnemy.Get()) a->SetTrigger(name);
}

void EnemyMain::PlaySE(const std::string& name) {
    // An empty name means a silent weapon or hit, so the field may be left out of the data.
    if (name.empty()) return;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(name, transform()->Position());
}
