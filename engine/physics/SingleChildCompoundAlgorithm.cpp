/*
 * Collides a compound holding one child with another shape by running a single child pair and
 * passing its contacts to the caller's result. CreateFunc chooses between this algorithm and
 * Bullet's compound one by child count when the pair is made. Each processCollision then refreshes
 * the old contacts, finds both world bounds through caches on the colliders' nodes, culls, and
 * runs the child algorithm. That child is made on first need, kept between calls and owned by this
 * object, which must give its memory back to the dispatcher.
 */
#include "engine/physics/SingleChildCompoundAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <new>

#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SameBits.h"
#include "engine/physics/ShapeBounds.h"

namespace engine::detail {

SingleChildCompoundAlgorithm::SingleChildCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                           const btCollisionObjectWrapper* body0Wrap,
                                                           const btCollisionObjectWrapper* body1Wrap, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), sharedManifold_(ci.m_manifold), swapped_(swapped) {
    const btCollisionObjectWrapper* compoundWrap = swapped_ ? body1Wrap : body0Wrap;
    // Taken here so that processCollision sees a difference only if the compound was edited after
    // the pair was made.
    revision_ = static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape())->getUpdateRevision();
}

SingleChildCompoundAlgorithm::~SingleChildCompoundAlgorithm() { DropChild(); }

// The child sits in memory from the dispatcher, so it is destroyed by an explicit destructor call
// and its block handed back, not deleted. capsuleChild_ points at the same object and has to be
// cleared with it, or the next refresh would follow a dangling pointer. With no child this does
// nothing, so the destructor can call it at any point.
void SingleChildCompoundAlgorithm::DropChild() {
    if (!child_) return;
    child_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(child_);
    child_ = nullptr;
    capsuleChild_ = nullptr;
}

// `valid` is tested first because btTransform's default constructor leaves its numbers unset. The
// compare has no tolerance: the smallest movement counts as a miss and has the product worked out
// again.
bool ChildPlacement::Holds(const btTransform& b, const btTransform& c) const {
    return valid && SameBits(b, body) && SameBits(c, child);
}

// The manifolds are reached through the child alone, so before the first contact run, or after
// DropChild, nothing is added.
void SingleChildCompoundAlgorithm::getAllContactManifolds(btManifoldArray& manifoldArray) {
    if (child_) child_->getAllContactManifolds(manifoldArray);
}

// The choice is made once for the life of the pair, from the child count at this moment;
// processCollision checks the count again for itself.
btCollisionAlgorithm*
SingleChildCompoundAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                   const btCollisionObjectWrapper* body0Wrap,
                                                                   const btCollisionObjectWrapper* body1Wrap) {
    const btCollisionObjectWrapper* compoundWrap = m_swapped ? body1Wrap : body0Wrap;
    const auto* compound = static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape());
    if (compound->getNumChildShapes() == 1) {
        // Both branches build in place in a block from the dispatcher, sized for the class being
        // made. Whoever ends the pair calls the destructor and then freeCollisionAlgorithm, as
        // DropChild does for the child.
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SingleChildCompoundAlgorithm));
        return new (mem) SingleChildCompoundAlgorithm(ci, body0Wrap, body1Wrap, m_swapped);
    }
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btCompoundCollisionAlgorithm));
    return new (mem) btCompoundCollisionAlgorithm(ci, body0Wrap, body1Wrap, m_swapped);
}

void SingleChildCompoundAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                                    const btCollisionObjectWrapper* body1Wrap,
                                                    const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    const btCollisionObjectWrapper* compoundWrap = swapped_ ? body1Wrap : body0Wrap;
    const btCollisionObjectWrapper* otherWrap = swapped_ ? body0Wrap : body1Wrap;
    const auto* compound = static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape());
    // A child moved within its body: the pair starts over, as Bullet's does.
    if (compound->getUpdateRevision() != revision_) {
        DropChild();
        revision_ = compound->getUpdateRevision();
    }
    // The count may have changed since CreateFunc looked; with any count but one, no contacts are
    // produced here.
    if (compound->getNumChildShapes() != 1) return;

    // The child's points first follow the bodies as they now stand.
    if (capsuleChild_) {
        // refreshContactPoints works on whichever manifold the result holds, so the manifold is
        // lent for the call and taken out again before the child runs. Knowing the concrete type
        // gives its one manifold directly, without filling an array.
        if (btPersistentManifold* m = capsuleChild_->Manifold(); m && m->getNumContacts()) {
            resultOut->setPersistentManifold(m);
            resultOut->refreshContactPoints();
            resultOut->setPersistentManifold(nullptr);
        }
    } else if (child_) {
        // resize(0) keeps the array's storage, so the member can be refilled on each call without
        // a new allocation. It is emptied again after the loop so that no manifold pointers linger
        // in it between calls.
        manifolds_.resize(0);
        child_->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m) {
            if (!manifolds_[m]->getNumContacts()) continue;
            resultOut->setPersistentManifold(manifolds_[m]);
            resultOut->refreshContactPoints();
            resultOut->setPersistentManifold(nullptr);
        }
        manifolds_.resize(0);
    }

    const btCollisionShape* childShape = compound->getChildShape(0);
    const btCollisionShape* otherShape = otherWrap->getCollisionShape();
    const btTransform& bodyTrans = compoundWrap->getWorldTransform();
    const btTransform& childTrans = compound->getChildTransform(0);
    const btScalar threshold = resultOut->m_closestPointDistanceThreshold;
    const btVector3 extend(threshold, threshold, threshold);

    // The child's place and bounds, shared by all the pairs of its body this step.
    ChildPlacement scratch;
    // A shape with no node uses the local scratch, which starts invalid, so its placement and
    // bounds are worked out on every call.
    auto* node = static_cast<ColliderNode*>(childShape->getUserPointer());
    ChildPlacement& placed = node ? node->placement : scratch;
    // Set also clears `bounds`, so a new pose can never be paired with the box of the old one. The
    // two flags are separate because the product may already be in place while no pair has yet
    // needed the box.
    if (!placed.Holds(bodyTrans, childTrans)) placed.Set(bodyTrans, childTrans, bodyTrans * childTrans);
    if (!placed.bounds) {
        ShapeAabb(childShape, placed.world, placed.lo, placed.hi);
        placed.bounds = true;
    }
    const btTransform& childWorld = placed.world;
    const btVector3 childMin = placed.lo, childMax = placed.hi;
    btVector3 otherMin, otherMax;
    if (auto* otherNode = static_cast<ColliderNode*>(otherShape->getUserPointer())) {
        // The same scheme for the other shape, keyed by its world transform alone. A resting box
        // computes its bounds once, and later pairs that meet it read them back.
        PlacedBounds& b = otherNode->worldBounds;
        if (!b.valid || !SameBits(b.at, otherWrap->getWorldTransform())) {
            b.at = otherWrap->getWorldTransform();
            ShapeAabb(otherShape, b.at, b.lo, b.hi);
            b.valid = true;
        }
        otherMin = b.lo;
        otherMax = b.hi;
    } else {
        ShapeAabb(otherShape, otherWrap->getWorldTransform(), otherMin, otherMax);
    }

    // The child's bounds first, then the cull by the compound's own tree (the
    // other's bounds in the compound's frame): the pair needs both, and the
    // first is the cheaper one to fail.
    const btShapePairCallback allowed = gCompoundChildShapePairCallback;
    // The threshold widens the child's box on every side: at 0.1, boxes 0.08 apart still pass. A
    // null callback allows the pair. When the callback is ChildPairAllowed it is called by name
    // instead of through the pointer, with the same answer.
    bool reached = TestAabbAgainstAabb2(childMin - extend, childMax + extend, otherMin, otherMax) &&
                   (!allowed || (allowed == &ChildPairAllowed ? ChildPairAllowed(otherShape, childShape)
                                                              : allowed(otherShape, childShape)));
    if (reached) {
        // With one child the root of the tree is that child's leaf, so testing the root's volume
        // replaces a walk. A compound built without a tree skips this test, while a tree without a
        // root fails it.
        if (const btDbvt* tree = compound->getDynamicAabbTree()) {
            btVector3 localMin, localMax;
            if (otherShape->getShapeType() == BOX_SHAPE_PROXYTYPE)
                BoxAabbInFrame(static_cast<const btBoxShape*>(otherShape), bodyTrans, otherWrap->getWorldTransform(),
                               localMin, localMax);
            else otherShape->getAabb(bodyTrans.inverse() * otherWrap->getWorldTransform(), localMin, localMax);
            localMin -= extend;
            localMax += extend;
            const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(localMin, localMax);
            reached = tree->m_root && Intersect(tree->m_root->volume, bounds);
        }
    }

    if (reached) {
        btTransform preTransform = childTrans;
        if (compoundWrap->m_preTransform) preTransform = preTransform * *compoundWrap->m_preTransform;
        // This wrapper lives on the stack with the compound's wrapper as its parent, so nothing
        // may hold on to it after this call returns.
        btCollisionObjectWrapper childWrap(compoundWrap, childShape, compoundWrap->getCollisionObject(), childWorld,
                                           preTransform, -1, 0);
        btCollisionAlgorithm* algo = nullptr;
        // A positive threshold means a distance query. It gets a temporary algorithm with no
        // manifold, destroyed below, so the lasting child and its contacts are not disturbed. With
        // a threshold of zero the kept child is used, and made here if there is none.
        const bool closestOnly = threshold > 0;
        if (closestOnly) {
            algo = m_dispatcher->findAlgorithm(&childWrap, otherWrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        } else {
            if (!child_) {
                child_ =
                    m_dispatcher->findAlgorithm(&childWrap, otherWrap, sharedManifold_, BT_CONTACT_POINT_ALGORITHMS);
                // Null for any other kind of child, which sends the next call's refresh down the
                // general path.
                capsuleChild_ = dynamic_cast<CapsuleBoxAlgorithm*>(child_);
            }
            algo = child_;
        }
        // The side is found by comparing collision objects and not from swapped_, because the
        // result keeps its own order of bodies.
        const bool first = resultOut->getBody0Internal() == compoundWrap->getCollisionObject();
        const btCollisionObjectWrapper* saved = first ? resultOut->getBody0Wrap() : resultOut->getBody1Wrap();
        if (first) {
            resultOut->setBody0Wrap(&childWrap);
            // Index 0 names the single child to whoever reads the contact's shape identifiers.
            resultOut->setShapeIdentifiersA(-1, 0);
        } else {
            resultOut->setBody1Wrap(&childWrap);
            resultOut->setShapeIdentifiersB(-1, 0);
        }
        algo->processCollision(&childWrap, otherWrap, dispatchInfo, resultOut);
        // The caller goes on using the result, so its own wrapper must be put back before
        // childWrap goes out of scope.
        if (first) resultOut->setBody0Wrap(saved);
        else resultOut->setBody1Wrap(saved);
        if (closestOnly) {
            algo->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(algo);
        }
    }

    // Bounds apart: the child pair and its points go.
    if (child_ && !TestAabbAgainstAabb2(childMin, childMax, otherMin, otherMax)) DropChild();
}

}  // namespace engine::detail
