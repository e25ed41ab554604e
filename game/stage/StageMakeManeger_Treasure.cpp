// Treasure boxes and heal points of the object map: a box that was opened in the
// world's current regeneration stays away, a rare box ever opened comes back as a
// dummy, and a heal point appears by a chance that grows with time, areas passed
// and a short stock of potions, with a pity counter after a run of misses.
#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/resources/TextUtil.h"
#include "engine/services/LocalClock.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/stage/MiniMapManeger.h"
#include "game/stage/RewadTreasureBox.h"
#include "game/stage/StageMakeManeger.h"
#include "game/stage/StageMapData.h"

using engine::Log;
using engine::TextUtil::ParseFloat;
using engine::TextUtil::ParseInt32;

// Reads the whole cell before anything is made: four floats for angle and offset, then chip, drop
// table, kind and box ID into cellNumbers_ 0 to 3. One unreadable field stops both loops and the
// cell is only warned about, so half-filled members are never used for a box.
void StageMakeManeger::PlaceTreasureBox(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f) {
    constexpr ObjectCellLayout L = kTreasureCell;
    bool ok = f.size() >= L.fields;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        const auto v = ParseFloat(f[L.firstNumber + i]);
        ok = v.has_value();
        if (ok) cellPose_[i] = *v;
    }
    const std::size_t ints[4] = {L.chipField, 6, 7, 8};
    for (std::size_t i = 0; ok && i < 4; ++i) {
        const auto v = ParseInt32(f[ints[i]]);
        ok = v.has_value();
        if (ok) cellNumbers_[i] = *v;
    }
    if (!ok) {
        map.Warn(x, y,
                 Log::Concat("treasure cell \"", map.Cell(x, y),
                             "\" needs c/chip/angle/ox/oy/oz/table/kind/box ID; nothing made"));
        return;
    }
    // The chest helpers take the map and the parsed numbers from members rather than parameters,
    // so these must be set before either one is called.
    cellMap_ = &map;
    cellX_ = x;
    cellY_ = y;
    ItemManeger* items = itemManegerScript.Get();
    const int boxID = cellNumbers_[3];
    // An opened box returns before the icon call, so neither the box nor its minimap mark appears.
    if (items && items->treasureOpenInformationGet(boxID)) return;
    if (engine::GameObject* mapObj = engine::Find("MiniMapManeger"))
        if (auto* miniMap = mapObj->GetComponent<MiniMapManeger>())
            miniMap->MiniMapTreasureBoxIconSet(x, y, engine::Vector3{cellPose_[1], cellPose_[2], cellPose_[3]});
    // Only kind 2 is checked for ever having been opened. Without an item manager the normal chest
    // is placed.
    if (cellNumbers_[2] == 2 && items && items->RareTreasureOpenCheckGet(boxID)) RandomDummyChestSet(x, y);
    else TreasureChestSet(x, y);
    cellMap_ = nullptr;
}

// Shared by real and dummy chests; only the chip index differs. The cell's offsets are in units of
// ChipBaseSize, so 0.5 shifts the box by half of it. May return null, which both callers check.
engine::GameObject* StageMakeManeger::MakeTreasureBox(int index, int x, int y) {
    static const StageMapData kNoMap;
    const float s = ChipBaseSize;
    const engine::Vector3 offset = engine::Vector3{cellPose_[1], cellPose_[2], cellPose_[3]} * s;
    engine::GameObject* box =
        MakeChip(cellMap_ ? *cellMap_ : kNoMap, index, x, y, PartsPositionCalc(x, y) + offset, cellPose_[0]);
    if (box && !box->GetComponentInChildren<RewadTreasureBox>() && cellMap_)
        cellMap_->Warn(x, y, "the treasure box template carries no RewadTreasureBox");
    return box;
}

// Copies the cell's numbers onto the box's reward component. A box without that component stays in
// the scene but gets no table, kind or ID.
void StageMakeManeger::TreasureChestSet(int x, int y) {
    engine::GameObject* box = MakeTreasureBox(cellNumbers_[0], x, y);
    auto* main = box ? box->GetComponentInChildren<RewadTreasureBox>() : nullptr;
    if (!main) return;
    main->dropRewardItemTableID = cellNumbers_[1];
    main->treasureBoxKind = cellNumbers_[2];
    main->treasureBoxID = cellNumbers_[3];
    main->posX = x;
    main->posY = y;
}

// Uses the dummy template instead of the cell's chip, a fixed drop table, and kind 0 in place of
// the cell's 2. treasureBoxID is not written, so the template's value stays.
void StageMakeManeger::RandomDummyChestSet(int x, int y) {
    engine::GameObject* box = MakeTreasureBox(randomDummyChestID, x, y);
    auto* main = box ? box->GetComponentInChildren<RewadTreasureBox>() : nullptr;
    if (!main) return;
    main->dropRewardItemTableID = kDummyChestDropTable;
    main->treasureBoxKind = 0;
    main->posX = x;
    main->posY = y;
}

// --- Heal points -----------------------------------------------------------------------------

void StageMakeManeger::PlaceHealPoint(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f) {
    constexpr ObjectCellLayout L = kHealCell;
    bool ok = f.size() >= L.fields;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        const auto v = ParseFloat(f[L.firstNumber + i]);
        ok = v.has_value();
        if (ok) cellPose_[i] = *v;
    }
    // The chip is parsed only when the floats were good, so a short cell is never indexed past its
    // end.
    const auto chip = ok ? ParseInt32(f[L.chipField]) : std::nullopt;
    if (!chip) {
        map.Warn(x, y,
                 Log::Concat("heal point cell \"", map.Cell(x, y), "\" needs h/chip/angle/ox/oy/oz; nothing made"));
        return;
    }
    cellNumbers_[0] = *chip;
    cellMap_ = &map;
    cellX_ = x;
    cellY_ = y;
    // The check changes the blackboard as well as answering, so call it exactly once per heal
    // cell.
    if (HealPointPopConditionCheck()) HealPointSet();
    cellMap_ = nullptr;
}

// Writes six zero-padded numbers joined by slashes, the form DateToSecond splits again; change
// both together, since the blackboard keeps this text between checks.
std::string StageMakeManeger::LocalTimeText() {
    const engine::LocalDateTime t = engine::LocalClock::Now();
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d/%02d/%02d/%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Returns 0 for fewer than six fields or a field that is no integer; fields past the sixth are
// ignored.
double StageMakeManeger::DateToSecond(const std::string& time) {
    const std::vector<std::string_view> f = engine::TextUtil::Split(time, '/');
    if (f.size() < 6) return 0;
    engine::LocalDateTime t;
    int* parts[6] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto v = ParseInt32(f[i]);
        if (!v) return 0;
        *parts[i] = *v;
    }
    return engine::LocalClock::SecondsOf(t);
}

// Gives up to 0.3, growing with the time since the previous check: 150 seconds give 0.15, 300 or
// more give 0.3. The first check, or a missing blackboard, gives the full share. Each call stores
// the current time, so a second heal cell checked within the same second gets 0 here.
float StageMakeManeger::HealPointTimeCheck() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return 0.3f;
    const std::string now = LocalTimeText();
    if (board->pet01appearTime.empty()) {
        board->pet01appearTime = now;
        return 0.3f;
    }
    const double p = DateToSecond(board->pet01appearTime);
    const double n = DateToSecond(now);
    board->pet01appearTime = now;
    // The clamp also turns a clock that was set back into 0 rather than a negative share.
    return 0.3f * static_cast<float>(std::clamp((n - p) / 300.0, 0.0, 1.0));
}

// Each area adds 0.05 up to 0.2, reached at four; the count is read here, not reset.
float StageMakeManeger::HealPointBattleClearAreaCheck() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    const int areas = board ? board->pet01appearBattleCount : 0;
    return 0.2f * std::clamp(0.25f * static_cast<float>(areas), 0.0f, 1.0f);
}

float StageMakeManeger::HealPointHealItemCheck() {
    ItemManeger* items = itemManegerScript.Get();
    int64_t c = 0;
    if (items)
        for (const char* name : {"HPポーションLv1", "HPポーションLv2", "HPポーションLv3"}) {
            const int id = items->GetItemIDfromitemName(name);
            if (id != -1) c += items->GetItemCountFromItemID(id);
        }
    // Integer division makes this a step, not a slope: 9 potions in total still give 0.3, 10 give
    // 0.
    return 0.3f * (1.0f - static_cast<float>(std::clamp<int64_t>(c / 10, 0, 1)));
}

// The shares add up to between 0.2 and 1.0. For example, 150 seconds, two areas and ten potions
// make 0.15 + 0.2 + 0.1 + 0 = 0.45. A miss lowers the counter, and the miss that takes it below
// zero places the point anyway: from 8, that is the ninth in a row.
bool StageMakeManeger::HealPointPopConditionCheck() {
    const float chance = HealPointTimeCheck() + 0.2f + HealPointBattleClearAreaCheck() + HealPointHealItemCheck();
    const float r = engine::Random::Value();
    if (r < chance) return true;
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return false;
    board->pet01appearTopCounter -= 1;
    return board->pet01appearTopCounter < 0;
}

void StageMakeManeger::HealPointSet() {
    static const StageMapData kNoMap;
    const float s = ChipBaseSize;
    const engine::Vector3 offset = engine::Vector3{cellPose_[1], cellPose_[2], cellPose_[3]} * s;
    MakeChip(cellMap_ ? *cellMap_ : kNoMap, cellNumbers_[0], cellX_, cellY_, PartsPositionCalc(cellX_, cellY_) + offset,
             cellPose_[0]);
    // Every placed point, by chance or by counter, starts a new run of allowed misses.
    if (BlackBoard* board = gameMasterBaclCoardScript.Get())
        board->pet01appearTopCounter = engine::Random::Range(8, 12);
}
