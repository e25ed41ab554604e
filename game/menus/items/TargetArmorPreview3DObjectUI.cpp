/*
 * Registers the armour preview on top of the base's fields and methods.
 */
#include "game/menus/items/TargetArmorPreview3DObjectUI.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(TargetArmorPreview3DObjectUI) { r.Base<TargetWeaponPreview3DObjectUI>(); }
