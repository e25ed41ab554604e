#pragma once
// A particle setting that is either one constant or a random pick between two
// values: a number (MinMaxValue) or a colour (MinMaxColor). Each kind has its
// own template reader, since the two write their forms differently.
#include "engine/core/Math.h"

namespace engine {

inline float MinMaxBlend(float a, float b, float t) { return a + (b - a) * t; }
inline Color MinMaxBlend(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

template <class T>
struct MinMax {
    T min{};  // 0, or white
    T max{};
    bool random = false;

    MinMax() = default;
    MinMax(T constant) : min(constant), max(constant) {}  // NOLINT: a plain value is the common case
    static MinMax Between(T a, T b) {
        MinMax v;
        v.min = a;
        v.max = b;
        v.random = true;
        return v;
    }
    T constant() const { return max; }
    // `t` is a uniform pick in 0..1, used only when random.
    T Evaluate(float t) const { return random ? MinMaxBlend(min, max, t) : max; }
    friend bool operator==(const MinMax&, const MinMax&) = default;
};

}  // namespace engine
