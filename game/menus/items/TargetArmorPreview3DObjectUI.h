#pragma once
// The armour twin of the workshop target preview (its remembered index is the
// base's oldTargetWeaponPreviewNumberNow, here the armour index).
#include "game/menus/items/TargetWeaponPreview3DObjectUI.h"

class TargetArmorPreview3DObjectUI : public TargetWeaponPreview3DObjectUI {
protected:
    bool ArmourKind() const override { return true; }
};
