#pragma once
// Fires when a touch that the layers assigned to this object (or a child)
// begins. Further fingers while one is down do not fire again.
#include "engine/input/EventListeners.h"
#include "engine/input/Gesture.h"

namespace engine {

class PressGesture : public Gesture {
public:
    EventListeners<PressGesture&> pressed;

protected:
    void TouchBegan(const Touch& t, double now) override;
};

}  // namespace engine
