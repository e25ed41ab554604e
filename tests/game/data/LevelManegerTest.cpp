// The level manager's formulas, gains, level-up loop and SP count-up. Expected
// values come from an independent evaluation of each formula (double products
// in the written grouping, single-precision constants, float steps where the
// formula says so); where a float constant changes the answer the case says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/data/HudWidgetLink.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "game/ui/MultipleDigits.h"

namespace {

// Gives each test its own engine holding one level manager, driven directly through its members or
// through engine frames. The boost factors are set by hand in SetUp, while a heroine, a hub and
// the level-up effect are added on request, so the pure formula tests run without them. Tests that
// go through the gain functions share three values: the EXP pool that pays for levels, the pending
// SP, and the SP wallet that the count-up fills from it.
class LevelManegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetOnce();
        lm = e.world().CreateGameObject("LevelManeger")->AddComponent<LevelManeger>();
        // What the heroine's controller sets at the start of every play.
        lm->AttackPowerHealthDouble = 1;
        // Gains are multiplied by this factor, so at 0 the gain tests would all see 0.
        lm->SPgetDouble = 1;
    }

    // A hub with a heroine (controller) and a level-up effect template to count.
    controller* AddHeroine() {
        // The order matters: the template text is registered in memory first, then the template
        // cache is emptied so that Load reads this text and not a template kept from an earlier
        // test.
        engine::Resources::Get().AddMemory(LevelManeger::kLevelUpEffectPath, engine::Resources::Kind::Template,
                                           R"({"name": "sacredGround"})");
        engine::Template::ClearCache();
        lm->sacredGroundObj = engine::Template::Load(LevelManeger::kLevelUpEffectPath);
        hub = e.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        heroine = e.world().CreateGameObject("Heroine(Clone)");
        auto* c = heroine->AddComponent<controller>();
        hub->playerObjectNow = heroine;
        lm->gameMasterScript = hub;
        return c;
    }
    // Counts the effect's clones among the heroine's direct children. Call AddHeroine first, since
    // heroine is null until then.
    int LevelUpEffects() const {
        int n = 0;
        for (auto* child : heroine->transform()->Children())
            if (child->gameObject()->name() == "sacredGround(Clone)") ++n;
        return n;
    }
    // Resources is reached through Get() and outlives the fixture, so the template text would
    // otherwise stay visible to the tests that follow.
    void TearDown() override { engine::Resources::Get().ClearMemory(); }

    // The pointers below refer to objects created in this engine's world. The fixture never
    // deletes them, and they must not be used once the engine is gone.
    engine::Engine e;
    LevelManeger* lm = nullptr;
    GameMaster* hub = nullptr;
    engine::GameObject* heroine = nullptr;
};

// The comparison is exact on purpose. 0.1f widened to double is 0.10000000149011612, so a constant
// written as the double 0.1 would fail here, and the totals at high levels further down would
// shift with it.
TEST_F(LevelManegerTest, ConstantsAreTheSinglePrecisionValues) {
    EXPECT_EQ(LevelManeger::c01, 0.10000000149011612);
    EXPECT_EQ(LevelManeger::c04, 0.4000000059604645);
    EXPECT_EQ(LevelManeger::c045, 0.44999998807907104);
    EXPECT_EQ(LevelManeger::c005, 0.05000000074505806);
    EXPECT_EQ(LevelManeger::c018, 0.017999999225139618);
}

// The first four rows fit simple polynomials: need = 64 x level^3 + 50 x level + 150 and cost = 16
// x level^3 + 40 x level + 15000. For level 2 that is 512 + 100 + 150 = 762 and 128 + 80 + 15000 =
// 15208. Base HP is level x (300 x level + 15) + 600, so 2 x 615 + 600 = 1830. At 9999 the exact
// cube formula gives a need of 63980802420036; the row is 953388 higher, which is the relative
// error of about 1.49e-8 that 0.1f and 0.4f carry.
TEST_F(LevelManegerTest, LevelTables) {
    struct Case {
        int64_t level, need, cost, baseHp;
    };
    const Case cases[] = {
        {1, 264, 15056, 915},
        {2, 762, 15208, 1830},
        {10, 64650, 31400, 30750},
        {100, 64005150, 16019000, 3002100},
        {9999, 63980803373424, 15995201133291, 29994150885},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(lm->PlayerLevelUpExpCalc(c.level), c.need);
        EXPECT_EQ(lm->PlayerArmorWeaponLevelUpExpCalc(c.level), c.cost);
        EXPECT_EQ(lm->PlayerHPGetBaseLevel(c.level), c.baseHp);
    }
    // The price of the last level before the cap; the cap test below builds its pools from the
    // same number.
    EXPECT_EQ(lm->PlayerLevelUpExpCalc(9998), 63961609132640);
}

// With boost h = 1 the rows fit 5 + 300 x a + 0.2 x q x a^3. Level 100 with power 55.5 gives 5 +
// 30000 + 11100000 = 11130005, and level 0 leaves just the 5 whatever the power is.
TEST_F(LevelManegerTest, ArmourHpPart) {
    struct Case {
        int64_t h, a;
        float q;
        int64_t expected;
    };
    const Case cases[] = {
        {1, 1, 10.0f, 307}, {2, 1, 10.0f, 614},  // the boost doubles the whole part
        {1, 0, 99.0f, 5},   {1, 100, 55.5f, 11130005}, {2, 9999, 1234.5f, 493651888168902},
    };
    for (const auto& c : cases) {
        lm->AttackPowerHealthDouble = c.h;
        EXPECT_EQ(lm->PlayerHPGetOptionLevelbaseHPSET(c.a, c.q), c.expected) << c.a << " " << c.q;
    }
    lm->AttackPowerHealthDouble = 1;
    lm->playerArmorInitPower = 10.0f;
    // The one-argument form takes the power from playerArmorInitPower, so level 1 with power 10
    // must agree with the first row of the table.
    EXPECT_EQ(lm->PlayerHPGetOptionLevel(1), 307);
}

// Damage is (base + weapon) x h. The rows fit base = wp x p^2 + 5 x p + 20 and weapon = 5 x w + wp
// x a x w^3 x 0.018 + 5, so the attack's own factor a raises the weapon part alone. Third row:
// 93750 + 250 + 20 = 94020, and 600 + 1458000 + 5 would be 1458605, which 0.018f pulls just below
// that, so truncation leaves 1458604.
TEST_F(LevelManegerTest, HeroineDamage) {
    struct Case {
        int64_t p, w;
        float wp, a;
        int64_t h, base, weapon, damage;
    };
    const Case cases[] = {
        // 50 + 1000 x 0.018f + 5 = 72.99999922: the float constant loses the 73.
        {1, 10, 1.0f, 1.0f, 1, 26, 72, 98},
        {1, 10, 1.0f, 1.0f, 2, 26, 72, 196},
        {50, 120, 37.5f, 1.25f, 1, 94020, 1458604, 1552624},
        {9999, 9999, 500.0f, 3.0f, 2, 49990050515, 26991899698031, 54083779497092},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        lm->playerBaseLavel = c.p;
        lm->playerAvanceWeaponLavel = c.w;
        lm->playerWeaponInitPower = c.wp;
        lm->AttackPowerHealthDouble = c.h;
        EXPECT_EQ(lm->PlayerToEnemyDamage(c.a), c.damage);
        // The call leaves its two parts in members before the boost is applied: with h = 2 they
        // are still 26 and 72 while the damage is 196.
        EXPECT_EQ(lm->baseDamage, c.base);
        EXPECT_EQ(lm->weaponDamage, c.weapon);
    }
}

// Power and weapon level come in as arguments, so the test leaves the equipped weapon's members
// alone and sets just the base level. Power 1 with weapon level 10 gives the same 26 + 72 = 98 as
// the damage test, and the boost doubles the result here too.
TEST_F(LevelManegerTest, AttackPreviewWithGivenPower) {
    lm->playerBaseLavel = 1;
    EXPECT_EQ(lm->PlayerToEnemyDamageItemMenu(1.0f, 10), 98);
    lm->playerBaseLavel = 30;
    EXPECT_EQ(lm->PlayerToEnemyDamageItemMenu(30.0f, 25), 280424);
    lm->AttackPowerHealthDouble = 2;
    EXPECT_EQ(lm->PlayerToEnemyDamageItemMenu(30.0f, 25), 560848);
}

// Both stats share 0.1 x level^3 x value + 80 x level; HP then adds the value itself and attack
// adds 5. Level 10 with value 100 shares 10800, hence 10900 and 10805. At level 250 with 37.5 the
// exact HP is 58613787.5, and the excess of 0.1f lifts it past 58613788.
TEST_F(LevelManegerTest, EnemyStats) {
    struct Case {
        int64_t level;
        float value;
        int64_t hp, attack;
    };
    const Case cases[] = {
        {1, 0.0f, 80, 0},  // no attack power: no attack, whatever the level
        {50, 0.0f, 4000, 0},
        {10, 100.0f, 10900, 10805},
        {10, 10.0f, 1810, 1805},
        {250, 37.5f, 58613788, 58613755},
        {9999, 1000.0f, 99970005290489, 99970005289494},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(lm->EnemyHpGetBaseLevel(c.level, c.value), c.hp);
        EXPECT_EQ(lm->EnemyAttackPowGetBaseLevel(c.level, c.value), c.attack);
    }
}

// The sum is base HP plus armour HP, so the first row is 915 + 307 = 1222. Near 3 x 10^10
// neighbouring floats lie 2048 apart, and near 2 x 10^13 they lie 2097152 apart, which is why the
// larger results are multiples of those steps.
TEST_F(LevelManegerTest, MaximumHpOfAPlayKeepsFloatPrecisionAndResetsItems) {
    struct Case {
        int64_t p, a;
        float q;
        int64_t expected;
    };
    const Case cases[] = {
        {1, 1, 10.0f, 1222},
        // Sum 29994150890 goes through a float: 29994149888.
        {9999, 0, 0.0f, 29994149888},
        {9999, 9999, 100.0f, 20023997366272},
    };
    for (const auto& c : cases) {
        lm->playerBaseLavel = c.p;
        lm->playerAvanceDeffenceLavel = c.a;
        lm->playerArmorInitPower = c.q;
        // The item factors are set again for each case so that every call has something to reset.
        // The expected HP carries no trace of the 3: it is 1222, not 3666.
        lm->SpecialItemLifeForce = 3;
        lm->SpecialItemAtk = 2;
        lm->SpecialItemSpGet = 4;
        EXPECT_EQ(lm->PlayerMacHpCalc(), c.expected) << c.p;
        EXPECT_EQ(lm->SpecialItemLifeForce, 1.0f);
        EXPECT_EQ(lm->SpecialItemAtk, 1.0f);
        EXPECT_EQ(lm->SpecialItemSpGet, 1.0f);
    }
}

// Converting a double outside the int64_t range, or a NaN, is undefined behaviour in C++, so Trunc
// has to settle these inputs before it casts. Rounding goes towards zero: -2.9 becomes -2, where a
// floor would give -3.
TEST_F(LevelManegerTest, TruncSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(LevelManeger::Trunc(-2.9), -2);
    EXPECT_EQ(LevelManeger::Trunc(2.9), 2);
    EXPECT_EQ(LevelManeger::Trunc(1e300), INT64_MAX);
    EXPECT_EQ(LevelManeger::Trunc(-1e300), INT64_MIN);
    EXPECT_EQ(LevelManeger::Trunc(std::numeric_limits<double>::quiet_NaN()), 0);
}

// For kills without hits or bonus, the rows fit 60 x T + 0.45 x T^3 per kill, T being the tower
// level. Three kills at level 1 give 3 x 60.45 = 181.35, cut to 181. At T = 31 with weapon level
// 10 one kill is worth 15265.95, and (10/31)^2 brings it to 1588. At T = 1000 with weapon level 1
// the square would be 0.000001, so the floor of 0.001 applies and 450060000 becomes 450060.
TEST_F(LevelManegerTest, BattleGain) {
    struct Case {
        int k, h, b;
        int64_t tower, weapon, gain;
    };
    const Case cases[] = {
        {0, 5, 3, 10, 10, 0},  // hits without a kill earn nothing
        // 1200 + 8000 x 0.45f = 4799.9999: the float constant loses the 4800.
        {1, 0, 0, 20, 20, 4799},
        {2, 3, 1, 10, 10, 4139},     // bonus kills count once there is a kill
        {1, 0, 0, 30, 10, 13949},    // 20 levels below the tower: no reduction
        {1, 0, 0, 31, 10, 1588},     // 21 below: x (10/31)^2 in float
        {1, 0, 0, 1000, 1, 450060},  // the reduction never goes below 0.001
        {5, 40, 2, 120, 99, 20341974},
        {3, 0, 0, 1, 1, 181},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << "/" << c.h << "/" << c.b << " T" << c.tower << " W" << c.weapon);
        // Gains are added to both totals, so they go back to zero before each case; otherwise the
        // sums of earlier rows would show up in the checks below.
        lm->totalSPExpPoint = 0;
        lm->expEndPoint = 0;
        lm->playerBaseLavel = lm->levelCap;  // keep the pool as paid in
        lm->LevelManegerInit(c.tower);
        lm->playerAvanceWeaponLavel = c.weapon;
        EXPECT_EQ(lm->ExpSPpointAdd(c.k, c.h, c.b), c.gain);
        EXPECT_EQ(lm->totalSPExpPoint, c.gain);
        EXPECT_EQ(lm->expEndPoint, c.gain);
        // The count-up flag is raised even by the first case, whose gain is 0.
        EXPECT_TRUE(lm->upDateSPFlag);
    }
}

// The gain is amount x item factor x boost, for example 500 x 4 x 2 = 4000.
TEST_F(LevelManegerTest, CommonGainAppliesItemAndBoostButNotTowerFormula) {
    struct Case {
        float item;
        int64_t boost, amount, gain;
    };
    const Case cases[] = {
        {1.0f, 1, 500, 500},
        {3.0f, 1, 500, 1500},
        {4.0f, 2, 500, 4000},
        {1.0f, 0, 500, 0},  // before the first play the boost factor is 0
        // 16777217 is not a float: the item factor rounds it first.
        {1.0f, 1, 16777217, 16777216},
    };
    lm->playerBaseLavel = lm->levelCap;
    // Tower 500 against weapon level 1 is far past the 20-level gap. If the battle reduction
    // leaked into this path, 500 would shrink to almost nothing.
    lm->LevelManegerInit(500);
    lm->playerAvanceWeaponLavel = 1;
    for (const auto& c : cases) {
        lm->SpecialItemSpGet = c.item;
        lm->SPgetDouble = c.boost;
        EXPECT_EQ(lm->ExpSPpointAddTreasureBox(c.amount), c.gain) << c.amount;
        EXPECT_EQ(lm->getExpSP, c.gain);
    }
}

// 2000 EXP pays 264 for level 2 and 762 for level 3. The 974 left over does not buy level 4, so
// the loop stops there with two levels gained and a single effect.
TEST_F(LevelManegerTest, GainPaysSeveralLevelsPlaysEffectOnceAndHeals) {
    controller* heroineController = AddHeroine();
    lm->playerAvanceDeffenceLavel = 1;
    lm->playerArmorInitPower = 10.0f;
    // Starts almost dead, so that the heal is visible in playerHp and not just in the maximum.
    heroineController->playerHp = 5;

    EXPECT_EQ(lm->ExpSPpointAddTreasureBox(2000), 2000);
    EXPECT_EQ(lm->playerBaseLavel, 3);
    EXPECT_EQ(lm->totalSPExpPoint, 2000 - 264 - 762);
    EXPECT_EQ(LevelUpEffects(), 1);
    // Full heal to baseHP(3) + armourHP(1, 10), without any life-force factor.
    const int64_t maxHp = 3 * (300 * 3 + 15) + 600 + 307;
    // The new maximum, 2745 + 600 + 307 = 3652, has to reach both the hub and the controller; the
    // heroine's current HP is then filled up to it.
    EXPECT_EQ(hub->playerMaxHp, maxHp);
    EXPECT_EQ(heroineController->playerMaxHp, maxHp);
    EXPECT_EQ(heroineController->playerHp, maxHp);
}

// Level 2 costs 264. With 263 in the pool nothing happens, not even a heal; one more point makes
// the pool equal to the price, which is enough and leaves exactly 0.
TEST_F(LevelManegerTest, GainBelowTheNextLevelChangesNoLevel) {
    controller* heroineController = AddHeroine();
    heroineController->playerHp = 5;
    lm->ExpSPpointAddTreasureBox(263);
    EXPECT_EQ(lm->playerBaseLavel, 1);
    EXPECT_EQ(lm->totalSPExpPoint, 263);
    EXPECT_EQ(LevelUpEffects(), 0);
    EXPECT_EQ(heroineController->playerHp, 5);
    lm->ExpSPpointAddTreasureBox(1);
    EXPECT_EQ(lm->playerBaseLavel, 2);
    EXPECT_EQ(lm->totalSPExpPoint, 0);
}

// Just the gain passes through a float, the pool stays an integer. That is why need9998 - 1024
// plus 1023 ends exactly one point short and the third case stays at 9998, while 1024 hits the
// price and buys the level.
TEST_F(LevelManegerTest, OneHugeGainStopsAtTheCap) {
    const int64_t need9998 = 63961609132640;
    struct Case {
        int64_t start, pool, gain, level, poolLeft;
    };
    // Gains are float-exact: the common part passes them through a float.
    const Case cases[] = {
        // 2^48 EXP would pay for hundreds of levels beyond 9999: the loop stops at the cap.
        {9998, 0, int64_t{1} << 48, 9999, (int64_t{1} << 48) - need9998},
        {9998, need9998 - 1024, 1024, 9999, 0},
        {9998, need9998 - 1024, 1023, 9998, need9998 - 1},
        // At the cap gains still fill the pool and the wallet.
        {9999, 5, 1000, 9999, 1005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        lm->playerBaseLavel = c.start;
        lm->totalSPExpPoint = c.pool;
        lm->expEndPoint = 0;
        lm->ExpSPpointAddTreasureBox(c.gain);
        EXPECT_EQ(lm->playerBaseLavel, c.level);
        EXPECT_EQ(lm->totalSPExpPoint, c.poolLeft);
        EXPECT_EQ(lm->expEndPoint, c.gain);
    }
}

// The loop takes the starting level as an argument and returns the level reached, spending the
// pool as it goes. Climbing from 1 to the cap costs roughly 1.6 x 10^17 EXP, far below 2^62, so in
// the second call it is the cap that ends the loop and not an empty pool.
TEST_F(LevelManegerTest, LevelUpLoopAlone) {
    lm->totalSPExpPoint = 264 + 762 + 100;
    EXPECT_EQ(lm->PLayerMainLevelUpCheck(1), 3);
    EXPECT_EQ(lm->totalSPExpPoint, 100);
    lm->totalSPExpPoint = 1LL << 62;
    EXPECT_EQ(lm->PLayerMainLevelUpCheck(1), lm->levelCap);
}

// A new manager is at level 1, where the next level costs 264, so 132 fills half the gauge. The
// ratio is kept in div and also written to the gauge's widget.
TEST_F(LevelManegerTest, ExpGaugeFill) {
    auto* gauge = e.world().CreateGameObject("ExpSpPointGaugeImage");
    lm->ExpSpPointGaugeImage = gauge;
    lm->totalSPExpPoint = 132;
    lm->EXPGaugeSetUP();
    EXPECT_EQ(lm->div, 0.5f);
    EXPECT_EQ(HudWidgetLink::On(gauge)->fillAmount, 0.5f);
}

// The amount per step is pending / 30 in whole numbers, but at least 1. For 29 the division gives
// 0, so it is paid one by one in 29 steps. For 61 it gives 2: thirty steps pay 60 and the 31st
// pays the single point left, without overshooting.
TEST_F(LevelManegerTest, SpCountUpSteps) {
    struct Case {
        int64_t pending, perStep, steps;
    };
    const Case cases[] = {{3000, 100, 30}, {45, 1, 45}, {29, 1, 29}, {31, 1, 31}, {61, 2, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        lm->playerBaseLavel = lm->levelCap;
        // A wallet that is not empty shows that the count-up adds to it and does not overwrite it.
        lm->expSPpoint = 7;
        lm->expEndPoint = 0;
        lm->ExpSPpointAddTreasureBox(c.pending);
        EXPECT_EQ(lm->deltaExpSP, c.perStep);
        int steps = 0;
        // The flag falls in the same step that pays the last point, so 45 pending points take 45
        // steps and not 46. The upper bound keeps a flag that never falls from hanging the test
        // run.
        while (lm->upDateSPFlag && steps < 100000) {
            lm->FixedUpdate();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(lm->expSPpoint, 7 + c.pending);
        EXPECT_EQ(lm->expEndPoint, 0);
    }
}

// Ten steps have paid 1000 of the 3000. The new step comes from all that is pending, 2000 + 1000,
// so it stays at 100; from the new gain alone it would be 33.
TEST_F(LevelManegerTest, NewGainDuringTheFlowRecomputesTheStep) {
    lm->playerBaseLavel = lm->levelCap;
    lm->ExpSPpointAddTreasureBox(3000);
    for (int i = 0; i < 10; ++i) lm->FixedUpdate();
    EXPECT_EQ(lm->expSPpoint, 1000);
    lm->ExpSPpointAddTreasureBox(1000);  // 3000 pending now
    EXPECT_EQ(lm->deltaExpSP, 100);
    while (lm->upDateSPFlag) lm->FixedUpdate();
    EXPECT_EQ(lm->expSPpoint, 4000);
}

TEST_F(LevelManegerTest, ZeroGainEndsTheCountUpAtOnce) {
    // Hits without a kill earn 0, yet the flag goes up all the same. One step must take it down
    // again, because nothing is left that could end the flow later.
    lm->ExpSPpointAdd(0, 10, 0);
    EXPECT_TRUE(lm->upDateSPFlag);
    lm->FixedUpdate();
    EXPECT_FALSE(lm->upDateSPFlag);
    EXPECT_EQ(lm->expSPpoint, 0);
}

// Here the engine calls FixedUpdate, so the count-up is tied to the fixed step and not to the
// number of rendered frames.
TEST_F(LevelManegerTest, CountUpRunsOnThePhysicsStep) {
    e.Step(1.0f / 60.0f);  // the manager's start clears the flag, so gain after it
    lm->playerBaseLavel = lm->levelCap;
    lm->ExpSPpointAddTreasureBox(3000);
    // 1.2 s of frames: 60 physics steps at 0.02 s, twice what the flow needs.
    for (int i = 0; i < 72; ++i) e.Step(1.0f / 60.0f);
    EXPECT_FALSE(lm->upDateSPFlag);
    EXPECT_EQ(lm->expSPpoint, 3000);
}

// The test hands none of these objects to the manager; their names are the link. They therefore
// exist before the first step, in which the manager's start runs. Frames of 1/60 s then play the
// whole sequence, 18 of them being 0.3 s.
TEST_F(LevelManegerTest, BonusBoardPopsUpAndTheNumberFliesToTheCounter) {
    auto* board = e.world().CreateGameObject("SpBounusBoard");
    board->transform()->SetLocalPosition({10, 20, 0});
    auto* number = e.world().CreateGameObject("MultipleDigitsSpBounusNumText", board->transform());
    number->AddComponent<MultipleDigits>();
    std::vector<engine::GameObject*> reveals;
    for (const char* n : {"GetPoint1Text", "GetPoint2Text", "GetRemainderNumber"})
        reveals.push_back(e.world().CreateGameObject(n, number->transform()));
    e.world().CreateGameObject("SpPointBoardRoot")->transform()->SetLocalPosition({100, 50, 0});
    auto* levelText = e.world().CreateGameObject("NowLevelText");
    e.world().CreateGameObject("ExpSpPointGaugeImage");
    e.Step(1.0f / 60.0f);

    lm->playerBaseLavel = 42;
    lm->SpBounusBoardInit();
    EXPECT_EQ(board->transform()->LocalScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(HudWidgetLink::GetText(levelText), "42");

    lm->ExpSPBoardIn(0);  // nothing to show
    for (int i = 0; i < 18; ++i) e.Step(1.0f / 60.0f);
    EXPECT_EQ(board->transform()->LocalScale(), engine::Vector3(0, 0, 0));

    lm->ExpSPBoardIn(500);
    // The number is moved to its starting place inside the call itself, before any frame has run.
    EXPECT_EQ(number->transform()->LocalPosition(), engine::Vector3(242, 157, 0));
    // One restart for each text, although ExpSPBoardIn was called twice: the call with 0 must not
    // have touched them.
    for (auto* r : reveals) EXPECT_EQ(HudWidgetLink::On(r)->revealRestarts, 1);
    for (int i = 0; i < 18; ++i) e.Step(1.0f / 60.0f);  // 0.3 s: the board is up
    EXPECT_EQ(board->transform()->LocalScale(), engine::Vector3(1, 1, 1));
    for (int i = 0; i < 102; ++i) e.Step(1.0f / 60.0f);  // 2.0 s: all of it has played
    EXPECT_EQ(board->transform()->LocalScale(), engine::Vector3(0, 0, 0));
    // The number is a child of the board, so the counter's position is expressed in the board's
    // space: (100, 50) - (10, 20) = (90, 30).
    EXPECT_EQ(number->transform()->LocalPosition(), engine::Vector3(90, 30, 0));
    EXPECT_EQ(number->transform()->LocalScale(), engine::Vector3(0, 0, 0));
}

}  // namespace
