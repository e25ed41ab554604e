/*
 * Keeps one replaceable function per query and forwards each call to it, or answers nullopt while
 * none is installed. The hooks are process-wide and are swapped without locking.
 */
#include "engine/input/InputRaycaster.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a static initialiser in another source file
// can install a hook whatever the initialisation order.
InputRaycaster::RaycastFn& RaycastHook() {
    static InputRaycaster::RaycastFn fn;
    return fn;
}
InputRaycaster::ScreenRayFn& RayHook() {
    static InputRaycaster::ScreenRayFn fn;
    return fn;
}
InputRaycaster::WorldToScreenFn& ProjectHook() {
    static InputRaycaster::WorldToScreenFn fn;
    return fn;
}
}  // namespace

InputRaycaster::RaycastFn InputRaycaster::SetRaycast(RaycastFn fn) {
    // The moved-from function has an unspecified value, so it is assigned again at once. Passing
    // an empty function uninstalls the hook.
    auto old = std::move(RaycastHook());
    RaycastHook() = std::move(fn);
    return old;
}
InputRaycaster::ScreenRayFn InputRaycaster::SetScreenRay(ScreenRayFn fn) {
    auto old = std::move(RayHook());
    RayHook() = std::move(fn);
    return old;
}
InputRaycaster::WorldToScreenFn InputRaycaster::SetWorldToScreen(WorldToScreenFn fn) {
    auto old = std::move(ProjectHook());
    ProjectHook() = std::move(fn);
    return old;
}

std::optional<RaycastHitInfo> InputRaycaster::Raycast(GameObject* cameraObject, Vector2 screenPoint, uint32_t layerMask,
                                                      float maxDistance) {
    // Calling an empty std::function throws, hence the test.
    if (!RaycastHook()) return std::nullopt;
    return RaycastHook()(cameraObject, screenPoint, layerMask, maxDistance);
}

std::optional<ScreenRay> InputRaycaster::ScreenPointToRay(GameObject* cameraObject, Vector2 screenPoint) {
    if (!RayHook()) return std::nullopt;
    return RayHook()(cameraObject, screenPoint);
}

std::optional<Vector3> InputRaycaster::WorldToScreenPoint(GameObject* cameraObject, Vector3 worldPoint) {
    if (!ProjectHook()) return std::nullopt;
    return ProjectHook()(cameraObject, worldPoint);
}

}  // namespace engine
