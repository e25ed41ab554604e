// A body's compound gives the very bounds Bullet's own compound gives, bit for
// bit, for any pose and any child frame.
#include "engine/physics/BodyCompoundShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Builds Bullet's compound and ours from the same children, asks both for their bounds at the same
// poses and compares the raw bytes of each axis. The fixed seed repeats the same draws on each
// run, so the round and pose printed by a failure can be met again. The two compounds keep
// pointers to the shapes, which therefore have to outlive them.
TEST(BodyCompoundShapeTest, BoundsAreBulletsBitForBit) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    const auto frame = [&](float reach) {
        btQuaternion q(u(rng), u(rng), u(rng), u(rng));
        // A quaternion drawn almost at zero has no usable direction, and normalising it would
        // divide by a length near zero.
        if (q.length2() < 1e-6f) q = btQuaternion::getIdentity();
        return btTransform(q.normalized(), btVector3(u(rng), u(rng), u(rng)) * reach);
    };
    btCapsuleShape capsule(0.3f, 1.1f);
    btBoxShape box(btVector3(0.3f, 0.55f, 0.25f));
    for (int round = 0; round < 200; ++round) {
        const btTransform child =
            round % 3 == 0 ? btTransform(btQuaternion::getIdentity(), btVector3(0, 0.55f, 0)) : frame(0.8f);
        btCompoundShape bullet(true, 2);
        engine::detail::BodyCompoundShape ours(true, 2);
        bullet.addChildShape(child, &capsule);
        ours.addChildShape(child, &capsule);
        // Odd rounds carry two children, even rounds one. Together with the plain child of each
        // third round, six rounds cover every mix.
        if (round % 2) {
            const btTransform second = frame(0.5f);
            bullet.addChildShape(second, &box);
            ours.addChildShape(second, &box);
        }
        for (int pose = 0; pose < 10; ++pose) {
            const btTransform t = pose == 0 ? btTransform::getIdentity() : frame(100.0f);
            btVector3 bMin, bMax, oMin, oMax;
            bullet.getAabb(t, bMin, bMax);
            ours.getAabb(t, oMin, oMax);
            for (int i = 0; i < 3; ++i) {
                // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
                EXPECT_EQ(std::memcmp(&bMin[i], &oMin[i], sizeof(btScalar)), 0)
                    << round << "/" << pose << " axis " << i;
                EXPECT_EQ(std::memcmp(&bMax[i], &oMax[i], sizeof(btScalar)), 0)
                    << round << "/" << pose << " axis " << i;
            }
        }
    }
}

}  // namespace
