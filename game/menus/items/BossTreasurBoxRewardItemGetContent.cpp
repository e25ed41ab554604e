/*
 * Fills the rows from the same rolled list the chest drops from, without its limit of eight.
 */
#include "game/menus/items/BossTreasurBoxRewardItemGetContent.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"

ENGINE_REGISTER(BossTreasurBoxRewardItemGetContent) {}

std::vector<int> BossTreasurBoxRewardItemGetContent::ListItems(ItemManeger& items) const {
    return items.GetItemListFromBossTreasureBoxItem();
}
