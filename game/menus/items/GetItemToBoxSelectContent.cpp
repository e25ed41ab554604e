/*
 * Supplies the row list with its item ids, taken from the item data's table check-out, and keeps
 * an id only if one more unit passes the capacity check.
 */
#include "game/menus/items/GetItemToBoxSelectContent.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"

ENGINE_REGISTER(GetItemToBoxSelectContent) {}

std::vector<int> GetItemToBoxSelectContent::ListItems(ItemManeger& items) const {
    return items.GetItemDataTableCheckOut();
}

bool GetItemToBoxSelectContent::RowFor(ItemManeger& items, int itemID) const {
    return items.MaxItemCapacityCheck(itemID, 1);
}
