// The item table: IDs by row position, stock and capacity, category lists, the
// list slider, the crystal tables, bad IDs and the stock through a save reload.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/data/ItemManeger.h"
#include "tests/game/data/SaveManegerFixture.h"

namespace {

using savetest::SaveManegerFixture;

// Column 4 lies on purpose: IDs follow the line order.
const char* kSheet = "a,b,c,d,itemID,category,sub,count,max,preview,method,name,description,icon,sell,buy\n"
                     "a,b,c,d,7,2,0,98,99,none,HPPotionLv1,薬甲,説明,none,10,20\n"
                     "a,b,c,d,7,2,0,0,99,none,none,薬乙,説明,none,1,2\n"
                     "a,b,c,d,7,2,1,-1,99,none,none,薬丙,説明,none,1,2\n"
                     "a,b,c,d,7,5,0,0,1,none,none,剣,説明,none,1,2";

class ItemManegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        hub = e.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        items = e.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        items->gameMasterScript = hub;
        items->ItemDataSheetRead("sheet", kSheet);
    }
    engine::Engine e;
    GameMaster* hub = nullptr;
    ItemManeger* items = nullptr;
};

TEST_F(ItemManegerTest, IdsAreRowPositionsAndNamesFindThem) {
    ASSERT_EQ(items->itemAllDataSheet.size(), 4u);
    EXPECT_EQ(items->GetItemIDfromitemName("薬甲"), 0);
    EXPECT_EQ(items->GetItemIDfromitemName("剣"), 3);
    EXPECT_EQ(items->GetItemIDfromitemName("ない"), -1);
    EXPECT_EQ(items->GetOriginalItemNameFromItemID(1), "薬乙");
    EXPECT_EQ(items->GetItemmainCategoryFromItemID(3), 5);
    EXPECT_EQ(items->SellPriceGet(0), 10);
    EXPECT_EQ(items->BuyPriceGet(0), 20);
}

TEST_F(ItemManegerTest, CapacityStockAndUseApplyNoBounds) {
    struct Case {
        int count, ask;
        bool fits;
    };
    for (const Case c :
         {Case{98, 1, true}, Case{99, 1, false}, Case{99, 0, true}, Case{0, 99, true}, Case{0, 100, false}}) {
        items->ItemCountRewrite(0, c.count);
        EXPECT_EQ(items->MaxItemCapacityCheck(0, c.ask), c.fits) << c.count << "+" << c.ask;
    }
    items->ItemCountRewrite(0, 1);
    items->ItemUse(0, 2);  // never below zero
    EXPECT_EQ(items->GetItemCountFromItemID(0), 0);
    items->ItemUse(0, -1);
    EXPECT_EQ(items->GetItemCountFromItemID(0), 1);
    items->ItemUse(0, 1);
    EXPECT_EQ(items->GetItemCountFromItemID(0), 0);
    items->ItemStock(0, 150);  // the caller's capacity test is the only bound
    EXPECT_EQ(items->InventoryItemCheck(0), 150);
}

TEST_F(ItemManegerTest, UnknownIdsAreOutOfStockAndNeverIndexed) {
    for (int id : {-1, 4, 1000}) {
        EXPECT_EQ(items->GetItemCountFromItemID(id), 0);
        EXPECT_EQ(items->GetItemMaxCountFromItemID(id), 0);
        EXPECT_FALSE(items->MaxItemCapacityCheck(id, 0));
        EXPECT_EQ(items->GetItemmainCategoryFromItemID(id), -1);
        EXPECT_EQ(items->GetOriginalItemNameFromItemID(id), "");
        EXPECT_EQ(items->GetItemNameFromItemID(id), "");
        items->ItemStock(id, 1);
        items->ItemUse(id, 1);
        items->ItemCountRewrite(id, 5);
    }
    EXPECT_EQ(items->GetItemCountFromItemID(0), 98);
    EXPECT_EQ(items->needWeaponCrystalGet(5, 0), 0);
    EXPECT_EQ(items->needWeaponGradeCrystalGet(-1), 0);
}

TEST_F(ItemManegerTest, CategoryListsKeepNegativeCountsAndBecomeTheCurrentList) {
    EXPECT_EQ(items->GetItemListFromItemCategory(2, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(items->GetItemListFromItemCategoryPeace(2, 0), (std::vector<int>{0}));
    EXPECT_EQ(items->GetItemListFromItemMainCategoryPeace(2), (std::vector<int>{0, 2}));
    EXPECT_EQ(items->itemListCategory, (std::vector<int>{0, 2}));
}

TEST_F(ItemManegerTest, SliderPicksFromTheEndAndIgnoresEntriesPastTheList) {
    items->itemListCategory = {10, 11, 12, 13};
    items->maxItem = 4;
    struct Case {
        float v;
        int id;
    };
    for (const Case c : {Case{1.0f, 10}, Case{0.9f, 10}, Case{0.5f, 11}, Case{0.0f, 13}}) {
        hub->itemPreviewNumberNow = -5;
        items->ItemPreviewChangeSliderValue(c.v);
        EXPECT_EQ(hub->itemPreviewNumberNow, c.id) << c.v;
    }
    items->itemListCategory = {10, 11};
    hub->itemPreviewNumberNow = -5;
    items->ItemPreviewChangeSliderValue(0.0f);
    EXPECT_EQ(hub->itemPreviewNumberNow, -5);
    items->maxItem = 0;  // an empty list menu
    items->ItemPreviewChangeSliderValue(0.5f);
    EXPECT_EQ(hub->itemPreviewNumberNow, -5);
}

TEST_F(ItemManegerTest, CrystalTables) {
    EXPECT_EQ(items->needWeaponCrystalGet(4, 1), 240);
    EXPECT_EQ(items->needWeaponCrystalGet(2, 3), 0);
    EXPECT_EQ(items->needWeaponGradeCrystalGet(3), 10);
}

TEST(ItemManegerSheet, ShippedSheetHoldsTheFixedRows) {
    std::ifstream in(std::string(VORN_DEFAULT_ASSETS) + "/text/HeroineItemDataSheet - ItemData.txt");
    ASSERT_TRUE(in) << "the shipped item sheet is missing";
    std::stringstream text;
    text << in.rdbuf();
    engine::Log::SetEnabled(false);
    engine::Engine e;
    auto* items = e.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
    items->ItemDataSheetRead("ItemData", text.str());
    ASSERT_GE(items->itemAllDataSheet.size(), 132u);
    EXPECT_EQ(items->GetItemIDfromitemName("世界のルーン"), 23);
    EXPECT_EQ(items->GetItemIDfromitemName("SPの袋"), 74);
    EXPECT_EQ(items->itemAllDataSheet[79].itemUseMethod, "TreasureHunterScrollUse");
    const char* gear[] = {"月影のリボン",   "灰骨のティアラ", "魂灯のヘアピン",     "夜鴉の小翼",
                          "廃塔のマント",   "水晶の翼飾り",   "ルーン刻みの帯飾り", "魂石のポーチ",
                          "黒薔薇の腰飾り", "銀縁の片眼鏡",   "影織りの仮面",       "星屑の眼帯"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(items->GetItemIDfromitemName(gear[i]), 120 + i);
        EXPECT_EQ(items->GetItemmainCategoryFromItemID(120 + i), 8);
        EXPECT_EQ(items->GetItemmainSubCategoryFromItemID(120 + i), i / 3);
    }
    const int weapon = items->GetItemIDfromitemName("ヴォルンホロウ GⅠ");
    ASSERT_GE(weapon, 0);
    EXPECT_EQ(items->GetOriginalItemNameFromItemID(weapon + 4), "ヴォルンホロウ GⅤ");
    EXPECT_GE(items->GetItemIDfromitemName("ヴォルンホロウアーマー GⅠ"), 0);
    for (const char* name : {"HPポーションLv1", "HPポーションLv2", "HPポーションLv3", "1SC(ソウルコイン)",
                             "5SC(ソウルコイン)", "10SC(ソウルコイン)", "武器結晶 GⅠ", "アーマー結晶 GⅠ"})
        EXPECT_GE(items->GetItemIDfromitemName(name), 0) << name;
}

using ItemManegerSave = SaveManegerFixture;

TEST_F(ItemManegerSave, StockSurvivesASaveAndReload) {
    StartAndSettle();
    ASSERT_TRUE(items->MaxItemCapacityCheck(0, 2));
    items->ItemStock(0, 2);  // 3 from the sheet
    items->ItemUse(2, 1);    // 5 from the sheet
    save->SaveDataWrite();
    Frames(2);
    Restart();
    EXPECT_EQ(items->GetItemCountFromItemID(0), 5);
    EXPECT_EQ(items->GetItemCountFromItemID(1), 0);
    EXPECT_EQ(items->GetItemCountFromItemID(2), 4);
}

}  // namespace
