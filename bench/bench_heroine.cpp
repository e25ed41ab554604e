// The heroine's cost on a built tower floor: one frame of her own components
// (touch controller, controller, physical movement, follow camera, animator,
// body pose and hit box) while a finger walks her or she swings, the touch
// controller's scan of five touches, and the whole engine frame around her.
// Every benchmark reports heap allocations per iteration once warm: those of her
// own code ("allocs/iter"), which must be 0, and apart from them those of the
// clip events her animator sends by name ("event allocs/iter"), which are the
// engine's call by name.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/DataFolder.h"
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"
#include "game/player/HeroinePose.h"
#include "game/player/RigidbodyMoveControll.h"
#include "game/player/ScytheHitPosScript.h"
#include "game/player/TapControll.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements pair malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The main scene at the start of the first tower's first floor, the heroine set
// up and standing in the open middle of room 1, whose battle is kept from starting.
struct Floor {
    std::filesystem::path dir;
    engine::Engine engine;
    std::shared_ptr<engine::ScriptedInput> script = std::make_shared<engine::ScriptedInput>();
    GameMaster* hub = nullptr;
    controller* hero = nullptr;
    TapControll* tap = nullptr;
    engine::Animator* anim = nullptr;
    RigidbodyMoveControll* move = nullptr;
    ThirdPersonCamera* cam = nullptr;
    HeroinePose* pose = nullptr;
    ScytheHitPosScript* hit = nullptr;
    bool ok = false;

    Floor() {
        dir = std::filesystem::temp_directory_path() / "vorn-bench-heroine";
        std::filesystem::create_directories(dir);
        engine::DataFolder::SetPath(dir.string());
        engine::Log::SetEnabled(false);
        engine::Input::SetScreenSize(1280, 720);
        engine.System<engine::InputSystem>().AddSource(script);
        if (!engine.scenes().LoadSceneImmediate(engine.world(), "Scene/MainScene")) return;
        engine::GameObject* hubObj = engine::Find("GameMaster");
        hub = hubObj ? hubObj->GetComponent<GameMaster>() : nullptr;
        engine::GameObject* uiObj = engine::Find("UIManeger");
        UIManeger* ui = uiObj ? uiObj->GetComponent<UIManeger>() : nullptr;
        if (!hub || !ui) return;
        for (int i = 0; i < 600 && !(hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty()); ++i)
            engine.Step(kFrame);
        hub->waveModeFlag = 1;
        hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
        Steps(2);
        hero = hub->playerObjectNowScript.Get();
        tap = hub->tapControllScript.Get();
        if (!hero || !tap) return;
        engine::GameObject* her = hero->gameObject();
        anim = her->GetComponent<engine::Animator>();
        move = her->GetComponent<RigidbodyMoveControll>();
        pose = her->GetComponent<HeroinePose>();
        hit = her->GetComponentInChildren<ScytheHitPosScript>();
        if (engine::GameObject* c = engine::FindWithTag("MainCamera")) cam = c->GetComponent<ThirdPersonCamera>();
        for (const auto& ref : engine::Find("StageMakeManeger")->GetComponent<StageMakeManeger>()->areaObject) {
            engine::GameObject* room = ref.Get();
            if (!room || room->GetComponent<AreaBlockBaseMain>()->roomNumber != 1) continue;
            for (auto* box : room->GetComponents<engine::BoxCollider>()) box->SetEnabled(false);
            const engine::Vector3 c = room->transform()->Position();
            her->transform()->SetPosition({c.x, 0.05f, c.z});
        }
        Steps(30);
        ok = anim && move && cam && pose && hit;
    }
    ~Floor() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // One frame of her components, as the engine would run them; the animator's
    // step (and the clip events it sends) is counted apart.
    long ownAllocations = 0;
    long eventAllocations = 0;
    void HeroineFrame() {
        const long start = g_allocations.load();
        tap->Update();
        hero->Update();
        move->FixedUpdate();
        cam->FixedUpdate();
        const long beforeAnimator = g_allocations.load();
        anim->Advance(kFrame);
        const long afterAnimator = g_allocations.load();
        pose->LateUpdate();
        hit->LateUpdate();
        cam->LateUpdate();
        eventAllocations += afterAnimator - beforeAnimator;
        ownAllocations += g_allocations.load() - start - (afterAnimator - beforeAnimator);
    }
    void ResetCounts() { ownAllocations = eventAllocations = 0; }
    // A finger held on her stick, dragged to the right, that walks her back and
    // forth across the room.
    void HoldFinger() {
        script->AtFrame(script->NextFrame()).TouchDown(5, {1000, 250});
        Steps(1);
        script->AtFrame(script->NextFrame()).TouchMove(5, {1040, 250});
        Steps(2);
    }
};

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void Report(benchmark::State& state, const Floor& f) {
    Report(state, f.ownAllocations);
    state.counters["event allocs/iter"] =
        static_cast<double>(f.eventAllocations) / static_cast<double>(state.iterations());
}

void BM_HeroineFrameWalking(benchmark::State& state) {
    Floor f;
    if (!f.ok) {
        state.SkipWithError("the floor or the heroine could not be made");
        return;
    }
    f.HoldFinger();
    for (int i = 0; i < 10; ++i) f.HeroineFrame();  // warm
    f.ResetCounts();
    for (auto _ : state) f.HeroineFrame();
    Report(state, f);
}
BENCHMARK(BM_HeroineFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_HeroineFrameSwinging(benchmark::State& state) {
    Floor f;
    if (!f.ok) {
        state.SkipWithError("the floor or the heroine could not be made");
        return;
    }
    int frame = 0;
    for (int i = 0; i < 60; ++i) f.HeroineFrame();  // warm
    f.ResetCounts();
    for (auto _ : state) {
        // A new swing every 30 frames (its start is not timed).
        if (frame++ % 30 == 0) {
            state.PauseTiming();
            const long own = f.ownAllocations;
            f.hero->AttackComboEnd();
            f.hero->PlayerComboStart();
            f.ownAllocations = own;
            state.ResumeTiming();
        }
        f.HeroineFrame();
    }
    Report(state, f);
}
BENCHMARK(BM_HeroineFrameSwinging)->Unit(benchmark::kMicrosecond);

void BM_TouchScanFiveTouches(benchmark::State& state) {
    Floor f;
    if (!f.ok) {
        state.SkipWithError("the floor or the heroine could not be made");
        return;
    }
    for (int finger = 1; finger <= 5; ++finger)
        f.script->AtFrame(f.script->NextFrame())
            .TouchDown(finger,
                       {800.0f + 80.0f * static_cast<float>(finger), 100.0f + 60.0f * static_cast<float>(finger)});
    f.Steps(2);
    if (engine::Input::touchCount() != 5) {
        state.SkipWithError("five touches did not arrive");
        return;
    }
    const long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.tap->MultiTapControllerTapOnlyCheck());
        benchmark::DoNotOptimize(f.tap->MultiTapControllerOnlyCheck());
    }
    Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_TouchScanFiveTouches)->Unit(benchmark::kNanosecond);

void BM_EngineFrameWithTheHeroineWalking(benchmark::State& state) {
    Floor f;
    if (!f.ok) {
        state.SkipWithError("the floor or the heroine could not be made");
        return;
    }
    f.HoldFinger();
    f.Steps(30);
    const long before = g_allocations.load();
    for (auto _ : state) f.engine.Step(kFrame);
    Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_EngineFrameWithTheHeroineWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
