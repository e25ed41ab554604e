#pragma once
// The armour twin of the crystallisation error board.
#include "game/menus/items/WorkshopSynthesisWeaponCrystallizationErrorMessage.h"

class WorkshopSynthesisArmorCrystallizationErrorMessage : public WorkshopSynthesisWeaponCrystallizationErrorMessage {
protected:
    bool ArmourKind() const override { return true; }
};
