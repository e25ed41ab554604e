/*
 * Writes the translated name of the deal once at start, chosen by the tab the hub holds at that
 * moment.
 */
#include "game/menus/items/ExchangesMenuPrintSellBuyBoard.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ExchangesItemListSelectMenu.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(ExchangesMenuPrintSellBuyBoard) { r.Field("message", &ExchangesMenuPrintSellBuyBoard::messagePath); }

void ExchangesMenuPrintSellBuyBoard::Start() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    // Without a hub this is false, so the board falls back to naming a purchase.
    const bool sell = hub && hub->itemMenuSelectTag == ExchangesItemListSelectMenu::kSellTab;
    if (engine::Text* t = engine::ObjectPath::Lazy(this, message, messagePath))
        t->SetText(ItemMenuCommon::Translate(hub, sell ? "アイテム売却" : "アイテム購入"));
}
