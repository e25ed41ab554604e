#pragma once
// The home menu's wheel of six boards, on the wheel's drag area. The wheel
// follows the angle of the finger about the drag area's centre within a
// quarter turn, and a quick swipe flings it on until the speed has died away.
// The pointer events come from the drag area's event trigger.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class HomeMenuBattleTowerSelectButton : public engine::Component {
public:
    static constexpr int kBoardCount = 6;
    static constexpr float kMaxTurn = 90.0f;
    static constexpr float kFlingTime = 0.3f;  // a drag shorter than this flings
    static constexpr float kFlingStopSpeed = 200.0f;
    static constexpr float kBreakPlusStep = 0.005f;

    engine::Ref<engine::GameObject> menuRootObj;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> CanvasRect;
    std::array<engine::Ref<engine::GameObject>, kBoardCount> menuObjectOriginal;
    engine::Vector3 rootPos{0, 0, 0};
    engine::Vector3 startPos{0, 0, 0};
    engine::Vector3 startRotation{0, 0, 0};
    engine::Vector3 dragPos{0, 0, 0};
    float startTime = 0;
    float accelDelta = 0;
    float breakDelta = 0.92f;
    float naturalBreak = 0.002f;
    float breakPlus = 1;
    engine::Vector3 worldPos{0, 0, 0}, viewPos{0, 0, 0}, work1{0, 0, 0};
    engine::Vector3 work1rot{0, 0, 0};
    engine::Vector3 work1rot2{0, 0, 0};
    engine::Vector3 diff{0, 0, 0};
    engine::Quaternion workAngle{1, 0, 0, 0};
    bool dragFlag = false;

    // Paths in the template: the wheel root and the six boards.
    std::string menuRootPath;
    std::vector<std::string> menuObjectPaths;

    void Start() override;
    void Update() override;

    void PointerDownMenu();
    void beginButtonDownMenu();
    void nowDragMenu();
    void endDragMenu();
    engine::Vector3 ScreenToCanvasGrid(engine::Vector3 screen);
    void MenuPartsSort();

    // The drag steps with the pointer already in canvas units (the pointer
    // operations above convert the finger's screen position and call these).
    void BeginDragAt(engine::Vector3 canvasPoint);
    void DragAt(engine::Vector3 canvasPoint);
    void EndDragNow();

    // The angle (degrees, 0..360) of the turn that brings up (0, 1) onto `v`.
    static float UpToAngle(engine::Vector3 v);
    // The wheel's turn kept within a quarter turn.
    static float ClampTurn(float z);

private:
    void FindLinks();
    engine::Vector3 PointerCanvasPoint();
    engine::Vector3 LocalPosition() const;
    engine::Transform* Root();
};
