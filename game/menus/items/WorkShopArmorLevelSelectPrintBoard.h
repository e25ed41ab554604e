#pragma once
// The level board of the armour workshop: the weapon board's rules on the
// equipped armour, with its own shortage lines.
#include "game/menus/items/WorkShopWeaponLevelSelectPrintBoard.h"

class WorkShopArmorLevelSelectPrintBoard : public WorkShopWeaponLevelSelectPrintBoard {
public:
    WorkShopArmorLevelSelectPrintBoard() { weapon_ = false; }

    void ArmorLevelUpPush() { WeaponLevelUpPush(); }
    void ArmorLevelDownPush() { WeaponLevelDownPush(); }
    void ArmorLevelParameterInit() { WeaponLevelParameterInit(); }
};
