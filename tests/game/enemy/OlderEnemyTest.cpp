// The older enemy controller and the skeleton: placed by hand, they find the
// play's heroine through the flow master, walk to her, swing only inside their
// clip windows (handing her an attribute and no damage), die on the hit after
// the one that leaves them at exactly 0 HP, and count out of the room once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemy/EnemyMain.h"
#include "game/enemy/SkeletonSkin.h"
#include "tests/game/enemy/CombatFixture.h"

namespace {

using enemytest::CombatRoom;

class OlderEnemyTest : public CombatRoom {
protected:
    void SetUp() override {
        CombatRoom::SetUp();
        Room(20, 20);
    }
    template <typename T>
    T* Place(const char* path, engine::Vector3 at) {
        auto t = engine::Template::Load(path);
        if (!t) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, at, engine::math::Identity(), room->transform());
        ++hub->appearEnemyCnt;  // what places one counts it
        Step();
        return o->GetComponent<T>();
    }
    float Distance(engine::Component* c) const {
        const engine::Vector3 a = c->transform()->Position(), b = heroine->transform()->Position();
        return std::hypot(a.x - b.x, a.z - b.z);
    }
};

TEST_F(OlderEnemyTest, TheOlderControllerWalksUpSwingsAndDiesOnce) {
    // It reads the table of the wave's first kind: walk to her, swing when in reach.
    Kinds(0,
          enemytest::Table({{{0, 0}, "MoveToPlayerWalkInit,6"},
                            {{2, 4}, "EnemyAttackRightInit,1.2"},
                            {{2, 0}, "MoveToPlayerWalkInit,6"},
                            {{9, 0}, "MoveToPlayerWalkInit,6"}}),
          "SkeletonNormalAi");
    heroine->transform()->SetPosition({0, 0, 6});
    EnemyMain* e = Place<EnemyMain>("Prefab/EnemyOld/EnemyMainSkeleton", {0, 0, 0});
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isLife);
    EXPECT_EQ(e->actionType, 0);
    const float far = Distance(e);
    const int64_t hp = hero->playerHp;
    bool swung = false, live = false;
    for (int i = 0; i < 60 * 8; ++i) {
        Step();
        swung = swung || e->actionType == 9;
        if (auto* c = e->enemyWeaponRightColliderBuff[0].Get()) live = live || c->IsEnabled();
    }
    EXPECT_LT(Distance(e), far - 2) << "it walked up to her";
    EXPECT_TRUE(swung);
    EXPECT_TRUE(live) << "its blade was live in the swing's window";
    EXPECT_EQ(hero->playerHp, hp) << "its weapons hand her no damage";

    // A hit leaving exactly 0 HP does not kill; the next does; the count goes down once.
    const int appeared = hub->appearEnemyCnt;
    Swing(0);
    hero->baseAttackDamage = e->enemyMaxHp;
    e->EnemyDamageOn(swordCollider);
    EXPECT_TRUE(e->isLife);
    EXPECT_FLOAT_EQ(e->enemyHpNow, 0);
    Seconds(1);
    Swing(0);
    hero->baseAttackDamage = 1;
    e->EnemyDamageOn(swordCollider);
    EXPECT_FALSE(e->isLife);
    ASSERT_TRUE(engine::CallMethod(*e, "EnemyMainColliderOff", {}));
    EXPECT_EQ(hub->appearEnemyCnt, appeared - 1);
    for (auto& c : e->enemyWeaponLeftColliderBuff)
        if (c) { EXPECT_FALSE(c->IsEnabled()); }
    const engine::Ref<engine::GameObject> body = e->gameObject();
    Seconds(7.9f);
    EXPECT_TRUE(body);
    Seconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(OlderEnemyTest, WhileHurtOnlyAKnockBackLands) {
    Kinds(0, enemytest::Table({}), "SkeletonNormalAi");
    EnemyMain* e = Place<EnemyMain>("Prefab/EnemyOld/EnemyMainSkeleton", {0, 0, 0});
    ASSERT_TRUE(e);
    e->enemyBlackOutStart();
    const float hp = e->enemyHpNow;
    const int chain = hero->comboHitCounter;
    Swing(1);
    e->EnemyDamageOn(swordCollider);
    EXPECT_FLOAT_EQ(e->enemyHpNow, hp);
    Swing(2);
    e->EnemyDamageOn(swordCollider);
    EXPECT_FLOAT_EQ(e->enemyHpNow, hp - 100);
    EXPECT_GT(e->knockBackTime, 0);
    EXPECT_EQ(hero->comboHitCounter, chain) << "no chain count";
}

TEST_F(OlderEnemyTest, TheSkeletonFindsTheHeroineOfThePlay) {
    // No object carries her template's own name: she is "Heroine(Clone)".
    ASSERT_EQ(engine::Find("Heroine"), nullptr);
    heroine->transform()->SetPosition({0, 0, 6});
    SkeletonSkin* s = Place<SkeletonSkin>("Prefab/EnemyOld/SkeletonSkin", {0, 0, 0});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->playerObj.Get(), heroine);
    const float far = Distance(s);
    Seconds(10);
    EXPECT_LT(Distance(s), far - 1) << "it walked toward her";
    EXPECT_GT(Distance(s), 1.0f) << "and stopped short of her";
}

TEST_F(OlderEnemyTest, TheSkeletonSwingsOnlyAtAHeroineInFrontSixSecondsApart) {
    SkeletonSkin* s = Place<SkeletonSkin>("Prefab/EnemyOld/SkeletonSkin", {0, 0, 0});
    ASSERT_TRUE(s);
    heroine->transform()->SetPosition({0, 0, -1.2f});  // close, behind it
    s->transform()->SetRotation(engine::math::Identity());
    Seconds(1);
    EXPECT_FALSE(s->animSkeleton->GetBool("AttackF"));
    EXPECT_LT(s->attackCounter, 0);
    heroine->transform()->SetPosition({0, 0, 1.2f});  // in front
    int swings = 0;
    bool before = false;
    for (int i = 0; i < 60 * 13; ++i) {
        s->transform()->SetRotation(engine::math::Identity());
        Step();
        const bool now = s->animSkeleton->GetBool("AttackF");
        swings += now && !before;
        before = now;
    }
    EXPECT_EQ(swings, 3) << "at 0, 6 and 12 s";
}

TEST_F(OlderEnemyTest, TheSkeletonDiesOnceOnTheHitAfterZero) {
    SkeletonSkin* s = Place<SkeletonSkin>("Prefab/EnemyOld/SkeletonSkin", {0, 0, 0});
    ASSERT_TRUE(s);
    const int appeared = hub->appearEnemyCnt;
    hero->baseAttackDamage = 50;
    Swing(0);
    s->SkeletonDamageOn(swordCollider);
    EXPECT_TRUE(s->isLife);
    EXPECT_FLOAT_EQ(s->enemyHpNow, 0);
    Seconds(0.6f);
    hero->baseAttackDamage = 1;
    Swing(4);  // no visible reaction, still a hit
    const int chain = hero->comboHitCounter;
    s->SkeletonDamageOn(swordCollider);
    EXPECT_FALSE(s->isLife);
    EXPECT_EQ(hero->comboHitCounter, chain + 1);
    s->EnemyMainColliderOff();
    EXPECT_EQ(hub->appearEnemyCnt, appeared - 1);
    EXPECT_FALSE(s->skeletonSwordCollider->IsEnabled());
}

}  // namespace
