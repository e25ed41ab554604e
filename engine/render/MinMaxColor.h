#pragma once
// A particle colour: one colour, or a random blend between two. Templates write
// a colour ([r, g, b, a] or "#RRGGBBAA"), [colour, colour] or {"min": c, "max": c}.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct MinMaxColor {
    Color min = Color::White();
    Color max = Color::White();
    bool random = false;

    MinMaxColor() = default;
    MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT: a plain colour is the common case
    static MinMaxColor Between(Color a, Color b) {
        MinMaxColor v;
        v.min = a;
        v.max = b;
        v.random = true;
        return v;
    }
    Color Evaluate(float t) const { return random ? Color::Lerp(min, max, t) : max; }
};

bool FromJson(const nlohmann::json& j, MinMaxColor& v, std::string& err);

}  // namespace engine
