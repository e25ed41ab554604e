/*
 * Carries a world point from one camera's view into another's. The constructor reads both cameras
 * once; Project then goes through the main camera's pixels, adds the push and goes back out
 * through the second camera. An instance keeps this snapshot, so it must be built anew when a
 * camera moves.
 */
#include "game/fx/EffectCameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

EffectCameraView::Lens EffectCameraView::Read(const engine::Camera& camera) {
    Lens l;
    l.toCamera = camera.worldToCameraMatrix();
    l.toWorld = camera.cameraToWorldMatrix();
    l.rect = camera.pixelRect();
    l.orthographic = camera.orthographic;
    const float a = camera.aspect();
    if (l.orthographic) {
        // Both halves become divisors in MainScreenPoint, so a size of 0 is replaced by a tiny
        // one.
        const float s = camera.orthographicSize != 0 ? camera.orthographicSize : 1e-6f;
        l.halfWidth = s * a;
        l.halfHeight = s;
    } else {
        const float t = std::tan(std::clamp(camera.fieldOfView, 0.01f, 179.0f) * 0.5f * engine::math::Deg2Rad);
        l.halfWidth = t * a;
        l.halfHeight = t;
    }
    return l;
}

EffectCameraView::EffectCameraView(const engine::Camera& mainCamera, const engine::Camera& view)
    : main_(Read(mainCamera)), view_(Read(view)) {
    // This is added to a screen point, not a world point: with a forward of (0, 0, 1) the depth
    // grows by 10 and the pixels stay.
    push_ = 10.0f * view.transform()->Forward();
}

engine::Vector3 EffectCameraView::MainScreenPoint(engine::Vector3 world) const {
    const engine::Vector3 c = engine::Vector3(main_.toCamera * engine::Vector4(world, 1.0f));
    float sx = main_.halfWidth, sy = main_.halfHeight;
    if (!main_.orthographic) {
        // A point in the camera's own plane has no image; keep the numbers finite.
        const float z = std::fabs(c.z) < 1e-7f ? (c.z < 0 ? -1e-7f : 1e-7f) : c.z;
        sx *= z;
        sy *= z;
    }
    // Maps -1..1 across the view to 0..1 across the rect: a c.x of 0 gives 0.5, the middle.
    const float vx = c.x / sx * 0.5f + 0.5f, vy = c.y / sy * 0.5f + 0.5f;
    return {main_.rect.x + vx * main_.rect.width, main_.rect.y + vy * main_.rect.height, c.z};
}

engine::Vector3 EffectCameraView::ViewWorldPoint(engine::Vector3 s) const {
    const engine::Rect& r = view_.rect;
    const float vx = r.width > 0 ? (s.x - r.x) / r.width : 0.0f;
    const float vy = r.height > 0 ? (s.y - r.y) / r.height : 0.0f;
    float sx = view_.halfWidth, sy = view_.halfHeight;
    if (!view_.orthographic) {
        sx *= s.z;
        sy *= s.z;
    }
    const engine::Vector3 c{(vx * 2.0f - 1.0f) * sx, (vy * 2.0f - 1.0f) * sy, s.z};
    return engine::Vector3(view_.toWorld * engine::Vector4(c, 1.0f));
}

engine::Vector3 EffectCameraView::Project(engine::Vector3 world) const {
    return ViewWorldPoint(MainScreenPoint(world) + push_);
}
