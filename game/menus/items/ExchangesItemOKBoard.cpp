/*
 * Shows the deal about to be confirmed, as it stands at the moment the board starts. The item and
 * the tab come from the hub, and the count comes from the BlackBoard, where the count board's last
 * refresh left it. The values are read once in Start, so a later change of selection or count does
 * not reach a board already open.
 */
#include "game/menus/items/ExchangesItemOKBoard.h"

#include <cstdint>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ExchangesItemListSelectMenu.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(ExchangesItemOKBoard) {
    r.Field("priceText", &ExchangesItemOKBoard::pricePath);
    r.Field("piecesText", &ExchangesItemOKBoard::piecesPath);
    r.Field("totalCountText", &ExchangesItemOKBoard::totalPath);
    r.Field("itemNameText", &ExchangesItemOKBoard::namePath);
    r.Field("itemIconImage", &ExchangesItemOKBoard::iconPath);
}

void ExchangesItemOKBoard::Start() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    BlackBoard* board = hub ? hub->gameMasterBaclCoardScript.Get() : nullptr;
    // Without the item manager or the BlackBoard nothing is written, and the widgets keep the
    // content they were created with.
    if (!items || !board) return;
    const int id = hub->itemPreviewNumberNow;
    // Held in 64 bits so that the product with the count below is computed at that width; a price
    // of 250 and a count of 3 show 750.
    const int64_t price = hub->itemMenuSelectTag == ExchangesItemListSelectMenu::kSellTab ? items->SellPriceGet(id)
                                                                                          : items->BuyPriceGet(id);
    if (engine::Text* t = engine::ObjectPath::Lazy(this, priceText, pricePath)) t->SetText(std::to_string(price));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, piecesText, piecesPath))
        t->SetText(std::to_string(board->ExchangeNumber));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, totalCountText, totalPath))
        t->SetText(std::to_string(price * board->ExchangeNumber));
    if (engine::Image* img = engine::ObjectPath::Lazy(this, itemIconImage, iconPath))
        img->SetSprite(items->Item2dIconGet(id));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, itemNameText, namePath))
        t->SetText(items->GetItemNameFromItemID(id));
}
