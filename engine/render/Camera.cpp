/*
 * Turns a camera's settings and its object's transform into matrices, point conversions and
 * picking rays, and reads the settings from JSON. A world point goes through worldToCameraMatrix
 * to the viewport and then through pixelRect to the screen; the way back undoes those steps in
 * reverse. The conversions work out the projection by hand instead of using projectionMatrix, so a
 * change to one has to be matched in the other. Enabling adds the camera to RenderSystem, and
 * disabling or destroying it takes it out.
 */
#include "engine/render/Camera.h"
#include "engine/core/StrCat.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/TextUtil.h"
#include "engine/services/Screen.h"

namespace engine {

namespace {
// Keeps the tangent of the half angle finite and above zero, since callers divide by it: 0 would
// give a zero tangent, and 180 a half angle of 90 degrees. A field of 200 is treated as 179.
float SafeFov(float fov) { return std::clamp(fov, 0.01f, 179.0f); }
}  // namespace

// OnDisable leaves system_ set, so Remove may run a second time here for a camera already taken
// out.
Camera::~Camera() {
    if (system_) system_->Remove(this);
}

void Camera::OnEnable() {
    system_ = &engine()->System<RenderSystem>();
    system_->Add(this);
}

void Camera::OnDisable() {
    if (system_) system_->Remove(this);
}

// Searches by tag on each call and keeps no pointer, so a camera disabled since the last call is
// passed over for the next enabled one.
Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (GameObject* o : Engine::Current().world().FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    if (!Engine::HasCurrent()) return {};
    // Only looks the system up; where none is found the list is empty.
    RenderSystem* rs = Engine::Current().FindSystem<RenderSystem>();
    return rs ? rs->Cameras() : std::vector<Camera*>{};
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::Width());
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::Height());
    // The edges are clamped, not the width, so a rect hanging off the target is cut: x -0.25 and
    // width 0.5 on 800 pixels give a rect from 0 to 200. A negative width or height ends up as 0.
    const float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    const float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty rect counts as square, which keeps the projection and the divisions by aspect
    // finite.
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::projectionMatrix() const {
    // The near plane stays in front of the camera and the far plane beyond it, so the depth range
    // never divides by zero. Near 0.3 with far 0.1 uses a far plane of 0.301.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    const float a = aspect();
    if (orthographic) {
        const float s = orthographicSize;
        return glm::orthoLH_NO(-s * a, s * a, -s, s, n, f);
    }
    return glm::perspectiveLH_NO(SafeFov(fieldOfView) * math::Deg2Rad, a, n, f);
}

Matrix4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4(1.0f);
    // Scale of the camera's object does not stretch the view.
    return glm::translate(Matrix4(1.0f), t->Position()) * glm::mat4_cast(glm::normalize(t->Rotation()));
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4(1.0f);
    // The inverse of cameraToWorldMatrix, built directly: the opposite move first, then the
    // opposite turn. It holds because both leave out scale, so a change to one needs the same in
    // the other.
    return glm::mat4_cast(glm::conjugate(glm::normalize(t->Rotation()))) *
           glm::translate(Matrix4(1.0f), -t->Position());
}

// At a 90 degree field and aspect 1 the tangent is 1, so camera-space (1, 0, 2) gives 0.5 and
// lands at viewport x 0.75. Points behind the camera still get coordinates, mirrored through the
// centre in perspective, so callers must check that z is positive.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
    const float a = aspect();
    Vector2 ndc;
    if (orthographic) {
        const float s = orthographicSize != 0 ? orthographicSize : 1e-6f;
        ndc = {c.x / (s * a), c.y / s};
    } else {
        const float t = std::tan(SafeFov(fieldOfView) * 0.5f * math::Deg2Rad);
        // A point in the camera's own plane has no image; keep the numbers finite.
        const float z = std::fabs(c.z) < 1e-7f ? (c.z < 0 ? -1e-7f : 1e-7f) : c.z;
        ndc = {c.x / (z * t * a), c.y / (z * t)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, c.z};
}

// z is the depth to place the point at. In perspective the sideways offset scales with it, so z 0
// gives the camera's own position for every x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector2 ndc{v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f};
    const float a = aspect();
    Vector3 c;
    if (orthographic) {
        c = {ndc.x * orthographicSize * a, ndc.y * orthographicSize, v.z};
    } else {
        const float t = std::tan(SafeFov(fieldOfView) * 0.5f * math::Deg2Rad);
        c = {ndc.x * v.z * t * a, ndc.y * v.z * t, v.z};
    }
    return Vector3(cameraToWorldMatrix() * Vector4(c, 1.0f));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    // An empty rect has no inverse, so its axis reads 0 instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // The same lower limit as in projectionMatrix, so rays start on the near plane that is drawn.
    const float n = std::max(nearClipPlane, 1e-4f);
    Ray ray;
    ray.origin = ViewportToWorldPoint({v.x, v.y, n});
    if (orthographic) {
        // Orthographic rays are all parallel. Without a transform the direction is +z, which
        // agrees with the identity matrices returned in that case.
        ray.direction = transform() ? transform()->Forward() : Vector3{0, 0, 1};
    } else {
        // The same viewport point one unit deeper gives the second point of the line.
        ray.direction = math::Normalize(ViewportToWorldPoint({v.x, v.y, n + 1.0f}) - ray.origin);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

namespace {
bool ReadClearFlags(Camera& c, const nlohmann::json& j, std::string& err) {
    // Anything but a string goes to the general enum reader; names are matched without regard to
    // case.
    if (!j.is_string()) return FromJson(j, c.clearFlags, err);
    const std::string s = j.get<std::string>();
    const std::pair<const char*, CameraClearFlags> names[] = {{"skybox", CameraClearFlags::Skybox},
                                                              {"solidColor", CameraClearFlags::SolidColor},
                                                              {"color", CameraClearFlags::SolidColor},
                                                              {"depth", CameraClearFlags::Depth},
                                                              {"nothing", CameraClearFlags::Nothing}};
    for (const auto& [name, flag] : names)
        if (TextUtil::EqualsIgnoreCase(s, name)) {
            c.clearFlags = flag;
            return true;
        }
    err = "expected \"skybox\", \"solidColor\", \"depth\" or \"nothing\"";
    return false;
}
// A mask number, or the list of layers to draw ([0, 5, 8]).
bool ReadCullingMask(Camera& c, const nlohmann::json& j, std::string& err) {
    if (j.is_array()) {
        // Built in a local, so a bad entry leaves the camera's mask as it was. [0, 5, 8] gives 1 +
        // 32 + 256 = 289.
        uint32_t mask = 0;
        for (const auto& e : j) {
            int layer = -1;
            if (!FromJson(e, layer, err)) return false;
            // Checked before the shift, which is undefined for a negative count or one of 32 and
            // more.
            if (layer < 0 || layer > 31) {
                err = StrCat("layer ", std::to_string(layer), " is outside 0..31");
                return false;
            }
            mask |= 1u << layer;
        }
        c.cullingMask = mask;
        return true;
    }
    // Read as 64 bits so that signed and unsigned spellings both fit: -1 and 4294967295 each end
    // up as all 32 layers.
    int64_t v = 0;
    if (!FromJson(j, v, err)) return false;
    if (v < INT32_MIN || v > UINT32_MAX) {
        err = "mask out of range";
        return false;
    }
    c.cullingMask = static_cast<uint32_t>(v);
    return true;
}
}  // namespace

ENGINE_REGISTER(Camera) {
    r.Field("orthographic", &Camera::orthographic);
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("nearClipPlane", &Camera::nearClipPlane);
    r.Field("farClipPlane", &Camera::farClipPlane);
    r.Field("backgroundColor", &Camera::backgroundColor);
    r.Field("depth", &Camera::depth);
    r.Field("rect", &Camera::rect);
    r.CustomField("clearFlags", &ReadClearFlags);
    r.CustomField("cullingMask", &ReadCullingMask);
}

}  // namespace engine
