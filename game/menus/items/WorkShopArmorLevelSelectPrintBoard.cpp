/*
 * Registers the armour names for the inherited level board logic.
 */
#include "game/menus/items/WorkShopArmorLevelSelectPrintBoard.h"

#include "engine/core/TypeBuilder.h"

using ArmorLevelBoard = WorkShopArmorLevelSelectPrintBoard;

ENGINE_REGISTER(WorkShopArmorLevelSelectPrintBoard) {
    // parts is inherited, so its member pointer has the weapon board's class type; the cast
    // converts it to this class.
    PartPaths::Register(r, static_cast<PartPaths ArmorLevelBoard::*>(&ArmorLevelBoard::parts),
                        {"armorLevelNumTxt", "armorLimitLevelNumTxt"});
    r.Method("ArmorLevelUpPush", &ArmorLevelBoard::ArmorLevelUpPush);
    r.Method("ArmorLevelDownPush", &ArmorLevelBoard::ArmorLevelDownPush);
    r.Method("ArmorLevelParameterInit", &ArmorLevelBoard::ArmorLevelParameterInit);
}
