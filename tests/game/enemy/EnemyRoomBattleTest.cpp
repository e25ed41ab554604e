// Room battles of the shipped tower on the real main scene, fought to their end:
// the enemies close in, swing and shoot at a heroine who stands her ground and
// is hurt until she falls; a heroine whose strikes land kills a room; the boss
// room's boss runs its special actions and summons. Every game event is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyRangeWeaponMain.h"
#include "game/enemy/EnemyStressMain.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIButtonScript.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class EnemyRoomBattleTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        ASSERT_TRUE(hub && ui);
        ReachTopMenu(600);
    }
    void TearDown() override {
        // What the battle printed, for the reader of the test's output.
        for (const std::string& e : events)
            if (e.rfind("enemy action", 0) != 0) std::printf("  %s\n", e.c_str());
        MainSceneTest::TearDown();
    }

    // Opens `area` of the tower and walks the heroine into room `roomName`.
    AreaBlockBaseMain* EnterRoom(const std::string& area, const std::string& roomName, engine::Vector3 offset) {
        hub->waveModeFlag = 1;
        hub->SurvivalModeStart("RuinedSpire", area, 3);
        Step();
        if (!hub->playerObjectNow) return nullptr;
        AreaBlockBaseMain* room = nullptr;
        for (const auto& ref : engine::Find("StageMakeManeger")->GetComponent<StageMakeManeger>()->areaObject)
            if (engine::GameObject* o = ref.Get())
                if (o->name() == roomName) room = o->GetComponent<AreaBlockBaseMain>();
        if (!room) return nullptr;
        const engine::Vector3 c = room->transform()->Position();
        stand = {c.x + offset.x, c.y + 0.5f, c.z + offset.z};
        hub->playerObjectNow->transform()->SetPosition(stand);
        for (int i = 0; i < 10 && !hub->battleFlag; ++i) Step();
        return hub->battleFlag ? room : nullptr;
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    int Sent(const std::string& command) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
            return e.rfind("enemy action ", 0) == 0 && e.size() > command.size() &&
                   e.compare(e.size() - command.size(), command.size(), command) == 0;
        }));
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    engine::Vector3 stand{0, 0, 0};
};

TEST_F(EnemyRoomBattleTest, AHeroineWhoOnlyStandsIsStruckAndShotUntilSheFalls) {
    // Room b3 of the first floor: a ring of eyes that shoot and two rock giants.
    ASSERT_TRUE(EnterRoom("Area1", "b3", {0, 0, 0}));
    controller* heroine = hub->playerObjectNowScript.Get();
    ASSERT_TRUE(heroine);
    // Hardy enough for the slow giants to reach her as well (her hit freeze and
    // knock-back keep most blows from landing, and her potions heal her twice or more).
    heroine->playerHp = heroine->playerMaxHp = 3 * heroine->playerMaxHp;
    const int64_t full = heroine->playerHp;
    ASSERT_GT(full, 0);
    bool shotSeen = false;
    int frames = 0;
    for (; frames < 60 * 180 && heroine->isLife; ++frames) {
        Step();
        shotSeen = shotSeen || !engine->world().FindObjectsOfType<EnemyRangeWeaponMain>().empty();
    }
    EXPECT_GT(Sent("EnemyAttackRightInit"), 0);
    EXPECT_GT(Sent("EnemyRangeAttackInit"), 0);
    EXPECT_TRUE(shotSeen) << "the eyes' orbs fly";
    EXPECT_LT(heroine->playerHp, full) << "she is hurt";
    // Her HP below 0 lays her down.
    EXPECT_FALSE(heroine->isLife) << "after " << frames / 60 << " s she stands with " << heroine->playerHp;
}

TEST_F(EnemyRoomBattleTest, ARoomFallsToTheHeroinesStrikesAndTheBattleEnds) {
    ASSERT_TRUE(EnterRoom("Area1", "b1", {0, 0, 0}));
    controller* heroine = hub->playerObjectNowScript.Get();
    ASSERT_TRUE(heroine);
    // She cannot be hurt here: every living enemy in reach takes a swing's worth a second.
    for (int frames = 0; frames < 60 * 90 && hub->battleFlag; ++frames) {
        heroine->playerInvincibleTime = 10;
        Step();
        if (frames % 60 == 0)
            for (EnemyMainAi* e : engine->world().FindObjectsOfType<EnemyMainAi>())
                if (e->isLife && e->actionType != EnemyMainAi::kFalling) e->EnemyDamageCheck(e->enemyMaxHp / 3 + 1);
    }
    EXPECT_GT(Count("enemy death"), 0);
    EXPECT_EQ(hub->appearEnemyCnt, 0);
    EXPECT_GT(Count("room cleared b1"), 0);
}

TEST_F(EnemyRoomBattleTest, TheBossRunsItsSpecialActionsAndSummons) {
    // The last room of the second floor: after the first wave, the rock colossus.
    ASSERT_TRUE(EnterRoom("Area2", "b3", {-3, 0, -3}));
    controller* heroine = hub->playerObjectNowScript.Get();
    ASSERT_TRUE(heroine);
    EnemyStressMain* stress = nullptr;
    for (int frames = 0; frames < 60 * 150; ++frames) {
        heroine->playerInvincibleTime = 10;
        heroine->playerHp = heroine->playerMaxHp;
        Step();
        // The boss waits for the player's go.
        if (engine::GameObject* start = ui->FindShownPart("BossBattleStartButton"))
            if (auto* button = start->GetComponent<UIButtonScript>()) button->PushButton();
        // The first wave goes down at once; the boss is worn down slowly.
        for (EnemyMainAi* e : engine->world().FindObjectsOfType<EnemyMainAi>()) {
            if (!e->isLife || e->actionType == EnemyMainAi::kFalling) continue;
            if (!e->bossFlag) {
                if (!e->gameObject()->name().starts_with("SkeletonNormalAi") || frames % 120 == 0)
                    e->EnemyDamageCheck(e->enemyHpNow);
            } else {
                stress = e->gameObject()->GetComponent<EnemyStressMain>();
                if (frames % 90 == 0 && e->enemyHpNow > e->enemyMaxHp / 10) {
                    // A plain hit through the stress layer, as the hit entry reports it.
                    const int64_t hit = e->enemyMaxHp / 12;
                    if (stress) stress->AttackStressDamageCalc(e->enemyMaxHp, hit, 0);
                    e->EnemyDamageCheck(hit);
                }
            }
        }
        if (Count("boss RockGiant") >= 6 && Count("enemy summon") > 0) break;
    }
    ASSERT_TRUE(stress) << "the boss carries its stress layer";
    EXPECT_GT(Count("boss RockGiant_G_BossAi_Normal(Clone) step"), 0) << "special actions";
    EXPECT_GT(Count("enemy summon"), 0);
}

}  // namespace
