#pragma once
// The bounds Bullet's getAabb gives for the shapes met on every step, worked
// out inline: the same products and sums in the same order (the headers'
// btTransformAabb, btMatrix3x3::absolute, btVector3::dot3), so the same bits,
// without the virtual call or the temporaries.
// Only the physics sources include this header.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransform.h>

#include <cstring>

namespace engine::detail {

// Half extents he placed by the basis of t: centre -/+ he . |row i|.
[[gnu::always_inline]] inline void PlacedAabb(btScalar hx, btScalar hy, btScalar hz, const btTransform& t,
                                              btVector3& lo, btVector3& hi) {
    const btMatrix3x3& b = t.getBasis();
    const btVector3& c = t.getOrigin();
    const btScalar e0 = hx * btFabs(b[0].x()) + hy * btFabs(b[0].y()) + hz * btFabs(b[0].z());
    const btScalar e1 = hx * btFabs(b[1].x()) + hy * btFabs(b[1].y()) + hz * btFabs(b[1].z());
    const btScalar e2 = hx * btFabs(b[2].x()) + hy * btFabs(b[2].y()) + hz * btFabs(b[2].z());
    lo.setValue(c.x() - e0, c.y() - e1, c.z() - e2);
    hi.setValue(c.x() + e0, c.y() + e1, c.z() + e2);
}

// btBoxShape::getAabb; the box keeps its margin as a plain field.
[[gnu::always_inline]] inline void BoxAabb(const btBoxShape* box, const btTransform& t, btVector3& lo, btVector3& hi) {
    const btVector3& h = box->getHalfExtentsWithoutMargin();
    const btScalar m = box->getMarginNV();
    PlacedAabb(h.x() + m, h.y() + m, h.z() + m, t, lo, hi);
}

// btCapsuleShape::getAabb, which all three capsule classes share.
[[gnu::always_inline]] inline void CapsuleAabb(const btCapsuleShape* capsule, const btTransform& t, btVector3& lo,
                                               btVector3& hi) {
    const btScalar r = capsule->getRadius();
    btScalar he[3] = {r, r, r};
    he[capsule->getUpAxis()] = r + capsule->getHalfHeight();
    PlacedAabb(he[0], he[1], he[2], t, lo, hi);
}

inline void ShapeAabb(const btCollisionShape* shape, const btTransform& t, btVector3& lo, btVector3& hi) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: BoxAabb(static_cast<const btBoxShape*>(shape), t, lo, hi); return;
        case CAPSULE_SHAPE_PROXYTYPE: CapsuleAabb(static_cast<const btCapsuleShape*>(shape), t, lo, hi); return;
        default: shape->getAabb(t, lo, hi);
    }
}

// A box's bounds in the frame whose world pose is `frame`: what
// BoxAabb(box, frame.inverse() * boxWorld) gives. For a box whose basis is
// exactly the identity (every floor chip) the product's basis is never formed: the extents read only its
// magnitudes, and inv's basis times the identity has inv's own (a basis with
// infinities or NaNs gives NaN bounds, which meet nothing, either way). Per
// axis i the sums are those of the inverse, the product's origin and
// btTransformAabb, in their order.
[[gnu::noinline]] inline void BoxAabbInFrameRotated(const btBoxShape* box, const btTransform& frame,
                                                    const btTransform& boxWorld, btVector3& lo, btVector3& hi) {
    BoxAabb(box, frame.inverse() * boxWorld, lo, hi);
}

inline void BoxAabbInFrame(const btBoxShape* box, const btTransform& frame, const btTransform& boxWorld, btVector3& lo,
                           btVector3& hi) {
    static constexpr btScalar kRows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const btMatrix3x3& bb = boxWorld.getBasis();
    if (std::memcmp(&bb[0], kRows[0], sizeof kRows[0]) != 0 || std::memcmp(&bb[1], kRows[1], sizeof kRows[1]) != 0 ||
        std::memcmp(&bb[2], kRows[2], sizeof kRows[2]) != 0) {
        BoxAabbInFrameRotated(box, frame, boxWorld, lo, hi);
        return;
    }
    const btMatrix3x3& r = frame.getBasis();
    const btScalar nx = -frame.getOrigin().x(), ny = -frame.getOrigin().y(), nz = -frame.getOrigin().z();
    const btScalar px = boxWorld.getOrigin().x(), py = boxWorld.getOrigin().y(), pz = boxWorld.getOrigin().z();
    const btVector3& h = box->getHalfExtentsWithoutMargin();
    const btScalar m = box->getMarginNV();
    const btScalar hx = h.x() + m, hy = h.y() + m, hz = h.z() + m;
    // Row i of the inverse's basis is column i of the frame's.
    const auto axis = [&](btScalar c0, btScalar c1, btScalar c2, btScalar& l, btScalar& u) {
        const btScalar origin = c0 * nx + c1 * ny + c2 * nz;
        const btScalar centre = (px * c0 + py * c1 + pz * c2) + origin;
        const btScalar extent = hx * btFabs(c0) + hy * btFabs(c1) + hz * btFabs(c2);
        l = centre - extent;
        u = centre + extent;
    };
    btScalar l0, l1, l2, u0, u1, u2;
    axis(r[0].x(), r[1].x(), r[2].x(), l0, u0);
    axis(r[0].y(), r[1].y(), r[2].y(), l1, u1);
    axis(r[0].z(), r[1].z(), r[2].z(), l2, u2);
    lo.setValue(l0, l1, l2);
    hi.setValue(u0, u1, u2);
}

}  // namespace engine::detail
