// The ends of a play on the real main scene and the shipped first tower: the
// game-over menus by the continue items held, damage over and time over, the
// continue that resumes the wave where it stopped, the boss result with other
// enemies alive and its records, and ends that come together in one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/MiniMapManeger.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Each test boots the scene afresh, calls Fight() and then drives the hub by direct calls. hub and
// ui point at components of the booted scene, which owns them, so they are looked up only after
// Boot().
class PlayEndTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        // A fatal assertion inside a called function leaves only that function. The wrapper
        // carries the stop up to here, so the lookups below never run on a scene that failed to
        // load.
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        ASSERT_TRUE(hub && ui);
        ASSERT_TRUE(ReachTopMenu(600)) << "the top menu never came";
    }
    // Runs out quietly after the limit, 1800 steps by default, so a timeout shows only through
    // later expectations that need the line.
    void StepUntil(const std::string& line, int limit = 60 * 30) {
        for (int i = 0; i < limit && !Seen(line); ++i) Step();
    }

    // Starts the first tower's first area and the battle of its first room, and
    // waits until the room's enemies stand.
    void Fight(const std::string& area = "Area1") {
        hub->waveModeFlag = 1;
        hub->SurvivalModeStart("RuinedSpire", area, 3);
        Step();
        ASSERT_TRUE(hub->isGamePlay);
        // The list order is not relied on: the room with the lowest roomNumber wins, and
        // references that no longer resolve are passed over.
        AreaBlockBaseMain* first = nullptr;
        for (const auto& ref : On<StageMakeManeger>("StageMakeManeger")->areaObject)
            if (engine::GameObject* o = ref.Get())
                if (auto* room = o->GetComponent<AreaBlockBaseMain>(); !first || room->roomNumber < first->roomNumber)
                    first = room;
        ASSERT_TRUE(first);
        // Inside the loop above, room is a local; from here on it is the fixture's member, which
        // the tests use for the room's name.
        room = first->gameObject();
        const engine::Vector3 c = room->transform()->Position();
        // She is set at the room's centre, half a unit up, instead of walking there; the battle is
        // then expected to begin by itself within the steps below.
        hub->playerObjectNow->transform()->SetPosition({c.x, c.y + 0.5f, c.z});
        for (int i = 0; i < 60 * 10 && Enemies().size() < 2; ++i) Step();
        ASSERT_TRUE(hub->battleFlag);
        // Two is the least the tests can work with: one enemy plays the boss, enemies[0], and
        // another, enemies[1], has to be alive beside it.
        ASSERT_GE(Enemies().size(), 2u) << "the room's enemies never came";
    }
    // A snapshot of those alive at the call. It holds Refs, not raw pointers, because a test may
    // keep it across steps in which enemies are destroyed, and then has to test Get() for null.
    std::vector<engine::Ref<EnemyMainAi>> Enemies() const {
        std::vector<engine::Ref<EnemyMainAi>> living;
        for (EnemyMainAi* e : engine->world().FindObjectsOfType<EnemyMainAi>())
            if (e->isLife) living.emplace_back(e);
        return living;
    }
    // Writes the same count into each matching cell of the item sheet, so 0 takes all continue
    // items away.
    void ContinueItems(int count) {
        ItemManeger* items = hub->ItemManegerScript.Get();
        for (auto& cell : items->itemAllDataSheet)
            if (cell.category == GameMaster::kContinueItemCategory &&
                cell.categorySub == GameMaster::kContinueItemSubCategory)
                cell.itemCount = count;
    }
    // The heroine falls as her death does when no revive brings her back.
    void Die() {
        hub->playerObjectNowScript->isLife = false;
        // Called directly, so the log line and the stopped wave can be checked without a step;
        // only the menu itself needs frames to open.
        hub->GameOverMenuInit();
    }
    // Waits at most 600 steps and then compares once more, so a menu that never opens gives false
    // instead of hanging the test.
    bool MenuOpen(const std::string& script) {
        for (int i = 0; i < 60 * 10 && ui->MenuScriptName() != script; ++i) Step();
        return ui->MenuScriptName() == script;
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    engine::Ref<engine::GameObject> room;
};

TEST_F(PlayEndTest, DeathOpensTheMenuTheContinueItemsAllow) {
    // The full menu needs both the permission and an item: two held items do not help when
    // recoverItemUse is false, and the permission does not help with none held.
    const struct {
        bool allowed;
        int held;
        const char* menu;
    } cases[] = {
        {true, 2, "GameOverMenu"}, {true, 0, "GameOverMenuNoContinueItem"}, {false, 2, "GameOverMenuNoContinueItem"}};
    Fight();
    for (const auto& c : cases) {
        hub->recoverItemUse = c.allowed;
        ContinueItems(c.held);
        // Both values are read before the death, because Die() replaces waveCommandMode with
        // kWaveStopped. No step runs in between, so the timer can be compared exactly.
        const float timer = hub->nextWaveTime;
        const int state = hub->waveCommandMode;
        Die();
        EXPECT_EQ(Seen(std::string("game over ") + c.menu), 1u) << c.menu;
        EXPECT_EQ(hub->waveCommandMode, GameMaster::kWaveStopped);
        EXPECT_EQ(hub->continueWaveCommandMode, state);
        EXPECT_EQ(hub->continueNextWaveTime, timer);
        EXPECT_TRUE(MenuOpen(c.menu)) << c.menu;
        // The second and third cases expect the same menu. Without the clear, the third would
        // count two lines instead of one.
        events.clear();
        // The next case dies in this same battle, so the continue has to bring back her life, the
        // wave state and the timer, however many steps the menu took to open.
        hub->ContinueGameInit();
        EXPECT_TRUE(hub->playerObjectNowScript->isLife);
        EXPECT_EQ(hub->waveCommandMode, state);
        EXPECT_EQ(hub->nextWaveTime, timer);
        EXPECT_TRUE(hub->isGamePlay);
    }
}

TEST_F(PlayEndTest, DamageOverAndTimeOverOpenTheirOwnMenus) {
    Fight();
    hub->DamageOverMenuInit();
    EXPECT_TRUE(MenuOpen("GameOverMenuDamageOver"));
    // The continue between the two ends is needed: a second end that comes while the first still
    // stands is ignored, and the time-over menu would not open.
    hub->ContinueGameInit();
    hub->TimeOverMenuInit();
    EXPECT_TRUE(MenuOpen("GameOverMenuTimeOver"));
    // The mini map is hidden while a losing menu is up.
    const auto* walked = engine::Find("MinimapWalkObj")->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(walked->IsEnabled());
}

// No step runs between the four calls, so they fall in one frame. The first one wins, and the
// others must neither log an end nor touch the saved wave state.
TEST_F(PlayEndTest, TwoEndsInOneFrameRunOneAndTheContinueStillResumes) {
    Fight();
    hub->recoverItemUse = true;
    ContinueItems(1);
    const int state = hub->waveCommandMode;
    // If the wave already stood still here, the later comparisons could not tell a state saved
    // once from one overwritten with kWaveStopped by a second end.
    ASSERT_NE(state, GameMaster::kWaveStopped);
    Die();
    hub->TimeOverMenuInit();
    hub->GameOverMenuInit();
    hub->GameClearMenuInit();
    EXPECT_EQ(Seen("game over GameOverMenu"), 1u);
    EXPECT_EQ(Seen("game over GameOverMenuTimeOver"), 0u);
    EXPECT_EQ(Seen("floor cleared RuinedSpireArea1"), 0u);
    EXPECT_EQ(hub->continueWaveCommandMode, state);
    hub->ContinueGameInit();
    EXPECT_EQ(hub->waveCommandMode, state);
    // Lost, continued, lost again: the menu opens again.
    Die();
    EXPECT_EQ(Seen("game over GameOverMenu"), 2u);
}

TEST_F(PlayEndTest, TheBossResultKillsTheOthersClearsTheRoomAndRecordsTheKill) {
    Fight();
    auto enemies = Enemies();
    EnemyMainAi* boss = enemies[0].Get();
    // Copied as a string, since the boss object may be gone by the time the last line uses its
    // name.
    const std::string bossName = boss->gameObject()->name();
    // One far stronger than any fixed blow; the others share the boss's name.
    enemies[1]->enemyHpNow = enemies[1]->enemyMaxHp = int64_t{1} << 50;
    hub->nowBossName = "TestBoss";
    // Taken before the kill, so that the later comparison shows points were added by the death and
    // its result.
    const float before = hub->StageResultManegerScript->resultBattleToatalPoint;
    // The boss dies its own death, which hands over to the result.
    boss->bossFlag = boss->areaBossFlag = true;
    boss->EnemyDamageCheck(boss->enemyHpNow);
    for (int i = 0; i < 10 && !hub->resultChk; ++i) Step();
    ASSERT_TRUE(hub->resultChk);
    EXPECT_FALSE(hub->battleFlag);
    EXPECT_FALSE(hub->pauseOKFlag);
    EXPECT_EQ(hub->waveCommandMode, GameMaster::kWaveStopped);
    // Starts at 1 because index 0 is the boss. A null reference means the enemy has already been
    // destroyed, which counts as dead.
    for (size_t i = 1; i < enemies.size(); ++i)
        if (EnemyMainAi* e = enemies[i].Get()) { EXPECT_FALSE(e->isLife) << i; }
    EXPECT_GT(hub->StageResultManegerScript->resultBattleToatalPoint, before);

    // A death during the result opens no menu; the result goes on.
    Die();
    EXPECT_EQ(Seen("game over GameOverMenu"), 0u);
    // Undoes the flag Die() cleared, so the rest of the result runs with her alive.
    hub->playerObjectNowScript->isLife = true;
    // The log line and the save key are built alike, from dungeon, area and boss name:
    // "RuinedSpire" + "Area1" + "TestBoss".
    StepUntil("boss result menu RuinedSpireArea1TestBoss", 60 * 20);
    EXPECT_EQ(Seen("room cleared " + room->name()), 1u);
    EXPECT_TRUE(MenuOpen("TowerBattleResulrMenu"));
    SaveManeger* save = hub->saveManegerScript.Get();
    EXPECT_TRUE(save->BossKillFlagCheck("RuinedSpireArea1TestBoss"));
    EXPECT_EQ(save->nowBossKill, "RuinedSpireArea1TestBoss");
    EXPECT_TRUE(save->allTowerAreaRoomClearDictionary.at("RuinedSpireArea1" + room->name()));
    // The result ran once.
    EXPECT_EQ(Seen("boss result " + bossName), 1u);
}

// The result asked for during the game over is held back, not dropped: ContinueGameInit() starts
// it at once, without a step. The wave then stays stopped, unlike after the other continues,
// because the result takes its place.
TEST_F(PlayEndTest, ABossFallingWhileSheLiesDeadWaitsForTheContinue) {
    Fight();
    hub->recoverItemUse = true;
    ContinueItems(1);
    const std::string boss = Enemies()[0]->gameObject()->name();
    Die();
    hub->BattleResult(boss);
    EXPECT_FALSE(hub->resultChk);
    EXPECT_EQ(Seen("boss result " + boss), 0u);
    EXPECT_TRUE(MenuOpen("GameOverMenu"));
    hub->ContinueGameInit();
    EXPECT_TRUE(hub->resultChk);
    EXPECT_EQ(Seen("boss result " + boss), 1u);
    EXPECT_EQ(hub->waveCommandMode, GameMaster::kWaveStopped);
    StepUntil("boss result menu RuinedSpireArea1" + hub->nowBossName, 60 * 20);
    EXPECT_TRUE(MenuOpen("TowerBattleResulrMenu"));
}

TEST_F(PlayEndTest, TheArenaResultClearsNoRoom) {
    Fight();
    // Only the name changes, after the tower battle has begun, so the same room and enemies go
    // through the arena's branch of the result.
    hub->nowPLayDungeonName = "ArenaStage";
    hub->BattleResult(Enemies()[0]->gameObject()->name());
    StepUntil("boss result menu ArenaStageArea1" + hub->nowBossName, 60 * 20);
    EXPECT_EQ(Seen("room cleared " + room->name()), 0u);
    // count() looks for the key without adding it, so this proves that no entry was written, not
    // merely that one is false.
    EXPECT_EQ(hub->saveManegerScript->allTowerAreaRoomClearDictionary.count("RuinedSpireArea1" + room->name()), 0u);
}

}  // namespace
