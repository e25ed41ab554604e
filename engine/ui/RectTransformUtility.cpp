/*
 * Converts points by casting a ray from the screen and meeting it with the element's plane.
 * RootCanvasOf picks the canvas that decides which kind of ray RayFor makes, and RayToLocalPoint
 * does the intersection in local space.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* RectTransformUtility::RootCanvasOf(const RectTransform* rect) {
    Canvas* found = nullptr;
    // Keeps overwriting found on the way up, so the topmost canvas wins over nested ones.
    for (const Transform* t = rect; t; t = t->Parent())
        if (const RectTransform* rt = RectTransform::Of(t); rt && rt->uiParts().canvas) found = rt->uiParts().canvas;
    return found;
}

std::optional<ScreenRay> RectTransformUtility::RayFor(const Canvas* canvas, Vector2 p) {
    if (!canvas || canvas->IsScreenSpace()) return ScreenRay{{p.x, p.y, 0}, {0, 0, 1}};
    return InputRaycaster::ScreenPointToRay(canvas->worldCamera.Get(), p);
}

std::optional<Vector2> RectTransformUtility::RayToLocalPoint(const RectTransform* rect, const ScreenRay& ray,
                                                             bool frontOnly) {
    if (!rect) return std::nullopt;
    const Matrix4& m = rect->WorldToLocal();
    // The w of 1 applies the matrix's translation to the origin; the 0 keeps it off the direction.
    const Vector4 o = m * Vector4(ray.origin, 1.0f);
    const Vector4 d = m * Vector4(ray.direction, 0.0f);
    if (std::fabs(d.z) < 1e-9f) return std::nullopt;  // the ray runs along the element's plane
    // The plane is z = 0 in local space: an origin at z -10 with direction z 2 meets it at t = 5.
    const float t = -o.z / d.z;
    if (frontOnly && t < 0) return std::nullopt;
    return Vector2{o.x + d.x * t, o.y + d.y * t};
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                                Vector2 screenPoint) {
    const Canvas* c = RootCanvasOf(rect);
    auto ray = RayFor(c, screenPoint);
    if (!ray) return std::nullopt;
    // Screen-space rays start at z 0, so an element at negative z is met at a negative t and must
    // still count.
    return RayToLocalPoint(rect, *ray, c && !c->IsScreenSpace());
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    auto p = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    // A null rect gives no point, so the test of p also guards the call on rect.
    return p && rect->rect().Contains(*p);
}

std::optional<Vector2> RectTransformUtility::WorldToScreenPoint(const Canvas* canvas, Vector3 world) {
    if (!canvas || canvas->IsScreenSpace()) return Vector2{world.x, world.y};
    auto s = InputRaycaster::WorldToScreenPoint(canvas->worldCamera.Get(), world);
    if (!s) return std::nullopt;
    return Vector2{s->x, s->y};
}

}  // namespace engine
