#pragma once
// Fires when the last touch that began on this object (or a child) is lifted,
// wherever the finger is by then. A canceled touch does not release.
#include "engine/input/EventListeners.h"
#include "engine/input/Gesture.h"

namespace engine {

class ReleaseGesture : public Gesture {
public:
    EventListeners<ReleaseGesture&> released;

protected:
    void TouchBegan(const Touch& t, double now) override;
    void TouchEnded(const Touch& t, double now) override;
    void TouchCanceled(const Touch& t, double now) override;
    void ResetGesture() override { canceled_ = false; }

private:
    bool canceled_ = false;
};

}  // namespace engine
