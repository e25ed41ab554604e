// Plays lost on the shipped floors of the real main scene: a tower floor where the
// enemies kill the heroine, a continue item brings her back, she falls again and
// leaves for the top with the records kept in the save; and an arena on a time
// limit, paused on the way, whose clock runs out, continues with its limit given
// again, and runs out once more.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/EnemyMainAi.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/ArenaBattleTimeCounterBoard.h"
#include "game/flow/ArenaModeParaPause.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/AutoRecoverHp.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class LosingPlayTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        Boot();
    }
    // A fresh engine on the save folder, up to the top menu.
    void Boot() {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        items = On<ItemManeger>("ItemManeger");
        ASSERT_TRUE(hub && ui && save && items);
        ASSERT_TRUE(ReachTopMenu()) << "the top menu never came";
        save->AutoPlayFlag = false;
        save->AutoRecoverFlag = false;
    }
    bool SawPrefix(const std::string& prefix) const { return SawStarting(prefix); }
    template <typename Done>
    bool StepUntil(Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }
    bool MenuOpen(const std::string& script) {
        return StepUntil([&] { return ui->MenuScriptName() == script; }, 60 * 10);
    }
    // The first continue item of the item sheet, held `count` times; the others none.
    int OneContinueItem(int count) {
        int id = -1;
        for (size_t i = 0; i < items->itemAllDataSheet.size(); ++i) {
            auto& cell = items->itemAllDataSheet[i];
            if (cell.category != GameMaster::kContinueItemCategory ||
                cell.categorySub != GameMaster::kContinueItemSubCategory)
                continue;
            cell.itemCount = id < 0 ? count : 0;
            if (id < 0) id = static_cast<int>(i);
        }
        return id;
    }
    // She stands in the first room of the floor until its battle runs.
    void EnterFirstRoom() {
        AreaBlockBaseMain* first = nullptr;
        for (const auto& ref : On<StageMakeManeger>("StageMakeManeger")->areaObject)
            if (engine::GameObject* o = ref.Get())
                if (auto* room = o->GetComponent<AreaBlockBaseMain>(); !first || room->roomNumber < first->roomNumber)
                    first = room;
        ASSERT_TRUE(first);
        const engine::Vector3 c = first->transform()->Position();
        hub->playerObjectNow->transform()->SetPosition({c.x, c.y + 0.5f, c.z});
        ASSERT_TRUE(StepUntil([&] { return hub->battleFlag; }, 60 * 10)) << "the room's battle never started";
    }
    // The room's enemies beat her: she is left with one hit point and waits for them.
    void LetTheEnemiesKillHer(engine::Ref<controller> she) {
        ASSERT_TRUE(she);
        she->playerHp = 1;
        ASSERT_TRUE(StepUntil([&] { return !she || !she->isLife; }, 60 * 90)) << "no enemy ever killed her";
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    ItemManeger* items = nullptr;
};

TEST_F(LosingPlayTest, ATowerFloorLostTwiceAroundAContinueKeepsItsRecords) {
    const int continueItem = OneContinueItem(1);
    ASSERT_GE(continueItem, 0);
    hub->waveModeFlag = 1;
    hub->isGamePlay = true;
    hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
    Step();
    engine::Ref<controller> she = hub->playerObjectNowScript.Get();
    ASSERT_TRUE(she);
    // No revive option: the first death is a game over.
    if (EquipOptionManeger* o = hub->EquipOptionManegerScript.Get()) o->optionValue.fill(0);
    EnterFirstRoom();

    LetTheEnemiesKillHer(she);
    EXPECT_EQ(Seen("heroine died"), 1u);
    ASSERT_TRUE(MenuOpen("GameOverMenu")) << "a continue item is held";
    // The continue-item list hands over the chosen item; its button uses it.
    hub->itemPreviewNumberNow = continueItem;
    ui->ItemUseGameContinue();
    Step(2);
    ASSERT_TRUE(she && she->isLife);
    EXPECT_EQ(Seen("play continued"), 1u);
    EXPECT_EQ(items->GetItemCountFromItemID(continueItem), 0);
    EXPECT_GT(she->playerHp, 1);
    EXPECT_TRUE(hub->battleFlag);

    Step(60 * 3);  // past her invincibility
    LetTheEnemiesKillHer(she);
    EXPECT_EQ(Seen("heroine died"), 2u);
    ASSERT_TRUE(MenuOpen("GameOverMenuNoContinueItem")) << "the only continue item is spent";
    EXPECT_EQ(Seen("game over GameOverMenu"), 1u);
    EXPECT_EQ(Seen("game over GameOverMenuNoContinueItem"), 1u);

    // Giving up leaves for the top, which writes the save.
    ui->GameOverExitButtonPush();
    ASSERT_TRUE(
        StepUntil([&] { return !hub->isGamePlay && !hub->playerObjectNow && save->saveDataCompleteFlag; }, 60 * 15));
    Step(60 * 2);
    const std::string walked = save->WalkMinimapDataGet("RuinedSpireArea1");
    ASSERT_FALSE(walked.empty()) << "the walked cells of the lost floor were not stored";

    Boot();
    EXPECT_EQ(items->GetItemCountFromItemID(continueItem), 0) << "the spent continue item stays spent";
    EXPECT_EQ(save->WalkMinimapDataGet("RuinedSpireArea1"), walked);
}

TEST_F(LosingPlayTest, AnArenaClockRunsOutContinuesWithItsLimitAndRunsOutAgain) {
    // The shipped goblin arena, its clock cut from 180 to six seconds.
    int arena = -1;
    for (size_t i = 0; i < ui->arenaStageNameBuffer.size(); ++i) {
        std::string& row = ui->arenaStageNameBuffer[i];
        const size_t at = row.find(",ArenaGoblinDen,180,");
        if (at == std::string::npos) continue;
        row.replace(at, std::string(",ArenaGoblinDen,180,").size(), ",ArenaGoblinDen,6,");
        arena = static_cast<int>(i);
    }
    ASSERT_GE(arena, 0) << "the goblin arena is not open in a new game";
    hub->nowArenaStageNumber = arena;
    // The arena's rule screen applies its conditions, then its start button.
    hub->ArenaModeConditionInit();
    ui->ArenaModeGameStartPush();
    ASSERT_TRUE(StepUntil([&] { return SawPrefix("play started ArenaStage Arena02"); }, 60 * 5));
    engine::Ref<controller> she = hub->playerObjectNowScript.Get();
    ASSERT_TRUE(she);
    engine::GameObject* boardObj = hub->timeCounterBoardObj.Get();
    ASSERT_TRUE(boardObj);
    engine::Ref<ArenaBattleTimeCounterBoard> board = boardObj->GetComponent<ArenaBattleTimeCounterBoard>();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->timeCountText, "00'06''000");
    if (!StepUntil([&] { return hub->battleFlag; }, 60 * 10)) EnterFirstRoom();
    ASSERT_TRUE(hub->battleFlag);
    // Only the clock may end this play.
    she->playerInvincibleTime = 1e6f;

    // A pause on the way: its board names the arena, a potion used there plays
    // its effect in the stopped time, and the paused seconds cost no battle time.
    ASSERT_TRUE(StepUntil([&] { return hub->pauseOKFlag; }, 60 * 5));
    auto* pause = On<PauseMenuManeger>("PauseMenuManeger");
    ASSERT_TRUE(pause);
    pause->PauseButtonPush();
    for (int i = 0; i < 60 && engine::Time::TimeScale() != 0; ++i) Step();
    ASSERT_EQ(engine::Time::TimeScale(), 0);
    const float spentBefore = hub->StageResultManegerScript->totalBattleTime;
    Step(2);  // the board's parts start
    const std::vector<ArenaModeParaPause*> boards = engine->world().FindObjectsOfType<ArenaModeParaPause>();
    ASSERT_EQ(boards.size(), 1u) << "the pause board carries the arena board";
    engine::Transform* pauseBoard = boards[0]->transform();
    ASSERT_TRUE(pauseBoard->Find("ArenaBoard") && pauseBoard->Find("DungeonBoard"));
    EXPECT_TRUE(pauseBoard->Find("ArenaBoard")->gameObject()->activeSelf());
    EXPECT_FALSE(pauseBoard->Find("DungeonBoard")->gameObject()->activeSelf());
    auto text = [&](const char* name) {
        engine::Transform* t = pauseBoard->Find(name);
        auto* label = t ? t->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
        return label ? label->text() : std::string();
    };
    EXPECT_EQ(text("AreaBattleName"), "Goblin Den");
    EXPECT_EQ(text("AreaBattleLevel"), std::to_string(hub->towerAreaLevel));

    const int potion = items->GetItemIDfromitemName("HPポーションLv1");
    ASSERT_GE(potion, 0);
    items->ItemCountRewrite(potion, 1);
    she->playerHp = she->playerMaxHp / 2;
    hub->useItemNumber = potion;
    pause->UseItemSelectButtonPush();
    EXPECT_TRUE(engine->world().Find("arcaneFlash_UseItem(Clone)")) << "the use effect plays in the pause";
    ASSERT_TRUE(StepUntil([&] { return engine::Time::TimeScale() == 1; }, 60 * 5)) << "the pause closes";
    EXPECT_EQ(items->GetItemCountFromItemID(potion), 0);
    EXPECT_GT(she->playerHp, she->playerMaxHp / 2);
    EXPECT_LT(hub->StageResultManegerScript->totalBattleTime - spentBefore, 0.05f)
        << "paused seconds are not battle time";

    ASSERT_TRUE(StepUntil([&] { return Seen("arena time over") == 1; }, 60 * 10));
    EXPECT_EQ(board->timeCountText, "00'00''000");
    EXPECT_FALSE(she->isLife);
    ASSERT_TRUE(MenuOpen("GameOverMenuTimeOver"));
    EXPECT_EQ(Seen("game over GameOverMenuTimeOver"), 1u);
    Step(60);
    EXPECT_FALSE(she->isLife) << "no revive after a time over";

    // The continue gives the arena its whole limit again, counted from now.
    ui->GameContinueButtonpush();
    Step(2);
    ASSERT_TRUE(she && she->isLife);
    EXPECT_EQ(Seen("arena time limit restarted"), 1u);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->updateFlag);
    const float left = board->timeCounterEndTime - hub->StageResultManegerScript->totalBattleTime;
    EXPECT_GT(left, 5.9f);
    EXPECT_LE(left, 6.0f);
    she->playerInvincibleTime = 1e6f;

    ASSERT_TRUE(StepUntil([&] { return Seen("arena time over") == 2; }, 60 * 10));
    EXPECT_FALSE(she->isLife);
    ASSERT_TRUE(MenuOpen("GameOverMenuTimeOver"));
    EXPECT_EQ(Seen("game over GameOverMenuTimeOver"), 2u);
}

}  // namespace
