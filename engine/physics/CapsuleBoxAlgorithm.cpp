/*
 * Finds contacts between a capsule and a box by measuring from the capsule's core segment to the
 * box's core and then taking off both margins. processCollision does this in the box's frame and
 * adds at most one contact itself; when the cores nearly meet or the closest point is not unique,
 * it hands the pair to Gjk instead. Both paths write through the same manifold, which the first
 * call obtains and the destructor gives back, so contact points can persist between calls.
 */
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/SegmentDistance.h"

namespace engine::detail {

namespace {
// Cores closer than this may meet: that is GJK's and EPA's business.
constexpr btScalar kCoreGap = btScalar(0.01);
}  // namespace

// The dispatcher's pool holds its own algorithms; this one must fit in a slot.
static_assert(sizeof(CapsuleBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));

// The depth solver is kept by pointer and not freed by the destructor, so it must outlive this
// object.
CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0Wrap,
                                         const btCollisionObjectWrapper* body1Wrap,
                                         btConvexPenetrationDepthSolver* pdSolver)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), pdSolver_(pdSolver) {}

// The manifold goes back to the dispatcher that issued it; there is none if processCollision never
// ran.
CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifoldArray) {
    if (manifold_) manifoldArray.push_back(manifold_);
}

btCollisionAlgorithm*
CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                          const btCollisionObjectWrapper* body0Wrap,
                                                          const btCollisionObjectWrapper* body1Wrap) {
    // The dispatcher supplies raw memory, so the object is constructed in place and must not be
    // freed with a plain delete.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (mem) CapsuleBoxAlgorithm(ci, body0Wrap, body1Wrap, &pdSolver);
}

// General convex test for the poses the segment measure cannot settle. It reads manifold_, so
// processCollision must have obtained it and set it on resultOut first.
void CapsuleBoxAlgorithm::Gjk(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                              const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    const auto* min0 = static_cast<const btConvexShape*>(body0Wrap->getCollisionShape());
    const auto* min1 = static_cast<const btConvexShape*>(body1Wrap->getCollisionShape());
    btGjkPairDetector::ClosestPointInput input;
    btVoronoiSimplexSolver simplexSolver;
    btGjkPairDetector gjk(min0, min1, &simplexSolver, pdSolver_);
    gjk.setMinkowskiA(min0);
    gjk.setMinkowskiB(min1);
    // This is still a plain distance; the next statement squares it. Margins 0.5 and 0.04 with a
    // threshold of 0.02 and no allowance give 0.56, then 0.3136.
    input.m_maximumDistanceSquared = min0->getMargin() + min1->getMargin() + manifold_->getContactBreakingThreshold() +
                                     resultOut->m_closestPointDistanceThreshold;
    input.m_maximumDistanceSquared *= input.m_maximumDistanceSquared;
    input.m_transformA = body0Wrap->getWorldTransform();
    input.m_transformB = body1Wrap->getWorldTransform();
    gjk.getClosestPoints(input, *resultOut, dispatchInfo.m_debugDraw);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                           const btCollisionObjectWrapper* body1Wrap,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    // The bodies go in as body0 then body1, whichever is the capsule, and the contact normal below
    // has to match that order.
    if (!manifold_)
        manifold_ = m_dispatcher->getNewManifold(body0Wrap->getCollisionObject(), body1Wrap->getCollisionObject());
    resultOut->setPersistentManifold(manifold_);

    // The pair may arrive either way round. Whatever is not the capsule is cast to a box
    // unchecked, so this algorithm must only be given capsule and box pairs.
    const bool capsuleFirst = body0Wrap->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* capWrap = capsuleFirst ? body0Wrap : body1Wrap;
    const btCollisionObjectWrapper* boxWrap = capsuleFirst ? body1Wrap : body0Wrap;
    const auto* capsule = static_cast<const btCapsuleShape*>(capWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& tc = capWrap->getWorldTransform();
    const btTransform& tb = boxWrap->getWorldTransform();

    // The capsule's core segment in the box's frame, against the box's core.
    const btVector3 axis = tc.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    // In the box's frame its core is axis-aligned and centred on the origin, so the nearest core
    // point is a simple clamp.
    const btTransform toBox = tb.inverse();
    const btVector3 p0 = toBox * (tc.getOrigin() - axis);
    const btVector3 p1 = toBox * (tc.getOrigin() + axis);
    const btVector3& h = box->getHalfExtentsWithoutMargin();
    const SegmentBoxClosest near = ClosestSegmentBox(p0, p1, h);
    // When several points are equally near, one contact would not describe the touch. The gap test
    // also keeps coreDistance at about 0.01 or more, so the division that yields the normal stays
    // well defined.
    if (!near.unique || near.distance2 < kCoreGap * kCoreGap) {
        Gjk(body0Wrap, body1Wrap, dispatchInfo, resultOut);
        resultOut->refreshContactPoints();
        return;
    }
    // near.t runs from 0 at p0 to 1 at p1. With h = (1, 1, 1), a segment point (0.5, 3, 0) clamps
    // to (0.5, 1, 0), leaving a gap of (0, 2, 0).
    const btVector3 onSegment = p0 + (p1 - p0) * near.t;
    const btVector3 onBox(btClamped(onSegment.x(), -h.x(), h.x()), btClamped(onSegment.y(), -h.y(), h.y()),
                          btClamped(onSegment.z(), -h.z(), h.z()));
    const btVector3 gap = onSegment - onBox;
    const btScalar coreDistance = gap.length();
    // Neither class changes how its margin is kept, so the plain field is what
    // the virtual and the non-virtual getters both give.
    const btScalar capsuleMargin = capsule->getMarginNV();
    const btScalar boxMargin = box->getMarginNV();
    // Negative when the rounded surfaces overlap although the cores are still apart.
    const btScalar distance = coreDistance - capsuleMargin - boxMargin;
    // The same reach as GJK's: the margins, the breaking threshold and the closest-point allowance.
    const btScalar reach = capsuleMargin + boxMargin + manifold_->getContactBreakingThreshold() +
                           resultOut->m_closestPointDistanceThreshold;
    // With margins 0.5 and 0.04 and a reach of 0.56, cores 1.0 apart give distance 0.46 and a
    // contact, while cores 1.2 apart give 0.66 and none.
    if (distance < 0 || distance * distance < reach * reach) {
        const btVector3 up = gap / coreDistance;  // from the box towards the capsule, box frame
        if (capsuleFirst) {
            // B is the box: the normal points from it, the point is on its surface.
            resultOut->addContactPoint(tb.getBasis() * up, tb * (onBox + up * boxMargin), distance);
        } else {
            // Here B is the capsule, so the normal is reversed to point from it to the box, and
            // the point moves from the segment towards the box by the capsule's margin. Directions
            // take only the box's rotation, points its whole transform.
            resultOut->addContactPoint(tb.getBasis() * -up, tb * (onSegment - up * capsuleMargin), distance);
        }
    }
    // Runs even when no contact was added, so stored points that have drifted apart since earlier
    // calls are dropped.
    resultOut->refreshContactPoints();
}

}  // namespace engine::detail
