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
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/TextReader.h"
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

    // Treasure tables: the fixed table (a box's item list), the drop table (eight
    // slots with a chance each) and the random table (one item by cumulative chance).
    static constexpr const char* kTreasureTablePath = "text/HeroineItemDataSheet - TreasureBoxItemTableAll";
    static constexpr const char* kTreasureBossTablePath = "text/HeroineItemDataSheet - TreasureBoxItemBossTableAll";
    static constexpr const char* kTreasureRandomTablePath = "text/HeroineItemDataSheet - TreasureBoxItemRandomTableAll";
    static constexpr int kTreasureSlots = 8;
    static constexpr int kTreasureGridSlots = 10;
    static constexpr std::size_t kTreasureTableColumns = 10;
    static constexpr std::size_t kBossTableColumns = 18;
    // The SP bag: bonus SP in a reward box, never stocked.
    static constexpr int kSpBagItemID = 74;
    static constexpr int kTreasureHunterScrollID = 79;

    // One row of the drop table or of the random table.
    struct BossItemCell {
        std::array<std::string, kTreasureSlots> itemName;
        std::array<float, kTreasureSlots> probability{};
        float getSP = 0;
        BossItemCell() = default;
        BossItemCell(const std::array<std::string, kTreasureSlots>& names,
                     const std::array<float, kTreasureSlots>& chances, float sp)
            : itemName(names), probability(chances), getSP(sp) {}
    };
    // One row of the fixed table: item IDs of slots 0..9 (-1 for a name that is
    // no item; 8 and 9 stay 0), and its SP value.
    struct TreasureTableRow {
        std::array<int, kTreasureGridSlots> slots{};
        float sp = 0;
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
    // Reward rolls. The tables are sized by the rows their sheets hold.
    std::vector<TreasureTableRow> itemDataTableAllBuffer;
    std::vector<float> treasureBoxSpValue;
    int maxTreasureTable = 0;
    std::vector<BossItemCell> TreasureBoxItemBossTableAll;
    std::vector<BossItemCell> TreasureBoxItemRandomTableAll;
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
    // Stock has no bound (callers test the capacity); a use stops at an empty stock.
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

    // --- Treasure tables and reward rolls ---------------------------------------------
    void ItemDataTableAllinit();
    // Parse only (the game, the data checker and the fuzzer read the same way).
    // Short rows and bad numbers are warned on `reader` and read as "none" / 0.
    static std::vector<BossItemCell> ReadBossItemTable(const engine::TextReader& reader);
    std::vector<TreasureTableRow> ReadTreasureTable(const engine::TextReader& reader);
    std::vector<int> GetItemDataTable(int row);
    std::vector<int> GetItemDataTableCheckOut();
    std::vector<int> GetItemDataTableNew(int row);
    float GetSpValue(int row);
    int TreasureBoxItemRandomTableGet(int row);
    int EquipItemGradeChoiceGet(const std::vector<std::string_view>& parts);
    int GetItemListFromBossTreasureBoxItemSet(int row, bool boost);
    int GetItemListFromBossTreasureBoxItemSetBossOly(int row, bool boost);
    void BossResultItemPlus();
    std::vector<int> GetItemListFromBossTreasureBoxItem() { return tblData; }
    int SetItemListFromBossTreasureBoxItem();
    void CalcResultBonusSPGet();
    void BossResultSelectItemAllGet();
    void GetItemPreviewChangeSliderValue(float value);
    void treasureOpenInformationSet(int boxID);
    void RareTreasureOpenInformationSet(int boxID);
    bool RareTreasureOpenCheckGet(int boxID);
    bool treasureOpenInformationGet(int boxID);
    void treasureOpenInformationInit() { treasureBoxOpenFlag.clear(); }

    // --- Item use by name ------------------------------------------------------------------
    void ItemUseCallMethod(int id);
    std::string ItemUseCallMethodCheck(int id);
    void RecoverHPcalc(float ratio);
    void RecoverHPcalcChk();
    void SpecialItemLifeForcechk(float value);
    void SpecialItemAtkchk(float value);
    void SpecialItemSpGetchk(float value);
    void specialItemUseEffectSet(int number, float size);
    void SpecialItemEffectAllReset();
    void specialItemUseEffectObjReset();
    void ItemUseEffect();
    void PauseItemUseEffect();
    void noneChk() {}
    void none() {}
    void HPPotionLv1() { RecoverHPcalc(0.25f); }
    void HPPotionLv2() { RecoverHPcalc(0.5f); }
    void HPPotionLv3() { RecoverHPcalc(0.75f); }
    void HPPotionLv1Chk() { RecoverHPcalcChk(); }
    void HPPotionLv2Chk() { RecoverHPcalcChk(); }
    void HPPotionLv3Chk() { RecoverHPcalcChk(); }
    void ContinueItemLv1Use() { ContinueStrengthSet(0.25); }
    void ContinueItemLv2Use() { ContinueStrengthSet(0.5); }
    void ContinueItemLv3Use() { ContinueStrengthSet(1.0); }
    void SpecialItemLifeForceLv1() { SpecialItemLifeForceSet(2, 2.2f); }
    void SpecialItemLifeForceLv2() { SpecialItemLifeForceSet(3, 3.5f); }
    void SpecialItemLifeForceLv3() { SpecialItemLifeForceSet(4, 4.5f); }
    void SpecialItemLifeForceLv1Chk() { SpecialItemLifeForcechk(2); }
    void SpecialItemLifeForceLv2Chk() { SpecialItemLifeForcechk(3); }
    void SpecialItemLifeForceLv3Chk() { SpecialItemLifeForcechk(4); }
    void SpecialItemAtkLv1() { SpecialItemAtkSet(2, 2.2f); }
    void SpecialItemAtkLv2() { SpecialItemAtkSet(3, 3.5f); }
    void SpecialItemAtkLv3() { SpecialItemAtkSet(4, 4.5f); }
    void SpecialItemAtkLv1Chk() { SpecialItemAtkchk(2); }
    void SpecialItemAtkLv2Chk() { SpecialItemAtkchk(3); }
    void SpecialItemAtkLv3Chk() { SpecialItemAtkchk(4); }
    void SpecialItemSpGetLv1() { SpecialItemSpGetSet(2, 2.2f); }
    void SpecialItemSpGetLv2() { SpecialItemSpGetSet(3, 3.5f); }
    void SpecialItemSpGetLv3() { SpecialItemSpGetSet(4, 4.5f); }
    void SpecialItemSpGetLv1Chk() { SpecialItemSpGetchk(2); }
    void SpecialItemSpGetLv2Chk() { SpecialItemSpGetchk(3); }
    void SpecialItemSpGetLv3Chk() { SpecialItemSpGetchk(4); }
    void TreasureHunterScrollUse();
    void TreasureHunterScrollUseChk();

    int GetWorldIncarnationCount(int worldNumber);
    void WorldIncarnationCountPlus(int worldNumber);

private:
    engine::Routine InventryDataInitWait();
    // The slot's item as the treasure box roll picks it; -1 when it names no item.
    int SlotItemGet(const std::string& slotText);
    // A row of a table, or null after a warning naming the caller.
    const BossItemCell* BossRow(const std::vector<BossItemCell>& table, int row, const char* what);
    void BossRollSlots(int row, bool boost, bool grant);
    void EquipmentGrant(int id);
    controller* Heroine();
    void ContinueStrengthSet(double ratio);
    void SpecialItemLifeForceSet(float value, float size);
    void SpecialItemAtkSet(float value, float size);
    void SpecialItemSpGetSet(float value, float size);
    void SpecialItemRefuseIfAtLeast(float current, float value);
    engine::Routine InventryDataLoadWait();
    SaveManeger* SaveManegerGet();
    void FindManagers();
    bool ValidId(int id) const { return id >= 0 && id < static_cast<int>(itemAllDataSheet.size()); }
    // The row of a valid ID, else null after one log line naming the caller.
    ItemSeetCell* Row(int id, const char* what);
    std::string Translate(const std::string& jp);
};
