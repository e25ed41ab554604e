#pragma once
// The item table and the inventory, on the object "ItemManeger". An item's ID is
// its row position in the item data sheet; its Japanese name is the key of the
// saved inventory.
//
// Complete here: `ItemSeetCell`, the sheet reader `ItemDataSheetInit`, the
// lookups by name and ID below, the saved inventory (`InventryDataInit`,
// `InventryDataSave`, `InventryDataLoad`, `InventryItemNameCheck`), the
// per-world regeneration count and the two opened-box records as fields.
// Still to come: category lists, stock operations and capacity checks, prices,
// crystal tables, treasure tables and reward rolls, item use by name, and the
// references to the other managers beyond the save manager.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class SaveManeger;

class ItemManeger : public engine::Component {
public:
    static constexpr const char* kItemSheetPath = "text/HeroineItemDataSheet - ItemData";
    static constexpr const char* kInventoryKey = "InventroySaveData";
    static constexpr std::size_t kItemSheetColumns = 16;

    // One row of the item data sheet, held by value.
    struct ItemSeetCell {
        int itemID = 0;             // the sheet's ID column; lookups use the row position
        int category = 0;
        int categorySub = 0;
        int itemCount = 0;          // held by the player
        int itemMaxCount = 0;
        std::string Ui3DItemObject; // template path "Prefab/UiItem/" + column, "" when missing
        std::string itemUseMethod;
        std::string itemName;
        std::string itemDescription;
        std::string icon2d;         // sprite path "Sprite/" + column, "" when missing
        int SellPrice = 0;
        int BuyPrice = 0;
        // The sheet's count: what a new game (and a progress reset) gives back.
        int sheetItemCount = 0;
    };

    engine::Ref<SaveManeger> saveManegerScript;

    std::vector<ItemSeetCell> itemAllDataSheet;
    bool itemDataInitFlag = false;
    std::map<std::string, int> inventroyDictionary;
    // Regeneration count per world, keyed by the world number in decimal.
    std::map<std::string, int> allWorldIncarnationCount;
    std::map<std::string, int> treasureBoxOpenFlag;
    std::map<std::string, bool> rareTreasureBoxOpenFlag;
    int maxItem = 0;

    void Awake() override;
    void Start() override;

    void ItemDataSheetInit();
    // Reads a sheet text; split out so tests and the data checker read exactly what the game reads.
    void ItemDataSheetRead(const std::string& path, const std::string& text);

    int GetItemIDfromitemName(std::string name);
    std::string GetOriginalItemNameFromItemID(int id);
    int GetItemCountFromItemID(int id);
    int InventoryItemCheck(int id) { return GetItemCountFromItemID(id); }

    // New game: every stock count back to the sheet's count, then stored.
    void InventryDataInit();
    void InventryDataSave();
    void InventryDataLoad();
    void InventryItemNameCheck();

    int GetWorldIncarnationCount(int worldNumber);
    void WorldIncarnationCountPlus(int worldNumber);

private:
    engine::Routine InventryDataInitWait();
    engine::Routine InventryDataLoadWait();
    SaveManeger* SaveManegerGet();
    bool ValidId(int id) const { return id >= 0 && id < static_cast<int>(itemAllDataSheet.size()); }
};
