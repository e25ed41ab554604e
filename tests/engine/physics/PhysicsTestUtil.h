#pragma once
// Small scene builders shared by the physics tests. Every test frame is one
// engine step of exactly one fixed step (0.02 s).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

struct PhysicsScene : ::testing::Test {
    // Declared before the engine so that messages sent while it tears down still land.
    std::vector<std::string> events;
    int step = 0;
    Engine engine;

    World& world() { return engine.world(); }
    PhysicsWorld& physics() { return engine.System<PhysicsWorld>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }

    GameObject* Object(const std::string& name, Vector3 pos) {
        GameObject* o = world().CreateGameObject(name);
        o->transform()->SetPosition(pos);
        return o;
    }
    BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        auto* c = Object(name, pos)->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 pos, float radius, bool trigger = false) {
        auto* c = Object(name, pos)->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    // A static floor whose top face is y = 0.
    BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    Rigidbody* Body(Collider* c, bool kinematic = false) {
        auto* rb = c->gameObject()->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        return rb;
    }
};

// Records every contact message its object receives, with the fixed step it came in.
struct ContactLog : Component {
    std::vector<std::string>* events = nullptr;
    int* step = nullptr;
    std::vector<Collision> collisions;
    int enters = 0, stays = 0, exits = 0;
    void Note(const char* what, Collider* other) {
        if (events)
            events->push_back(std::to_string(step ? *step : 0) + ":" + gameObject()->name() + ":" + what + ":" +
                              other->gameObject()->name());
    }
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        Note("enter", other);
    }
    void OnTriggerStay(Collider* other) override {
        ++stays;
        Note("stay", other);
    }
    void OnTriggerExit(Collider* other) override {
        ++exits;
        Note("exit", other);
    }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Note("collision", c.collider);
    }
};

}  // namespace physics_test
