#pragma once
// Shorthands on the current engine's physics world, as game code uses them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 2;
    // Every layer but "ignore raycast" (layer 2).
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = 3.0e38f;

    // (0, -9.81, 0) in a new engine.
    static Vector3 Gravity();
    static void SetGravity(Vector3 g);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Nearest hit within maxDistance on a collider whose object's layer is in
    // layerMask. Triggers are skipped unless hitTriggers; a ray that starts inside
    // a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, RaycastHit* hit = nullptr, bool hitTriggers = false);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        RaycastHit* hit = nullptr, bool hitTriggers = false);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, bool hitTriggers = false);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, bool hitTriggers = false);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                bool hitTriggers = false);

    static void SyncTransforms();
};

}  // namespace engine
