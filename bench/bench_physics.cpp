// A battle room's physics: 40 capsule bodies (the heroine and enemies) pushed
// about by the movement force, inside a room walled by 200 box chips, with the
// room's five trigger boxes over the floor. A room frame has 30 enemies and
// must stay under 0.5 ms in all, so one physics step should take a fraction of that.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

struct Room {
    Engine engine;
    std::vector<Rigidbody*> bodies;
    int frame = 0;

    Room() {
        World& w = engine.world();
        auto box = [&](Vector3 pos, Vector3 size, bool trigger) {
            GameObject* o = w.CreateGameObject(trigger ? "RoomTrigger" : "chip");
            o->transform()->SetPosition(pos);
            auto* c = o->AddComponent<BoxCollider>();
            c->size = size;
            c->isTrigger = trigger;
        };
        box({0, -0.5f, 0}, {40, 1, 40}, false);
        // 50 chips on each of the four sides of a 40 x 40 room.
        for (int i = 0; i < 50; ++i) {
            const float t = -20.0f + 0.8f * static_cast<float>(i) + 0.4f;
            box({t, 1, -20}, {0.8f, 2, 0.8f}, false);
            box({t, 1, 20}, {0.8f, 2, 0.8f}, false);
            box({-20, 1, t}, {0.8f, 2, 0.8f}, false);
            box({20, 1, t}, {0.8f, 2, 0.8f}, false);
        }
        box({0, 5, 0}, {38, 10, 38}, true);
        for (float x : {-10.0f, 10.0f})
            for (float z : {-10.0f, 10.0f}) box({x, 5, z}, {4, 10, 4}, true);
        for (int i = 0; i < 40; ++i) {
            GameObject* o = w.CreateGameObject("Body");
            o->transform()->SetPosition(
                {static_cast<float>(i % 8) * 4.0f - 14.0f, 0.9f, static_cast<float>(i / 8) * 6.0f - 12.0f});
            auto* c = o->AddComponent<CapsuleCollider>();
            c->radius = 0.3f;
            c->height = 1.8f;
            auto* rb = o->AddComponent<Rigidbody>();
            rb->constraints = RigidbodyConstraints::FreezeRotation;
            rb->drag = 5;
            bodies.push_back(rb);
        }
        for (int i = 0; i < 50; ++i) Step();
    }

    // Everyone walks towards a point circling the room, as the movement force does.
    void Push() {
        const float a = static_cast<float>(frame) * 0.01f;
        const Vector3 goal{std::cos(a) * 12.0f, 0, std::sin(a) * 12.0f};
        for (Rigidbody* rb : bodies) {
            Vector3 d = goal - rb->position();
            d.y = 0;
            const Vector3 v = math::Normalize(d) * 5.0f;
            rb->AddForce(v * (rb->mass * rb->drag) / (1.0f - rb->drag * 0.02f));
        }
        ++frame;
    }
    void Step() {
        Push();
        engine.System<PhysicsWorld>().FixedStep(0.02f);
    }
};

void BM_PhysicsRoomStep(benchmark::State& state) {
    Room room;
    for (auto _ : state) room.Step();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(room.bodies.size()));
}
BENCHMARK(BM_PhysicsRoomStep)->Unit(benchmark::kMicrosecond);

// The ray casts a room frame might make: a hundred rays across the room.
void BM_PhysicsRoomRaycasts(benchmark::State& state) {
    Room room;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const float a = static_cast<float>(i) * 0.0628f;
            RaycastHit hit;
            if (Physics::Raycast({0, 0.9f, 0}, {std::cos(a), 0, std::sin(a)}, 30, Physics::AllLayers, &hit)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PhysicsRoomRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace
