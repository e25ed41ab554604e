// The heroine's four-step combo, tapped by scripted fingers, hurts an enemy
// standing in front of her through the enemy's damage trigger and hit entry:
// every swing counts once and each with that step's damage.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/LevelManeger.h"
#include "game/enemy/EnemyMainAi.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

class HeroineHitTest : public HeroinePlay {
protected:
    EnemyMainAi* SpawnInFront(const char* kind, float distance) {
        auto t = engine::Template::Load(std::string("Prefab/") + kind);
        if (!t) return nullptr;
        engine::Transform* her = hero->transform();
        const engine::Vector3 at = her->Position() + her->Forward() * distance;
        engine::GameObject* o = engine::Instantiate(*t, at, engine::math::LookRotation(-her->Forward()));
        auto* enemy = o->GetComponent<EnemyMainAi>();
        enemy->EnemyActionStart(hub);
        // It stands still for the test: no fall, no push.
        if (auto* body = o->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
        Step(2);
        // As if it had landed: its hurt box is on and it stands where it is.
        enemy->actionType = 0;
        if (engine::Collider* box = enemy->enemyMainCollider.Get()) box->SetEnabled(true);
        enemy->coolDownTime = 1e9f;
        enemy->enemyHpNow = enemy->enemyMaxHp = 1'000'000'000;
        return enemy;
    }
};

TEST_F(HeroineHitTest, AFourStepComboDamagesAnEnemyInFrontOnceAStep) {
    EnemyMainAi* enemy = SpawnInFront("SkeletonNormalAi", 1.4f);
    ASSERT_TRUE(enemy);
    LevelManeger* levels = hub->levelManegerScript.Get();
    ASSERT_TRUE(levels);

    // Each drop of HP, with the swing that made it.
    std::map<int, int64_t> hits;
    int64_t hp = enemy->enemyHpNow;
    auto watch = [&] {
        if (enemy->enemyHpNow != hp) {
            hits[enemy->playerAttackNumberOld] += hp - enemy->enemyHpNow;
            hp = enemy->enemyHpNow;
        }
    };
    auto stepWatching = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            watch();
        }
    };

    const size_t from = states.size();
    At().Tap(RightZone(), 1, 5);
    stepWatching(3);
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < 120 && !hero->comboHitCheckF; ++i) stepWatching(1);
        ASSERT_TRUE(hero->comboHitCheckF) << "step " << step + 1;
        At().Tap(RightZone(), 1, 5);
        stepWatching(3);
    }
    stepWatching(120);

    EXPECT_EQ(Visited(from),
              (std::vector<std::string>{"Atk1", "Atk2", "Atk5", "AtkSp1SkillTurn", "AtkSpSkillTurnFinish"}));
    // Swing numbers of the clips: Atk1 1, Atk2 2, Atk5 3, the turn 4 and 5, its finish 17.
    for (int swing : {1, 2, 3}) EXPECT_TRUE(hits.count(swing)) << "swing " << swing << " missed";
    EXPECT_TRUE(hits.count(4) || hits.count(5)) << "the turning attack missed";
    EXPECT_GE(hits.size(), 4u);
    const int64_t base = static_cast<int64_t>(hero->baseAttackDamage);
    ASSERT_GT(base, 0);
    // Atk1 and Atk2 hit with skill corrections 1.0, Atk5 with 1.5; the equipped
    // weapon's option for the step's attribute raises each.
    EquipOptionManeger* options = hub->EquipOptionManegerScript.Get();
    ASSERT_TRUE(options);
    auto expected = [&](float correction, int attribute) {
        const int64_t d = levels->PlayerToEnemyDamage(hero->baseAttackDamage * correction);
        const float f = options->OptionDamegePlus(attribute + 14);
        return f == 1.0f ? d : static_cast<int64_t>(static_cast<float>(d) * f);
    };
    EXPECT_EQ(hits[1], expected(1.0f, hero->nomalComboAttributeSlot[1]));
    EXPECT_EQ(hits[2], expected(1.0f, hero->nomalComboAttributeSlot[2]));
    EXPECT_EQ(hits[3], expected(1.5f, hero->nomalComboAttributeSlot[3]));
    EXPECT_GE(hero->comboHitCounter, 4) << "each accepted hit counts in her hit chain";
}

TEST_F(HeroineHitTest, NoSwingNoHitAndTheDeadSwingNothing) {
    EnemyMainAi* enemy = SpawnInFront("SkeletonNormalAi", 1.4f);
    ASSERT_TRUE(enemy);
    const int64_t hp = enemy->enemyHpNow;
    Step(60);
    EXPECT_EQ(enemy->enemyHpNow, hp) << "standing next to her hurts nothing";

    // A box left live by a dead heroine stays off.
    hero->isLife = false;
    hero->attackfCollision = true;
    hero->playerAttackNumber = 42;
    Step(10);
    EXPECT_EQ(enemy->enemyHpNow, hp);
    hero->isLife = true;
    hero->attackfCollision = false;
    hero->playerAttackNumber = 9999;
}

}  // namespace
}  // namespace heroinetest
