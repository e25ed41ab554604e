#pragma once
// The binding table of named axes and buttons ("Horizontal", "Vertical",
// "Fire3", "Jump", "Xbutton", "Submit", "Cancel"). Read from the JSON resource
// "settings/input" (assets/settings/input.json):
//   {"axes": [{"name": "Horizontal", "negative": ["LeftArrow", "A"], "positive": ["RightArrow", "D"],
//              "padAxis": "LeftX", "padNegative": ["DPadLeft"], "padPositive": ["DPadRight"],
//              "gravity": 3, "sensitivity": 3, "dead": 0.19, "snap": true, "invert": false}],
//    "buttons": [{"name": "Fire3", "keys": ["LeftShift"], "pad": ["X"], "mouse": [2]}]}
// The built-in defaults apply when the file is missing; an entry of the file
// replaces the default of the same name, and a malformed entry is logged and
// leaves that default in place.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

struct AxisBinding {
    std::string name;
    std::vector<KeyCode> negative, positive;
    std::vector<GamepadButton> padNegative, padPositive;
    std::optional<GamepadAxis> padAxis;
    float gravity = 3;      // units per second back to 0 once the keys are released
    float sensitivity = 3;  // units per second towards the pressed direction
    float dead = 0.19f;     // gamepad dead zone
    bool snap = true;       // pressing the opposite direction starts from 0
    bool invert = false;
};

struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> pad;
    std::vector<int> mouse;  // mouse buttons 0..2
};

class InputSettings {
public:
    static constexpr const char* ResourcePath = "settings/input";

    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    static InputSettings Defaults();
    // Defaults overlaid with the entries of `text`; every problem is logged
    // with `source` and also added to `errors` when given.
    static InputSettings Parse(const std::string& text, const std::string& source,
                               std::vector<std::string>* errors = nullptr);
    // The resource at `path`, or the defaults when it does not exist.
    static InputSettings Load(const std::string& path = ResourcePath);

    const AxisBinding* FindAxis(const std::string& name) const;
    const ButtonBinding* FindButton(const std::string& name) const;
};

}  // namespace engine
