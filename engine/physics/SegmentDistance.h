#pragma once
// Exact closest points of segments against boxes and segments, the core of
// capsule and sphere tests (a capsule is a segment and a radius, a sphere a
// segment of no length). Only the physics sources include this header.
#include <LinearMath/btVector3.h>

namespace engine::detail {

struct SegmentBoxClosest {
    btScalar distance2 = 0;  // squared distance from the segment to the box
    btScalar t = 0;          // the segment point p0 + t (p1 - p0) nearest the box
    // Whether that point is the only nearest one: false when a stretch of the
    // segment runs at the same distance (parallel to a face), or when it meets the box.
    bool unique = false;
};

// Segment p0-p1 against the box |x_i| <= h_i. Along the segment the distance is
// a convex piecewise quadratic whose pieces end where a coordinate crosses a
// face plane; each piece is minimised exactly.
SegmentBoxClosest ClosestSegmentBox(const btVector3& p0, const btVector3& p1, const btVector3& h);
inline btScalar SegmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& h) {
    return ClosestSegmentBox(p0, p1, h).distance2;
}

// Squared distance between the segments p0-p1 and q0-q1 (closest points of two
// segments, clamped in turn).
btScalar SegmentSegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1);

}  // namespace engine::detail
