// Each movement action's path on the fixed clock: walking to the heroine and
// round an obstacle, searching, circling, backing off, patrolling, turning, and
// targets pulled back into the room.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace {

using enemytest::EnemyRoom;
using enemytest::Table;

// Height is dropped so that distances and directions are measured on the floor only.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }
float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return engine::math::Magnitude(Flat(a - b)); }
float Yaw(const EnemyMainAi* e) { return engine::math::EulerAngles(e->transform()->Rotation()).y; }

// Shared start for the movement cases: an enemy that has landed and been given one command, with a
// table that does not cut the action short.
struct EnemyMainAiMove : EnemyRoom {
    // An enemy of kind 0 (walk 1, turn 1.5, run 3.6, stops 2.2 from her) doing `command` for good.
    EnemyMainAi* Doing(const std::string& command, engine::Vector3 at, int route = 0) {
        // The only row belongs to idle and waits for a time-out of 1000 seconds, so no check
        // replaces the action under observation.
        Kind(Table({{{0, 0}, "EnemyIdolInit,1000"}}));
        // A patrol route can only be given at spawning, so that case spawns by hand from 0.05 up
        // and steps until it lands, for 60 frames at most.
        EnemyMainAi* e = route ? Spawn(1, 0, at.x, at.z, 0.05f, route)[0] : nullptr;
        if (e) {
            for (int i = 0; i < 60 && e->actionType == EnemyMainAi::kFalling; ++i) Step();
            e->EnemyIdolInit("1000");
        } else {
            e = Landed(at.x, at.z);
        }
        const std::size_t comma = command.find(',');
        // Only the first comma splits name from argument. Values joined by slashes, as in
        // 100/4/2/90, stay one string for the command to take apart, and a command without a comma
        // gets an empty argument.
        e->EnemyCommandSend(command.substr(0, comma), comma == std::string::npos ? "" : command.substr(comma + 1));
        return e;
    }
};

TEST_F(EnemyMainAiMove, WalksToTheHeroineAndStopsShortOfHer) {
    Room(24, 24);
    heroine->transform()->SetPosition({0, 0, 7});
    EnemyMainAi* e = Doing("MoveToPlayerWalkInit,100", {0, 0, -7});
    EXPECT_EQ(e->actionType, 2);
    // The gap is 14 units and it stops 2.2 short, so about 11.8 seconds of walking at speed 1
    // leave some three seconds standing.
    Seconds(15);
    const float d = FlatDistance(e->transform()->Position(), heroine->transform()->Position());
    EXPECT_LT(d, e->rangeMinDistance + 0.1f);
    EXPECT_GT(d, e->rangeMinDistance - 0.3f);
    // Standing: it neither moves nor plans again.
    const engine::Vector3 at = e->transform()->Position();
    const int counter = e->routeCounter;
    Seconds(1);
    EXPECT_LT(FlatDistance(e->transform()->Position(), at), 1e-3f);
    // An unchanged counter shows that no new route was planned while it stood.
    EXPECT_EQ(e->routeCounter, counter);
}

TEST_F(EnemyMainAiMove, RoutesRoundAnObstacleToReachHer) {
    Room(24, 24);
    // A block of 8 x 2 units between them.
    Obstacle({0, 0, 0}, 8, 2);
    heroine->transform()->SetPosition({0, 0, 7});
    EnemyMainAi* e = Doing("MoveToPlayerRunInit,100", {0, 0, -7});
    bool enteredBlock = false;
    // Every frame is looked at, since the final position alone would not show a cut through the
    // block. Twelve seconds are ample: the way round is about 16 units at 3.6 a second.
    for (int i = 0; i < 60 * 12; ++i) {
        Step();
        const engine::Vector3 p = e->transform()->Position();
        // The block reaches 4 in x and 1 in z. The limits are 0.1 smaller so that brushing an edge
        // does not count as entering.
        enteredBlock = enteredBlock || (std::fabs(p.x) < 3.9f && std::fabs(p.z) < 0.9f);
    }
    EXPECT_FALSE(enteredBlock);
    EXPECT_LT(FlatDistance(e->transform()->Position(), heroine->transform()->Position()), e->rangeMinDistance + 0.3f);
}

TEST_F(EnemyMainAiMove, SearchWalksASlowClockwiseCurve) {
    Room(24, 24);
    heroine->transform()->SetPosition({9, 0, 9});
    EnemyMainAi* e = Doing("SearchPlayerInit,100", {0, 0, 0});
    const engine::Vector3 start = e->transform()->Position();
    Seconds(1);
    const float yaw = Yaw(e);
    // A growing yaw is a clockwise turn seen from above, and the upper limit of 30 degrees keeps
    // it a slow one.
    EXPECT_GT(yaw, 0.1f);
    EXPECT_LT(yaw, 30);
    const float walked = FlatDistance(e->transform()->Position(), start);
    // The straight distance can stand for the path walked, because over so slight a turn the chord
    // is only about one percent shorter than the arc.
    EXPECT_NEAR(walked, e->speed * 0.5f, 0.05f) << "half its walking speed";
}

TEST_F(EnemyMainAiMove, CirclesTheHeroineClockwiseFacingHer) {
    Room(30, 30);
    heroine->transform()->SetPosition({0, 0, 0});
    EnemyMainAi* e = Doing("MoveRoundToKeepPlayerInit,100/4/2/90", {0, 0, -4});
    Step();
    // The heroine is due north: the circle vector points due west.
    EXPECT_LT(e->workVector1.x, -0.99f);
    EXPECT_NEAR(e->workVector1.z, 0, 0.05f);
    float turned = 0;
    // With the heroine at the origin, the enemy's own x and z give its bearing from her. The angle
    // starts near due south, where atan2 jumps between 180 and -180.
    float last = std::atan2(e->transform()->Position().x, e->transform()->Position().z);
    for (int i = 0; i < 60 * 4; ++i) {
        Step();
        const engine::Vector3 p = e->transform()->Position();
        const float a = std::atan2(p.x, p.z);
        // Taking the short way round keeps that jump out of the sum: from 179 to -179 counts as 2
        // degrees, not -358.
        turned += engine::math::DeltaAngle(last * engine::math::Rad2Deg, a * engine::math::Rad2Deg);
        last = a;
        EXPECT_NEAR(FlatDistance(p, {0, 0, 0}), 4, 1.2f) << i;
    }
    // From due south toward the west: its bearing from her (from north toward
    // east) grows, clockwise seen from above.
    EXPECT_GT(turned, 60);
    const engine::Vector3 toHer = engine::math::Normalize(Flat(-e->transform()->Position()));
    // A dot product above 0.9 means that it looks within about 26 degrees of her.
    EXPECT_GT(glm::dot(e->transform()->Forward(), toHer), 0.9f) << "it faces her";
}

TEST_F(EnemyMainAiMove, BacksOffToItsKeepingDistance) {
    Room(30, 30);
    heroine->transform()->SetPosition({0, 0, 0});
    const struct {
        float start;
        // 5.5 is less than the 6 asked for and yet it stays put, so there is a band below the
        // keeping distance in which it does not move.
        const char* expect;
    } cases[] = {{3, "away"}, {5.5f, "still"}, {8, "closer"}};
    for (const auto& c : cases) {
        EnemyMainAi* e = Doing("MoveToBackKeepPlayerInit,100/6", {0, 0, -c.start});
        const float before = FlatDistance(e->transform()->Position(), {0, 0, 0});
        Seconds(0.5f);
        const float after = FlatDistance(e->transform()->Position(), {0, 0, 0});
        if (std::string(c.expect) == "away") {
            // At speed 1 this is 0.7 of walking speed for half a second, or 0.35 units.
            EXPECT_NEAR(after - before, e->speed * 0.7f * 0.5f, 0.06f);
        } else if (std::string(c.expect) == "still") {
            EXPECT_NEAR(after, before, 1e-3f);
        } else {
            EXPECT_LT(after, before - 0.3f);
        }
        // The next case starts on the same line, so this enemy is killed and the wait outlasts the
        // 2.8 seconds its body remains.
        e->EnemyDamageCheck(1000000);
        Seconds(3);  // gone before the next case
    }
}

TEST_F(EnemyMainAiMove, PatrolAlternatesBetweenItsTwoPoints) {
    Room(20, 20);
    heroine->transform()->SetPosition({0, 0, -8});
    // Route 4 in this room: (-6, 0, 6) and (6, 0, 6).
    EnemyMainAi* e = Doing("MoveToPointSequenceWalkInit,100/30", {-6, 0, 3}, 4);
    ASSERT_EQ(e->sequenceRouteIndex, 2);
    EXPECT_EQ(e->sequenceRoutePos[0], (engine::Vector3{-6, 0, 6}));
    EXPECT_EQ(e->sequenceRoutePos[1], (engine::Vector3{6, 0, 6}));
    std::vector<int> visits;
    for (int i = 0; i < 60 * 40; ++i) {
        Step();
        // An entry is added only when the target index changes, so three entries mean that the
        // patrol switched its target twice.
        if (visits.empty() || visits.back() != e->sequenceRouteIndexWork) visits.push_back(e->sequenceRouteIndexWork);
    }
    ASSERT_GE(visits.size(), 3u);
    for (std::size_t i = 1; i < visits.size(); ++i) EXPECT_NE(visits[i], visits[i - 1]);
    // Continue heads for the same point with three seconds.
    const int point = e->sequenceRouteIndexWork;
    e->MoveToPointSequenceWalkContinue();
    EXPECT_EQ(e->sequenceRouteIndexWork, point);
    EXPECT_EQ(e->arrivedPostion, e->sequenceRoutePos[static_cast<std::size_t>(point)]);
    EXPECT_FLOAT_EQ(e->actionTypeTime, 3);
}

TEST_F(EnemyMainAiMove, TurningEndsOnceItFacesHer) {
    Room(20, 20);
    // The row for action 8 sends the search command on time-out, so a change to action 1 marks the
    // end of the turn.
    Kind(Table({{{0, 0}, "EnemyIdolInit,1000"}, {{8, 0}, "SearchPlayerInit,1000"}}));
    EnemyMainAi* e = Landed(0, 0);
    heroine->transform()->SetPosition({0, 0, 5});  // straight ahead
    e->TurnToPlayerInit("5");
    e->enemyBasicActionMain();
    // Five seconds were asked for, so ending at once shows that facing her ends the turn, not the
    // clock.
    EXPECT_EQ(e->actionType, 1) << "ended in the first run";
    heroine->transform()->SetPosition({5, 0, 0});  // a right angle off
    e->TurnToPlayerInit("5");
    Step();
    EXPECT_EQ(e->actionType, 8);
    int frames = 0;
    // The limit of 600 frames makes a turn that does not end fail instead of hanging.
    while (e->actionType == 8 && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_EQ(e->actionType, 1);
    // This rules out snapping round at once, while the yaw below rules out stopping far from her.
    EXPECT_GT(frames, 10);
    EXPECT_NEAR(Yaw(e), 90, 5.5f) << "within five degrees when it stops turning";
}

TEST_F(EnemyMainAiMove, RandomRunKeepsItsOldRouteUntilTheNextPlan) {
    Room(30, 30);
    heroine->transform()->SetPosition({0, 0, 10});
    EnemyMainAi* e = Doing("MoveToPointSingleRunInit,100/0/0/-10", {0, 0, 0});
    const std::vector<engine::Vector3> before = e->naviRoute;
    // The scripted value is used as an angle in degrees: 90 at distance 5 gives x = 5.
    engine::Random::ScriptFloats({90});  // due east
    e->RandomPositionRunInit("100/5");
    engine::Random::ClearScript();
    EXPECT_NEAR(e->arrivedPostion.x, 5, 1e-3f);
    // The target has already moved while the enemy still follows the route to (0, 0, -10), so the
    // two may disagree until the next plan.
    EXPECT_EQ(e->naviRoute, before) << "no new route yet";
    for (int i = 0; i < 60 && e->naviRoute == before; ++i) Step();
    ASSERT_NE(e->naviRoute, before);
    EXPECT_LT(FlatDistance(e->naviRoute.back(), e->arrivedPostion), 1.0f);
}

TEST_F(EnemyMainAiMove, TargetsOutsideTheRoomArePulledBackOntoIt) {
    Room(20, 20);
    heroine->transform()->SetPosition({0, 0, 8});
    // 30 east of the centre: cut where the line meets x = 20 - 2 cells from the west edge.
    EnemyMainAi* e = Doing("MoveToPointSingleWalkInit,100/30/0/0", {0, 0, 0});
    // The west edge is at -10, and 18 units from it is 8.
    EXPECT_NEAR(e->arrivedPostion.x, 8, 1e-3f);
    EXPECT_NEAR(e->arrivedPostion.z, 0, 1e-3f);
    Seconds(12);
    EXPECT_LT(FlatDistance(e->transform()->Position(), e->arrivedPostion), 1.6f);
    e->FarAwayCournerPositionRunInit("100/50");
    // Which corner is picked is left open. The target only has to lie at least 1 unit inside the
    // room's half size of 10.
    EXPECT_LE(std::fabs(e->arrivedPostion.x), 9.0f);
    EXPECT_LE(std::fabs(e->arrivedPostion.z), 9.0f);
}

}  // namespace
