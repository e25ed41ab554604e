/*
 * Keeps the number of pieces chosen for a deal between nothing and what the deal can bear, and
 * shows what that number costs. Update watches the hub for a change of tab or item and starts the
 * count again from 0. The plus and minus handlers then move the count by one, and each handler
 * redraws through BoardRefresh. That redraw also writes the count to the hub's BlackBoard, from
 * where the confirmation board reads it. The hub's tab decides both which price applies and which
 * limits a plus press meets.
 */
#include "game/menus/items/ExchangesItemCountSelectMenu.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ExchangesItemListSelectMenu.h"
#include "game/menus/items/ItemMenuCommon.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(ExchangesItemCountSelectMenu) {
    r.Field("priceText", &ExchangesItemCountSelectMenu::pricePath);
    r.Field("piecesText", &ExchangesItemCountSelectMenu::piecesPath);
    r.Field("totalCountText", &ExchangesItemCountSelectMenu::totalPath);
    r.Field("allSCCountText", &ExchangesItemCountSelectMenu::allSCPath);
    r.Field("plusButton", &ExchangesItemCountSelectMenu::plusPath);
    r.Field("minusButton", &ExchangesItemCountSelectMenu::minusPath);
    r.Method("PlusButtonPush", &ExchangesItemCountSelectMenu::PlusButtonPush);
    r.Method("MinusButtonPush", &ExchangesItemCountSelectMenu::MinusButtonPush);
}

// The listeners look the board up again at each press and do nothing when it no longer resolves.
// The start values of oldTag and oldItem stand for nothing seen yet: -1 matches neither tab, so
// the first Update with an item selected draws the board.
void ExchangesItemCountSelectMenu::Start() {
    engine::Ref<ExchangesItemCountSelectMenu> self = this;
    if (engine::Button* b = engine::ObjectPath::Lazy(this, plusButton, plusPath))
        b->onClick.AddListener([self] {
            if (auto* board = self.Get()) board->PlusButtonPush();
        });
    if (engine::Button* b = engine::ObjectPath::Lazy(this, minusButton, minusPath))
        b->onClick.AddListener([self] {
            if (auto* board = self.Get()) board->MinusButtonPush();
        });
    oldTag = -1;
    oldItem = 9999999;
    if (GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript)) hub->DiscardButtonFlag = false;
}

// A negative item id means nothing is selected, and the board then keeps what it last showed. One
// change is taken per frame, the tab first; if the item changed too, the next frame finds it and
// sets the count to 0 once more.
void ExchangesItemCountSelectMenu::Update() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (!hub || hub->itemPreviewNumberNow < 0) return;
    if (hub->itemMenuSelectTag != oldTag) {
        oldTag = hub->itemMenuSelectTag;
    } else if (hub->itemPreviewNumberNow != oldItem) {
        oldItem = hub->itemPreviewNumberNow;
    } else {
        return;
    }
    piecesItem = 0;
    BoardRefresh();
}

// Worth of the coins held, in units of one coin: 3 ones, 2 fives and 1 ten give 3 + 10 + 10 = 23.
// The ids are looked up by item name, so these strings have to match the item data exactly.
// Without an item manager the worth is 0.
int64_t ExchangesItemCountSelectMenu::TotalSCcalc() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    if (!items) return 0;
    auto count = [items](const char* name) {
        return static_cast<int64_t>(items->GetItemCountFromItemID(items->GetItemIDfromitemName(name)));
    };
    return count("1SC(ソウルコイン)") + 5 * count("5SC(ソウルコイン)") + 10 * count("10SC(ソウルコイン)");
}

// Any tab other than the sell tab takes the buy price. ExchangesItemOKBoard makes the same choice
// for itself, so a change here has to be made there too or the two boards show different prices.
int ExchangesItemCountSelectMenu::Price() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    if (!items) return 0;
    const int id = hub->itemPreviewNumberNow;
    return hub->itemMenuSelectTag == ExchangesItemListSelectMenu::kSellTab ? items->SellPriceGet(id)
                                                                           : items->BuyPriceGet(id);
}

// The price is widened to 64 bits before it is multiplied, so a large count does not overflow the
// total. Each text is optional and is skipped when its path finds nothing.
void ExchangesItemCountSelectMenu::BoardRefresh() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    const int64_t price = Price();
    const int64_t total = price * piecesItem;
    const int64_t owned = TotalSCcalc();
    if (engine::Text* t = engine::ObjectPath::Lazy(this, priceText, pricePath)) t->SetText(std::to_string(price));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, piecesText, piecesPath))
        t->SetText(std::to_string(piecesItem));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, totalCountText, totalPath)) {
        t->SetText(std::to_string(total));
        // Red is for buying alone, since a sale costs no coins. A total equal to the coins owned
        // stays black.
        const bool shortOnBuy = hub && hub->itemMenuSelectTag == ExchangesItemListSelectMenu::kBuyTab && owned < total;
        t->SetColor(shortOnBuy ? redCOl : blackCOl);
    }
    if (engine::Text* t = engine::ObjectPath::Lazy(this, allSCCountText, allSCPath)) t->SetText(std::to_string(owned));
    if (BlackBoard* board = hub ? hub->gameMasterBaclCoardScript.Get() : nullptr) board->ExchangeNumber = piecesItem;
}

// Shows only the message; the refusal sound is left to the callers, which also put the count
// right.
void ExchangesItemCountSelectMenu::Refuse(const char* reason) {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (UIManeger* ui = hub ? hub->uiManegerScript.Get() : nullptr)
        ui->ShortMessageWindowSet("交換できません。", reason);
}

void ExchangesItemCountSelectMenu::PlusButtonPush() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    if (!items || !ItemMenuCommon::Selected(hub->itemPreviewNumberNow)) return;
    const int id = hub->itemPreviewNumberNow;
    const int64_t stock = items->GetItemCountFromItemID(id);
    // A sale is limited by the stock alone: with 3 held, the count climbs to 3 and the next press
    // is refused.
    if (hub->itemMenuSelectTag == ExchangesItemListSelectMenu::kSellTab) {
        if (piecesItem < stock) {
            ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
            ++piecesItem;
        } else {
            Refuse("所持している個数を超えています。");
            ItemMenuCommon::Sound(hub, ItemMenuCommon::kRefuseSound);
        }
        BoardRefresh();
        return;
    }
    // The pieces held and the pieces chosen together may reach the maximum but not pass it. With a
    // maximum of 99 and 97 held, a count of 2 is the last one accepted, since 97 + 2 >= 99 refuses
    // the next press.
    if (stock + piecesItem >= items->GetItemMaxCountFromItemID(id)) {
        ItemMenuCommon::Sound(hub, ItemMenuCommon::kRefuseSound);
        Refuse("所持できる上限を超えています。");
        BoardRefresh();
        return;
    }
    // The count is raised first so that the test prices the new total, and is taken back on a
    // shortage. With 23 coins and a price of 10, going from 2 to 3 asks for 30, so the count
    // returns to 2 before the board is redrawn.
    ++piecesItem;
    if (TotalSCcalc() < static_cast<int64_t>(items->BuyPriceGet(id)) * piecesItem) {
        Refuse("必要なSCが不足しています。");
        --piecesItem;
        ItemMenuCommon::Sound(hub, ItemMenuCommon::kRefuseSound);
    } else {
        ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
    }
    BoardRefresh();
}

// Unlike plus, this needs no selected item, because lowering depends on the count alone. At 0 the
// press is refused by sound only, without a message.
void ExchangesItemCountSelectMenu::MinusButtonPush() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (piecesItem <= 0) {
        ItemMenuCommon::Sound(hub, ItemMenuCommon::kRefuseSound);
        piecesItem = 0;
    } else {
        ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
        --piecesItem;
    }
    BoardRefresh();
}
