#pragma once
// The input API game code uses, backed by the current engine's InputSystem.
// Screen positions are pixels with the origin at the bottom-left corner and
// +y up (as the UI hit test and camera screen points use). Without a touch
// screen the left mouse button is touch 0; with one, the first touch also
// answers GetMouseButton(0) and mousePosition.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem;

class Input {
public:
    static InputSystem& System();

    static int touchCount();
    // Touches in the order their fingers went down; an index out of range
    // answers an Ended touch with finger id -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool touchSupported();
    static bool mousePresent();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Named axes ("Horizontal", "Vertical") and buttons ("Fire3", "Jump",
    // "Xbutton", "Submit", "Cancel") from settings/input.json.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static void ResetInputAxes();

    static bool GetPadButton(GamepadButton b);
    static float GetPadAxis(GamepadAxis a);

    // True in the frame the back key (Escape, or a device's back key) is released.
    static bool BackKeyReleased();

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
};

}  // namespace engine
