// An enemy's attacks: melee weapons live only inside their clip windows, range
// attacks in fans, rings and fixed shots with the geometry of their commands,
// projectiles that home while they hold a lock-on marker, expire, and give the
// marker back however they go; the spawners.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemy/EnemyRangeWeaponAmmoSpown.h"
#include "game/enemy/EnemyRangeWeaponMain.h"
#include "tests/game/enemy/CombatFixture.h"

namespace {

using enemytest::CombatRoom;

// Checks an enemy's attacks by calling its commands and clip events directly. The set-up builds a
// 24 x 24 room and three enemy kinds whose action table has every check off, so that an attack
// comes from a test's own call. Melee tests start an attack, then step the engine and watch the
// weapon colliders; range tests hand over a command string, fire it with RangeAttackInstantiate
// and collect the result with Shots. The last tests leave the enemy out and place projectile and
// spawner templates in the world themselves.
class EnemyAttackTest : public CombatRoom {
protected:
    void SetUp() override {
        CombatRoom::SetUp();
        Room(24, 24);
        Kinds(0, enemytest::Table({}), "SkeletonNormalAi,Lich_ChaosAi,GazerAi");
    }
    // Shots already marked for destruction can still be found in the world, so they are skipped
    // and a count covers only the ones that remain.
    std::vector<EnemyRangeWeaponMain*> Shots() {
        std::vector<EnemyRangeWeaponMain*> out;
        for (EnemyRangeWeaponMain* s : engine.world().FindObjectsOfType<EnemyRangeWeaponMain>())
            if (!s->gameObject()->IsDestroyRequested()) out.push_back(s);
        return out;
    }
    // Heading in degrees with angles above 180 folded to negative ones: 350 becomes -10, while 180
    // itself stays 180.
    static float Yaw(const engine::Transform* t) {
        float y = engine::math::EulerAngles(t->Rotation()).y;
        return y > 180 ? y - 360 : y;
    }
    engine::CapsuleCollider* Right(EnemyMainAi* e) { return e->enemyWeaponRightColliderBuff[0].Get(); }
    engine::CapsuleCollider* Left(EnemyMainAi* e) { return e->enemyWeaponLeftColliderBuff[0].Get(); }
};

TEST_F(EnemyAttackTest, AMeleeWeaponIsLiveOnlyInsideItsClipWindow) {
    EnemyMainAi* e = LandedOf(0, 0, 0);
    // The hand helpers read slot 0 of each collider buffer, which may hold nothing, so both are
    // checked before the loop dereferences them.
    ASSERT_TRUE(e && Right(e) && Left(e));
    // She stands 1.5 units in front of the enemy, because a right attack starts only with her in
    // view.
    heroine->transform()->SetPosition({0, 0, 1.5f});
    // A negative counter means the cool-down has run out; at 3, for instance, an attack command
    // would be ignored.
    e->attackCounter = -1;
    e->EnemyAttackRightInit("1.2");
    EXPECT_EQ(e->actionType, 9);
    EXPECT_FLOAT_EQ(e->attackCounter, e->enemyActionDelay);
    const int64_t hp = hero->playerHp;
    bool wasLive = false;
    int liveFrames = 0;
    // Ninety steps at 60 a second are 1.5 s, longer than the 1.2 s given to the command, so the
    // whole attack is covered.
    for (int i = 0; i < 90; ++i) {
        Step();
        if (Right(e)->IsEnabled()) {
            wasLive = true;
            ++liveFrames;
            EXPECT_EQ(e->animNow, e->attackState) << "live only while the attack plays";
        }
        EXPECT_FALSE(Left(e)->IsEnabled());
    }
    // Without this check a weapon that never armed would pass both the in-loop test and the upper
    // limit on live frames.
    EXPECT_TRUE(wasLive);
    EXPECT_LT(liveFrames, 30);
    EXPECT_FALSE(Right(e)->IsEnabled());
    // The exact difference matters: a blade that hit again on each live frame would take the first
    // attack power several times.
    EXPECT_EQ(hero->playerHp, hp - e->enemyDamageData[0]) << "one contact, the first attack power";
    EXPECT_FALSE(e->animEnemy->GetBool("AttackF")) << "the clip's last event ends the attack";
}

TEST_F(EnemyAttackTest, AnEventAfterACancelArmsNothing) {
    EnemyMainAi* e = LandedOf(0, 0, 0);
    // Neither AttackF nor Attack2F is set here, which is the state a cancelled attack leaves when
    // a late clip event still arrives. The events must look at those animator flags before arming
    // a hand.
    e->EnemyWeaponColliderOn(0);
    e->EnemyWeapon2ColliderOn(1);
    EXPECT_FALSE(Right(e)->IsEnabled());
    EXPECT_FALSE(Left(e)->IsEnabled());
}

TEST_F(EnemyAttackTest, TheTutorialAttributeRulesTheRightHandOnly) {
    EnemyMainAi* e = LandedOf(0, 0, 0);
    e->tutorialAttackAttribute = 3;
    // The flag is set by hand because the clip event is ignored unless its attack is playing.
    e->animEnemy->SetBool("AttackF", true);
    e->EnemyWeaponColliderOn(1);
    EXPECT_EQ(e->enemyAttackAttrbute, 3);
    e->animEnemy->SetBool("Attack2F", true);
    e->EnemyWeapon2ColliderOn(1);
    // Both hands write the same field, so the change from 3 to 1 proves that the left event stored
    // its own argument and did not merely leave the right hand's value standing.
    EXPECT_EQ(e->enemyAttackAttrbute, 1);
}

TEST_F(EnemyAttackTest, ARightAttackNeedsHerInViewTheLeftDoesNot) {
    EnemyMainAi* e = LandedOf(0, 0, 0);
    heroine->transform()->SetPosition({0, 0, -2});  // behind it
    e->attackCounter = -1;
    e->EnemyAttackRightInit("1");
    EXPECT_EQ(e->actionType, 0);
    EXPECT_FLOAT_EQ(e->attackCounter, -1) << "not even the cool-down";
    // The refused right attack left the counter at -1, so this one can start at once without
    // resetting it.
    e->EnemyAttackLeftInit("1");
    EXPECT_EQ(e->actionType, 10);
    EXPECT_TRUE(e->animEnemy->GetBool("Attack2F"));
    // During the cool-down nothing starts.
    e->EnemyIdolInit("5");
    // No step has run since the left attack began, so its cool-down is still whole and the idle
    // action type 0 has to stay.
    e->EnemyAttackLeftInit("1");
    EXPECT_EQ(e->actionType, 0);
}

TEST_F(EnemyAttackTest, ARangeCommandDuringTheCoolDownChangesNothing) {
    EnemyMainAi* e = LandedOf(1, 0, 0);
    e->attackCounter = 3;
    // The fields, split by slashes, are action time, pattern, animator flag, start point index,
    // shot count, angle between shots, and a last number whose use depends on the pattern.
    e->EnemyRangeAttackInit("1.5/FanType/RangeAttackRight/0/3/20/0");
    EXPECT_EQ(e->actionType, 0);
    EXPECT_FALSE(e->animEnemy->GetBool("RangeAttackRight"));
    e->attackCounter = -1;
    e->EnemyRangeAttackInit("1.5/FanType/RangeAttackRight/0/3/20/0");
    EXPECT_EQ(e->actionType, 11);
    EXPECT_TRUE(e->animEnemy->GetBool("RangeAttackRight"));
    EXPECT_FLOAT_EQ(e->actionTypeTime, 1.5f);
    // A cut-short command starts nothing at all.
    e->EnemyIdolInit("5");
    e->attackCounter = -1;
    // Only four of the seven fields are given. The counter must stay at -1 as well, so a malformed
    // command does not cost the enemy its cool-down.
    e->EnemyRangeAttackInit("1.5/FanType/RangeAttackRight/0");
    EXPECT_EQ(e->actionType, 0);
    EXPECT_FLOAT_EQ(e->attackCounter, -1);
}

TEST_F(EnemyAttackTest, FansSpreadRoundTheHeading) {
    EnemyMainAi* e = LandedOf(1, 0, 0);
    e->transform()->SetRotation(engine::math::Euler(0, 30, 0));
    const struct {
        int count;
        float angle;
        std::vector<float> yaws;
    } cases[] = {{1, 5, {30}}, {3, 5, {35, 30, 25}}, {5, 10, {50, 40, 30, 20, 10}}};
    // The first shot is turned from the heading by half the whole spread, and each next one is a
    // step lower. With five shots 10 degrees apart and a heading of 30, that is 30 + 20 = 50, then
    // 40, 30, 20 and 10.
    for (const auto& c : cases) {
        e->EnemyRangeAttackInitSA("1/FanType/RangeAttackRight/0/" + std::to_string(c.count) + "/" +
                                  std::to_string(c.angle) + "/0");
        e->RangeAttackInstantiate();
        std::vector<EnemyRangeWeaponMain*> shots = Shots();
        // This has to stop the test on a mismatch, since the loop below indexes the expected yaws
        // by shot. It also relies on the shots being found in the order they were fired.
        ASSERT_EQ(shots.size(), static_cast<std::size_t>(c.count));
        const engine::Vector3 start = e->rangeWeaponStartPosObj[0]->transform()->Position();
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(Yaw(shots[i]->transform()), c.yaws[i], 1e-3f) << c.count << " #" << i;
            EXPECT_NEAR(engine::math::Distance(shots[i]->transform()->Position(), start), 0, 1e-4f);
        }
        // Removed at once, so that the next case counts only its own shots.
        for (EnemyRangeWeaponMain* s : shots) engine.world().DestroyImmediate(s->gameObject());
    }
    // A tilt about the left axis: positive raises the noses, negative lowers them.
    for (float tilt : {10.0f, -10.0f}) {
        e->EnemyRangeAttackInitSA("1/FanType/RangeAttackRight/0/1/0/" + std::to_string(tilt));
        e->RangeAttackInstantiate();
        ASSERT_EQ(Shots().size(), 1u);
        // The height of a unit forward vector is the sine of its pitch, whatever the heading: 10
        // degrees gives about 0.174, and -10 gives about -0.174.
        EXPECT_NEAR(Shots()[0]->transform()->Forward().y, std::sin(tilt * engine::math::Deg2Rad), 1e-4f);
        engine.world().DestroyImmediate(Shots()[0]->gameObject());
    }
}

TEST_F(EnemyAttackTest, ARingStandsAtTwiceItsOffsetOnTheFloor) {
    EnemyMainAi* e = LandedOf(1, 2, 1);
    // Eight shots 45 degrees apart close a full circle. For this pattern the last field is the
    // offset, and an offset of 1 gives a radius of 2.
    e->EnemyRangeAttackInitSA("1/FanOffsetType/RangeAttackLeft/2/8/45/1");
    e->RangeAttackInstantiate();
    const std::vector<EnemyRangeWeaponMain*> shots = Shots();
    ASSERT_EQ(shots.size(), 8u);
    const engine::Vector3 start = e->rangePosition;
    for (EnemyRangeWeaponMain* s : shots) {
        const engine::Vector3 p = s->transform()->Position();
        EXPECT_NEAR(std::hypot(p.x - start.x, p.z - start.z), 2.0f, 1e-4f);
        // The height is fixed near the floor and does not follow the start point, which is why the
        // radius above is measured in x and z only.
        EXPECT_NEAR(p.y, 0.04f, 1e-5f);
        // Each faces out from the ring's centre.
        const float out = std::atan2(p.x - start.x, p.z - start.z) * engine::math::Rad2Deg;
        // The remainder brings the difference into -180 to 180, so headings of 180 and -180 count
        // as the same direction.
        EXPECT_NEAR(std::remainder(Yaw(s->transform()) - out, 360.0f), 0, 1e-2f);
    }
}

TEST_F(EnemyAttackTest, AFixedShotStaysOnItsStartPointAsTheEnemyTurns) {
    EnemyMainAi* e = LandedOf(2, 0, 0);
    e->EnemyRangeAttackInitSA("1/FixLaserType/RangeAttackRight/1/1/0/0");
    e->RangeAttackInstantiate();
    const std::vector<EnemyRangeWeaponMain*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    engine::Transform* start = e->rangeWeaponStartPosObj[1]->transform();
    // Being a child of the start point is what makes the beam follow the enemy's turn; a shot that
    // was only placed there would keep its old direction.
    EXPECT_EQ(shots[0]->transform()->Parent(), start);
    const engine::Vector3 before = shots[0]->transform()->Forward();
    e->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    Step();
    const engine::Vector3 after = shots[0]->transform()->Forward();
    EXPECT_NEAR(after.x, 1, 1e-3f) << "the beam turned with its eye";
    EXPECT_NEAR(before.z, 1, 1e-3f);
}

TEST_F(EnemyAttackTest, ShotsFlyExpireAndHurtHer) {
    // The enemy is six units behind her along z and faces +z, so an untilted single shot flies
    // straight at her.
    EnemyMainAi* e = LandedOf(1, 0, -6);
    heroine->transform()->SetPosition({0, 0, 0});
    e->EnemyRangeAttackInitSA("1/FanType/RangeAttackRight/0/1/0/0");
    e->RangeAttackInstantiate();
    ASSERT_EQ(Shots().size(), 1u);
    EnemyRangeWeaponMain* bolt = Shots()[0];
    const float life = bolt->lifeTime;
    const int64_t hp = hero->playerHp;
    // The bolt is destroyed during the wait, so its life is copied beforehand and its end is read
    // through a reference that turns false, not through the raw pointer.
    const engine::Ref<engine::GameObject> ref = bolt->gameObject();
    Seconds(life + 0.2f);
    EXPECT_FALSE(ref) << "gone at the end of its life, or at its first contact";
    EXPECT_LT(hero->playerHp, hp) << "a bolt that met her hurt her";
}

TEST_F(EnemyAttackTest, TheEleventhHomingShotHasNoMarkerAndEveryMarkerComesBack) {
    auto seeker = engine::Template::Load("Prefab/EnemyWeapon/DarkSeeker");
    ASSERT_TRUE(seeker);
    std::vector<engine::Ref<engine::GameObject>> shots;
    // They start at height 30, far above the room, one unit apart.
    for (int i = 0; i < 11; ++i)
        shots.emplace_back(engine::Instantiate(*seeker, {static_cast<float>(i), 30, 8}, engine::math::Identity()));
    Step();
    int marked = 0;
    // A marker number of 0 or more is an index into the effect manager's marker array; -1 means
    // the shot got none.
    for (auto& s : shots) marked += s->GetComponent<EnemyRangeWeaponMain>()->lockOnMakerNum >= 0;
    EXPECT_EQ(marked, 10);
    EXPECT_EQ(shots[10]->GetComponent<EnemyRangeWeaponMain>()->lockOnMakerNum, -1);
    // One goes with its room before its time: its marker is free again.
    const int held = shots[0]->GetComponent<EnemyRangeWeaponMain>()->lockOnMakerNum;
    engine::Destroy(shots[0].Get());
    Step();
    // A marker is free when its object is inactive, so removing a shot early must switch it off
    // just as expiry does.
    EXPECT_FALSE(fx->enemyLockMarkerArray[static_cast<std::size_t>(held)]->activeSelf());
    // The rest expire, the unmarked one too.
    Seconds(5);
    for (auto& s : shots) EXPECT_FALSE(s);
    for (int i = 0; i < EffectManeger::enemyLockMarkerIndexMax; ++i)
        EXPECT_FALSE(fx->enemyLockMarkerArray[static_cast<std::size_t>(i)]->activeSelf());
}

TEST_F(EnemyAttackTest, HerBladeStrikesAShotDown) {
    auto bolt = engine::Template::Load("Prefab/EnemyWeapon/DarkBolt");
    engine::GameObject* shot = engine::Instantiate(*bolt, {0, 30, 0}, engine::math::Identity());
    Step();
    const float gauge = hero->chargeGaugeParameter;
    const int64_t hp = hero->playerHp;
    const engine::Ref<engine::GameObject> ref = shot;
    // The contact is handed over directly, so the test does not depend on the sword really
    // reaching the shot.
    shot->GetComponent<EnemyRangeWeaponMain>()->OnTriggerEnter(swordCollider);
    EXPECT_GT(hero->chargeGaugeParameter, gauge) << "her special gauge rises";
    EXPECT_EQ(hero->playerHp, hp);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(EnemyAttackTest, ASpawnerMarchesItsShotsOut) {
    auto wave = engine::Template::Load("Prefab/EnemyWeapon/QuakeWave");
    ASSERT_TRUE(wave);
    engine::GameObject* s = engine::Instantiate(*wave, {0, 0, 0}, engine::math::Identity());
    const engine::Ref<EnemyRangeWeaponAmmoSpown> spawner = s->GetComponent<EnemyRangeWeaponAmmoSpown>();
    // Copied now because the spawner counts this down to 0 as it fires, while its other counter
    // rises to the same number.
    const int shots = spawner->ammoCounter;
    // The first delay, one interval for each shot, and 0.3 s of slack. With a delay of 0.5, an
    // interval of 0.2 and five shots this would be 0.5 + 1.0 + 0.3 = 1.8 s.
    const float marched = spawner->startSpowntime + spawner->nextSpownTime * static_cast<float>(shots) + 0.3f;
    const float lifeTime = spawner->lifeTime;
    ASSERT_LT(marched, lifeTime) << "the fixture's spawner must outlive its march";
    Seconds(marched);
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->counter, shots);
    EXPECT_EQ(spawner->ammoCounter, 0);
    // Idle until its lifetime ends, then gone.
    Seconds((lifeTime - marched) * 0.5f);
    // Halfway through its remaining life the spawner must still exist and must not have fired
    // again.
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->counter, shots);
    Seconds(lifeTime);
    EXPECT_FALSE(spawner);
}

}  // namespace
