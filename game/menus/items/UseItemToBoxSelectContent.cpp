/*
 * Supplies the inherited row list with the item ids ItemManeger returns for category 2,
 * sub-category 0.
 */
#include "game/menus/items/UseItemToBoxSelectContent.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"

ENGINE_REGISTER(UseItemToBoxSelectContent) {}

namespace {
constexpr int kConsumableCategory = 2;
}

std::vector<int> UseItemToBoxSelectContent::ListItems(ItemManeger& items) const {
    return items.GetItemListFromItemCategoryPeace(kConsumableCategory, 0);
}
