#pragma once
// The tints a control gives its target graphic in each state.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // kept for templates; tints apply at once
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

// {"normalColor": [r,g,b,a] | "#RRGGBBAA", "highlightedColor", "pressedColor", "disabledColor",
//  "colorMultiplier", "fadeDuration"}; keys left out keep their defaults.
bool FromJson(const nlohmann::json& j, ColorBlock& v, std::string& err);

}  // namespace engine
