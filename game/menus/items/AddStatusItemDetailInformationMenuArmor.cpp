/*
 * Registers the armour board's child paths and button methods for use by name. The level methods
 * come from the armour class, while the parts and the return action are inherited.
 */
#include "game/menus/items/AddStatusItemDetailInformationMenuArmor.h"

#include "engine/core/TypeBuilder.h"

using ArmorBoard = AddStatusItemDetailInformationMenuArmor;

ENGINE_REGISTER(AddStatusItemDetailInformationMenuArmor) {
    // An inherited member's pointer has the base class's type, so it is cast to the armour class
    // for registration.
    PartPaths::Register(r, static_cast<PartPaths ArmorBoard::*>(&ArmorBoard::parts),
                        {"ItemThumnail", "detailItemNameText", "detailItemDescriptionText",
                         "detailItemAddStatusDescriptionText", "detailItemLevel", "detailItemLimitLevel"});
    r.Method("ReturnButtonPush", static_cast<void (ArmorBoard::*)()>(&ArmorBoard::ReturnButtonPush));
    r.Method("ArmorLevelUpPush", &ArmorBoard::ArmorLevelUpPush);
    r.Method("ArmorLevelDownPush", &ArmorBoard::ArmorLevelDownPush);
    r.Method("ArmorLevelMaximumUpPush", &ArmorBoard::ArmorLevelMaximumUpPush);
    r.Method("ArmorLevelMinimumDownPush", &ArmorBoard::ArmorLevelMinimumDownPush);
}
