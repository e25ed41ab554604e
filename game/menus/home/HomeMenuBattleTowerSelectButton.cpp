/*
 * Turns a root object about z as the pointer is dragged around this object's position, and lets a
 * quick release carry the turn on. A drag goes through BeginDragAt, DragAt and EndDragNow in that
 * order: the first records the offset between pointer and root angles, the second applies it, and
 * the third may set a speed that Update uses up. Pointer positions are first converted to canvas
 * coordinates with the origin in the middle. After each turn MenuPartsSort reorders the boards by
 * angle.
 */
#include "game/menus/home/HomeMenuBattleTowerSelectButton.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(HomeMenuBattleTowerSelectButton) {
    r.Field("menuRoot", &HomeMenuBattleTowerSelectButton::menuRootPath);
    r.Field("menuObjectOriginal", &HomeMenuBattleTowerSelectButton::menuObjectPaths);
    r.Field("breakDelta", &HomeMenuBattleTowerSelectButton::breakDelta);
    r.Field("naturalBreak", &HomeMenuBattleTowerSelectButton::naturalBreak);
    r.Method("PointerDownMenu", &HomeMenuBattleTowerSelectButton::PointerDownMenu);
    r.Method("beginButtonDownMenu", &HomeMenuBattleTowerSelectButton::beginButtonDownMenu);
    r.Method("nowDragMenu", &HomeMenuBattleTowerSelectButton::nowDragMenu);
    r.Method("endDragMenu", &HomeMenuBattleTowerSelectButton::endDragMenu);
    r.Method("MenuPartsSort", &HomeMenuBattleTowerSelectButton::MenuPartsSort);
}

// Measures counter-clockwise from straight up, in the range 0 up to but not including 360. Left
// (-1, 0) gives 90; right (1, 0) gives -90, which becomes 270.
float HomeMenuBattleTowerSelectButton::UpToAngle(engine::Vector3 v) {
    float z = std::atan2(-v.x, v.y) * engine::math::Rad2Deg;
    if (!std::isfinite(z)) return 0;
    if (z < 0) z += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, so that case wraps to 0.
    return z >= 360.0f ? 0.0f : z;
}

float HomeMenuBattleTowerSelectButton::ClampTurn(float z) {
    if (!(z >= 0)) return 0;  // also a NaN
    return z > kMaxTurn ? kMaxTurn : z;
}

// Fills only the links that are still empty, so Root and ScreenToCanvasGrid can call it again to
// pick up objects that Start did not find.
void HomeMenuBattleTowerSelectButton::FindLinks() {
    if (!_camera)
        if (engine::GameObject* cam = engine::Find("Main Camera")) _camera = cam->GetComponent<engine::Camera>();
    if (!CanvasRect)
        if (engine::GameObject* canvas = engine::Find("MenuCanvas"))
            CanvasRect = dynamic_cast<engine::RectTransform*>(canvas->transform());
    if (!menuRootObj && !menuRootPath.empty()) menuRootObj = engine::ObjectPath::Resolve(this, menuRootPath);
    for (size_t i = 0; i < menuObjectOriginal.size() && i < menuObjectPaths.size(); ++i)
        if (!menuObjectOriginal[i]) menuObjectOriginal[i] = engine::ObjectPath::Resolve(this, menuObjectPaths[i]);
}

void HomeMenuBattleTowerSelectButton::Start() {
    FindLinks();
    accelDelta = 0;
    MenuPartsSort();
}

engine::Transform* HomeMenuBattleTowerSelectButton::Root() {
    if (!menuRootObj) FindLinks();
    engine::GameObject* o = menuRootObj.Get();
    return o ? o->transform() : nullptr;
}

engine::Vector3 HomeMenuBattleTowerSelectButton::LocalPosition() const {
    // The result is compared with canvas points, so a RectTransform gives its anchored position.
    if (auto* rect = dynamic_cast<const engine::RectTransform*>(transform())) {
        const engine::Vector2 p = rect->AnchoredPosition();
        return {p.x, p.y, 0};
    }
    return transform()->LocalPosition();
}

engine::Vector3 HomeMenuBattleTowerSelectButton::ScreenToCanvasGrid(engine::Vector3 screen) {
    FindLinks();
    const engine::Vector2 screenSize{static_cast<float>(engine::Screen::Width()),
                                     static_cast<float>(engine::Screen::Height())};
    if (engine::Camera* cam = _camera.Get()) {
        // A point 10 units in front of the camera, seen through the camera's view.
        worldPos = cam->ScreenToWorldPoint(screen + 10.0f * cam->transform()->Forward());
        viewPos = cam->WorldToViewportPoint(worldPos);
    } else {
        // Without a camera the fraction of the screen stands in for the viewport position. A
        // screen size of 0 gives 0.5, the middle, instead of a division by zero.
        viewPos = {screenSize.x > 0 ? screen.x / screenSize.x : 0.5f, screenSize.y > 0 ? screen.y / screenSize.y : 0.5f,
                   0};
    }
    engine::Vector2 size = screenSize;
    if (engine::RectTransform* canvas = CanvasRect.Get()) {
        const engine::Rect rc = canvas->rect();
        size = {rc.width, rc.height};
    }
    // Moves the origin from the corner to the middle: on a canvas 800 wide, a viewport x of 0.75
    // gives 600 - 400 = 200.
    work1 = {viewPos.x * size.x - 0.5f * size.x, viewPos.y * size.y - 0.5f * size.y, 0};
    return work1;
}

engine::Vector3 HomeMenuBattleTowerSelectButton::PointerCanvasPoint() {
    return ScreenToCanvasGrid(engine::Input::mousePosition());
}

// A press stops a running fling at once, even if no drag follows.
void HomeMenuBattleTowerSelectButton::PointerDownMenu() { accelDelta = 0; }

void HomeMenuBattleTowerSelectButton::beginButtonDownMenu() { BeginDragAt(PointerCanvasPoint()); }
void HomeMenuBattleTowerSelectButton::nowDragMenu() { DragAt(PointerCanvasPoint()); }
void HomeMenuBattleTowerSelectButton::endDragMenu() { EndDragNow(); }

// Stores the pointer's angle minus the root's, so the root does not jump to the pointer. With the
// pointer at 100 and the root at 30 the offset is 70; a later DragAt at 120 then asks for 50.
void HomeMenuBattleTowerSelectButton::BeginDragAt(engine::Vector3 canvasPoint) {
    dragFlag = false;
    accelDelta = 0;
    rootPos = LocalPosition();
    startTime = static_cast<float>(engine::Time::GameTime());
    startPos = canvasPoint;
    diff = engine::math::Normalize(startPos - rootPos);
    engine::Transform* root = Root();
    const engine::Vector3 rootAngles = root ? root->EulerAngles() : engine::Vector3{0, 0, 0};
    // A turn of the plane about z: only its z angle differs from zero.
    startRotation = engine::Vector3{0, 0, UpToAngle(diff)} - rootAngles;
}

void HomeMenuBattleTowerSelectButton::DragAt(engine::Vector3 canvasPoint) {
    rootPos = LocalPosition();
    dragPos = canvasPoint;
    diff = engine::math::Normalize(dragPos - rootPos);
    work1rot = engine::Vector3{0, 0, UpToAngle(diff)} - startRotation;
    // The difference can leave the allowed range: a pointer angle of 10 with an offset of 70 gives
    // -60, which is held at 0.
    work1rot.z = ClampTurn(work1rot.z);
    if (engine::Transform* root = Root()) root->SetLocalEulerAngles(work1rot);
    MenuPartsSort();
}

void HomeMenuBattleTowerSelectButton::EndDragNow() {
    dragFlag = true;
    const float lasted = static_cast<float>(engine::Time::GameTime()) - startTime;
    // Only a drag shorter than kFlingTime leaves a speed, the vertical travel per second: 60 units
    // up in 0.2 seconds gives 300. A longer one keeps the 0 set by BeginDragAt.
    if (lasted < kFlingTime && lasted > 0) accelDelta = (dragPos.y - startPos.y) / lasted;
    breakPlus = 1;
}

void HomeMenuBattleTowerSelectButton::Update() {
    // Written as a negation so that a NaN speed also stops here. dragFlag is false from the start
    // of a drag to its end, which keeps a fling from competing with the pointer.
    if (!(std::fabs(accelDelta) > kFlingStopSpeed) || !dragFlag) return;
    engine::Transform* root = Root();
    if (!root) return;
    engine::Vector3 angles = root->LocalEulerAngles();
    angles.z = ClampTurn(angles.z - accelDelta * naturalBreak);
    root->SetLocalEulerAngles(angles);
    // Two factors change the speed: breakDelta stays the same, while breakPlus starts at 1 when
    // the drag ends and is lowered by kBreakPlusStep on each pass.
    accelDelta = accelDelta * breakDelta * breakPlus;
    breakPlus -= kBreakPlusStep;
    MenuPartsSort();
}

// Sorts the indices by falling world z angle, then moves each board to the first sibling place in
// that order. Later moves push earlier ones back, so angles 10, 50 and 30 are moved as 50, 30, 10
// and end up as 10, 30, 50.
void HomeMenuBattleTowerSelectButton::MenuPartsSort() {
    std::array<int, kBoardCount> order{0, 1, 2, 3, 4, 5};
    auto angleOf = [&](int k) {
        engine::GameObject* o = menuObjectOriginal[static_cast<size_t>(k)].Get();
        // A missing board sorts as angle 0 and is passed over when the boards are moved.
        return o ? o->transform()->EulerAngles().z : 0.0f;
    };
    for (int i = 0; i < kBoardCount - 1; ++i)
        for (int j = i + 1; j < kBoardCount; ++j)
            if (angleOf(order[i]) < angleOf(order[j])) std::swap(order[i], order[j]);
    for (int k : order)
        if (engine::GameObject* o = menuObjectOriginal[static_cast<size_t>(k)].Get())
            o->transform()->SetAsFirstSibling();
}
