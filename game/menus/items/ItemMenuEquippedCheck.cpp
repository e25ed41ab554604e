/*
 * Each frame asks for its part to be shown while the hub has a selection with equippedFlag set,
 * and hidden otherwise, also without a hub.
 */
#include "game/menus/items/ItemMenuEquippedCheck.h"

#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(ItemMenuEquippedCheck) {}

void ItemMenuEquippedCheck::Update() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    const bool show = hub && hub->itemPreviewNumberNow >= 0 && hub->equippedFlag;
    fader.Apply(ItemMenuCommon::Group(this), show, ItemMenuCommon::kFadeTime, true);
}
