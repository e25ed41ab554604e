// The content checker on enemy data: every faulty row of an action table, and
// every missing part of an enemy template and its animator, with its place.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/game/TestSupport.h"
#include "tests/game/enemy/EnemyFixture.h"
#include "tools/datacheck/CheckEnemyData.h"

namespace {

// The tests write their tables and templates into memory resources, run the checker and compare
// the text of its report. Two of them store different templates under the same path,
// Prefab/GoblinAi, so the parsed copies must not outlive a test.
class DataCheckEnemyData : public gametest::MemoryResourcesTest {
protected:
    // Without clearing both caches, a later test could be handed the template or animator parsed
    // from an earlier test's text.
    void TearDown() override {
        engine::Template::ClearCache();
        engine::AnimatorController::ClearCache();
        MemoryResourcesTest::TearDown();
    }
    // Joins the problem texts one per line, so a search sees the whole report and a failure can
    // print it.
    static std::string Dump(const datacheck::Report& r) {
        std::string s;
        for (const auto& p : r.Problems()) s += p.text + "\n";
        return s;
    }
    // Looks for each text anywhere in the dump. Order is not checked and further problems do not
    // fail it, so a test that cares about extra ones must also compare the counts.
    static void ExpectAll(const std::string& all, std::initializer_list<const char*> expected) {
        for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << e << "\nin:\n" << all;
    }
};

TEST_F(DataCheckEnemyData, ActionTableRowsAreCheckedFieldByField) {
    // Rows: 0 (line 2) a bad time, 1 (line 4) an unknown command, 2 (line 6) a
    // short row, 3 (line 8) a choice naming no command, 4 (line 10) a range
    // attack of a wrong kind, 5 (line 12) a switch that is neither; action type
    // 8 is entered but has no check on.
    std::string t = enemytest::Table({{{0, 0}, "EnemyIdolInit,soon"},
                                      {{0, 1}, "EnemyDance,1"},
                                      {{0, 3}, "RandomActionChoice,Nope#1#EnemyIdolInit#2"},
                                      {{0, 4}, "EnemyRangeAttackInit,1/Spiral/RangeAttackRight/0/3/20/0"},
                                      {{0, 5}, "TurnToPlayerInit,1"},
                                      {{1, 0}, "MoveToPointSingleWalkInit,3/1/0"}});
    t.replace(t.find("row,false,EnemyIdolInit,1", t.find("EnemyDance")), 25, "row,false,EnemyIdolInit");
    // Swaps just the 8 characters of "row,true", so the command behind the switch stays valid and
    // only the switch is reported.
    t.replace(t.find("row,true,TurnToPlayerInit"), 8, "row,yes");
    Put("text/T", t);
    datacheck::Report r;
    datacheck::enemydata::CheckActionTable(r, "text/T");
    ExpectAll(Dump(r), {
                           "text/T:2: EnemyIdolInit: \"soon\" in the argument \"soon\" is no number",
                           "text/T:4: \"EnemyDance\" is no enemy command",
                           "text/T:6: an action row needs four fields",
                           "text/T:8: RandomActionChoice: the choice names \"Nope\", no enemy command",
                           "text/T:10: EnemyRangeAttackInit: \"Spiral\" is no range attack kind",
                           "text/T:12: warning: switch \"yes\" is neither true nor false",
                           "text/T:16: MoveToPointSingleWalkInit: the argument \"3/1/0\" should be t/x/y/z",
                       });
    EXPECT_EQ(r.ErrorCount(), 6u) << Dump(r);

    Put("text/Short", "label\nrow,true,EnemyIdolInit,1\n");
    Put("text/Stuck", enemytest::Table({{{0, 0}, "TurnToPlayerInit,1"}}));
    datacheck::Report more;
    datacheck::enemydata::CheckActionTable(more, "text/Short");
    datacheck::enemydata::CheckActionTable(more, "text/Stuck");
    datacheck::enemydata::CheckActionTable(more, "text/Missing");
    ExpectAll(Dump(more), {"text/Short:3: the action table ends here; it needs 210 lines",
                           "text/Stuck:114: warning: action type 8 is entered but switches on no check",
                           "text/Missing: the action table is missing"});
}

TEST_F(DataCheckEnemyData, TemplatesNeedABodyTheControllerCanDrive) {
    // Names "Spit" as the animator bool of the attack. The table check hands this on in its
    // result, which is how the template check comes to miss that bool in the animator.
    Put("text/T", enemytest::Table({{{0, 0}, "EnemyRangeAttackInit,1/FanType/Spit/0/3/20/0"}}));
    // Almost bare: the name differs from the kind, and tag, body, colliders and the
    // "blackOutStars" child are left out, so that each absence gives its own problem.
    engine::Resources::Get().AddMemory("Prefab/GoblinAi", engine::Resources::Kind::Template,
                                       R"({"name":"Goblin","components":[{"type":"EnemyMainAi"},
                                           {"type":"Animator","controller":"Anim/Test"}]})");
    // RunF exists but as a trigger, which must count as missing because a bool is wanted. Of the
    // three events only EnemyDances is unknown; the other two must pass.
    engine::Resources::Get().AddMemory("Anim/Test", engine::Resources::Kind::AnimController, R"({
        "parameters":[{"name":"WalkF","type":"bool"},{"name":"RunF","type":"trigger"}],
        "states":[{"name":"Idle"},{"name":"Attack","events":[{"time":0.5,"function":"EnemyDances"},
                                                             {"time":0.6,"function":"EnemyAttackOff"},
                                                             {"time":0.7,"function":"EnemyIdolInit","string":"1"}]}]})");
    datacheck::Report r;
    // Must come before the template checks, which take these needs as input.
    const datacheck::enemydata::TableNeeds needs = datacheck::enemydata::CheckActionTable(r, "text/T");
    datacheck::enemydata::CheckTemplate(r, "GoblinAi", needs);
    datacheck::enemydata::CheckTemplate(r, "GazerAi", needs);
    ExpectAll(Dump(r), {
                           "Prefab/GoblinAi: the template is named \"Goblin\"",
                           "Prefab/GoblinAi: the enemy's tag must be \"Enemy\"",
                           "Prefab/GoblinAi: no Rigidbody on the enemy",
                           "Prefab/GoblinAi: no solid capsule or sphere collider",
                           "Prefab/GoblinAi: no box collider",
                           "Prefab/GoblinAi: no child \"blackOutStars\"",
                           "Anim/Test: no state \"Attack2\"",
                           "Anim/Test: no state \"Damage\"",
                           "Anim/Test: no bool parameter \"RunF\"",
                           "Anim/Test: no bool parameter \"Spit\"",
                           "Anim/Test: state \"Attack\": event \"EnemyDances\" names no method of the enemy",
                           "Prefab/GazerAi: no template for the enemy kind \"GazerAi\"",
                       });
    // The attack events and the enemy's own methods are known.
    EXPECT_EQ(Dump(r).find("\"EnemyAttackOff\""), std::string::npos);
    // The name is searched with its quotes, the way a problem text prints it.
    EXPECT_EQ(Dump(r).find("\"EnemyIdolInit\""), std::string::npos);
}

TEST_F(DataCheckEnemyData, CombatPartsAreCheckedWithTheirLines) {
    // The table fires from slot 1, which holds nothing.
    Put("text/T", enemytest::Table({{{0, 0}, "EnemyRangeAttackInit,1/FanType/RangeAttackRight/1/3/20/0"}}));
    // The commas end the summon right after CircleLine, so it is counted as having one field.
    Put("text/Bad", enemytest::Table({{{0, 0}, "EnemySummonersCircle,CircleLine,0,0,0,3,4,0,0"}}));
    const std::string boss = R"({
  "name": "GoblinAi",
  "tag": "Enemy",
  "components": [
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7},
    {"type": "BoxCollider", "isTrigger": true},
    {"type": "Rigidbody"},
    {"type": "Animator", "controller": "Anim/Enemy/goblin"},
    {"type": "EnemyMainAi", "bossFlag": true,
     "enemyWeaponRightObjCnt": 1, "enemyWeaponRightObjBuffer": ["Club"],
     "enemyWeaponLeftObjCnt": 1, "enemyWeaponLeftObjBuffer": ["Claw"],
     "rangeWeaponStartPosObj": ["Hand"],
     "rangeWeaponPrefab": ["Prefab/EnemyWeapon/NoSuchBolt"],
     "rangeWeaponSoundEffect": ["NoSuchSound"],
     "damageReactionCancelEffectName": "NoSuchSpark"},
    {"type": "EnemyStressMain", "positionStressThreshold": 0, "attackStressThreshold": 100,
     "positionStressLevelCoolDownTime": [1, 1, 1, 1, 1],
     "attackStressLevelCoolDownTime": [1, 1, 1],
     "positionStressSpecialActionCommand": ["WaitForSecond,1$NomalActionRecover,0", "WaitForSecond,1",
       "WaitForSecond,1$NomalActionRecover,0", "WaitForSecond,1$NomalActionRecover,0",
       "WaitForSecond,1$NomalActionRecover,0"],
     "attackStressSpecialActionCommand": ["AttackSAInit,1,AttackRangeNow,0/FanType/Spit/3/3/20/0,1,1/1/1,0,0$NomalActionRecover,0",
       "WaitForSecond,1$NomalActionRecover,0", "WaitForSecond,1$NomalActionRecover,0",
       "WaitForSecond,1$NomalActionRecover,0", "WaitForSecond,1$NomalActionRecover,0"]},
    {"type": "EnamyActionAfterDeath", "colliderPopTime": 3.5, "deathAfterRangeCommand": "0/FanType/X/2/3/20/0"}
  ],
  "children": [
    {"name": "blackOutStars"},
    {"name": "Club", "components": [{"type": "CapsuleCollider"}, {"type": "EnemyWeaponRightAi"}]}
  ]
}
)";
    // This text must win over any template of the same path under the asset root set next, as the
    // expected lines are counted in it.
    engine::Resources::Get().AddMemory("Prefab/GoblinAi", engine::Resources::Kind::Template, boss);
    engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);  // the goblin's animator, the sounds
    datacheck::Report r;
    const datacheck::enemydata::TableNeeds needs = datacheck::enemydata::CheckActionTable(r, "text/T");
    datacheck::enemydata::CheckTemplate(r, "GoblinAi", needs);
    // Checked last and its result dropped, so the needs of this table play no part in the template
    // check above.
    datacheck::enemydata::CheckActionTable(r, "text/Bad");
    ExpectAll(Dump(r), {
                           "GoblinAi:10: the weapon \"Club\" must be a trigger",
                           "GoblinAi:11: left-hand weapon 0 \"Claw\" is no part of the enemy",
                           "GoblinAi:13: range slot 0: no projectile template \"Prefab/EnemyWeapon/NoSuchBolt\"",
                           "GoblinAi:14: the range slot's sound \"NoSuchSound\" is no sound of the sound table",
                           "GoblinAi:15: the guard effect \"NoSuchSpark\" is no effect of the pool",
                           "the action table fires from range slot 1, which holds no projectile",
                           "GoblinAi:19: positionStressSpecialActionCommand level 1: the command never reaches",
                           "GoblinAi:18: attackStressLevelCoolDownTime needs five cool-down times",
                           "positionStressThreshold must be above 0",
                           "the stress command fires from range slot 3, which holds no projectile",
                           "the stress command sets \"Spit\", no bool of the enemy's animator",
                           "GoblinAi:25: the after-death delay must be below 2.8 s",
                           "the after-death attack fires from range slot 2",
                           "text/Bad:2: EnemySummonersCircle: the summon \"CircleLine\" has 1 fields",
                       });
}

// Runs the whole enemy check on the shipped assets. Warnings fail it as well as errors, so a new
// check or a changed table that draws even one warning shows up here, with the full report
// printed.
TEST_F(DataCheckEnemyData, ShippedEnemyDataIsClean) {
    engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);
    datacheck::Report r;
    datacheck::enemydata::CheckEnemyData(r);
    EXPECT_EQ(r.ErrorCount(), 0u) << Dump(r);
    EXPECT_EQ(r.WarningCount(), 0u) << Dump(r);
}

}  // namespace
