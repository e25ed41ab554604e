#pragma once
// Base of the gesture detectors (flick, press, release). A gesture component
// receives the touches that a GestureLayer assigned to its object or to one of
// its children: a full-screen layer assigns every new touch to the layer's own
// object, a camera-objects layer assigns it to the object whose collider the
// camera ray through the touch hits. The InputSystem drives this at the start of
// every frame, right after the touches are updated.
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Touch.h"

namespace engine {

class Gesture : public Component {
public:
    // The latest point of the touch driving the gesture, and the one before it.
    Vector2 ScreenPosition() const { return screenPosition_; }
    Vector2 PreviousScreenPosition() const { return previousScreenPosition_; }
    int ActiveTouchCount() const { return static_cast<int>(touches_.size()); }
    // The object the layer hit when the first current touch began.
    GameObject* HitObject() const;

    // Called by the gesture router.
    void HandleBegan(const Touch& t, GameObject* hit, double now);
    void HandleMoved(const Touch& t, double now);
    void HandleEnded(const Touch& t, double now);
    void HandleCanceled(const Touch& t, double now);

    void OnDisable() override;

protected:
    virtual void TouchBegan(const Touch&, double /*now*/) {}
    virtual void TouchMoved(const Touch&, double /*now*/) {}
    virtual void TouchEnded(const Touch&, double /*now*/) {}
    virtual void TouchCanceled(const Touch&, double /*now*/) {}
    // Forget every touch (disabled, or all touches canceled).
    virtual void ResetGesture() {}
    bool Owns(int fingerId) const;

private:
    void Track(const Touch& t);
    std::vector<int> touches_;
    Vector2 screenPosition_{0, 0};
    Vector2 previousScreenPosition_{0, 0};
    Ref<GameObject> hit_;
};

}  // namespace engine
