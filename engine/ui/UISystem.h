#pragma once
// Runs the UI each frame. At the start of the frame (after input) it fits the
// screen-space canvases to the screen, hit-tests every touch (and the mouse)
// against the canvases from the topmost down, and dispatches enter/exit, down,
// up, click and drag events to the pointer handlers. After LateUpdate it fits
// the canvases again and runs the layout groups and size fitters.
//
// Hit test: a graphic with raycastTarget, under no canvas group that blocks
// nothing, inside every RectMask above it; later siblings are on top of
// earlier ones and children on top of their parent. The same test runs in
// both faces, so tests press buttons through scripted touches.
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputRaycaster.h"
#include "engine/input/Touch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;

struct UIRaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector3 worldPosition{0, 0, 0};
};

class UISystem : public EngineSystem {
public:
    static constexpr int kOrder = -900;

    UISystem() = default;
    void Joined() override;
    int Order() const override { return kOrder; }
    void BeginFrame() override;
    void AfterLateUpdate() override;
    void SceneUnloaded() override { pointers_.clear(); }

    // The topmost element under a screen point, if any.
    std::optional<UIRaycastHit> Raycast(Vector2 screenPoint) const;
    // Every element under the point, topmost first.
    std::vector<UIRaycastHit> RaycastAll(Vector2 screenPoint) const;
    // Canvas scaling and layout now (for code that measures right after building UI).
    void RefreshNow();

    // Whether the pointer (finger id, or 0 for the mouse) is over a UI element.
    bool IsPointerOverUI(int pointerId) const;
    const PointerEventData* Pointer(int pointerId) const;

    // Pixels a press must travel before it becomes a drag.
    float dragThreshold = 10.0f;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        bool fromMouse = false;
        bool seen = false;
    };

    void FitCanvases();
    bool HitNode(const Transform* t, const Canvas* canvas, const ScreenRay& ray, bool frontOnly,
                 const GroupState& above, bool root, std::vector<UIRaycastHit>& out, bool firstOnly) const;
    void Press(PointerState& ps, Vector2 pos);
    void Move(PointerState& ps, Vector2 pos);
    void Release(PointerState& ps, bool allowClick);
    void Hover(PointerState& ps, Vector2 pos);
    void SetRaycast(PointerEventData& d, Vector2 pos);
    void EnterExit(PointerEventData& d, GameObject* target);

    std::unordered_map<int, PointerState> pointers_;
};

}  // namespace engine
