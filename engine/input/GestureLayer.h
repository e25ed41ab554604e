#pragma once
// An input layer of the gesture recogniser. Enabled layers see each new touch
// in order (lower `priority` first; on a tie camera-objects layers before
// full-screen ones, then the order they were enabled in); the first layer that
// hits something owns the touch until it ends. Disabling a layer cancels the
// touches it owns.
//  - FullScreen: always hits, and the hit object is the layer's own object, so
//    gestures on that object (or its parents) see touches anywhere on screen.
//  - CameraObjects: casts the camera ray through the touch (InputRaycaster) and
//    hits the object whose collider is met first; gestures on that object or
//    its parents see the touch. The camera is the one on `cameraObject`, or on
//    this object when that is unset.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class World;

class GestureLayer : public Component {
public:
    enum class Kind { FullScreen, CameraObjects };

    Kind kind = Kind::FullScreen;
    int priority = 0;
    uint32_t layerMask = 0xFFFFFFFFu;  // collider layers the camera ray sees
    float maxDistance = 1e30f;
    Ref<GameObject> cameraObject;

    ~GestureLayer() override;
    void OnEnable() override;
    void OnDisable() override;

    // The object this layer assigns a touch at `screenPoint` to, if any.
    GameObject* Hit(Vector2 screenPoint) const;
    // Enabled layers of `world` in the order they see new touches.
    static std::vector<GestureLayer*> EnabledLayers(const World& world);

private:
    void Unlist();
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
