// The set-up scene's loader with the shipped display: the slider follows the
// engine's progress up to 1.0 at 0.9, the set-up message comes once near the
// end, and a headless run prints the progress as event lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/LoadingScene.h"
#include "tests/game/TestSupport.h"

namespace {

TEST(LoadingSceneProgressTest, TheEnginesProgressIsShownOverNineTenths) {
    const struct {
        float engine, shown;
    } cases[] = {{0.0f, 0.0f},
                 {0.45f, 0.5f},
                 {0.792f, 0.88f},
                 {0.9f, 1.0f},
                 {1.0f, 1.0f},
                 {-0.5f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(LoadingScene::ShownProgress(c.engine), c.shown, 1e-6f) << "engine progress " << c.engine;
}

class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = gametest::MakeTempDir("vorn-loading");
        ASSERT_FALSE(dir.empty());
        options = gametest::UseSaveDir(dir);
        gametest::CaptureEvents(events);
        engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        engine.reset();
        gametest::StopEvents();
        gametest::RestoreSaveDir(options, dir);
    }

    std::filesystem::path dir;
    gametest::RunSettings options;
    std::vector<std::string> events;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(LoadingSceneTest, TheSliderClimbsToOneAndTheMessageComesOnceNearTheEnd) {
    engine->scenes().SetAsyncLoadFrames(10);
    ASSERT_TRUE(engine->scenes().LoadSceneImmediate(engine->world(), "Scene/SetUpScene"));
    engine::GameObject* display = engine->world().Find("SetUpSceneCanvas(Clone)");
    if (!display) display = engine->world().Find("SetUpSceneCanvas");
    ASSERT_NE(display, nullptr);
    engine::Ref<LoadingScene> loader = display->GetComponent<LoadingScene>();
    ASSERT_TRUE(loader);

    // Held at the engine's 0.9, as a slow load would be, so the full slider can be seen.
    engine->Step(1.0f / 60);
    ASSERT_TRUE(loader->async);
    loader->async->allowSceneActivation = false;
    std::vector<float> slider;
    std::vector<std::string> message;
    for (int i = 0; i < 20; ++i) {
        engine->Step(1.0f / 60);
        ASSERT_TRUE(loader);
        ASSERT_TRUE(loader->loadUI && loader->loadUI->activeSelf());
        slider.push_back(loader->slider->value());
        message.push_back(loader->message->text());
    }
    EXPECT_EQ(engine->scenes().ActiveScene(), "Scene/SetUpScene");
    loader->async->allowSceneActivation = true;
    engine->Step(1.0f / 60);
    EXPECT_EQ(engine->scenes().ActiveScene(), "Scene/MainScene");
    EXPECT_FALSE(loader);  // the set-up scene went with the switch
    for (size_t i = 1; i < slider.size(); ++i) EXPECT_GE(slider[i], slider[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(slider.back(), 1.0f);
    // Shown from the first frame above 0.88 on, and kept.
    for (size_t i = 0; i < slider.size(); ++i)
        EXPECT_EQ(message[i], slider[i] > 0.88f ? "Data SetUp....." : "") << "frame " << i << " at " << slider[i];

    std::vector<std::string> loading;
    for (const std::string& e : events)
        if (e.rfind("loading ", 0) == 0) loading.push_back(e);
    ASSERT_FALSE(loading.empty());
    EXPECT_EQ(loading.front(), "loading 0%");
    EXPECT_EQ(loading.back(), "loading 100%");
    EXPECT_EQ(loading.size(), 11u);  // a line for every tenth
}

}  // namespace
