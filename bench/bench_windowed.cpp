// Frames per second of the windowed renderer on a room battle's worth of
// drawing at 1280x720: 1,600 floor chips, 30 moving enemies of capsules and
// spheres with health bars, a particle effect and a full HUD, lit by a sun
// with a shadow map (argument 1) or without (argument 0). Whole frames are
// timed: events, the engine's step, drawing and the swap, vsync and the frame
// limiter off. Needs a display (run it under xvfb-run); without one it skips.
// Peak memory: /usr/bin/time -v around one configuration
// (--benchmark_filter=BM_WindowedRoomFrame/1), with the display server outside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

GameObject* Shape(World& w, const char* name, PrimitiveType type, Vector3 pos, Vector3 scale, Color color,
                  Transform* parent = nullptr) {
    GameObject* o = w.CreateGameObject(name, parent);
    o->transform()->SetLocalPosition(pos);
    o->transform()->SetLocalScale(scale);
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->SetMesh(type);
    mr->SetColor(color);
    return o;
}

RectTransform* Box(World& w, const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* o = w.CreateGameObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// The enemies, which move every frame as in a battle.
std::vector<Transform*> BuildRoom(World& w, bool shadows) {
    std::vector<Transform*> enemies;
    GameObject* cam = w.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({20, 16, -4});
    cam->transform()->SetRotation(math::Euler(50, 0, 0));
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = {0.08f, 0.08f, 0.1f, 1};
    c->farClipPlane = 200;

    GameObject* sun = w.CreateGameObject("Sun");
    sun->transform()->SetRotation(math::Euler(55, -35, 0));
    auto* light = sun->AddComponent<Light>();
    light->shadows = shadows ? LightShadows::Hard : LightShadows::None;

    // The floor: 40 x 40 chips in two stones, as a room's map lays them.
    for (int z = 0; z < 40; ++z)
        for (int x = 0; x < 40; ++x)
            Shape(w, "FloorChip", PrimitiveType::Cube, {static_cast<float>(x), -0.1f, static_cast<float>(z)},
                  {0.98f, 0.2f, 0.98f}, (x + z) % 2 ? Color{0.42f, 0.4f, 0.38f, 1} : Color{0.5f, 0.48f, 0.45f, 1});

    for (int i = 0; i < 30; ++i) {
        const float x = 8.0f + static_cast<float>(i % 6) * 4.5f, z = 8.0f + static_cast<float>(i / 6) * 4.5f;
        GameObject* enemy = w.CreateGameObject("Enemy");
        enemies.push_back(enemy->transform());
        enemy->transform()->SetPosition({x, 1, z});
        enemy->transform()->SetRotation(math::Euler(0, static_cast<float>(i * 37), 0));
        Shape(w, "Body", PrimitiveType::Capsule, {0, 0, 0}, {0.8f, 0.5f, 0.8f}, Color{0.55f, 0.2f, 0.6f, 1},
              enemy->transform());
        Shape(w, "Head", PrimitiveType::Sphere, {0, 0.9f, 0}, {0.6f, 0.6f, 0.6f}, Color{0.8f, 0.7f, 0.6f, 1},
              enemy->transform());
        Shape(w, "ArmL", PrimitiveType::Capsule, {-0.5f, 0.2f, 0}, {0.2f, 0.35f, 0.2f}, Color{0.55f, 0.2f, 0.6f, 1},
              enemy->transform());
        Shape(w, "ArmR", PrimitiveType::Capsule, {0.5f, 0.2f, 0}, {0.2f, 0.35f, 0.2f}, Color{0.55f, 0.2f, 0.6f, 1},
              enemy->transform());
        Shape(w, "Weapon", PrimitiveType::Cube, {0.6f, 0.3f, 0.4f}, {0.1f, 0.1f, 0.9f}, Color{0.7f, 0.7f, 0.75f, 1},
              enemy->transform());
        GameObject* bar = w.CreateGameObject("HpBar", enemy->transform());
        bar->transform()->SetLocalPosition({0, 1.6f, 0});
        bar->transform()->SetLocalScale({1.2f, 0.15f, 1});
        auto* sr = bar->AddComponent<SpriteRenderer>();
        sr->SetSprite("Sprite/enemyHP");
        sr->color = {0.9f, 0.2f, 0.2f, 1};
    }

    GameObject* fx = w.CreateGameObject("HitEffect");
    fx->transform()->SetPosition({18, 1, 14});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->maxParticles = 400;
    ps->rateOverTime = MinMaxValue{200};
    ps->startLifetime = MinMaxValue{2};
    ps->startSpeed = MinMaxValue{2};
    ps->startSize = MinMaxValue{0.3f};
    ps->SetShader("additive");

    // The HUD: bars, a radial gauge, buttons and labels in three scripts.
    GameObject* canvas = w.CreateGameObject("HUD");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    Transform* root = canvas->transform();
    for (int i = 0; i < 4; ++i) {
        RectTransform* frame = Box(w, "Bar", root, {0, 1}, {20, -20.0f - i * 34.0f}, {320, 28});
        frame->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
        RectTransform* fill = Box(w, "Fill", frame, {0, 0}, {2, 2}, {316, 24});
        auto* img = fill->gameObject()->AddComponent<Image>();
        img->type = ImageType::Filled;
        img->fillMethod = FillMethod::Horizontal;
        img->SetFillAmount(0.3f + 0.15f * static_cast<float>(i));
        img->SetColor(i == 0 ? Color{0.9f, 0.2f, 0.2f, 1} : Color{0.2f, 0.5f, 0.9f, 1});
        RectTransform* label = Box(w, "Label", frame, {0, 0}, {8, 0}, {300, 28});
        auto* t = label->gameObject()->AddComponent<Text>();
        t->SetText(i == 0 ? "HP 1234 / 2000" : i == 1 ? "MP 螺旋の力" : i == 2 ? "SP 기술 게이지" : "EXP 经验值");
        t->SetFontSize(20);
        t->SetAlignment(TextAnchor::MiddleLeft);
    }
    RectTransform* gauge = Box(w, "Gauge", root, {1, 0}, {-40, 40}, {180, 180});
    auto* g = gauge->gameObject()->AddComponent<Image>();
    g->type = ImageType::Filled;
    g->fillMethod = FillMethod::Radial360;
    g->SetFillAmount(0.7f);
    g->SetColor({1, 0.8f, 0.2f, 0.9f});
    for (int i = 0; i < 40; ++i) {
        RectTransform* icon =
            Box(w, "Icon", root, {0.5f, 0}, {-400.0f + (i % 10) * 80.0f, 20.0f + (i / 10) * 70.0f}, {64, 64});
        icon->gameObject()->AddComponent<Image>()->SetColor({0.2f + 0.02f * i, 0.3f, 0.5f, 0.85f});
        RectTransform* count = Box(w, "Count", icon, {0, 0}, {0, 0}, {64, 24});
        auto* t = count->gameObject()->AddComponent<Text>();
        t->SetText("x" + std::to_string(i * 7));
        t->SetFontSize(18);
        t->SetAlignment(TextAnchor::LowerRight);
    }
    RectTransform* message = Box(w, "Message", root, {0.5f, 1}, {0, -40}, {900, 60});
    auto* m = message->gameObject()->AddComponent<Text>();
    m->SetText("Wave 3 / 5 — 敵を全て倒せ！ 모든 적을 물리쳐라! 击败所有敌人！");
    m->SetFontSize(30);
    m->SetAlignment(TextAnchor::MiddleCenter);
    return enemies;
}

struct Stress {
    std::unique_ptr<SdlBackend> backend;
    Engine engine;
    std::string error;
    std::vector<Transform*> enemies;
    int64_t frame = 0;

    explicit Stress(bool shadows) {
        Log::SetEnabled(false);
        SdlBackend::Options o;
        o.vsync = false;
        backend = SdlBackend::Create(o, &error);
        if (!backend) return;
        if (!backend->Init(engine)) {
            error = "the backend did not start";
            backend->Shutdown(engine);
            backend.reset();
            return;
        }
        Time::SetTargetFrameRate(0);  // as fast as it goes
        enemies = BuildRoom(engine.world(), shadows);
    }
    ~Stress() {
        if (backend) backend->Shutdown(engine);
    }
    void Frame() {
        ++frame;
        for (size_t i = 0; i < enemies.size(); ++i) {
            const float a = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
            Vector3 p = enemies[i]->Position();
            p.x += 0.03f * std::cos(a);
            p.z += 0.03f * std::sin(a);
            enemies[i]->SetPosition(p);
            enemies[i]->SetRotation(math::Euler(0, a * 57.0f, 0));
        }
        backend->PumpEvents(engine);
        engine.Step(1.0f / 60.0f);
        backend->Present(engine);
    }
};

void BM_WindowedRoomFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run -a -s \"-screen 0 1280x720x24\")");
        return;
    }
    Stress s(state.range(0) != 0);
    if (!s.backend) {
        state.SkipWithError(("no window: " + s.error).c_str());
        return;
    }
    // Glyphs, textures and buffers are made before timing, and the still shadow casters settle.
    for (int i = 0; i < 20; ++i) s.Frame();
    // VORN_BENCH_SHOT=FILE keeps a picture of what is measured, always of the same frame, so
    // two builds' pictures can be compared pixel for pixel.
    if (const char* shot = std::getenv("VORN_BENCH_SHOT"))
        s.backend->Screenshot(s.engine, std::string(shot) + (state.range(0) ? "-shadows.png" : ".png"));
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) s.Frame();
    const double cpuPerFrame =
        (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const GlFrameStats last = s.backend->LastFrameStats(s.engine);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = last.drawCalls;
    state.counters["meshes"] = last.meshInstances;
    state.counters["glyphs"] = last.glyphs;
    state.counters["keptShadowBuilds"] = last.staticShadowBuilds;
    state.counters["shadowCopies"] = last.shadowCopies;  // tiles copied back from the kept map
    state.counters["keptRuns"] = last.keptRuns;
    state.counters["unshadowedBlocks"] = last.unshadowedBlocks;  // kept blocks drawn without the shadow lookup
    // On a shared machine the rate follows the load; the work does not. This is the
    // CPU time of all threads (a software renderer's rasterizer threads too) per frame.
    state.counters["allThreadsMs"] = cpuPerFrame * 1000.0;
}
// A fixed count of frames, so each configuration opens its window once, as the game does:
// left to pick the count itself, the framework runs the function several times, and each
// window made again only adds to the peak memory measured around the program.
BENCHMARK(BM_WindowedRoomFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
