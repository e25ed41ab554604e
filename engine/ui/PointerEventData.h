#pragma once
// What the UI system tells pointer handlers about one pointer (a finger, or
// the mouse standing in for finger 0). Positions are screen pixels, origin
// bottom-left. The same object is passed through the whole press: down, drags,
// up and click.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class GameObject;

enum class PointerEventType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
};

struct PointerEventData {
    int pointerId = 0;
    int button = 0;  // 0 left (and touches), 1 right, 2 middle
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 scrollDelta{0, 0};
    Vector3 worldPosition{0, 0, 0};  // where the ray met the element that was hit

    Ref<GameObject> pointerCurrentRaycast;  // the element under the pointer now
    Ref<GameObject> pointerEnter;           // the element the pointer is over (enter/exit)
    Ref<GameObject> pointerPress;           // the object that took the press
    Ref<GameObject> rawPointerPress;        // the element hit at the press
    Ref<GameObject> pointerDrag;            // the object that takes drags
    Ref<Canvas> canvas;                     // canvas of the current raycast (for screen→local)

    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // handlers of InitializePotentialDrag may clear it (sliders do)
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;
};

}  // namespace engine
