#pragma once
// The follow camera on the main camera. During a play it follows the heroine
// from behind and above, always looking along the world +z axis: its x equals
// hers, only its height and distance change with the screen's orientation, the
// room battle and how far the enemies are spread. A ray keeps walls from coming
// between camera and heroine; it shakes when she is hit, rises above her to look
// at a door, portal, chest or heal point on request, and shows a front view of
// her for 0.8 s of real time when a special move starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
}
class EffectManeger;
class GameMaster;

class ThirdPersonCamera : public engine::Component {
public:
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<engine::Transform> standardPos;  // "CamPos" of the heroine
    engine::Ref<engine::Transform> frontPos;     // "FrontPos", when she has one
    engine::Ref<engine::Transform> playerPos;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    bool screenDirection = false;  // true in portrait
    float directionOffset = 1.3f;
    engine::Ref<engine::GameObject> forcusBossObject;
    bool bossCameraFlag = false;
    bool cameraShakeFlag = false;
    float shakeTime = 0;
    engine::Ref<engine::GameObject> viewFocusObj;
    bool viewFocusFlag = false;
    float viewFocusOffsetY = 0;
    engine::Vector3 cameraPos{0, 0, 0};
    bool specialMoveFrontCamera = false;
    float specialMoveFrontCameraTime = -1;
    engine::Vector3 specialMoveFrontCameraPos{0, 0, 0};
    engine::Vector3 specialMoveFrontCameraRotation{0, 0, 0};
    engine::Ref<engine::Camera> tapEffectCamera;
    engine::Vector3 directionOffsetV3{0, 0, 0};
    engine::Vector3 newRotation{0, 0, 0};
    engine::RaycastHit hit;
    float shakeX = 0;
    float speed = 5;
    float cameraMinimumDistanceH = 3;     // portrait
    float cameraMinimumDistanceV = 1.5f;  // landscape

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void MainCameraGameViewInit(engine::GameObject* playerObj);
    void ObjectFocusViewSet(engine::GameObject* focusObject, float offset);
    void ObjectFocusViewReset();
    void PlayerDamageShakeCamera();
    void SpecialMoveCameraInit();
    void ScreenCheck();

    // The goal's offset from the heroine for an orientation, a battle state and
    // the largest squared enemy distance; also the aim height that goes with it.
    static engine::Vector3 GoalOffset(bool portrait, bool battle, float maxEnemyDistanceSq, float* aimHeight = nullptr);

private:
    void FollowStep(float dt);
    void FrontViewStep();
};
