#pragma once
// The bounds Bullet's getAabb gives for the shapes met on every step, worked
// out inline: the same sums in the same order, without the virtual call.
// Only the physics sources include this header.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransform.h>

namespace engine::detail {

inline void ShapeAabb(const btCollisionShape* shape, const btTransform& t, btVector3& lo, btVector3& hi) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // What btBoxShape::getAabb does; the box keeps its margin as a plain field.
            const auto* box = static_cast<const btBoxShape*>(shape);
            btTransformAabb(box->getHalfExtentsWithoutMargin(), box->getMarginNV(), t, lo, hi);
            return;
        }
        case CAPSULE_SHAPE_PROXYTYPE:
            // All three capsule classes share this one.
            static_cast<const btCapsuleShape*>(shape)->btCapsuleShape::getAabb(t, lo, hi);
            return;
        default: shape->getAabb(t, lo, hi);
    }
}

// A box's bounds in another frame, given that frame's inverse pose: what
// ShapeAabb(box, inv * boxWorld) gives. An unrotated box (every floor chip)
// needs no basis product: the extents read only the magnitudes of the
// product's basis, and those of inv's basis times the identity are inv's own.
inline void BoxAabbIn(const btBoxShape* box, const btTransform& inv, const btTransform& boxWorld, btVector3& lo,
                      btVector3& hi) {
    if (boxWorld.getBasis() == btMatrix3x3::getIdentity()) {
        const btTransform placed(inv.getBasis(), inv(boxWorld.getOrigin()));
        btTransformAabb(box->getHalfExtentsWithoutMargin(), box->getMarginNV(), placed, lo, hi);
    } else {
        btTransformAabb(box->getHalfExtentsWithoutMargin(), box->getMarginNV(), inv * boxWorld, lo, hi);
    }
}

}  // namespace engine::detail
