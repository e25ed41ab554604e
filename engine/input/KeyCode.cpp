/*
 * Turns key, gamepad button and gamepad axis codes into names and back. The name tables are
 * expanded from the same lists as the enums, so a code's integer value is its index in its table,
 * and both directions rest on that match.
 */
#include "engine/input/KeyCode.h"

#include <cctype>

namespace engine {

namespace {

#define VORN_NAME_ITEM(name) #name,
const char* const kKeyNames[] = {VORN_KEYCODES(VORN_NAME_ITEM)};
const char* const kPadButtonNames[] = {VORN_PADBUTTONS(VORN_NAME_ITEM)};
const char* const kPadAxisNames[] = {VORN_PADAXES(VORN_NAME_ITEM)};
#undef VORN_NAME_ITEM

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char are needed because tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <typename E, size_t N>
std::optional<E> FromName(const char* const (&names)[N], std::string_view name) {
    // Linear search where the index found is the code: "leftx" matches entry 0 and gives LeftX.
    // Count has no entry, so it gives nullopt, while "none" is a real key name and gives
    // KeyCode::None.
    for (size_t i = 0; i < N; ++i)
        if (SameName(names[i], name)) return static_cast<E>(i);
    return std::nullopt;
}

template <size_t N>
const char* NameOf(const char* const (&names)[N], int i) {
    // Count and out-of-range values give "?", which no lookup turns back into a code.
    return i >= 0 && static_cast<size_t>(i) < N ? names[i] : "?";
}

}  // namespace

const char* KeyName(KeyCode k) { return NameOf(kKeyNames, static_cast<int>(k)); }
const char* GamepadButtonName(GamepadButton b) { return NameOf(kPadButtonNames, static_cast<int>(b)); }
const char* GamepadAxisName(GamepadAxis a) { return NameOf(kPadAxisNames, static_cast<int>(a)); }

std::optional<KeyCode> KeyFromName(std::string_view name) { return FromName<KeyCode>(kKeyNames, name); }
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return FromName<GamepadButton>(kPadButtonNames, name);
}
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    return FromName<GamepadAxis>(kPadAxisNames, name);
}

}  // namespace engine
