/*
 * Registers the armour board with the weapon board as its base; only the ArmourKind override
 * changes its behaviour.
 */
#include "game/menus/items/WorkshopSynthesisArmorCrystallizationErrorMessage.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(WorkshopSynthesisArmorCrystallizationErrorMessage) {
    r.Base<WorkshopSynthesisWeaponCrystallizationErrorMessage>();
}
