/*
 * Runs an obstacle through two states told apart by `UpdateFlag`. `ObstacleObjectStart` grows it,
 * sets up the swing or spin as endless tweens and loads the fire timer; from then on `Update` does
 * the facing and firing by hand. `ObstacleObjectStop` or a play's result ends the tweens and
 * shrinks it again. While it is down, `Update` just counts towards the arena's own start.
 */
#include "game/stage/ObstacleObjectMain.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameMaster.h"

// The strings are the names by which settings and calls reach the members, so renaming one breaks
// whatever uses it. The muzzle object isn't among them; `Start` finds it by its child name.
ENGINE_REGISTER(ObstacleObjectMain) {
    r.Field("turnActionFlag", &ObstacleObjectMain::turnActionFlag);
    r.Field("turnFlag", &ObstacleObjectMain::turnFlag);
    r.Field("turnDeltaAngle", &ObstacleObjectMain::turnDeltaAngle);
    r.Field("turnTime", &ObstacleObjectMain::turnTime);
    r.Field("startDelayTime", &ObstacleObjectMain::startDelayTime);
    r.Field("turnHormingFlag", &ObstacleObjectMain::turnHormingFlag);
    r.Field("turnHormingSpeed", &ObstacleObjectMain::turnHormingSpeed);
    r.Field("rangeWeaponFlag", &ObstacleObjectMain::rangeWeaponFlag);
    r.Field("rangeWeaponType", &ObstacleObjectMain::rangeWeaponType);
    r.Field("rangeWeaponIgnitionTime", &ObstacleObjectMain::rangeWeaponIgnitionTime);
    r.Field("rangeWeaponObj", &ObstacleObjectMain::rangeWeaponObj);
    r.Field("rangeWeaponIgnitionName", &ObstacleObjectMain::rangeWeaponIgnitionName);
    r.Method("ObstacleObjectStart", &ObstacleObjectMain::ObstacleObjectStart);
    r.Method("ObstacleObjectStop", &ObstacleObjectMain::ObstacleObjectStop);
}

void ObstacleObjectMain::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    workZeroV3 = {0, 0, 0};
    workOneV3 = {1, 1, 1};
    if (!rangeWeaponIgnitionObj && !rangeWeaponIgnitionName.empty())
        if (engine::Transform* muzzle = transform()->Find(rangeWeaponIgnitionName))
            rangeWeaponIgnitionObj = muzzle->gameObject();
    // Hidden by scale and not by deactivation, so `Update` keeps running and can count down the
    // arena start.
    transform()->SetLocalScale(workZeroV3);
}

// The growth and the spin are made on the transform, while the swing sequence is linked to the
// game object, so both are ended.
void ObstacleObjectMain::KillTweens() {
    engine::Tween::Kill(transform());
    engine::Tween::Kill(gameObject());
}

void ObstacleObjectMain::ObstacleObjectStart() {
    KillTweens();
    engine::Tween::Scale(transform(), workOneV3, 0.35f);
    // A time of 0 or less would turn in no time for ever.
    const float t = turnTime > 0 ? turnTime : 0.01f;
    if (turnActionFlag && !turnHormingFlag) {
        const engine::Vector3 e = transform()->LocalEulerAngles();
        if (turnFlag) {
            // The swing is centred on the present yaw: at 90 with a delta of 60 it runs from 60 to
            // 120. A cycle takes twice the delay plus twice the turn time.
            turnAngleStartWork = {e.x, e.y - turnDeltaAngle / 2, e.z};
            turnAngleEndWork = {e.x, e.y + turnDeltaAngle / 2, e.z};
            transform()->SetLocalEulerAngles(turnAngleStartWork);
            engine::Sequence::Create()
                .AppendInterval(startDelayTime)
                .Append(engine::Tween::LocalRotate(transform(), turnAngleEndWork, t))
                .AppendInterval(startDelayTime)
                .Append(engine::Tween::LocalRotate(transform(), turnAngleStartWork, t))
                .Loops(-1)
                .Link(gameObject());
        } else {
            // A target 360 degrees away is the same orientation, so without `FastBeyond360` there
            // would be no turn. Linear easing hides the seam between loops.
            engine::Tween::LocalRotate(transform(), {e.x, e.y + 360, e.z}, t, engine::RotateMode::FastBeyond360)
                .Ease(engine::Ease::Linear)
                .Loops(-1, engine::LoopType::Restart);
        }
    }
    // The first shot comes one full interval after the start.
    rangeWeaponIgnitionTimeWork = rangeWeaponIgnitionTime;
    UpdateFlag = true;
}

void ObstacleObjectMain::ObstacleObjectStop() {
    KillTweens();
    engine::Tween::Scale(transform(), workZeroV3, 0.5f);
    UpdateFlag = false;
}

// Type 1 shots become children of the muzzle with a zeroed local pose, so they follow its turning.
// Other types, or a missing muzzle, create the weapon without giving it a pose.
void ObstacleObjectMain::FireRangeWeapon() {
    if (rangeWeaponObj.empty()) return;
    engine::GameObject* muzzle = rangeWeaponIgnitionObj.Get();
    if (rangeWeaponType == 1 && muzzle) {
        engine::GameObject* shot =
            engine::Instantiate(rangeWeaponObj, muzzle->transform()->Position(), muzzle->transform()->Rotation());
        if (!shot) return;
        shot->transform()->SetParent(muzzle->transform(), true);
        shot->transform()->SetLocalPosition({0, 0, 0});
        shot->transform()->SetLocalRotation(engine::math::Identity());
    } else {
        engine::Instantiate(rangeWeaponObj);
    }
}

void ObstacleObjectMain::Update() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    const float dt = engine::Time::DeltaTime();
    if (UpdateFlag) {
        // Outside play the facing and the fire timer stand still.
        if (!hub->isGamePlay) return;
        if (turnHormingFlag) {
            engine::GameObject* heroine = hub->playerObjectNow.Get();
            if (heroine) {
                const engine::Vector3 d = heroine->transform()->Position() - transform()->Position();
                // Directly above or below there is no direction to face, and atan2(0, 0) would
                // turn the obstacle to yaw 0.
                if (d.x != 0 || d.z != 0) {
                    const float yaw = std::atan2(d.x, d.z) * engine::math::Rad2Deg;
                    // Covers a fraction of the remaining angle per frame: speed 1 at 60 frames a
                    // second closes a sixtieth, so the turn slows as it lines up.
                    transform()->SetRotation(engine::math::Slerp(
                        transform()->Rotation(), engine::math::Euler(0, yaw, 0), turnHormingSpeed * dt));
                }
            }
        }
        if (rangeWeaponFlag) {
            rangeWeaponIgnitionTimeWork -= dt;
            if (rangeWeaponIgnitionTimeWork < 0) {
                // The timer restarts from the full interval, so one frame fires at most one shot,
                // however long it was.
                rangeWeaponIgnitionTimeWork = rangeWeaponIgnitionTime;
                FireRangeWeapon();
            }
        }
        if (hub->resultChk) {
            KillTweens();
            engine::Tween::Scale(transform(), workZeroV3, 0.2f);
            UpdateFlag = false;
        }
        return;
    }
    // An arena obstacle starts once; after the result shrink it stays down.
    if (hub->nowPLayDungeonName == "ArenaStage" && hub->isGamePlay && !arenaStarted_ && !hub->resultChk) {
        // The wait runs down during play alone, so a pause doesn't use it up.
        startWait -= dt;
        if (startWait < 0) {
            arenaStarted_ = true;
            ObstacleObjectStart();
        }
    }
}
