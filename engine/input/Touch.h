#pragma once
// One finger on the screen as the game sees it in a frame. Positions are screen
// pixels with the origin at the bottom-left corner and +y up, the same space the
// UI hit test and the cameras' screen points use.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  // movement since the previous frame (0 in the Began frame)
    Vector2 startPosition{0, 0};  // where the finger went down
    double startTime = 0;         // unscaled seconds when the finger went down
    float deltaTime = 0;          // unscaled seconds since the previous frame of this touch
    bool fromMouse = false;       // the mouse button standing in for a finger

    bool Active() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine
