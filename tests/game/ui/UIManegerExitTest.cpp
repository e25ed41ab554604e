// Leaving the game and starting anew on the real main scene: the exit question's
// yes ends the program 1.5 s later; the new start wipes the levels, SP, stage
// progress and play world (also across a relaunch) and keeps the rest.
#include <gtest/gtest.h>

#include <string>

#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Looks the managers of the real main scene up by name after every boot. Start can run again
// inside a test to stand for a relaunch, and it then replaces all five pointers, so later checks
// must read through these members and not through copies taken earlier.
class UIManegerExitTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        // A failed ASSERT in a helper only returns from that helper; this wrapper makes SetUp stop
        // too.
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void Start() {
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        levels = On<LevelManeger>("LevelManeger");
        items = On<ItemManeger>("ItemManeger");
        ASSERT_TRUE(hub && ui && save && levels && items);
        ASSERT_TRUE(ReachTopMenu());
    }
    // Asks for a save and steps until its ticket is done, for 120 frames at most. The check after
    // the loop tells a finished write from a loop that ran out.
    void WriteAndWait() {
        const uint64_t ticket = save->SaveDataWriteTicket();
        for (int i = 0; i < 120 && !save->SaveDataWriteDone(ticket); ++i) Step();
        ASSERT_TRUE(save->SaveDataWriteDone(ticket));
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    LevelManeger* levels = nullptr;
    ItemManeger* items = nullptr;
};

TEST_F(UIManegerExitTest, TheExitQuestionsYesQuitsAfterOneAndAHalfSeconds) {
    ui->HomeMenuGameExitBackKeyButton();
    EXPECT_EQ(ui->MenuScriptName(), "GameExitmenu");
    const int writes = save->saveDataWriteCount;
    ui->GameExitOkButtonPush();
    // 1.4 s is just short of the delay and 1.4 + 0.15 = 1.55 s just past it, so the quit request
    // has to fall between the two checks.
    Run(1.4);
    EXPECT_FALSE(engine->QuitRequested());
    Run(0.15);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(save->saveDataWriteCount, writes) << "the exit writes no full save";
}

TEST_F(UIManegerExitTest, ANewStartWipesProgressAndKeepsTheRestAcrossARelaunch) {
    const int rune = items->GetItemIDfromitemName(UIManeger::kWorldRuneItem);
    ASSERT_GE(rune, 0);
    // The values set from here on differ from those expected after the wipe, so a field left out
    // of it shows.
    items->ItemCountRewrite(rune, 4);
    levels->playerBaseLavel = 40;
    levels->playerAvanceWeaponLavel = 12;
    levels->playerAvanceDeffenceLavel = 9;
    levels->totalSPExpPoint = 123456;
    levels->expSPpoint = 789;
    hub->playWorldNumber = 1;
    ASSERT_GE(save->allWorldConditionLevelData.size(), 2u);
    save->WorldConditionLevelValueDataSet(1, 55);
    save->stageClearDictionary["RuinedSpireArea1"] = 1;
    const size_t weapons = save->weaponEquipList.size();
    // The old progress is on disk before the wipe, so the relaunch would bring it back if the new
    // start did not store its own changes.
    ASSERT_NO_FATAL_FAILURE(WriteAndWait());

    ui->ResetStartGame();
    EXPECT_EQ(levels->playerBaseLavel, 1);
    EXPECT_EQ(levels->playerAvanceWeaponLavel, 1);
    EXPECT_EQ(levels->playerAvanceDeffenceLavel, 1);
    EXPECT_EQ(levels->totalSPExpPoint, 0);
    EXPECT_EQ(levels->expSPpoint, 0);
    EXPECT_EQ(hub->playWorldNumber, 0);
    EXPECT_TRUE(save->stageClearDictionary.empty());
    EXPECT_EQ(UIManeger::playCounterStatic, 1) << "the title restarted and went straight into the first tower";

    // The next launch, with no full write after the new start.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(hub->playWorldNumber, 0);
    EXPECT_EQ(levels->playerBaseLavel, 1);
    EXPECT_EQ(levels->totalSPExpPoint, 0);
    EXPECT_EQ(levels->expSPpoint, 0);
    EXPECT_TRUE(save->stageClearDictionary.empty());
    EXPECT_EQ(items->GetItemCountFromItemID(rune), 4) << "the inventory stays";
    EXPECT_EQ(save->weaponEquipList.size(), weapons) << "the equipment stays";
    EXPECT_EQ(save->allWorldConditionLevelData[1], 55) << "world levels stay";
}

}  // namespace
