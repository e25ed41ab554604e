// The menu's 3D models: the boss model that follows the arena selection, the
// boss's name set once, and the drag turn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/ui/Boss3DObjectUI.h"
#include "game/ui/BossNameText.h"
#include "game/ui/UIObjRotation.h"

namespace {

// Checks the boss model, the boss name and the drag turn of the menu on a bare world. A disabled
// GameMaster only holds data here: the parts read the boss template, the arena number and the name
// from it, and the tests change these between frames to see what is taken up. The drag test needs
// no hub and passes pointer positions straight to RotateStep. The helper here brings an angle into
// 0..360 so that equal directions compare equal: -10 + 720 = 710, and 710 mod 360 = 350.
float Degrees(float a) { return std::fmod(a + 720.0f, 360.0f); }

class MenuModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the load below, so that the template comes from the text registered here
        // and not from an earlier test.
        engine::Template::ClearCache();
        engine::Resources::Get().AddMemory("Test/Boss", engine::Resources::Kind::Template, R"({"name": "Boss"})");
        hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        hub->nowBossUIobj = engine::Template::Load("Test/Boss");
    }
    void TearDown() override { engine::Template::ClearCache(); }
    // Skips children already marked for destruction, because a replaced model can still hang under
    // its holder until the frame has dealt with it.
    int Models(const engine::GameObject* holder) const {
        int n = 0;
        for (const engine::Transform* c : holder->transform()->Children())
            if (!c->gameObject()->IsDestroyRequested()) ++n;
        return n;
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
};

TEST_F(MenuModelsTest, TheArenaBossIsBuiltAgainOnlyWhenTheArenaChanges) {
    // Arena 0 equals the number a new component has recorded and 2 does not, so the two rounds
    // cover both ways through the first frame.
    for (const int arena : {0, 2}) {
        hub->nowArenaStageNumber = arena;
        engine::GameObject* holder = engine.world().CreateGameObject("BossHolder");
        auto* boss = holder->AddComponent<Boss3DObjectUI>();
        boss->ArenaUseFlag = true;
        // Start builds it; the first frame builds it once more unless arena 0 (the recorded one) is chosen.
        engine.Step(1.0f / 60);
        // Kept to compare identity: a model built again would be another object, even if it looked
        // the same.
        engine::GameObject* first = boss->obj.Get();
        ASSERT_TRUE(first) << arena;
        engine.Step(1.0f / 60);
        EXPECT_EQ(boss->obj.Get(), first) << "later frames keep it";
        EXPECT_EQ(boss->oldArenaStageNumber, arena);
        engine.Step(1.0f / 60);
        EXPECT_EQ(Models(holder), 1) << arena;
        EXPECT_EQ(boss->obj->transform()->LocalPosition(), (engine::Vector3{0, 0, 0}));
        // The frame after this removes the old holder before the next arena is set; otherwise its
        // boss would react to the new number too.
        engine::Destroy(holder);
        engine.Step(1.0f / 60);
    }
}

TEST_F(MenuModelsTest, TheBossNameIsSetOnceAtStart) {
    hub->nowBossName = "Boss Chamber";
    engine::GameObject* o = engine.world().CreateGameObject("BossName");
    auto* text = o->AddComponent<engine::Text>();
    // The text is already on the object, because the name is written into it in the first frame.
    o->AddComponent<BossNameText>();
    engine.Step(1.0f / 60);
    EXPECT_EQ(text->text(), "Boss Chamber");  // no translation manager: the key itself
    hub->nowBossName = "Other";
    engine.Step(1.0f / 60);
    EXPECT_EQ(text->text(), "Boss Chamber");
}

TEST_F(MenuModelsTest, ADragTurnsAndPitchesOnlyWhenAllowed) {
    engine::GameObject* root = engine.world().CreateGameObject("Model");
    engine::GameObject* turn = engine.world().CreateGameObject("Turn", root->transform());
    engine::GameObject* pitch = engine.world().CreateGameObject("Pitch", root->transform());
    auto* rot = root->AddComponent<UIObjRotation>();
    rot->rotType = 1;
    // The two directions act on separate objects: sideways movement turns the first about y,
    // vertical movement tilts the second about x.
    rot->RotationX = turn;
    rot->RotationY = pitch;
    engine.Step(1.0f / 60);
    ASSERT_TRUE(rot->CanRotationSoldier);
    // The press only records where the drag begins. The held call after it measures from there:
    // 110 - 100 = 10 and 104 - 100 = 4.
    rot->RotateStep({100, 100, 0}, true, true);
    rot->RotateStep({110, 104, 0}, true, false);
    EXPECT_EQ(rot->direction, (engine::Vector3{10, 4, 0}));
    const engine::Vector3 t = turn->transform()->LocalEulerAngles();
    const engine::Vector3 p = pitch->transform()->LocalEulerAngles();
    // One unit of movement is one degree with the opposite sign, so 10 gives -10, read as 350, and
    // 4 gives -4, read as 356.
    EXPECT_NEAR(Degrees(t.y), 350.0f, 0.01f);
    EXPECT_NEAR(Degrees(p.x), 356.0f, 0.01f);
    rot->RotateStep({500, 500, 0}, false, false);  // up: nothing
    EXPECT_NEAR(Degrees(turn->transform()->LocalEulerAngles().y), 350.0f, 0.01f);
    rot->CanRotationSoldier = false;
    // The pointer is held and has moved, so only the cleared flag can keep the angle at 350.
    rot->RotateStep({120, 104, 0}, true, false);
    EXPECT_NEAR(Degrees(turn->transform()->LocalEulerAngles().y), 350.0f, 0.01f);
}

}  // namespace
