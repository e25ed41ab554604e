#pragma once
// A particle setting that is either one constant or a random pick between two.
// Templates write a number (constant), [min, max] or {"min": a, "max": b}.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct MinMaxValue {
    float min = 0;
    float max = 0;
    bool random = false;

    MinMaxValue() = default;
    MinMaxValue(float constant) : min(constant), max(constant) {}  // NOLINT: a plain number is the common case
    static MinMaxValue Between(float a, float b) {
        MinMaxValue v;
        v.min = a;
        v.max = b;
        v.random = true;
        return v;
    }
    float constant() const { return max; }
    // `t` is a uniform pick in 0..1, used only when random.
    float Evaluate(float t) const { return random ? min + (max - min) * t : max; }
    friend bool operator==(const MinMaxValue&, const MinMaxValue&) = default;
};

bool FromJson(const nlohmann::json& j, MinMaxValue& v, std::string& err);

}  // namespace engine
