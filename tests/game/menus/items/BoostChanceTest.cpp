// When the boost chance is offered, and the SP-gain use at a play's start: the
// first check always offers, a running boost or a pending offer stops the
// check, and long play without an offer makes one.
#include <gtest/gtest.h>

#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class BoostChanceTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        gametest::MainSceneTest::SetUp();
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        ui = On<UIManeger>("UIManeger");
        hub = On<GameMaster>("GameMaster");
        save = On<SaveManeger>("SaveManeger");
        board = hub ? hub->gameMasterBaclCoardScript.Get() : nullptr;
        ASSERT_TRUE(ui && hub && save && board);
    }
    void TearDown() override {
        UIManeger::boostChanceDispFlag = false;
        UIManeger::boostChanceBattleTimeStart = 0;
        gametest::MainSceneTest::TearDown();
    }
    UIManeger* ui = nullptr;
    GameMaster* hub = nullptr;
    SaveManeger* save = nullptr;
    BlackBoard* board = nullptr;
};

TEST_F(BoostChanceTest, TheFirstCheckOffersUnlessABoostRuns) {
    UIManeger::boostChanceDispFlag = false;
    UIManeger::boostChanceBattleTimeStart = 0;
    board->BoostChanceBattleRandUp = 1;
    ui->BoostChanceTimeCheck();
    EXPECT_FALSE(UIManeger::boostChanceDispFlag) << "a running boost makes no offer";
    board->BoostChanceBattleRandUp = 0;
    save->AchivementValueWrite("BattleTime", 100);
    ui->BoostChanceTimeCheck();
    EXPECT_TRUE(UIManeger::boostChanceDispFlag);
    EXPECT_EQ(UIManeger::boostChanceBattleTimeStart, 100.0f);
}

TEST_F(BoostChanceTest, MoreThanHalfAnHourOfBattleAlwaysOffers) {
    UIManeger::boostChanceDispFlag = false;
    UIManeger::boostChanceBattleTimeStart = 50;
    save->AchivementValueWrite("BattleTime", 50 + 1801);
    ui->BoostChanceTimeCheck();
    EXPECT_TRUE(UIManeger::boostChanceDispFlag);
    // A pending offer is not weighed again: the clock stays where the offer set it.
    save->AchivementValueWrite("BattleTime", 9000);
    ui->BoostChanceTimeCheck();
    EXPECT_EQ(UIManeger::boostChanceBattleTimeStart, 1851.0f);
}

TEST_F(BoostChanceTest, TheSpGainUseShowsItsImageAndLowersItsCounter) {
    board->BoostChanceSPgetDouble = 3;
    ui->BoostChanceSPGetDoubleCheck();
    EXPECT_NE(ui->FindShownPart("BoostChanceEffectATKHealthDounle"), nullptr);
    Run(2.8);
    EXPECT_EQ(board->BoostChanceSPgetDouble, 2);
    board->BoostChanceSPgetDouble = 0;
    ui->BoostChanceSPGetDoubleCheck();
    EXPECT_EQ(ui->FindShownPart("BoostChanceEffectATKHealthDounle"), nullptr) << "a counter of 0 shows nothing";
}

}  // namespace
