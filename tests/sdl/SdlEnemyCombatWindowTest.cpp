// Enemy shots and a boss's attack marker in a real window: a shipped bolt
// hangs in the air where the main camera sees it, and the marker the stress
// layer lays on the ground under a boss shows its sprite there, grows in and
// shrinks away after its hold. Without a display the in-window tests skip, and
// SdlEnemyCombatUnderXvfb runs them again under xvfb-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyRangeWeaponMain.h"
#include "game/enemy/EnemyStressMain.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

using namespace engine;

using sdltest::HaveDisplay;

class SdlEnemyCombatInWindow : public ::testing::Test {
protected:
    static constexpr int kWidth = 960, kHeight = 540;

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "needs a display (SdlEnemyCombatUnderXvfb runs it under xvfb-run)";
        Log::SetEnabled(false);
        std::string why;
        backend = sdltest::OpenWindow(engine, kWidth, kHeight, &why);
        ASSERT_TRUE(backend) << why;
        World& w = engine.world();
        // The game's view of a room: seen from above and behind, a dark floor.
        GameObject* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 9, -8});
        cam->transform()->SetForward(Vector3{0, -9, 8});
        mainCamera = cam->AddComponent<Camera>();
        mainCamera->clearFlags = CameraClearFlags::SolidColor;
        mainCamera->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
        GameObject* sun = w.CreateGameObject("Sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        GameObject* floor = w.CreateGameObject("Floor");
        floor->transform()->SetLocalScale({3, 1, 3});
        floor->AddComponent<MeshRenderer>()->SetMesh("plane");
        floor->GetComponent<MeshRenderer>()->SetColor({0.2f, 0.2f, 0.22f, 1});
        Frames(2);
    }
    void TearDown() override {
        if (backend) backend->Shutdown(engine);
        Log::SetEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->PumpEvents(engine);
            engine.Step(1.0f / 60.0f);
            backend->Present(engine);
        }
    }
    // Pixels of the last frame that pass `test` in a square of half size `half`
    // round the screen point of `at`.
    template <typename F>
    int Count(Vector3 at, int half, F test) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        backend->Device(engine)->ReadPixels(w, h, rgba);
        const Vector3 p = mainCamera->WorldToScreenPoint(at);
        const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y);
        int n = 0;
        for (int y = std::max(0, cy - half); y < std::min(h, cy + half); ++y)
            for (int x = std::max(0, cx - half); x < std::min(w, cx + half); ++x) {
                const size_t i = (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                if (test(std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]})) ++n;
            }
        return n;
    }
    static bool Lit(std::array<int, 3> c) { return c[0] + c[1] + c[2] > 300; }

    Engine engine;
    std::unique_ptr<SdlBackend> backend;
    Camera* mainCamera = nullptr;
};

TEST_F(SdlEnemyCombatInWindow, AFlyingBoltIsSeenWhereItIs) {
    const Vector3 at{1.5f, 1.2f, 1};
    const int before = Count(at, 30, Lit);
    auto bolt = Template::Load("Prefab/EnemyWeapon/DarkBolt");
    ASSERT_TRUE(bolt);
    GameObject* shot = Instantiate(*bolt, at, math::Identity());
    auto* main = shot->GetComponent<EnemyRangeWeaponMain>();
    ASSERT_NE(main, nullptr);
    main->speedNormal = 0;  // held still for the picture
    main->lifeTime = 1e6f;
    Frames(3);
    const int seen = Count(at, 30, Lit);
    EXPECT_GT(seen, before + 40) << "its glow where it flies";
    EXPECT_LT(Count(at + Vector3{-4, 0, 0}, 20, Lit), 5) << "and nowhere else";
}

TEST_F(SdlEnemyCombatInWindow, ABossMarkerShowsOnTheGroundGrowsAndGoes) {
    // A boss whose attack stress is full: its command shows marker 1 (a round
    // one) three units wide under it, held for half a second.
    GameObject* boss = engine.world().CreateGameObject("Boss");
    boss->transform()->SetPosition({0, 0, 1});
    auto* ai = boss->AddComponent<EnemyMainAi>();
    auto* stress = boss->AddComponent<EnemyStressMain>();
    stress->attackStressThreshold = 1;
    stress->attackStressSpecialActionCommand =
        std::vector<std::string>(5, "AttackSAInit,1.5,AttackSpecial,1,3/3/1,0,0.5$NomalActionRecover,0");
    ai->enemyStressMainScript = stress;
    ai->enemyStressMainFlag = true;
    Frames(1);
    ai->isLife = true;
    ai->actionType = 0;
    const Vector3 ground{0, 0.05f, 1};
    const int before = Count(ground, 60, Lit);
    stress->attackStressValue = stress->attackStressThreshold;
    Frames(20);  // triggered and grown in
    ASSERT_EQ(ai->baseActionMode, 1) << "the special action runs";
    const int shown = Count(ground, 60, Lit);
    EXPECT_GT(shown, before + 400) << "the marker's sprite on the ground under the boss";
    Frames(60);  // held, then shrunk away
    EXPECT_LT(Count(ground, 60, Lit), before + 40) << "gone once its hold is over";
}

TEST(SdlEnemyCombatUnderXvfb, RunsTheInWindowTests) { sdltest::RunSuiteUnderXvfb("SdlEnemyCombatInWindow"); }

}  // namespace
