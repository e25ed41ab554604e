// One frame of a room battle, headless, as the game runs it: a tower floor of
// 40 x 40 floor chips, a camera and a light, the heroine's capsule body walking
// round the room and N enemies from the shipped template closing in on her.
// The budget is 0.5 ms a frame with 30 enemies; the engine's share of it (what
// these frames cost before any behaviour runs) must leave most of that free.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"

namespace {

using namespace engine;

constexpr int kGrid = 40;
constexpr float kChip = 2.5f;
constexpr float kRoomX = kGrid * kChip / 2, kRoomZ = -kGrid * kChip / 2;

// Walks round a circle on the ground at its own speed, as the movement code
// sets the velocity: the heroine round the room, each enemy round its post.
struct Walker : Component {
    Vector3 centre{kRoomX, 0, kRoomZ};
    float radius = 8.0f;
    float speed = 3.0f;
    float phase = 0;
    Rigidbody* rb = nullptr;
    void Start() override { rb = gameObject()->GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        if (!rb) return;
        phase += speed * 0.02f / radius;
        const Vector3 goal = centre + Vector3{std::cos(phase) * radius, 0, std::sin(phase) * radius};
        Vector3 d = goal - transform()->Position();
        d.y = 0;
        const float len = std::sqrt(d.x * d.x + d.z * d.z);
        const Vector3 v = len > 0.5f ? d * (speed / len) : Vector3{0, 0, 0};
        rb->SetVelocity({v.x, rb->velocity().y, v.z});
    }
};

struct Room {
    Engine engine;
    HeadlessBackend backend;

    explicit Room(int enemies) {
        Log::SetEnabled(false);
        backend.Init(engine);
        World& w = engine.world();
        auto floor = Template::Load("Prefab/StageChipPrefab/Ruins/FloorOpen");
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
                Instantiate(*floor, {x * kChip + kChip / 2, 0, -y * kChip - kChip / 2}, math::Identity());

        GameObject* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({kRoomX, 9, kRoomZ - 11});
        cam->transform()->LookAt(Vector3{kRoomX, 0, kRoomZ});
        cam->AddComponent<Camera>();
        GameObject* sun = w.CreateGameObject("Directional Light");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();

        GameObject* heroine = w.CreateGameObject("Player");
        heroine->SetTag("Player");
        heroine->transform()->SetPosition({kRoomX + 8, 0.05f, kRoomZ});
        auto* capsule = heroine->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.6f;
        capsule->center = {0, 0.8f, 0};
        auto* body = heroine->AddComponent<Rigidbody>();
        body->constraints = RigidbodyConstraints::FreezeRotation;
        heroine->AddComponent<Walker>()->speed = 4.0f;
        GameObject* look = w.CreateGameObject("Body", heroine->transform());
        look->transform()->SetLocalPosition({0, 0.8f, 0});
        look->transform()->SetLocalScale({0.6f, 0.8f, 0.6f});
        look->AddComponent<MeshRenderer>()->SetMesh(PrimitiveType::Capsule);

        auto goblin = Template::Load("Prefab/GoblinAi");
        // Spread over the room on a sunflower spiral, two metres or so apart.
        for (int i = 0; i < enemies; ++i) {
            const float a = 2.3999632f * static_cast<float>(i);
            const float r = 2.5f + 1.1f * std::sqrt(static_cast<float>(i));
            GameObject* e =
                Instantiate(*goblin, {kRoomX + std::cos(a) * r, 0.05f, kRoomZ + std::sin(a) * r}, math::Identity());
            if (auto* rb = e->GetComponent<Rigidbody>()) rb->constraints = RigidbodyConstraints::FreezeRotation;
            auto* walk = e->AddComponent<Walker>();
            walk->centre = e->transform()->Position();
            walk->radius = 0.6f;
            walk->phase = a;
            walk->speed = 1.5f + 0.1f * static_cast<float>(i % 7);
        }
        for (int i = 0; i < 120; ++i) engine.Step(HeadlessBackend::kFrameDelta);
    }
    ~Room() { backend.Shutdown(engine); }
    // Out of line so that a profiler can count the measured frames alone.
    [[gnu::noinline]] void Frame() { engine.Step(HeadlessBackend::kFrameDelta); }
};

void BM_RoomFrame(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)));
    for (auto _ : state) room.Frame();
}
// The enemies' paths change what each frame costs, so a profiler compares runs
// over the same frames: VORN_ROOM_FRAMES=N measures exactly N of them.
void RoomArgs(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("VORN_ROOM_FRAMES")) b->Iterations(std::max(1, std::atoi(n)));
}
BENCHMARK(BM_RoomFrame)->Apply(RoomArgs);

}  // namespace
