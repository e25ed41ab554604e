#include "game/data/ItemManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/data/SaveManeger.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

ENGINE_REGISTER(ItemManeger) {
    r.Method("ItemDataSheetInit", &ItemManeger::ItemDataSheetInit);
    r.Method("InventryDataInit", &ItemManeger::InventryDataInit);
    r.Method("InventryDataSave", &ItemManeger::InventryDataSave);
    r.Method("InventryDataLoad", &ItemManeger::InventryDataLoad);
    r.Method("GetItemIDfromitemName", &ItemManeger::GetItemIDfromitemName);
}

void ItemManeger::Awake() {
    itemAllDataSheet.clear();
    itemDataInitFlag = false;
    inventroyDictionary.clear();
    allWorldIncarnationCount.clear();
    treasureBoxOpenFlag.clear();
    rareTreasureBoxOpenFlag.clear();
    maxItem = 0;
}

void ItemManeger::Start() {
    SaveManegerGet();
    ItemDataSheetInit();
}

SaveManeger* ItemManeger::SaveManegerGet() {
    if (!saveManegerScript) {
        if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
        if (!saveManegerScript) Log::Once(engine::LogLevel::Error, "ItemManeger.SaveManeger",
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
    itemDataInitFlag = true;
}

void ItemManeger::ItemDataSheetRead(const std::string& path, const std::string& text) {
    itemAllDataSheet.clear();
    const engine::TextReader reader(path, text);
    Log::Info("総アイテム個数 ", reader.LineCount());
    std::vector<std::string_view> f;
    for (std::size_t i = 1; i < reader.LineCount(); ++i) {
        // A line feed after the last row is forgiven: no ID follows it.
        if (i + 1 == reader.LineCount() && reader.Line(i).empty()) {
            reader.Warn(i, "empty last line (the sheet should end right after its last row)");
            break;
        }
        reader.FieldsInto(i, ',', f);
        // A short row still takes its ID (the row position), so later IDs stay right.
        if (f.size() < kItemSheetColumns)
            reader.Warn(i, Log::Concat("item row has ", f.size(), " columns, needs ", kItemSheetColumns));
        const auto col = [&](std::size_t c) { return c < f.size() ? f[c] : std::string_view(); };
        const auto num = [&](std::size_t c) {
            return c < f.size() ? TextUtil::ParseInt32Or(f[c], 0, reader, i) : 0;
        };
        ItemSeetCell cell;
        cell.itemID = num(4);
        cell.category = num(5);
        cell.categorySub = num(6);
        cell.itemCount = num(7);
        cell.sheetItemCount = cell.itemCount;
        cell.itemMaxCount = num(8);
        if (!col(9).empty()) {
            const std::string p = "Prefab/UiItem/" + std::string(col(9));
            if (engine::Resources::Get().Exists(p, engine::Resources::Kind::Template)) cell.Ui3DItemObject = p;
        }
        cell.itemUseMethod = std::string(col(10));
        cell.itemName = std::string(col(11));
        cell.itemDescription = std::string(col(12));
        if (!col(13).empty()) {
            const std::string p = "Sprite/" + std::string(col(13));
            if (engine::Resources::Get().Exists(p, engine::Resources::Kind::Texture)) cell.icon2d = p;
        }
        cell.SellPrice = num(14);
        cell.BuyPrice = num(15);
        itemAllDataSheet.push_back(std::move(cell));
    }
}

int ItemManeger::GetItemIDfromitemName(std::string name) {
    for (std::size_t i = 0; i < itemAllDataSheet.size(); ++i)
        if (itemAllDataSheet[i].itemName == name) return static_cast<int>(i);
    return -1;
}

std::string ItemManeger::GetOriginalItemNameFromItemID(int id) {
    return ValidId(id) ? itemAllDataSheet[id].itemName : std::string();
}

int ItemManeger::GetItemCountFromItemID(int id) { return ValidId(id) ? itemAllDataSheet[id].itemCount : 0; }

void ItemManeger::InventryDataInit() { StartRoutine(InventryDataInitWait()); }

engine::Routine ItemManeger::InventryDataInitWait() {
    bool waited = false;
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

void ItemManeger::InventryDataSave() {
    inventroyDictionary.clear();
    for (const ItemSeetCell& cell : itemAllDataSheet) inventroyDictionary[cell.itemName] = cell.itemCount;
    if (SaveManeger* save = SaveManegerGet()) save->Store().Save(kInventoryKey, inventroyDictionary);
}

void ItemManeger::InventryDataLoad() {
    SaveManeger* save = SaveManegerGet();
    if (save && !save->Store().Exists(kInventoryKey))
        Log::Error("save key \"", kInventoryKey, "\" is missing from the save; every item starts with its sheet count");
    inventroyDictionary = save ? save->Store().Load<std::map<std::string, int>>(kInventoryKey) : std::map<std::string, int>{};
    StartRoutine(InventryDataLoadWait());
}

engine::Routine ItemManeger::InventryDataLoadWait() {
    bool waited = false;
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
        save->Store().Save(kInventoryKey, inventroyDictionary);
        if (waited) save->Store().Flush();
    }
}

void ItemManeger::InventryItemNameCheck() {
    for (auto it = inventroyDictionary.begin(); it != inventroyDictionary.end();) {
        if (GetItemIDfromitemName(it->first) == -1) {
            Log::Info("item削除名 ", it->first);
            it = inventroyDictionary.erase(it);
        } else {
            ++it;
        }
    }
}

int ItemManeger::GetWorldIncarnationCount(int worldNumber) {
    auto it = allWorldIncarnationCount.find(std::to_string(worldNumber));
    if (it == allWorldIncarnationCount.end()) {
        Log::Once(engine::LogLevel::Warning, "ItemManeger.Incarnation." + std::to_string(worldNumber),
                  Log::Concat("no regeneration count for world ", worldNumber, "; using 1"));
        return 1;
    }
    return it->second;
}

void ItemManeger::WorldIncarnationCountPlus(int worldNumber) {
    auto [it, added] = allWorldIncarnationCount.try_emplace(std::to_string(worldNumber), 1);
    it->second += 1;
    Log::Info("再生回数 ", it->second);
}
