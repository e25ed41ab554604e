// The auto battle machine and the route walk on the real heroine of the first
// tower floor: enemies are bare objects placed around her, and the machine's step
// is run by hand between frames, so each test decides exactly what it sees.
#include "game/player/AutoPlayControll.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

class AutoPlayControllTest : public HeroinePlay {
protected:
    void SetUp() override {
        HeroinePlay::SetUp();
        if (HasFatalFailure()) return;
        driver = hub->autoPlayControllScript.Get();
        ASSERT_TRUE(driver);
        driver->AutoPlayVarInit();
        // Whole-unit positions keep the distances at the table's edges exact.
        const engine::Vector3 p = hero->transform()->Position();
        me = {std::round(p.x), 0, std::round(p.z)};
        hero->transform()->SetPosition(me);
    }
    // A living enemy at `offset` from her; it never runs a frame of its own.
    engine::GameObject* Enemy(engine::Vector3 offset) {
        engine::GameObject* o = engine->world().CreateGameObject("TestEnemy");
        o->transform()->SetPosition(me + offset);
        o->AddComponent<EnemyMainAi>()->isLife = true;
        return o;
    }
    // The machine's steps, as the frame gate lets them through.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) driver->AutoBattleStep();
    }

    AutoPlayControll* driver = nullptr;
    engine::Vector3 me{0, 0, 0};
};

TEST_F(AutoPlayControllTest, StateTable) {
    struct Case {
        const char* why;
        engine::Vector3 offset;
        // States after the waiting step, for four further steps.
        std::array<int, 4> states;
        bool touchAfterFirst;
    };
    const Case cases[] = {
        {"far and level: chase", {0, 0, 6}, {2, 2, 2, 2}, true},
        {"in reach and level: attack", {0, 0, 2}, {3, 3, 3, 3}, false},
        {"exactly 3 units: attack, chase, attack", {3, 0, 0}, {3, 2, 3, 2}, false},
        {"1 to 3 units above and within reach: chase and attack by turns", {0, 2, 1}, {3, 2, 3, 2}, false},
        {"3 units below and far: chase and attack by turns", {0, -3, 5}, {2, 3, 2, 3}, true},
    };
    for (const Case& c : cases) {
        engine::GameObject* enemy = Enemy(c.offset);
        hub->NearEnemyObj = enemy;
        driver->AutoPlayVarInit();
        Steps(1);
        EXPECT_EQ(driver->playerAutoActionNumber, 1) << c.why << ": the wait lasts one step";
        for (size_t i = 0; i < c.states.size(); ++i) {
            Steps(1);
            EXPECT_EQ(driver->playerAutoActionNumber, c.states[i]) << c.why << ", step " << i + 1;
            if (i == 0) { EXPECT_EQ(driver->autoTapButton, c.touchAfterFirst) << c.why; }
        }
        engine::Destroy(enemy);
        Step();
    }
}

TEST_F(AutoPlayControllTest, NoTargetWaitsAtRest) {
    hub->NearEnemyObj = nullptr;
    Steps(3);
    EXPECT_EQ(driver->playerAutoActionNumber, 1);
    EXPECT_FALSE(driver->autoTapButton);
    EXPECT_EQ(driver->autoControllPosition, (engine::Vector3{0, 0, 0}));
    engine::GameObject* enemy = Enemy({0, 0, 8});
    hub->NearEnemyObj = enemy;
    Steps(2);
    ASSERT_EQ(driver->playerAutoActionNumber, 2);
    enemy->GetComponent<EnemyMainAi>()->isLife = false;
    Steps(1);
    EXPECT_EQ(driver->playerAutoActionNumber, 1) << "a dead target sends the chase back to the choice";
    EXPECT_FALSE(driver->autoTapButton);
}

TEST_F(AutoPlayControllTest, TheChaseStickRampsUpOverASecond) {
    hub->NearEnemyObj = Enemy({0, 0, 8});
    Steps(2);
    ASSERT_EQ(driver->playerAutoActionNumber, 2);
    const double now = engine::Time::GameTime();
    driver->chaseStartTime = now;
    Steps(1);
    EXPECT_EQ(driver->autoControllPosition, (engine::Vector3{0, 0, 0})) << "at rest when the chase begins";
    driver->chaseStartTime = now - 0.5;
    Steps(1);
    EXPECT_NEAR(driver->autoControllPosition.y, AutoPlayControll::kStickLandscape * 0.5f, 0.01f);
    EXPECT_NEAR(driver->autoControllPosition.x, 0, 0.01f);
    driver->chaseStartTime = now - 3;
    Steps(1);
    EXPECT_NEAR(driver->autoControllPosition.y, AutoPlayControll::kStickLandscape, 0.01f) << "full after a second";
    ui->screenModeFlag = true;
    Steps(1);
    EXPECT_NEAR(driver->autoControllPosition.y, AutoPlayControll::kStickPortrait, 0.01f) << "turned to portrait";
}

TEST_F(AutoPlayControllTest, TapPulsesInReachCountTapsAndStartACombo) {
    hub->NearEnemyObj = Enemy({0, 0, 1.5f});
    Steps(2);
    ASSERT_EQ(driver->playerAutoActionNumber, 3);
    const int taps = hero->tapCounter;
    // 0.05 s of touch (three frames of 1/60 s), then the release taps.
    Steps(2);
    EXPECT_TRUE(driver->autoTapButton);
    EXPECT_EQ(hero->tapCounter, taps);
    Steps(1);
    EXPECT_FALSE(driver->autoTapButton);
    EXPECT_EQ(hero->tapCounter, taps + 1);
    EXPECT_TRUE(hero->attackf) << "the free heroine starts a combo";
    Steps(5);
    EXPECT_EQ(hero->tapCounter, taps + 6) << "every frame between pulses taps";
}

TEST_F(AutoPlayControllTest, AComboStartedInTheFrameTheLastOneEndedIsPlayed) {
    // The driver taps in every frame, so a new combo often starts in the very frame
    // the last one ended; the end must not swallow the new first step.
    hero->PlayerComboStart();
    Step(5);
    hero->AttackComboEnd();
    hero->PlayerComboStart();
    Step(5);
    EXPECT_TRUE(InState("Atk1")) << "the new combo's first step plays";
    for (int i = 0; i < 240 && hero->attackf; ++i) Step();
    EXPECT_FALSE(hero->attackf) << "the combo ends and leaves her free to attack again";
}

TEST_F(AutoPlayControllTest, ATargetSheCannotReachIsGivenUpForAnotherInBoundedTime) {
    engine::GameObject* above = Enemy({0, 2, 1});
    engine::GameObject* other = Enemy({0, 0, 9});
    hub->NearEnemyObj = above;
    const int limit = static_cast<int>((AutoPlayControll::kStallSeconds + 1) * 60);
    int steps = 0;
    while (steps < limit && driver->TargetObject() == above) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps, limit) << "she alternated beside the enemy above her for good";
    EXPECT_EQ(driver->TargetObject(), other);
    Steps(2);
    EXPECT_EQ(driver->playerAutoActionNumber, 2) << "she chases the other enemy";
}

TEST_F(AutoPlayControllTest, AloneWithAnEnemySheCannotReachSheStillAttacksIt) {
    engine::GameObject* above = Enemy({0, 2, 1});
    hub->NearEnemyObj = above;
    const int taps = hero->tapCounter;
    Steps(static_cast<int>((AutoPlayControll::kStallSeconds + 1) * 60));
    EXPECT_GT(hero->tapCounter, taps) << "the given-up enemy is tapped by its distance over the ground";
}

// The room's last enemy stands beyond something solid on the straight line to
// it: she runs at it and gets no nearer. In bounded time she walks across the
// line, one side and then the other, and between the walks heads for it
// straight again.
TEST_F(AutoPlayControllTest, AloneWithAnEnemySheCannotReachStraightSheWalksRoundToIt) {
    engine::GameObject* ahead = Enemy({0, 0, 6});
    hub->NearEnemyObj = ahead;
    const float S = AutoPlayControll::kStickLandscape;
    const int limit =
        static_cast<int>((2 * AutoPlayControll::kStallSeconds + AutoPlayControll::kDetourSeconds + 2) * 60);
    bool left = false, right = false, straightAfter = false;
    for (int i = 0; i < limit && !(left && right && straightAfter); ++i) {
        Step();
        Steps(1);
        ASSERT_EQ(driver->TargetObject(), ahead);
        if (driver->playerAutoActionNumber != 2) continue;
        // The stick against the line to the enemy over the ground: along it, or across it.
        const engine::Vector3 stick = driver->autoControllPosition;
        engine::Vector3 to = ahead->transform()->Position() - hero->transform()->Position();
        to = engine::math::Normalize(engine::Vector3{to.x, to.z, 0});
        const float along = stick.x * to.x + stick.y * to.y;
        const float across = stick.y * to.x - stick.x * to.y;
        if (across > 0.9f * S) right = true;
        if (across < -0.9f * S) left = true;
        if ((left || right) && along > 0.9f * S) straightAfter = true;
    }
    EXPECT_TRUE(left && right) << "she pushed at the enemy straight for good";
    EXPECT_TRUE(straightAfter) << "she never headed for it again";
}

TEST_F(AutoPlayControllTest, ARouteIsWalkedToItsLastWayPoint) {
    me.y = 0;
    driver->autoNavigationrouteBuffer = {me, me + engine::Vector3{0, 0, 1}, me + engine::Vector3{6, 0, 0}};
    driver->autoNavigationRouteIndex = 1;
    driver->autoNavigtionFlag = true;
    driver->chaseStartTime = engine::Time::GameTime() - 2;
    driver->AutoNavigationStep();
    EXPECT_EQ(driver->autoNavigationRouteIndex, 2) << "a way-point within 2 units is passed without a move";
    EXPECT_FALSE(driver->autoTapButton);
    driver->AutoNavigationStep();
    EXPECT_TRUE(driver->autoTapButton);
    EXPECT_NEAR(driver->autoControllPosition.x, AutoPlayControll::kStickLandscape, 0.5f);
    hero->transform()->SetPosition(me + engine::Vector3{5.5f, 0, 0});
    driver->AutoNavigationStep();
    EXPECT_FALSE(driver->autoNavigtionFlag) << "the last way-point ends the route";
    EXPECT_FALSE(driver->autoTapButton);
}

}  // namespace
}  // namespace heroinetest
