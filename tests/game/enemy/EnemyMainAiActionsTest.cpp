// The enemy's set-up and its action table executor: falling in and landing,
// check order and switches, the hit check across times the executor cannot
// run, the view and reach checks, and the random choice on scripted draws.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace {

using enemytest::EnemyRoom;
using enemytest::Table;

struct EnemyMainAiActions : EnemyRoom {};

// The parameter says whether the room gets a floor, so the same drop runs once with ground to land
// on and once with none.
struct EnemyMainAiLanding : EnemyRoom, ::testing::WithParamInterface<bool> {};

TEST_P(EnemyMainAiLanding, FallsInUntilItTouchesTheGround) {
    const bool ground = GetParam();
    Room(20, 20, ground);
    Kind(Table({{{0, 0}, "SearchPlayerInit,5"}}));
    EnemyMainAi* e = Spawn(1, 0, 0, 0, 3.0f)[0];
    EXPECT_EQ(e->actionType, EnemyMainAi::kFalling);
    EXPECT_TRUE(e->isLife);
    EXPECT_FALSE(e->gameObject()->GetComponent<engine::BoxCollider>()->IsEnabled()) << "hurt box off while falling";
    Seconds(0.2f);
    EXPECT_LT(e->transform()->LocalPosition().y, 3.0f) << "it sinks";
    EXPECT_TRUE(Commands().empty()) << "a falling enemy sends nothing";
    Seconds(2);
    // Comparing the two truth values covers both parameters in one line: with ground the enemy
    // must have left the falling state, without ground it must still be in it.
    EXPECT_EQ(e->actionType == EnemyMainAi::kFalling, !ground);
    if (!ground) return;
    EXPECT_EQ(e->transform()->LocalPosition().y, 0.0f);
    EXPECT_TRUE(e->gameObject()->GetComponent<engine::BoxCollider>()->IsEnabled());
    // The first action is that of action type 0, check 0.
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands()[0], "SearchPlayerInit");
}
INSTANTIATE_TEST_SUITE_P(Floor, EnemyMainAiLanding, ::testing::Bool());

TEST_F(EnemyMainAiActions, FirstCheckThatHoldsWinsAndOnlyTrueSwitchesOn) {
    Room(20, 20);
    heroine->transform()->SetPosition({0, 0, 1.5f});  // straight ahead and in reach
    // Idle row: check 0 (time out) and check 4 (in reach) both hold.
    Kind(Table({{{0, 0}, "TurnToPlayerInit,1"}, {{0, 4}, "EnemyIdolInit,9"}}));
    EnemyMainAi* e = Landed(0, 0);
    // Landing already sends a command, so the list is emptied here to count only what the direct
    // call below sends.
    events.clear();
    // A negative time makes the time-out check hold. The executor is then called directly instead
    // of stepping a frame, so one command in the list means one command per run.
    e->actionTypeTime = -1;
    e->enemyBasicActionMain();
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0], "TurnToPlayerInit");
    // 8 is the turning action. Had check 4 been sent as well, the idle command would have followed
    // and its 9 seconds would show.
    EXPECT_EQ(e->actionType, 8);
    // Back in idle with time left: check 4 holds and sends its command once per run.
    e->actionType = 0;
    e->actionTypeTime = 5;
    events.clear();
    e->enemyBasicActionMain();
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0], "EnemyIdolInit");
    // The command's argument 9 replaces the 5 seconds left. No frame has passed since, so nothing
    // has been deducted yet.
    EXPECT_FLOAT_EQ(e->actionTypeTime, 9);
}

TEST_F(EnemyMainAiActions, ASwitchOtherThanExactlyTrueIsOff) {
    Room(20, 20);
    std::string text = Table({{{0, 0}, "EnemyIdolInit,5"}, {{0, 1}, "TurnToPlayerInit,1"}});
    for (const char* variant : {"True", " true", "true "}) {
        std::string t = text;
        // The 8 characters replaced are "row,true". Searching with the command name included picks
        // the row of check 1 and leaves the time-out row switched on. If the table text ever
        // changes form, find gives npos and replace throws instead of passing quietly.
        t.replace(t.find("row,true,TurnToPlayerInit"), 8, std::string("row,") + variant);
        gametest::PutText("text/TestTable", t);
        hub->EnemyActionTableRead(0, "text/TestTable");
        hub->WaveEnemyObjectSet("SkeletonNormalAi");
        EnemyMainAi* e = Landed(0, 0);
        // With 3 seconds left the time-out check cannot hold, so an empty list can only mean that
        // the hit check was switched off. Enemies of earlier rounds are still in the room, but no
        // frame runs between the clear and the check, so they add nothing.
        e->actionTypeTime = 3;
        e->enemyDamegeFlag = true;
        events.clear();
        e->enemyBasicActionMain();
        EXPECT_TRUE(Commands().empty()) << "\"" << variant << "\"";
        EXPECT_FALSE(e->enemyDamegeFlag) << "cleared whether or not a check held";
    }
}

TEST_F(EnemyMainAiActions, AHitTakenWhileBusyIsSeenInTheFirstFreeRun) {
    Room(20, 20);
    Kind(Table({{{0, 0}, "EnemyIdolInit,50"}, {{0, 1}, "SearchPlayerInit,2"}}));
    EnemyMainAi* e = Landed(0, 0);
    e->actionTypeTime = 50;
    const struct {
        const char* what;
        // A pointer to member lets one loop set three different timers on the same enemy.
        float EnemyMainAi::*timer;
    } busy[] = {{"stunned", &EnemyMainAi::blackOutTime},
                {"knocked back", &EnemyMainAi::knockBackTime},
                {"cooling down", &EnemyMainAi::coolDownTime}};
    for (const auto& b : busy) {
        // The previous case ended in the search action, whose row is empty in this table, so the
        // enemy is put back in idle where the hit check exists. The action time needs no reset:
        // the search command leaves it at 2 seconds, more than the 0.6 a case lasts, so the
        // time-out check stays off.
        e->actionType = 0;
        e->*(b.timer) = 0.5f;
        e->enemyDamegeFlag = true;
        events.clear();
        // 0.4 of the 0.5 seconds have gone, so the executor has not run yet and the hit flag must
        // still be waiting.
        Seconds(0.4f);
        EXPECT_TRUE(Commands().empty()) << b.what;
        EXPECT_TRUE(e->enemyDamegeFlag) << b.what;
        // This brings the total to 0.6 seconds, just past the timer. Several free frames fit in,
        // yet only one command may appear, because the first free run clears the flag.
        Seconds(0.2f);
        ASSERT_EQ(Commands().size(), 1u) << b.what;
        EXPECT_EQ(Commands()[0], "SearchPlayerInit") << b.what;
        EXPECT_FALSE(e->enemyDamegeFlag) << b.what;
    }
}

TEST_F(EnemyMainAiActions, ViewAndReachChecks) {
    Room(20, 20);
    Kind(Table({{{0, 0}, "EnemyIdolInit,50"}}));
    EnemyMainAi* e = Landed(0, 0);
    // Reach and view angle are set by hand so that the distances in the table below do not depend
    // on the kind's own values.
    e->rangeAttack = 1.4f;
    e->rangeAngle = 50;
    const struct {
        float yawToHeroine;  // degrees off the enemy's facing (+z)
        float distance;
        bool inView, inReach, closeBehind;
    } cases[] = {
        {0, 1.55f, true, true, false},     // 1.55 < 1.6
        {0, 1.65f, true, false, false},    // out of reach
        {20, 1.55f, true, false, false},   // in view but not in front
        {180, 1.0f, false, false, true},   // 1.0 <= 1.2
        {180, 1.3f, false, false, false},  // too far behind
        {60, 1.0f, false, false, true},    // outside the 50 degrees
    };
    for (const auto& c : cases) {
        const float a = c.yawToHeroine * engine::math::Deg2Rad;
        // Sine goes to x and cosine to z, so yaw 0 is +z: 20 degrees at 1.55 gives about (0.53, 0,
        // 1.46). This holds only while the enemy keeps its landing position and facing, which is
        // why no frame is stepped in the loop.
        heroine->transform()->SetPosition(e->transform()->Position() +
                                          engine::Vector3{std::sin(a), 0, std::cos(a)} * c.distance);
        EXPECT_EQ(e->EnemyInterruptActionCheck(2), c.inView) << c.yawToHeroine << " " << c.distance;
        // Checks 2 and 3 are opposites, so exactly one of them holds for each placement.
        EXPECT_EQ(e->EnemyInterruptActionCheck(3), !c.inView) << c.yawToHeroine << " " << c.distance;
        EXPECT_EQ(e->EnemyInterruptActionCheck(4), c.inReach) << c.yawToHeroine << " " << c.distance;
        // Despite the field's name the heroine need not be directly behind: at 60 degrees and 1.0
        // she is merely out of view and near enough, and that counts.
        EXPECT_EQ(e->EnemyInterruptActionCheck(5), c.closeBehind) << c.yawToHeroine << " " << c.distance;
    }
    e->arrivedPostion = e->transform()->Position() + engine::Vector3{1.7f, 0, 0};
    EXPECT_TRUE(e->EnemyInterruptActionCheck(6));
    e->arrivedPostion = e->transform()->Position() + engine::Vector3{1.9f, 0, 0};
    EXPECT_FALSE(e->EnemyInterruptActionCheck(6));
    // Numbers past either end of the known checks read as not holding.
    EXPECT_FALSE(e->EnemyInterruptActionCheck(7));
    EXPECT_FALSE(e->EnemyInterruptActionCheck(-1));
}

TEST_F(EnemyMainAiActions, RandomChoiceFavoursTheFirstBranchAsHpFalls) {
    Room(20, 20);
    Kind(Table({{{0, 0}, "EnemyIdolInit,50"}}));
    EnemyMainAi* e = Landed(0, 0);
    e->enemyMaxHp = 1000;
    e->enemyHpNow = 300;  // 30 %
    const struct {
        float draw;
        int present;
        const char* sent;
    } cases[] = {{0.31f, 1, "SearchPlayerInit"},
                 {0.29f, 1, "EnemyIdolInit"},
                 {0.99f, 19, "SearchPlayerInit"},
                 {0.99f, 20, "EnemyIdolInit"}};
    for (const auto& c : cases) {
        // The count is written directly instead of spawning that many enemies. At 20 even a draw
        // of 0.99 gives the second command, while at 19 it still gives the first.
        hub->appearEnemyCnt = c.present;
        // The draws 0.29 and 0.31 lie on either side of the 30 % HP left: the higher one sends the
        // first command, the lower one the second.
        engine::Random::ScriptFloats({c.draw});
        events.clear();
        e->RandomActionChoice("SearchPlayerInit#4#EnemyIdolInit#6");
        ASSERT_EQ(Commands().size(), 1u);
        EXPECT_EQ(Commands()[0], c.sent) << c.draw << " " << c.present;
    }
    // The script belongs to the shared random source, so it is cleared before anything else draws
    // from it.
    engine::Random::ClearScript();
    // A command without an argument is called without one; an unknown one does nothing.
    e->actionTypeTime = 0;
    EXPECT_TRUE(e->EnemyCommandSend("EnemyActionContinue", "ignored"));
    EXPECT_FLOAT_EQ(e->actionTypeTime, 2);
    EXPECT_FALSE(e->EnemyCommandSend("NoSuchCommand", "1"));
    EXPECT_EQ(log.Count("no command \"NoSuchCommand\""), 1u);
}

TEST_F(EnemyMainAiActions, NearestEnemyIsTheFirstAndThenTheCloser) {
    Room(20, 20);
    Kind(Table({{{0, 0}, "EnemyIdolInit,50"}}));
    EnemyMainAi* a = Landed(-4, 0);
    EnemyMainAi* b = Landed(3, 0);
    // The frames spent landing may already have reported a holder, so the search starts again from
    // none.
    hub->NearEnemyObj = nullptr;
    hub->playerCheckPosition = {0, 0, 0};
    hub->NearEnemyCheck(a->transform()->Position(), a->gameObject(), 4.5f);
    EXPECT_EQ(hub->NearEnemyObj.Get(), a->gameObject());
    // Distances are kept squared: 4 units from the player's position give 16.
    EXPECT_FLOAT_EQ(hub->enemyPlayerDistance, 16);
    // 3 units give 9, which beats 16, so the holder changes and the last argument is stored along
    // with it.
    hub->NearEnemyCheck(b->transform()->Position(), b->gameObject(), 6);
    EXPECT_EQ(hub->NearEnemyObj.Get(), b->gameObject());
    EXPECT_FLOAT_EQ(hub->nearDistanceEnemy, 6);
    // A tie keeps the holder.
    hub->NearEnemyCheck({-3, 0, 0}, a->gameObject(), 4.5f);
    EXPECT_EQ(hub->NearEnemyObj.Get(), b->gameObject());
    hub->enemyPlayerMaximumDistance = 0;
    // The farthest distance is tracked apart from the nearest holder: 5 units give 25 although
    // this enemy does not become the holder.
    hub->NearEnemyCheck({-5, 0, 0}, a->gameObject(), 4.5f);
    EXPECT_FLOAT_EQ(hub->enemyPlayerMaximumDistance, 25);
    // The frame loop reports every living enemy; the killed holder lets go.
    Step();
    ASSERT_NE(hub->NearEnemyObj.Get(), nullptr);
    engine::GameObject* holder = hub->NearEnemyObj.Get();
    // No frame runs before the next check and the body outlives the kill, so it is the damage call
    // itself that has to release the holder.
    holder->GetComponent<EnemyMainAi>()->EnemyDamageCheck(1000000);
    EXPECT_EQ(hub->NearEnemyObj.Get(), nullptr);
}

TEST_F(EnemyMainAiActions, TheGridMarkFollowsTheEnemy) {
    Room(20, 20);
    Kind(Table({{{0, 0}, "EnemyIdolInit,50"}}));
    EnemyMainAi* e = Landed(2.5f, 2.5f);
    Step();
    int x = 0, y = 0;
    // The cell is looked up once, while the enemy is alive, and the same x and y are read again
    // after the kill.
    grid->CellOf(e->transform()->Position(), x, y);
    EXPECT_EQ(grid->NaviGridBufferGet(x, y), NavigationGridManeger::kBlocked);
    e->EnemyDamageCheck(1000000);
    EXPECT_EQ(grid->NaviGridBufferGet(x, y), 0) << "a dying enemy clears its cell";
}

}  // namespace
