/*
 * Computes the world bounds of a compound shape from its local bounds, margin and pose.
 */
#include "engine/physics/BodyCompoundShape.h"

namespace engine::detail {

void BodyCompoundShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btVector3 localHalfExtents = btScalar(0.5) * (m_localAabbMax - m_localAabbMin);
    btVector3 localCenter = btScalar(0.5) * (m_localAabbMax + m_localAabbMin);
    // No children: no illegal bounds.
    if (!m_children.size()) {
        // Without children the local minimum lies above the maximum, so the half extents would
        // come out negative; zeroing leaves a box of just the margin.
        localHalfExtents.setValue(0, 0, 0);
        localCenter.setValue(0, 0, 0);
    }
    const btScalar m = btCompoundShape::getMargin();
    localHalfExtents += btVector3(m, m, m);
    const btMatrix3x3& b = t.getBasis();
    const btVector3 centre = t(localCenter);
    const btScalar hx = localHalfExtents.x(), hy = localHalfExtents.y(), hz = localHalfExtents.z();
    // Absolute matrix entries give the rotated box's reach along each world axis: half extents (2,
    // 1, 1) turned 90 degrees about z give e0 = 1 and e1 = 2.
    const btScalar e0 = hx * btFabs(b[0].x()) + hy * btFabs(b[0].y()) + hz * btFabs(b[0].z());
    const btScalar e1 = hx * btFabs(b[1].x()) + hy * btFabs(b[1].y()) + hz * btFabs(b[1].z());
    const btScalar e2 = hx * btFabs(b[2].x()) + hy * btFabs(b[2].y()) + hz * btFabs(b[2].z());
    aabbMin.setValue(centre.x() - e0, centre.y() - e1, centre.z() - e2);
    aabbMax.setValue(centre.x() + e0, centre.y() + e1, centre.z() + e2);
}

}  // namespace engine::detail
