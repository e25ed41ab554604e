/*
 * Builds a curve from sorted keys, evaluates it by straight-line interpolation, and reads it from
 * JSON.
 */
#include "engine/render/LifetimeCurve.h"
#include "engine/core/StrCat.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "engine/core/Math.h"

namespace engine {

// Leaves at least one key, which Evaluate needs for front and back. The stable sort keeps keys of
// equal time in the order given, which makes a step.
LifetimeCurve::LifetimeCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    if (keys_.empty()) keys_.push_back({0.0f, 1.0f});
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float LifetimeCurve::Evaluate(float t) const {
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& b = keys_[i];
        // Stops at the first key at or after t. With (0.5, 1) followed by (0.5, 3), t 0.5 gives 1
        // and anything just past it starts from 3.
        if (t > b.time) continue;
        const Key& a = keys_[i - 1];
        const float span = b.time - a.time;
        // Keys (0, 2) and (1, 6) at t 0.25 give 3.
        return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
    }
    return keys_.back().value;
}

bool FromJson(const nlohmann::json& j, LifetimeCurve& v, std::string& err) {
    if (j.is_number()) {
        float c = 0;
        if (!FromJson(j, c, err)) return false;
        v = LifetimeCurve::Constant(c);
        return true;
    }
    if (!j.is_array() || j.empty()) {
        err = "expected a number or [[time, value], ...]";
        return false;
    }
    std::vector<LifetimeCurve::Key> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        // Each pair is read as a vector, x for time and y for value. The curve is assigned only
        // after every pair has been read, so an error leaves it unchanged.
        Vector2 k;
        if (!FromJson(j[i], k, err)) {
            err = StrCat("[", std::to_string(i), "]: ", err);
            return false;
        }
        keys.push_back({k.x, k.y});
    }
    v = LifetimeCurve(std::move(keys));
    return true;
}

}  // namespace engine
