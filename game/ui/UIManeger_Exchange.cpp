// The exchange: its opening, the confirmation of a deal and the soul coins paid
// or received (1, 5 and 10 SC coins).
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/menus/items/ExchangesItemListSelectMenu.h"
#include "game/menus/items/ItemMenuCommon.h"
#include "game/ui/UIManeger.h"

// The menu opens only once the save data is loaded, and a chosen amount leads to a yes/no
// question. A yes moves the item stock, settles the price in coins and reopens the menu after a
// short wait. The coins are ordinary items, so both settling methods read all three counts, work
// on that copy and write it back at the end.
ENGINE_REGISTER(UIManeger) {
    r.Method("ExchangesMenu", &UIManeger::ExchangesMenu);
    r.Method("ExchangesMenuWait", &UIManeger::ExchangesMenuWait);
    r.Method("ExchangeSelectPush", &UIManeger::ExchangeSelectPush);
    r.Method("ExchangeSelectPushYesPush", &UIManeger::ExchangeSelectPushYesPush);
    r.Method("ExchangeSelectPushYesNoBack", &UIManeger::ExchangeSelectPushYesNoBack);
    r.Method("SoulCointCountCheck", &UIManeger::SoulCointCountCheck);
    r.Method("SoulCointCountPlusCheck", &UIManeger::SoulCointCountPlusCheck);
    r.Method("ExchangesMenuRestart", &UIManeger::ExchangesMenuRestart);
}

namespace {

constexpr int kExchangeMenuNumber = 27;
// The order fixes the meaning of every index below: 0 is ones, 1 is fives, 2 is tens. The names
// are also the keys for the item lookup.
constexpr std::array<const char*, 3> kCoinNames{"1SC(ソウルコイン)", "5SC(ソウルコイン)", "10SC(ソウルコイン)"};

struct Coins {
    std::array<int, 3> id{-1, -1, -1};
    std::array<int64_t, 3> count{};  // ones, fives, tens
    // The sum is 64-bit because ten times a large int count would not fit in 32 bits.
    int64_t Total() const { return count[0] + 5 * count[1] + 10 * count[2]; }
};

Coins CoinsRead(ItemManeger& items) {
    Coins c;
    for (size_t i = 0; i < kCoinNames.size(); ++i) {
        c.id[i] = items.GetItemIDfromitemName(kCoinNames[i]);
        c.count[i] = items.GetItemCountFromItemID(c.id[i]);
    }
    return c;
}

void CoinsWrite(ItemManeger& items, const Coins& c) {
    // Counts go back to int here, so one above INT32_MAX is cut to that limit instead of wrapping
    // to a negative number.
    for (size_t i = 0; i < kCoinNames.size(); ++i)
        items.ItemCountRewrite(c.id[i], static_cast<int>(std::clamp<int64_t>(c.count[i], 0, INT32_MAX)));
}

// The manager object is looked up by name only while the cached reference is empty. Both answers
// to the question call this before they remove the help parts.
void BackKeyDrop(UIManeger& ui) {
    if (!ui.MenuManegerObj) ui.MenuManegerObj = engine::Find("MenuManeger");
    if (engine::GameObject* o = ui.MenuManegerObj.Get())
        if (MenuManeger* back = o->GetComponent<MenuManeger>()) back->BackKeyMenuBufferErase();
}

}  // namespace

void UIManeger::ExchangesMenu() { StartRoutine(ExchangesMenuWait()); }

engine::Routine UIManeger::ExchangesMenuWait() {
    // The reference is tested again every frame, so the routine also waits for a save manager that
    // does not exist yet.
    while (!saveManegerScript || !saveManegerScript->saveDataCompleteFlag || !saveManegerScript->loadCompleteFlag)
        co_await engine::NextFrame();
    BackStageSelectMiniMapScaleOut();
    MenuOpen("ExchangesItemMenu", kExchangeMenuNumber, "#8C9EB6FF");
}

engine::Routine UIManeger::ExchangesMenuRestart() {
    co_await engine::Wait(0.5f);
    ExchangesMenu();
}

void UIManeger::ExchangeSelectPush() {
    GameMaster* hub = gameMasterScript.Get();
    BlackBoard* board = hub ? hub->gameMasterBaclCoardScript.Get() : nullptr;
    // A missing board is treated like an amount of zero: the player hears the refusal sound and is
    // told to choose a quantity.
    if (board && board->ExchangeNumber != 0) {
        HelpPartsAdd("ExchangeSelectPushYesNo");
        return;
    }
    ItemMenuCommon::Sound(hub, ItemMenuCommon::kRefuseSound);
    ShortMessageWindowSet("交換できません。", "個数を決めてください。");
}

void UIManeger::ExchangeSelectPushYesNoBack() {
    BackKeyDrop(*this);
    HelpPartsDestroy();
}

void UIManeger::ExchangeSelectPushYesPush() {
    BackKeyDrop(*this);
    HelpPartsDestroy();
    MenuButtonAllScaleOut("dummy");
    GameMaster* hub = gameMasterScript.Get();
    BlackBoard* board = hub ? hub->gameMasterBaclCoardScript.Get() : nullptr;
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    // If this test fails nothing is traded, but the menu is still closed and reopened below.
    if (board && items && ItemMenuCommon::Selected(hub->itemPreviewNumberNow) && board->ExchangeNumber > 0) {
        const int id = hub->itemPreviewNumberNow;
        const int n = board->ExchangeNumber;
        // The open tab alone decides the direction: the sell tab takes items and pays coins out,
        // any other tab adds items and charges for them.
        if (hub->itemMenuSelectTag == ExchangesItemListSelectMenu::kSellTab) {
            items->ItemStock(id, -n);
            SoulCointCountPlusCheck(items->SellPriceGet(id) * n);
        } else {
            items->ItemStock(id, n);
            SoulCointCountCheck(items->BuyPriceGet(id) * n);
        }
    }
    StartRoutine(ExchangesMenuRestart());
}

void UIManeger::SoulCointCountPlusCheck(int sc) {
    GameMaster* hub = gameMasterScript.Get();
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    if (!items || sc <= 0) return;
    Coins c = CoinsRead(*items);
    // The sum is split into the fewest coins: 18 SC adds one ten, one five and three ones. Coins
    // already owned are not merged into larger ones.
    c.count[2] += sc / 10;
    c.count[1] += (sc % 10) / 5;
    c.count[0] += sc % 5;
    CoinsWrite(*items, c);
}

void UIManeger::SoulCointCountCheck(int sc) {
    GameMaster* hub = gameMasterScript.Get();
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    if (!items || sc <= 0) return;
    Coins c = CoinsRead(*items);
    // A payment the coins cannot cover takes nothing: no count may go below zero.
    if (c.Total() < sc) {
        engine::Log::Warning("UIManeger.SoulCointCountCheck: ", sc, " SC asked with ", c.Total(),
                             " owned; nothing paid");
        return;
    }
    // The price is first split as in the plus check, then each shortage is passed down to the next
    // smaller coin.
    int64_t tens = sc / 10, fives = (sc % 10) / 5, ones = sc % 5;
    if (c.count[2] >= tens) {
        c.count[2] -= tens;
    } else {
        // Each missing ten becomes two fives: 20 SC with a single ten owned leaves two fives to
        // pay.
        fives += 2 * (tens - c.count[2]);
        c.count[2] = 0;
    }
    if (c.count[1] >= fives) {
        c.count[1] -= fives;
    } else {
        ones += 5 * (fives - c.count[1]);
        c.count[1] = 0;
    }
    if (c.count[0] >= ones) {
        c.count[0] -= ones;
    } else {
        // Change: the ones still missing are paid with the smallest larger coins
        // and what they overpay comes back as fives and ones.
        int64_t missing = ones - c.count[0];
        c.count[0] = 0;
        // Adding 4 rounds the division up. With 3 SC missing and a five at hand, one five is used
        // and 2 SC come back as ones.
        const int64_t useFives = std::min(c.count[1], (missing + 4) / 5);
        c.count[1] -= useFives;
        int64_t change = useFives * 5 - missing;
        // A negative change means the fives ran out. With 3 SC missing and only tens owned, one
        // ten is used and 7 comes back as a five and two ones. The earlier check of the total
        // guarantees that enough tens remain.
        if (change < 0) {
            missing = -change;
            const int64_t useTens = (missing + 9) / 10;
            c.count[2] -= useTens;
            change = useTens * 10 - missing;
        }
        c.count[1] += change / 5;
        c.count[0] += change % 5;
    }
    // The counts are written only here, so the early returns above leave the stock of coins
    // untouched.
    CoinsWrite(*items, c);
}
