// The title flow on the real main scene at 60 frames a second: the first run's
// screen menu, the play counter's three ways (the first tower, the opening, the
// menus), the result awards and new achievements shown at a later top, a play
// started, refused a second time, left and rebuilt once its write landed, and
// the reward button of the achievement screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextUtil.h"
#include "engine/resources/Template.h"
#include "engine/save/SaveStore.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKillAward = "はじめての討伐";
constexpr const char* kWeaponAward = "ヴォルンホロウの覇者";
constexpr const char* kKeyAward = "鍵を握る者";
constexpr const char* kKeyItem = "朽ちた尖塔の鍵";
constexpr const char* kKeyAwardReward = "HPポーションLv2";

class UIManegerTitleFlowTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        ASSERT_TRUE(hub && ui && save);
    }
    // Steps until the title flow has waited for the save and shown its first menu.
    bool ReachTop() {
        for (int i = 0; i < 900; ++i) {
            Step();
            if (hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty() && !ui->MenuScriptName().empty())
                return true;
        }
        return false;
    }
    std::map<std::string, int> StoredCounters() const {
        engine::SaveStore store(dir.string());
        return store.Load<std::map<std::string, int>>("AwardValueDictionary");
    }
    std::map<std::string, bool> StoredFlags() const {
        engine::SaveStore store(dir.string());
        return store.Load<std::map<std::string, bool>>("AwardFlagDictionary");
    }
    ItemManeger* Items() const { return On<ItemManeger>("ItemManeger"); }
    // A later top that hands out what a new game has already earned (the gifts),
    // so that the next top only shows what the test sets up.
    void SettleAwards() {
        UIManeger::playCounterStatic = 10;
        ui->PlayStartRTN();
        save->NewAwardCheck();
        On<SystemMessageManeger>("UIManeger")->SystemMessageManegerInit();
        events.clear();
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
};

TEST_F(UIManegerTitleFlowTest, FirstRunShowsTheScreenMenuOnlyThenTheFirstTowerStartsOnce) {
    ASSERT_TRUE(ReachTop());
    EXPECT_EQ(Seen("first start menus"), 1u);
    EXPECT_EQ(ui->MenuScriptName(), "ScreenAdjustSelectMenu");
    EXPECT_EQ(save->AchivementValueRead("ScreenAdjustCheckFlag"), 999);
    Run(3.0);
    EXPECT_FALSE(hub->isGamePlay);
    EXPECT_EQ(UIManeger::playCounterStatic, 0);
    EXPECT_EQ(SeenStarting("play started "), 0u);

    // The first run's last button: counter 0 goes straight into tower 0, area 0.
    ui->PlayStartRTN();
    EXPECT_EQ(UIManeger::playCounterStatic, 1);
    EXPECT_EQ(ui->SelectTowerNumber, 0);
    EXPECT_TRUE(ui->PlayTransitionRunning());
    // A second start while the first is under way starts nothing over it.
    ui->TowerModeGameStartNormal();
    ui->ArenaModeGameStartPush();
    Run(0.9);
    EXPECT_FALSE(hub->isGamePlay);  // the start waits 1 s behind its cover
    Run(0.3);
    EXPECT_TRUE(hub->isGamePlay);
    EXPECT_EQ(ui->nowMenuNumber, UIManeger::kInBattleMenuNumber);
    EXPECT_EQ(ui->SelectAreaNumber, 0);
    const std::vector<std::string> row = [&] {
        std::vector<std::string> f;
        for (auto part : engine::TextUtil::Split(ui->stageAreaNameBuffer[0], ',')) f.emplace_back(part);
        return f;
    }();
    ASSERT_GT(row.size(), 3u);
    EXPECT_EQ(hub->nowPLayDungeonName, row[1]);
    EXPECT_EQ(hub->nowPlayAreaName, row[3]);
    // Once playing, a start from a menu is refused as well.
    ui->TowerModeGameStartNormal();
    Run(2.0);
    EXPECT_EQ(SeenStarting("play started "), 1u);
}

TEST_F(UIManegerTitleFlowTest, LeavingWaitsForItsWriteAndTheNextTopLeadsToTheOpening) {
    ASSERT_TRUE(ReachTop());
    ui->PlayStartRTN();
    Run(1.5);
    ASSERT_TRUE(hub->isGamePlay);
    StageResultManeger* result = hub->StageResultManegerScript.Get();
    ASSERT_NE(result, nullptr);
    result->totalBattleTime = 61.7f;

    // A write already under way when the play is left (the clear's own), and the
    // clear menu's exit and the pause menu's exit both asking: one return, after
    // the leaving's own write.
    save->SaveDataWrite();
    ui->StartRoutine(ui->GameTopMenuRestart());
    ui->StartRoutine(ui->GameTopMenuRestart());
    bool checked = false;
    for (int i = 0; i < 600 && Seen("back to the top") == 0; ++i) {
        Step();
        if (Seen("back to the top") && !checked) {
            // The top is rebuilt only once the whole state is on disk.
            checked = true;
            EXPECT_TRUE(save->saveDataCompleteFlag);
            EXPECT_EQ(StoredCounters()["BattleTime"], 61);
        }
    }
    ASSERT_TRUE(checked);
    EXPECT_EQ(Seen("back to the top"), 1u);
    EXPECT_EQ(save->AchivementValueRead("BattleTime"), 61);
    EXPECT_FALSE(hub->isGamePlay);

    // Counter 1, the return from the first play, leads back to the opening scene.
    for (int i = 0; i < 600 && Seen("back to the opening") == 0; ++i) Step();
    EXPECT_EQ(Seen("back to the opening"), 1u);
    EXPECT_EQ(UIManeger::playCounterStatic, 2);
    for (int i = 0; i < 120 && engine->scenes().ActiveScene() == "Scene/MainScene"; ++i) Step();
    EXPECT_EQ(engine->scenes().ActiveScene(), "Scene/OpeningScene");
}

TEST_F(UIManegerTitleFlowTest, ALaterTopWithNothingNewShowsTheTitleAndThenTheMenuBefore) {
    ASSERT_TRUE(ReachTop());
    SettleAwards();
    ui->oldMenuNumber = 0;
    ui->PlayStartRTN();
    EXPECT_EQ(UIManeger::playCounterStatic, 12);
    EXPECT_EQ(Seen("title menu"), 1u);
    EXPECT_EQ(ui->MenuScriptName(), "MainTitleMenu");
    EXPECT_EQ(SeenStarting("achievement earned "), 0u);
    EXPECT_EQ(Seen("result messages shown"), 0u);
    // The title shows for about 2 s, then the menu the back table gives opens.
    Run(1.9);
    EXPECT_EQ(ui->MenuScriptName(), "MainTitleMenu");
    EXPECT_GT(ui->MenuDispPartsCountNow(), 0);
    Run(1.0);
    // The title has closed; the home menu, when there is one, has taken its place.
    EXPECT_TRUE(ui->MenuScriptName() != "MainTitleMenu" || ui->MenuDispPartsCountNow() == 0);
    EXPECT_FALSE(hub->isGamePlay);
}

TEST_F(UIManegerTitleFlowTest, AnAwardEarnedInPlayIsShownAtTheNextTopAndStored) {
    ASSERT_TRUE(ReachTop());
    SettleAwards();
    save->AchivementValueWrite("KillCount", 10);
    ui->PlayStartRTN();
    EXPECT_EQ(UIManeger::playCounterStatic, 12);
    EXPECT_EQ(Seen(std::string("achievement earned ") + kKillAward), 1u);
    EXPECT_EQ(ui->MenuScriptName(), "AchievementMenu");
    EXPECT_EQ(ui->nowMenuNumber, 23);
    EXPECT_EQ(ui->oldMenuNumber, 23);
    EXPECT_TRUE(save->AwardConditionCheck(kKillAward));
    for (int i = 0; i < 120 && !save->saveDataCompleteFlag; ++i) Step();
    Run(0.2);
    EXPECT_TRUE(StoredFlags()[kKillAward]);
    // Its reward is taken on the achievement screen, once.
    EXPECT_FALSE(save->AwardGetItemConditionCheck(kKillAward));
    // The achievement screen leads on to the title.
    ui->AchievementToMainTitle();
    EXPECT_EQ(ui->MenuScriptName(), "MainTitleMenu");
}

TEST_F(UIManegerTitleFlowTest, AResultAwardsRewardThatDoesNotFitWaitsAndComesWhenThereIsRoom) {
    ASSERT_TRUE(ReachTop());
    ItemManeger* items = Items();
    ASSERT_NE(items, nullptr);
    const int keyItem = items->GetItemIDfromitemName(kKeyItem);
    const int potion = items->GetItemIDfromitemName(kKeyAwardReward);
    ASSERT_NE(keyItem, -1);
    ASSERT_NE(potion, -1);
    SettleAwards();
    items->ItemCountRewrite(keyItem, 1);
    items->ItemCountRewrite(potion, items->GetItemMaxCountFromItemID(potion));
    ui->PlayStartRTN();
    EXPECT_EQ(Seen(std::string("award earned ") + kKeyAward), 1u);
    EXPECT_EQ(Seen(std::string("award reward waits ") + kKeyAwardReward), 1u);
    EXPECT_EQ(Seen("result messages shown"), 1u);
    EXPECT_EQ(ui->MenuScriptName(), "AchievementSystemMessageBoxMenu");
    EXPECT_EQ(ui->nowMenuNumber, 25);
    EXPECT_TRUE(save->AwardConditionCheck(kKeyAward));
    EXPECT_FALSE(save->AwardGetItemConditionCheck(kKeyAward));
    EXPECT_EQ(items->GetItemCountFromItemID(potion), items->GetItemMaxCountFromItemID(potion));
    // The player is told: the description and the line of the kept reward.
    EXPECT_EQ(On<SystemMessageManeger>("UIManeger")->systemMessageText.size(), 2u);

    // Room again: the next top hands it over and says so.
    items->ItemCountRewrite(potion, 0);
    On<SystemMessageManeger>("UIManeger")->SystemMessageManegerInit();
    events.clear();
    ui->PlayStartRTN();
    EXPECT_EQ(Seen(std::string("award reward delivered ") + kKeyAwardReward), 1u);
    EXPECT_EQ(Seen("result messages shown"), 1u);
    EXPECT_EQ(items->GetItemCountFromItemID(potion), 2);
    EXPECT_TRUE(save->AwardGetItemConditionCheck(kKeyAward));

    // Handed over once.
    On<SystemMessageManeger>("UIManeger")->SystemMessageManegerInit();
    events.clear();
    ui->PlayStartRTN();
    EXPECT_EQ(SeenStarting("award reward delivered "), 0u);
    EXPECT_EQ(items->GetItemCountFromItemID(potion), 2);
}

TEST_F(UIManegerTitleFlowTest, AnAchievementRewardThatDoesNotFitIsRefusedAndCanBeTakenLater) {
    ASSERT_TRUE(ReachTop());
    SettleAwards();
    ItemManeger* items = Items();
    BlackBoard* board = hub->gameMasterBaclCoardScript.Get();
    ASSERT_TRUE(items && board);
    save->AchivementValueWrite("KillCount", 10);
    ASSERT_EQ(save->NewAwardCheck(), 1);
    ASSERT_EQ(save->NewAwardNameGet(0), kKillAward);
    const int potion = items->GetItemIDfromitemName(save->NewAwardRewardItemNameGet(0));
    ASSERT_NE(potion, -1);
    const int full = items->GetItemMaxCountFromItemID(potion);
    board->newAchievementIndex = 0;
    board->oldAchievementIndex = 0;

    items->ItemCountRewrite(potion, full);
    ui->SPshotegeMessageFlag = false;
    ui->AchievementItemGetOkButtonPush();
    EXPECT_TRUE(ui->SPshotegeMessageFlag);  // the player is told why
    EXPECT_FALSE(save->AwardGetItemConditionCheck(kKillAward));
    EXPECT_EQ(items->GetItemCountFromItemID(potion), full);
    EXPECT_EQ(board->oldAchievementIndex, 0);

    items->ItemCountRewrite(potion, 0);
    ui->AchievementItemGetOkButtonPush();
    EXPECT_TRUE(save->AwardGetItemConditionCheck(kKillAward));
    EXPECT_EQ(items->GetItemCountFromItemID(potion), save->NewAwardRewardItemCountGet(0));
    EXPECT_EQ(board->oldAchievementIndex, 999);
    // A second press gives nothing more.
    ui->AchievementItemGetOkButtonPush();
    EXPECT_EQ(items->GetItemCountFromItemID(potion), save->NewAwardRewardItemCountGet(0));
}

TEST_F(UIManegerTitleFlowTest, AnEquipmentRewardIsAlwaysTaken) {
    ASSERT_TRUE(ReachTop());
    SettleAwards();
    BlackBoard* board = hub->gameMasterBaclCoardScript.Get();
    ASSERT_NE(board, nullptr);
    for (const char* tower : {"TutorialScene", "RuinedSpire", "SoulCatacomb", "CrystalCloister", "BoneThrone"})
        save->allTowerAreaClearDictionary[tower] = true;
    const int n = save->NewAwardCheck();
    int index = -1;
    for (int i = 0; i < n; ++i)
        if (save->NewAwardNameGet(i) == kWeaponAward) index = i;
    ASSERT_NE(index, -1);
    const std::string weapon = save->NewAwardRewardItemNameGet(index);
    const auto held = [&] {
        return std::count_if(save->weaponEquipList.begin(), save->weaponEquipList.end(),
                             [&](const auto& w) { return w.name == weapon; });
    };
    const auto before = held();
    board->newAchievementIndex = index;
    ui->AchievementItemGetOkButtonPush();
    EXPECT_EQ(held(), before + 1);
    EXPECT_TRUE(save->AwardGetItemConditionCheck(kWeaponAward));
    EXPECT_EQ(board->oldAchievementIndex, 999);
}

}  // namespace
