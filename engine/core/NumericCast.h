#pragma once
// Conversions of numbers that came from data (sheets, stage files, templates)
// to integers. A cast of NaN, an infinity or a value past the integer's range is
// undefined behaviour, so no such value may reach a plain static_cast.
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace engine {

// The value truncated toward zero, or nothing when it is NaN or does not fit I.
template <class I, class F>
std::optional<I> TruncToInt(F value) {
    static_assert(std::is_integral_v<I> && std::is_floating_point_v<F>);
    if (!std::isfinite(value)) return std::nullopt;
    const F t = std::trunc(value);
    // The limits as F: max() + 1 is a power of two and exact in every float type,
    // while max() itself may round up past the range.
    const F lo = static_cast<F>(std::numeric_limits<I>::min());
    const F hiExclusive = static_cast<F>(std::numeric_limits<I>::max() / 2 + 1) * F(2);
    if (t < lo || t >= hiExclusive) return std::nullopt;
    return static_cast<I>(t);
}

// The value truncated toward zero and held inside [lo, hi]; NaN gives `lo`.
template <class I, class F>
I TruncToIntClamped(F value, I lo = std::numeric_limits<I>::min(), I hi = std::numeric_limits<I>::max()) {
    static_assert(std::is_integral_v<I> && std::is_floating_point_v<F>);
    if (std::isnan(value)) return lo;
    if (value <= static_cast<F>(lo)) return lo;
    if (value >= static_cast<F>(hi)) return hi;
    const std::optional<I> t = TruncToInt<I>(value);
    if (!t) return value < 0 ? lo : hi;
    return *t < lo ? lo : (*t > hi ? hi : *t);
}

}  // namespace engine
