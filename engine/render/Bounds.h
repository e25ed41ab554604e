/*
 * Stores a box as centre and half size, deriving its corners on demand and going back through
 * FromMinMax when it grows.
 */
#pragma once
// An axis-aligned box: centre and half size.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    // A default box is a point at the origin, not an empty box, so growing it by (2, 0, 0) gives
    // centre (1, 0, 0) and extents (1, 0, 0).
    void Encapsulate(Vector3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    // Points on the faces count as inside.
    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    // The box around this box carried through `m` (rotation and scale included).
    Bounds Transformed(const Matrix4& m) const {
        const Vector3 c = Vector3(m * Vector4(center, 1.0f));
        Vector3 e{0, 0, 0};
        // m[j][i] is column j, row i. Absolute values add up the furthest reach of every axis:
        // extents (2, 1, 0) turned 90 degrees about z become (1, 2, 0).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
        return {c, e};
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
