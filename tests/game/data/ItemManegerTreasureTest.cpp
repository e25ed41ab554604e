// Treasure tables and reward rolls against scripted draws, the opened-box records
// across regenerations, and sheets longer or shorter than the game expects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/TextReader.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

namespace {

const char* kItems = "a,b,c,d,id,category,sub,count,max,preview,method,name,description,icon,sell,buy\n"
                     "a,b,c,d,0,2,0,0,99,none,HPPotionLv1,薬,説明,none,1,1\n"
                     "a,b,c,d,1,9,0,2,2,none,none,貨,説明,none,1,1\n"
                     "a,b,c,d,2,5,0,0,99,none,none,剣 GⅠ,説明,none,1,1\n"
                     "a,b,c,d,3,5,0,0,99,none,none,剣 GⅡ,説明,none,1,1\n"
                     "a,b,c,d,4,5,0,0,99,none,none,剣 GⅢ,説明,none,1,1\n"
                     "a,b,c,d,5,5,0,0,99,none,none,剣 GⅣ,説明,none,1,1\n"
                     "a,b,c,d,6,5,0,0,99,none,none,剣 GⅤ,説明,none,1,1\n"
                     "a,b,c,d,7,4,0,0,99,none,none,石,説明,none,1,1";

class TreasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        engine::GameObject* hubObj = e.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        board = hubObj->AddComponent<BlackBoard>();
        items = e.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        items->SetEnabled(false);
        items->gameMasterScript = hub;
        items->gameMasterBaclCoardScript = board;
        items->ItemDataSheetRead("items", kItems);
    }
    // A drop or random table of one row with these slot pairs (text, chance), the rest "none".
    static std::vector<ItemManeger::BossItemCell> Table(const std::vector<std::pair<std::string, float>>& slots,
                                                        float sp = 0) {
        std::string line = "0";
        for (std::size_t k = 0; k < 8; ++k) {
            const auto s = k < slots.size() ? slots[k] : std::pair<std::string, float>{"none", 0};
            line += "," + s.first + "," + std::to_string(s.second);
        }
        line += "," + std::to_string(sp);
        return ItemManeger::ReadBossItemTable(engine::TextReader("t", "header\n" + line));
    }
    engine::Engine e;
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    ItemManeger* items = nullptr;
};

TEST_F(TreasureTest, RandomTablePicksTheFirstSlotWhoseCumulativeChanceHoldsTheDraw) {
    items->TreasureBoxItemRandomTableAll = Table({{"薬", 0.5f}, {"貨", 0.3f}, {"石", 0.2f}});
    auto nine =
        Table({{"薬", 0.5f}, {"貨", 0.4f}, {"none", 0}, {"none", 0}, {"none", 0}, {"none", 0}, {"none", 0}, {"石", 0}});
    items->TreasureBoxItemRandomTableAll.push_back(nine[0]);
    struct Case {
        int row;
        float r;
        int id;
    };
    for (const Case c : {Case{0, 0.5f, 0}, Case{0, 0.5001f, 1}, Case{0, 0.9f, 7}, Case{0, 1.0f, 7}, Case{1, 0.95f, 7},
                         Case{1, 0.0f, 0}}) {
        engine::Random::ScriptFloats({c.r});
        EXPECT_EQ(items->TreasureBoxItemRandomTableGet(c.row), c.id) << c.row << " r=" << c.r;
    }
    EXPECT_EQ(items->TreasureBoxItemRandomTableGet(5), -1);  // no such row
}

TEST_F(TreasureTest, GradeDrawFollowsModeAndWorldMaximum) {
    struct Case {
        int G;
        const char* mode;
        const char* v;
        float r;
        int grade;
    };
    for (const Case c : {Case{2, "0", "0", 0.2f, 0}, Case{2, "0", "0", 0.5f, 1}, Case{2, "0", "0", 0.9f, 2},
                         Case{2, "0", "0", 1.0f, 2}, Case{4, "1", "0.6", 0.35f, 3}, Case{4, "1", "0.6", 0.41f, 4},
                         Case{0, "0", "0", 0.7f, 0}, Case{0, "1", "0.6", 0.9f, 0}, Case{3, "x", "0", 0.1f, 3}}) {
        hub->nowWorldEquipGradeMax = c.G;
        engine::Random::ScriptFloats({c.r});
        EXPECT_EQ(items->EquipItemGradeChoiceGet({"equipItemGradeChoice", "剣 GⅠ", c.mode, c.v}), 2 + c.grade)
            << "G=" << c.G << " mode " << c.mode << " r=" << c.r;
    }
}

TEST_F(TreasureTest, GradeDrawOfAnUnknownItemStaysNotFound) {
    hub->nowWorldEquipGradeMax = 4;
    engine::Random::ScriptFloats({0.99f});
    EXPECT_EQ(items->EquipItemGradeChoiceGet({"equipItemGradeChoice", "ない", "0", "0"}), -1);
    // The highest grade past the last row of the item table is no item either.
    engine::Random::ScriptFloats({0.99f});
    EXPECT_EQ(items->EquipItemGradeChoiceGet({"equipItemGradeChoice", "剣 GⅣ", "0", "0"}), -1);
    items->TreasureBoxItemBossTableAll = Table({{"random/0", 1}});
    items->TreasureBoxItemRandomTableAll = Table({{"equipItemGradeChoice/ない/0/0", 1}});
    EXPECT_TRUE(items->GetItemDataTableNew(0).empty());
}

TEST_F(TreasureTest, TreasureRollDrawsOncePerSlotAndDropsAtOrBelowTheChance) {
    items->TreasureBoxItemBossTableAll = Table({{"薬", 0.5f}, {"none", 1}, {"石", 0.5f}, {"random/0", 1}});
    items->TreasureBoxItemRandomTableAll = Table({{"貨", 1}});
    engine::Random::ScriptFloats({0.5f, 0.0f, 0.51f, 0.2f, /* random row */ 0.3f});
    EXPECT_EQ(items->GetItemDataTableNew(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(items->getItemTblData, (std::vector<int>{0, 1}));
    EXPECT_EQ(items->GetItemCountFromItemID(0), 0);  // the box stocks, not the roll
}

TEST_F(TreasureTest, RewardBoxRollPadsWithSpBagsAndBoostDoublesTheChance) {
    items->TreasureBoxItemBossTableAll = Table({{"none", 1}});
    EXPECT_TRUE(items->GetItemDataTableNew(0).empty());
    EXPECT_EQ(items->GetItemListFromBossTreasureBoxItemSetBossOly(0, false), 8);
    EXPECT_EQ(items->tblData, std::vector<int>(8, ItemManeger::kSpBagItemID));

    items->TreasureBoxItemBossTableAll = Table({{"薬", 0.3f}, {"剣 GⅠ", 0.3f}, {"貨", 1}});
    engine::Random::ScriptFloats({0.5f, 0.5f, 0.1f});
    EXPECT_EQ(items->GetItemListFromBossTreasureBoxItemSetBossOly(0, false), 8);
    EXPECT_EQ(items->tblData, std::vector<int>(8, ItemManeger::kSpBagItemID));  // 貨 is full
    engine::Random::ScriptFloats({0.5f, 0.5f, 0.1f});
    EXPECT_EQ(items->GetItemListFromBossTreasureBoxItemSetBossOly(0, true), 8);
    EXPECT_EQ(items->tblData, (std::vector<int>{0, 2, 74, 74, 74, 74, 74, 74}));
    EXPECT_EQ(items->maxItem, 8);
    EXPECT_EQ(items->GetItemCountFromItemID(0), 0);
}

TEST_F(TreasureTest, ImmediateGrantStocksWhatFitsAndLosesTheRest) {
    items->TreasureBoxItemBossTableAll = Table({{"薬", 1}, {"貨", 1}, {"石", 1}});
    EXPECT_EQ(items->GetItemListFromBossTreasureBoxItemSet(0, false), 2);
    EXPECT_EQ(items->tblData, (std::vector<int>{0, 7}));
    EXPECT_EQ(items->GetItemCountFromItemID(0), 1);
    EXPECT_EQ(items->GetItemCountFromItemID(1), 2);
    EXPECT_EQ(items->GetItemCountFromItemID(7), 1);
}

TEST_F(TreasureTest, OpenedRewardBoxesGiveTheirItemsAndOneBonusPerSpBag) {
    engine::GameObject* levelsObj = e.world().CreateGameObject("LevelManeger");
    LevelManeger* levels = levelsObj->AddComponent<LevelManeger>();
    levels->SetEnabled(false);
    hub->towerAreaLevel = 9;
    board->randomItemList = {74, BlackBoard::kEmptyRewardSlot, 0, 0, 0, 0, 0, 0};
    board->pushButtonList = {0, 1, 2};
    engine::Random::ScriptFloats({0.05f});
    EXPECT_EQ(items->SetItemListFromBossTreasureBoxItem(), 2);
    EXPECT_EQ(items->tblData, (std::vector<int>{74, 0}));
    const int64_t cost = 15000 + 40 * 10 + static_cast<int64_t>(40.0 * 10 * 10 * 10 * static_cast<double>(0.4f));
    EXPECT_EQ(items->rewardBonusSP, static_cast<int64_t>(static_cast<double>(cost) * static_cast<double>(0.05f)));
    items->BossResultSelectItemAllGet();
    EXPECT_EQ(items->GetItemCountFromItemID(0), 1);
}

TEST_F(TreasureTest, CheckOutListsWhatFitsAndAnswersTheWholeRoll) {
    items->tblData = {0, 1, 7};
    EXPECT_EQ(items->GetItemDataTableCheckOut(), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(items->getItemTblData, (std::vector<int>{0, 7}));
    items->maxItem = 2;
    items->GetItemPreviewChangeSliderValue(0.0f);
    EXPECT_EQ(hub->itemPreviewNumberNow, 7);
    items->GetItemPreviewChangeSliderValue(1.0f);
    EXPECT_EQ(hub->itemPreviewNumberNow, 0);
    items->GetItemPreviewChangeSliderValue(-5.0f);  // outside: nothing changes
    EXPECT_EQ(hub->itemPreviewNumberNow, 0);
}

TEST_F(TreasureTest, BoxOpenedBeforeTheLastRegenerationIsClosedAgainButARareOneIsNot) {
    hub->nowWorldIncarnationCount = 1;
    items->treasureOpenInformationSet(12);
    items->RareTreasureOpenInformationSet(12);
    EXPECT_TRUE(items->treasureOpenInformationGet(12));
    EXPECT_FALSE(items->treasureOpenInformationGet(13));
    hub->nowWorldIncarnationCount = 2;
    EXPECT_FALSE(items->treasureOpenInformationGet(12));
    EXPECT_TRUE(items->RareTreasureOpenCheckGet(12));
    EXPECT_FALSE(items->RareTreasureOpenCheckGet(13));
    items->treasureOpenInformationInit();
    EXPECT_TRUE(items->treasureBoxOpenFlag.empty());
}

TEST_F(TreasureTest, FixedTableIsSizedByItsRowsAndShortRowsReadAsNoItem) {
    std::string sheet = "header";
    for (int i = 0; i < 75; ++i) sheet += "\n" + std::to_string(i) + ",薬,ない,none,none,none,none,none,石,0.25";
    sheet += "\n75,薬";
    const engine::TextReader reader("fixed", sheet);
    items->itemDataTableAllBuffer = items->ReadTreasureTable(reader);
    ASSERT_EQ(items->itemDataTableAllBuffer.size(), 76u);
    EXPECT_EQ(items->GetItemDataTable(74), (std::vector<int>{0, 7}));
    EXPECT_EQ(items->GetItemDataTable(75), (std::vector<int>{0}));
    EXPECT_TRUE(items->GetItemDataTable(76).empty());
    EXPECT_FLOAT_EQ(items->itemDataTableAllBuffer[74].sp, 0.25f);
}

TEST_F(TreasureTest, ShortAndUnreadableDropRowsDefaultToNone) {
    const auto table = ItemManeger::ReadBossItemTable(engine::TextReader("drop", "h\n0,薬,abc,石\n1"));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].itemName[0], "薬");
    EXPECT_EQ(table[0].probability[0], 0.0f);
    EXPECT_EQ(table[0].itemName[1], "石");
    EXPECT_EQ(table[0].itemName[2], "none");
    EXPECT_EQ(table[1].itemName[7], "none");
}

}  // namespace
