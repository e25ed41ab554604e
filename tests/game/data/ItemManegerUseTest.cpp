// Item use by name: every use method of the item sheet with its check and message,
// through the item manager's own call by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"

namespace {

const char* kM1 = "これ以上HPを回復できないため、回復アイテムを使用できません。";
const char* kM2 = "すでに効果の高いアイテムが使用されています。";
const char* kM3 = "すでに同じアイテムが使用されています。";

std::string Sheet() {
    const char* methods[] = {"HPPotionLv1",
                             "HPPotionLv2",
                             "HPPotionLv3",
                             "ContinueItemLv1Use",
                             "ContinueItemLv2Use",
                             "ContinueItemLv3Use",
                             "SpecialItemAtkLv1",
                             "SpecialItemAtkLv2",
                             "SpecialItemAtkLv3",
                             "SpecialItemSpGetLv1",
                             "SpecialItemLifeForceLv2",
                             "TreasureHunterScrollUse",
                             "none",
                             "NoSuchMethod"};
    std::string s = "a,b,c,d,id,category,sub,count,max,preview,method,name,description,icon,sell,buy";
    int i = 0;
    for (const char* m : methods) {
        s += "\na,b,c,d," + std::to_string(i) + ",2,0,3,99,none," + m + ",品" + std::to_string(i) + ",説明,none,1,1";
        ++i;
    }
    return s;
}
enum Item {
    kPotion1,
    kPotion2,
    kPotion3,
    kCont1,
    kCont2,
    kCont3,
    kAtk1,
    kAtk2,
    kAtk3,
    kSp1,
    kLife2,
    kScroll,
    kNone,
    kBad
};

class ItemUseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        engine::GameObject* hubObj = e.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        board = hubObj->AddComponent<BlackBoard>();
        levels = e.world().CreateGameObject("LevelManeger")->AddComponent<LevelManeger>();
        levels->SetEnabled(false);
        engine::GameObject* she = e.world().CreateGameObject("Heroine");
        heroine = she->AddComponent<controller>();
        heroine->SetEnabled(false);
        hub->playerObjectNow = she;
        hub->playerObjectNowScript = heroine;
        items = e.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        items->SetEnabled(false);
        items->gameMasterScript = hub;
        items->gameMasterBaclCoardScript = board;
        items->levelManegerScript = levels;
        // The tower's scroll is row 79 of the shipped sheet; here the scroll is row 11.
        items->ItemDataSheetRead("items", Sheet());
        hub->playerMaxHp = 1000;
        heroine->playerMaxHp = 1000;
    }
    engine::Engine e;
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    LevelManeger* levels = nullptr;
    controller* heroine = nullptr;
    ItemManeger* items = nullptr;
};

TEST_F(ItemUseTest, PotionsHealByTheirShareAndStopAtFullHp) {
    struct Case {
        int item;
        int64_t hp, after;
    };
    for (const Case c :
         {Case{kPotion1, 900, 1000}, Case{kPotion1, 100, 350}, Case{kPotion2, 100, 600}, Case{kPotion3, 0, 750}}) {
        heroine->playerHp = c.hp;
        items->ItemUseCallMethod(c.item);
        EXPECT_EQ(heroine->playerHp, c.after) << c.item << " from " << c.hp;
    }
    heroine->playerHp = 1000;
    EXPECT_EQ(items->ItemUseCallMethodCheck(kPotion2), kM1);
    heroine->playerHp = 999;
    EXPECT_EQ(items->ItemUseCallMethodCheck(kPotion2), "");
}

TEST_F(ItemUseTest, ContinueItemsSetTheContinueStrengthAndNeedNoCheck) {
    for (auto [item, ratio] : {std::pair{kCont1, 0.25}, std::pair{kCont2, 0.5}, std::pair{kCont3, 1.0}}) {
        EXPECT_EQ(items->ItemUseCallMethodCheck(item), "");
        items->ItemUseCallMethod(item);
        EXPECT_EQ(hub->recoverHP, ratio);
    }
}

TEST_F(ItemUseTest, SpecialItemOfTheSameOrALowerLevelIsRefused) {
    levels->SpecialItemAtk = 3;
    EXPECT_EQ(items->ItemUseCallMethodCheck(kAtk2), kM2);
    EXPECT_EQ(items->ItemUseCallMethodCheck(kAtk1), kM2);
    EXPECT_EQ(items->ItemUseCallMethodCheck(kAtk3), "");
    items->ItemUseCallMethod(kAtk3);
    EXPECT_EQ(levels->SpecialItemAtk, 4);
    // Used without its check (an arena drop), a weaker item never lowers the one in effect.
    items->ItemUseCallMethod(kAtk1);
    EXPECT_EQ(levels->SpecialItemAtk, 4);
}

TEST_F(ItemUseTest, SpGainItemTwiceIsRefusedUntilAContinueEndsTheEffect) {
    EXPECT_EQ(items->ItemUseCallMethodCheck(kSp1), "");
    items->ItemUseCallMethod(kSp1);
    EXPECT_EQ(levels->SpecialItemSpGet, 2);
    EXPECT_EQ(items->ItemUseCallMethodCheck(kSp1), kM2);
    items->SpecialItemEffectAllReset();
    EXPECT_EQ(levels->SpecialItemSpGet, 1);
    EXPECT_EQ(levels->SpecialItemAtk, 1);
    EXPECT_EQ(items->ItemUseCallMethodCheck(kSp1), "");
}

TEST_F(ItemUseTest, LifeForceItemRaisesTheMaximumHp) {
    items->ItemUseCallMethod(kLife2);
    EXPECT_EQ(levels->SpecialItemLifeForce, 3);
    EXPECT_EQ(items->ItemUseCallMethodCheck(kLife2), kM2);
}

TEST_F(ItemUseTest, ScrollDuringABattleSetsTheFlagOnce) {
    hub->battleFlag = true;
    EXPECT_EQ(items->ItemUseCallMethodCheck(kScroll), "");
    items->ItemUseCallMethod(kScroll);
    EXPECT_TRUE(board->TreasureHuntFlag);
    EXPECT_EQ(items->ItemUseCallMethodCheck(kScroll), kM3);
}

TEST_F(ItemUseTest, NoneAndUnknownMethodsChangeNothing) {
    heroine->playerHp = 10;
    for (int item : {int{kNone}, int{kBad}, -1, 99}) {
        EXPECT_EQ(items->ItemUseCallMethodCheck(item), "");
        items->ItemUseCallMethod(item);
    }
    EXPECT_EQ(heroine->playerHp, 10);
    EXPECT_EQ(hub->recoverHP, 1.0);
    EXPECT_FALSE(board->TreasureHuntFlag);
}

}  // namespace
