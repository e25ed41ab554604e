#pragma once
// The compound shape of a body whose solid colliders sit off its origin. Its
// bounds are asked for twice a step for every moving body; this is Bullet's
// own sum for them (the local bounds' centre and half extents plus the
// margin, placed by the pose), written out here where it inlines, so the
// bounds are the same bits without the calls around them.
// Only the physics sources include this header.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace engine::detail {

class BodyCompoundShape : public btCompoundShape {
public:
    BodyCompoundShape(bool tree, int initialChildCapacity) : btCompoundShape(tree, initialChildCapacity) {}
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
};

}  // namespace engine::detail
