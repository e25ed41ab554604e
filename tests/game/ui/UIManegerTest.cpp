/*
 * Feeds hand-written stage, arena and menu rows to a UI component and checks what it reads out of
 * them. Each test builds its own engine holding two components, one pointing at the other, so
 * effects such as the boss name and the pause flag are read back from the second after calls on
 * the first. The limit, target and condition getters are checked after BattleArenaMapSet has gone
 * through the arena rows.
 */
#include "game/ui/UIManeger.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameMaster.h"

namespace {

class UIManegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        ui = engine.world().CreateGameObject("UIManeger")->AddComponent<UIManeger>();
        ui->gameMasterScript = hub;
        // Open lists hold each stage row's text after its '/'.
        ui->stageAreaNameBuffer = {"はじまりの塔,TutorialScene,1,Area1,2.5,", "EOF"};
        // The first row has nine fields and the second a tenth, so the optional condition reads as
        // empty for row 0 and "TimeLimit" for row 1.
        ui->arenaStageNameBuffer = {"骸骨王の闘技場,Prev1,Arena01,BossPic1,骸骨王,5,ArenaSkeletonKing,180,3000",
                                    "小鬼の巣窟,Prev2,Arena02,BossPic2,小鬼の首領,12,ArenaGoblinDen,120,6000,TimeLimit",
                                    "EOF"};
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
};

TEST_F(UIManegerTest, OpenListFieldsAndOutOfRangeRows) {
    EXPECT_EQ(ui->StageAreaNameGet(0), "はじまりの塔");
    EXPECT_EQ(ui->StageAreaNameGet(5), "");
    EXPECT_EQ(ui->ArenaIDnameGet(1), "ArenaGoblinDen");
    EXPECT_EQ(ui->ArenaStageAreaLevelGet(1), 12);
    EXPECT_EQ(ui->ArenaStageAreaLevelGet(-1), 0);
}

TEST_F(UIManegerTest, ArenaListsStopAtTheEndWord) {
    ui->BattleArenaMapSet();
    ASSERT_EQ(ui->ArenaBossName.size(), 2u);
    EXPECT_FLOAT_EQ(ui->ArenaLimitTimeGet(0), 180);
    EXPECT_FLOAT_EQ(ui->ArenaLimitTimeGet(1), 120);
    EXPECT_FLOAT_EQ(ui->ArenaLimitTimeGet(2), 0);
    EXPECT_FLOAT_EQ(ui->ArenaTargetTimeGet(1), 6000);
    EXPECT_EQ(ui->ArenaOptionalConditionGet(0), "");
    EXPECT_EQ(ui->ArenaOptionalConditionGet(1), "TimeLimit");
    EXPECT_EQ(ui->ArenaOptionalConditionGet(7), "");
    ui->BattleArenaBossInfoSet(1);
    EXPECT_EQ(hub->nowBossName, "小鬼の首領");
}

TEST_F(UIManegerTest, MenuScriptReadForbidsPausing) {
    // The resource key is "UI/" plus the name handed to MenuPartsRead, which lets the read find
    // this text in memory.
    engine::Resources::Get().AddMemory("UI/TestMenu", engine::Resources::Kind::Text, "part,a\nEOF");
    ui->MenuPartsRead("TestMenu");
    EXPECT_FALSE(hub->pauseOKFlag);
    EXPECT_EQ(ui->menuInfoData, (std::vector<std::string>{"part,a", "EOF"}));
    engine::Resources::Get().ClearMemory();
}

}  // namespace
