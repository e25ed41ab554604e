#pragma once
// A room for enemy combat tests: the enemy room of EnemyFixture.h with the
// shipped enemy templates, the effect and sound managers under their cameras,
// the scoring and the save manager on their objects, and a heroine with a body
// the enemies' weapons and shots can touch and a controller that only holds
// her state (its own frame does not run): the tests set her attack and read
// her HP.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace enemytest {

class CombatRoom : public EnemyRoom {
protected:
    void SetUp() override {
        dir = gametest::MakeTempDir("vorn-combat");
        ASSERT_FALSE(dir.empty());
        settings = gametest::UseSaveDir(dir);
        EnemyRoom::SetUp();
        // The shipped bodies, weapons and animators instead of the bare test body.
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
        engine::World& w = engine.world();
        engine::GameObject* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 12, -10});
        cam->transform()->SetForward(engine::Vector3{0, -12, 10});
        cam->AddComponent<engine::Camera>();
        engine::GameObject* fxCam = w.CreateGameObject("TapEffectObjCamera");
        fxCam->transform()->SetPosition(EffectManeger::kEffectCameraPosition);
        auto* view = fxCam->AddComponent<engine::Camera>();
        view->orthographic = true;
        view->orthographicSize = EffectManeger::kEffectCameraSize;
        view->farClipPlane = 2000;
        audio = w.CreateGameObject("AudioManeger")->AddComponent<AudioManeger>();
        fx = w.CreateGameObject("EffectManeger")->AddComponent<EffectManeger>();
        hub->effectManegerScript = fx;
        hub->audioManegerScript = audio;
        result = hub->gameObject()->AddComponent<StageResultManeger>();
        result->SetEnabled(false);
        hub->StageResultManegerScript = result;
        levels = w.CreateGameObject("LevelManeger")->AddComponent<LevelManeger>();
        levels->SetEnabled(false);
        hub->levelManegerScript = levels;
        options = w.CreateGameObject("EquipOptionManeger")->AddComponent<EquipOptionManeger>();
        options->SetEnabled(false);
        hub->EquipOptionManegerScript = options;
        save = w.CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        save->SetEnabled(false);
        hub->saveManegerScript = save;
        // Her body: a capsule the weapons meet, on a body that does not fall.
        heroine->SetTag("Player");
        auto* capsule = heroine->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.6f;
        capsule->center = {0, 0.8f, 0};
        auto* body = heroine->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        hero = heroine->AddComponent<controller>();
        hero->SetEnabled(false);
        hero->playerHp = hero->playerMaxHp = 100000;
        hero->damageFreezeTime = -1;  // as her area start leaves it: the first hit counts
        hero->comboCounter = 1;  // a first-step skill: correction 1
        hero->baseAttackDamage = 100;
        hero->attackAttributeNo = 0;
        hero->playerAttackNumber = 9999;
        hub->playerObjectNowScript = hero;
        hub->playerMaxHp = hero->playerMaxHp;
        hub->battleFlag = true;
        // Her weapon: what a hit entry is handed.
        sword = w.CreateGameObject("Sword", heroine->transform());
        sword->SetTag("PlayerWeapon");
        swordCollider = sword->AddComponent<engine::CapsuleCollider>();
        swordCollider->isTrigger = true;
        swordCollider->SetEnabled(false);
        Step();
    }
    void TearDown() override {
        EnemyRoom::TearDown();
        gametest::RestoreSaveDir(settings, dir);
    }

    // Kind `ai` (with the template of its name) acts by `table`; the wave's templates are `names`.
    void Kinds(int ai, const std::string& table, const std::string& names) {
        gametest::PutText("text/TestTable" + std::to_string(ai), table);
        ASSERT_TRUE(hub->EnemyActionTableRead(ai, "text/TestTable" + std::to_string(ai)));
        hub->WaveEnemyObjectSet(names);
    }
    // One enemy of wave template `index` landed at (x, z), idle for a long time, facing +z.
    EnemyMainAi* LandedOf(int index, float x, float z) {
        const std::size_t before = room->transform()->ChildCount();
        hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine," + std::to_string(x) + ",0.05," + std::to_string(z) +
                                   ",0,1," + std::to_string(index) + ",0");
        if (room->transform()->ChildCount() <= before) return nullptr;
        EnemyMainAi* e = room->transform()->GetChild(before)->gameObject()->GetComponent<EnemyMainAi>();
        for (int i = 0; i < 90 && e->actionType == EnemyMainAi::kFalling; ++i) Step();
        e->EnemyIdolInit("1000");
        e->transform()->SetRotation(engine::math::Identity());
        events.clear();
        return e;
    }
    // She swings: a new attack number with this attribute.
    void Swing(int attribute) {
        hero->attackAttributeNo = attribute;
        hero->playerAttackNumber = ++swingNumber;
    }
    // The effect names requested since the ring was last drained.
    std::vector<std::string> Requested() const {
        std::vector<std::string> out;
        for (int i = fx->cnt; i != fx->effectObjectQueIndex; i = (i + 1) % EffectManeger::kRingSize)
            out.push_back(fx->particleQueBuffer[static_cast<std::size_t>(i)].name);
        return out;
    }
    bool RequestedEffect(const std::string& name) const {
        for (const std::string& n : Requested())
            if (n == name) return true;
        return false;
    }

    std::filesystem::path dir;
    gametest::RunSettings settings;
    AudioManeger* audio = nullptr;
    EffectManeger* fx = nullptr;
    StageResultManeger* result = nullptr;
    LevelManeger* levels = nullptr;
    EquipOptionManeger* options = nullptr;
    SaveManeger* save = nullptr;
    controller* hero = nullptr;
    engine::GameObject* sword = nullptr;
    engine::CapsuleCollider* swordCollider = nullptr;
    int swingNumber = 100;
};

}  // namespace enemytest
