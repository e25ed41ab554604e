#include "engine/physics/SegmentDistance.h"

#include <LinearMath/btMinMax.h>

#include <algorithm>

namespace engine::detail {

namespace {

// One axis of a piece: whether its middle lies beyond a face, and the sums
// the piece's minimum is read from.
[[gnu::always_inline]] inline void Beyond(btScalar mid, btScalar h, btScalar d, btScalar p0, bool& outside,
                                          btScalar& bound, btScalar& num, btScalar& den) {
    bound = 0;
    outside = false;
    if (mid > h) bound = h, outside = true;
    else if (mid < -h) bound = -h, outside = true;
    if (!outside) return;
    num += d * (bound - p0);
    den += d * d;
}

[[gnu::always_inline]] inline void Crossings(btScalar d, btScalar h, btScalar p0, btScalar* ts, int& n) {
    if (d == 0) return;
    for (btScalar bound : {-h, h}) {
        const btScalar t = (bound - p0) / d;
        if (t > 0 && t < 1) ts[n++] = t;
    }
}

}  // namespace

SegmentBoxClosest ClosestSegmentBox(const btVector3& p0, const btVector3& p1, const btVector3& h) {
    const btVector3 d = p1 - p0;
    btScalar ts[8] = {0, 1};
    int n = 2;
    Crossings(d.x(), h.x(), p0.x(), ts, n);
    Crossings(d.y(), h.y(), p0.y(), ts, n);
    Crossings(d.z(), h.z(), p0.z(), ts, n);
    // At most eight: insertion sort. The two ends alone are in order already.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
    SegmentBoxClosest out;
    out.distance2 = BT_LARGE_FLOAT;
    // A piece whose quadratic bends less than this (relative to the segment's
    // squared length) counts as flat: its nearest point is not well defined.
    const btScalar flat = btScalar(1e-4) * d.length2();
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar ta = ts[k], tb = ts[k + 1];
        const btVector3 mid = p0 + d * ((ta + tb) * btScalar(0.5));
        btScalar bx, by, bz;
        bool ox, oy, oz;
        btScalar num = 0, den = 0;
        Beyond(mid.x(), h.x(), d.x(), p0.x(), ox, bx, num, den);
        Beyond(mid.y(), h.y(), d.y(), p0.y(), oy, by, num, den);
        Beyond(mid.z(), h.z(), d.z(), p0.z(), oz, bz, num, den);
        const btScalar t = den > 0 ? btClamped(num / den, ta, tb) : ta;
        btScalar f = 0;
        if (ox) {
            const btScalar e = p0.x() + d.x() * t - bx;
            f += e * e;
        }
        if (oy) {
            const btScalar e = p0.y() + d.y() * t - by;
            f += e * e;
        }
        if (oz) {
            const btScalar e = p0.z() + d.z() * t - bz;
            f += e * e;
        }
        if (f < out.distance2) {
            out.distance2 = f;
            out.t = t;
            out.unique = f > 0 && den > flat;
        } else if (f == out.distance2) {
            out.unique = false;  // two pieces as near: the nearest point may run across them
        }
    }
    return out;
}

btScalar SegmentSegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    const btScalar eps = btScalar(1e-12);
    if (a <= eps && e <= eps) return r.length2();
    if (a <= eps) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= eps) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            s = denom > eps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

}  // namespace engine::detail
