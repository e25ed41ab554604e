#pragma once
// A view of the world. Camera space is left-handed like the world: +x right,
// +y up, +z the way the camera looks. Screen points are pixels from the bottom
// left of the screen (or of the target texture); viewport points run 0..1 over
// the camera's own rect. The z of a screen or viewport point is the distance
// in world units in front of the camera. Projection matrices map camera space
// to OpenGL's clip space (depth -1 near .. +1 far), so a GL device uses them as they are.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventListeners.h"
#include "engine/physics/Ray.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class RenderSystem;

class Camera : public Component {
public:
    ~Camera() override;

    // Called by the render device just before and just after this camera draws.
    EventListeners<> onPreRender;
    EventListeners<> onPostRender;

    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws layer n
    float depth = 0;                     // lower draws first
    Rect rect{0, 0, 1, 1};               // normalised viewport on the target
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera" (in creation order), or null.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // The pixel rect on the target (the screen, or targetTexture).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    Matrix4 projectionMatrix() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point; direction normalised.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSystem* system_ = nullptr;
};

}  // namespace engine
