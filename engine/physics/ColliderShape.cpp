/*
 * Answers ray, closest-point, overlap and bounds queries on a box, sphere or capsule in its own
 * frame, by formula rather than iteration. A capsule is treated as all points within the radius of
 * a core segment, so its queries reduce to that segment or to a cylinder and two spheres. Rays
 * need a unit direction, and their outputs are written only on a hit.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Entry of a ray into a sphere; false when the ray misses or starts inside.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    // With d of unit length, t solves t * t + 2 * b * t + cc = 0. From 5 units away, straight at a
    // radius of 1: b = -5, cc = 24, disc = 1 and t = 4.
    const Vector3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return false;
    // From outside, a positive b means the centre lies behind the ray.
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    if (t < 0.0f) t = 0.0f;
    return true;
}

Vector3 ClosestOnSegment(Vector3 p, int axis, float h) {
    Vector3 q{0, 0, 0};
    q[axis] = std::clamp(p[axis], -h, h);
    return q;
}

}  // namespace

bool ColliderShape::Raycast(Vector3 o, Vector3 d, float maxDistance, float& tOut, Vector3& nOut) const {
    switch (type) {
        case ColliderType::Box: {
            float tNear = -std::numeric_limits<float>::infinity();
            float tFar = std::numeric_limits<float>::infinity();
            int nearAxis = -1;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const float e = halfExtents[i];
                if (o[i] < -e || o[i] > e) inside = false;
                // A ray parallel to this pair of faces would divide by zero; it misses when
                // outside them, and otherwise they set no limit.
                if (d[i] == 0.0f) {
                    if (o[i] < -e || o[i] > e) return false;
                    continue;
                }
                float t0 = (-e - o[i]) / d[i];
                float t1 = (e - o[i]) / d[i];
                if (t0 > t1) std::swap(t0, t1);
                // The ray is inside the box once it has entered all three slabs, so the last entry
                // is the hit and its axis gives the face.
                if (t0 > tNear) {
                    tNear = t0;
                    nearAxis = i;
                }
                tFar = std::min(tFar, t1);
                if (tNear > tFar) return false;
            }
            if (inside || nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
            tOut = tNear;
            nOut = Vector3{0, 0, 0};
            nOut[nearAxis] = d[nearAxis] > 0 ? -1.0f : 1.0f;
            return true;
        }
        case ColliderType::Sphere: {
            float t = 0;
            if (!RaySphere(o, d, Vector3{0, 0, 0}, radius, t) || t > maxDistance) return false;
            tOut = t;
            nOut = math::Normalize(o + d * t);
            return true;
        }
        case ColliderType::Capsule: {
            const Vector3 onAxis = ClosestOnSegment(o, axis, halfSegment);
            // Checked for the whole capsule first, because a start inside one part can still be
            // outside another and would report an inner surface.
            if (glm::dot(o - onAxis, o - onAxis) <= radius * radius) return false;
            float best = std::numeric_limits<float>::infinity();
            Vector3 bestNormal{0, 0, 0};
            // The side: the infinite cylinder, kept between the cap centres.
            Vector3 op = o, dp = d;
            op[axis] = 0;
            dp[axis] = 0;
            const float a = glm::dot(dp, dp);
            // A ray along the axis never crosses the side, so only the caps can be hit.
            if (a > 1e-12f) {
                const float b = glm::dot(op, dp);
                const float c = glm::dot(op, op) - radius * radius;
                const float disc = b * b - a * c;
                // Without its axis part dp is shorter than unit length, so a stays in the formula.
                if (disc >= 0.0f) {
                    const float t = (-b - std::sqrt(disc)) / a;
                    const float along = o[axis] + d[axis] * t;
                    if (t >= 0.0f && along >= -halfSegment && along <= halfSegment) {
                        best = t;
                        Vector3 p = o + d * t;
                        p[axis] = 0;
                        bestNormal = math::Normalize(p);
                    }
                }
            }
            // The inner half of a cap sphere needs no exclusion: a ray reaching it from outside
            // has crossed the side earlier, and the smaller t wins.
            for (float sign : {-1.0f, 1.0f}) {
                Vector3 c{0, 0, 0};
                c[axis] = sign * halfSegment;
                float t = 0;
                if (RaySphere(o, d, c, radius, t) && t < best) {
                    best = t;
                    bestNormal = math::Normalize(o + d * t - c);
                }
            }
            if (best > maxDistance) return false;
            tOut = best;
            nOut = bestNormal;
            return true;
        }
    }
    return false;
}

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
    switch (type) {
        case ColliderType::Box: return glm::clamp(p, -halfExtents, halfExtents);
        case ColliderType::Sphere: {
            const float len = glm::length(p);
            // With a radius of zero or more, a point at the centre returns first, so len is not
            // zero in the division.
            return len <= radius ? p : p * (radius / len);
        }
        case ColliderType::Capsule: {
            const Vector3 q = ClosestOnSegment(p, axis, halfSegment);
            const Vector3 off = p - q;
            const float len = glm::length(off);
            return len <= radius ? p : q + off * (radius / len);
        }
    }
    return p;
}

bool ColliderShape::OverlapsSphere(Vector3 c, float r) const {
    const Vector3 q = ClosestPoint(c);
    // Touching counts as overlap, and a centre inside the solid gives distance zero.
    return glm::dot(q - c, q - c) <= r * r;
}

Vector3 ColliderShape::LocalHalfBounds() const {
    switch (type) {
        case ColliderType::Box: return halfExtents;
        case ColliderType::Sphere: return Vector3{radius, radius, radius};
        case ColliderType::Capsule: {
            Vector3 e{radius, radius, radius};
            e[axis] += halfSegment;
            return e;
        }
    }
    return halfExtents;
}

}  // namespace engine
