#pragma once
// Capsule against box, the pair of nearly every step: a body's capsule on the
// floor and wall chips. Bullet's general convex algorithm answers it with GJK
// iterations; here the closest points of the capsule's core segment and the
// box's core (the box less its margin) are found exactly, which is the same
// rounded-box model GJK works on, so the contact is the one GJK converges to.
// Whenever that answer is not a single point (the segment lies along a face,
// or the cores meet) the pair goes to GJK exactly as Bullet would send it.
// Only the physics sources include this header.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

class btPersistentManifold;

namespace engine::detail {

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
                        const btCollisionObjectWrapper* body1Wrap, btConvexPenetrationDepthSolver* pdSolver);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // discrete steps only
    }
    void getAllContactManifolds(btManifoldArray& manifoldArray) override;
    btPersistentManifold* Manifold() const { return manifold_; }

    // Registered for capsule-box in both orders; the pair keeps the order the
    // dispatcher gives it, as Bullet's own algorithm does.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btGjkEpaPenetrationDepthSolver pdSolver;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap) override;
    };

private:
    // What Bullet's convex-convex algorithm does for this pair.
    void Gjk(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
             const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut);

    btPersistentManifold* manifold_ = nullptr;
    btConvexPenetrationDepthSolver* pdSolver_;
};

}  // namespace engine::detail
