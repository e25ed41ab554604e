#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the receiving object: the normal points from
// the other collider's surface towards this one.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives. The pointers are valid during the callback;
// keep Ref<T> copies to hold on to them.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, null for a static collider
    Transform* transform = nullptr;    // the other collider's transform
    std::vector<ContactPoint> contacts;
    Vector3 normal{0, 1, 0};            // mean contact normal, towards this object
    Vector3 relativeVelocity{0, 0, 0};  // the other body's velocity minus this one's, at impact

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
