// The exact capsule-box contact against the general GJK one it stands in for:
// the same contact (distance, normal, point) wherever the answer is one point,
// and GJK's very contact where it is not.
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>

namespace {

using engine::detail::CapsuleBoxAlgorithm;

// Runs the same capsule and box through two dispatchers, one with Bullet's algorithms and one with
// ours for this pair, and compares the first contact each reports. Collide makes a new algorithm
// for each call, so no contact carries over from one pose to the next, and an empty optional means
// no contact. The tests place the bodies, collide them in both dispatchers, then compare within
// tolerances where the contact is a single point and exactly where it is not.
struct Contact {
    // Negative when the shapes overlap, positive across a gap.
    btScalar distance;
    // The normal points from the second object towards the first, so onA is onB plus normal times
    // distance.
    btVector3 normal, onA, onB;
};

// One dispatcher with Bullet's own algorithms, one with ours for capsule-box.
struct Pair {
    // Declared first because members are built in order and both dispatchers take its address.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher bullet{&config};
    btCollisionDispatcher ours{&config};
    CapsuleBoxAlgorithm::CreateFunc capsuleBox;
    Pair() {
        // The dispatcher looks an algorithm up by the ordered pair of shape types, so each order
        // needs its own entry. With one missing, that order would quietly run Bullet's algorithm
        // and the comparison would prove nothing.
        ours.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
        ours.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &capsuleBox);
    }

    // The first contact of a fresh pair, the capsule first or second in the pair.
    static std::optional<Contact> Collide(btCollisionDispatcher& d, btCollisionObject& a, btCollisionObject& b) {
        btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
        btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
        // The query type selects the table that registerCollisionCreateFunc fills. No manifold is
        // handed in, so the contacts are fetched from the algorithm afterwards.
        btCollisionAlgorithm* algo = d.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        btManifoldResult result(&wa, &wb);
        btDispatcherInfo info;
        algo->processCollision(&wa, &wb, info, &result);
        btManifoldArray manifolds;
        algo->getAllContactManifolds(manifolds);
        std::optional<Contact> out;
        // A manifold can be there and still hold no point, so both counts are checked.
        if (manifolds.size() > 0 && manifolds[0]->getNumContacts() > 0) {
            const btManifoldPoint& p = manifolds[0]->getContactPoint(0);
            // Copied by value, because the point lives in a manifold that may go with the
            // algorithm.
            out = Contact{p.getDistance(), p.m_normalWorldOnB, p.getPositionWorldOnA(), p.getPositionWorldOnB()};
        }
        // The algorithm was built in memory taken from the dispatcher, so it is destroyed by hand
        // first and its memory then given back; a plain delete would not fit.
        algo->~btCollisionAlgorithm();
        d.freeCollisionAlgorithm(algo);
        return out;
    }
};

struct Bodies {
    // Bullet's height is the distance between the cap centres, so this capsule reaches 0.5 + 0.3 =
    // 0.8 from its middle.
    btCapsuleShape capsule{0.3f, 1.0f};
    btBoxShape box{btVector3(1.25f, 0.25f, 1.25f)};
    btCollisionObject cap, chip;
    Bodies() {
        // A box's margin lies inside its half extents, so the top face stays at 0.25.
        box.setMargin(0.04f);
        cap.setCollisionShape(&capsule);
        chip.setCollisionShape(&box);
    }
};

// Two empty results count as the same. The ASSERT leaves only this helper, so a caller that loops
// has to look for the failure itself.
void ExpectSame(const std::optional<Contact>& gjk, const std::optional<Contact>& ours, const char* what) {
    ASSERT_EQ(gjk.has_value(), ours.has_value()) << what;
    if (!gjk) return;
    EXPECT_NEAR(gjk->distance, ours->distance, 2e-4) << what;
    // A dot product of 0.9999 allows the normals to differ by about 0.8 degrees.
    EXPECT_GT(gjk->normal.dot(ours->normal), 0.9999) << what;
    EXPECT_LT((gjk->onB - ours->onB).length(), 2e-3) << what;
    EXPECT_LT((gjk->onA - ours->onA).length(), 2e-3) << what;
}

TEST(CapsuleBoxAlgorithmTest, MatchesGjkOverManyPosesInBothOrders) {
    Pair pair;
    Bodies b;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    int contacts = 0, exact = 0;
    // At height 0.25 + 0.8 an upright capsule just touches the top face, and the jitter makes that
    // a gap or an overlap of up to 0.02. Positions run to 1.5 while the box ends at 1.25, so some
    // capsules hang over an edge.
    for (int i = 0; i < 2000; ++i) {
        // Upright-ish capsules standing on, beside and over the chip's edges and corners.
        const btVector3 pos(u(rng) * 1.5f, 0.25f + 0.8f + u(rng) * 0.02f, u(rng) * 1.5f);
        btQuaternion tilt(btVector3(u(rng), 0, u(rng)).normalized(), u(rng) * 0.2f);
        b.cap.setWorldTransform(btTransform(tilt, pos));
        b.chip.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), u(rng) * 0.3f), btVector3(0, 0, 0)));
        const auto gjk = Pair::Collide(pair.bullet, b.cap, b.chip);
        const auto ours = Pair::Collide(pair.ours, b.cap, b.chip);
        ExpectSame(gjk, ours, "capsule first");
        // Each order is compared with the same order, since swapping the objects turns the normal
        // round and swaps the two points.
        ExpectSame(Pair::Collide(pair.bullet, b.chip, b.cap), Pair::Collide(pair.ours, b.chip, b.cap), "box first");
        if (gjk) ++contacts;
        // A contact handed on to GJK would match it to the last bit, so any difference shows that
        // the exact path answered. Exact answers that happen to match are left out, which makes
        // this a lower bound.
        if (gjk && ours && gjk->onB != ours->onB) ++exact;
        if (HasFailure()) return;
    }
    EXPECT_GT(contacts, 1000);  // the poses mostly touch
    EXPECT_GT(exact, 500);      // and mostly were answered exactly, not handed to GJK
}

TEST(CapsuleBoxAlgorithmTest, LyingAlongAFaceOrSunkInItIsGjksOwnContact) {
    Pair pair;
    Bodies b;
    struct Case {
        const char* name;
        btTransform pose;
    };
    // Bullet's capsule runs along y; a quarter turn about z lays it along x.
    const btQuaternion flat(btVector3(0, 0, 1), SIMD_HALF_PI);
    // The first two poses have a whole stretch of equally near points: against the side, the core
    // runs from y -0.2 to 0.8 and faces the box up to 0.25. In the third the core's lower end is
    // at y 0, inside the box, so there is no outside gap to measure a normal from.
    const Case cases[] = {
        {"lying on the top face", btTransform(flat, btVector3(0.2f, 0.25f + 0.3f, 0.1f))},
        {"upright against a side", btTransform(btQuaternion::getIdentity(), btVector3(1.25f + 0.31f, 0.3f, 0))},
        {"core sunk into the box", btTransform(btQuaternion::getIdentity(), btVector3(0.1f, 0.5f, 0.2f))},
    };
    for (const Case& c : cases) {
        b.cap.setWorldTransform(c.pose);
        b.chip.setWorldTransform(btTransform::getIdentity());
        const auto gjk = Pair::Collide(pair.bullet, b.cap, b.chip);
        const auto ours = Pair::Collide(pair.ours, b.cap, b.chip);
        ASSERT_TRUE(gjk.has_value()) << c.name;
        ASSERT_TRUE(ours.has_value()) << c.name;
        EXPECT_EQ(gjk->distance, ours->distance) << c.name;
        EXPECT_EQ(gjk->normal, ours->normal) << c.name;
        EXPECT_EQ(gjk->onB, ours->onB) << c.name;
    }
}

TEST(CapsuleBoxAlgorithmTest, FarApartMakesNoContact) {
    Pair pair;
    Bodies b;
    // The capsule's lowest point is at 2.0 - 0.8 = 1.2, which leaves 0.95 of air above the box.
    b.cap.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 2.0f, 0)));
    b.chip.setWorldTransform(btTransform::getIdentity());
    EXPECT_FALSE(Pair::Collide(pair.bullet, b.cap, b.chip).has_value());
    EXPECT_FALSE(Pair::Collide(pair.ours, b.cap, b.chip).has_value());
}

}  // namespace
