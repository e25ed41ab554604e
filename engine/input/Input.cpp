/*
 * Static front for game code that keeps no input state of its own. Calls go to the InputSystem of
 * the current engine, apart from the screen size, which lives in ScreenSize. Answers follow the
 * state that InputSystem::BeginFrame builds, so press and release edges last for one frame.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenSize.h"

namespace engine {

// Looked up on every call, so a change of the current engine takes effect at once.
InputSystem& Input::System() { return Engine::Current().System<InputSystem>(); }

int Input::touchCount() { return static_cast<int>(System().Touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = System().Touches();
    // With two touches, both -1 and 2 end here, so callers may probe an index without checking
    // touchCount first.
    if (index < 0 || static_cast<size_t>(index) >= t.size()) {
        Touch none;
        none.fingerId = -1;
        none.phase = TouchPhase::Ended;
        return none;
    }
    return t[static_cast<size_t>(index)];
}

// BeginFrame edits the touch list, so copy a Touch that has to outlive the frame.
const std::vector<Touch>& Input::Touches() { return System().Touches(); }
bool Input::touchSupported() { return System().TouchScreen(); }
bool Input::mousePresent() { return System().MousePresent(); }

bool Input::GetMouseButton(int button) { return System().MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return System().MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().MouseButtonUp(button); }
Vector3 Input::mousePosition() {
    const Vector2 p = System().MousePosition();
    return {p.x, p.y, 0};
}
Vector2 Input::mouseScrollDelta() { return System().MouseScrollDelta(); }

bool Input::GetKey(KeyCode key) { return System().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return System().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().KeyUp(key); }
bool Input::anyKey() { return System().AnyKey(); }
bool Input::anyKeyDown() { return System().AnyKeyDown(); }

// GetAxis eases key and pad button input over time, while GetAxisRaw jumps straight to the target.
float Input::GetAxis(const std::string& name) { return System().Axis(name); }
float Input::GetAxisRaw(const std::string& name) { return System().AxisRaw(name); }
bool Input::GetButton(const std::string& name) { return System().Button(name); }
bool Input::GetButtonDown(const std::string& name) { return System().ButtonDown(name); }
bool Input::GetButtonUp(const std::string& name) { return System().ButtonUp(name); }
void Input::ResetInputAxes() { System().ResetInputAxes(); }

bool Input::GetPadButton(GamepadButton b) { return System().PadButton(b); }
float Input::GetPadAxis(GamepadAxis a) { return System().PadAxis(a); }

bool Input::BackKeyReleased() { return System().BackKeyReleased(); }

int Input::ScreenWidth() { return ScreenSize::Width(); }
int Input::ScreenHeight() { return ScreenSize::Height(); }
// Writes the same store as a Screen event of the feed, so a later resize event replaces this size.
void Input::SetScreenSize(int width, int height) { ScreenSize::Set(width, height); }

}  // namespace engine
