/*
 * Backs the rotation, vector and scalar helpers with glm, taking and giving degrees while glm
 * works in radians. Euler and EulerAngles are a pair and must keep the same axis order.
 * RotateTowards measures with Angle before it slerps, and the Lerp family stops at its ends
 * through Clamp01.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine::math {

Quaternion Euler(Vector3 d) {
    const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3{1, 0, 0});
    const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3{0, 1, 0});
    const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3{0, 0, 1});
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle such as -1e-6 rounds to exactly 360 in the addition above, which would
    // break the [0, 360) promise.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler() above (Y * X * Z order).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // Near straight up or down, yaw and roll turn about the same axis and only their combination
    // can be read back. Roll is set to 0 and yaw takes it all: Euler(90, 50, 20) comes back as
    // (90, 30, 0).
    if (sx >= 0.9999f || sx <= -0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    } else {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    if (glm::length(forward) < 1e-6f) return Identity();
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so +z stands in for up, and +x
    // becomes the right axis if forward lies along z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = Vector3{1, 0, 0};
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    if (glm::length(axis) < 1e-9f) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // q and -q are the same rotation, hence the fabs above. Angles under about 0.16 degrees count
    // as 0, which makes RotateTowards snap to its target.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }
float Magnitude(Vector3 v) { return glm::length(v); }
Vector3 Normalize(Vector3 v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : Vector3{0, 0, 0};
}
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float DeltaAngle(float current, float target) {
    // From 350 to 10, fmod leaves -340 and the correction below gives +20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float l = glm::length(d);
    if (l <= maxDelta || l == 0.0f) return target;
    return current + d / l * maxDelta;
}
bool Approximately(float a, float b) {
    // The tolerance is relative, about 0.001 near 1000, with a floor of 8e-6 for magnitudes below
    // 8.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

}  // namespace engine::math
