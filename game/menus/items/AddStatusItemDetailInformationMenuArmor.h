/*
 * Reuses the weapon board for armour: the constructor clears weapon_, and the armour-named methods
 * forward to the inherited weapon-named ones. A change to one of those base methods therefore
 * reaches both boards.
 */
#pragma once
// The armour twin of the add-status detail board.
#include "game/menus/items/AddstatusItemDetailInformationMenu.h"

class AddStatusItemDetailInformationMenuArmor : public AddstatusItemDetailInformationMenu {
public:
    AddStatusItemDetailInformationMenuArmor() { weapon_ = false; }

    void ArmorLevelUpPush() { WeaponLevelUpPush(); }
    void ArmorLevelDownPush() { WeaponLevelDownPush(); }
    void ArmorLevelMaximumUpPush() { WeaponLevelMaximumUpPush(); }
    void ArmorLevelMinimumDownPush() { WeaponLevelMinimumDownPush(); }
    void DetailArmorInformationInit() { DetailWeaponInformationInit(); }
    void Armor1LvDown() { Weapon1LvDown(); }
};
