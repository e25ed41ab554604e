// The main scene with the shipped assets in a headless engine: every manager on
// its object, and the hub's start-up running to its end (the menu heroine's
// weapon in place, the nearest-enemy mark reset).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/GameMessageBackBoardManeger.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/UIManeger.h"
#include "game/ui/WaveNumText.h"
#include "tests/game/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = gametest::MakeTempDir("vorn-mainscene");
        ASSERT_FALSE(dir.empty());
        options = gametest::UseSaveDir(dir);
        engine::Resources::Get().ClearMemory();
    }
    void TearDown() override {
        engine.reset();
        gametest::RestoreSaveDir(options, dir);
        engine::Log::SetEnabled(true);
        UIManeger::playCounterStatic = 0;
    }

    void Load(const std::string& scene) {
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(engine->scenes().LoadSceneImmediate(engine->world(), scene));
    }
    GameMaster* Hub() const {
        engine::GameObject* o = engine::Find("GameMaster");
        return o ? o->GetComponent<GameMaster>() : nullptr;
    }
    // Frames until the hub's start-up has seen the menu weapon (or the limit).
    bool RunUntilReady(int limit) {
        for (int i = 0; i < limit; ++i) {
            engine->Step(1.0f / 60);
            if (GameMaster* hub = Hub(); hub && hub->HeroineMenuBackSytheObj && hub->enemyPlayerDistance == 1e12f)
                return true;
        }
        return false;
    }

    fs::path dir;
    gametest::RunSettings options;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(MainSceneTest, EveryManagerHasItsObject) {
    Load("Scene/MainScene");
    const std::vector<std::string> managers = {"GameMaster",
                                               "SaveManeger",
                                               "ItemManeger",
                                               "LevelManeger",
                                               "TranslattionManeger",
                                               "UIManeger",
                                               "AudioManeger",
                                               "EffectManeger",
                                               "NavigationGridManeger",
                                               "StageMakeManeger",
                                               "MiniMapManeger",
                                               "PauseMenuManeger",
                                               "MenuManeger",
                                               "GameMessageBackBoardManeger"};
    for (const std::string& name : managers) EXPECT_NE(engine::Find(name), nullptr) << name;
    for (const char* name : {"Main Camera", "Directional Light", "ParameterCanvas", "MenuCanvas"})
        EXPECT_NE(engine::Find(name), nullptr) << name;
}

TEST_F(MainSceneTest, StartUpFindsTheManagersAndBecomesReady) {
    Load("Scene/MainScene");
    ASSERT_TRUE(RunUntilReady(600)) << "the hub's start-up never saw the menu heroine";
    GameMaster* hub = Hub();
    EXPECT_TRUE(hub->audioManegerScript);
    EXPECT_TRUE(hub->effectManegerScript);
    EXPECT_TRUE(hub->uiManegerScript);
    EXPECT_TRUE(hub->ItemManegerScript);
    EXPECT_TRUE(hub->navigationGridManeger);
    EXPECT_TRUE(hub->gameMessageBackBoardManeger);
    EXPECT_TRUE(hub->pauseMenuManegerScript);
    EXPECT_TRUE(hub->levelManegerScript);
    EXPECT_TRUE(hub->saveManegerScript);
    EXPECT_TRUE(hub->equipItemControllScript);
    EXPECT_TRUE(hub->EquipOptionManegerScript);
    EXPECT_TRUE(hub->StageResultManegerScript);
    EXPECT_TRUE(hub->gameMasterBaclCoardScript);
    EXPECT_TRUE(hub->translattionManeger);
    EXPECT_TRUE(hub->HeroineMenuBackObj);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // The HUD canvas instance replaces the scene object and is shared with the UI manager.
    ASSERT_TRUE(hub->parameterCanvas);
    EXPECT_EQ(hub->parameterCanvas->name(), "ParameterCanvas(Clone)");
    EXPECT_EQ(hub->uiManegerScript->parameterCanvasObj, hub->parameterCanvas);
    // Its meters are filled images, cut from the left by their fill.
    for (const char* meter : {"TopHpGuage", "TopHpGuageBack", "ChargeStockMeter000", "ChargeStockMeter111",
                              "ChargeStockMeter222", "ComboGageParameter"}) {
        engine::GameObject* o = engine::Find(meter);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        ASSERT_NE(image, nullptr) << meter;
        EXPECT_EQ(image->type, engine::ImageType::Filled) << meter;
        EXPECT_EQ(image->fillMethod, engine::FillMethod::Horizontal) << meter;
    }
    ASSERT_TRUE(hub->nowWaveObj);
    EXPECT_EQ(hub->nowWaveObj->name(), "WaveNumText");
    EXPECT_NE(hub->nowWaveObj->GetComponent<WaveNumText>(), nullptr);
    EXPECT_TRUE(hub->MultipleDigitsInstantObj);
    EXPECT_FALSE(hub->isGamePlay);
    EXPECT_EQ(hub->gameMode, 0);
    EXPECT_FALSE(hub->NearEnemyObj);
    // The HUD waits hidden and deaf for the first play; the menus answer touches.
    for (int i = 0; i < 15; ++i) engine->Step(1.0f / 60);
    auto* hudGroup = hub->parameterCanvas->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(hudGroup, nullptr);
    EXPECT_FALSE(hudGroup->interactable);
    EXPECT_FLOAT_EQ(hudGroup->alpha, 0.0f);
    auto* menuGroup = engine::Find("MenuCanvas")->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(menuGroup, nullptr);
    EXPECT_TRUE(menuGroup->interactable);
    // The camera clears to a colour that the menus tween.
    ASSERT_TRUE(hub->m_camera);
    EXPECT_EQ(hub->m_camera->clearFlags, engine::CameraClearFlags::SolidColor);
    hub->MainCameraBackGroundColorSet("#D0D0D0FF");
    for (int i = 0; i < 40; ++i) engine->Step(1.0f / 60);
    EXPECT_NEAR(hub->m_camera->backgroundColor.r, 208.0f / 255.0f, 1e-4f);
    // A test run asked to log: the start-up leaves the log on.
    EXPECT_TRUE(engine::Log::Enabled());
    // The save manager handed over to the UI manager, whose title wait built the lists.
    UIManeger* ui = hub->uiManegerScript.Get();
    EXPECT_TRUE(ui->uiManegerStartFlag);
    for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60);
    ASSERT_FALSE(ui->stageAreaNameBuffer.empty());
    EXPECT_EQ(ui->stageAreaNameBuffer.back(), "EOF");
    EXPECT_EQ(ui->AllTowerCount, static_cast<int>(ui->stageAreaNameBuffer.size()) - 1);
}

TEST_F(MainSceneTest, ReturnToTheTopMakesNoSecondMenuHeroine) {
    Load("Scene/MainScene");
    ASSERT_TRUE(RunUntilReady(600));
    GameMaster* hub = Hub();
    engine::GameObject* heroine = hub->HeroineMenuBackObj.Get();
    hub->recoverHP = 0.25;
    hub->GameTopMenuInit();
    for (int i = 0; i < 5; ++i) engine->Step(1.0f / 60);
    EXPECT_EQ(hub->HeroineMenuBackObj.Get(), heroine);
    int heroines = 0;
    for (const auto& o : engine->world().Objects())
        heroines += o->name() == heroine->name() && !o->IsDestroyRequested();
    EXPECT_EQ(heroines, 1);
    // Only a new load of the scene gives the full continue back.
    EXPECT_DOUBLE_EQ(hub->recoverHP, 0.25);
    EXPECT_TRUE(hub->survivalModeStartBoardFlagGet());
}

// The menus hide the HUD once the menu heroine stands; a floor started in the
// very frame she arrives (as one asked for by name starts) keeps the HUD it fades in.
TEST_F(MainSceneTest, TheMenusHideTheHudButAFloorStartedAsTheyComeKeepsIt) {
    for (const bool play : {false, true}) {
        SCOPED_TRACE(play ? "a floor started at once" : "the menus only");
        Load("Scene/MainScene");
        GameMaster* hub = Hub();
        ASSERT_TRUE(hub);
        for (int i = 0; i < 600 && !hub->HeroineMenuBackSytheObj; ++i) engine->Step(1.0f / 60);
        ASSERT_TRUE(hub->HeroineMenuBackSytheObj);
        if (play) {
            hub->waveModeFlag = 1;
            hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
            ASSERT_TRUE(hub->isGamePlay);
        }
        for (int i = 0; i < 90; ++i) engine->Step(1.0f / 60);
        auto* hud = hub->parameterCanvas->GetComponent<engine::CanvasGroup>();
        ASSERT_TRUE(hud);
        EXPECT_FLOAT_EQ(hud->alpha, play ? 1.0f : 0.0f);
        EXPECT_EQ(hud->interactable, play);
        engine.reset();
        UIManeger::playCounterStatic = 0;
    }
}

TEST_F(MainSceneTest, PlayRunsSwitchLoggingOff) {
    engine::Log::SetRequested(false);
    Load("Scene/MainScene");
    engine->Step(1.0f / 60);
    EXPECT_FALSE(engine::Log::Enabled());
}

TEST_F(MainSceneTest, OpeningLeadsThroughTheSetUpSceneToTheMainScene) {
    Load("Scene/OpeningScene");
    std::vector<std::string> seen;
    engine->scenes().onSceneLoaded.push_back([&](const std::string& name) { seen.push_back(name); });
    // The film skipped: one second under the dissolve, then the set-up scene.
    ASSERT_TRUE(engine::Find("OpeningManeger"));
    engine::Find("OpeningManeger")->SendMessage("StartGameMain");
    for (int i = 0; i < 100 && engine->scenes().ActiveScene() != "Scene/MainScene"; ++i) engine->Step(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"Scene/SetUpScene", "Scene/MainScene"}));
    EXPECT_NE(engine::Find("GameMaster"), nullptr);
}

}  // namespace
