#pragma once
// Conversions between screen pixels and UI element space. Screen-space canvases
// map screen pixels straight onto their world plane; world-space canvases go
// through the camera ray of their camera (InputRaycaster).
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/InputRaycaster.h"

namespace engine {

class Canvas;
class RectTransform;

class RectTransformUtility {
public:
    // The world ray that a screen point stands for on `canvas`'s plane.
    static std::optional<ScreenRay> RayFor(const Canvas* canvas, Vector2 screenPoint);
    // Where the ray meets the element's plane, in its local space (z dropped).
    static std::optional<Vector2> RayToLocalPoint(const RectTransform* rect, const ScreenRay& ray, bool frontOnly);
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // A world point in screen pixels for the canvas it belongs to.
    static std::optional<Vector2> WorldToScreenPoint(const Canvas* canvas, Vector3 world);
    // The top-level canvas above an element.
    static Canvas* RootCanvasOf(const RectTransform* rect);
};

}  // namespace engine
