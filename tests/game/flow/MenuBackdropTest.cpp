/*
 * Checks how the hub turns a menu number and an orientation into a staging, and what applying one
 * does to the menu scene. The dispatch test calls the static lookups alone and needs no world. The
 * fixture builds a small world by hand: a disabled hub, a camera, and a heroine whose hand holds
 * the weapon. Its tests call the hub's staging methods directly, then step the engine until the
 * moves have ended and read the transforms back. Camera and heroine arrive over time while the
 * weapon is set within the call, so the point at which a position is read matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"

namespace {

using Staging = GameMaster::MenuBackStaging;

TEST(MenuBackdropDispatch, EveryMenuNumberInBothOrientations) {
    constexpr const char* kRegenV = "WorkshopSynthesisWeaponRegenerationBackV";
    constexpr const char* kRegenH = "WorkshopSynthesisWeaponRegenerationBackH";
    // A null name means the pair selects no staging. The rows -1 and 28 probe just outside the
    // numbers that have one, while 0, 3 and 7 are gaps that must stay empty in both orientations.
    const struct {
        int number;
        const char* portrait;
        const char* landscape;
    } cases[] = {
        {-1, nullptr, nullptr},
        {0, nullptr, nullptr},
        {1, "TowerModeMenuBackV", "TowerModeMenuBackH"},
        {2, "TowerModeMenuBackV", "TowerModeMenuBackH"},
        {3, nullptr, nullptr},
        {4, "ArenaModeMenuBackV", "ArenaModeMenuBackH"},
        {5, "SettingModeMenuBackV", "SettingModeMenuBackH"},
        {6, "SettingModeMenuBackV", "HomeMenuBackH"},
        {7, nullptr, nullptr},
        {8, "ArenaModeMenuBackV", "ArenaModeMenuBackH"},
        {9, "WorldSelectMenuBackV", "WorldSeleceMenuBackH"},
        {10, "WorkshopArmorBackV", "WorkshopArmorBackH"},
        {11, "WorkshopSynthesisBackV", "WorkshopSynthesisBackH"},
        {12, kRegenV, kRegenH},
        {13, kRegenV, kRegenH},
        {14, kRegenV, kRegenH},
        {15, "WorkshopArmorBackV", "WorkshopArmorBackH"},
        {16, kRegenV, kRegenH},
        {17, kRegenV, kRegenH},
        {18, kRegenV, kRegenH},
        {19, kRegenV, kRegenH},
        {20, kRegenV, kRegenH},
        {21, kRegenV, kRegenH},
        {22, kRegenV, kRegenH},
        {23, "TowerModeMenuBackV", "TowerModeMenuBackH"},
        {24, "TowerModeMenuBackV", "TowerModeMenuBackH"},
        {25, "ResultAchievementMenuBackV", "ResultAchievementMenuBackH"},
        {26, kRegenV, kRegenH},
        {27, kRegenV, kRegenH},
        {28, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        for (const bool portrait : {true, false}) {
            const char* want = portrait ? c.portrait : c.landscape;
            const Staging* got = GameMaster::MenuBackStagingFor(c.number, portrait);
            if (!want) {
                EXPECT_EQ(got, nullptr) << c.number << " portrait " << portrait;
                continue;
            }
            // Stops the test on a missing staging, because the next line reads through the
            // pointer.
            ASSERT_NE(got, nullptr) << c.number << " portrait " << portrait;
            EXPECT_STREQ(got->name, want) << c.number;
        }
    }
    // The portrait home staging exists although no number selects it.
    ASSERT_NE(GameMaster::MenuBackStagingNamed("HomeMenuBackV"), nullptr);
    // Stagings can be reached by name as well as by number; an unknown name gives null and not
    // some default.
    EXPECT_EQ(GameMaster::MenuBackStagingNamed("HomeMenuBackV")->animation, 50);
    EXPECT_EQ(GameMaster::MenuBackStagingNamed("NoSuchStaging"), nullptr);
}

// The hub's references are filled in by hand, so a test can stage a menu without loading a scene
// or running the hub's start-up.
class MenuBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Template::ClearCache();
        engine::World& w = engine.world();
        hub = w.CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        // Switched off before the first step, so that the hub's own start-up does not run and
        // replace the objects assigned below.
        hub->SetEnabled(false);
        camera = w.CreateGameObject("Main Camera");
        hub->mainCameraObj = camera;
        heroine = w.CreateGameObject("MenuBackHeroine(Clone)");
        hand = w.CreateGameObject("WeaponRightHands", heroine->transform());
        // The weapon hangs under the hand, which hangs under the heroine. The tests therefore read
        // its local position, which stays the same when the heroine moves.
        weapon = w.CreateGameObject("MenuWeapon(Clone)", hand->transform());
        hub->HeroineMenuBackObj = heroine;
        hub->HeroineMenuBackSytheObj = weapon;
        // A template of a single named object is enough here: the ground tests only count
        // instances by the start of their name.
        engine::Resources::Get().AddMemory("Test/Ground", engine::Resources::Kind::Template,
                                           R"({"name": "SacredGround"})");
        hub->sacredGroundObj = engine::Template::Load("Test/Ground");
    }
    void TearDown() override { engine::Template::ClearCache(); }
    void RunFor(double seconds) {
        // Steps whole frames until the game time is reached, so 0.6 s takes 36 frames. The small
        // tolerance keeps rounding from adding one more frame. Game time has to advance, or the
        // loop does not end.
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() + 1e-6 < end) engine.Step(1.0f / 60);
    }
    // Ground effects in view.
    int GroundEffects() {
        // The name is matched as a prefix, so an instance with a suffix such as "(Clone)" counts
        // too, while an inactive object does not.
        int n = 0;
        for (const auto& o : engine.world().Objects())
            if (o && o->activeSelf() && o->name().rfind("SacredGround", 0) == 0) ++n;
        return n;
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* heroine = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* weapon = nullptr;
};

TEST_F(MenuBackdropTest, StagingMovesCameraAndHeroineAndSetsTheWeaponAtOnce) {
    hub->MenuBackHeroineVertical(1);  // tower selection: lean, hand pose
    // Read before any frame has run, so the weapon must be placed by the call itself and not by a
    // move over time.
    EXPECT_NEAR(weapon->transform()->LocalPosition().x, -0.052f, 1e-5f);
    RunFor(0.6);
    const engine::Vector3 cam = camera->transform()->Position();
    EXPECT_NEAR(cam.x, -1.314f, 1e-3f);
    EXPECT_NEAR(cam.y, 0.42f, 1e-3f);
    EXPECT_NEAR(cam.z, 0.922f, 1e-3f);
    EXPECT_NEAR(heroine->transform()->Position().x, 0.285f, 1e-3f);
    EXPECT_NEAR(heroine->transform()->Position().z, -0.153f, 1e-3f);
}

TEST_F(MenuBackdropTest, RegenerationHidesTheWeaponAndTheArmourWorkshopBringsItBack) {
    for (const int number : {12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 26, 27}) {
        // Staging 9 comes first so that each number is reached from a different staging; the
        // numbers in the list share one, and would otherwise follow themselves.
        hub->MenuBackHeroineHorizon(9);
        hub->MenuBackHeroineHorizon(number);
        // The weapon is hidden by a shift of 2000 along x from its hand pose: -0.052 - 2000 =
        // -2000.052. The tolerance is wider here because floats near 2000 lie about 0.0001 apart.
        EXPECT_NEAR(weapon->transform()->LocalPosition().x, -2000.052f, 1e-2f) << number;
    }
    hub->MenuBackHeroineVertical(10);
    EXPECT_NEAR(weapon->transform()->LocalPosition().x, -0.052f, 1e-5f);
    hub->MenuBackHeroineHorizon(15);
    EXPECT_NEAR(weapon->transform()->LocalPosition().x, -0.052f, 1e-5f);
}

TEST_F(MenuBackdropTest, NumbersWithoutStagingLeaveEverythingAsItWas) {
    hub->MenuBackHeroineHorizon(5);  // setting pose
    RunFor(0.6);
    // Taken after the setting pose has been reached, so the exact comparisons below are not
    // disturbed by a move still under way.
    const engine::Vector3 cam = camera->transform()->Position();
    const engine::Vector3 w = weapon->transform()->LocalPosition();
    const int grounds = GroundEffects();
    for (const int number : {-5, 0, 3, 7, 28, 1000}) {
        hub->MenuBackHeroineVertical(number);
        hub->MenuBackHeroineHorizon(number);
    }
    // A move wrongly started by one of the numbers gets as long to show itself as the real staging
    // had.
    RunFor(0.6);
    EXPECT_EQ(camera->transform()->Position(), cam);
    EXPECT_EQ(weapon->transform()->LocalPosition(), w);
    EXPECT_EQ(GroundEffects(), grounds);
}

TEST_F(MenuBackdropTest, GroundEffectsDoNotPileUpAndRemoveThemselves) {
    // Each round asks for the effect again one frame after the last, well within its lifetime, so
    // effects that were not replaced would add up.
    for (int i = 0; i < 5; ++i) {
        hub->MenuBackHeroineHorizon(6);
        hub->HeroineBackEffectSet();
        engine.Step(1.0f / 60);
    }
    EXPECT_EQ(GroundEffects(), 1);
    // The extra 0.1 s carries the clock past the lifetime of the last effect; nothing but the
    // passing frames may be needed to remove it.
    RunFor(GameMaster::kGroundEffectLife + 0.1);
    EXPECT_EQ(GroundEffects(), 0);
}

TEST_F(MenuBackdropTest, StagingTheSameMenuTwiceEndsInTheSamePose) {
    hub->MenuBackHeroineHorizon(4);
    RunFor(0.6);
    const engine::Vector3 first = camera->transform()->Position();
    // The second staging starts from the end pose of the first. Targets added to the current
    // position, and not set outright, would drift apart here.
    hub->MenuBackHeroineHorizon(4);
    RunFor(0.6);
    const engine::Vector3 second = camera->transform()->Position();
    EXPECT_NEAR(first.x, second.x, 1e-4f);
    EXPECT_NEAR(first.y, second.y, 1e-4f);
    EXPECT_NEAR(first.z, second.z, 1e-4f);
}

TEST_F(MenuBackdropTest, AStagingWithoutHeroineOrCameraDoesNothingHarmful) {
    engine::Destroy(heroine);
    engine::Destroy(camera);
    // The step lets the destruction take effect. The hub is not told of it: its own references
    // must read as empty afterwards, as the last check shows for the heroine.
    engine.Step(1.0f / 60);
    hub->MenuBackHeroineVertical(1);
    hub->MenuBackHeroineHorizon(25);
    RunFor(0.6);
    EXPECT_FALSE(hub->HeroineMenuBackObj);
}

}  // namespace
