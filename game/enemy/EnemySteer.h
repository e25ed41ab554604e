#pragma once
// The steering arithmetic every enemy controller shares: angles between
// directions, the yaw toward a point, and turning toward a yaw by a fraction of
// the remaining angle. Enemies turn only about the vertical axis.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class EnemySteer {
public:
    // The angle in degrees between two directions in 3D (0 when either is zero).
    static float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
        const double la =
            static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y + static_cast<double>(a.z) * a.z;
        const double lb =
            static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y + static_cast<double>(b.z) * b.z;
        const double l = std::sqrt(la * lb);
        if (!(l > 1e-15)) return 0;
        const double c =
            (static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z) / l;
        return static_cast<float>(std::acos(std::clamp(c, -1.0, 1.0)) * 57.29577951308232);
    }
    // The yaw (degrees) that looks from `from` toward `to`, or `fallback` when they meet.
    static float YawToward(engine::Vector3 from, engine::Vector3 to, float fallback) {
        const engine::Vector3 d = to - from;
        if (d.x == 0 && d.z == 0) return fallback;
        return std::atan2(d.x, d.z) * engine::math::Rad2Deg;
    }
    // Turns `t` toward facing `point` by the fraction `fraction` (at most 1) of the remaining turn.
    static void TurnToward(engine::Transform& t, engine::Vector3 point, float fraction) {
        const engine::Quaternion current = t.Rotation();
        const float yaw = YawToward(t.Position(), point, engine::math::EulerAngles(current).y);
        t.SetRotation(engine::math::Slerp(current, engine::math::Euler(0, yaw, 0), std::clamp(fraction, 0.0f, 1.0f)));
    }
    // The angle between `t`'s facing and the direction to `point`.
    static float AngleTo(const engine::Transform& t, engine::Vector3 point) {
        return AngleBetween(t.Forward(), point - t.Position());
    }
};
