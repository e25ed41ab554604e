/*
 * Supplies the list's items by asking ItemManeger for the category pair that GameMaster defines
 * for continue items.
 */
#include "game/flow/ContinueItemSelectContent.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(ContinueItemSelectContent) {}

std::vector<int> ContinueItemSelectContent::ListItems(ItemManeger& items) const {
    return items.GetItemListFromItemCategory(GameMaster::kContinueItemCategory, GameMaster::kContinueItemSubCategory);
}
