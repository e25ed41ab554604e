// The heroine's hit and kill chains on the real main scene: a hit chain's end
// scores it, fills the gauge by its hits and kills and pays their SP; kills
// without hits are paid when the kill chain ends; a kill is paid once; a chain
// broken by a hit pays nothing for its hits; the option recoveries.
#include <gtest/gtest.h>

#include "engine/ui/TextReveal.h"
#include "game/data/LevelManeger.h"
#include "game/flow/StageResultManeger.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

class HeroineChainTest : public HeroinePlay {
protected:
    void SetUp() override {
        HeroinePlay::SetUp();
        if (HasFatalFailure()) return;
        levels = hub->levelManegerScript.Get();
        result = hub->StageResultManegerScript.Get();
        ASSERT_TRUE(levels && result);
        // The floor's own start has closed every chain.
        Step(60 * 3);
        hub->totalEnemyDeathHP = 0;
        hub->totalEnemyDamageHP = 0;
        hero->chargeGaugeParameter = 0;
        hero->ChargeGaugeSet(0);
    }
    // Every SP gain the level manager books, in order.
    int64_t Paid() const { return paid; }
    void StepCounting(int frames) {
        for (int i = 0; i < frames; ++i) {
            const int64_t before = levels->expEndPoint + levels->expSPpoint;
            Step();
            // The count-up moves SP from the pending pool to the wallet; only new gains raise the sum.
            const int64_t after = levels->expEndPoint + levels->expSPpoint;
            if (after > before) {
                ++gains;
                paid += after - before;
            }
        }
    }
    void Hits(int n) {
        for (int i = 0; i < n; ++i) hero->ComboHitCounterPlus();
    }
    void Kills(int n, int64_t hpEach) {
        for (int i = 0; i < n; ++i) {
            hub->DeathEnemyCounterPlus();
            hub->DeathEnemyHPAdd(hpEach);
        }
    }

    LevelManeger* levels = nullptr;
    StageResultManeger* result = nullptr;
    int64_t paid = 0;
    int gains = 0;
};

TEST_F(HeroineChainTest, AHitChainsEndScoresFillsTheGaugeAndPaysItsKillsOnce) {
    const float magnification = hero->chargeGaugeMagnificationWeapon;
    const int64_t points = result->resultBattleToatalPoint;
    Hits(10);
    Kills(1, 0);
    StepCounting(1);
    EXPECT_TRUE(hero->hitsTxtWindowFlag);
    EXPECT_TRUE(hero->KillBoardTextFlag);
    EXPECT_EQ(hero->killChainCounter, 1);
    // Nothing is paid while the chain is open.
    StepCounting(60 * 2);
    EXPECT_EQ(gains, 0);
    EXPECT_EQ(hero->comboHitCounter, 10);
    StepCounting(40);
    EXPECT_EQ(hero->comboHitCounter, 0);
    EXPECT_FALSE(hero->hitsTxtWindowFlag);
    EXPECT_FLOAT_EQ(hero->chargeGaugeParameter, magnification * (25 + 10 * 2));
    EXPECT_EQ(result->resultBattleToatalPoint - points, 300) << "a chain of 10 scores 300";
    EXPECT_EQ(gains, 1);
    EXPECT_GT(Paid(), 0);
    // The kill chain closes after the hit chain and pays its kill no second time.
    StepCounting(60 * 2);
    EXPECT_FALSE(hero->KillBoardTextFlag);
    EXPECT_EQ(hero->killChainCounter, 0);
    EXPECT_EQ(gains, 1);
}

TEST_F(HeroineChainTest, KillsWithoutHitsArePaidWhenTheKillChainEnds) {
    // Two kills and no hit (a stunned enemy counts none): the kill chain pays
    // them a second after the last, by the tower's formula with their bonus.
    const int64_t deathHp = 2 * levels->EnemyHpGetBaseLevel(hub->enemyHPbaseLevel + 1, 50);
    Kills(2, deathHp / 2);
    StepCounting(30);
    EXPECT_EQ(gains, 0);
    EXPECT_EQ(hero->killChainCounter, 2);
    StepCounting(60);
    EXPECT_EQ(gains, 1);
    EXPECT_EQ(hub->totalEnemyDeathHP, 0);
    // A kill after the chain has ended starts a chain of its own, paid once as well.
    Kills(1, 0);
    StepCounting(90);
    EXPECT_EQ(gains, 2);
}

TEST_F(HeroineChainTest, AChainBrokenByAHitPaysNothingForItsHitsButItsKillsStillPay) {
    Hits(5);
    StepCounting(1);
    hub->battleFlag = true;
    hero->damageFreezeTime = hero->playerInvincibleTime = -1;
    hero->PlayerDamageSet(0, nullptr, nullptr, 0);
    EXPECT_TRUE(hero->hitCanselFlag);
    EXPECT_EQ(hero->comboHitCounter, 0);
    StepCounting(30);
    EXPECT_TRUE(hero->hitsTxtWindowFlag) << "the cancel message shows for a second";
    StepCounting(60);
    EXPECT_FALSE(hero->hitsTxtWindowFlag);
    EXPECT_FALSE(hero->hitCanselFlag);
    EXPECT_EQ(gains, 0) << "the broken chain's hits earn nothing";
    EXPECT_FLOAT_EQ(hero->chargeGaugeParameter, 0);

    // Kills of a chain that a hit breaks are paid by the kill chain.
    Hits(2);
    Kills(1, 0);
    StepCounting(1);
    hero->damageFreezeTime = hero->playerInvincibleTime = -1;
    hero->PlayerDamageSet(0, nullptr, nullptr, 0);
    StepCounting(60 * 2);
    EXPECT_EQ(gains, 1);
}

TEST_F(HeroineChainTest, TheOptionRecoveriesHealAndFillOnTheirPeriodsNeverAboveTheMaximum) {
    hero->autoRecoverHPoption = 1000;
    hero->autoRecoverHPoptionTime = 10;
    hero->autoRecoverSMoption = 7;
    hero->autoRecoverSMoptionTime = 5;
    hero->playerMaxHp = 100000;
    hero->playerHp = hero->playerMaxHp - 400;
    Step(60 * 5 + 2);
    EXPECT_FLOAT_EQ(hero->chargeGaugeParameter, 7 * hero->chargeGaugeMagnificationWeapon);
    EXPECT_EQ(hero->playerHp, hero->playerMaxHp - 400);
    Step(60 * 5);
    EXPECT_EQ(hero->playerHp, hero->playerMaxHp) << "healed to the maximum, not above it";
    EXPECT_FLOAT_EQ(hero->chargeGaugeParameter, 14 * hero->chargeGaugeMagnificationWeapon);
    // An absent option's timer never runs.
    hero->autoRecoverSMoptionTime = -1;
    Step(60 * 6);
    EXPECT_FLOAT_EQ(hero->chargeGaugeParameter, 14 * hero->chargeGaugeMagnificationWeapon);
}

// A kill made while the hit chain is open is paid with the chain, also when it
// lands in the chain's last second and its kill chain outlives the hit chain; a
// kill after the chain has ended is paid by its own kill chain. Each kill once.
TEST_F(HeroineChainTest, AKillLateInTheChainOrAfterItIsPaidOnce) {
    // What the level manager pays for these counts (booked outside the counted steps).
    auto pays = [this](int kills, int hits) { return levels->ExpSPpointAdd(kills, hits, 0); };
    ASSERT_GT(pays(1, 0), 0) << "a kill must be worth something for the test to see it paid twice";
    struct Case {
        const char* why;
        float killAfter;  // seconds after the chain's last hit
        bool withTheChain;
    } const cases[] = {
        {"a kill while both chains are open", 0.5f, true},
        {"a kill in the chain's last second", 2.0f, true},
        {"a kill just before the chain ends", 2.45f, true},
        {"a kill after the chain ended", 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int64_t before = Paid();
        Hits(3);
        StepCounting(1);
        const int killFrame = static_cast<int>(c.killAfter * 60);
        StepCounting(killFrame);
        Kills(1, 0);
        StepCounting(6 * 60 - killFrame);
        const int64_t paidNow = Paid() - before;
        EXPECT_EQ(paidNow, c.withTheChain ? pays(1, 3) : pays(0, 3) + pays(1, 0));
        EXPECT_EQ(hero->killChainCounter, 0);
        EXPECT_FALSE(hero->KillBoardTextFlag);
    }
}

TEST_F(HeroineChainTest, TheDrainOptionHealsAShareOfTheChainsDamageUpToTheMaximum) {
    struct Case {
        int64_t missing, healed;
    } const cases[] = {{1000, 500}, {200, 200}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        hero->damageAbsorptionWork = 0.1f;
        hero->playerHp = hero->playerMaxHp - c.missing;
        hub->totalEnemyDamageHP = 5000;
        Hits(1);
        StepCounting(static_cast<int>(2.7f * 60));
        EXPECT_EQ(hero->playerHp, hero->playerMaxHp - c.missing + c.healed);
        EXPECT_EQ(hub->totalEnemyDamageHP, 0);
    }
}

// A new hit types the hit number again only once its last reveal is nearly
// done; a new kill always types the kill number again.
TEST_F(HeroineChainTest, ANewCountTypesItsNumberAgain) {
    auto* hitTyping = hero->hitNumText->GetComponent<engine::TextReveal>();
    auto* killTyping = hero->killNumText->GetComponent<engine::TextReveal>();
    ASSERT_TRUE(hitTyping && killTyping);
    struct Case {
        engine::TextReveal* typing;
        bool hit;
        float progress;
        bool restarts;
    } const cases[] = {
        {hitTyping, true, 0.5f, false},
        {hitTyping, true, 0.9f, true},
        {killTyping, false, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hit ? "hit" : "kill") << " at " << c.progress);
        c.typing->SetProgress(c.progress);
        if (c.hit) Hits(1);
        else Kills(1, 0);
        Step();
        if (c.restarts) EXPECT_LT(c.typing->progress(), 0.2f);
        else EXPECT_GE(c.typing->progress(), c.progress);
    }
}

}  // namespace
}  // namespace heroinetest
