#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace detail {
struct BodyNode;
}

// How AddForce changes the velocity at the next physics step.
enum class ForceMode {
    Force = 0,           // mass-dependent, over the step: dv = F / m * dt
    Impulse = 1,         // mass-dependent, at once: dv = F / m
    VelocityChange = 2,  // dv = F
    Acceleration = 5,    // dv = F * dt
};

// Axes a body may not move or turn along (world axes). Values as templates write them.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & 0x7Eu);
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

// A simulated body. Its colliders are those on its object and on children that
// have no body of their own. Each physics step integrates forces and gravity,
// then applies our linear drag law v *= (1 - drag * dt) (a drag of 1/dt or more
// stops the body rather than reversing it), then lets the solver resolve contacts,
// and writes the pose back to the transform. Moving the transform from code
// teleports the body and keeps its velocity.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved only by its transform or MovePosition; pushes dynamic bodies, feels no forces.
    bool isKinematic = false;
    // Off: the body's colliders neither collide nor trigger; the body still moves.
    bool detectCollisions = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }
    // Radians per second about the world axes.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 w) { angularVelocity_ = w; }

    // Takes effect at the next physics step (forces added in FixedUpdate act on
    // the following step); accumulated forces are used once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic: moves there during the next step, pushing what is in the way.
    // Dynamic: teleports there at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 position() const;
    Quaternion rotation() const;
    bool IsInWorld() const { return node_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    Vector3 force_{0, 0, 0};         // ForceMode::Force, divided by mass at the step
    Vector3 acceleration_{0, 0, 0};  // ForceMode::Acceleration
    Vector3 impulse_{0, 0, 0};       // ForceMode::Impulse, divided by mass at the step
    Vector3 velocityChange_{0, 0, 0};
    Vector3 torque_{0, 0, 0};               // through the inverse inertia, over the step
    Vector3 angularImpulse_{0, 0, 0};       // through the inverse inertia, at once
    Vector3 angularAcceleration_{0, 0, 0};  // over the step
    Vector3 angularVelocityChange_{0, 0, 0};
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    PhysicsWorld* physics_ = nullptr;
    detail::BodyNode* node_ = nullptr;
};

}  // namespace engine
