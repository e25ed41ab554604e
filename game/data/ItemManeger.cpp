/*
 * Keeps the item table in memory and answers names, prices, stock and category lists from it;
 * crystal costs come from fixed tables. Start reads the sheet into itemAllDataSheet, and access by
 * ID then goes through Row, which filters out bad IDs. Stock changes stay in the table until
 * InventryDataSave copies them by name into inventroyDictionary and hands that map to the save
 * store; InventryDataLoad goes the other way. Loading and resetting run as routines that wait for
 * itemDataInitFlag, so either may be requested before the sheet is read.
 */
#include "game/data/ItemManeger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/data/DataSheet.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/EffectManeger.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

// The strings are the names these methods are registered under, so renaming a C++ method must
// leave its string alone unless everything that names it as text changes too.
ENGINE_REGISTER(ItemManeger) {
    r.Method("ItemDataSheetInit", &ItemManeger::ItemDataSheetInit);
    r.Method("InventryDataInit", &ItemManeger::InventryDataInit);
    r.Method("InventryDataSave", &ItemManeger::InventryDataSave);
    r.Method("InventryDataLoad", &ItemManeger::InventryDataLoad);
    r.Method("GetItemIDfromitemName", &ItemManeger::GetItemIDfromitemName);
    r.Method("GetItemNameFromItemID", &ItemManeger::GetItemNameFromItemID);
    r.Method("GetItemCountFromItemID", &ItemManeger::GetItemCountFromItemID);
    r.Method("ItemPreviewChangeSliderValue", &ItemManeger::ItemPreviewChangeSliderValue);
    r.Method("ItemDataTableAllinit", &ItemManeger::ItemDataTableAllinit);
    r.Method("GetItemDataTableCheckOut", &ItemManeger::GetItemDataTableCheckOut);
    r.Method("BossResultItemPlus", &ItemManeger::BossResultItemPlus);
    r.Method("SetItemListFromBossTreasureBoxItem", &ItemManeger::SetItemListFromBossTreasureBoxItem);
    r.Method("CalcResultBonusSPGet", &ItemManeger::CalcResultBonusSPGet);
    r.Method("BossResultSelectItemAllGet", &ItemManeger::BossResultSelectItemAllGet);
    r.Method("GetItemPreviewChangeSliderValue", &ItemManeger::GetItemPreviewChangeSliderValue);
    r.Method("treasureOpenInformationSet", &ItemManeger::treasureOpenInformationSet);
    r.Method("RareTreasureOpenInformationSet", &ItemManeger::RareTreasureOpenInformationSet);
    r.Method("RareTreasureOpenCheckGet", &ItemManeger::RareTreasureOpenCheckGet);
    r.Method("treasureOpenInformationGet", &ItemManeger::treasureOpenInformationGet);
    r.Method("treasureOpenInformationInit", &ItemManeger::treasureOpenInformationInit);
    r.Method("ItemUseCallMethod", &ItemManeger::ItemUseCallMethod);
    r.Method("ItemUseCallMethodCheck", &ItemManeger::ItemUseCallMethodCheck);
    r.Method("RecoverHPcalc", &ItemManeger::RecoverHPcalc);
    r.Method("RecoverHPcalcChk", &ItemManeger::RecoverHPcalcChk);
    r.Method("SpecialItemLifeForcechk", &ItemManeger::SpecialItemLifeForcechk);
    r.Method("SpecialItemAtkchk", &ItemManeger::SpecialItemAtkchk);
    r.Method("SpecialItemSpGetchk", &ItemManeger::SpecialItemSpGetchk);
    r.Method("SpecialItemEffectAllReset", &ItemManeger::SpecialItemEffectAllReset);
    r.Method("specialItemUseEffectObjReset", &ItemManeger::specialItemUseEffectObjReset);
    r.Method("ItemUseEffect", &ItemManeger::ItemUseEffect);
    r.Method("PauseItemUseEffect", &ItemManeger::PauseItemUseEffect);
    r.Method("none", &ItemManeger::none);
    r.Method("noneChk", &ItemManeger::noneChk);
    r.Method("HPPotionLv1", &ItemManeger::HPPotionLv1);
    r.Method("HPPotionLv2", &ItemManeger::HPPotionLv2);
    r.Method("HPPotionLv3", &ItemManeger::HPPotionLv3);
    r.Method("HPPotionLv1Chk", &ItemManeger::HPPotionLv1Chk);
    r.Method("HPPotionLv2Chk", &ItemManeger::HPPotionLv2Chk);
    r.Method("HPPotionLv3Chk", &ItemManeger::HPPotionLv3Chk);
    r.Method("ContinueItemLv1Use", &ItemManeger::ContinueItemLv1Use);
    r.Method("ContinueItemLv2Use", &ItemManeger::ContinueItemLv2Use);
    r.Method("ContinueItemLv3Use", &ItemManeger::ContinueItemLv3Use);
    r.Method("SpecialItemLifeForceLv1", &ItemManeger::SpecialItemLifeForceLv1);
    r.Method("SpecialItemLifeForceLv1Chk", &ItemManeger::SpecialItemLifeForceLv1Chk);
    r.Method("SpecialItemLifeForceLv2", &ItemManeger::SpecialItemLifeForceLv2);
    r.Method("SpecialItemLifeForceLv2Chk", &ItemManeger::SpecialItemLifeForceLv2Chk);
    r.Method("SpecialItemLifeForceLv3", &ItemManeger::SpecialItemLifeForceLv3);
    r.Method("SpecialItemLifeForceLv3Chk", &ItemManeger::SpecialItemLifeForceLv3Chk);
    r.Method("SpecialItemAtkLv1", &ItemManeger::SpecialItemAtkLv1);
    r.Method("SpecialItemAtkLv1Chk", &ItemManeger::SpecialItemAtkLv1Chk);
    r.Method("SpecialItemAtkLv2", &ItemManeger::SpecialItemAtkLv2);
    r.Method("SpecialItemAtkLv2Chk", &ItemManeger::SpecialItemAtkLv2Chk);
    r.Method("SpecialItemAtkLv3", &ItemManeger::SpecialItemAtkLv3);
    r.Method("SpecialItemAtkLv3Chk", &ItemManeger::SpecialItemAtkLv3Chk);
    r.Method("SpecialItemSpGetLv1", &ItemManeger::SpecialItemSpGetLv1);
    r.Method("SpecialItemSpGetLv1Chk", &ItemManeger::SpecialItemSpGetLv1Chk);
    r.Method("SpecialItemSpGetLv2", &ItemManeger::SpecialItemSpGetLv2);
    r.Method("SpecialItemSpGetLv2Chk", &ItemManeger::SpecialItemSpGetLv2Chk);
    r.Method("SpecialItemSpGetLv3", &ItemManeger::SpecialItemSpGetLv3);
    r.Method("SpecialItemSpGetLv3Chk", &ItemManeger::SpecialItemSpGetLv3Chk);
    r.Method("TreasureHunterScrollUse", &ItemManeger::TreasureHunterScrollUse);
    r.Method("TreasureHunterScrollUseChk", &ItemManeger::TreasureHunterScrollUseChk);
}

void ItemManeger::Awake() {
    itemAllDataSheet.clear();
    // Lowered before Start so that a load or reset requested early waits for the sheet instead of
    // walking an empty table.
    itemDataInitFlag = false;
    inventroyDictionary.clear();
    allWorldIncarnationCount.clear();
    treasureBoxOpenFlag.clear();
    rareTreasureBoxOpenFlag.clear();
    maxItem = 0;
    itemListCategory.clear();
    tblData.clear();
    getItemTblData.clear();
    rewardBonusSP = 0;
    TreasureBoxItemGetFlag = false;
    itemUseErrorMessage.clear();
    specialItemUseEffect = {"prefab/Effect/upArrowsLifeForce", "prefab/Effect/upArrowsAtk",
                            "prefab/Effect/upArrowsSpGet"};
    useItemEffectObj = "prefab/Effect/arcaneFlash_UseItem";
}

void ItemManeger::Start() {
    FindManagers();
    // The item sheet goes first: treasure table rows hold item IDs, and those come from looking
    // names up in the sheet.
    ItemDataSheetInit();
    ItemDataTableAllinit();
    for (auto& slot : specialItemUseEffectObj) slot = nullptr;
}

void ItemManeger::FindManagers() {
    const ManegerLinks links("ItemManeger");
    if (engine::GameObject* hub = links.Find("GameMaster")) {
        gameMasterObj = hub;
        gameMasterScript = hub->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
    }
    links.Link(effectManegerScript, "EffectManeger");
    links.Link(translattionManeger, "TranslattionManeger");
    links.Link(levelManegerScript, "LevelManeger");
    // The mini map manager's class is not in yet; its object is only checked for.
    links.Find("MiniMapManeger");
    SaveManegerGet();
}

// Returns a pointer into itemAllDataSheet, valid only until the sheet is read again, because that
// clears and refills the vector. The log key joins caller and ID, so SellPriceGet(-1) and
// BuyPriceGet(-1) each get a warning of their own.
ItemManeger::ItemSeetCell* ItemManeger::Row(int id, const char* what) {
    if (ValidId(id)) return &itemAllDataSheet[id];
    // Usually the -1 of a name the sheet lacks; the caller gets "not found".
    Log::Once(engine::LogLevel::Warning, Log::Concat("ItemManeger.BadId.", what, ".", id),
              Log::Concat("ItemManeger.", what, ": item ID ", id, " is not in the item table (",
                          itemAllDataSheet.size(), " rows); ignored"));
    return nullptr;
}

std::string ItemManeger::Translate(const std::string& jp) { return ManegerLinks::Translate(translattionManeger, jp); }

// Searches only while the cached reference is empty, so a SaveManeger that appears after Start is
// still picked up by the next call. The result can be null, and callers test it before touching
// the store.
SaveManeger* ItemManeger::SaveManegerGet() {
    if (!saveManegerScript) {
        if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
        if (!saveManegerScript)
            Log::Once(engine::LogLevel::Error, "ItemManeger.SaveManeger",
                      "ItemManeger: no object \"SaveManeger\" with a SaveManeger; the inventory is not saved");
    }
    return saveManegerScript.Get();
}

void ItemManeger::ItemDataSheetInit() {
    itemDataInitFlag = false;
    itemAllDataSheet.clear();
    auto text = engine::Resources::Get().LoadText(kItemSheetPath);
    if (!text) {
        // Without the sheet there are no items; the save still loads and writes.
        Log::Error("ItemManeger: the item data sheet \"", kItemSheetPath, "\" is missing; no items");
    } else {
        ItemDataSheetRead(kItemSheetPath, *text);
    }
    // Raised even when the sheet is missing, since the waiting routines loop until it is true and
    // would otherwise never end.
    itemDataInitFlag = true;
}

void ItemManeger::ItemDataSheetRead(const std::string& path, const std::string& text) {
    itemAllDataSheet.clear();
    const engine::TextReader reader(path, text);
    Log::Info("総アイテム個数 ", reader.LineCount());
    DataSheet::ForEachRow(reader, [&](std::size_t i, const std::vector<std::string_view>& f) {
        // A short row still takes its ID (the row position), so later IDs stay right.
        if (f.size() < kItemSheetColumns)
            reader.Warn(i, Log::Concat("item row has ", f.size(), " columns, needs ", kItemSheetColumns));
        // Both helpers check the index because a short row is still parsed: one with 12 columns
        // gets an empty description and prices of 0 rather than being read past its end. Column 15
        // is the last one used, which is why kItemSheetColumns is 16.
        const auto col = [&](std::size_t c) { return c < f.size() ? f[c] : std::string_view(); };
        const auto num = [&](std::size_t c) { return c < f.size() ? TextUtil::ParseInt32Or(f[c], 0, reader, i) : 0; };
        ItemSeetCell cell;
        cell.itemID = num(4);
        cell.category = num(5);
        cell.categorySub = num(6);
        cell.itemCount = num(7);
        // Copied now because itemCount is overwritten by loads, stocking and use, while
        // InventryDataInitWait needs the original number.
        cell.sheetItemCount = cell.itemCount;
        cell.itemMaxCount = num(8);
        // The path is kept only if the template exists, so a wrong sheet entry reads like an item
        // without a preview. The icon below follows the same rule.
        if (!col(9).empty()) {
            const std::string p = engine::StrCat("Prefab/UiItem/", col(9));
            if (engine::Resources::Get().Exists(p, engine::Resources::Kind::Template)) cell.Ui3DItemObject = p;
        }
        cell.itemUseMethod = std::string(col(10));
        cell.itemName = std::string(col(11));
        cell.itemDescription = std::string(col(12));
        if (!col(13).empty()) {
            const std::string p = engine::StrCat("Sprite/", col(13));
            if (engine::Resources::Get().Exists(p, engine::Resources::Kind::Texture)) cell.icon2d = p;
        }
        cell.SellPrice = num(14);
        cell.BuyPrice = num(15);
        itemAllDataSheet.push_back(std::move(cell));
    });
}

// Linear scan over the untranslated sheet names, where the first match wins. Names have to be
// unique: a second row with the same name cannot be reached from here and would share one entry in
// the saved inventory.
int ItemManeger::GetItemIDfromitemName(std::string name) {
    for (std::size_t i = 0; i < itemAllDataSheet.size(); ++i)
        if (itemAllDataSheet[i].itemName == name) return static_cast<int>(i);
    return -1;
}

std::string ItemManeger::GetItemNameFromItemID(int id) {
    const ItemSeetCell* c = Row(id, "GetItemNameFromItemID");
    return c ? Translate(c->itemName) : std::string();
}

std::string ItemManeger::GetItemDescriptionFromItemID(int id) {
    const ItemSeetCell* c = Row(id, "GetItemDescriptionFromItemID");
    return c ? Translate(c->itemDescription) : std::string();
}

// Skips the translation, so the answer does not depend on the language and matches the keys of
// inventroyDictionary.
std::string ItemManeger::GetOriginalItemNameFromItemID(int id) {
    const ItemSeetCell* c = Row(id, "GetOriginalItemNameFromItemID");
    return c ? c->itemName : std::string();
}

// An unknown item counts as out of stock.
int ItemManeger::GetItemCountFromItemID(int id) {
    const ItemSeetCell* c = Row(id, "GetItemCountFromItemID");
    return c ? c->itemCount : 0;
}

int ItemManeger::GetItemMaxCountFromItemID(int id) {
    const ItemSeetCell* c = Row(id, "GetItemMaxCountFromItemID");
    return c ? c->itemMaxCount : 0;
}

// -1 for a bad ID: no category of the game, so category tests (equipment = 5) fail.
int ItemManeger::GetItemmainCategoryFromItemID(int id) {
    const ItemSeetCell* c = Row(id, "GetItemmainCategoryFromItemID");
    return c ? c->category : -1;
}

int ItemManeger::GetItemmainSubCategoryFromItemID(int id) {
    const ItemSeetCell* c = Row(id, "GetItemmainSubCategoryFromItemID");
    return c ? c->categorySub : -1;
}

std::string ItemManeger::Item2dIconGet(int id) {
    const ItemSeetCell* c = Row(id, "Item2dIconGet");
    return c ? c->icon2d : std::string();
}

std::string ItemManeger::GetPreviewItemObject(int id) {
    const ItemSeetCell* c = Row(id, "GetPreviewItemObject");
    return c ? c->Ui3DItemObject : std::string();
}

int ItemManeger::SellPriceGet(int id) {
    const ItemSeetCell* c = Row(id, "SellPriceGet");
    return c ? c->SellPrice : 0;
}

int ItemManeger::BuyPriceGet(int id) {
    const ItemSeetCell* c = Row(id, "BuyPriceGet");
    return c ? c->BuyPrice : 0;
}

// The limit itself is allowed: with a maximum of 99 and 95 held, a count of 4 fits (99 >= 99) and
// 5 does not (99 >= 100). Nothing is reserved; the units are added by a separate ItemStock call.
bool ItemManeger::MaxItemCapacityCheck(int id, int count) {
    const ItemSeetCell* c = Row(id, "MaxItemCapacityCheck");
    // Compared in 64 bits so a huge count cannot wrap into "fits".
    return c && static_cast<int64_t>(c->itemMaxCount) >= static_cast<int64_t>(c->itemCount) + count;
}

void ItemManeger::ItemStock(int id, int count) {
    if (ItemSeetCell* c = Row(id, "ItemStock")) c->itemCount += count;
}

void ItemManeger::ItemUse(int id, int count) {
    ItemSeetCell* c = Row(id, "ItemUse");
    if (!c) return;
    // A use never leaves a negative stock (a double tap, a caller that did not
    // test the stock); a negative count gives units back.
    const int64_t left = static_cast<int64_t>(c->itemCount) - count;
    // With 2 in stock and a count of 3, left is -1: the stock drops to 0, and the caller learns of
    // the shortage only through the log.
    if (left < 0) {
        Log::Warning("ItemManeger.ItemUse: ", count, " of item ", id, " used with ", c->itemCount,
                     " in stock; the stock stays at 0");
        c->itemCount = 0;
        return;
    }
    // Only a negative count can push left above the int range. 5 in stock with a count of -3 gives
    // 8; a result beyond INT32_MAX is capped so the cast cannot change its value.
    c->itemCount = left > INT32_MAX ? INT32_MAX : static_cast<int>(left);
}

// Sets the count as given, with no check against the maximum or zero.
void ItemManeger::ItemCountRewrite(int id, int count) {
    if (ItemSeetCell* c = Row(id, "ItemCountRewrite")) c->itemCount = count;
}

// Lists items in ascending ID order and leaves out rows with a count of 0. The result also stays
// in itemListCategory, which ItemPreviewChangeSliderValue indexes, so the next list call of
// whatever kind changes what the slider picks from. maxItem is a separate value and is not updated
// here.
std::vector<int> ItemManeger::GetItemListFromItemCategoryPeace(int mainCategory, int subCategory) {
    itemListCategory.clear();
    for (std::size_t i = 0; i < itemAllDataSheet.size(); ++i) {
        const ItemSeetCell& c = itemAllDataSheet[i];
        if (c.category == mainCategory && c.categorySub == subCategory && c.itemCount != 0)
            itemListCategory.push_back(static_cast<int>(i));
    }
    return itemListCategory;
}

// Unlike GetItemListFromItemCategoryPeace, this keeps rows with no stock.
std::vector<int> ItemManeger::GetItemListFromItemCategory(int mainCategory, int subCategory) {
    itemListCategory.clear();
    for (std::size_t i = 0; i < itemAllDataSheet.size(); ++i) {
        const ItemSeetCell& c = itemAllDataSheet[i];
        if (c.category == mainCategory && c.categorySub == subCategory) itemListCategory.push_back(static_cast<int>(i));
    }
    return itemListCategory;
}

std::vector<int> ItemManeger::GetItemListFromItemMainCategoryPeace(int mainCategory) {
    itemListCategory.clear();
    for (std::size_t i = 0; i < itemAllDataSheet.size(); ++i) {
        const ItemSeetCell& c = itemAllDataSheet[i];
        if (c.category == mainCategory && c.itemCount != 0) itemListCategory.push_back(static_cast<int>(i));
    }
    return itemListCategory;
}

// Maps a slider value of 0 to 1 onto the list back to front, so 1 picks the first entry and 0 the
// last. With maxItem 4 the step is 0.25: a value of 0.6 gives k = 2 and j = 1, the second entry.
void ItemManeger::ItemPreviewChangeSliderValue(float value) {
    const int m = maxItem;
    if (m <= 0) return;  // an empty list has no entry to pick
    const float step = 1.0f / static_cast<float>(m);
    const int k = static_cast<int>(value / step);
    // At value 1 the division can give k = m, one step too many; the min pulls it back to m - 1 so
    // that j becomes 0 rather than -1.
    const int j = m - 1 - std::min(k, m - 1);
    // j can lie beyond a list shorter than maxItem, and a negative value can also land past the
    // end; the previous pick then stays.
    if (j < 0 || j >= static_cast<int>(itemListCategory.size())) return;
    if (GameMaster* hub = gameMasterScript.Get()) hub->itemPreviewNumberNow = itemListCategory[j];
}

// Weapon grade 2 with crystal grade 1 gives 5. Entries for a crystal grade above the weapon grade
// are 0 in the table, the same answer a bad grade gets, so only the log separates the two.
int ItemManeger::needWeaponCrystalGet(int weaponGrade, int crystalGrade) {
    if (weaponGrade < 0 || weaponGrade >= kCrystalGrades || crystalGrade < 0 || crystalGrade >= kCrystalGrades) {
        Log::Warning("ItemManeger.needWeaponCrystalGet: grade ", weaponGrade, "/", crystalGrade, " outside 0..4; 0");
        return 0;
    }
    return needWeaponCrystalTable[weaponGrade][crystalGrade];
}

// The 0..4 in the message is written out by hand and has to follow kCrystalGrades if that changes.
int ItemManeger::needWeaponGradeCrystalGet(int grade) {
    if (grade < 0 || grade >= kCrystalGrades) {
        Log::Warning("ItemManeger.needWeaponGradeCrystalGet: grade ", grade, " outside 0..4; 0");
        return 0;
    }
    return needWeaponCrystalTableBase[grade];
}

std::string ItemManeger::WeaponCrystalThumnailGet(int grade) {
    return grade >= 0 && grade < kCrystalGrades ? WeaponCrystalThumnail[grade] : std::string();
}

std::string ItemManeger::ArmorCrystalThumnailGet(int grade) {
    return grade >= 0 && grade < kCrystalGrades ? ArmorCrystalThumnail[grade] : std::string();
}

void ItemManeger::InventryDataInit() { StartRoutine(InventryDataInitWait()); }

engine::Routine ItemManeger::InventryDataInitWait() {
    bool waited = false;
    // Without this wait the loop below could find no rows, and an empty inventory would be stored.
    // waited records that at least one frame passed, which decides about the flush at the end.
    while (!itemDataInitFlag) {
        waited = true;
        co_await engine::NextFrame();
    }
    // A progress reset from the menus must give back the sheet's counts, not
    // keep what the player held.
    inventroyDictionary.clear();
    for (ItemSeetCell& cell : itemAllDataSheet) {
        cell.itemCount = cell.sheetItemCount;
        inventroyDictionary[cell.itemName] = cell.itemCount;
    }
    if (SaveManeger* save = SaveManegerGet()) {
        save->Store().Save(kInventoryKey, inventroyDictionary);
        // Written after the new game's own flush: commit it now so it is not
        // left pending until the next full write.
        if (waited) save->Store().Flush();
    }
}

// Rebuilds the map from the table, the side that ItemStock and ItemUse change, so direct edits to
// the map are discarded. It does not flush; the commit is left to whoever flushes the store.
void ItemManeger::InventryDataSave() {
    inventroyDictionary.clear();
    for (const ItemSeetCell& cell : itemAllDataSheet) inventroyDictionary[cell.itemName] = cell.itemCount;
    if (SaveManeger* save = SaveManegerGet()) save->Store().Save(kInventoryKey, inventroyDictionary);
}

// The saved map is read at once, but the counts reach the table only in InventryDataLoadWait,
// possibly frames later. Without a SaveManeger the map is empty and each row keeps the count it
// already has.
void ItemManeger::InventryDataLoad() {
    SaveManeger* save = SaveManegerGet();
    if (save && !save->Store().Exists(kInventoryKey))
        Log::Error("save key \"", kInventoryKey, "\" is missing from the save; every item starts with its sheet count");
    inventroyDictionary =
        save ? save->Store().Load<std::map<std::string, int>>(kInventoryKey) : std::map<std::string, int>{};
    StartRoutine(InventryDataLoadWait());
}

// Merges the save and the sheet. A save of potion 3 and old key 1, against a sheet with potion and
// scroll (count 2), ends as potion 3 and scroll 2: the scroll is added from the table, and the old
// key is dropped by InventryItemNameCheck.
engine::Routine ItemManeger::InventryDataLoadWait() {
    bool waited = false;
    // The name check further down would erase the whole map if it ran before the table was filled.
    while (!itemDataInitFlag) {
        waited = true;
        co_await engine::NextFrame();
    }
    for (ItemSeetCell& cell : itemAllDataSheet) {
        auto it = inventroyDictionary.find(cell.itemName);
        if (it != inventroyDictionary.end()) {
            cell.itemCount = it->second;
        } else {
            Log::Info("new item! ", cell.itemName);
            inventroyDictionary[cell.itemName] = cell.itemCount;
        }
    }
    InventryItemNameCheck();
    if (SaveManeger* save = SaveManegerGet()) {
        // Stored back so that the save holds the merged map, with added items and without dropped
        // ones.
        save->Store().Save(kInventoryKey, inventroyDictionary);
        if (waited) save->Store().Flush();
    }
}

// An item renamed in the sheet counts as removed here: its old entry goes, and the saved count
// with it.
void ItemManeger::InventryItemNameCheck() {
    for (auto it = inventroyDictionary.begin(); it != inventroyDictionary.end();) {
        if (GetItemIDfromitemName(it->first) == -1) {
            Log::Info("item削除名 ", it->first);
            // erase returns the next entry, so only the other branch increments; advancing the
            // erased iterator would be undefined.
            it = inventroyDictionary.erase(it);
        } else {
            ++it;
        }
    }
}

// Uses find rather than operator[], so asking about an unknown world does not create an entry. The
// key is the number as text: world 3 is "3".
int ItemManeger::GetWorldIncarnationCount(int worldNumber) {
    auto it = allWorldIncarnationCount.find(std::to_string(worldNumber));
    if (it == allWorldIncarnationCount.end()) {
        Log::Once(engine::LogLevel::Warning, engine::StrCat("ItemManeger.Incarnation.", std::to_string(worldNumber)),
                  Log::Concat("no regeneration count for world ", worldNumber, "; using 1"));
        return 1;
    }
    return it->second;
}

// A world without an entry starts from 1, matching what GetWorldIncarnationCount reports for it,
// so the first call leaves 2. try_emplace keeps an existing count, which is then raised by one.
void ItemManeger::WorldIncarnationCountPlus(int worldNumber) {
    auto [it, added] = allWorldIncarnationCount.try_emplace(std::to_string(worldNumber), 1);
    it->second += 1;
    Log::Info("再生回数 ", it->second);
}
