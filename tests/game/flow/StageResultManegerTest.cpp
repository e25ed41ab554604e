/*
 * Checks how the scoring component turns kills, hit chains, damage, items and time into one
 * running point total, and how a rank is drawn from that total. The component shares an object
 * with a disabled hub, which supplies the game mode and battle flag, and a board, which holds the
 * rank boost and a damage mark. Most tests write the total directly, make one call and read the
 * total back, so no battle has to be played. Only the battle-time test steps the engine.
 */
#include "game/flow/StageResultManeger.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

namespace {

class StageResultManegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* obj = engine.world().CreateGameObject("GameMaster");
        hub = obj->AddComponent<GameMaster>();
        hub->SetEnabled(false);  // the scoring needs only the hub's fields
        board = obj->AddComponent<BlackBoard>();
        result = obj->AddComponent<StageResultManeger>();
        result->gameMasterScript = hub;
        result->gameMasterBaclCoardScript = board;
    }

    // The total is overwritten, not added to. The letter and the stars of the same evaluation stay
    // on result for the caller to read.
    int RankOf(float points) {
        result->resultBattleToatalPoint = points;
        result->StageBattleRankEvaluateInit();
        return result->stageBattleRankValue;
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    StageResultManeger* result = nullptr;
};

TEST_F(StageResultManegerTest, HitChainBonusByLength) {
    // The lengths sit on both sides of the limits 6, 10, 20, 30, 50 and 100. Only the highest step
    // reached pays: a chain of 30 earns 800, not 100 + 300 + 500 + 800.
    const struct {
        int chain;
        float points;
    } cases[] = {{0, 0},    {5, 0},    {6, 100},  {9, 100},   {10, 300},  {19, 300},   {20, 500},
                 {29, 500}, {30, 800}, {49, 800}, {50, 1800}, {99, 1800}, {100, 2000}, {1000, 2000}};
    for (const auto& c : cases) {
        // Starting from 10 instead of 0 shows that the bonus is added and does not replace the
        // total.
        result->resultBattleToatalPoint = 10;
        result->BattleHitCountCheck(c.chain);
        EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, 10 + c.points) << c.chain;
    }
}

TEST_F(StageResultManegerTest, EnemyPointsCountForTheRoomAndThePlay) {
    // The same base health is worth half as much again with the second argument true: 522 x 1.5 =
    // 783. Both kills add up, to 1305, in the battle total and in enemyDestroyHpCount alike.
    result->EnemyDestroyPointAdd(1000, false);
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, 522);
    result->EnemyDestroyPointAdd(1000, true);
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, 522 + 783);
    EXPECT_FLOAT_EQ(result->enemyDestroyHpCount, 522 + 783);
    // A tutorial kill reports base HP 0.
    result->EnemyDestroyPointAdd(0, true);
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, 522 + 783);
}

TEST_F(StageResultManegerTest, SmallReportsMoveThePoints) {
    result->resultBattleToatalPoint = 100;
    result->PlayerDamagePointDown();
    // The flag is true after she has been hit, so a true value does not stand for an unhurt
    // battle.
    EXPECT_TRUE(board->parfectBattleFlag);
    EXPECT_EQ(result->battlePlayerDamageHitCount, 1);
    result->TreasureBoxBonus();
    result->RecoverItemUseCount();
    result->BattleResultPerfectBonusPlus();
    // In the order of the calls: the hit takes 50, the chest gives 50, the item takes 30 and the
    // perfect bonus gives 1000, which leaves 1070.
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, 100 - 50 + 50 - 30 + 1000);
    EXPECT_FLOAT_EQ(result->treasureBoxPoint, 1);
    EXPECT_EQ(result->useRecoverItemCount, 1);
    EXPECT_FLOAT_EQ(result->perfectBonusTestView, 1000);
    // A new play clears the play's values.
    result->StageResultManegerGameStartInit();
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, 0);
    EXPECT_FLOAT_EQ(result->treasureBoxPoint, 0);
    EXPECT_EQ(result->useRecoverItemCount, 0);
    EXPECT_FLOAT_EQ(result->perfectBonusTestView, 0);
}

TEST_F(StageResultManegerTest, TimeTermOfATowerBattle) {
    // Mode 0 moves the total by 30 for each second away from ten: 20 s gives 1000 - 10 x 30 = 700,
    // and 4 s gives 1000 + 6 x 30 = 1180. At 60 s, 100 - 50 x 30 would be -1400, so the floor
    // applies.
    const struct {
        int mode;
        float start, seconds, after;
    } cases[] = {
        {0, 1000, 10, 1000},  // exactly 10 s: no change
        {0, 1000, 20, 700},   // 30 points a second beyond 10 s
        {0, 1000, 4, 1180},   // a quick battle earns
        {0, 100, 60, 0},      // floored at 0
        {1, -40, 60, -40},    // the arena keeps its points, negative too
    };
    for (const auto& c : cases) {
        hub->gameModeNuber = c.mode;
        result->resultBattleToatalPoint = c.start;
        // Moving the start back from the current game time fakes a battle of the wanted length
        // without running any frames.
        result->battleStartTime = static_cast<float>(engine::Time::GameTime()) - c.seconds;
        result->BattleEvaluateCalc();
        EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, c.after) << c.mode << " " << c.seconds;
    }
}

// The total falls to the highest of 5000, 2000, 1000 and 0 that lies strictly below it. So 3000
// drops to 2000, but exactly 5000 also drops to 2000. Zero and negative totals have no step below
// them and stay.
TEST_F(StageResultManegerTest, ContinueDropsToTheBottomOfTheBand) {
    const struct {
        float before, after;
    } cases[] = {{12000, 5000}, {5000, 2000}, {3000, 2000}, {1500, 1000}, {500, 0}, {0, 0}, {-10, -10}};
    for (const auto& c : cases) {
        result->resultBattleToatalPoint = c.before;
        result->ContinueItemUseEvaluate();
        EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, c.after) << c.before;
    }
}

// Rank 0 is the best and 4 the worst, also for negative totals. The magnification scales the
// limits, not the points: at 1.5 the top rank needs 10000 x 1.5 = 15000, so 14999 misses it.
TEST_F(StageResultManegerTest, RankBoundariesAreInclusive) {
    const struct {
        float magnification, points;
        int rank;
        const char* letter;
        const char* stars;
    } cases[] = {
        {1, 10000, 0, "S", "★★★★★"}, {1, 9999, 1, "A", "★★★★"},      {1, 5000, 1, "A", "★★★★"},
        {1, 2000, 2, "B", "★★★"},    {1, 1000, 3, "C", "★★"},        {1, 0, 4, "D", "★"},
        {1, -5, 4, "D", "★"},        {1.5f, 15000, 0, "S", "★★★★★"}, {1.5f, 14999, 1, "A", "★★★★"},
    };
    for (const auto& c : cases) {
        result->stageRankMagnification = c.magnification;
        EXPECT_EQ(RankOf(c.points), c.rank) << c.points;
        EXPECT_EQ(result->stageBattleRankEvaluate, c.letter);
        EXPECT_EQ(result->stageBattleRankStarEvaluate, c.stars);
    }
}

// Without a boost, 0 points give rank 4. The value 2 brings that to 1, three ranks better and not
// two, while the points stay untouched.
TEST_F(StageResultManegerTest, RankBoostLiftsOnlyTheRank) {
    board->BoostChanceBattleRandUp = 2;
    EXPECT_EQ(RankOf(0), 1);
    EXPECT_EQ(result->stageBattleRankEvaluate, "A");
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, 0);
}

TEST_F(StageResultManegerTest, BattleTimeCountsOnlyRunningBattles) {
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    };
    frames(10);
    EXPECT_FLOAT_EQ(result->totalBattleTime, 0);
    hub->battleFlag = true;
    frames(30);
    const float running = result->totalBattleTime;
    // Thirty frames of 1/60 s make half a second; the tolerance covers the rounding that builds up
    // over the additions.
    EXPECT_NEAR(running, 0.5f, 1e-4f);
    // battleFlag is still true here, so only the stopped time scale can hold the count.
    engine::Time::SetTimeScale(0);
    frames(30);
    EXPECT_FLOAT_EQ(result->totalBattleTime, running);
    // The scale returns to 1 before the flag is cleared, so the last stretch tests the flag alone.
    // The scale is also shared by the process and must not stay at 0 for later tests.
    engine::Time::SetTimeScale(1);
    hub->battleFlag = false;
    frames(30);
    EXPECT_FLOAT_EQ(result->totalBattleTime, running);
}

}  // namespace
