/*
 * Shows or hides its own group by the item menu's selected tag and the hub's equipped flag.
 * TagRule runs when the tag changes and EquipRule on every Update after it, so where both apply
 * EquipRule decides.
 */
#include "game/menus/items/DispTagCheck.h"

#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(DispTagCheck) {
    r.Field("itemTag", &DispTagCheck::itemTag);
    r.Field("weaponTag", &DispTagCheck::weaponTag);
    r.Field("armorTag", &DispTagCheck::armorTag);
    r.Field("gearTag", &DispTagCheck::gearTag);
    r.Field("tagOnlyCheck", &DispTagCheck::tagOnlyCheck);
    r.Field("equipCheck", &DispTagCheck::equipCheck);
    r.Field("gearRemoveCheck", &DispTagCheck::gearRemoveCheck);
}

void DispTagCheck::Start() {
    // A value no tag has, so the first Update with a tag of 0 or more applies TagRule again.
    oldITag = -1000;
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    const int tag = hub ? hub->itemMenuSelectTag : 0;
    TagRule(tag);
    EquipRule(tag);
}

void DispTagCheck::Update() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (!hub) return;
    const int tag = hub->itemMenuSelectTag;
    if (tag >= 0 && tag != oldITag) {
        oldITag = tag;
        TagRule(tag);
    }
    EquipRule(tag);
}

void DispTagCheck::TagRule(int tag) {
    const bool show =
        (itemTag && tag == 0) || (weaponTag && tag == 1) || (armorTag && tag == 2) || (gearTag && tag == 3);
    ItemMenuCommon::Show(ItemMenuCommon::Group(this), show, 0);
}

void DispTagCheck::EquipRule(int tag) {
    if (tagOnlyCheck) return;
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    const bool equipped = hub && hub->equippedFlag;
    // With equipCheck set, tag 2 and nothing equipped, the group is hidden; with equipCheck off it
    // is shown. Tag 0 keeps TagRule's result.
    if (tag >= 1 && tag <= 3) ItemMenuCommon::Show(ItemMenuCommon::Group(this), equipCheck ? equipped : !equipped, 0);
    // Comes last so that it overrules the line above on any tag but 3.
    if (gearRemoveCheck && tag != 3) ItemMenuCommon::Show(ItemMenuCommon::Group(this), false, 0);
}
