/*
 * Forwards static calls to the physics world of the current engine. No state is kept here: the
 * world is looked up again at each call, so a change of current engine takes effect at once.
 * Arguments pass through unchanged, which leaves range checks and filtering to the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& PW() { return Engine::Current().System<PhysicsWorld>(); }
}  // namespace

Vector3 Physics::Gravity() { return PW().Gravity(); }
void Physics::SetGravity(Vector3 g) { PW().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PW().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PW().GetIgnoreLayerCollision(a, b); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                      bool hitTriggers) {
    return PW().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit, bool hitTriggers) {
    // The ray is only unpacked, so both overloads give the same answer for the same origin and
    // direction.
    return PW().Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            bool hitTriggers) {
    return PW().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    return PW().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
    return PW().OverlapSphere(center, radius, layerMask, hitTriggers);
}

// Runs the sync that also opens a physics step, without stepping, so moves made by code reach the
// world now.
void Physics::SyncTransforms() { PW().SyncTransforms(); }

}  // namespace engine
