// Hits on the heroine by attack attribute on the real main scene: the damage each
// attribute deals after its option reduction, its timer and reaction, the options
// that dodge or cancel, the gate, her death with the revive option, the second
// death's game over, the continue, the damage over and the arena's time over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/LevelManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/AutoRecoverHp.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

constexpr int64_t kHit = 1000;

class HeroineDamageTest : public HeroinePlay {
protected:
    void SetUp() override {
        HeroinePlay::SetUp();
        if (HasFatalFailure()) return;
        options = hub->EquipOptionManegerScript.Get();
        result = hub->StageResultManegerScript.Get();
        ASSERT_TRUE(options && result);
        options->optionValue.fill(0);
        if (AutoRecoverHp* potions = hub->autoRecoverControllScript.Get()) potions->AutoRecoverFlag = false;
        hub->battleFlag = true;
        hero->playerMaxHpBak = 100000;
        // An enemy two units to her right.
        enemy = engine->world().CreateGameObject("TestEnemy");
        enemy->transform()->SetPosition(hero->transform()->Position() + engine::Vector3{2, 0, 0});
        Fresh();
    }
    // Full HP, every timer run out, a hit chain of three running.
    void Fresh() {
        hero->playerHp = hero->playerMaxHp = hero->playerMaxHpBak;
        hero->damageFreezeTime = hero->knockBackTime = hero->blackOutTime = hero->playerInvincibleTime = -1;
        hero->comboHitCounter = 3;
        hero->hitCanselFlag = false;
    }
    int64_t Hit(int attribute, int64_t damage = kHit, engine::Collider* collider = nullptr) {
        const int64_t before = hero->playerHp;
        hero->PlayerDamageSet(attribute, collider, enemy.Get(), damage);
        return before - hero->playerHp;
    }
    size_t Count(const std::string& line) const { return std::count(events.begin(), events.end(), line); }
    size_t GameOvers() const {
        return std::count_if(events.begin(), events.end(),
                             [](const std::string& e) { return e.rfind("game over ", 0) == 0; });
    }
    void Kill() { Hit(0, hero->playerHp + 1); }

    EquipOptionManeger* options = nullptr;
    StageResultManeger* result = nullptr;
    engine::Ref<engine::GameObject> enemy;
};

TEST_F(HeroineDamageTest, EachAttributeDealsItsReducedDamageAndPlaysItsReaction) {
    // Each attribute reads only its own reduction.
    options->optionValue[EquipOptionManeger::enemyToPlayerDamageMinusNormal] = 0.1f;
    options->optionValue[EquipOptionManeger::enemyToPlayerDamageMinusBlow] = 0.2f;
    options->optionValue[EquipOptionManeger::enemyToPlayerDamageMinusKnockBack] = 0.3f;
    options->optionValue[EquipOptionManeger::enemyToPlayerDamageMinusBlackout] = 0.5f;
    const struct Case {
        int attribute;
        int64_t loss;
        int points;
        float freeze, knockBack, stun;
    } cases[] = {
        {0, 900, -50, 0.5f, -1, -1}, {1, 800, -50, 1.0f, -1, -1}, {2, 700, -50, -1, 0.45f, -1},
        {3, 500, -50, -1, -1, 1.4f}, {4, 0, 0, -1, -1, -1},       {-1, 0, 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        Fresh();
        const int64_t points = result->resultBattleToatalPoint;
        EXPECT_EQ(Hit(c.attribute), c.loss);
        EXPECT_EQ(result->resultBattleToatalPoint - points, c.points);
        EXPECT_FLOAT_EQ(hero->damageFreezeTime, c.freeze);
        EXPECT_FLOAT_EQ(hero->knockBackTime, c.knockBack);
        EXPECT_FLOAT_EQ(hero->blackOutTime, c.stun);
        // Counted or not, every hit that reaches her breaks her hit chain.
        EXPECT_EQ(hero->comboHitCounter, 0);
        EXPECT_TRUE(hero->hitCanselFlag);
        if (c.loss > 0) { EXPECT_EQ(hub->playerHitDamageNow, c.loss); }
    }
    // The knock-back pushed her away from the enemy, level.
    EXPECT_NEAR(hero->playerknockBackV.x, -1, 1e-5);
    EXPECT_EQ(hero->playerknockBackV.y, 0);
    // A ranged hit (its collider on layer 8) loses the ranged share first.
    options->optionValue[EquipOptionManeger::enemyToPlayerDamageMinusRange] = 0.4f;
    engine::GameObject* shot = engine->world().CreateGameObject("TestShot");
    shot->SetLayer(8);
    auto* collider = shot->AddComponent<engine::SphereCollider>();
    Fresh();
    EXPECT_EQ(Hit(0, kHit, collider), 540);  // 1000 x 0.6, then x 0.9
    Fresh();
    shot->SetLayer(0);
    EXPECT_EQ(Hit(0, kHit, collider), 900);
}

TEST_F(HeroineDamageTest, EachTimerIgnoresTheHitsItGuardsButTheChainStillBreaks) {
    const struct Case {
        int first, second;
        bool secondCounts;
    } cases[] = {
        {0, 0, false}, {0, 1, false}, {1, 0, false}, {2, 2, false},
        {3, 3, false}, {0, 2, true},  {2, 3, true},  {3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        Fresh();
        ASSERT_GT(Hit(c.first), 0);
        hero->comboHitCounter = 2;
        hero->hitCanselFlag = false;
        EXPECT_EQ(Hit(c.second) > 0, c.secondCounts);
        EXPECT_EQ(hero->comboHitCounter, 0);
        EXPECT_TRUE(hero->hitCanselFlag);
    }
}

// A blow, a knock-back or a stun that cuts her attack step ends it: once the
// reaction is over she starts her next combo (the cut clip never clears the flag).
TEST_F(HeroineDamageTest, AReactionThatCutsAnAttackLetsTheNextComboStart) {
    for (int attribute : {1, 2, 3}) {
        SCOPED_TRACE(attribute);
        Fresh();
        Step(60);
        hero->PlayerComboStart();
        Step(6);
        ASSERT_TRUE(hero->attackf) << "her first attack step runs";
        Hit(attribute);
        Step(60 * 2);
        EXPECT_FALSE(hero->attackf);
        hero->PlayerComboStart();
        EXPECT_EQ(hero->comboCounter, 1) << "the next combo starts";
        Step(60 * 2);
    }
}

TEST_F(HeroineDamageTest, OptionsDodgeCancelAndShortenTheReactions) {
    // A sure cancel of each reaction: no damage, no charge, half a second untouchable.
    for (int attribute : {1, 2, 3}) {
        SCOPED_TRACE(attribute);
        options->optionValue.fill(0);
        options->optionValue[attribute + 26] = 1.0f;
        for (int round = 0; round < 2; ++round) {
            Fresh();
            const int64_t points = result->resultBattleToatalPoint;
            EXPECT_EQ(Hit(attribute), 0);
            EXPECT_EQ(result->resultBattleToatalPoint, points);
            EXPECT_FLOAT_EQ(hero->playerInvincibleTime, 0.5f);
            EXPECT_FLOAT_EQ(hero->knockBackTime, -1);
            EXPECT_FLOAT_EQ(hero->blackOutTime, -1);
        }
    }
    // A sure dodge leaves even the chain alone.
    options->optionValue.fill(0);
    options->optionValue[EquipOptionManeger::damageDisabled] = 1.0f;
    Fresh();
    EXPECT_EQ(Hit(2), 0);
    EXPECT_EQ(hero->comboHitCounter, 3);
    EXPECT_FALSE(hero->hitCanselFlag);
    // The halving options.
    options->optionValue.fill(0);
    options->optionValue[EquipOptionManeger::knockBackDistanceDown] = 1.0f;
    options->optionValue[EquipOptionManeger::blackoutTimeDown] = 1.0f;
    Fresh();
    Hit(2);
    EXPECT_FLOAT_EQ(hero->knockBackTime, 0.225f);
    Fresh();
    Hit(3);
    EXPECT_FLOAT_EQ(hero->blackOutTime, 0.7f);
}

TEST_F(HeroineDamageTest, TheGateAndTheHarmlessHit) {
    const int64_t points = result->resultBattleToatalPoint;
    // Invincible, outside a battle, dead: nothing at all.
    hero->playerInvincibleTime = 0.1f;
    EXPECT_EQ(Hit(1), 0);
    hero->playerInvincibleTime = -1;
    hub->battleFlag = false;
    EXPECT_EQ(Hit(1), 0);
    hub->battleFlag = true;
    hero->isLife = false;
    EXPECT_EQ(Hit(1), 0);
    hero->isLife = true;
    EXPECT_EQ(result->resultBattleToatalPoint, points);
    EXPECT_EQ(hero->comboHitCounter, 3);

    // The older enemies hit for nothing: the reaction and the charge, no HP.
    hub->gameMasterBaclCoardScript->parfectBattleFlag = false;
    const int hits = result->battlePlayerDamageHitCount;
    EXPECT_EQ(Hit(1, 0), 0);
    EXPECT_EQ(result->resultBattleToatalPoint, points - 50);
    EXPECT_EQ(result->battlePlayerDamageHitCount, hits + 1);
    EXPECT_TRUE(hub->gameMasterBaclCoardScript->parfectBattleFlag);
    EXPECT_FLOAT_EQ(hero->damageFreezeTime, 1.0f);

    // HP exactly 0 keeps her alive; the drain heals up to her maximum only.
    Fresh();
    Hit(0, hero->playerHp);
    EXPECT_EQ(hero->playerHp, 0);
    EXPECT_TRUE(hero->isLife);
    hero->BloodRecoverHPcalc(hero->playerMaxHp * 3);
    EXPECT_EQ(hero->playerHp, hero->playerMaxHp);
}

TEST_F(HeroineDamageTest, TheReviveActsOnceAndTheSecondDeathIsTheGameOver) {
    options->optionValue[EquipOptionManeger::reviveHP] = 0.5f;
    const int64_t setUpMax = hero->playerMaxHpBak;
    ASSERT_GT(setUpMax, 1);
    hero->playerMaxHp = setUpMax * 2;  // raised by an item for this battle
    hero->playerHp = hero->playerMaxHp;

    const float floor = hero->transform()->Position().y;
    Kill();
    EXPECT_FALSE(hero->isLife);
    EXPECT_EQ(Count("heroine died"), 1u);
    EXPECT_EQ(GameOvers(), 0u);
    // Seven seconds on the ground, where nothing hurts her.
    Step(60 * 7 - 10);
    EXPECT_FALSE(hero->isLife);
    EXPECT_EQ(Hit(1), 0);
    Step(20);
    ASSERT_TRUE(hero->isLife);
    EXPECT_NEAR(hero->transform()->Position().y, floor, 0.1f) << "she lay where she fell";
    EXPECT_EQ(Count("heroine revived"), 1u);
    EXPECT_EQ(hero->playerMaxHp, setUpMax);
    EXPECT_EQ(hero->playerHp, static_cast<int64_t>(static_cast<double>(setUpMax) * 0.5));
    EXPECT_GT(hero->playerInvincibleTime, 1.5f);
    EXPECT_EQ(Hit(1), 0) << "two seconds untouchable";

    // The second death opens the game-over menu and nothing brings her back.
    Step(130);
    Kill();
    EXPECT_FALSE(hero->isLife);
    EXPECT_EQ(GameOvers(), 1u);
    Step(60 * 8);
    EXPECT_FALSE(hero->isLife);
    EXPECT_EQ(Count("heroine revived"), 1u);

    // A continue gives the revive back for the next death.
    hub->ContinueGameInit();
    ASSERT_TRUE(hero->isLife);
    EXPECT_FALSE(hero->reviveFlag);
    Step(130);
    Kill();
    Step(60 * 7 + 10);
    EXPECT_TRUE(hero->isLife);
    EXPECT_EQ(Count("heroine revived"), 2u);
    EXPECT_EQ(GameOvers(), 1u);
}

// A level-up in the play raises the maximum a revive gives her back.
TEST_F(HeroineDamageTest, ARevivedHeroineKeepsTheMaximumHerLevelUpsGaveHer) {
    options->optionValue[EquipOptionManeger::reviveHP] = 0.5f;
    LevelManeger* levels = hub->levelManegerScript.Get();
    ASSERT_TRUE(levels);
    const int64_t level = levels->playerBaseLavel;
    levels->ExpSPpointAddTreasureBox(levels->PlayerLevelUpExpCalc(level));
    ASSERT_EQ(levels->playerBaseLavel, level + 1);
    const int64_t raised = hero->playerMaxHp;
    ASSERT_EQ(hero->playerHp, raised);
    Kill();
    Step(60 * 7 + 10);
    ASSERT_TRUE(hero->isLife);
    EXPECT_EQ(hero->playerMaxHp, raised);
    EXPECT_EQ(hero->playerHp, static_cast<int64_t>(static_cast<double>(raised) * 0.5));
}

TEST_F(HeroineDamageTest, DamageOverAndTimeOverNeverRevive) {
    options->optionValue[EquipOptionManeger::reviveHP] = 0.5f;
    // A floor that forbids damage ends on the first counted hit, HP untouched.
    hub->otherConditionFlag = 1;
    const int64_t hp = hero->playerHp;
    Hit(0);
    EXPECT_FALSE(hero->isLife);
    EXPECT_EQ(hero->playerHp, hp);
    EXPECT_EQ(Count("game over GameOverMenuDamageOver"), 1u);
    Step(60 * 8);
    EXPECT_FALSE(hero->isLife);
    hub->otherConditionFlag = 0;
    hub->ContinueGameInit();
    ASSERT_TRUE(hero->isLife);

    // The clock runs out while her revive is on its way: the time over holds.
    Step(130);
    Kill();
    Step(60 * 3);
    hero->PlayerTimeOver();
    EXPECT_EQ(Count("game over GameOverMenuTimeOver"), 1u);
    Step(60 * 8);
    EXPECT_FALSE(hero->isLife);
    EXPECT_EQ(Count("heroine revived"), 0u);
}

}  // namespace
}  // namespace heroinetest
