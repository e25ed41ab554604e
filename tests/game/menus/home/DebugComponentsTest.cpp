// The developers' probes: they read the game and change nothing but themselves.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderKeywords.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/Test.h"
#include "game/menus/home/TextDebugPara2.h"
#include "game/menus/home/buttonTest.h"
#include "game/menus/home/test.h"
#include "game/menus/home/testNearObjectDisp.h"
#include "tests/engine/resources/LogCapture.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Follows the debug text board through its life: no board yet, two boards, and the active one
// destroyed. Text goes to the board made last, and calls without a board are dropped.
TEST(DebugComponentsTest, TextBoardAppendsAndReplacesOnTheLastBoardMade) {
    engine::Engine engine;
    // The field is static and outlives a test's engine, so it is cleared to give a known start
    // whatever ran before.
    TextDebugPara2::textField = nullptr;
    TextDebugPara2::DebugTextSet("before any board");  // nothing to write to
    engine::GameObject* first = engine.world().CreateGameObject("First");
    auto* firstText = first->AddComponent<engine::Text>();
    first->AddComponent<TextDebugPara2>();
    engine::GameObject* last = engine.world().CreateGameObject("Last");
    auto* lastText = last->AddComponent<engine::Text>();
    last->AddComponent<TextDebugPara2>();
    // The boards need a frame to register themselves before text is sent.
    engine.Step(1.0f / 60);
    TextDebugPara2::DebugTextSet("perfect 1");
    TextDebugPara2::DebugTextSet("kills 30");
    // DebugTextSet ends each entry with a line break, so two calls leave two finished lines.
    // DebugTextSetOnly replaces the whole text, and an empty string clears it.
    EXPECT_EQ(lastText->text(), "perfect 1\nkills 30\n");
    EXPECT_EQ(firstText->text(), "");
    TextDebugPara2::DebugTextSetOnly("");
    EXPECT_EQ(lastText->text(), "");
    engine::Destroy(last);
    engine.Step(1.0f / 60);
    // The static field must notice that its board has gone. It does not fall back to the first
    // board, which stays empty.
    TextDebugPara2::DebugTextSet("after the board went");  // dropped, no crash
    EXPECT_EQ(firstText->text(), "");
}

TEST(DebugComponentsTest, ButtonProbeLogsEachClickAndCameraProbeSwitchesItsKeywordAroundItsCamera) {
    engine::Engine engine;
    engine::test::LogCapture log;
    engine::GameObject* b = engine.world().CreateGameObject("Button");
    auto* button = b->AddComponent<engine::Button>();
    b->AddComponent<buttonTest>();
    // A frame passes before the first press so the probe can attach itself to the button.
    engine.Step(1.0f / 60);
    button->Press();
    button->Press();
    EXPECT_EQ(log.Count(buttonTest::kClickLine), 2u);

    engine::GameObject* c = engine.world().CreateGameObject("Camera");
    auto* camera = c->AddComponent<engine::Camera>();
    // The leading colons are needed: inside a GoogleTest body, plain Test means the framework's
    // own base class. Test and test are also two separate probes here, told apart by case alone.
    c->AddComponent<::Test>();
    engine::GameObject* other = engine.world().CreateGameObject("OtherCamera");
    auto* otherCamera = other->AddComponent<engine::Camera>();
    // Both start at the opposite of what is expected, so a callback that never ran would fail the
    // checks.
    bool onForMine = false, onForOther = true;
    camera->onPreRender.Subscribe([&] { onForMine = engine::ShaderKeywords::IsEnabled(::Test::kKeyword); });
    otherCamera->onPreRender.Subscribe([&] { onForOther = engine::ShaderKeywords::IsEnabled(::Test::kKeyword); });
    engine.Step(1.0f / 60);
    engine.System<engine::RenderSystem>().DrawNow();
    EXPECT_TRUE(onForMine);
    EXPECT_FALSE(onForOther);
    EXPECT_FALSE(engine::ShaderKeywords::IsEnabled(::Test::kKeyword)) << "off again after its camera";
}

// Adds nothing to the scene fixture; it gives the probes that need the running game a suite of
// their own.
class DebugProbesInPlayTest : public gametest::MainSceneTest {};

TEST_F(DebugProbesInPlayTest, MarkerFollowsTheNearestEnemyAndTheRouteProbeJumpsWithoutAHeroine) {
    Boot();
    Step();
    GameMaster* hub = On<GameMaster>("GameMaster");
    ASSERT_TRUE(hub);
    engine::GameObject* enemy = engine->world().CreateGameObject("Enemy");
    enemy->transform()->SetPosition({3, 0, 4});
    engine::GameObject* marker = engine->world().CreateGameObject("Marker");
    marker->AddComponent<testNearObjectDisp>();
    hub->NearEnemyObj = enemy;
    Step();
    // The marker hovers 2.5 above the enemy: (3, 0, 4) gives (3, 2.5, 4).
    EXPECT_EQ(marker->transform()->Position(), (engine::Vector3{3, 2.5f, 4}));
    hub->NearEnemyObj = nullptr;
    // The enemy moves after the hub has let go of it, so a marker still holding the old enemy
    // would be seen to follow.
    enemy->transform()->SetPosition({9, 0, 9});
    Step();
    EXPECT_EQ(marker->transform()->Position(), (engine::Vector3{3, 2.5f, 4})) << "no nearest enemy: it stays";

    engine::GameObject* probe = engine->world().CreateGameObject("RouteProbe");
    probe->AddComponent<::test>();
    Step();
    const engine::Vector3 at = probe->transform()->Position();
    Step();
    const engine::Vector3 next = probe->transform()->Position();
    EXPECT_NE(at, next) << "a new spot every frame";
    for (const engine::Vector3& p : {at, next}) {
        // The limit applies to the position itself, not to the distance between two frames, and
        // height stays at zero.
        EXPECT_LE(std::abs(p.x), ::test::kJump);
        EXPECT_LE(std::abs(p.z), ::test::kJump);
        EXPECT_EQ(p.y, 0.0f);
    }
    EXPECT_TRUE(engine::DebugLines::Lines().empty()) << "no heroine, no route";

    // The probe is handed no reference, so the object's exact name, clone suffix included, is what
    // makes it the heroine.
    engine::GameObject* heroine = engine->world().CreateGameObject("HeroinePlayer0(Clone)");
    heroine->transform()->SetPosition({6, 0, 6});
    Step();
    const auto& lines = engine::DebugLines::Lines();
    EXPECT_FALSE(lines.empty()) << "the route to the heroine";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].color.r, 1.0f);
        EXPECT_EQ(lines[i].color.g, 0.0f);
        // The lines must form one unbroken chain: corners A, B, C give A to B, then B to C. The
        // first line has no predecessor and is skipped.
        if (i > 0) { EXPECT_EQ(lines[i].from, lines[i - 1].to) << "one line per pair of corners"; }
    }
}

}  // namespace
