/*
 * Computes the offsets that punches and shakes add to a value. A punch is a plain formula of
 * progress and keeps no state. A shake is rolled once by BuildShake into a key list the caller
 * holds, and SampleKeys then reads that list without drawing further random numbers.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr float TwoPi = 6.28318530717959f;

// A uniform height z together with a uniform yaw spreads directions evenly over the unit sphere.
Vector3 RandomDirection() {
    const float yaw = Random::Range(0.0f, 360.0f) * math::Deg2Rad;
    const float z = Random::Range(-1.0f, 1.0f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(yaw), r * std::sin(yaw), z};
}
}  // namespace

Vector3 TweenShapes::Punch(Vector3 punch, float t, float oscillations, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) return {0, 0, 0};
    // At least half an oscillation is kept, which is one swing out and back. With 2 oscillations
    // and elasticity 0.5, t = 0.125 gives 0.875 of the punch and t = 0.375 gives -0.3125.
    float s = std::sin(TwoPi * std::max(oscillations, 0.5f) * t);
    if (s < 0.0f) s *= math::Clamp01(elasticity);
    return punch * (s * (1.0f - t));
}

void TweenShapes::BuildShake(std::vector<Vector3>& keys, Vector3 strength, float duration, int vibrato,
                             float randomness, bool fadeOut) {
    keys.clear();
    // Vibrato 10 over 0.5 seconds makes 5 inner keys, 7 with the zero ends.
    const int inner =
        std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f)));
    randomness = math::Clamp(randomness, 0.0f, 180.0f);
    keys.push_back({0, 0, 0});
    Vector3 dir = RandomDirection();
    for (int i = 0; i < inner; ++i) {
        if (i > 0) {
            // Turn the opposite of the last direction about a random perpendicular axis.
            const Vector3 back = -dir;
            Vector3 axis = glm::cross(back, RandomDirection());
            // Nearly parallel vectors give no usable axis, so a world axis well away from back is
            // crossed instead.
            if (glm::length(axis) < 1e-4f)
                axis = glm::cross(back, std::fabs(back.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0});
            const float angle = Random::Range(-randomness, randomness);
            dir = math::Normalize(math::AngleAxis(angle, axis) * back);
            if (glm::length(dir) < 0.5f) dir = back;
        }
        const float amp = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(inner) : 1.0f;
        keys.push_back(dir * strength * amp);
    }
    keys.push_back({0, 0, 0});
}

Vector3 TweenShapes::SampleKeys(const std::vector<Vector3>& keys, float t) {
    if (keys.empty()) return {0, 0, 0};
    if (keys.size() == 1 || !(t > 0.0f)) return keys.front();
    if (t >= 1.0f) return keys.back();
    const float f = t * static_cast<float>(keys.size() - 1);
    // The cap keeps keys[i + 1] valid if f rounds up to the last index.
    const size_t i = std::min(static_cast<size_t>(f), keys.size() - 2);
    const float u = f - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * u;
}

}  // namespace engine
