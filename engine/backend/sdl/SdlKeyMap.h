#pragma once
// SDL's key, controller button and controller axis codes in engine terms. The
// codes are passed as plain ints so callers and tests need no SDL types here.
#include <optional>

#include "engine/input/KeyCode.h"

namespace engine::sdlkeys {

// Physical keys (SDL scancodes), so bindings stay where they are on any layout.
// Escape is the desktop back key; SDL_SCANCODE_AC_BACK (a device's back key) is KeyCode::Back.
std::optional<KeyCode> FromScancode(int scancode);
std::optional<GamepadButton> FromControllerButton(int button);
std::optional<GamepadAxis> FromControllerAxis(int axis);

}  // namespace engine::sdlkeys
