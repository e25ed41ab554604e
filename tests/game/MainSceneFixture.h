#pragma once
// The real main scene on the shipped assets, with a save folder of the test's
// own and the game's event lines captured: the set-up of every test that plays
// through the title flow, a tower or an arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/core/GameObject.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"
#include "tests/game/TestSupport.h"

namespace gametest {

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("vorn-scene");
        ASSERT_FALSE(dir.empty());
        options = UseSaveDir(dir);
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
        CaptureEvents(events);
        UIManeger::playCounterStatic = 0;
    }
    void TearDown() override {
        engine.reset();
        StopEvents();
        engine::Template::ClearCache();
        RestoreSaveDir(options, dir);
        engine::Log::SetEnabled(true);
        UIManeger::playCounterStatic = 0;
    }

    // A new engine on the main scene in place of any earlier one, so a second
    // boot reads the save the first one wrote.
    void Boot() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(engine->scenes().LoadSceneImmediate(engine->world(), "Scene/MainScene"));
    }
    // Steps until the title flow has shown the top menu with its tower list.
    bool ReachTopMenu(int frameLimit = 900) {
        GameMaster* hub = On<GameMaster>("GameMaster");
        UIManeger* ui = On<UIManeger>("UIManeger");
        if (!hub || !ui) return false;
        for (int i = 0; i < frameLimit; ++i) {
            if (hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty()) return true;
            Step();
        }
        return hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty();
    }

    // The top reached, whatever it shows is closed and the home menu stands.
    bool ReachHomeMenu(int frameLimit = 900) {
        if (!ReachTopMenu(frameLimit)) return false;
        UIManeger* ui = On<UIManeger>("UIManeger");
        ui->MenuButtonAllScaleOut("dummy");
        ui->HomeMenuInit();
        Step(2);
        return ui->nowMenuNumber == 6;
    }

    template <typename T>
    static T* On(const char* objectName) {
        engine::GameObject* o = engine::Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60);
    }
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    size_t Seen(const std::string& line) const { return std::count(events.begin(), events.end(), line); }
    size_t SeenStarting(const std::string& prefix) const {
        return std::count_if(events.begin(), events.end(),
                             [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }
    bool Saw(const std::string& line) const { return Seen(line) > 0; }
    bool SawStarting(const std::string& prefix) const { return SeenStarting(prefix) > 0; }

    std::filesystem::path dir;
    RunSettings options;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> events;
};

// The real main scene at its top menu, with the managers that menu tests use.
class TopMenuTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        if (HasFatalFailure()) return;
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        items = On<ItemManeger>("ItemManeger");
        ASSERT_TRUE(hub && ui && save && items);
    }
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    ItemManeger* items = nullptr;
};

}  // namespace gametest
