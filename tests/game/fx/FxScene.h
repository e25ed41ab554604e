#pragma once
// A small scene for the effect and sound managers: the main camera looking down
// at the origin, the effect camera as the main scene places it, the flow master
// and the two managers on their usual objects, all reading the shipped assets.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/ScreenSize.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "tests/game/TestSupport.h"

namespace fxtest {

class FxScene : public gametest::EngineTest {
protected:
    void SetUp() override {
        gametest::EngineTest::SetUp();
        engine::Random::Seed(11);
        engine::ScreenSize::Reset();
        engine::Time::SetTimeScale(1);
        engine::World& w = engine.world();
        engine::GameObject* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 6, -8});
        cam->transform()->SetForward(engine::Vector3{0, -6, 8});
        mainCamera = cam->AddComponent<engine::Camera>();
        engine::GameObject* fxCam = w.CreateGameObject("TapEffectObjCamera");
        fxCam->transform()->SetPosition(EffectManeger::kEffectCameraPosition);
        effectCamera = fxCam->AddComponent<engine::Camera>();
        effectCamera->orthographic = true;
        effectCamera->orthographicSize = EffectManeger::kEffectCameraSize;
        effectCamera->farClipPlane = 2000;
        if (WithHub()) hub = w.CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        AddToScene(w);
        audio = w.CreateGameObject("AudioManeger")->AddComponent<AudioManeger>();
        fx = w.CreateGameObject("EffectManeger")->AddComponent<EffectManeger>();
        Frames(1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::ScreenSize::Reset();
        gametest::EngineTest::TearDown();
    }
    virtual bool WithHub() const { return true; }
    // More scene objects, made before the two managers wake.
    virtual void AddToScene(engine::World&) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }

    engine::Camera* mainCamera = nullptr;
    engine::Camera* effectCamera = nullptr;
    GameMaster* hub = nullptr;
    AudioManeger* audio = nullptr;
    EffectManeger* fx = nullptr;
};

}  // namespace fxtest
