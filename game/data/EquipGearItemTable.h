#pragma once
// The gear sheet and the lookups behind the save manager's gear operations: where
// each gear item hangs on the heroine, per armour item category and gear item.
// The table itself is the save manager's `equipGearItemInitDataDictionary`;
// these helpers read it, build its keys and fetch its rows.
//
// Keys are "<armour category>/<armour sub-category>/<gear item ID>", the two
// categories taken from the armour's row of the item data sheet.
#include <cstddef>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "game/data/EquipGearItemData.h"

namespace engine {
class TextReader;
}
class ItemManeger;
class SaveManeger;

class EquipGearItemTable {
public:
    using Dictionary = std::map<std::string, EquipGearItemData>;

    static constexpr const char* kSheetPath = "Text/HeroineItemDataSheet - GearEquipItemInitialDataAll";
    static constexpr const char* kTemplateFolder = "Prefab/GearItemPrefab/";
    static constexpr std::size_t kColumnCount = 10;

    // Empties `table` and fills it from the gear sheet resource. `workV3` is left
    // holding the scale of the last row read. Returns the number of rows taken.
    static std::size_t Read(Dictionary& table, engine::Vector3& workV3);
    // The same from a sheet already loaded (tests, the data checker). The first
    // line is the header; every further line is a row. A short row, a field that
    // does not parse or a repeated key is logged with its line and skipped, so one
    // bad row costs only that gear.
    static std::size_t Read(Dictionary& table, engine::Vector3& workV3, const engine::TextReader& sheet);

    static std::string KeyMake(int category, int subCategory, int gearItemID);
    // The key for item-sheet armour `armourName` wearing `gearItemID`; "" (logged)
    // when the item sheet has no row of that name.
    static std::string KeyForArmour(ItemManeger& items, const std::string& armourName, int gearItemID);
    // The key for armour list entry `armorEquipNum` of the save manager; "" (logged)
    // when the entry or the item manager is missing.
    static std::string KeyGet(SaveManeger& save, int armorEquipNum, int gearItemID);

    // Copies the row under `key` into `gWork`. A key the table lacks gives an empty
    // record (no parent, no template) and one log line per key: the dresser skips a
    // gear whose template name is empty.
    static bool Fetch(const Dictionary& table, const std::string& key, EquipGearItemData& gWork);
};
