// The heroine's frame loop: bookkeeping, the stick cancel, the combo window,
// the choice of her target, then by priority the dash, the knock-back, the stun
// and, when she is free, her movement and the turn toward her target.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/RigidbodyMoveControll.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/MiniMapManeger.h"

namespace {

const std::string kSpeed = "Speed";
const std::string kSp2AttackReset = "Sp2AttackReset";
const std::string kKnockBackEnd = "KnockBackEnd";

constexpr float kStickCancel = 0.64f;  // squared stick length that ends a cancellable combo
constexpr float kButtonCancelDelay = 0.5f;
constexpr float kMoveThreshold = 0.05f;  // squared steering length below which she stands
// Movement applies this twice to h and v, so with the stick at rest they keep 0.5184 of their
// value from one moving frame to the next. From a push of 1 the squared lengths run 1, 0.269,
// 0.072, 0.019: she walks on for two frames after the release and stands on the third.
constexpr float kCoast = 0.72f;
constexpr float kTurnFactor = 10.0f;
constexpr float kTargetTurnFactor = 20.0f;
constexpr float kTargetStep = 6.2f;
// About 4.24 as a plain length: in DashEnd an enemyPlayerDistance of 16 allows the approach and
// 20.25 does not.
constexpr float kApproachDistance = 18.0f;  // squared

float Sq(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

void controller::Update() {
    if (!setUpDone_) return;
    GameMaster* hub = Hub();
    const float dt = engine::Time::DeltaTime();

    // 1. Bookkeeping.
    timeDeltaTime = dt;
    // The timers run on below zero without a clamp; later code asks for their sign, not for an
    // exact zero.
    playerInvincibleTime -= dt;
    OptionAutoRecover(dt);
    // Taken before HitChainStep, so KillChainStep can compare with the count the frame began with.
    const int hitsAtFrameStart = comboHitCounter;
    HitChainStep(dt);
    KillChainStep(dt, hitsAtFrameStart);
    lookAtEnemyTargetTime -= dt;
    damageFreezeTime -= dt;
    if (hInput != 0) oldhInput = hInput;
    if (vInput != 0) oldvInput = vInput;
    // A stick at (0.6, 0.6) gives 0.72 and cancels; (0.5, 0.5) gives 0.5 and does not.
    if (attackCancelFlag && comboCounter != 0 && hInput * hInput + vInput * vInput > kStickCancel) {
        TapControll* tap = tapControllScript.Get();
        const bool buttons = tap && tap->buttonControllerFlag;
        // With button controls the cancel waits until half a second after the last attackTime, so
        // a stick already held does not cut off a fresh attack. Without them it acts at once.
        if (!buttons || engine::Time::GameTime() - tap->attackTime > kButtonCancelDelay) {
            AttackComboEnd();
            SpecialMoveStockFlagReset();
        }
    }
    if (engine::Image* gauge = comboGageParameter.Get()) gauge->SetFillAmount(static_cast<float>(comboCounter) * 0.25f);
    ComboHitCheck();
    // Outside a room battle the mini map marks the road cells she walks.
    if (hub && !hub->battleFlag)
        if (MiniMapManeger* maps = hub->miniMapManeger.Get()) maps->WalkMiniMapMake(transform()->Position());

    // 2.
    TargetChoice();

    // 3.
    blackOutTime -= dt;
    engine::Animator* a = anim.Get();
    int state = 0;
    if (a) {
        a->speed = animSpeed;
        state = a->GetCurrentAnimatorStateInfo(0).fullPathHash;
    }

    // 4. The dead keep their chains and HUD, nothing more.
    if (!isLife) return;

    // 5. The stick steers only in the free states.
    engine::GameObject* dashMarker = RocketFire01Obj.Get();
    // The marker's active flag is the dash state: SphereColliderOn sets it and SphereColliderOff
    // clears it. While it is set, h and v keep the heading DashAttack gave them.
    const bool dashing = dashMarker && dashMarker->activeSelf();
    if (!dashing) {
        const bool free = state == idle_cState || state == idle_bState || state == chargeState || state == locoState ||
                          state == walkBackState || state == atkSp1SkillTurnState;
        if (free && coolDownTime < 0 && knockBackTime < 0) {
            // A resting axis is not copied, so h and v keep their old values and Movement can let
            // her coast to a stand.
            if (hInput != 0) h = hInput;
            if (vInput != 0) v = vInput;
        }
    }
    inputDirection = {h, 0, v};

    // 6.
    if (hub) hub->playerCheckPosition = dashTime > 0 ? dashArrivedPosition : transform()->Position();

    // 7.
    coolDownTime -= dt;

    // 8. Dash.
    if (dashing) {
        dashTime -= dt;
        // coolDownTime was already lowered above, so the 0.25 s that DashEnd sets is still whole
        // when the next frame begins. Movement also waits for that frame.
        if (dashTime < 0) DashEnd();
        return;
    }

    // 9. Knock-back.
    if (knockBackTime > 0) {
        knockBackTime -= dt;
        // The outer test saw a positive time, so this catches the one frame that crosses zero:
        // 0.010 left and a dt of 0.016 give -0.006.
        if (knockBackTime < 0) {
            Trigger(kKnockBackEnd);
            if (RigidbodyMoveControll* move = rigidbodyMoveControllScript.Get()) move->NormalSpeedSet();
            if (AutoPlayControll* autoPlay = autoPlayControllScript.Get())
                if (autoPlay->playAutoFlag) autoPlay->AutoPlayVarInit();
        }
        return;
    }

    // 10. Stun.
    if (blackOutTime > 0) return;

    // 11.
    Movement();
    // Runs after Movement so that the turn toward the target, at twice the factor, has the last
    // word over the turn toward the walking direction.
    TargetingTurn();
}

void controller::SpeedParameterSet(float speed) {
    // The last value is cached to spare the animator repeated writes. Set "Speed" through this
    // method, or the cache no longer matches and a needed write may be skipped.
    if (speed == speedParameter_) return;
    speedParameter_ = speed;
    if (engine::Animator* a = anim.Get()) a->SetFloat(kSpeed, speed);
}

void controller::DashEnd() {
    // Keeps the stick from steering for a quarter of a second, since Update asks for a negative
    // coolDownTime, and opens the window in which Movement may bend her path toward the target.
    coolDownTime = 0.25f;
    Trigger(kSp2AttackReset);
    attackf = false;
    attackfCollision = false;
    SphereColliderOff();
    attackCancelFlag = true;
    lookAtEnemyTargetTime = 0;
    enemyTargetingF = false;
    if (RigidbodyMoveControll* move = rigidbodyMoveControllScript.Get()) move->NormalSpeedSet();
    tapCounter = 0;
    dashApploachFlag = false;
    GameMaster* hub = Hub();
    engine::GameObject* target = enemyTargetObj.Get();
    if (hub && target) {
        const EnemyMainAi* enemy = enemyTargetObjEnemyMainScript.Get();
        hub->NearEnemyCheck(target->transform()->Position(), target, enemy ? enemy->nearDistanceEnemy : 0.0f);
        dashApploachFlag = hub->enemyPlayerDistance < kApproachDistance;
    }
}

// While enemyTargetingF is down she takes the nearest enemy anew at each call. Once it is up, a
// living target is kept even if another enemy comes nearer.
void controller::TargetChoice() {
    GameMaster* hub = Hub();
    engine::GameObject* nearest = hub ? hub->NearEnemyObj.Get() : nullptr;
    const EnemyMainAi* held = enemyTargetObjEnemyMainScript.Get();
    if (nearest && !enemyTargetingF) {
        enemyTargetObj = nearest;
        enemyTargetObjEnemyMainScript = nearest->GetComponent<EnemyMainAi>();
    } else if (nearest && held && held->isLife && enemyTargetObj) {
        // Targeting a living enemy: she keeps it.
    } else {
        // Without a nearest enemy this clears the target, even a living one she was locked on.
        enemyTargetObj = nearest;
    }
}

void controller::TurnTowards(engine::Vector3 direction, float factor) {
    direction.y = 0;
    // The height is dropped first so that she turns about the vertical alone; a target straight
    // above or below leaves no direction to normalize.
    if (Sq(direction) <= 0) return;
    const engine::Quaternion goal = engine::math::LookRotation(engine::math::Normalize(direction));
    transform()->SetRotation(engine::math::Slerp(transform()->Rotation(), goal, factor));
}

void controller::Movement() {
    GameMaster* hub = Hub();
    RigidbodyMoveControll* move = rigidbodyMoveControllScript.Get();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    const float dt = timeDeltaTime;
    myPosistion = transform()->Position();

    const float sq = Sq(inputDirection);
    // Returning here leaves h and v as they are; a remainder this small is not reduced further.
    if (sq <= kMoveThreshold) {
        SpeedParameterSet(0);
        if (board) board->autoNavigationDispFlag = true;
        if (move) move->inputVector = {0, 0, 0};
        return;
    }
    if (board) board->autoNavigationDispFlag = false;
    SpeedParameterSet(std::sqrt(sq));

    NavigationGridManeger* nav = navigationGridManeger.Get();
    if (hub && hub->battleFlag && nav) {
        // In a room battle she walks the grid at full speed toward the first way-point.
        const engine::Vector3 wanted = myPosistion + inputDirection * 5.0f;
        targetPos = nav->RoomScaleClippingCalc(myPosistion, wanted, cutflag);
        nav->NavigationGridRouteGet(myPosistion, targetPos, naviRoute);
        // A route of fewer than two points has no next way-point, so she heads straight for the
        // clipped target.
        const engine::Vector3 next = naviRoute.size() > 1 ? naviRoute[1] : targetPos;
        engine::Vector3 d = next - myPosistion;
        d.y = 0;
        rotationDirection = engine::math::Normalize(d);
        if (move) move->inputVector = rotationDirection;
    } else {
        rotationDirection = inputDirection;
        if (move) move->inputVector = inputDirection;
    }

    inputDirection *= kCoast;
    h = inputDirection.x * kCoast;
    v = inputDirection.z * kCoast;

    if (coolDownTime > 0) {
        engine::GameObject* target = enemyTargetObj.Get();
        const EnemyMainAi* enemy = enemyTargetObjEnemyMainScript.Get();
        // The steering for the next frame is bent toward the target with its length kept. After a
        // dash h and v have length 1, so they become 0.72 toward the enemy instead of 0.5184 along
        // the old heading. This frame's inputVector is already set and does not change.
        if (target && dashApploachFlag && enemy && enemy->isLife) {
            engine::Vector3 to = target->transform()->Position() - myPosistion;
            to.y = 0;
            inputDirection = engine::math::Normalize(to) * engine::math::Magnitude(inputDirection);
            v = inputDirection.z;
            h = inputDirection.x;
        }
        // One use per dash: the first moving frame of the cool-down clears it, with or without a
        // living target.
        dashApploachFlag = false;
    }

    TurnTowards(rotationDirection, dt * kTurnFactor);
}

void controller::TargetingTurn() {
    GameMaster* hub = Hub();
    engine::GameObject* target = enemyTargetObj.Get();
    const EnemyMainAi* enemy = enemyTargetObjEnemyMainScript.Get();
    // One failed condition drops the lock, a running cool-down included, and TargetChoice is then
    // free to pick the nearest enemy.
    if (!(enemyTargetingF && target && coolDownTime < 0 && enemy && enemy->isLife && hub)) {
        enemyTargetingF = false;
        return;
    }
    chkDis = hub->enemyPlayerDistance;
    if (lookAtEnemyTargetTime <= 0) return;
    const engine::Vector3 to = target->transform()->Position() - transform()->Position();
    TurnTowards(to, timeDeltaTime * kTargetTurnFactor);
    // She closes in at 6.2 units a second, 0.124 in a frame of 0.02 s, along the heading just
    // turned, until the distance is within nearDistanceEnemy.
    if (chkDis > hub->nearDistanceEnemy)
        transform()->SetLocalPosition(transform()->LocalPosition() +
                                      transform()->Forward() * kTargetStep * timeDeltaTime);
}
