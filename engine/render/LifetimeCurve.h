#pragma once
// A value over a particle's life (0 at birth, 1 at death), given by keyframes
// joined by straight lines and held flat before the first and after the last.
// Templates write a number (flat) or [[time, value], ...].
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class LifetimeCurve {
public:
    struct Key {
        float time;
        float value;
    };

    LifetimeCurve() : keys_{{0.0f, 1.0f}} {}
    static LifetimeCurve Constant(float v) { return LifetimeCurve({{0.0f, v}}); }
    static LifetimeCurve Linear(float from, float to) { return LifetimeCurve({{0.0f, from}, {1.0f, to}}); }
    // Keys are sorted by time; an empty list is the flat curve 1.
    explicit LifetimeCurve(std::vector<Key> keys);

    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

bool FromJson(const nlohmann::json& j, LifetimeCurve& v, std::string& err);

}  // namespace engine
