// The input layer's camera ray cast (gesture layers over objects seen by a
// camera) answered by the physics world: the ray of the camera through the
// screen point, against the colliders of the layers asked for. Trigger colliders
// count, so a button needs only a trigger box to be pressed.
#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputRaycaster.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::optional<RaycastHitInfo> CameraRaycast(GameObject* cameraObject, Vector2 screenPoint, uint32_t layerMask,
                                            float maxDistance) {
    if (!Engine::HasCurrent()) return std::nullopt;
    const Camera* cam = cameraObject ? cameraObject->GetComponent<Camera>() : Camera::main();
    if (!cam || !cam->IsActiveAndEnabled()) return std::nullopt;
    const Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    const float reach = std::min(maxDistance, cam->farClipPlane);
    RaycastHit hit;
    if (!Physics::Raycast(ray, reach, static_cast<int>(layerMask), &hit, true) || !hit.collider) return std::nullopt;
    RaycastHitInfo info;
    info.object = hit.collider->gameObject();
    info.point = hit.point;
    info.distance = hit.distance;
    return info;
}

[[maybe_unused]] const bool installed = [] {
    InputRaycaster::SetRaycast(&CameraRaycast);
    return true;
}();

}  // namespace
}  // namespace engine
