/*
 * Loads the gear sheet into a map keyed by text and finds the row for an armour and gear item
 * pair. Read fills the map once per load; after that a lookup goes from KeyGet through
 * KeyForArmour to KeyMake, and the finished key goes to Fetch. The sheet's own key column is
 * stored as written and is not checked against the numbers KeyMake joins, so the two must match
 * character for character. A failed lookup travels as an empty key, which Fetch turns into an
 * empty record without logging again.
 */
#include "game/data/EquipGearItemTable.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"

namespace {

// "x/y/z", exactly three floats.
std::optional<engine::Vector3> ParseVector(std::string_view field) {
    // All three parts must parse: "1/0.5/2" gives (1, 0.5, 2), while "1/0.5" gives nothing, so the
    // caller drops the row instead of placing gear at a half-read pose.
    auto parts = engine::TextUtil::Split(field, '/');
    if (parts.size() != 3) return std::nullopt;
    engine::Vector3 v{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        auto f = engine::TextUtil::ParseFloat(parts[static_cast<std::size_t>(i)]);
        if (!f) return std::nullopt;
        v[i] = *f;
    }
    return v;
}

}  // namespace

std::size_t EquipGearItemTable::Read(Dictionary& table, engine::Vector3& workV3) {
    return Read(table, workV3, engine::TextReader::FromResource(kSheetPath));
}

std::size_t EquipGearItemTable::Read(Dictionary& table, engine::Vector3& workV3, const engine::TextReader& sheet) {
    using engine::TextUtil::ParseInt32;
    table.clear();
    std::vector<std::string_view> col;
    std::size_t taken = 0;
    for (std::size_t i = 1; i < sheet.LineCount(); ++i) {
        sheet.FieldsInto(i, ',', col);
        // This check must stay ahead of the parsing below, which indexes col up to 9 without
        // further tests. Extra columns are accepted and ignored.
        if (col.size() < kColumnCount) {
            sheet.Warn(
                i, engine::Log::Concat("gear row has ", col.size(), " columns, needs ", kColumnCount, "; row skipped"));
            continue;
        }
        auto id = ParseInt32(col[0]);
        auto gearType = ParseInt32(col[2]);
        auto position = ParseVector(col[4]);
        auto rotation = ParseVector(col[5]);
        auto scale = ParseVector(col[6]);
        auto option1ID = ParseInt32(col[7]);
        auto option1Level = ParseInt32(col[8]);
        // These tests ask whether a value was parsed, not whether it is non-zero, so an option ID
        // or level of 0 is accepted.
        if (!id || !gearType || !position || !rotation || !scale || !option1ID || !option1Level) {
            sheet.Warn(i, "gear row has a field that is not a number (columns 0, 2, 7, 8 integers; "
                          "4, 5, 6 three numbers joined by '/'); row skipped");
            continue;
        }
        // The key is column 1 exactly as written: "02/0/15" would be stored but not found by a
        // lookup for "2/0/15".
        std::string key(col[1]);
        if (table.count(key)) {
            sheet.Warn(i, engine::Log::Concat("gear key \"", engine::TextUtil::Escape(key),
                                              "\" repeated; the first row stays"));
            continue;
        }
        EquipGearItemData d;
        d.ID = *id;
        d.gearType = *gearType;
        d.parentObjectName = std::string(col[3]);
        d.gearSetPosition = *position;
        d.gearSetRotation = *rotation;
        d.gearSetScale = *scale;
        d.option1ID = *option1ID;
        d.option1Level = *option1Level;
        d.itemPrefabName = std::string(col[9]);
        // Set only for rows that are taken, so a sheet without a usable row leaves the caller's
        // value untouched.
        workV3 = d.gearSetScale;
        table.emplace(std::move(key), std::move(d));
        ++taken;
    }
    return taken;
}

std::string EquipGearItemTable::KeyMake(int category, int subCategory, int gearItemID) {
    // Category 2, sub-category 0 and gear item 15 give "2/0/15".
    return std::to_string(category) + "/" + std::to_string(subCategory) + "/" + std::to_string(gearItemID);
}

std::string EquipGearItemTable::KeyForArmour(ItemManeger& items, const std::string& armourName, int gearItemID) {
    int id = items.GetItemIDfromitemName(armourName);
    // The ID doubles as the row index into the item sheet, so it is range-checked at both ends
    // before use.
    if (id < 0 || id >= static_cast<int>(items.itemAllDataSheet.size())) {
        engine::Log::Once(engine::LogLevel::Warning, "gear-armour:" + armourName,
                          engine::Log::Concat("gear: armour \"", armourName,
                                              "\" is not in the item data sheet; its gear is not drawn"));
        return {};
    }
    const auto& row = items.itemAllDataSheet[static_cast<std::size_t>(id)];
    return KeyMake(row.category, row.categorySub, gearItemID);
}

std::string EquipGearItemTable::KeyGet(SaveManeger& save, int armorEquipNum, int gearItemID) {
    // The position is checked before the item manager, and both before the list is indexed below.
    if (armorEquipNum < 0 || armorEquipNum >= static_cast<int>(save.armorEquipList.size())) {
        engine::Log::Warning("gear: no armour at list position ", armorEquipNum, " (", save.armorEquipList.size(),
                             " armours); gear ", gearItemID, " is not drawn");
        return {};
    }
    ItemManeger* items = save.ItemManegerScript.Get();
    if (!items) {
        engine::Log::Once(engine::LogLevel::Error, "gear-no-items",
                          "gear: the save manager has no item manager; gear is not drawn");
        return {};
    }
    return KeyForArmour(*items, save.armorEquipList[static_cast<std::size_t>(armorEquipNum)].name, gearItemID);
}

bool EquipGearItemTable::Fetch(const Dictionary& table, const std::string& key, EquipGearItemData& gWork) {
    auto it = table.find(key);
    if (it == table.end()) {
        // Callers may reuse gWork from one gear to the next; without this reset a miss would leave
        // the previous gear's template name and pose in it.
        gWork = EquipGearItemData{};
        // An empty key was already explained by the key builder.
        if (!key.empty())
            engine::Log::Once(
                engine::LogLevel::Warning, "gear-key:" + key,
                engine::Log::Concat("gear: no row \"", key, "\" in ", kSheetPath, "; that gear is not drawn"));
        return false;
    }
    gWork = it->second;
    return true;
}
