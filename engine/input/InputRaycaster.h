#pragma once
// Hooks through which input and UI reach cameras and colliders without
// depending on the render or physics modules. Those modules install the
// functions at start (from a static initialiser or their system's creation);
// until then the calls answer "nothing".
//
// A camera object is the GameObject that carries the camera; null means the
// main camera. Screen points are pixels, origin bottom-left, +y up.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct ScreenRay {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
};

struct RaycastHitInfo {
    GameObject* object = nullptr;  // the object owning the collider hit
    Vector3 point{0, 0, 0};
    float distance = 0;
};

class InputRaycaster {
public:
    using RaycastFn = std::function<std::optional<RaycastHitInfo>(GameObject* cameraObject, Vector2 screenPoint,
                                                                  uint32_t layerMask, float maxDistance)>;
    using ScreenRayFn = std::function<std::optional<ScreenRay>(GameObject* cameraObject, Vector2 screenPoint)>;
    // World point to screen pixels; z is the distance in front of the camera.
    using WorldToScreenFn = std::function<std::optional<Vector3>(GameObject* cameraObject, Vector3 worldPoint)>;

    // Each setter returns the previous function so a test can restore it.
    static RaycastFn SetRaycast(RaycastFn fn);
    static ScreenRayFn SetScreenRay(ScreenRayFn fn);
    static WorldToScreenFn SetWorldToScreen(WorldToScreenFn fn);

    // The first collider along the camera ray through `screenPoint`.
    static std::optional<RaycastHitInfo> Raycast(GameObject* cameraObject, Vector2 screenPoint,
                                                 uint32_t layerMask = 0xFFFFFFFFu, float maxDistance = 1e30f);
    static std::optional<ScreenRay> ScreenPointToRay(GameObject* cameraObject, Vector2 screenPoint);
    static std::optional<Vector3> WorldToScreenPoint(GameObject* cameraObject, Vector3 worldPoint);
};

}  // namespace engine
