#pragma once
// The physics world of one engine: our components over a Bullet world. It steps
// once per fixed step (exactly one Bullet step of the fixed delta, so runs are
// repeatable), keeps colliders in line with their transforms, and tells
// components about trigger and collision contacts.
//
// Contact rules, as game code may rely on them:
// - Two colliders interact only when at least one of them moves with a Rigidbody
//   (kinematic ones count): static triggers see bodies, never static colliders.
//   Solid pairs collide only when at least one body is dynamic.
// - Trigger pairs get OnTriggerEnter on the first step they overlap, OnTriggerStay
//   on every later step while they do, and OnTriggerExit on the step they part.
// - A collider that leaves the world (disabled, destroyed, its object deactivated)
//   ends its trigger contacts at once: the other side, still in the world, gets
//   OnTriggerExit with the leaving collider; the leaving side itself gets it only
//   when just the collider was disabled (its object is still alive and active).
//   Nothing is ever called on a destroyed component.
// - Messages go to every component of the collider's object and, when different,
//   of its body's object; disabled components get them too, so a component can
//   switch itself on from a contact.
// - OnCollisionEnter comes once per pair of colliders when they start touching;
//   the pair ends when the two bodies have no contact left.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // First in each phase: components' FixedUpdate sees this step's poses.
    int Order() const override { return -100; }
    void FixedStep(float dt) override;

    Vector3 Gravity() const;
    void SetGravity(Vector3 g);

    // The 32x32 layer matrix; pairs on ignored layers neither collide nor trigger.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Queries see the transforms as they are now (moved objects are synced first).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                 bool hitTriggers);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       bool hitTriggers);
    // Colliders touching or inside the sphere, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers);

    // Brings the physics world in line with transforms and component fields now.
    void SyncTransforms();

    size_t ColliderCount() const;
    size_t BodyCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    // Called by the components as they enter and leave the world. `notify` false
    // (a component going away without OnDisable) ends contacts without messages.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c, bool notify);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
