/*
 * Runs the board on which the player chooses how many units to discard. Update waits for the hub's
 * DiscardButtonFlag, and BoardOpen then fills in the previewed item and resets the count to 1. The
 * plus and minus buttons move the count within its limits. Confirming closes the board and hands
 * the count to the ItemListSelectMenu registered in the hub, which does the actual removal;
 * returning only closes it.
 */
#include "game/menus/items/ItemDiscardMenu.h"

#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemListSelectMenu.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(ItemDiscardMenu) {
    r.Field("ItemThumnail", &ItemDiscardMenu::thumbnailPath);
    r.Field("DiscardItemNameText", &ItemDiscardMenu::namePath);
    r.Field("DiscardItemCountText", &ItemDiscardMenu::countPath);
    r.Field("discoardMenuBoardObj", &ItemDiscardMenu::boardPath);
    r.Method("DiscardItemCountPlusPush", &ItemDiscardMenu::DiscardItemCountPlusPush);
    r.Method("DiscardItemCountPlusMinus", &ItemDiscardMenu::DiscardItemCountPlusMinus);
    r.Method("ReturnButtonPush", &ItemDiscardMenu::ReturnButtonPush);
    r.Method("DescardButtonPush", &ItemDiscardMenu::DescardButtonPush);
}

void ItemDiscardMenu::Start() {
    // The board waits hidden and shrunk until a discard is asked for.
    ItemMenuCommon::Show(ItemMenuCommon::Group(this), false, 0);
    if (engine::GameObject* board = engine::ObjectPath::Lazy(this, discoardMenuBoardObj, boardPath))
        board->transform()->SetLocalScale({0, 0, 0});
}

void ItemDiscardMenu::Update() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (hub && hub->DiscardButtonFlag) BoardOpen(*hub);
}

void ItemDiscardMenu::BoardOpen(GameMaster& hub) {
    ItemManeger* items = hub.ItemManegerScript.Get();
    const int id = hub.itemPreviewNumberNow;
    if (items) {
        if (engine::Text* t = engine::ObjectPath::Lazy(this, DiscardItemNameText, namePath))
            t->SetText(items->GetItemNameFromItemID(id));
        if (engine::Image* img = engine::ObjectPath::Lazy(this, ItemThumnail, thumbnailPath))
            img->SetSprite(items->Item2dIconGet(id));
    }
    // The count is reset before the text is built, so a number chosen for an earlier item does not
    // carry over.
    discardItemCount = 1;
    CountTextSet();
    ItemMenuCommon::Show(ItemMenuCommon::Group(this), true, ItemMenuCommon::kFadeTime);
    if (engine::GameObject* board = engine::ObjectPath::Lazy(this, discoardMenuBoardObj, boardPath))
        engine::Tween::Scale(board->transform(), engine::Vector3{1, 1, 1}, ItemMenuCommon::kFadeTime);
    // Clearing the request makes the opening happen once. Left set, Update would reopen the board
    // every frame and put the count back to 1.
    hub.DiscardButtonFlag = false;
}

// Only tag 0 allows more than one unit, up to the number held. In the other tags an icon stands
// for a single entry, so the limit is 1, which is also the answer when the hub or item data is
// missing.
int ItemDiscardMenu::MaxCount() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (!hub || hub->itemMenuSelectTag != 0) return 1;
    ItemManeger* items = hub->ItemManegerScript.Get();
    return items ? items->GetItemCountFromItemID(hub->itemPreviewNumberNow) : 1;
}

void ItemDiscardMenu::CountTextSet() {
    // Shows chosen over allowed: 3 chosen out of 7 held reads "3/7". The limit is asked for anew
    // each time and not stored.
    sb = engine::StrCat(std::to_string(discardItemCount), "/", std::to_string(MaxCount()));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, DiscardItemCountText, countPath)) t->SetText(sb);
}

void ItemDiscardMenu::DiscardItemCountPlusPush() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    // At the limit, for example 7 of 7, the count and text stay put and the refusal sound plays.
    if (discardItemCount >= MaxCount()) {
        ItemMenuCommon::Sound(hub, ItemMenuCommon::kRefuseSound);
        return;
    }
    ++discardItemCount;
    CountTextSet();
    ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
}

void ItemDiscardMenu::DiscardItemCountPlusMinus() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    // The count never goes below 1, so confirming always discards at least one unit.
    if (discardItemCount <= 1) {
        ItemMenuCommon::Sound(hub, ItemMenuCommon::kRefuseSound);
        return;
    }
    --discardItemCount;
    CountTextSet();
    ItemMenuCommon::Sound(hub, ItemMenuCommon::kClickSound);
}

void ItemDiscardMenu::BoardClose() {
    engine::CanvasGroup* g = ItemMenuCommon::Group(this);
    engine::GameObject* board = engine::ObjectPath::Lazy(this, discoardMenuBoardObj, boardPath);
    // Two pairs start together; the shorter one, started last, is the one that runs.
    for (const float t : {0.3f, 0.2f}) {
        ItemMenuCommon::Show(g, false, t);
        if (board) engine::Tween::Scale(board->transform(), engine::Vector3{0, 0, 0}, t);
    }
}

void ItemDiscardMenu::ReturnButtonPush() {
    BoardClose();
    ItemMenuCommon::Sound(ItemMenuCommon::Hub(gameMasterScript), ItemMenuCommon::kClickSound);
}

void ItemDiscardMenu::DescardButtonPush() {
    // Closing leaves discardItemCount untouched, so the value passed on below is still the one the
    // player chose.
    BoardClose();
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    ItemMenuCommon::Sound(hub, ItemListSelectMenu::kDiscardSound);
    // The list works out which entry to remove from its open tag and the hub's selection; only the
    // count travels from here.
    if (ItemListSelectMenu* list = hub ? hub->itemListSelectMenuScript.Get() : nullptr)
        list->ItemDustFixButtonPush(discardItemCount);
}
