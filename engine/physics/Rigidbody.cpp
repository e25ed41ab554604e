/*
 * Joins the physics world on enable, leaves it on disable or destruction, and holds what callers
 * ask for until a physics step uses it. Forces and torques add up in one sum per mode, while a
 * pose request replaces the one before. physics_ is only read here, so the guards against joining
 * or leaving twice depend on PhysicsWorld keeping it current.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (physics_) physics_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    if (Engine* e = engine(); !physics_ && e) e->System<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(this);
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    switch (mode) {
        // Two forces of 5 along y sum to 10; with mass 2 and a step of 0.02 s they add 0.1 to the
        // velocity.
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Impulse: impulse_ += f; break;
        case ForceMode::VelocityChange: velocityChange_ += f; break;
        case ForceMode::Acceleration: acceleration_ += f; break;
    }
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += t; break;
        case ForceMode::Impulse: angularImpulse_ += t; break;
        case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
        case ForceMode::Acceleration: angularAcceleration_ += t; break;
    }
}

void Rigidbody::MovePosition(Vector3 p) { movePosition_ = p; }
void Rigidbody::MoveRotation(Quaternion q) { moveRotation_ = glm::normalize(q); }

Vector3 Rigidbody::position() const { return transform()->Position(); }
Quaternion Rigidbody::rotation() const { return transform()->Rotation(); }

ENGINE_REGISTER(Rigidbody) {
    r.Field("mass", &Rigidbody::mass);
    r.Field("drag", &Rigidbody::drag);
    r.Field("angularDrag", &Rigidbody::angularDrag);
    r.Field("useGravity", &Rigidbody::useGravity);
    r.Field("isKinematic", &Rigidbody::isKinematic);
    r.Field("detectCollisions", &Rigidbody::detectCollisions);
    r.Field("constraints", &Rigidbody::constraints);
    r.CustomField("velocity", [](Rigidbody& rb, const nlohmann::json& j, std::string& err) {
        Vector3 v{};
        // A failed parse returns before SetVelocity, so the old velocity stays.
        if (!FromJson(j, v, err)) return false;
        rb.SetVelocity(v);
        return true;
    });
}

}  // namespace engine
