#pragma once
// The follow camera on the main camera: binding a new heroine
// (`MainCameraGameViewInit`), the object focus (`ObjectFocusViewSet`,
// `ObjectFocusViewReset`), the damage shake request and the boss fields the
// spawn routines write.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class ThirdPersonCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> standardPos;  // "CamPos" under the heroine
    engine::Ref<engine::Transform> frontPos;     // "FrontPos", when she has one
    engine::Ref<engine::Transform> playerPos;
    engine::Ref<engine::GameObject> forcusBossObject;
    bool bossCameraFlag = false;
    bool cameraShakeFlag = false;
    float shakeTime = 0;
    engine::Ref<engine::GameObject> viewFocusObj;
    bool viewFocusFlag = false;
    float viewFocusOffsetY = 0;
    bool specialMoveFrontCamera = false;
    float specialMoveFrontCameraTime = -1;
    float speed = 5;

    void MainCameraGameViewInit(engine::GameObject* playerObj);
    void ObjectFocusViewSet(engine::GameObject* focusObject, float offset);
    void ObjectFocusViewReset();
    void PlayerDamageShakeCamera();
};
