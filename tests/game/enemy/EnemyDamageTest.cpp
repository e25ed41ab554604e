// Damage to an enemy: the heroine's swings and projectiles through the hit
// entry, the reaction of each attack attribute, super armour, the kill and its
// rewards, the after-death action, and the faults mended on the way (a dead
// heroine's resting blade, two deaths in a step, two area bosses).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemy/EnamyActionAfterDeath.h"
#include "game/player/PlayerRangeWeaponMain.h"
#include "tests/game/enemy/CombatFixture.h"

namespace {

using enemytest::CombatRoom;

// Checks what a hit does to an enemy, from lost HP to the rewards of a kill. Most tests ready an
// attack with Swing and pass the sword's collider, or a shot built here, to EnemyDamageOn, which
// picks the reaction from the attack's attribute. The death tests often call EnemyDamageCheck with
// a bare amount instead, then read the hub's counters. A new Swing is needed before each blade hit
// that should count, because contacts of the same swing are taken as one.
class EnemyDamageTest : public CombatRoom {
protected:
    void SetUp() override {
        CombatRoom::SetUp();
        Room(20, 20);
        Kinds(0, enemytest::Table({}), "SkeletonNormalAi,BruceBossAiNormal,Gazer_BombAi");
    }
    EnemyMainAi* Skeleton() { return LandedOf(0, 0, 0); }
    // Builds a bare player projectile with the given attribute and damage, which a test passes to
    // the enemy by its collider.
    engine::GameObject* Shot(int attribute, int64_t damage) {
        // Far above the room: it reaches the hurt box only through the calls of the test.
        engine::GameObject* o = engine.world().CreateGameObject("Bolt");
        o->transform()->SetPosition({0, 100, 0});
        o->SetTag("PlayerRangeWeapon");
        auto* c = o->AddComponent<engine::CapsuleCollider>();
        c->isTrigger = true;
        auto* w = o->AddComponent<PlayerRangeWeaponMain>();
        w->RangeWeaponAttribute = attribute;
        w->damage = damage;
        // Marks the shot as good for one hit, after which its collider is switched off.
        w->destroyFlag = true;
        w->collider = c;
        // The component is disabled so that it does not run by itself and the values set above
        // stay as they are until the test uses them.
        w->SetEnabled(false);
        return o;
    }
    engine::Collider* Blade() { return swordCollider; }
};

TEST_F(EnemyDamageTest, EachAttributePlaysItsReaction) {
    // Attribute 0 is a plain hit, 1 blows the enemy away, 2 knocks it back and 3 stuns it. Each
    // case also checks that the other reactions stay away.
    struct Case {
        int attribute;
        const char* flash;
        bool knockBack;
        bool stun;
        bool blown;
    } cases[] = {{0, "HitEffect1Flash", false, false, false},
                 {1, "HitEffect1Flash", false, false, true},
                 {2, "HitEffect4Flash", true, false, false},
                 {3, nullptr, false, true, false}};
    for (const Case& c : cases) {
        EnemyMainAi* e = Skeleton();
        ASSERT_TRUE(e);
        // The blade deals 100 here, so this much HP keeps the enemy alive and makes the loss easy
        // to read.
        e->enemyHpNow = e->enemyMaxHp = 100000;
        const int chain = hero->comboHitCounter;
        fx->cnt = fx->effectObjectQueIndex;
        Swing(c.attribute);
        e->EnemyDamageOn(Blade());
        EXPECT_EQ(e->enemyHpNow, 100000 - 100) << c.attribute;
        EXPECT_TRUE(e->enemyDamegeFlag) << c.attribute;
        EXPECT_EQ(hero->comboHitCounter, chain + 1) << "a counted hit, attribute " << c.attribute;
        if (c.flash) { EXPECT_TRUE(RequestedEffect(c.flash)) << c.attribute; }
        EXPECT_EQ(e->knockBackTime > 0, c.knockBack) << c.attribute;
        // Only a stun loads the full starting time, so equality must hold for attribute 3 and fail
        // for the rest.
        EXPECT_EQ(e->blackOutTime == e->blackOutTimeInit, c.stun) << c.attribute;
        EXPECT_EQ(e->tutorialBlow, c.blown ? 1 : 0);
        EXPECT_EQ(e->tutorialKnockBack, c.knockBack ? 1 : 0);
        EXPECT_EQ(e->tutorialblackout, c.stun ? 1 : 0);
        if (c.stun) { EXPECT_TRUE(e->blackOutEffectObj->activeSelf()) << "the stars show"; }
        if (c.blown) {
            // The hit-stop: 0.1 s later the animator freezes for 0.18 s.
            Seconds(0.15f);
            // The freeze runs from 0.1 s to 0.28 s after the hit. This look at 0.15 s falls inside
            // it, and the next one at 0.35 s falls after it.
            EXPECT_EQ(e->animEnemy->speed, 0);
            Seconds(0.2f);
            EXPECT_EQ(e->animEnemy->speed, 1);
        }
        // The next case spawns its enemy on the same spot, so this one goes first.
        engine.world().DestroyImmediate(e->gameObject());
    }
}

TEST_F(EnemyDamageTest, OneSwingCountsOnceTheNextAgain) {
    EnemyMainAi* e = Skeleton();
    const int64_t hp = e->enemyHpNow = e->enemyMaxHp = 100000;
    Swing(0);
    e->EnemyDamageOn(Blade());
    // The attack number has not changed since the first contact, so this one must be dropped.
    e->EnemyDamageOn(Blade());
    EXPECT_EQ(e->enemyHpNow, hp - 100) << "two contacts of one swing";
    Swing(0);
    e->EnemyDamageOn(Blade());
    EXPECT_EQ(e->enemyHpNow, hp - 200);
    // The same number counts again once she has been between attacks.
    const int number = hero->playerAttackNumber;
    hero->playerAttackNumber = 9999;
    e->EnemyDamageOn(Blade());
    EXPECT_EQ(e->enemyHpNow, hp - 200) << "no attack runs";
    // The enemy needs a step with no attack running to forget the last number it counted. Without
    // it the restored number would still look like the same swing.
    Step();
    hero->playerAttackNumber = number;
    e->EnemyDamageOn(Blade());
    EXPECT_EQ(e->enemyHpNow, hp - 300);
}

TEST_F(EnemyDamageTest, ItemAndOptionRaiseTheDamage) {
    EnemyMainAi* e = Skeleton();
    e->enemyHpNow = e->enemyMaxHp = 100000;
    options->optionValue[16] = 0.5f;  // knock-back hits +50 %
    levels->SpecialItemAtk = 2;
    // The option applies to knock-back hits only, so the swing must carry attribute 2.
    Swing(2);
    e->EnemyDamageOn(Blade());
    // The base 100 is raised by half to 150, and the item doubles that to 300.
    EXPECT_EQ(e->enemyHpNow, 100000 - 300);
    levels->SpecialItemAtk = 1;
}

TEST_F(EnemyDamageTest, AProjectileGuardsTheEnemyForASecond) {
    EnemyMainAi* e = Skeleton();
    e->enemyHpNow = e->enemyMaxHp = 100000;
    engine::GameObject* bolt = Shot(0, 40);
    e->EnemyDamageOn(bolt->GetComponent<engine::Collider>());
    EXPECT_EQ(e->enemyHpNow, 100000 - 40);
    EXPECT_FALSE(bolt->GetComponent<engine::Collider>()->IsEnabled()) << "a one-hit shot is spent";
    // The trigger tests the guard: for a second no hit of any kind lands.
    EXPECT_GE(e->enemyDamageTime, 0.0f);
    Seconds(0.5f);
    EXPECT_GE(e->enemyDamageTime, 0.0f);
    // This makes 1.1 s in all, just past the one-second guard. A value below zero means the guard
    // has run out.
    Seconds(0.6f);
    EXPECT_LT(e->enemyDamageTime, 0.0f);
    Swing(0);
    e->EnemyDamageOn(Blade());
    // The shot's 40 and the blade's 100 add up to 140.
    EXPECT_EQ(e->enemyHpNow, 100000 - 140);
}

TEST_F(EnemyDamageTest, ADrainTakesAQuarterHealsHerAndStuns) {
    // The quarter is a whole number rounded down: 1000 gives 250, but 3 gives 0. The second case
    // shows that the stun comes even when nothing is taken.
    const struct {
        int64_t hp;
        int64_t taken;
    } cases[] = {{1000, 250}, {3, 0}};
    for (const auto& c : cases) {
        EnemyMainAi* e = Skeleton();
        e->enemyMaxHp = 100000;
        e->enemyHpNow = c.hp;
        // She is put 1000 below her maximum, so that the healed 250 is not cut off at the top.
        hero->playerHp = hero->playerMaxHp - 1000;
        const int chain = hero->comboHitCounter;
        // The shot's own damage is 0, so whatever the enemy loses comes from the drain.
        e->EnemyDamageOn(Shot(4, 0)->GetComponent<engine::Collider>());
        EXPECT_EQ(e->enemyHpNow, c.hp - c.taken);
        EXPECT_EQ(hero->playerHp, hero->playerMaxHp - 1000 + c.taken);
        EXPECT_FLOAT_EQ(e->blackOutTime, 7.0f) << "a seven-second stun";
        EXPECT_EQ(e->tutorialblackout, 0) << "a drain stun is not counted";
        EXPECT_EQ(hero->comboHitCounter, chain) << "a drain is not in her hit chain";
        engine.world().DestroyImmediate(e->gameObject());
    }
}

TEST_F(EnemyDamageTest, SuperArmourSwallowsAllButTheStun) {
    EnemyMainAi* e = Skeleton();
    e->enemyHpNow = e->enemyMaxHp = 100000;
    e->damageReactionCancelEffectName = "GuardCancelSpark";
    // From here on the enemy is under super armour: it still takes damage, but blow and hit-stop
    // are suppressed.
    e->EnemyReactionFalse();
    fx->cnt = fx->effectObjectQueIndex;
    Swing(1);
    e->EnemyDamageOn(Blade());
    EXPECT_TRUE(RequestedEffect("GuardCancelSpark"));
    EXPECT_TRUE(RequestedEffect("HitEffect1Flash"));
    EXPECT_EQ(e->tutorialBlow, 0) << "not blown";
    // For an enemy without armour this moment lies inside the hit-stop, so a speed of 1 shows that
    // no freeze was started.
    Seconds(0.15f);
    EXPECT_EQ(e->animEnemy->speed, 1) << "not frozen";
    Swing(3);
    e->EnemyDamageOn(Blade());
    EXPECT_FLOAT_EQ(e->blackOutTime, e->blackOutTimeInit) << "a stun still stuns";
    // Stunned: her hits no longer feed her chain; under armour a drain counts as a plain hit.
    const int chain = hero->comboHitCounter;
    Swing(0);
    e->EnemyDamageOn(Blade());
    EXPECT_EQ(hero->comboHitCounter, chain);
    // A fresh enemy is needed because the first one is stunned, and hits on a stunned enemy do not
    // raise the chain.
    EnemyMainAi* other = LandedOf(0, 3, 0);
    other->enemyHpNow = other->enemyMaxHp = 100000;
    other->EnemyReactionFalse();
    const int before = hero->comboHitCounter;
    other->EnemyDamageOn(Shot(4, 0)->GetComponent<engine::Collider>());
    // Without armour a drain leaves the chain alone; under armour it adds one like any other hit.
    EXPECT_EQ(hero->comboHitCounter, before + 1);
}

TEST_F(EnemyDamageTest, AKillPaysScoreCountsAndLeavesNoLiveWeapon) {
    EnemyMainAi* e = Skeleton();
    ASSERT_TRUE(e);
    const int appeared = hub->appearEnemyCnt;
    const float points = result->resultBattleToatalPoint;
    const engine::Ref<engine::GameObject> body = e->gameObject();
    // Both hands armed mid-swing when the blow lands.
    for (auto& c : e->enemyWeaponRightColliderBuff)
        if (c) c->SetEnabled(true);
    for (auto& c : e->enemyWeaponLeftColliderBuff)
        if (c) c->SetEnabled(true);
    hub->NearEnemyObj = e->gameObject();
    // Exactly one blade hit, so the killing blow brings the HP to 0.
    e->enemyHpNow = 100;
    Swing(0);
    e->EnemyDamageOn(Blade());
    EXPECT_FALSE(e->isLife);
    EXPECT_EQ(e->enemyHpNow, 0);
    const float base = e->enemyBaseHp;
    // The points follow the base HP and not the damage dealt. A base of 100 would pay 100 * 0.5 +
    // 100 / 50 * 1.1 = 52.2.
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint - points, base * 0.5f + base / 50.0f * 1.1f);
    EXPECT_EQ(save->awardValueDictionary["KillCount"], 1);
    EXPECT_EQ(hub->deathEnemyCnt, 1);
    EXPECT_EQ(hub->totalEnemyDeathHP, e->enemyMaxHp);
    EXPECT_EQ(hub->appearEnemyCnt, appeared - 1);
    EXPECT_FALSE(hub->NearEnemyObj) << "no longer a lock-on candidate";
    int souls = 0;
    // Only living buffer entries at the body's position count, since the buffer also holds unused
    // ones.
    for (const auto& soul : fx->bloodSoulEffectBuffer)
        souls += soul.life && engine::math::Distance(soul.position, e->transform()->Position()) < 1e-3f;
    EXPECT_EQ(souls, 1) << "one soul leaves the body for her";
    for (auto& c : e->enemyWeaponRightColliderBuff)
        if (c) { EXPECT_FALSE(c->IsEnabled()); }
    for (auto& c : e->enemyWeaponLeftColliderBuff)
        if (c) { EXPECT_FALSE(c->IsEnabled()) << "the left hand too"; }
    // The body stays for a while after death, so its own collider has to be off as well as the
    // weapons.
    EXPECT_FALSE(e->enemyMainCollider->IsEnabled());
    Seconds(2.7f);
    EXPECT_TRUE(body);
    // The body is removed between 2.7 s and 2.9 s after the blow, so both sides of that moment are
    // looked at.
    Seconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(EnemyDamageTest, EveryDeathCountsOnceTwoInOneStepIncluded) {
    std::vector<EnemyMainAi*> enemies{Skeleton(), LandedOf(0, 3, 0), LandedOf(0, -3, 0)};
    const int appeared = hub->appearEnemyCnt;
    // Two killing hits on one enemy and a second enemy, all in one step, and the death's clip event again.
    enemies[0]->EnemyDamageCheck(999999);
    enemies[0]->EnemyDamageCheck(999999);
    enemies[1]->EnemyDamageCheck(999999);
    // The death clip calls this too. It must not take the enemy off the room's count a second
    // time.
    enemies[0]->EnemyMainColliderOff();
    // Four calls reach two dying enemies, yet the room's count falls by 2, once for each body.
    EXPECT_EQ(hub->appearEnemyCnt, appeared - 2);
    EXPECT_EQ(hub->deathEnemyCnt, 2);
    Step();
    EXPECT_EQ(hub->appearEnemyCnt, appeared - 2);
    EXPECT_TRUE(enemies[2]->isLife);
}

TEST_F(EnemyDamageTest, AFallenHeroinesRestingBladeKnocksBackOncePerSwing) {
    EnemyMainAi* e = Skeleton();
    e->enemyHpNow = e->enemyMaxHp = 100000;
    hero->isLife = false;
    Swing(2);
    // Her blade stays inside the hurt box step after step.
    for (int i = 0; i < 20; ++i) e->EnemyDamageOn(Blade());
    // Twenty contacts of one swing cost 100 and not 2000, so the once-per-swing rule holds for a
    // dead heroine too.
    EXPECT_EQ(e->enemyHpNow, 100000 - 100);
    Swing(2);
    e->EnemyDamageOn(Blade());
    EXPECT_EQ(e->enemyHpNow, 100000 - 200);
    Swing(0);
    e->EnemyDamageOn(Blade());
    EXPECT_EQ(e->enemyHpNow, 100000 - 200) << "only a knock-back reaches through";
    hero->isLife = true;
}

TEST_F(EnemyDamageTest, TheBossResultRunsOnceWithTwoAreaBosses) {
    EnemyMainAi* first = LandedOf(1, -4, 0);
    EnemyMainAi* second = LandedOf(1, 4, 0);
    ASSERT_TRUE(first && second);
    // Both flags must be set, or the death would not take the path that starts the boss result.
    ASSERT_TRUE(first->bossFlag && first->areaBossFlag);
    EnemyMainAi* minion = Skeleton();
    const int64_t before = hub->totalEnemyDeathHP;
    // The amount equals the HP left, so this single call kills the boss, and the result runs
    // inside it without a step.
    first->EnemyDamageCheck(first->enemyHpNow);
    EXPECT_TRUE(hub->resultChk);
    // The result kills every other living enemy, the second boss of the same
    // name among them, whose own death starts nothing more.
    EXPECT_FALSE(minion->isLife);
    EXPECT_FALSE(second->isLife);
    const std::string started = "boss result " + first->gameObject()->name();
    // Both bosses share a name, so a second run of the result would write the same line again and
    // make this count 2.
    EXPECT_EQ(std::count(events.begin(), events.end(), started), 1);
    // With 1000 HP for each boss and 200 for the minion, the total would grow by 5000 + 5000 + 200
    // = 10200.
    EXPECT_EQ(hub->totalEnemyDeathHP - before, first->enemyMaxHp * 5 + second->enemyMaxHp * 5 + minion->enemyMaxHp)
        << "bosses weigh five times their HP";
}

TEST_F(EnemyDamageTest, AnAfterDeathActionHoldsTheRoomUntilItHasRun) {
    EnemyMainAi* bomber = LandedOf(2, 0, 0);
    ASSERT_TRUE(bomber);
    auto* after = bomber->gameObject()->GetComponent<EnamyActionAfterDeath>();
    ASSERT_TRUE(after);
    const int appeared = hub->appearEnemyCnt;
    bomber->EnemyDamageCheck(bomber->enemyHpNow);
    EXPECT_EQ(hub->appearEnemyCnt, appeared) << "the room waits";
    // Stops 0.1 s before the delayed action is due; the next wait ends 0.1 s after it.
    Seconds(after->colliderPopTime - 0.1f);
    EXPECT_EQ(hub->appearEnemyCnt, appeared);
    Seconds(0.2f);
    EXPECT_EQ(hub->appearEnemyCnt, appeared - 1);
    Seconds(3);
    EXPECT_EQ(hub->appearEnemyCnt, appeared - 1) << "and only once";

    // A body removed before its delayed step still lets its room go, once.
    EnemyMainAi* second = LandedOf(2, 3, 3);
    const int count = hub->appearEnemyCnt;
    second->EnemyDamageCheck(second->enemyHpNow);
    // Removed in the same step as its death, before the delay could run. The removal itself must
    // then take it off the count, or the room would wait forever.
    engine.world().DestroyImmediate(second->gameObject());
    EXPECT_EQ(hub->appearEnemyCnt, count - 1);
    // Waits on to show that nothing left over from the removed body lowers the count again.
    Seconds(2);
    EXPECT_EQ(hub->appearEnemyCnt, count - 1);
}

TEST_F(EnemyDamageTest, TheTutorialKillsGiveNoPoints) {
    EnemyMainAi* e = Skeleton();
    const float points = result->resultBattleToatalPoint;
    // This way of dying sets the maximum HP to 0 and leaves the hub's damage total alone, so the
    // fight's result is not changed by it.
    e->TutorialEnemyDamageZero(12345);
    EXPECT_FALSE(e->isLife);
    EXPECT_EQ(hub->totalEnemyDamageHP, 0);
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, points);
    EXPECT_EQ(hub->totalEnemyDeathHP, 0) << "its maximum HP is 0";
    const int64_t damage = hub->totalEnemyDamageHP;
    e->EnemyDamageCheck(50);
    EXPECT_EQ(hub->totalEnemyDamageHP, damage) << "a dead enemy takes nothing";
}

}  // namespace
