#pragma once
// A tower play on the real main scene with the shipped heroine, for the heroine's
// tests: the top menu is reached, the first tower's first area is started, and a
// scripted input source stands in for the player's fingers (the mouse is not
// used, so every touch is a finger). The screen is 1280 x 720 unless a test turns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"
#include "tests/game/TestSupport.h"

namespace heroinetest {

class HeroinePlay : public ::testing::Test {
protected:
    // Pixels of the tap-effect camera per world unit at 720 pixels high.
    static constexpr float kPixelsPerUnit = 72.0f;

    void SetUp() override {
        dir = gametest::MakeTempDir("vorn-heroine");
        ASSERT_FALSE(dir.empty());
        options = gametest::UseSaveDir(dir);
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
        gametest::CaptureEvents(events);
        engine = std::make_unique<engine::Engine>();
        engine::Input::SetScreenSize(1280, 720);
        script = std::make_shared<engine::ScriptedInput>();
        script->TouchScreen(true);
        engine->System<engine::InputSystem>().AddSource(script);
        ASSERT_TRUE(engine->scenes().LoadSceneImmediate(engine->world(), "Scene/MainScene"));
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        ASSERT_TRUE(hub && ui && save);
        for (int i = 0; i < 600 && !(hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty()); ++i) Step();
        ASSERT_TRUE(hub->HeroineMenuBackSytheObj) << "the top menu was not reached";
        BeforePlay();
        hub->waveModeFlag = 1;
        hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
        Step(2);
        ASSERT_TRUE(hub->playerObjectNow) << "no heroine";
        hero = hub->playerObjectNowScript.Get();
        tap = hub->tapControllScript.Get();
        ASSERT_TRUE(hero && tap);
        ASSERT_TRUE(hero->SetUpDone());
        anim = hero->gameObject()->GetComponent<engine::Animator>();
        ASSERT_TRUE(anim);
        // The floor's first steps (banners, doors) are done; the tests start from rest.
        Step(30);
    }
    void TearDown() override {
        engine.reset();
        gametest::StopEvents();
        engine::Template::ClearCache();
        gametest::RestoreSaveDir(options, dir);
        engine::Log::SetEnabled(true);
        UIManeger::playCounterStatic = 0;
    }
    // Options a test sets before the heroine is made.
    virtual void BeforePlay() {}

    template <typename T>
    static T* On(const char* objectName) {
        engine::GameObject* o = engine::Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Step(1.0f / 60);
            states.push_back(anim ? anim->GetCurrentAnimatorStateInfo(0).fullPathHash : 0);
        }
    }
    // The script's cursor `frames` polls from now.
    engine::ScriptedInput& At(int frames = 0) { return script->AtFrame(script->NextFrame() + frames); }
    // A quick tap at `p`: down this frame, up the next, and one frame more in which
    // her controller sees the tap that her animator counted.
    void TapAt(engine::Vector2 p) {
        At().Tap(p, 1, 5);
        Step(3);
    }
    // A point of the right-hand stick zone (modes 0 and 3 in landscape).
    static engine::Vector2 RightZone() { return {1000, 250}; }
    static engine::Vector2 LeftZone() { return {250, 250}; }

    bool InState(const char* shortName) const {
        return anim->GetCurrentAnimatorStateInfo(0).fullPathHash ==
               engine::Animator::StringToHash(std::string("Base Layer.") + shortName);
    }
    // The attack states visited since `from` (an index into `states`), in order, without repeats.
    std::vector<std::string> Visited(size_t from = 0) const {
        static const char* const names[] = {
            "Atk1",           "Atk2",         "Atk4",        "Atk5",     "AtkSp1SkillTurn", "AtkSpSkillTurnFinish",
            "Atk3leftright",  "BalletSPAtk1", "Atk3jumpAtk", "Atk3left", "Atk3right",       "AtkSp3QuadCombo",
            "AtkSp2SkillRush"};
        std::vector<std::string> out;
        int last = 0;
        for (size_t i = from; i < states.size(); ++i) {
            if (states[i] == last) continue;
            last = states[i];
            for (const char* n : names)
                if (states[i] == engine::Animator::StringToHash(std::string("Base Layer.") + n)) out.emplace_back(n);
        }
        return out;
    }
    bool Saw(const std::string& line) const { return std::find(events.begin(), events.end(), line) != events.end(); }

    std::filesystem::path dir;
    gametest::RunSettings options;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::ScriptedInput> script;
    std::vector<std::string> events;
    std::vector<int> states;
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    controller* hero = nullptr;
    TapControll* tap = nullptr;
    engine::Ref<engine::Animator> anim;  // the heroine may be destroyed under the test
};

}  // namespace heroinetest
