#pragma once
// Engine key, gamepad button and gamepad axis codes. Backends translate their
// own codes into these; binding files name them by the names listed here
// (case-insensitive), e.g. "LeftArrow", "A", "Alpha1", "Escape".
#include <optional>
#include <string_view>

namespace engine {

#define VORN_KEYCODES(M)                                                                                               \
    M(None)                                                                                                            \
    M(A) M(B) M(C) M(D) M(E) M(F) M(G) M(H) M(I) M(J) M(K) M(L) M(M) M(N) M(O) M(P) M(Q) M(R) M(S) M(T) M(U) M(V) M(W) \
        M(X) M(Y) M(Z) M(Alpha0) M(Alpha1) M(Alpha2) M(Alpha3) M(Alpha4) M(Alpha5) M(Alpha6) M(Alpha7) M(Alpha8)       \
            M(Alpha9) M(F1) M(F2) M(F3) M(F4) M(F5) M(F6) M(F7) M(F8) M(F9) M(F10) M(F11) M(F12) M(Space) M(Return)    \
                M(Escape) M(Backspace) M(Tab) M(Delete) M(Insert) M(Home) M(End) M(PageUp) M(PageDown) M(UpArrow)      \
                    M(DownArrow) M(LeftArrow) M(RightArrow) M(LeftShift) M(RightShift) M(LeftControl) M(RightControl)  \
                        M(LeftAlt) M(RightAlt) M(KeypadEnter) M(Keypad0) M(Keypad1) M(Keypad2) M(Keypad3) M(Keypad4)   \
                            M(Keypad5) M(Keypad6) M(Keypad7) M(Keypad8) M(Keypad9) M(KeypadPlus) M(KeypadMinus)        \
                                M(Minus) M(Equals) M(Comma) M(Period) M(Slash) M(Semicolon) M(Quote) M(LeftBracket)    \
                                    M(RightBracket) M(Backslash) M(BackQuote) M(Back)

#define VORN_PADBUTTONS(M)                                                                                             \
    M(A)                                                                                                               \
    M(B) M(X) M(Y) M(Back) M(Guide) M(Start) M(LeftStick) M(RightStick) M(LeftShoulder) M(RightShoulder) M(DPadUp)     \
        M(DPadDown) M(DPadLeft) M(DPadRight)

#define VORN_PADAXES(M) M(LeftX) M(LeftY) M(RightX) M(RightY) M(LeftTrigger) M(RightTrigger)

#define VORN_ENUM_ITEM(name) name,
// `Back` is the device back key (phones); Escape plays that role on the desktop.
enum class KeyCode : int { VORN_KEYCODES(VORN_ENUM_ITEM) Count };
enum class GamepadButton : int { VORN_PADBUTTONS(VORN_ENUM_ITEM) Count };
// Stick axes run -1..1 with +y up (backends flip devices that report +y down);
// triggers run 0..1.
enum class GamepadAxis : int { VORN_PADAXES(VORN_ENUM_ITEM) Count };
#undef VORN_ENUM_ITEM

constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);
constexpr int GamepadButtonCount = static_cast<int>(GamepadButton::Count);
constexpr int GamepadAxisCount = static_cast<int>(GamepadAxis::Count);

const char* KeyName(KeyCode k);
const char* GamepadButtonName(GamepadButton b);
const char* GamepadAxisName(GamepadAxis a);
std::optional<KeyCode> KeyFromName(std::string_view name);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

}  // namespace engine
