#pragma once
// How one gear item hangs on the heroine for one armour: the model's child it
// is parented to, its local pose and the template that draws it. One row of the
// gear sheet; the save manager keeps the table and names this type as
// `SaveManeger::EquipGearItemData`.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

struct EquipGearItemData {
    int32_t ID = 0;
    // Never filled from the sheet: the item sheet owns gear names.
    std::string name;
    int32_t gearType = 0;
    std::string parentObjectName;
    engine::Vector3 gearSetPosition{0, 0, 0};
    // Euler angles in degrees.
    engine::Vector3 gearSetRotation{0, 0, 0};
    engine::Vector3 gearSetScale{0, 0, 0};
    int32_t option1ID = 0;
    int32_t option1Level = 0;
    // Drawn from "Prefab/GearItemPrefab/" + this name; empty when the table has no row.
    std::string itemPrefabName;

    friend bool operator==(const EquipGearItemData&, const EquipGearItemData&) = default;
};
