#pragma once
// Where input sources deliver raw events. The InputSystem drains the feed once
// per frame (at the start of the frame) and turns the events into the state that
// Input reports: touch phases, key and button edges, axes.
//
// What a backend must do (the SDL backend, a phone backend, ScriptedInput):
//  - Implement InputSource::Poll and, inside it, push every event that arrived
//    since the last poll, in arrival order, with the calls below.
//  - Give positions in screen pixels, origin bottom-left, +y up. A window system
//    with a top-left origin converts with y = height - yDown.
//  - Report the screen size at start and on every resize (ScreenSize).
//  - Say whether the device has a touch screen (SetTouchScreen). Without one the
//    left mouse button stands in for finger 0; with one the mouse calls are
//    optional and the first touch also drives the mouse button 0 state.
//  - Keys by KeyCode (Escape on the desktop, Back for a phone's back key),
//    gamepad buttons and axes by GamepadButton/GamepadAxis, stick y positive up.
// Several transitions of one finger, key or button inside one frame are spread
// over the following frames so that no press or release goes unseen.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseButton,
        MouseWheel,
        Key,
        PadButton,
        PadAxis,
        PadConnected,
        Screen,
        TouchScreen,
        MousePresent,
    };
    Type type = Type::TouchDown;
    int id = 0;  // finger, mouse button, key, pad button or axis code
    Vector2 position{0, 0};
    float value = 0;
    bool down = false;
};

class InputFeed {
public:
    void TouchDown(int fingerId, Vector2 pixel) { Push(InputEvent::Type::TouchDown, fingerId, pixel); }
    void TouchMove(int fingerId, Vector2 pixel) { Push(InputEvent::Type::TouchMove, fingerId, pixel); }
    void TouchUp(int fingerId, Vector2 pixel) { Push(InputEvent::Type::TouchUp, fingerId, pixel); }
    // The system took the finger away (a call, a gesture of the OS): no click, no tap.
    void TouchCancel(int fingerId) { Push(InputEvent::Type::TouchCancel, fingerId, {}); }

    void MouseMove(Vector2 pixel) { Push(InputEvent::Type::MouseMove, 0, pixel); }
    // 0 left, 1 right, 2 middle.
    void MouseButton(int button, bool down) { Push(InputEvent::Type::MouseButton, button, {}, 0, down); }
    void MouseWheel(Vector2 delta) { Push(InputEvent::Type::MouseWheel, 0, delta); }

    void Key(KeyCode key, bool down) { Push(InputEvent::Type::Key, static_cast<int>(key), {}, 0, down); }
    void PadButton(GamepadButton b, bool down) { Push(InputEvent::Type::PadButton, static_cast<int>(b), {}, 0, down); }
    void PadAxis(GamepadAxis a, float value) { Push(InputEvent::Type::PadAxis, static_cast<int>(a), {}, value); }
    void PadConnected(bool connected) { Push(InputEvent::Type::PadConnected, 0, {}, 0, connected); }

    void ScreenSize(int width, int height) {
        Push(InputEvent::Type::Screen, 0, {static_cast<float>(width), static_cast<float>(height)});
    }
    void SetTouchScreen(bool hasTouchScreen) { Push(InputEvent::Type::TouchScreen, 0, {}, 0, hasTouchScreen); }
    void SetMousePresent(bool present) { Push(InputEvent::Type::MousePresent, 0, {}, 0, present); }

    const std::vector<InputEvent>& Events() const { return events_; }
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> out;
        out.swap(events_);
        return out;
    }
    void Clear() { events_.clear(); }

private:
    void Push(InputEvent::Type t, int id, Vector2 p, float v = 0, bool down = false) {
        InputEvent e;
        e.type = t;
        e.id = id;
        e.position = p;
        e.value = v;
        e.down = down;
        events_.push_back(e);
    }
    std::vector<InputEvent> events_;
};

}  // namespace engine
