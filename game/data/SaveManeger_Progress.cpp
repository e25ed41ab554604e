// The stage progress records: entries and clears of areas and arenas, new marks,
// room, area and tower clears, the open-group unlocks with their messages, the
// arena bests, the walked-cells maps and the help switches. Everything here
// changes memory only; the next full write stores it.
#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"

using engine::Log;
using engine::LogLevel;

namespace {

// Reads without inserting. These dictionaries are saved whole, so `operator[]` in a getter would
// add a key to the save for each name merely asked about.
template <class Map>
typename Map::mapped_type ValueOr(const Map& m, const std::string& key, typename Map::mapped_type fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}

}  // namespace

// The log key contains `what`, so each caller reports the missing hub once and then stays quiet.
// The result may be null and callers have to test it.
const GameMaster* SaveManeger::Hub(const char* what) const {
    const GameMaster* gm = gameMasterScript.Get();
    if (!gm)
        Log::Once(LogLevel::Error, Log::Concat("SaveManeger.nohub.", what),
                  Log::Concat("SaveManeger: ", what, " needs the GameMaster, which was not found"));
    return gm;
}

std::string SaveManeger::Translate(const std::string& jp) const {
    TranslattionManeger* t = translattionManeger.Get();
    return t ? t->TranslationMessageToLocal(jp) : jp;
}

// --- Entries, new marks, groups ------------------------------------------------------------

void SaveManeger::ClearStageUpdate(std::string name) { ++stageClearDictionary[name]; }

int SaveManeger::ClearStageDataGet(std::string name) { return ValueOr(stageClearDictionary, name, 0); }

bool SaveManeger::newStageFlagGet(std::string stageName) { return ValueOr(newStageFlagDictionary, stageName, false); }

void SaveManeger::newStageFlagReset(std::string stageName) { newStageFlagDictionary[stageName] = false; }

// The 0 for an unknown name also keeps `GroupUnlock` still: it asks for a counter of at least 1,
// which is where a new game's counters start.
int SaveManeger::TowerGroupNoGet(std::string name) {
    auto it = groupNumberDictionary.find(name);
    if (it != groupNumberDictionary.end()) return it->second;
    Log::Warning("SaveManeger: \"", name, "\" has no group number; read as 0");
    return 0;
}

// --- Rooms, areas, towers ------------------------------------------------------------------

void SaveManeger::AllTowerAreaRoomClearFlagSet(std::string key) { allTowerAreaRoomClearDictionary[key] = true; }

// The room list describes one area at a time: empty it, add the bare room names, then call
// `AllRoomClearCheck`, which puts the dungeon and area names in front.
void SaveManeger::AllRoomNumberInit() { AllRoomNumberList.clear(); }

void SaveManeger::AllRoomNumberSet(std::string roonName) { AllRoomNumberList.push_back(std::move(roonName)); }

bool SaveManeger::AllRoomClearCheck() {
    const GameMaster* gm = Hub("AllRoomClearCheck");
    if (!gm) return false;
    const std::string areaKey = gm->nowPLayDungeonName + gm->nowPlayAreaName;
    // Starts true, so an empty list counts as cleared and the rooms have to be added beforehand.
    // One room without a true entry makes the result false.
    bool cleared = true;
    for (const std::string& room : AllRoomNumberList)
        cleared = cleared && ValueOr(allTowerAreaRoomClearDictionary, areaKey + room, false);
    // Sets the area flag but does not take it back: a later check that fails leaves an area marked
    // earlier as cleared.
    if (cleared) allAreaClearFlagDictionary[areaKey] = true;
    return cleared;
}

bool SaveManeger::AreaClearFlagGet(std::string key) { return ValueOr(allAreaClearFlagDictionary, key, false); }

bool SaveManeger::AllAreaClearFlagGet(std::string name) { return ValueOr(allTowerAreaClearDictionary, name, false); }

std::optional<StageRow> SaveManeger::TowerRowOf(const std::string& stageKey) const {
    // `towerNumberDictionary` holds a row's position in its own world's list; the
    // current world's row at that position is the tower only if its key says so.
    // Asked about a tower of another world, we look for it there rather than
    // reading some other tower's areas.
    const int world = PlayWorldNumber();
    auto pos = towerNumberDictionary.find(stageKey);
    if (pos != towerNumberDictionary.end() && world >= 0 &&
        world < static_cast<int>(allWorldAllTowerDataBuffer.size())) {
        const std::vector<std::string>& lines = allWorldAllTowerDataBuffer[world];
        // Both bounds are tested because the position may come from another world's list. Position
        // 4 in a world of three towers is skipped, and a position that fits but names another
        // tower fails the key test; both go on to the search below.
        if (pos->second >= 0 && pos->second < static_cast<int>(lines.size()))
            if (auto row = StageRow::Parse(lines[pos->second], StageRow::Kind::Tower); row && row->Key() == stageKey)
                return row;
    }
    for (int w = 0; w < static_cast<int>(allWorldAllTowerDataBuffer.size()); ++w)
        for (const ListRow& r : TowerRows(w))
            if (r.row.Key() == stageKey) return r.row;
    Log::Once(LogLevel::Warning, "SaveManeger.tower." + stageKey,
              Log::Concat("SaveManeger: no tower \"", stageKey, "\" in the tower lists"));
    return std::nullopt;
}

// Relies on area flags set earlier by `AllRoomClearCheck`, so that has to run first. The result
// replaces the stored one and may turn a true back to false, for example when the tower list has
// gained an area.
void SaveManeger::AllTowerAreaClearCheck(std::string towerName) {
    const std::optional<StageRow> row = TowerRowOf(towerName);
    // An unknown tower keeps whatever it had: there is nothing to recompute from.
    if (!row) return;
    Log::Info(row->part2Text);
    bool cleared = true;
    for (const StageRow::Area& area : row->Areas()) {
        // Each pass overwrites `cleared`, which works because the loop stops at the first area not
        // cleared; without the break the last area alone would decide. A tower without areas
        // counts as cleared.
        cleared = ValueOr(allAreaClearFlagDictionary, towerName + area.folder, false);
        if (!cleared) break;
    }
    allTowerAreaClearDictionary[towerName] = cleared;
    Log::Info("クリアフラグ ", cleared);
    Log::Info("クリアフラグ（データ） ", allTowerAreaClearDictionary[towerName]);
}

std::string SaveManeger::TowerAreaThumnailGet(std::string towerName) {
    const std::optional<StageRow> row = TowerRowOf(towerName);
    const int number = row ? row->ThumbnailNumber() : -1;
    Log::Info("タワー名 ", towerName);
    Log::Info("サムネイル番号 ", number);
    if (number < 0 || number >= static_cast<int>(TowerThumnail.size())) return std::string();
    return TowerThumnail[static_cast<std::size_t>(number)];
}

// --- Unlocks --------------------------------------------------------------------------------

bool SaveManeger::GroupUnlock(const std::string& stageName, bool arena) {
    // The queue is emptied on every call, also when nothing opens.
    engine::GameObject* uiObject = uiManegerScript ? uiManegerScript->gameObject() : engine::Find("UIManeger");
    SystemMessageManeger* messages = uiObject ? uiObject->GetComponent<SystemMessageManeger>() : nullptr;
    if (messages) {
        messages->SystemMessageManegerInit();
    } else {
        Log::Once(LogLevel::Warning, "SaveManeger.nosystemmessage",
                  "SaveManeger: no SystemMessageManeger beside the UI manager; unlock messages are not shown");
    }
    // A stage has to have its check flag set to true to open a group. This return comes after the
    // message queue has been emptied.
    if (!ValueOr(chekcStageFlagDictionary, stageName, false)) return false;
    const int g = TowerGroupNoGet(stageName);
    int* counter = &arenaOpenGroupCounter;
    if (!arena) {
        const int world = PlayWorldNumber();
        if (world < 0 || world >= static_cast<int>(towerOpenGroupCounter.size())) {
            Log::Warning("SaveManeger: play world ", world, " has no tower open-group counter; nothing opens");
            return false;
        }
        counter = &towerOpenGroupCounter[static_cast<std::size_t>(world)];
    } else {
        Log::Info("クリアしたステージのグループ ", g);
    }
    // Towers open at most up to group 3 by clears; arenas up to far beyond.
    const int cap = arena ? 998 : 2;
    // Clearing a group 1 stage at counter 1 moves it to 2; clearing another one finds 2 >= 2 and
    // opens nothing, so the messages do not repeat. The cap tests the counter before the step, so
    // a tower counter of 2 may still move and 3 may not. `INT_MAX` is ruled out before `g + 1` is
    // formed, which would overflow.
    if (*counter > cap || g == INT_MAX || *counter >= g + 1) return false;
    *counter = g + 1;
    Log::Info("新たにグループを開放！ ", *counter);
    // A missing mini map does not undo the unlock: the counter has already moved and the messages
    // still follow.
    if (!arena)
        if (engine::GameObject* maps = engine::Find("MiniMapManeger"))
            if (auto* manager = maps->GetComponent<MiniMapManeger>()) manager->MiniMapOpenStageAreaInit();
    GroupMessages(g + 1, arena);
    return true;
}

void SaveManeger::TowerOpenGroupCounterChk(std::string stageName) { GroupUnlock(stageName, false); }

void SaveManeger::ArenaOpenGroupCounterChk(std::string stageName) { GroupUnlock(stageName, true); }

void SaveManeger::GroupMessages(int groupNo, bool arena) {
    engine::GameObject* uiObject = uiManegerScript ? uiManegerScript->gameObject() : engine::Find("UIManeger");
    SystemMessageManeger* messages = uiObject ? uiObject->GetComponent<SystemMessageManeger>() : nullptr;
    if (!messages) return;
    messages->SystemMessageSet(Translate(arena ? "アリーナ更新情報!" : "ダンジョン更新情報!"));
    const std::vector<ListRow> rows = arena ? ArenaRows() : TowerRows(PlayWorldNumber());
    for (const ListRow& r : rows) {
        if (r.row.GroupNumber() != groupNo) continue;
        // Each phrase is translated by itself and then joined; the line breaks and the closing
        // comma stay outside the translation.
        messages->OpenStageGroupSet(Translate(arena ? "新たなアリーナ" : "新たなダンジョン") + "\n" +
                                    Translate(r.row.DisplayName()) + "\n" + Translate("開放されました！") + ",");
    }
}

// Queues the messages of a group without touching a counter or emptying the queue first, both of
// which `GroupUnlock` does.
void SaveManeger::TowerOpenGroupStageNameGet(int groupeNo) { GroupMessages(groupeNo, false); }

void SaveManeger::ArenaOpenGroupStageNameGet(int groupeNo) { GroupMessages(groupeNo, true); }

// --- Arena bests ----------------------------------------------------------------------------

float SaveManeger::ArenaBattleBestTimeGet(std::string stageName) {
    return ValueOr(arenaBestTimeDictionary, stageName, kNoBestTime);
}

int64_t SaveManeger::ArenaBattleBestScoreGet(std::string stageName) {
    return ValueOr(arenaBestBattleScoreDictionary, stageName, int64_t{0});
}

// Joins base level, weapon part and armor part with slashes, so a level of 12 gives a line
// starting "12/". The level is 1 when no level manager is there.
std::string SaveManeger::ArenaRecordLineMake() {
    const LevelManeger* level = levelManegerScript.Get();
    const int64_t baseLevel = level ? level->playerBaseLavel : 1;
    return std::to_string(baseLevel) + "/" + SaveWeaponEquipListPartMake(weaponEquipNumber) + "/" +
           SaveArmorEquipListPartMake(armorEquipNumber);
}

// Two failures end in the same empty key: no game master, or a stage number without a unique name.
// Callers have to stop on it.
std::string SaveManeger::NowArenaRecordKey(const char* caller) {
    const GameMaster* gm = Hub(caller);
    const std::string key = gm ? ArenaUniqueNameGet(gm->nowArenaStageNumber) : std::string();
    // With no arena behind the number there is no record to keep; an empty key
    // would only collect every such record under one name.
    if (key.empty()) Log::Warning("SaveManeger: ", caller, " has no arena to record for; not recorded");
    return key;
}

// Does not compare with the earlier best: it overwrites, so the caller decides whether the time is
// a record. Time and equipment line go under one key together, keeping the line true to the time
// beside it.
void SaveManeger::ArenaBattleBestTimeSet(float battleTime) {
    const std::string key = NowArenaRecordKey("ArenaBattleBestTimeSet");
    if (key.empty()) return;
    arenaBestTimeDictionary[key] = battleTime;
    arenaBestTimeEquipItemDictionary[key] = ArenaRecordLineMake();
}

void SaveManeger::ArenaBattleBestScoreSet(int64_t battleScore) {
    const std::string key = NowArenaRecordKey("ArenaBattleBestScoreSet");
    if (key.empty()) return;
    arenaBestBattleScoreDictionary[key] = battleScore;
    arenaBestBattleScoreEquipITemDictionary[key] = ArenaRecordLineMake();
}

// --- Walked-cells maps ----------------------------------------------------------------------

void SaveManeger::WalkMinimapDataSave(std::string stageName) {
    const GameMaster* gm = Hub("WalkMinimapDataSave");
    // A missing game master doesn't stop the save; the area named by `kRandomAreaName` is the one
    // left out.
    if (gm && gm->nowPlayAreaName == kRandomAreaName) return;
    if (!miniMapManegerScript)
        if (engine::GameObject* o = engine::Find("MiniMapManeger"))
            miniMapManegerScript = o->GetComponent<MiniMapManeger>();
    // Without the mini map there is nothing new to store; the old map stays.
    if (MiniMapManeger* maps = miniMapManegerScript.Get())
        allWalkMinimapDictionary[stageName] = maps->MiniMapWalkBufferSerialize();
}

std::string SaveManeger::WalkMinimapDataGet(std::string stageName) {
    return ValueOr(allWalkMinimapDictionary, stageName, std::string());
}

// Erases the maps of the current play world's towers; other worlds keep theirs. Keys are built as
// tower key plus area folder, so a map stored under another form of name would stay.
void SaveManeger::TowerAreaWalkMiniMapReset() {
    for (const ListRow& r : TowerRows(PlayWorldNumber())) {
        for (const StageRow::Area& area : r.row.Areas()) {
            const std::string key = r.row.Key() + area.folder;
            if (allWalkMinimapDictionary.erase(key)) Log::Info("ミニマップの削除キー ", key);
        }
    }
}

// --- Help switches --------------------------------------------------------------------------

void SaveManeger::HelpTutorialFlagSet(std::string flagName) {
    helpTutorialFlagDictionary[flagName] = true;
    Log::Info("true セットしました！！！");
}

void SaveManeger::HelpTutorialFlagReset(std::string flagName) {
    helpTutorialFlagDictionary[flagName] = false;
    Log::Info("false セットしました！！！");
}

// Asking does not reset a flag: `try_emplace` leaves an existing entry as it is.
bool SaveManeger::HelpTutorialFlagCheck(std::string flagName) {
    // A name met for the first time joins the record as off, so the next write keeps it.
    return helpTutorialFlagDictionary.try_emplace(flagName, false).first->second;
}
