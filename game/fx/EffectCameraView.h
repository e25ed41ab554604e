#pragma once
// The effect-camera projection of one frame: a world point is shown by the effect
// camera at the main camera's screen point of it, pushed 10 units along the
// effect camera's forward vector and turned back into a world point by the effect
// camera. These are the cameras' own screen and viewport conversions, with their
// placement and matrices read once, so that hundreds of points a frame (every
// effect request, soul and damage number) cost a few multiplications each.
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

class EffectCameraView {
public:
    EffectCameraView(const engine::Camera& mainCamera, const engine::Camera& view);

    engine::Vector3 Project(engine::Vector3 world) const;
    // The main camera's screen point of a world point (pixels, z the distance in front).
    engine::Vector3 MainScreenPoint(engine::Vector3 world) const;
    // The effect camera's world point of a screen point.
    engine::Vector3 ViewWorldPoint(engine::Vector3 screen) const;

private:
    struct Lens {
        engine::Matrix4 toCamera{1.0f};
        engine::Matrix4 toWorld{1.0f};
        engine::Rect rect{0, 0, 1, 1};
        bool orthographic = false;
        float halfWidth = 1;  // at distance 1 (perspective) or in all (orthographic)
        float halfHeight = 1;
    };
    static Lens Read(const engine::Camera& camera);

    Lens main_;
    Lens view_;
    engine::Vector3 push_{0, 0, 10};
};
