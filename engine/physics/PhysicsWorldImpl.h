#pragma once
// Inside of PhysicsWorld: the Bullet objects behind our components. Only the
// physics sources include this header; nothing else sees Bullet types.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SingleChildCompoundAlgorithm.h"

namespace engine::detail {

struct BodyNode;

// What a btCollisionObject's user index says its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// One collider in the world. A static collider and a trigger on a body each own
// a collision object; a solid collider on a body is a child of the body's
// compound shape instead. It watches its collider's transform, so that a static
// collider nobody moves costs the sync only a look at its fields.
struct ColliderNode final : TransformWatcher {
    PhysicsWorld::Impl* owner = nullptr;
    Collider* collider = nullptr;
    uint64_t id = 0;  // order of joining the world; orders pairs and results
    BodyNode* body = nullptr;
    bool rehome = true;      // the body it moves with must be worked out again
    bool needsPlace = true;  // its Bullet presence must be (re)made
    bool built = false;
    bool dirty = true;  // its transform or layer changed, or one of the flags above was set, since the last sync
    size_t slot = 0;    // place in the world's collider list
    size_t dirtySlot = SIZE_MAX;  // place in the world's dirty list
    size_t probeSlot = SIZE_MAX;  // place in the world's static probes
    int probeKind = 0;            // which collider class it is, for the probes

    // What the Bullet shape and placement were made from.
    ColliderShape shape;
    Vector3 scale{1, 1, 1};
    Vector3 center{0, 0, 0};
    bool trigger = false;
    int layer = 0;
    float friction = 0.6f;
    float bounciness = 0.0f;

    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // static collider or a body's trigger
    bool objectInWorld = false;
    bool proxyOnly = false;                          // in the broad phase only (a static collider's object)
    int childIndex = -1;                             // place in the body's compound
    btTransform local = btTransform::getIdentity();  // collider frame in the body frame
    btTransform world = btTransform::getIdentity();  // collider frame in the world
    uint64_t version = 0;                            // transform version last seen
    uint64_t seenEdits = 0;                          // collider settings edits when last synced
    ChildPlacement placement;                        // as a compound child, for the narrow phase
    PlacedBounds worldBounds;                        // as the other shape of a compound pair

    void TransformChanged() override;
};

// What the sync compares a settled static collider against each step: the
// collider's own fields as they were built, kept together so that the look
// costs one read of the collider and nothing else.
struct StaticProbe {
    enum Kind : int { kOther = 0, kBox, kSphere, kCapsule };
    Collider* collider = nullptr;
    ColliderNode* node = nullptr;
    int kind = kOther;
    bool trigger = false;
    float friction = 0, bounciness = 0;
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};  // box
    float radius = 0;       // sphere and capsule
    float height = 0;       // capsule
    int direction = 0;      // capsule
};

struct BodyNode {
    PhysicsWorld::Impl* owner = nullptr;
    Rigidbody* rb = nullptr;
    uint64_t id = 0;
    btEmptyShape emptyShape;  // a body without solid colliders still falls
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderNode*> colliders;  // attached, in id order
    std::vector<ColliderNode*> solids;     // compound children, in child order
    bool inWorld = false;
    bool dirty = true;  // compound, mass or filtering must be rebuilt
    bool aabbDirty = false;
    bool direct = false;  // one solid collider at the body's origin: its shape is the body's shape
    // Kinematic with no solid collider: kept out of Bullet, where its empty shape
    // would only cost broad-phase work; its triggers are objects of their own.
    bool loose = false;

    // What the Bullet body was built from.
    bool kinematic = false;
    float mass = 1.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool detect = true;
    uint32_t layers = 0;  // layers of the solid colliders

    uint64_t version = 0;
    btVector3 preVelocity{0, 0, 0};  // velocity going into the step, for impact speeds
    btTransform prePose = btTransform::getIdentity();
    bool writeTransform = false;  // a kinematic MovePosition to write back after the step
    // The rotation last written back and the basis it was read from: most
    // bodies turn seldom, and reading a quaternion off a basis is not cheap.
    btMatrix3x3 writtenBasis = btMatrix3x3::getIdentity();
    Quaternion writtenRotation = math::Identity();
    bool writtenKnown = false;

    Quaternion RotationOf(const btMatrix3x3& basis);
};

using PairKey = std::pair<uint64_t, uint64_t>;  // lower id first

inline PairKey MakeKey(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

inline btQuaternion ToBtRotation(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
btTransform ToBt(Vector3 p, Quaternion q);
inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) {
    return Vector3{static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
Quaternion FromBt(const btQuaternion& q);

}  // namespace engine::detail

namespace engine {

struct PhysicsWorld::Impl {
    using ColliderNode = detail::ColliderNode;
    using BodyNode = detail::BodyNode;
    using PairKey = detail::PairKey;

    // Only solid pairs reach Bullet's narrow phase; triggers are tested by us.
    struct Dispatcher : btCollisionDispatcher {
        Impl* impl;
        Dispatcher(Impl* i, btCollisionConfiguration* c) : btCollisionDispatcher(c), impl(i) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    };
    struct PairFilter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    // The summary of one collision object that pair filtering needs.
    struct ObjectView {
        ColliderNode* collider = nullptr;  // static collider or body trigger
        BodyNode* body = nullptr;          // the body it moves with
        bool bodyObject = false;           // the body's own object (its solid colliders)
        bool trigger = false;
        uint32_t layers = 0;
    };
    struct TriggerPair {
        Ref<Collider> low, high;  // by node id
        bool lowEntered = false, highEntered = false;
    };
    struct CollisionPair {
        ColliderNode* low = nullptr;  // pairs go before their nodes do
        ColliderNode* high = nullptr;
    };

    // Scan records, kept between steps so their storage is reused.
    struct TriggerHit {
        PairKey key;
        ColliderNode* low;
        ColliderNode* high;
    };
    struct RawPoint {
        btVector3 onLow, onHigh, normalToLow;
        btScalar distance;
    };
    struct ContactHit {
        PairKey key;
        size_t order;  // keeps Bullet's point order within a pair
        ColliderNode* low;
        ColliderNode* high;
        RawPoint point;
    };
    // One box pair's GJK answer and everything it was worked out from.
    struct GjkRecord {
        uint64_t idA, idB;  // node ids, in the order the pair was asked
        btTransform worldA, worldB;
        btVector3 coreA, coreB;
        btScalar marginA, marginB;
        bool overlaps;
        static bool Before(const GjkRecord& x, const GjkRecord& y) {
            return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
        }
        bool SameInput(const GjkRecord& o) const {
            return worldA == o.worldA && worldB == o.worldB && coreA == o.coreA && coreB == o.coreB &&
                   marginA == o.marginA && marginB == o.marginB;
        }
    };
    struct ContactRef {
        PairKey key;
        size_t order;
    };
    struct TriggerEvent {
        int hook;
        PairKey key;
        Ref<Collider> low, high;
        bool lowEntered, highEntered;  // exits: which sides had heard the enter
    };
    struct CollisionEvent {
        PairKey key;
        Ref<Collider> low, high;
        btVector3 lowVelocity, highVelocity;
        std::vector<RawPoint> points;
    };

    explicit Impl(PhysicsWorld* owner);
    ~Impl();

    // Registration.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c, bool notify);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);

    // Sync and step. A light sync (for queries) looks only at transforms.
    void Sync(bool light = false);
    // Brings the node to the sync's attention.
    void MarkDirty(ColliderNode* n);
    void SyncNode(ColliderNode* n);
    void Probe(ColliderNode* n);
    void Unprobe(ColliderNode* n);
    bool ProbeUnchanged(const detail::StaticProbe& p) const;
    void CompactColliders();
    void Step(float dt);
    BodyNode* FindBody(Collider* c) const;
    void Unplace(ColliderNode* n);
    void Place(ColliderNode* n);
    void AddObject(ColliderNode* n);
    void RemoveObject(ColliderNode* n);
    void DetachFromBody(ColliderNode* n);
    void RebuildBody(BodyNode* b);
    void PlaceBodyPose(BodyNode* b, const btTransform& pose);
    void IntegrateVelocities(float dt);
    void WriteBack();

    // Filtering.
    ObjectView View(const btCollisionObject* o) const {
        ObjectView v;
        if (o->getUserIndex() == detail::kColliderObject) {
            v.collider = static_cast<ColliderNode*>(o->getUserPointer());
            v.body = v.collider->body;
            v.trigger = v.collider->trigger;
            v.layers = 1u << v.collider->layer;
        } else {
            v.body = static_cast<BodyNode*>(o->getUserPointer());
            v.bodyObject = true;
            v.layers = v.body->layers;
        }
        return v;
    }
    // Whether some layer of a meets some layer of b; asked for every pair, so
    // it visits only the layers a has.
    bool LayersMeet(uint32_t a, uint32_t b) const {
        for (; a; a &= a - 1)
            if (collideMask[static_cast<size_t>(__builtin_ctz(a))] & b) return true;
        return false;
    }
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

    // Contacts.
    void ScanContacts(float dt);
    bool Overlaps(const ColliderNode* a, const ColliderNode* b);
    bool StillNear(const ColliderNode* a, const ColliderNode* b);
    btCollisionObject* ObjectOf(const ColliderNode* n) const;
    ColliderNode* ChildNode(const ObjectView& v, int index) const;
    btVector3 OwnerVelocity(const ColliderNode* n) const;
    GameObject* BodyObjectOf(Collider* c) const;
    void DeliverTrigger(int hook, Collider* receiver, Collider* other);
    void DeliverCollision(Collider* receiver, const Collision& c);
    static bool StillInWorld(const Ref<Collider>& c, uint64_t id);

    // Queries.
    void NodesOf(const btCollisionObject* o, std::vector<ColliderNode*>& out) const;
    bool QueryRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers, bool all,
                  std::vector<RaycastHit>& hits);
    RaycastHit MakeHit(const ColliderNode* n, float t, Vector3 point, Vector3 normal) const;

    PhysicsWorld* owner;
    btDefaultCollisionConfiguration config;
    detail::CapsuleBoxAlgorithm::CreateFunc capsuleBox;
    detail::SingleChildCompoundAlgorithm::CreateFunc compoundBox{false};
    detail::SingleChildCompoundAlgorithm::CreateFunc boxCompound{true};
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    PairFilter filter;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> collideMask{};  // bit b of [a]: layers a and b interact
    bool refilterAll = false;
    uint64_t nextId = 1;
    // Id order; a node that leaves leaves a hole until the next sync closes them.
    std::vector<std::unique_ptr<ColliderNode>> colliders;
    size_t colliderHoles = 0;
    std::vector<ColliderNode*> dirtyStatics;  // static nodes marked dirty since the last sync (null: gone)
    std::vector<detail::StaticProbe> probes;  // settled static nodes, in no order
    size_t otherProbes = 0;                   // probes of collider classes whose settings are plain fields
    uint64_t seenEdits = 0;                   // collider settings edits when the probes were last compared
    std::vector<ColliderNode*> syncNodes;
    std::vector<std::unique_ptr<BodyNode>> bodies;  // id order
    // The bodies by the object they sit on, so that finding a collider's body
    // is a walk up its parents with one look-up a level. An object with more
    // than one body counts them, and its components decide which is first.
    struct BodiesOn {
        BodyNode* body = nullptr;
        int count = 0;
    };
    std::unordered_map<const GameObject*, BodiesOn> bodiesByObject;
    std::map<PairKey, TriggerPair> triggerPairs;
    std::map<PairKey, CollisionPair> collisionPairs;
    std::vector<const btCollisionObject*> scratchObjects;
    std::vector<ColliderNode*> scratchNodes;
    std::vector<ColliderNode*> scanSideA, scanSideB;
    std::vector<TriggerHit> scanTriggers;
    std::vector<ContactHit> scanContacts;
    std::vector<ContactHit> scanContactsSorted;
    std::vector<ContactRef> scanContactOrder;
    std::vector<GjkRecord> gjkSeen, gjkNext;  // by pair
    std::vector<TriggerEvent> scanTriggerEvents;
    std::vector<CollisionEvent> scanCollisionEvents;
};

}  // namespace engine

namespace engine::detail {

// Compound children on ignored layer pairs do not touch, even when the two
// objects as a whole may (a body can carry colliders on several layers).
// Installed as Bullet's child pair callback; the compound pairs of every step
// call it directly.
inline bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* na = static_cast<const ColliderNode*>(a->getUserPointer());
    const auto* nb = static_cast<const ColliderNode*>(b->getUserPointer());
    if (!na || !nb) return true;
    return na->owner->LayersMeet(1u << na->layer, 1u << nb->layer);
}

}  // namespace engine::detail
