// The boss stress layer: attack stress from hits, the relief of hurting the
// heroine, the levels' commands in turn, the wait for a free moment, a special
// action sequence back to basic mode, the escape choice and the marked steps;
// the boss summons and the marker that goes with its boss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/enemy/BossEnemyAtkMarker.h"
#include "game/enemy/EnemyActionTable.h"
#include "game/enemy/EnemyStressCommand.h"
#include "game/enemy/EnemyStressMain.h"
#include "engine/resources/TextReader.h"
#include "tests/game/enemy/CombatFixture.h"

namespace {

using enemytest::CombatRoom;

// Drives a boss's stress layer through whole frames. Boss lands an enemy, gives it an
// EnemyStressMain with two lists of five command strings and runs one Step before handing it over.
// The tests then bring stress in, by a damage call or by writing attackStressValue, and Step until
// the layer acts. The outcome is read from the enemy: baseActionMode is 1 while a stress command
// runs and 0 once its NomalActionRecover step has returned the enemy to its action table. The
// summon tests reuse the fixture but call the enemy and the table parser directly, with no stress
// layer involved.
class EnemyStressTest : public CombatRoom {
protected:
    void SetUp() override {
        CombatRoom::SetUp();
        Room(24, 24);
        Kinds(0, enemytest::Table({}), "SkeletonNormalAi,Lich_ChaosAi,GazerAi,GoblinAi");
    }
    // A landed enemy with a stress layer of these commands (the same five for every level of a kind).
    EnemyStressMain* Boss(const std::vector<std::string>& position, const std::vector<std::string>& attack, float x = 0,
                          float z = 0) {
        EnemyMainAi* e = LandedOf(1, x, z);
        if (!e) return nullptr;
        auto* s = e->gameObject()->AddComponent<EnemyStressMain>();
        s->positionStressThreshold = 100;
        s->attackStressThreshold = 100;
        s->positionStressSpecialActionCommand = position;
        s->attackStressSpecialActionCommand = attack;
        // The link goes both ways: the tests reach the enemy through enemyMainAiScr, and the enemy
        // is given its stress layer here. Commands, thresholds and link are all in place before
        // the Step below, the layer's first frame.
        e->enemyStressMainScript = s;
        e->enemyStressMainFlag = true;
        Step();
        // Dropping the events of landing and start-up lets Steps count only what a test itself
        // sets off.
        events.clear();
        return s;
    }
    static std::vector<std::string> Five(const std::string& c) { return std::vector<std::string>(5, c); }
    static std::vector<std::string> Levels(const std::string& word) {
        std::vector<std::string> out;
        for (int i = 0; i < 5; ++i) out.push_back(word + std::to_string(i) + ",0.2$NomalActionRecover,0");
        return out;
    }
    // Counts log lines rather than reading state, so a step that ran twice shows up as 2. The word
    // is matched as a prefix of what follows " step ", so arguments may be included to narrow it,
    // as in "AttackSAInit AttackSpecial".
    int Steps(const std::string& word) const {
        int n = 0;
        for (const std::string& e : events) n += e.find(" step " + word) != std::string::npos;
        return n;
    }
};

// The hit is 1000 out of 8000 health, an eighth, which for attributes -1 and 0 is worth exactly
// one threshold. Other attributes multiply that: attribute 3 gives 5 thresholds, so 500 at the
// fixture's threshold of 100.
TEST_F(EnemyStressTest, AHitAddsAttackStressByItsAttribute) {
    EnemyStressMain* s =
        Boss(Five("WaitForSecond,1$NomalActionRecover,0"), Five("WaitForSecond,1$NomalActionRecover,0"));
    ASSERT_TRUE(s);
    const struct {
        int attribute;
        float thresholds;
    } cases[] = {{3, 5}, {-1, 1}, {0, 1}, {1, 1.5f}, {2, 2}, {4, 10}};
    for (const auto& c : cases) {
        // The call adds to the stored stress, so each case has to start from zero.
        s->attackStressValue = 0;
        s->AttackStressDamageCalc(8000, 1000, c.attribute);
        EXPECT_FLOAT_EQ(s->attackStressValue, c.thresholds * s->attackStressThreshold) << c.attribute;
    }
}

TEST_F(EnemyStressTest, HurtingTheHeroineLetsTheAttackLevelFall) {
    EnemyStressMain* s =
        Boss(Five("WaitForSecond,1$NomalActionRecover,0"), Five("WaitForSecond,1$NomalActionRecover,0"));
    s->attackStressLevelCoolDownTime = {5, 5, 5, 5, 5};
    const struct {
        double share;
        int level;
        // Both rows fit a relief of 30 s per full health bar. A share of 0.1 takes 3 s off the 3 s
        // left, giving 0 with the level kept. A share of 0.5 takes 15 s: 3 - 15 = -12, then each
        // level dropped gives back its 5 s, so -7 at level 1 and -2 at level 0, where no lower
        // level remains to pay for the rest.
        float left;
    } cases[] = {{0.1, 2, 0}, {0.5, 0, -2}};
    for (const auto& c : cases) {
        s->attackStressLevelNow = 2;
        s->asCDTwork = 3;
        hub->playerMaxHp = 1000;
        hub->playerHitDamageNow = static_cast<int64_t>(1000 * c.share);
        s->AttackStressRelief();
        EXPECT_EQ(s->attackStressLevelNow, c.level) << c.share;
        EXPECT_NEAR(s->asCDTwork, c.left, 0.05f) << c.share;
        EXPECT_EQ(hub->playerHitDamageNow, 0) << "the damage is consumed";
    }
}

TEST_F(EnemyStressTest, TriggersRunTheLevelsCommandsInTurn) {
    EnemyStressMain* s =
        Boss(Five("WaitForSecond,1$NomalActionRecover,0"), Levels("DamageReactionOFF,0$WaitForSecond"));
    // Distinct first words per level: "WaitForSecond0" ... are unknown words, so make them tell.
    s->attackSteps = {};
    for (int i = 0; i < 5; ++i) {
        auto c = EnemyStressCommand::Parse("WaitForSecond," + std::to_string(0.2 + 0.1 * i) + "$NomalActionRecover,0");
        ASSERT_TRUE(c);
        s->attackSteps[static_cast<std::size_t>(i)] = c->steps;
    }
    // Cool-downs far longer than the test's six seconds or so keep the level from falling between
    // triggers, which would break the order.
    s->attackStressLevelCoolDownTime = {100, 100, 100, 100, 100};
    EnemyMainAi* e = s->enemyMainAiScr.Get();
    std::vector<float> times;
    for (int k = 0; k < 6; ++k) {
        s->attackStressValue = s->attackStressThreshold;
        Step();
        EXPECT_EQ(e->baseActionMode, 1) << "trigger " << k;
        // Read straight after the triggering frame, while stressActionTime still holds nearly the
        // whole wait; the tolerance of 0.02 below covers a frame already spent. The following
        // second outlasts the longest wait of 0.6 s, so the boss is free again before the next
        // trigger.
        times.push_back(s->stressActionTime);
        Seconds(1);
        EXPECT_EQ(e->baseActionMode, 0) << "back to its table after " << k;
    }
    // The sixth trigger, k = 5, has to show 0.2 s again because 5 % 5 = 0.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(times[static_cast<std::size_t>(k)], 0.2f + 0.1f * (k % 5), 0.02f) << k;
    EXPECT_EQ(s->attackStressLevelNow, 1) << "after level 4 comes level 0";
}

TEST_F(EnemyStressTest, StressWaitsAtItsThresholdUntilTheBossIsFree) {
    EnemyStressMain* s =
        Boss(Five("WaitForSecond,1$NomalActionRecover,0"), Five("WaitForSecond,1$NomalActionRecover,0"));
    EnemyMainAi* e = s->enemyMainAiScr.Get();
    e->actionType = 9;  // mid-swing
    // Three thresholds' worth is put in to show that the surplus is cut: 300 becomes 100 while the
    // boss is busy, so one swing cannot store up several special actions.
    s->attackStressValue = 3 * s->attackStressThreshold;
    Seconds(0.5f);
    EXPECT_EQ(e->baseActionMode, 0);
    EXPECT_FLOAT_EQ(s->attackStressValue, s->attackStressThreshold) << "held at the threshold";
    e->EnemyIdolInit("1000");
    Step();
    EXPECT_EQ(e->baseActionMode, 1) << "its first free frame";
}

TEST_F(EnemyStressTest, ASpecialActionGoesBackToBasicMode) {
    EnemyStressMain* s = Boss(Five("WaitForSecond,1$NomalActionRecover,0"),
                              Five("DamageReactionOFF,0$AttackSAInit,1,AttackSpecial,1,2/2/1,1.5,0.6$WaitForSecond,0.5$"
                                   "DamageReactionON,0$NomalActionRecover,0"));
    EnemyMainAi* e = s->enemyMainAiScr.Get();
    // An eighth of the health with attribute 0 is one threshold; the extra 1 keeps the hit from
    // falling short when the division rounds down.
    s->AttackStressDamageCalc(e->enemyMaxHp, e->enemyMaxHp / 8 + 1, 0);
    Step();
    EXPECT_EQ(e->baseActionMode, 1);
    // One Step is enough for both this and the marker check: the step with time 0 is passed in the
    // same frame in which AttackSAInit begins.
    EXPECT_FALSE(e->damageReaction) << "super armour for the special";
    EXPECT_TRUE(s->bossEnemyAtkMarkerscript->followParentF) << "the marker follows";
    Seconds(0.5f);
    const engine::Vector3 m = s->enemyAtkMakerObj->transform()->Position();
    // The expected spot is 1.5 ahead of the boss, the number after the scale 2/2/1 in the command.
    // Height is checked apart, because the marker lies at kHeight whatever the boss's own y.
    const engine::Vector3 b = e->transform()->Position() + e->transform()->Forward() * 1.5f;
    EXPECT_NEAR(m.x, b.x, 1e-3f);
    EXPECT_NEAR(m.z, b.z, 1e-3f);
    EXPECT_NEAR(m.y, BossEnemyAtkMarker::kHeight, 1e-4f);
    EXPECT_NEAR(s->enemyAtkMakerObj->transform()->LocalScale().x, 2, 1e-3f) << "shown at the step's scale";
    // The command lasts 1 + 0.5 = 1.5 s, and about 2 s have passed by the end of this wait, so the
    // recovery step is certainly behind.
    Seconds(1.5f);
    EXPECT_EQ(e->baseActionMode, 0);
    EXPECT_TRUE(e->damageReaction);
    EXPECT_EQ(Steps("AttackSAInit AttackSpecial"), 1);
    EXPECT_EQ(Steps("NomalActionRecover"), 1);
    Seconds(0.8f);
    EXPECT_NEAR(s->enemyAtkMakerObj->transform()->LocalScale().x, 0, 1e-3f) << "and shrunk away after its hold";
}

TEST_F(EnemyStressTest, AMarkedRangeStepPreparesItsAttackAndWaits) {
    EnemyStressMain* s =
        Boss(Five("WaitForSecond,1$NomalActionRecover,0"),
             Five("AttackSAInit,2,AttackRange,1.5/FanType/RangeAttackRight/0/3/20/0,0,1/1/1,0,0$NomalActionRecover,0"));
    EnemyMainAi* e = s->enemyMainAiScr.Get();
    s->attackStressValue = s->attackStressThreshold;
    Step();
    EXPECT_EQ(e->rangeWeaponCommand, "FanType");
    // The 3 is the fifth of the seven '/'-separated parts of the range command; FanType is the
    // second.
    EXPECT_EQ(e->rangeWeaponCnt, 3);
    EXPECT_TRUE(s->bossEnemyAtkMarkerscript->followParentF) << "following, though marker 0 shows nothing";
    EXPECT_FLOAT_EQ(s->enemyAtkMakerObj->transform()->LocalScale().x, 0);
    // The two waits bracket the step's 2 s: still running at about 1.9 s, handed back by about 2.1
    // s.
    Seconds(1.9f);
    EXPECT_EQ(e->baseActionMode, 1);
    Seconds(0.2f);
    EXPECT_EQ(e->baseActionMode, 0);
}

TEST_F(EnemyStressTest, ATurnStepEndsOnceItFacesHer) {
    EnemyStressMain* s = Boss(Five("WaitForSecond,1$NomalActionRecover,0"),
                              Five("TurnToPlayerSAInit,3$WaitForSecond,5$NomalActionRecover,0"));
    EnemyMainAi* e = s->enemyMainAiScr.Get();
    heroine->transform()->SetPosition({-6, 0, 0});  // to its left
    s->attackStressValue = s->attackStressThreshold;
    Step();
    EXPECT_EQ(s->stressActionNum, 5);
    int frames = 0;
    // Step number 5 is the turn. The limit of 200 frames ends the loop even if the turn does not,
    // and 180 frames are its full 3 s, so fewer means that facing her ended it.
    while (s->stressActionNum == 5 && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_LT(frames, 180) << "before its 3 s";
    // The distance between two unit vectors is close to the angle in radians, so 0.06 allows
    // roughly 3.4 degrees off due west.
    EXPECT_LE(engine::math::Distance(e->transform()->Forward(), engine::Vector3{-1, 0, 0}), 0.06f);
}

TEST_F(EnemyStressTest, TheEscapeTakesTheFirstFreeDirection) {
    EnemyStressMain* s =
        Boss(Five("WaitForSecond,1$NomalActionRecover,0"), Five("WaitForSecond,1$NomalActionRecover,0"), 0, 0);
    // With no wall band the map says nothing for or against a direction, so only the order and the
    // room's bounds decide.
    grid->pStressSize = 0;
    grid->NavigationGridInit();  // an all-zero stress map
    s->escapeDistance = 5;
    s->EscapeDirectionCheck();
    EXPECT_EQ(s->direction, 0) << "north, the first direction, lies inside";
    // Against the north wall the way north is cut; north-east only slides along the wall.
    EnemyStressMain* t =
        Boss(Five("WaitForSecond,1$NomalActionRecover,0"), Five("WaitForSecond,1$NomalActionRecover,0"), -8, 9);
    t->escapeDistance = 5;
    t->EscapeDirectionCheck();
    EXPECT_EQ(t->direction, 1);
    t->escapeDistance = 60;  // every target out of the room
    t->EscapeDirectionCheck();
    // The previous call left direction at 1, so reading 0 shows that the choice falls back to the
    // first direction instead of keeping the old one.
    EXPECT_EQ(t->direction, 0);
}

TEST_F(EnemyStressTest, TheMarkerGoesWithItsBoss) {
    EnemyStressMain* s =
        Boss(Five("WaitForSecond,1$NomalActionRecover,0"), Five("WaitForSecond,1$NomalActionRecover,0"));
    // The reference is taken while the boss lives, because s dangles once its object is destroyed.
    // A Ref turns false when its target goes, which makes it fit to be tested afterwards.
    const engine::Ref<engine::GameObject> marker = s->enemyAtkMakerObj;
    ASSERT_TRUE(marker);
    // Left where an attack was aimed, not following.
    s->AttackMarkerFollowOff();
    engine.world().DestroyImmediate(s->gameObject());
    Step();
    Step();
    EXPECT_FALSE(marker);
}

TEST_F(EnemyStressTest, BrokenCommandsAreRefusedWhenTheTemplateIsRead) {
    const struct {
        const char* command;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"WaitForSecond,1", "never reaches"},
        {"Dance,1$NomalActionRecover,0", "no step word"},
        {"AttackSAInit,1,AttackRange,1/FanType/B/0/3/20$NomalActionRecover,0", "needs command, marker"},
        {"AttackSAInit,1,AttackRange,1/FanType/B/0/3/20,1,1/1/1,0,0$NomalActionRecover,0", "should be t/kind"},
        {"AttackSAInit,1,AttackRange,1/FanType/B/0/3/20/0,18,1/1/1,0,0$NomalActionRecover,0", "marker number"},
        {"AttackSAInit,1,AttackSpecial2,1,1/1,0,0$NomalActionRecover,0", "three numbers"},
        {"Escape8SAInit,1,far$NomalActionRecover,0", "escape needs"},
        {"AttackSAInit,1,Stomp$NomalActionRecover,0", "no attack kind"},
        {"WaitForSecond$NomalActionRecover,0", "a word and a time"},
    };
    // Each command breaks one rule, and the reason has to contain the given words, so a refusal
    // for some other cause still fails. For example, 1/FanType/B/0/3/20 has six parts where seven
    // are required.
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(EnemyStressCommand::Parse(c.command, &why)) << c.command;
        EXPECT_NE(why.find(c.why), std::string::npos) << "[" << c.command << "]: " << why;
    }
    // The enemy keeps its table: a refused level takes nothing over.
    EnemyStressMain* s = Boss(Five("WaitForSecond,1$NomalActionRecover,0"), Five("Dance,1$NomalActionRecover,0"));
    EnemyMainAi* e = s->enemyMainAiScr.Get();
    s->attackStressValue = s->attackStressThreshold;
    Step();
    EXPECT_EQ(e->baseActionMode, 0);
    EXPECT_EQ(s->attackStressLevelNow, 1) << "the stress is spent all the same";
}

// --- Summons ------------------------------------------------------------------------------------

class EnemySummonTest : public EnemyStressTest {};

TEST_F(EnemySummonTest, ARingAroundTheSummonerWhateverXAndZSay) {
    EnemyMainAi* boss = LandedOf(1, 2, 0);
    ASSERT_TRUE(boss);
    const int before = hub->appearEnemyCnt;
    const std::size_t children = room->transform()->ChildCount();
    // The fields are shape, x, y, z, radius, count, enemy number and route. Only y is taken from
    // the position: the ring of 3 lies around the boss at x = 2, z = 0, and 99 and -99 have no
    // effect.
    boss->EnemySummonersCircle("CircleLine/99/0.5/-99/3/4/2/1");
    EXPECT_EQ(hub->appearEnemyCnt, before + 4);
    ASSERT_EQ(room->transform()->ChildCount(), children + 4);
    for (std::size_t i = children; i < room->transform()->ChildCount(); ++i) {
        engine::Transform* t = room->transform()->GetChild(i);
        const engine::Vector3 p = t->LocalPosition();
        EXPECT_NEAR(std::hypot(p.x - 2, p.z), 3, 1e-3f);
        EXPECT_NEAR(p.y, 0.5f, 1e-4f);
        EnemyMainAi* e = t->gameObject()->GetComponent<EnemyMainAi>();
        EXPECT_EQ(e->enemyNumber, 2);
        EXPECT_EQ(e->routeID, 1);
    }
    // In this area the same request for enemy 2 yields enemy 3.
    hub->nowPlayAreaName = "RandomBossArea";
    boss->EnemySummonersCircle("CircleLine/99/0.5/-99/3/1/2/1");
    EXPECT_EQ(room->transform()
                  ->GetChild(room->transform()->ChildCount() - 1)
                  ->gameObject()
                  ->GetComponent<EnemyMainAi>()
                  ->enemyNumber,
              3);
    const int now = hub->appearEnemyCnt;
    boss->EnemySummonersCircle("SquareLine/0/0/0/3/4/2/1");
    boss->EnemySummonersCircle("CircleLine/0/0");
    EXPECT_EQ(hub->appearEnemyCnt, now) << "another word, or a command cut short, summons nobody";
}

TEST_F(EnemySummonTest, ATableLineWithACutShortSummonIsRefusedAtLoad) {
    const std::string table = enemytest::Table({{{0, 0}, "EnemySummonersCircle,CircleLine/0/0.5/0/3/4/0/0"},
                                                {{0, 1}, "EnemySummonersCircle,CircleLine,0,0.5,0,3,4,0,0"},
                                                {{0, 2}, "EnemySummonersCircle,CircleLine/0/0.5/0/3/400/0/0"},
                                                {{0, 3}, "GroundEffectSet,NoSuchDust"}});
    gametest::PutText("text/Summons", table);
    std::vector<std::string> cells;
    std::vector<EnemyActionTable::Problem> problems;
    EnemyActionTable::Parse(engine::TextReader::FromResource("text/Summons"), cells, problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].line, 3u) << "the ','-joined summon reaches the table cut down to one word";
    EXPECT_NE(problems[0].message.find("has 1 fields"), std::string::npos) << problems[0].message;
    EXPECT_EQ(problems[1].line, 5u);
    EXPECT_NE(problems[1].message.find("count"), std::string::npos);
    EXPECT_EQ(problems[2].line, 7u);
    EXPECT_NE(problems[2].message.find("no effect of the pool"), std::string::npos);
    EXPECT_EQ(cells[2], "EnemySummonersCircle") << "the whole row is kept";
    EXPECT_EQ(cells[3], "CircleLine/0/0.5/0/3/4/0/0");
    // A row fills four cells, with the command word at offset 2 and its argument at 3; 4 + 2 is
    // therefore the word of the second row, blanked by the refusal.
    EXPECT_TRUE(cells[4 + 2].empty()) << "a refused row is off";
}

}  // namespace
