// Treasure tables and reward rolls of the item manager, and the records of
// opened treasure boxes.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StrCat.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/data/DataSheet.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

namespace {

constexpr int kEquipmentCategory = 5;

// When there is no slash, find returns npos and substr keeps the whole text, so "none" and
// "none/x" both match "none" while "nonesuch" does not.
bool FirstPartIs(std::string_view text, std::string_view word) {
    const std::size_t slash = text.find('/');
    return text.substr(0, slash) == word;
}

}  // namespace

// --- Reading the sheets ------------------------------------------------------------------

std::vector<ItemManeger::BossItemCell> ItemManeger::ReadBossItemTable(const engine::TextReader& reader) {
    std::vector<BossItemCell> table;
    DataSheet::ForEachRow(reader, [&](std::size_t i, const std::vector<std::string_view>& f) {
        // A short row is only reported. It is still added below, because callers address rows by
        // index and dropping one would shift every later row.
        if (f.size() < kBossTableColumns)
            reader.Warn(i, Log::Concat("treasure row has ", f.size(), " columns, needs ", kBossTableColumns,
                                       "; the missing slots are \"none\""));
        std::array<std::string, kTreasureSlots> names;
        std::array<float, kTreasureSlots> chances{};
        for (int k = 1; k <= kTreasureSlots; ++k) {
            // Each slot takes a pair of columns, name then chance: slot 3 reads columns 5 and 6.
            // Column 0 is not read here.
            const std::size_t textCol = static_cast<std::size_t>(2 * k - 1);
            const std::size_t chanceCol = static_cast<std::size_t>(2 * k);
            // The name stays text instead of becoming an ID, because a slot may hold a
            // "random/..." or grade entry that has to be rolled anew on each draw.
            names[k - 1] = textCol < f.size() ? std::string(f[textCol]) : std::string("none");
            chances[k - 1] = chanceCol < f.size() ? TextUtil::ParseFloatOr(f[chanceCol], 0.0f, reader, i) : 0.0f;
        }
        const float sp = f.size() > 17 ? TextUtil::ParseFloatOr(f[17], 0.0f, reader, i) : 0.0f;
        table.emplace_back(names, chances, sp);
    });
    return table;
}

// Unlike the boss table, names become item IDs here, once, at load. The name lookup must therefore
// already work when this runs, or the rows are filled with "not found".
std::vector<ItemManeger::TreasureTableRow> ItemManeger::ReadTreasureTable(const engine::TextReader& reader) {
    std::vector<TreasureTableRow> rows;
    DataSheet::ForEachRow(reader, [&](std::size_t i, const std::vector<std::string_view>& f) {
        if (f.size() < kTreasureTableColumns)
            reader.Warn(i, Log::Concat("treasure row has ", f.size(), " columns, needs ", kTreasureTableColumns));
        TreasureTableRow row;
        for (int s = 0; s < kTreasureSlots; ++s) {
            const std::size_t c = static_cast<std::size_t>(s) + 1;
            // A column past the end of the row gives -1, the same value as an unknown name;
            // GetItemDataTable leaves such slots out.
            row.slots[s] = c < f.size() ? GetItemIDfromitemName(std::string(f[c])) : -1;
        }
        row.sp = f.size() > 9 ? TextUtil::ParseFloatOr(f[9], 0.0f, reader, i) : 0.0f;
        rows.push_back(row);
    });
    return rows;
}

void ItemManeger::ItemDataTableAllinit() {
    // A table that fails to load is logged and its reader is still returned, so one absent sheet
    // does not stop the other two from being read.
    const auto load = [](const char* path) {
        engine::TextReader reader = engine::TextReader::FromResource(path);
        if (!reader.Loaded()) Log::Error("ItemManeger: the treasure table \"", path, "\" is missing; it is empty");
        return reader;
    };
    const engine::TextReader fixed = load(kTreasureTablePath);
    // This is the reader's line count, while the bounds check in GetItemDataTable uses the number
    // of rows actually stored.
    maxTreasureTable = static_cast<int>(fixed.LineCount());
    Log::Info("登録個数 ", maxTreasureTable);
    itemDataTableAllBuffer = ReadTreasureTable(fixed);
    // Holds the SP of each fixed row at the same index as itemDataTableAllBuffer. Clearing first
    // keeps the two aligned when the tables are loaded again.
    treasureBoxSpValue.clear();
    for (const TreasureTableRow& r : itemDataTableAllBuffer) treasureBoxSpValue.push_back(r.sp);

    TreasureBoxItemBossTableAll = ReadBossItemTable(load(kTreasureBossTablePath));
    Log::Info("テーブル個数 ", TreasureBoxItemBossTableAll.size());
    TreasureBoxItemRandomTableAll = ReadBossItemTable(load(kTreasureRandomTablePath));
}

// --- Rolls -------------------------------------------------------------------------------------

const ItemManeger::BossItemCell* ItemManeger::BossRow(const std::vector<BossItemCell>& table, int row,
                                                      const char* what) {
    // The pointer refers into the table itself, so it must not be kept across a reload by
    // ItemDataTableAllinit.
    if (row >= 0 && row < static_cast<int>(table.size())) return &table[static_cast<std::size_t>(row)];
    // The key joins the caller's name and the row, so a bad row asked for repeatedly is logged
    // once per caller instead of flooding the log.
    Log::Once(engine::LogLevel::Warning, Log::Concat("ItemManeger.", what, ".", row),
              Log::Concat("ItemManeger.", what, ": table row ", row, " is not in the table (", table.size(),
                          " rows); nothing drawn"));
    return nullptr;
}

// No chance is involved: every filled slot of the row is handed out. The result also stays in
// tblData, which GetItemDataTableCheckOut reads next, so no other roll may come between the two
// calls.
std::vector<int> ItemManeger::GetItemDataTable(int row) {
    tblData.clear();
    if (row < 0 || row >= static_cast<int>(itemDataTableAllBuffer.size())) {
        Log::Warning("ItemManeger.GetItemDataTable: row ", row, " is not in the fixed table; an empty roll");
        return tblData;
    }
    for (int s = 0; s < kTreasureSlots; ++s) {
        const int id = itemDataTableAllBuffer[static_cast<std::size_t>(row)].slots[s];
        if (id != -1) tblData.push_back(id);
    }
    return tblData;
}

// Works on the roll left in tblData. Items the player has room for go to getItemTblData, while the
// return value is the whole roll, including those that do not fit.
std::vector<int> ItemManeger::GetItemDataTableCheckOut() {
    getItemTblData.clear();
    for (int id : tblData)
        if (MaxItemCapacityCheck(id, 1)) getItemTblData.push_back(id);
    return tblData;
}

// Turns a slot's text into an item ID. "random/4" draws one item from row 4 of the random table;
// other text is looked up as an item name. Both paths can end in an ID that is not valid, so
// callers test the result with ValidId.
int ItemManeger::SlotItemGet(const std::string& slotText) {
    if (FirstPartIs(slotText, "random")) {
        const auto row = TextUtil::FieldAt(slotText, '/', 1);
        const auto n = row ? TextUtil::ParseInt32(*row) : std::nullopt;
        if (!n) {
            Log::Once(engine::LogLevel::Warning, Log::Concat("ItemManeger.RandomSlot.", slotText),
                      Log::Concat("ItemManeger: slot \"", slotText, "\" names no random-table row; nothing drops"));
            return -1;
        }
        return TreasureBoxItemRandomTableGet(*n);
    }
    return GetItemIDfromitemName(slotText);
}

// Each slot is rolled on its own, so a row can yield anything from no item to one per slot.
// Nothing is stocked and room is not checked here, which is why both lists receive the same items.
std::vector<int> ItemManeger::GetItemDataTableNew(int row) {
    tblData.clear();
    getItemTblData.clear();
    const BossItemCell* cell = BossRow(TreasureBoxItemBossTableAll, row, "GetItemDataTableNew");
    if (!cell) return tblData;
    for (int k = 0; k < kTreasureSlots; ++k) {
        // The number is drawn before the "none" test, so an empty slot uses up a random value too.
        // Moving the draw below the test would change the results of a seeded sequence.
        const float r = engine::Random::Value();
        // A chance of 0.25 keeps the slot when r is at most 0.25.
        if (FirstPartIs(cell->itemName[k], "none") || r > cell->probability[k]) continue;
        const int id = SlotItemGet(cell->itemName[k]);
        // A slot that names no item is a sheet defect: it drops nothing.
        if (!ValidId(id)) continue;
        tblData.push_back(id);
        getItemTblData.push_back(id);
    }
    return tblData;
}

float ItemManeger::GetSpValue(int row) {
    const BossItemCell* cell = BossRow(TreasureBoxItemBossTableAll, row, "GetSpValue");
    return cell ? cell->getSP : 0.0f;
}

// Draws exactly one slot, unlike the boss rolls: the chances are shares of a single draw. With
// 0.5, 0.3 and 0.2 and r = 0.7, the running sum is 0.5, then 0.8, so slot 1 is taken.
int ItemManeger::TreasureBoxItemRandomTableGet(int row) {
    const BossItemCell* cell = BossRow(TreasureBoxItemRandomTableAll, row, "TreasureBoxItemRandomTableGet");
    if (!cell) return -1;
    const float r = engine::Random::Value();
    // If the chances add up to less than r, through rounding or the sheet's numbers, the last slot
    // is taken.
    int chosen = kTreasureSlots - 1;
    float sum = 0;
    for (int k = 0; k < kTreasureSlots; ++k) {
        sum += cell->probability[k];
        if (r <= sum) {
            chosen = k;
            break;
        }
    }
    const std::string& text = cell->itemName[chosen];
    if (text.find('/') == std::string::npos) return GetItemIDfromitemName(text);
    // The parts are views into the cell's own string, which outlives the call below.
    const std::vector<std::string_view> parts = TextUtil::Split(text, '/');
    if (parts[0] == "equipItemGradeChoice") return EquipItemGradeChoiceGet(parts);
    return 0;
}

// The parts are the prefix, the item name of the lowest grade, the mode and, for mode "1", the
// chance of the top grade.
int ItemManeger::EquipItemGradeChoiceGet(const std::vector<std::string_view>& parts) {
    if (parts.size() < 3) {
        Log::Warning("ItemManeger.EquipItemGradeChoiceGet: a grade slot needs a name and a mode; nothing drawn");
        return -1;
    }
    GameMaster* hub = gameMasterScript.Get();
    // G is the highest grade that can be drawn, and the clamp keeps it a valid index into p.
    // Without a GameMaster only grade 0 is possible.
    const int G = std::clamp(hub ? hub->nowWorldEquipGradeMax : 0, 0, kCrystalGrades - 1);
    std::array<float, kCrystalGrades> p{};
    if (parts[2] == "0") {
        // Mode "0" shares the chance equally: G = 3 gives 0.25 to each of grades 0 to 3. Entries
        // above G are filled too, but the loop below stops at G.
        p.fill(1.0f / static_cast<float>(G + 1));
    } else if (parts[2] == "1") {
        const float v = parts.size() > 3 ? TextUtil::ParseFloatOr(parts[3], 0.0f) : 0.0f;
        // With one grade the whole chance is v; (1 - v) / 0 would fill the rest with infinities.
        if (G > 0) p.fill((1.0f - v) / static_cast<float>(G));
        // The top grade gets v and the lower ones split the rest: G = 2 and v = 0.6 give 0.2, 0.2
        // and 0.6. This must follow the fill, which also writes p[G].
        p[G] = v;
    }
    const float r = engine::Random::Value();
    // Starting at G means a sum that rounds to slightly below r still gives a grade.
    int g = G;
    float sum = 0;
    for (int i = 0; i <= G; ++i) {
        sum += p[i];
        if (r <= sum) {
            g = i;
            break;
        }
    }
    const int base = GetItemIDfromitemName(std::string(parts[1]));
    // An unknown name stays "not found": -1 plus a grade would be some other item.
    if (base == -1) {
        Log::Once(engine::LogLevel::Warning, Log::Concat("ItemManeger.GradeChoice.", parts[1]),
                  Log::Concat("ItemManeger: grade slot names no item \"", parts[1], "\"; nothing drawn"));
        return -1;
    }
    // The grades of one piece must have consecutive IDs in ascending order: base 120 with grade 2
    // gives item 122.
    const int id = base + g;
    return ValidId(id) ? id : -1;
}

// Equipment is kept by the save manager under its original name, not counted in the item stock.
// Subcategory 0 goes to the weapons and 1 to the armour; other subcategories, or having no save
// manager, grant nothing.
void ItemManeger::EquipmentGrant(int id) {
    SaveManeger* save = SaveManegerGet();
    if (!save) return;
    const int sub = GetItemmainSubCategoryFromItemID(id);
    if (sub == 0) save->GetEquipWeaponDataSet(GetOriginalItemNameFromItemID(id));
    if (sub == 1) save->GetEquipArmorDataSet(GetOriginalItemNameFromItemID(id));
}

// Shared roll of both boss box methods. With grant the items are handed over at once; without it
// they are only listed, but an item with no room is left out in either case.
void ItemManeger::BossRollSlots(int row, bool boost, bool grant) {
    tblData.clear();
    getItemTblData.clear();
    const BossItemCell* cell = BossRow(TreasureBoxItemBossTableAll, row, "BossRoll");
    if (!cell) return;
    for (int k = 0; k < kTreasureSlots; ++k) {
        const float r = engine::Random::Value();
        if (FirstPartIs(cell->itemName[k], "none")) continue;
        // The boost doubles each chance: 0.3 becomes 0.6, and 0.5 or more reaches at least 1,
        // which a draw from 0 to 1 cannot exceed.
        const float p = boost ? cell->probability[k] * 2.0f : cell->probability[k];
        if (r > p) continue;
        const int id = SlotItemGet(cell->itemName[k]);
        if (!ValidId(id)) continue;
        // Equipment skips the capacity check, since it does not go through ItemStock.
        if (GetItemmainCategoryFromItemID(id) == kEquipmentCategory) {
            if (grant) EquipmentGrant(id);
        } else if (MaxItemCapacityCheck(id, 1)) {
            if (grant) ItemStock(id, 1);
        } else {
            continue;  // no room: the item is lost
        }
        tblData.push_back(id);
        getItemTblData.push_back(id);
    }
}

// Rolls and grants in one step. maxItem is kept for the preview slider, which divides its range by
// it.
int ItemManeger::GetItemListFromBossTreasureBoxItemSet(int row, bool boost) {
    BossRollSlots(row, boost, true);
    rewardBonusSP = 0;
    maxItem = static_cast<int>(tblData.size());
    return maxItem;
}

// Rolls without granting, then fills the list up with SP bags, so maxItem becomes the full slot
// count. getItemTblData keeps only the rolled items. SetItemListFromBossTreasureBoxItem and
// BossResultSelectItemAllGet can later reduce the list to the picks and hand them over.
int ItemManeger::GetItemListFromBossTreasureBoxItemSetBossOly(int row, bool boost) {
    BossRollSlots(row, boost, false);
    BossResultItemPlus();
    maxItem = static_cast<int>(tblData.size());
    return maxItem;
}

void ItemManeger::BossResultItemPlus() {
    rewardBonusSP = 0;
    while (tblData.size() < static_cast<std::size_t>(kTreasureSlots)) tblData.push_back(kSpBagItemID);
}

// Replaces tblData with the items behind the pressed buttons. Indices outside the board and empty
// slots are skipped. An index listed twice adds its item twice, so pushButtonList should hold each
// one once.
int ItemManeger::SetItemListFromBossTreasureBoxItem() {
    tblData.clear();
    rewardBonusSP = 0;
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return 0;
    for (int index : board->pushButtonList) {
        if (index < 0 || index >= BlackBoard::kRewardSlotCount) continue;
        const int v = board->randomItemList[static_cast<std::size_t>(index)];
        if (v == BlackBoard::kEmptyRewardSlot) continue;
        tblData.push_back(v);
        // Each bag makes its own random draw, and the amounts add up in rewardBonusSP, which was
        // cleared above.
        if (v == kSpBagItemID) CalcResultBonusSPGet();
    }
    return static_cast<int>(tblData.size());
}

// One bag is worth up to a tenth of the equipment level-up cost one level above the tower area
// level. A cost of 20000 and r = 0.05 give 1000 SP.
void ItemManeger::CalcResultBonusSPGet() {
    engine::GameObject* levelsObj = engine::Find("LevelManeger");
    LevelManeger* levels = levelsObj ? levelsObj->GetComponent<LevelManeger>() : nullptr;
    GameMaster* hub = gameMasterScript.Get();
    const int64_t L = hub ? hub->towerAreaLevel : 0;
    int64_t cost = 0;
    if (levels) {
        cost = levels->PlayerArmorWeaponLevelUpExpCalc(L + 1);
        levels->workDouble1 = static_cast<double>(cost);
    } else {
        Log::Once(engine::LogLevel::Warning, "ItemManeger.CalcResultBonusSPGet",
                  "ItemManeger: no object \"LevelManeger\"; an SP bag gives no bonus");
    }
    const float r = engine::Random::Range(0.0f, 0.1f);
    rewardBonusSP += static_cast<int64_t>(std::trunc(static_cast<double>(cost) * static_cast<double>(r)));
}

// Hands over whatever tblData holds. SP bags are passed over because their worth is already in
// rewardBonusSP, and items without room are lost. The list is not cleared, so a second call would
// grant it again.
void ItemManeger::BossResultSelectItemAllGet() {
    for (int id : tblData) {
        if (!ValidId(id)) continue;
        if (GetItemmainCategoryFromItemID(id) == kEquipmentCategory) {
            EquipmentGrant(id);
        } else if (id != kSpBagItemID && MaxItemCapacityCheck(id, 1)) {
            ItemStock(id, 1);
        }
    }
}

void ItemManeger::GetItemPreviewChangeSliderValue(float value) {
    const int m = maxItem;
    const int n = static_cast<int>(getItemTblData.size());
    int j = -1;
    if (m > 0) {
        // The slider range is cut into m equal steps and runs backwards through the list. With m =
        // 4, value 0.5 gives k = 2 and index 1; value 0 gives index 3.
        const float k = value / (1.0f / static_cast<float>(m));
        // A value far outside 0..1 must not overflow the truncation.
        const int ki = std::isfinite(k) ? static_cast<int>(std::clamp(k, -1.0f, static_cast<float>(m))) : m;
        // The inner min lets the very end of the slider share the last step: value 1 with m = 4
        // gives k = 4, taken as 3, so index 0.
        j = m - 1 - std::min(ki, m - 1);
    }
    // maxItem counts tblData, which can be longer than getItemTblData after padding with SP bags,
    // so the index is checked against the list that is actually read.
    if (j < 0 || j >= n) {
        Log::Info("ERR!!!! 指定外の値がぶちこまれましたわよ ", n);
        return;
    }
    if (GameMaster* hub = gameMasterScript.Get())
        hub->itemPreviewNumberNow = getItemTblData[static_cast<std::size_t>(j)];
}

// --- Opened-box records ----------------------------------------------------------------------

void ItemManeger::treasureOpenInformationSet(int boxID) {
    GameMaster* hub = gameMasterScript.Get();
    // Stores the incarnation count at opening instead of a plain flag, so that the record lapses
    // by itself when the count rises.
    treasureBoxOpenFlag[std::to_string(boxID)] = hub ? hub->nowWorldIncarnationCount : 0;
}

// Rare boxes carry no incarnation count, so a later incarnation does not close them again.
void ItemManeger::RareTreasureOpenInformationSet(int boxID) { rareTreasureBoxOpenFlag[std::to_string(boxID)] = true; }

bool ItemManeger::RareTreasureOpenCheckGet(int boxID) {
    // The presence of the key is what counts. Using count instead of operator[] keeps a mere
    // question from creating a record.
    return rareTreasureBoxOpenFlag.count(std::to_string(boxID)) > 0;
}

bool ItemManeger::treasureOpenInformationGet(int boxID) {
    auto it = treasureBoxOpenFlag.find(std::to_string(boxID));
    if (it == treasureBoxOpenFlag.end()) return false;
    GameMaster* hub = gameMasterScript.Get();
    // A box opened in incarnation 3 counts as open while the count is 3 and as closed once it is
    // 4.
    return it->second >= (hub ? hub->nowWorldIncarnationCount : 0);
}
