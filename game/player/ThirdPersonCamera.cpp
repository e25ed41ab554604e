#include "game/player/ThirdPersonCamera.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(ThirdPersonCamera) {
    r.Method("ObjectFocusViewReset", &ThirdPersonCamera::ObjectFocusViewReset);
    r.Method("PlayerDamageShakeCamera", &ThirdPersonCamera::PlayerDamageShakeCamera);
}

void ThirdPersonCamera::MainCameraGameViewInit(engine::GameObject* playerObj) {
    if (!playerObj) {
        engine::Log::Error("ThirdPersonCamera: no heroine to follow");
        return;
    }
    engine::Transform* hero = playerObj->transform();
    standardPos = hero->Find("CamPos");
    if (!standardPos) engine::Log::Warning("ThirdPersonCamera: the heroine has no \"CamPos\"");
    // A heroine without a front-view point keeps the previous one.
    if (engine::Transform* front = hero->Find("FrontPos")) frontPos = front;
    playerPos = hero;
    const engine::Vector3 p = hero->Position();
    transform()->SetPosition({p.x, 8.0f, p.z});
    if (standardPos) transform()->SetRotation(standardPos->Rotation());
    specialMoveFrontCamera = false;
    specialMoveFrontCameraTime = -1;
}

void ThirdPersonCamera::ObjectFocusViewSet(engine::GameObject* focusObject, float offset) {
    viewFocusFlag = true;
    viewFocusObj = focusObject;
    viewFocusOffsetY = offset;
}

void ThirdPersonCamera::ObjectFocusViewReset() { viewFocusFlag = false; }

void ThirdPersonCamera::PlayerDamageShakeCamera() {
    cameraShakeFlag = true;
    shakeTime = 0.2f;
}
