// The effect and sound managers in a real window: a hit on an enemy flashes and
// sparks where the main camera sees it, its damage number rises above it, its HP
// gauge follows it, all drawn by the effect camera over the game; the game's
// sounds and music decode on the SDL_mixer device. Without a display the
// SdlFxInWindow tests skip, and SdlFxUnderXvfb runs them again under xvfb-run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/HitDamageText.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

using namespace engine;

using sdltest::HaveDisplay;

class SdlFxInWindow : public ::testing::Test {
protected:
    static constexpr int kWidth = 960, kHeight = 540;
    const Vector3 kEnemy{0, 0.5f, 2};
    const Vector3 kHit{0, 1, 2};

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "needs a display (SdlFxUnderXvfb runs it under xvfb-run)";
        std::string why;
        backend = sdltest::OpenWindow(engine, kWidth, kHeight, &why);
        ASSERT_TRUE(backend) << why;
        World& w = engine.world();
        // The game's view: a floor and an enemy seen from above and behind.
        GameObject* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 6, -8});
        cam->transform()->SetForward(Vector3{0, -6, 8});
        mainCamera = cam->AddComponent<Camera>();
        mainCamera->clearFlags = CameraClearFlags::SolidColor;
        mainCamera->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
        mainCamera->cullingMask &= ~(1u << EffectManeger::kEffectLayer);
        GameObject* sun = w.CreateGameObject("Sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        GameObject* floor = w.CreateGameObject("Floor");
        floor->transform()->SetLocalScale({3, 1, 3});
        floor->AddComponent<MeshRenderer>()->SetMesh("plane");
        floor->GetComponent<MeshRenderer>()->SetColor({0.25f, 0.25f, 0.3f, 1});
        enemy = w.CreateGameObject("Enemy");
        enemy->transform()->SetPosition(kEnemy);
        enemy->AddComponent<MeshRenderer>()->SetMesh("cube");
        enemy->GetComponent<MeshRenderer>()->SetColor({0.2f, 0.45f, 0.25f, 1});
        // The effect camera as the main scene places it.
        GameObject* fxCam = w.CreateGameObject("TapEffectObjCamera");
        fxCam->transform()->SetPosition(EffectManeger::kEffectCameraPosition);
        auto* view = fxCam->AddComponent<Camera>();
        view->orthographic = true;
        view->orthographicSize = EffectManeger::kEffectCameraSize;
        view->clearFlags = CameraClearFlags::Depth;
        view->cullingMask = 1u << EffectManeger::kEffectLayer;
        view->depth = 10;
        view->farClipPlane = 2000;
        hub = w.CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        audio = w.CreateGameObject("AudioManeger")->AddComponent<AudioManeger>();
        fx = w.CreateGameObject("EffectManeger")->AddComponent<EffectManeger>();
        Frames(2);
        fx->HitDamegeTextObjInit();
        hub->isGamePlay = true;
        Frames(1);
    }
    void TearDown() override {
        if (backend) backend->Shutdown(engine);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->PumpEvents(engine);
            engine.Step(1.0f / 60.0f);
            backend->Present(engine);
        }
    }
    // The last frame as RGB, read once per call.
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::array<int, 3> At(int x, int y) const {  // y from the bottom, as screen points count
            const size_t i = (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            return {rgba[i], rgba[i + 1], rgba[i + 2]};
        }
        template <typename F>
        int Count(int cx, int cy, int half, F test) const {
            int n = 0;
            for (int y = std::max(0, cy - half); y < std::min(h, cy + half); ++y)
                for (int x = std::max(0, cx - half); x < std::min(w, cx + half); ++x)
                    if (test(At(x, y))) ++n;
            return n;
        }
    };
    Picture Read() {
        Picture p;
        backend->Device(engine)->ReadPixels(p.w, p.h, p.rgba);
        return p;
    }
    // The enemy requests its gauge every frame; the hit comes once.
    void GaugeFrames(int n, float hp) {
        for (int i = 0; i < n; ++i) {
            fx->EnemyHpGageSet(hp, kEnemy.x, kEnemy.y + 1.7f, kEnemy.z, 0, false);
            Frames(1);
        }
    }

    Engine engine;
    std::unique_ptr<SdlBackend> backend;
    Camera* mainCamera = nullptr;
    GameMaster* hub = nullptr;
    AudioManeger* audio = nullptr;
    EffectManeger* fx = nullptr;
    GameObject* enemy = nullptr;
};

TEST_F(SdlFxInWindow, AHitFlashesAndSparksItsNumberRisesAndTheGaugeFollows) {
    GaugeFrames(2, 0.5f);
    const Picture before = Read();
    const Vector3 hitAt = mainCamera->WorldToScreenPoint(kHit);
    const int hx = static_cast<int>(hitAt.x), hy = static_cast<int>(hitAt.y);
    auto bright = [](std::array<int, 3> c) { return c[0] > 200 && c[1] > 150; };
    const int quiet = before.Count(hx, hy, 40, bright);

    fx->EffectObjectQueSet("HitEffect1Flash", kHit);
    fx->EffectObjectQueSet("Spark", kHit);
    fx->PLayerHitDamageQueSet(12345, 1.2f, enemy, 0);
    GaugeFrames(3, 0.5f);
    const Picture hit = Read();
    EXPECT_GT(hit.Count(hx, hy, 40, bright), quiet + 200) << "the flash and the sparks at the hit";

    // The number: warm digits around the point above the enemy.
    const Vector3 numberAt = mainCamera->WorldToScreenPoint(kEnemy + Vector3{0, 1.2f, 0});
    auto warm = [](std::array<int, 3> c) { return c[0] > 180 && c[1] > 120 && c[2] < 140; };
    const int nx = static_cast<int>(numberAt.x), ny = static_cast<int>(numberAt.y);
    GaugeFrames(25, 0.5f);  // the places have popped in and the flash has gone
    const Picture number = Read();
    EXPECT_GT(number.Count(nx + 20, ny + 40, 90, warm), 150) << "the damage number above the enemy";
    EXPECT_TRUE(fx->hitDamageSpriteBuffer[0]->isStart);

    // The gauge: half full, orange on its dark frame, where the enemy's head is.
    const Vector3 gaugeAt = mainCamera->WorldToScreenPoint(kEnemy + Vector3{0, 1.7f, 0});
    auto gaugeFill = [](std::array<int, 3> c) { return c[0] > 180 && c[1] > 110 && c[1] < 230 && c[2] < 90; };
    EXPECT_GT(number.Count(static_cast<int>(gaugeAt.x), static_cast<int>(gaugeAt.y), 40, gaugeFill), 40)
        << "the gauge over the enemy";

    // The enemy walks left: its gauge goes with it.
    enemy->transform()->SetPosition(kEnemy + Vector3{-3, 0, 0});
    for (int i = 0; i < 3; ++i) {
        fx->EnemyHpGageSet(0.5f, kEnemy.x - 3, kEnemy.y + 1.7f, kEnemy.z, 0, false);
        Frames(1);
    }
    const Picture moved = Read();
    const Vector3 gaugeThere = mainCamera->WorldToScreenPoint(kEnemy + Vector3{-3, 1.7f, 0});
    EXPECT_GT(moved.Count(static_cast<int>(gaugeThere.x), static_cast<int>(gaugeThere.y), 40, gaugeFill), 40);
    EXPECT_LT(moved.Count(static_cast<int>(gaugeAt.x), static_cast<int>(gaugeAt.y), 15, gaugeFill), 10);
}

TEST_F(SdlFxInWindow, TheSoundsAndTheMusicDecodeOnTheMixerDevice) {
    EXPECT_STREQ(engine.System<AudioSystem>().device().Name(), "sdl_mixer");
    int decoded = 0;
    for (const auto& [name, clip] : audio->seCashDictionary) {
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->IsSilent()) << name;
        decoded += clip->IsSilent() ? 0 : 1;
    }
    EXPECT_EQ(decoded, AudioManeger::kSeCount);
    for (const auto& [name, clip] : audio->bgmCashDictionary) EXPECT_FALSE(clip && clip->IsSilent()) << name;
    audio->AudioVolumeInit();
    audio->BGMPlay("04stageBGM");
    audio->EnemySEPlay("HitEffect", kHit);  // no such sound: nothing plays, nothing breaks
    audio->EnemySEPlay("Sword-FleshImpact01 - Mono", kHit);
    audio->SEPlay("sword-gesture1", 1);
    Frames(5);
    EXPECT_GE(engine.System<AudioSystem>().ActiveVoiceCount(), 2);
    EXPECT_TRUE(audio->audioSourceBGM->isPlaying());
}

TEST(SdlFxUnderXvfb, RunsTheInWindowTests) { sdltest::RunSuiteUnderXvfb("SdlFxInWindow"); }

}  // namespace
