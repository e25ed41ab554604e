/*
 * Exposes the inherited level board under armour names, so templates can bind its text and
 * buttons.
 */
#include "game/menus/items/SettingArmorLevelSelectPrintBoard.h"

#include "engine/core/TypeBuilder.h"

using ArmorPlainBoard = SettingArmorLevelSelectPrintBoard;

ENGINE_REGISTER(SettingArmorLevelSelectPrintBoard) {
    // The member belongs to the base, so its pointer has the base's type and is cast to this
    // class.
    PartPaths::Register(r, static_cast<PartPaths ArmorPlainBoard::*>(&ArmorPlainBoard::parts), {"armorLevelNumTxt"});
    r.Method("ArmorLevelUpPush", &ArmorPlainBoard::ArmorLevelUpPush);
    r.Method("ArmorLevelDownPush", &ArmorPlainBoard::ArmorLevelDownPush);
}
