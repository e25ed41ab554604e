// The exchange on the real main scene: soul coins paid and received with the
// coin split and change, counts refused past the stock, the maximum or the
// coins owned, and a deal confirmed through the overlay.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ExchangesItemCountSelectMenu.h"
#include "game/menus/items/ExchangesItemListSelectMenu.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class ExchangeTest : public gametest::TopMenuTest {
protected:
    void SetUp() override {
        TopMenuTest::SetUp();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 3; ++i) coin[i] = items->GetItemIDfromitemName(kCoins[i]);
    }
    void Coins(int ones, int fives, int tens) {
        items->ItemCountRewrite(coin[0], ones);
        items->ItemCountRewrite(coin[1], fives);
        items->ItemCountRewrite(coin[2], tens);
    }
    std::array<int, 3> Held() const {
        return {items->GetItemCountFromItemID(coin[0]), items->GetItemCountFromItemID(coin[1]),
                items->GetItemCountFromItemID(coin[2])};
    }
    ExchangesItemCountSelectMenu* Open() {
        ui->ExchangesMenu();
        Run(0.5);
        engine::GameObject* o = engine::Find("ExchangesItemCountSelectMenu(Clone)");
        // The first item of the tab, as the grid preselects it.
        const std::vector<int> first = items->GetItemListFromItemCategory(2, 1);
        if (hub->itemPreviewNumberNow < 0 && !first.empty()) hub->itemPreviewNumberNow = first[0];
        Step();
        return o ? o->GetComponent<ExchangesItemCountSelectMenu>() : nullptr;
    }
    static constexpr const char* kCoins[3] = {"1SC(ソウルコイン)", "5SC(ソウルコイン)", "10SC(ソウルコイン)"};
    std::array<int, 3> coin{};
};

TEST_F(ExchangeTest, PaymentsSplitIntoCoinsAndMakeChange) {
    struct Case {
        std::array<int, 3> before;  // ones, fives, tens
        int price;
        std::array<int, 3> after;
    };
    const Case cases[] = {
        {{3, 1, 1}, 12, {1, 1, 0}},  // one ten, no five, two ones
        {{0, 3, 0}, 10, {0, 1, 0}},  // the ten paid with two fives
        {{0, 1, 0}, 3, {2, 0, 0}},   // a five broken: two ones back
        {{0, 0, 1}, 3, {2, 1, 0}},   // a ten broken: a five and two ones back
        {{1, 0, 0}, 5, {1, 0, 0}},   // too little: nothing paid
    };
    for (const Case& c : cases) {
        Coins(c.before[0], c.before[1], c.before[2]);
        ui->SoulCointCountCheck(c.price);
        EXPECT_EQ(Held(), c.after) << c.price;
    }
    Coins(0, 0, 0);
    ui->SoulCointCountPlusCheck(21);
    EXPECT_EQ(Held(), (std::array<int, 3>{1, 0, 2}));
}

TEST_F(ExchangeTest, CountsAreRefusedPastStockMaximumOrCoins) {
    ExchangesItemCountSelectMenu* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(ui->nowMenuNumber, 27);
    EXPECT_EQ(hub->itemMenuSelectTag, 0);
    BlackBoard* bb = hub->gameMasterBaclCoardScript.Get();
    // Confirming with no count is refused.
    ui->SPshotegeMessageFlag = false;
    ui->ExchangeSelectPush();
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_TRUE(ui->menuAddPartsCommandBuffer.empty());

    // Buy: stock 8 of a maximum of 10 takes two more, and no further.
    const int id = hub->itemPreviewNumberNow;
    ASSERT_GE(id, 0);
    const int max = items->GetItemMaxCountFromItemID(id);
    items->ItemCountRewrite(id, max - 2);
    Coins(0, 0, 999);
    for (int i = 0; i < 3; ++i) board->PlusButtonPush();
    EXPECT_EQ(board->piecesItem, 2);
    EXPECT_EQ(bb->ExchangeNumber, 2);
    // Short of coins: refused, and the total turns red once the count costs more than owned.
    items->ItemCountRewrite(id, 0);
    board->piecesItem = 0;
    Coins(items->BuyPriceGet(id), 0, 0);
    board->PlusButtonPush();
    board->PlusButtonPush();
    EXPECT_EQ(board->piecesItem, 1);

    // A deal: buy one, paid in coins; the exchange opens again on the buy tab.
    ui->ExchangeSelectPush();
    EXPECT_FALSE(ui->menuAddPartsCommandBuffer.empty());
    ui->ExchangeSelectPushYesPush();
    EXPECT_EQ(items->GetItemCountFromItemID(id), 1);
    EXPECT_EQ(Held(), (std::array<int, 3>{0, 0, 0}));
    board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->piecesItem, 0);

    // Sell: a continue item is listed with a stock of 0 and its count is refused.
    items->ItemCountRewrite(id, 0);
    auto* list = engine::Find("ExchangesItemListSelectMenu(Clone)")->GetComponent<ExchangesItemListSelectMenu>();
    for (int cont : items->GetItemListFromItemCategory(3, 0)) items->ItemCountRewrite(cont, 0);
    list->ExchangesItemToSC();
    if (hub->itemPreviewNumberNow < 0) hub->itemPreviewNumberNow = items->GetItemListFromItemCategory(3, 0)[0];
    Step();
    const int first = hub->itemPreviewNumberNow;
    ASSERT_EQ(items->GetItemmainCategoryFromItemID(first), 3);
    board->PlusButtonPush();
    EXPECT_EQ(board->piecesItem, 0);
    EXPECT_EQ(board->totalCountText->color(), board->blackCOl);
}

}  // namespace
