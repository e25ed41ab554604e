#pragma once
// A body whose one solid collider sits off the body's origin is a compound of
// one child; against a box (every floor and wall chip) that pair is the most
// common of a room. Bullet's compound algorithm walks child trees and arrays
// and works out each bound twice; this one takes the same steps in the same
// order for the single child (refresh the child's points, cull by the child's
// bounds in the compound's frame, then in the world, run the child pair, drop
// it once the bounds part), so the contacts are the ones Bullet's gives.
// Compounds of several children go to Bullet's own algorithm.
// Only the physics sources include this header.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::detail {

class CapsuleBoxAlgorithm;

// Where a body's one compound child stands in the world, kept with the child's
// collider for all the pairs of a step: the body pose and child frame it was
// worked out from (compared bit for bit), the product, and the child's bounds
// there once some pair has asked for them. The world's write-back fills in
// the product it makes anyway.
struct ChildPlacement {
    btTransform body, child, world;
    btVector3 lo, hi;
    bool valid = false;
    bool bounds = false;

    // Whether body and child are exactly, bit for bit, what world was made from.
    bool Holds(const btTransform& b, const btTransform& c) const;
    void Set(const btTransform& b, const btTransform& c, const btTransform& w) {
        body = b;
        child = c;
        world = w;
        valid = true;
        bounds = false;
    }
};

// A shape's world bounds and the frame they were worked out at (compared bit
// for bit): a floor chip is met by every body that crosses it, and it stays put.
struct PlacedBounds {
    btTransform at;
    btVector3 lo, hi;
    bool valid = false;
};

class SingleChildCompoundAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SingleChildCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                 const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                                 bool swapped);
    ~SingleChildCompoundAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // discrete steps only
    }
    void getAllContactManifolds(btManifoldArray& manifoldArray) override;

    // Registered for compound against box; `swapped` when the compound is the second of the pair.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool isSwapped) { m_swapped = isSwapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap) override;
    };

private:
    void DropChild();

    btCollisionAlgorithm* child_ = nullptr;
    CapsuleBoxAlgorithm* capsuleChild_ = nullptr;  // child_, when it is the capsule-box pair
    btPersistentManifold* sharedManifold_ = nullptr;
    bool swapped_ = false;
    int revision_ = 0;  // the compound's update revision the child pair was made for
    btManifoldArray manifolds_;
};

}  // namespace engine::detail
