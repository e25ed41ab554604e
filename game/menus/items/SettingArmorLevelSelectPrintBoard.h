#pragma once
// The armour twin of the plain level board.
#include "game/menus/items/SettingWeaponLevelSelectPrintBoard.h"

class SettingArmorLevelSelectPrintBoard : public SettingWeaponLevelSelectPrintBoard {
public:
    SettingArmorLevelSelectPrintBoard() { weapon_ = false; }

    void ArmorLevelUpPush() { WeaponLevelUpPush(); }
    void ArmorLevelDownPush() { WeaponLevelDownPush(); }
};
