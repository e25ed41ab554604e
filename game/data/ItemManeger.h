#pragma once
// The item table and the inventory, on the object "ItemManeger". An item's ID is
// its row position in the item data sheet; its Japanese name is the key of the
// saved inventory.
//
// IDs come from name lookups that answer -1 for an unknown name, so every
// operation taking an ID checks it: a bad ID logs once and reads as an empty
// row (count 0, no name), and a change to it is dropped.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class BlackBoard;
class EffectManeger;
class GameMaster;
class LevelManeger;
class MiniMapManeger;
class SaveManeger;
class TranslattionManeger;
class controller;

class ItemManeger : public engine::Component {
public:
    static constexpr const char* kItemSheetPath = "text/HeroineItemDataSheet - ItemData";
    static constexpr const char* kInventoryKey = "InventroySaveData";
    static constexpr std::size_t kItemSheetColumns = 16;

    // One row of the item data sheet, held by value.
    struct ItemSeetCell {
        int itemID = 0;  // the sheet's ID column; lookups use the row position
        int category = 0;
        int categorySub = 0;
        int itemCount = 0;  // held by the player
        int itemMaxCount = 0;
        std::string Ui3DItemObject;  // template path "Prefab/UiItem/" + column, "" when missing
        std::string itemUseMethod;
        std::string itemName;
        std::string itemDescription;
        std::string icon2d;  // sprite path "Sprite/" + column, "" when missing
        int SellPrice = 0;
        int BuyPrice = 0;
        // The sheet's count: what a new game (and a progress reset) gives back.
        int sheetItemCount = 0;
    };

    static constexpr int kCrystalGrades = 5;
    static constexpr int kSpecialItemEffects = 3;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<MiniMapManeger> miniMapManeger;
    engine::Ref<controller> playerObjectNowScript;

    std::vector<ItemSeetCell> itemAllDataSheet;
    bool itemDataInitFlag = false;
    std::map<std::string, int> inventroyDictionary;
    // Regeneration count per world, keyed by the world number in decimal.
    std::map<std::string, int> allWorldIncarnationCount;
    std::map<std::string, int> treasureBoxOpenFlag;
    std::map<std::string, bool> rareTreasureBoxOpenFlag;
    int maxItem = 0;
    std::vector<int> itemListCategory;
    // Row = weapon grade, column = crystal grade.
    std::array<std::array<int, kCrystalGrades>, kCrystalGrades> needWeaponCrystalTable{{
        {1, 0, 0, 0, 0},
        {4, 1, 0, 0, 0},
        {20, 5, 1, 0, 0},
        {120, 30, 6, 1, 0},
        {960, 240, 48, 8, 1},
    }};
    std::array<int, kCrystalGrades> needWeaponCrystalTableBase{{2, 4, 6, 10, 20}};
    // Sprites are texture resource paths until the render module has sprites (set on the scene object).
    std::array<std::string, kCrystalGrades> WeaponCrystalThumnail;
    std::array<std::string, kCrystalGrades> ArmorCrystalThumnail;
    // Reward rolls.
    std::vector<int> tblData;
    std::vector<int> getItemTblData;
    int64_t rewardBonusSP = 0;
    bool TreasureBoxItemGetFlag = false;
    // Item use: effect templates (resource paths) and their live instances.
    std::array<std::string, kSpecialItemEffects> specialItemUseEffect;
    std::array<engine::Ref<engine::GameObject>, kSpecialItemEffects> specialItemUseEffectObj;
    std::string useItemEffectObj;
    std::string itemUseErrorMessage;

    void Awake() override;
    void Start() override;

    void ItemDataSheetInit();
    // Reads a sheet text; split out so tests and the data checker read exactly what the game reads.
    void ItemDataSheetRead(const std::string& path, const std::string& text);

    int GetItemIDfromitemName(std::string name);
    std::string GetItemNameFromItemID(int id);
    std::string GetItemDescriptionFromItemID(int id);
    std::string GetOriginalItemNameFromItemID(int id);
    int GetItemCountFromItemID(int id);
    int InventoryItemCheck(int id) { return GetItemCountFromItemID(id); }
    int GetItemMaxCountFromItemID(int id);
    int GetItemmainCategoryFromItemID(int id);
    int GetItemmainSubCategoryFromItemID(int id);
    std::string Item2dIconGet(int id);
    std::string GetPreviewItemObject(int id);
    int SellPriceGet(int id);
    int BuyPriceGet(int id);

    // True when `count` more units still fit under the item's maximum; false for a bad ID.
    bool MaxItemCapacityCheck(int id, int count);
    // No bounds on the count: callers test the capacity (stock) or hold the units (use).
    void ItemStock(int id, int count);
    void ItemUse(int id, int count);
    void ItemCountRewrite(int id, int count);

    // Each fills the current category list `itemListCategory` and answers a copy.
    std::vector<int> GetItemListFromItemCategoryPeace(int mainCategory, int subCategory);
    std::vector<int> GetItemListFromItemCategory(int mainCategory, int subCategory);
    std::vector<int> GetItemListFromItemMainCategoryPeace(int mainCategory);
    void ItemPreviewChangeSliderValue(float value);

    int needWeaponCrystalGet(int weaponGrade, int crystalGrade);
    int needWeaponGradeCrystalGet(int grade);
    std::string WeaponCrystalThumnailGet(int grade);
    std::string ArmorCrystalThumnailGet(int grade);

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
    void FindManagers();
    bool ValidId(int id) const { return id >= 0 && id < static_cast<int>(itemAllDataSheet.size()); }
    // The row of a valid ID, else null after one log line naming the caller.
    ItemSeetCell* Row(int id, const char* what);
    std::string Translate(const std::string& jp);
};
