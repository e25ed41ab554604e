/*
 * Turns enemy positions and route points into a virtual touch and a stick offset. Update runs the
 * battle step before the navigation step, and both write the same touch, stick, distance and ramp
 * clock, so the route can overwrite what the battle step set in that frame. The battle step takes
 * an enemy from TargetObject, moves between chase and attack by squared distance and height, then
 * reports to StallCheck, whose give-up and detour records steer later target choices and stick
 * directions. AutoNavigationFirstInit has to load a route before the navigation step has anything
 * to walk.
 */
#include "game/player/AutoPlayControll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoNavigationManeger.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AutoPlayControll) {
    r.Method("AutoNavigationOFF", &AutoPlayControll::AutoNavigationOFF);
    r.Method("AutoPlayVarInit", &AutoPlayControll::AutoPlayVarInit);
    r.Method("AutoPlayVarContinue", &AutoPlayControll::AutoPlayVarContinue);
    r.Method("AutoNavigationFirstInit", &AutoPlayControll::AutoNavigationFirstInit);
}

namespace {
// Squared length, compared with limits that are squared too: a reach of 3 units is tested as 9,
// without a root.
float Sq(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
}  // namespace

void AutoPlayControll::Start() { FindReferences(); }

// Fills only references that are still empty, so AutoNavigationFirstInit can call it again for
// objects Start did not find. The hub comes first because the UI manager and the player object are
// read from it; without a hub, her own object serves as the player.
void AutoPlayControll::FindReferences() {
    if (!gameMasterScript)
        if (engine::GameObject* hubObj = engine::Find("GameMaster"))
            gameMasterScript = hubObj->GetComponent<GameMaster>();
    if (GameMaster* hub = gameMasterScript.Get()) {
        if (!uiManegerScript) uiManegerScript = hub->uiManegerScript;
        if (!playerObjectNow) playerObjectNow = hub->playerObjectNow;
    }
    if (!playerObjectNow) playerObjectNow = gameObject();
    if (!AutoNavigationManegerScript)
        if (engine::GameObject* stage = engine::Find("StageMakeManeger"))
            AutoNavigationManegerScript = stage->GetComponent<AutoNavigationManeger>();
    if (!heroineControllerScript) heroineControllerScript = gameObject()->GetComponent<controller>();
    if (!playerObjectNowScript) playerObjectNowScript = heroineControllerScript;
    if (!tapControllScript) tapControllScript = gameObject()->GetComponent<TapControll>();
}

void AutoPlayControll::Update() {
    const GameMaster* hub = gameMasterScript.Get();
    const controller* heroine = playerObjectNowScript.Get();
    // While this gate is closed the machine keeps its state number and timers, and it goes on from
    // them when the gate opens.
    if (playAutoFlag && hub && heroine && hub->SpecialMoveReadyFlag && hub->battleFlag &&
        heroine->damageFreezeTime <= 0 && heroine->blackOutTime <= 0 && heroine->knockBackTime <= 0)
        AutoBattleStep();
    if (autoNavigtionFlag) AutoNavigationStep();
}

// --- Switches -------------------------------------------------------------------------------------------------

void AutoPlayControll::AutoPlayVarInit() {
    attackDelay = 0.2f;
    attackDelayBak = 0.2f;
    playerAutoActionNumber = 0;
    autoTapButton = false;
    autoTapTime = 0;
}

// Skips the wait state: the next battle step picks a target at once, where AutoPlayVarInit alone
// would spend one step in state 0.
void AutoPlayControll::AutoPlayVarContinue() {
    AutoPlayVarInit();
    playerAutoActionNumber = 1;
}

// The route and its index stay as they are; AutoNavigationFirstInit replaces both before the next
// walk.
void AutoPlayControll::AutoNavigationOFF() {
    autoNavigtionFlag = false;
    autoTapButton = false;
}

// --- The stick ------------------------------------------------------------------------------------------------

float AutoPlayControll::StickScale() const {
    const UIManeger* ui = uiManegerScript.Get();
    // Without a UI manager the landscape length applies.
    return ui && ui->screenModeFlag ? kStickPortrait : kStickLandscape;
}

engine::Vector3 AutoPlayControll::Ramp(engine::Vector3 v) const {
    // The stick grows linearly over the first game second after chaseStartTime and then stays
    // full: a component of 155 gives 77.5 after half a second. World z goes into the stick's y.
    const float t = std::clamp(static_cast<float>(engine::Time::GameTime() - chaseStartTime), 0.0f, 1.0f);
    return {engine::math::Lerp(0, v.x, t), engine::math::Lerp(0, v.z, t), 0};
}

// --- Auto battle ----------------------------------------------------------------------------------------------

engine::GameObject* AutoPlayControll::TargetObject() {
    const GameMaster* hub = gameMasterScript.Get();
    engine::GameObject* nearest = hub ? hub->NearEnemyObj.Get() : nullptr;
    // Cleared on each call, so that ground-only distance holds just for a step in which no other
    // living enemy was found.
    flat_ = false;
    engine::GameObject* given = givenUp_.Get();
    if (!given || engine::Time::GameTime() - givenUpAt_ > kGiveUpSeconds) {
        givenUp_ = nullptr;
        return nearest;
    }
    if (nearest != given) return nearest;
    // The nearest is the one she gave up: the nearest of the others instead.
    const engine::GameObject* me = playerObjectNow.Get();
    const engine::Vector3 at = me ? me->transform()->Position() : engine::Vector3{0, 0, 0};
    engine::GameObject* best = nullptr;
    float bestSq = 0;
    for (EnemyMainAi* enemy : world().FindObjectsOfType<EnemyMainAi>()) {
        engine::GameObject* o = enemy->gameObject();
        if (!enemy->isLife || o == given) continue;
        const float q = Sq(o->transform()->Position() - at);
        if (!best || q < bestSq) {
            best = o;
            bestSq = q;
        }
    }
    if (best) return best;
    // The given-up target is returned without a life test; AutoBattleStep makes that test itself.
    flat_ = true;
    return given;
}

void AutoPlayControll::StallCheck(engine::GameObject* target, bool tapped) {
    // Getting nearer by a quarter unit counts as progress.
    constexpr float kProgress = 0.25f;
    // The same as (root of best - 0.25) squared, so progress is measured in units although the
    // distances are squared. With a best of 25 the limit is 25 - 0.25 * 9.75 = 22.5625, which is
    // 4.75 squared.
    const bool nearer = distance < stallBestSq_ - kProgress * (2 * std::sqrt(stallBestSq_) - kProgress);
    // A tap, a change of target or real progress restarts the clock from the present distance.
    if (tapped || target != stallTarget_.Get() || nearer) {
        stallTarget_ = target;
        stallTime_ = 0;
        stallBestSq_ = distance;
        return;
    }
    stallTime_ += engine::Time::DeltaTime();
    if (stallTime_ <= kStallSeconds) return;
    // Walking at it straight got her nowhere: whatever target she takes next, she
    // first steps across the line to it, to the other side than last time.
    detourSide_ = -detourSide_;
    detourUntil_ = engine::Time::GameTime() + kDetourSeconds;
    stallTime_ = 0;
    stallBestSq_ = distance;
    // With nobody else to take she keeps this target. The clock starts again, so further stalls
    // send her round alternate sides.
    if (flat_) {
        engine::Log::Info("AutoPlayControll: walks round to \"", target->name(), "\" after ", kStallSeconds,
                          " s without reaching it");
        return;
    }
    engine::Log::Info("AutoPlayControll: gives up \"", target->name(), "\" after ", kStallSeconds,
                      " s without reaching it");
    givenUp_ = target;
    givenUpAt_ = engine::Time::GameTime();
    // Forgetting the target makes the next call start a fresh count, even if the same enemy comes
    // back.
    stallTarget_ = nullptr;
}

// Lets go of the touch held during the chase and loads a full pulse and delay. The first tap comes
// from TapPulse in the next step, since this one only changes the state.
void AutoPlayControll::EnterAttack() {
    attackDelay = attackDelayBak;
    autoControllPosition = {0, 0, 0};
    autoTapTime = kTapPulse;
    autoTapButton = false;
    playerAutoActionNumber = 3;
}

// Restarts the stick ramp, so each new chase sets off slowly. The touch is left to the caller.
void AutoPlayControll::EnterChase() {
    chaseStartTime = engine::Time::GameTime();
    playerAutoActionNumber = 2;
}

void AutoPlayControll::AutoBattleStep() {
    const controller* heroine = playerObjectNowScript.Get();
    if (playerAutoActionNumber == 0) {
        autoTapButton = false;
        if (heroine && (heroine->damageFreezeTime > 0 || heroine->blackOutTime > 0 || heroine->knockBackTime > 0))
            return;
        autoControllPosition = {0, 0, 0};
        playerAutoActionNumber = 1;
        return;
    }
    if (playerAutoActionNumber > 3) return;

    engine::GameObject* target = TargetObject();
    const EnemyMainAi* enemy = target ? target->GetComponent<EnemyMainAi>() : nullptr;
    const engine::GameObject* me = playerObjectNow.Get();
    if (!target || !enemy || !enemy->isLife || !me) {
        if (playerAutoActionNumber != 1) {
            autoTapButton = false;
            autoControllPosition = {0, 0, 0};
            playerAutoActionNumber = 1;
        }
        // Passing no target as tapped clears the stall record, so time without an enemy does not
        // count against the next one.
        StallCheck(nullptr, true);
        return;
    }
    enemyToPlayerDis = target->transform()->Position() - me->transform()->Position();
    engine::Vector3 d = enemyToPlayerDis;
    // A target she could not reach is worked on over the ground alone.
    if (flat_) d.y = 0;
    distance = Sq(d);
    const int before = playerAutoActionNumber;

    switch (playerAutoActionNumber) {
        case 1:
            // An enemy 1 unit or more above her goes to the attack state even when far off; that
            // state then sends it on to the chase.
            if (distance > kReachSq && d.y < 1) {
                EnterChase();
                autoTapButton = true;
            } else {
                EnterAttack();
            }
            break;
        case 2:
            if (distance > kReachSq && std::fabs(d.y) < 3) {
                autoTapButton = true;
                engine::Vector3 way = d;
                // The line to the target turned by a right angle on the ground. For d = (3, 0, 4)
                // and side -1 the way is (4, 0, -3). The detour is shorter than the stall limit,
                // which leaves time to walk straight again before the next stall.
                if (engine::Time::GameTime() < detourUntil_) way = {-d.z * detourSide_, 0, d.x * detourSide_};
                enemyToPlayerDis = engine::math::Normalize(way) * StickScale();
                autoControllPosition = Ramp(enemyToPlayerDis);
            } else {
                EnterAttack();
            }
            break;
        case 3:
            // An enemy within reach but 1 unit or more above fails here, while the chase state
            // sends it straight back, so the two states alternate.
            if (distance < kReachSq && d.y < 1) {
                TapPulse();
            } else {
                EnterChase();
                autoTapButton = false;
            }
            break;
        default: break;
    }
    // A step that stays in the attack state has reached her target.
    StallCheck(target, before == 3 && playerAutoActionNumber == 3);
}

// Works two countdowns: attackDelay spaces the pulses and autoTapTime holds each one. With frames
// of 0.03 s, a pulse of 0.05 is held for one frame (0.02 left) and released on the next (-0.01).
void AutoPlayControll::TapPulse() {
    const float dt = engine::Time::DeltaTime();
    attackDelay -= dt;
    if (attackDelay <= 0) {
        autoControllPosition = {0, 0, 0};
        autoTapButton = true;
        autoTapTime = kTapPulse;
        attackDelay = attackDelayBak;
    }
    autoTapTime -= dt;
    if (autoTapTime > 0) {
        autoTapButton = true;
        return;
    }
    autoTapButton = false;
    controller* heroine = heroineControllerScript.Get();
    if (!heroine) return;
    // Reached on each frame in which the pulse has run out, until attackDelay starts another.
    heroine->tapCounter += 1;
    const GameMaster* hub = gameMasterScript.Get();
    const TapControll* tap = tapControllScript.Get();
    if (!heroine->attackf && heroine->attackCancelFlag && heroine->blackOutTime < 0 && hub &&
        hub->SpecialMoveReadyFlag && heroine->isLife && tap && tap->tapOKflag)
        heroine->PlayerComboStart();
}

// --- Auto navigation ------------------------------------------------------------------------------------------

void AutoPlayControll::AutoNavigationFirstInit(int direction) {
    FindReferences();
    // Emptied first so that, without a route search, no old route is walked: the next navigation
    // step finds nothing and switches itself off.
    autoNavigationrouteBuffer.clear();
    engine::Log::Info("navigation start!!!!!!!!!");
    // The assignment copies the points, so a later search does not change the walk under way.
    if (AutoNavigationManeger* search = AutoNavigationManegerScript.Get())
        autoNavigationrouteBuffer = search->AutoNaviRouteSearch(direction);
    // Point 0 is her own position, so the walk starts at the second one.
    autoNavigationRouteIndex = 1;
    autoNavigtionFlag = true;
    autoControllPosition = {0, 0, 0};
    chaseStartTime = engine::Time::GameTime();
}

void AutoPlayControll::AutoNavigationStep() {
    const engine::GameObject* me = playerObjectNow.Get();
    const int count = static_cast<int>(autoNavigationrouteBuffer.size());
    // A route with nothing past her own position has nowhere to lead.
    if (!me || autoNavigationRouteIndex < 0 || autoNavigationRouteIndex >= count) {
        autoTapButton = false;
        autoNavigtionFlag = false;
        return;
    }
    playerPosYzero = me->transform()->Position();
    // Her height is taken out so that it does not add to the distance to a way-point.
    playerPosYzero.y = 0;
    targetToPlayerDis = autoNavigationrouteBuffer[static_cast<size_t>(autoNavigationRouteIndex)] - playerPosYzero;
    distance = Sq(targetToPlayerDis);
    if (distance > kWayPointSq) {
        autoTapButton = true;
        targetToPlayerDis = engine::math::Normalize(targetToPlayerDis) * StickScale();
        autoControllPosition = Ramp(targetToPlayerDis);
        return;
    }
    // The stick keeps its last value for this frame and turns to the next point in the following
    // step. The ramp is not restarted, so she does not slow down at each way-point.
    ++autoNavigationRouteIndex;
    if (autoNavigationRouteIndex > count - 1) {
        autoTapButton = false;
        autoNavigtionFlag = false;
    }
}
