/*
 * Chooses the items for a row list, passing on the result of one category query unfiltered and in
 * the order it came.
 */
#include "game/menus/home/AreaSelectItemSelectContent.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"

ENGINE_REGISTER(AreaSelectItemSelectContent) {}

std::vector<int> AreaSelectItemSelectContent::ListItems(ItemManeger& items) const {
    return items.GetItemListFromItemCategory(0, 0);
}
