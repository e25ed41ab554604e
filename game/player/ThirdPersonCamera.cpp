/*
 * Drives the camera in two passes. The fixed step eases rotation and position toward a goal worked
 * out from the heroine and the hub's battle state, and the late update may then put the camera at
 * the front-view point, replacing that result for the frame. MainCameraGameViewInit has to hand
 * over the heroine first, since the follow step returns at once without her. Requests for a focus,
 * a shake or the front view just leave state behind, which the passes pick up on their next run.
 * The pose saved when a front view starts is restored when it ends, so following resumes from
 * there.
 */
#include "game/player/ThirdPersonCamera.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"
#include "game/fx/EffectManeger.h"

ENGINE_REGISTER(ThirdPersonCamera) {
    r.Method("ObjectFocusViewReset", &ThirdPersonCamera::ObjectFocusViewReset);
    r.Method("PlayerDamageShakeCamera", &ThirdPersonCamera::PlayerDamageShakeCamera);
    r.Method("SpecialMoveCameraInit", &ThirdPersonCamera::SpecialMoveCameraInit);
    r.Method("ScreenCheck", &ThirdPersonCamera::ScreenCheck);
}

namespace {
// Serves twice: as the largest sideways swing in world units and as the length of a shake in
// seconds. Changing it alters both.
constexpr float kShake = 0.2f;
constexpr float kFrontViewSeconds = 0.8f;
constexpr float kFocusHeight = 5.5f;
constexpr float kWallRayHeight = 2.0f;
constexpr int kWallMask = 1;  // layer 0: the floor and wall chips
}  // namespace

void ThirdPersonCamera::Awake() {
    gameMasterObj = engine::Find("GameMaster");
    if (gameMasterObj) gameMasterScript = gameMasterObj->GetComponent<GameMaster>();
    if (engine::GameObject* fx = engine::Find("EffectManeger")) effectManegerScript = fx->GetComponent<EffectManeger>();
    if (engine::GameObject* tap = engine::Find("TapEffectObjCamera"))
        tapEffectCamera = tap->GetComponent<engine::Camera>();
    cameraShakeFlag = false;
    shakeTime = 0;
    viewFocusFlag = false;
    viewFocusObj = nullptr;
    specialMoveFrontCamera = false;
    specialMoveFrontCameraTime = -1;
}

// A square screen counts as landscape, because the width has to be strictly smaller for portrait.
void ThirdPersonCamera::ScreenCheck() { screenDirection = engine::Screen::Width() < engine::Screen::Height(); }

void ThirdPersonCamera::MainCameraGameViewInit(engine::GameObject* playerObj) {
    if (!playerObj) {
        engine::Log::Error("ThirdPersonCamera: no heroine to follow");
        return;
    }
    // The lookups of Awake are repeated for whatever is still empty, because these objects may not
    // have existed when the camera woke.
    if (!tapEffectCamera)
        if (engine::GameObject* tap = engine::Find("TapEffectObjCamera"))
            tapEffectCamera = tap->GetComponent<engine::Camera>();
    if (!gameMasterScript)
        if (engine::GameObject* o = engine::Find("GameMaster")) {
            gameMasterObj = o;
            gameMasterScript = o->GetComponent<GameMaster>();
        }
    if (!effectManegerScript)
        if (engine::GameObject* fx = engine::Find("EffectManeger"))
            effectManegerScript = fx->GetComponent<EffectManeger>();
    engine::Transform* hero = playerObj->transform();
    standardPos = hero->Find("CamPos");
    if (!standardPos) engine::Log::Warning("ThirdPersonCamera: the heroine has no \"CamPos\"");
    // A heroine without a front-view point keeps the previous one.
    if (engine::Transform* front = hero->Find("FrontPos")) frontPos = front;
    playerPos = hero;
    const engine::Vector3 p = hero->Position();
    // Starts straight above her; the fixed steps then ease height and distance to the goal, while
    // x already matches.
    transform()->SetPosition({p.x, 8.0f, p.z});
    if (standardPos) transform()->SetForward(standardPos->Forward());
    specialMoveFrontCamera = false;
    specialMoveFrontCameraTime = -1;
    ScreenCheck();
}

void ThirdPersonCamera::ObjectFocusViewSet(engine::GameObject* focusObject, float offset) {
    viewFocusFlag = true;
    viewFocusObj = focusObject;
    viewFocusOffsetY = offset;
}

void ThirdPersonCamera::ObjectFocusViewReset() { viewFocusFlag = false; }

// A further hit during a shake sets the time back to the full length; it does not add up.
void ThirdPersonCamera::PlayerDamageShakeCamera() {
    cameraShakeFlag = true;
    shakeTime = kShake;
}

engine::Vector3 ThirdPersonCamera::GoalOffset(bool portrait, bool battle, float maxEnemyDistanceSq, float* aimHeight) {
    // Up to a squared distance of 80 the goal stays at its nearest, and zero or less counts as
    // near too, which avoids the division. Portrait without a battle: at 80, t is 1 and the offset
    // is (0, 10.81, -9.86); at 160, t is 0.5 and it is (0, 17.31, -16.86).
    const float t = maxEnemyDistanceSq > 0 ? engine::math::Clamp01(80.0f / maxEnemyDistanceSq) : 1.0f;
    if (portrait) {
        const float n = battle ? 1.5f : 3.0f;
        if (aimHeight) *aimHeight = 1.7f;
        return {0, engine::math::Lerp(16.0f, n, t) + 7.81f, -6.86f - engine::math::Lerp(17.0f, n, t)};
    }
    const float n = battle ? 0.7f : 1.5f;
    if (aimHeight) *aimHeight = 1.3f;
    return {0, engine::math::Lerp(10.0f, n, t) + 5.286f, -4.459f - engine::math::Lerp(10.0f, n, t)};
}

void ThirdPersonCamera::FixedUpdate() {
    // The camera may wake before the hub exists; it finds it once it does.
    if (!gameMasterScript)
        if (engine::GameObject* o = engine::Find("GameMaster")) {
            gameMasterObj = o;
            gameMasterScript = o->GetComponent<GameMaster>();
        }
    const GameMaster* hub = gameMasterScript.Get();
    if (!hub || !hub->isGamePlay) return;
    FollowStep(engine::Time::FixedDeltaTime());
}

void ThirdPersonCamera::FollowStep(float dt) {
    engine::Transform* hero = playerPos.Get();
    const GameMaster* hub = gameMasterScript.Get();
    if (!hero || !hub) return;
    const engine::Vector3 heroine = hero->Position();

    // 1 to 3: turn toward the aim point.
    directionOffsetV3.y = directionOffset;
    engine::Vector3 aim = heroine;
    // If the focused object is gone while the flag is still set, the aim falls back to the
    // heroine, but the slower speed and the height above her stay until ObjectFocusViewReset.
    engine::GameObject* focus = viewFocusFlag ? viewFocusObj.Get() : nullptr;
    if (focus) aim = focus->transform()->Position() + engine::Vector3{0, viewFocusOffsetY, 0};
    speed = viewFocusFlag ? 2.0f : 5.0f;
    // The aim height is the one GoalOffset stored in the previous step, as this step's value is
    // written further down. A turn of the screen therefore reaches the aim one step later.
    const engine::Vector3 aimDir = aim - transform()->Position() + directionOffsetV3;
    // A zero vector has no direction to look along, so the rotation is left alone then.
    if (engine::math::Magnitude(aimDir) > 0) {
        const engine::Quaternion look = engine::math::LookRotation(aimDir);
        newRotation = engine::math::EulerAngles(look);
        // Turning runs at three times the rate of moving. With a dt of 0.02 and speed 5, this step
        // covers 0.3 of the remaining turn and the move below 0.1 of the remaining way.
        transform()->SetRotation(engine::math::Slerp(transform()->Rotation(), look, speed * 3.0f * dt));
    }

    // 4. The goal by orientation, battle and the enemies' spread.
    cameraMinimumDistanceH = hub->battleFlag ? 1.5f : 3.0f;
    cameraMinimumDistanceV = hub->battleFlag ? 0.7f : 1.5f;
    cameraPos =
        heroine + GoalOffset(screenDirection, hub->battleFlag, hub->enemyPlayerMaximumDistance, &directionOffset);

    // 5.
    if (EffectManeger* fx = effectManegerScript.Get()) fx->HitDamageScaleCameraDistanceCalc(transform()->Position().y);

    // 6. A focus looks down from straight above her.
    if (viewFocusFlag) cameraPos = heroine + engine::Vector3{0, kFocusHeight, 0};

    // 7. Walls between her and the goal pull the camera in at the goal's height.
    const engine::Vector3 from = heroine + engine::Vector3{0, kWallRayHeight, 0};
    const engine::Vector3 toGoal = cameraPos - from;
    const float length = engine::math::Magnitude(toGoal);
    // The length check comes first because the direction is divided by it. Of the hit, height is
    // left out, so the camera comes closer without sinking.
    if (length > 0 && engine::Physics::Raycast(from, toGoal / length, length, kWallMask, &hit)) {
        cameraPos.x = hit.point.x;
        cameraPos.z = hit.point.z;
    }

    // 8. Shake.
    if (cameraShakeFlag) {
        shakeX = engine::Random::Range(-kShake, kShake);
        cameraPos.x += shakeX;
        shakeTime -= dt;
        if (shakeTime < 0) cameraShakeFlag = false;
    } else {
        shakeX = 0;
    }

    // 9. Never around her: x follows hers exactly.
    const engine::Vector3 p = transform()->Position();
    engine::Vector3 next = p + (cameraPos - p) * (speed * dt);
    // Set after the easing, so x has no lag behind her. The shake has to be added again here, or
    // it would be lost with the eased x.
    next.x = heroine.x + shakeX;
    transform()->SetPosition(next);
}

void ThirdPersonCamera::SpecialMoveCameraInit() {
    specialMoveFrontCamera = true;
    specialMoveFrontCameraTime = kFrontViewSeconds;
    specialMoveFrontCameraPos = transform()->Position();
    specialMoveFrontCameraRotation = transform()->EulerAngles();
    if (engine::Camera* tap = tapEffectCamera.Get()) tap->SetEnabled(false);
}

void ThirdPersonCamera::LateUpdate() {
    ScreenCheck();
    FrontViewStep();
}

void ThirdPersonCamera::FrontViewStep() {
    // Runs after the fixed steps of the frame, so the front view wins over whatever FollowStep
    // set.
    if (!specialMoveFrontCamera || !(specialMoveFrontCameraTime > 0)) return;
    if (engine::Transform* front = frontPos.Get()) {
        engine::Vector3 at = front->Position();
        if (screenDirection) at -= front->Forward() * 1.5f;
        transform()->SetPosition(at);
        transform()->SetForward(front->Forward());
    }
    // Real time, so slowed or stopped game time does not stretch the view. The countdown also runs
    // without a front point, which ensures the tap-effect camera is switched on again.
    specialMoveFrontCameraTime -= engine::Time::UnscaledDeltaTime();
    if (specialMoveFrontCameraTime < 0) {
        specialMoveFrontCamera = false;
        if (engine::Camera* tap = tapEffectCamera.Get()) tap->SetEnabled(true);
        transform()->SetPosition(specialMoveFrontCameraPos);
        transform()->SetEulerAngles(specialMoveFrontCameraRotation);
    }
}
