// The init file, the world list, the tower and arena lists, the open lists,
// the per-world records and the remembered menu positions.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

namespace {

// Reads the world list, each world's tower list and the arena list into line buffers, then answers
// questions about worlds, open towers and open arenas from them. Worlds are named by their index
// in the accepted world lines, and the tower lists, thumbnails and per-world save lists are lined
// up on that index. GameInitFileLoad has to come first, because the tower pass and the per-world
// records work from the buffers it fills. Stage rows are parsed again from the raw lines whenever
// they are needed, and each carries its line number so lookups lead back to the file. The
// open-list builders filter those rows by group number, and the arena getters go through the rows
// recorded there.
std::vector<std::string> LinesOf(const engine::TextReader& reader) {
    std::vector<std::string> lines;
    lines.reserve(reader.LineCount());
    for (std::size_t i = 0; i < reader.LineCount(); ++i) lines.emplace_back(reader.Line(i));
    return lines;
}

}  // namespace

// --- Readers ---------------------------------------------------------------------

void SaveManeger::GameInitFileLoad() {
    // Lines have the form name,value: "TowerStageVersion,7" stores the text "7". Other names are
    // passed over, and when a name appears twice the later line wins.
    const engine::TextReader reader = engine::TextReader::FromResource(kInitFilePath);
    if (!reader.Loaded())
        Log::Error("SaveManeger: the init file \"", kInitFilePath, "\" is missing; stage versions stay empty");
    for (std::size_t i = 0; i < reader.LineCount(); ++i) {
        const std::string_view line = reader.Line(i);
        Log::Info(line);
        const std::vector<std::string_view> f = TextUtil::Split(line, ',');
        if (f[0] != "TowerStageVersion" && f[0] != "ArenaStageVersion") continue;
        // A bare name without a comma leaves the version as it was instead of reading a second
        // field that is not there.
        if (f.size() < 2) {
            reader.Warn(i, Log::Concat("\"", f[0], "\" has no value"));
            continue;
        }
        (f[0] == "TowerStageVersion" ? towerStageVersion : arenaStageVersion) = std::string(f[1]);
    }
    // Runs even when the init file did not load, so the worlds do not depend on the stage
    // versions.
    AllWorldInitDataRead();
}

void SaveManeger::AllWorldInitDataRead() {
    // These lists grow by push_back below, so a second read without the clearing would append the
    // worlds again and break the match between world index and position.
    allWorldAllTowerDataBuffer.clear();
    towerListReaders.clear();
    allWorldInitDataBuffer.clear();
    worldListReader = engine::TextReader::FromResource(kWorldListPath);
    if (!worldListReader.Loaded())
        Log::Error("SaveManeger: the world list \"", kWorldListPath, "\" is missing; no worlds");
    // Every line is a world. A line that cannot be one (a trailing empty line
    // included) is logged and left out rather than becoming a world without a
    // name or a tower list; the data checker fails on it.
    for (std::size_t i = 0; i < worldListReader.LineCount(); ++i) {
        const std::string_view line = worldListReader.Line(i);
        std::string problem;
        if (!WorldInitData::Parse(line, &problem)) {
            worldListReader.Warn(i, problem + "; the line is not a world");
            continue;
        }
        allWorldInitDataBuffer.emplace_back(line);
    }
    // Counts accepted lines, not file lines: five lines of which one is rejected give four worlds,
    // numbered 0 to 3 without a gap.
    selectWorldMaxCnt = static_cast<int>(allWorldInitDataBuffer.size());
    Log::Info("ワールド個数 ", selectWorldMaxCnt);
    for (int w = 0; w < selectWorldMaxCnt; ++w) {
        // WorldLine can be dereferenced unchecked here because only lines that already parsed were
        // put in the buffer.
        const std::string path = WorldLine(w)->TowerListPath();
        Log::Info(path);
        towerListReaders.push_back(engine::TextReader::FromResource(path));
        if (!towerListReaders.back().Loaded())
            Log::Error("SaveManeger: the tower list \"", path, "\" of world ", w,
                       " is missing; the world has no towers");
        // Pushed for a world whose tower list failed to load too; skipping it would shift the
        // towers of every later world down by one.
        allWorldAllTowerDataBuffer.push_back(LinesOf(towerListReaders.back()));
    }
    Log::Info("ワールドデータ読み込み完了！！！！！！！！！！！！！！ ");
    initFileOK = true;
}

// Parses the stored line afresh on each call. An index outside the world list gives nullopt, so
// callers with an unchecked number must test the result.
std::optional<WorldInitData> SaveManeger::WorldLine(int world) const {
    if (!ValidWorld(world)) return std::nullopt;
    return WorldInitData::Parse(allWorldInitDataBuffer[world]);
}

std::vector<SaveManeger::ListRow> SaveManeger::ListRows(const engine::TextReader& reader,
                                                        const std::vector<std::string>& lines,
                                                        StageRow::Kind kind) const {
    std::vector<ListRow> rows;
    // The last line is never a row: the list ends with a line feed.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string problem;
        if (auto row = StageRow::Parse(lines[i], kind, &problem)) {
            rows.push_back({static_cast<int>(i), std::move(*row)});
        } else if (!lines[i].empty()) {
            // Logged once per line: the open lists are rebuilt often.
            const std::string where = reader.Path().empty() ? std::string("(list)") : reader.Path();
            const std::string at = engine::TextReader::Where(where, i);
            // The place and the problem together form the once-key, so a different problem on the
            // same line is still reported.
            Log::Once(engine::LogLevel::Warning, Log::Concat(at, ":", problem),
                      Log::Concat(at, ": ", problem, "; the row is skipped"));
        }
    }
    return rows;
}

std::vector<SaveManeger::ListRow> SaveManeger::TowerRows(int world) const {
    // Checked against the tower buffer rather than the world count, since that buffer is what gets
    // indexed.
    if (world < 0 || world >= static_cast<int>(allWorldAllTowerDataBuffer.size())) return {};
    // The reader only supplies the path for warnings, so a world that has lines but no reader
    // still gets its rows.
    const engine::TextReader none;
    const engine::TextReader& reader =
        world < static_cast<int>(towerListReaders.size()) ? towerListReaders[world] : none;
    return ListRows(reader, allWorldAllTowerDataBuffer[world], StageRow::Kind::Tower);
}

std::vector<SaveManeger::ListRow> SaveManeger::ArenaRows() const {
    return ListRows(arenaListReader, allArenaStageInitDataBuffer, StageRow::Kind::Arena);
}

void SaveManeger::AllWorldThumbnailImageBufferGet() {
    allWorldThumbnailImageData.clear();
    for (int w = 0; w < selectWorldMaxCnt; ++w) {
        const std::string path = WorldLine(w)->ThumbnailPath();
        Log::Info(path);
        const bool found = engine::Resources::Get().Exists(path, engine::Resources::Kind::Texture);
        if (!found) Log::Warning("SaveManeger: world thumbnail \"", path, "\" is missing; the world shows no picture");
        // An empty string holds the place of a missing picture, which keeps the list indexed by
        // world number.
        allWorldThumbnailImageData.push_back(found ? path : std::string());
    }
}

// The third step sets the flag that EnsureStageRowsRead tests, so calling that function runs this
// whole sequence once and not again.
void SaveManeger::AllStageAreaInitDataRead() {
    AllAwardDataFileRead();
    ALlEquipItemInitialDataRead();
    AllTowerStageInitDataRead();
    AllAreaInitDataRead();
}

void SaveManeger::AllTowerStageInitDataRead() {
    towerNumberDictionary.clear();
    for (int w = 0; w < static_cast<int>(allWorldAllTowerDataBuffer.size()); ++w) {
        for (const ListRow& r : TowerRows(w)) {
            Log::Info(r.row.part2Text, "/", r.row.Key(), "/", r.line);
            // One dictionary serves all worlds: a key in world 0 that turns up again in world 2
            // keeps the line from world 0. The value is the line within its own world's list and
            // does not say which world that is.
            if (!towerNumberDictionary.emplace(r.row.Key(), r.line).second)
                towerListReaders[w].Warn(r.line,
                                         Log::Concat("stage key \"", r.row.Key(),
                                                     "\" is already used by another tower; the first one counts"));
        }
        // Overwritten on each pass, so the last world's lines remain afterwards;
        // OpenStageAreaDataMake replaces them with those of the play world.
        allStageAreaInitDataBuffer = allWorldAllTowerDataBuffer[w];
    }
    stageRowsRead = true;
}

void SaveManeger::AllAreaInitDataRead() {
    arenaListReader = engine::TextReader::FromResource(kArenaListPath);
    if (!arenaListReader.Loaded())
        Log::Error("SaveManeger: the arena list \"", kArenaListPath, "\" is missing; no arenas");
    allArenaStageInitDataBuffer = LinesOf(arenaListReader);
    arenaNumberDictionary.clear();
    // ArenaRows reads both the reader and the line buffer, so both must be filled before this
    // loop.
    for (const ListRow& r : ArenaRows()) {
        Log::Info(r.row.Key());
        if (!arenaNumberDictionary.emplace(r.row.Key(), r.line).second)
            arenaListReader.Warn(r.line, Log::Concat("unique key \"", r.row.Key(),
                                                     "\" is already used by another arena; the first one counts"));
    }
    // The recorded open rows are line numbers into the previous buffer. Dropping the flag makes
    // ArenaRowFromOpenIndex collect them again from the new one.
    openArenaRowsBuilt = false;
}

void SaveManeger::EnsureStageRowsRead() {
    if (!stageRowsRead) AllStageAreaInitDataRead();
}

// --- Open lists ---------------------------------------------------------------------

int SaveManeger::PlayWorldNumber() const {
    // Without a game master the first world counts as the one being played.
    const GameMaster* gm = gameMasterScript.Get();
    return gm ? gm->playWorldNumber : 0;
}

void SaveManeger::SetPlayWorldNumber(int world) {
    if (GameMaster* gm = gameMasterScript.Get()) gm->playWorldNumber = world;
}

// Builds the list for the progress the play world has reached; a world without a counter is
// treated as being at group 1. The result is also kept in stageDataR2, which a later direct call
// to OpenStageAreaDataMake leaves alone while it replaces stageDataR.
std::vector<std::string> SaveManeger::OpenStageAreaDataMakeInit() {
    const int world = PlayWorldNumber();
    const int counter =
        world >= 0 && world < static_cast<int>(towerOpenGroupCounter.size()) ? towerOpenGroupCounter[world] : 1;
    stageDataR2 = OpenStageAreaDataMake(counter);
    return stageDataR2;
}

std::vector<std::string> SaveManeger::OpenStageAreaDataMake(int groupNo) {
    const int world = PlayWorldNumber();
    if (!ValidWorld(world))
        Log::Once(engine::LogLevel::Warning, "SaveManeger.OpenStage.World",
                  Log::Concat("SaveManeger: play world ", world, " is not in the world list; no towers are open"));
    allStageAreaInitDataBuffer = world >= 0 && world < static_cast<int>(allWorldAllTowerDataBuffer.size())
                                     ? allWorldAllTowerDataBuffer[world]
                                     : std::vector<std::string>{};
    // The tower and arena builders share this buffer, so it holds whichever list was built last.
    openStageAreaDataBuffer.clear();
    // A row is open when its group number is not above groupNo: with groupNo 2, groups 1 and 2 are
    // listed and group 3 is not. List order is kept.
    for (const ListRow& r : TowerRows(world))
        if (groupNo >= r.row.GroupNumber()) openStageAreaDataBuffer.push_back(r.row.part2Text);
    // The end marker is added even when nothing is open, so the result has at least one entry and
    // its size is one more than the number of open towers.
    openStageAreaDataBuffer.push_back("EOF");
    stageDataR = openStageAreaDataBuffer;
    return stageDataR;
}

std::vector<std::string> SaveManeger::OpenArenaStageDataMakeInit() {
    stageDataR2 = OpenArenaStageDataMake(arenaOpenGroupCounter);
    return stageDataR2;
}

std::vector<std::string> SaveManeger::OpenArenaStageDataMake(int groupNo) {
    openStageAreaDataBuffer.clear();
    // Cleared and filled together with the text buffer, so entry i here is the line behind entry i
    // there. The closing "EOF" has no counterpart.
    openArenaRows.clear();
    for (const ListRow& r : ArenaRows()) {
        if (groupNo >= r.row.GroupNumber()) {
            Log::Info("開放アリーナ ", allArenaStageInitDataBuffer[r.line]);
            openStageAreaDataBuffer.push_back(r.row.part2Text);
            openArenaRows.push_back(r.line);
        }
    }
    // From now on ArenaRowFromOpenIndex answers from this list, including when groupNo was
    // something other than the saved counter.
    openArenaRowsBuilt = true;
    openStageAreaDataBuffer.push_back("EOF");
    stageDataR = openStageAreaDataBuffer;
    return stageDataR;
}

// --- Per-world records ---------------------------------------------------------------

SaveManeger::WorldRecords SaveManeger::NewGameWorldRecords() const {
    // Three worlds give the conditions 1, 0, 0 and the incarnation counts "0", "1" and "2" all at
    // 1. Incarnations are keyed by the world index as text, grades by the world name.
    WorldRecords r;
    for (int w = 0; w < selectWorldMaxCnt; ++w) {
        const std::optional<WorldInitData> world = WorldLine(w);
        r.condition.push_back(0);
        r.level.push_back(world->initialLevel);
        r.incarnation[std::to_string(w)] = 1;
        r.grade.emplace(world->name, world->equipGradeMax);
    }
    // Assigned after the loop and not emplaced, so the arena grade is 1 whatever the world list
    // put under that key.
    r.grade[kArenaGradeKey] = 1;
    if (!r.condition.empty()) r.condition[0] = 1;
    return r;
}

void SaveManeger::AllWorldConditionDataSet() {
    NewGameKeys({"AllWorldConditionDataList", "AllWorldConditionLevelData", "AllWorldIncarnationCount",
                 "EquipGradeNumberWorld"});
    Log::Info("新しくワールドコンディションセーブデータを作成しました！");
}

// Brings lists from a save to the current number of worlds. Entries the save already has for
// existing worlds are kept, surplus ones are cut, and new ones get their starting value. Only
// memory changes here.
void SaveManeger::FitPerWorldLists() {
    const std::size_t n = static_cast<std::size_t>(std::max(selectWorldMaxCnt, 0));
    const auto fit = [&](std::vector<int>& list, const char* what, const std::function<int(int)>& fill) {
        if (list.size() == n) return;
        Log::Warning("SaveManeger: the save holds ", list.size(), " entries of ", what, " for ", n,
                     " worlds; fitted to the world list");
        const std::size_t old = list.size();
        list.resize(n);
        // With two saved entries and four worlds, entries 2 and 3 are filled. When the save held
        // more than n, old is already past the end and the loop does nothing.
        for (std::size_t w = old; w < n; ++w) list[w] = fill(static_cast<int>(w));
    };
    fit(towerOpenGroupCounter, "TowerOpenGroupCounter", [](int) { return 1; });
    fit(allWorldConditionData, "AllWorldConditionDataList", [](int w) { return w == 0 ? 1 : 0; });
    fit(allWorldConditionLevelData, "AllWorldConditionLevelData", [this](int w) { return WorldLine(w)->initialLevel; });
    fit(towerSelectNumberBak, "TowerSelectNumberBak", [](int) { return 0; });
    // Worlds the save has not met get their new-game records.
    const WorldRecords fresh = NewGameWorldRecords();
    // emplace does not touch a key that is present, so grades and incarnation counts earned in the
    // save survive.
    for (const auto& [name, grade] : fresh.grade) equipGradeNumberWorldDictionary.emplace(name, grade);
    if (ItemManeger* items = ItemManegerScript.Get())
        for (const auto& [world, count] : fresh.incarnation) items->allWorldIncarnationCount.emplace(world, count);
}

int SaveManeger::NowWorldEquipGradeMaxGet(std::string worldName) {
    auto it = equipGradeNumberWorldDictionary.find(worldName);
    if (it != equipGradeNumberWorldDictionary.end()) return it->second;
    // A name the save does not know yet gets its world's grade (1 for others),
    // and every later call answers the same.
    int grade = 1;
    const int world = WorldNameToWorldIDget(worldName);
    if (world >= 0) grade = WorldLine(world)->equipGradeMax;
    Log::Warning("SaveManeger: no equipment grade stored for \"", worldName, "\"; using ", grade);
    // Storing the answer also means the warning above appears once per name, as the next call
    // finds it at the top.
    equipGradeNumberWorldDictionary[worldName] = grade;
    return grade;
}

void SaveManeger::WorldConditionLevelValueDataSet(int worldNumber, int upLevel) {
    if (worldNumber < 0 || worldNumber >= static_cast<int>(allWorldConditionLevelData.size())) {
        Log::Warning("SaveManeger: world ", worldNumber, " has no level to set");
        return;
    }
    // Replaces the level, whereas WorldConditionLevelDataSet adds to it: from level 5, a value of
    // 2 gives 2 here and 7 there.
    allWorldConditionLevelData[worldNumber] = upLevel;
    WriteKey("AllWorldConditionLevelData");
}

void SaveManeger::WorldConditionLevelDataSet(int worldNumber, int upLevel) {
    if (worldNumber < 0 || worldNumber >= static_cast<int>(allWorldConditionLevelData.size())) {
        Log::Warning("SaveManeger: world ", worldNumber, " has no level to raise");
        return;
    }
    allWorldConditionLevelData[worldNumber] += upLevel;
    WriteKey("AllWorldConditionLevelData");
}

// --- Remembered positions ---------------------------------------------------------------

int SaveManeger::TowerSelectNumberBakLoad() {
    // Reads the saved list again before the resize, so a list saved with fewer worlds is padded
    // and the newer worlds answer 0.
    LoadKey("TowerSelectNumberBak");
    towerSelectNumberBak.resize(static_cast<std::size_t>(std::max(selectWorldMaxCnt, 0)), 0);
    const int world = PlayWorldNumber();
    return world >= 0 && world < static_cast<int>(towerSelectNumberBak.size()) ? towerSelectNumberBak[world] : 0;
}

void SaveManeger::TowerSelectNumberBakSave(int selectNo) {
    const int world = PlayWorldNumber();
    // Only ever lengthens the list, so the positions already remembered for other worlds stay.
    if (towerSelectNumberBak.size() < static_cast<std::size_t>(std::max(selectWorldMaxCnt, 0)))
        towerSelectNumberBak.resize(static_cast<std::size_t>(selectWorldMaxCnt), 0);
    if (world >= 0 && world < static_cast<int>(towerSelectNumberBak.size())) {
        towerSelectNumberBak[world] = selectNo;
    } else {
        Log::Warning("SaveManeger: play world ", world, " has no remembered tower position");
    }
    WriteKey("TowerSelectNumberBak");
}

void SaveManeger::ArenaSelectNumberBakSave(int selectNo) { saveStore.Save("ArenaSelectNumberBak", selectNo); }

int SaveManeger::ArenaSelectNumberBakLoad() {
    const std::optional<SaveValue> v = LoadKey("ArenaSelectNumberBak");
    // get_if gives null when the stored value is not an int, so a missing key and a value of
    // another type both end as position 0.
    const int* n = v ? std::get_if<int>(&*v) : nullptr;
    return n ? *n : 0;
}

// --- Getters ------------------------------------------------------------------------------

std::string SaveManeger::WorldInitDataGet(int worldNo) {
    return ValidWorld(worldNo) ? allWorldInitDataBuffer[worldNo] : std::string();
}

// Returns the raw lines, including the final one that ListRows never treats as a row.
std::vector<std::string> SaveManeger::WorldToRowerDataGet(int worldNo) {
    return worldNo >= 0 && worldNo < static_cast<int>(allWorldAllTowerDataBuffer.size())
               ? allWorldAllTowerDataBuffer[worldNo]
               : std::vector<std::string>{};
}

// The translated name is for display. WorldNameToWorldIDget compares with the untranslated name
// from the list, so this result should not be passed to it.
std::string SaveManeger::worldNameGet(int worldNo) {
    const std::optional<WorldInitData> w = WorldLine(worldNo);
    if (!w) return std::string();
    TranslattionManeger* t = translattionManeger.Get();
    return t ? t->TranslationMessageToLocal(w->name) : w->name;
}

// The starting level from the world list; the current one held in the save comes from
// WorldConditionLevelDataGet.
int SaveManeger::WorldInitLevelGet(int worldNumber) {
    const std::optional<WorldInitData> w = WorldLine(worldNumber);
    return w ? w->initialLevel : 0;
}

std::string SaveManeger::worldBGMNameGet(int worldNo) {
    const std::optional<WorldInitData> w = WorldLine(worldNo);
    return w ? w->music : std::string();
}

// Empty for an unknown world, for a world whose picture was not found, and until
// AllWorldThumbnailImageBufferGet has run.
std::string SaveManeger::WorldThumbnailImageGet(int worldNumber) {
    return worldNumber >= 0 && worldNumber < static_cast<int>(allWorldThumbnailImageData.size())
               ? allWorldThumbnailImageData[worldNumber]
               : std::string();
}

int SaveManeger::WorldConditionDataGet(int worldNumber) {
    return worldNumber >= 0 && worldNumber < static_cast<int>(allWorldConditionData.size())
               ? allWorldConditionData[worldNumber]
               : 0;
}

int SaveManeger::WorldConditionLevelDataGet(int worldNumber) {
    return worldNumber >= 0 && worldNumber < static_cast<int>(allWorldConditionLevelData.size())
               ? allWorldConditionLevelData[worldNumber]
               : 0;
}

// Needs an exact match and returns the first world with that name, or -1.
int SaveManeger::WorldNameToWorldIDget(std::string worldName) {
    for (int w = 0; w < selectWorldMaxCnt; ++w)
        if (WorldLine(w)->name == worldName) return w;
    return -1;
}

int SaveManeger::ArenaRowFromOpenIndex(int num) {
    // The menus index the open arena list; the arena list may hold its rows in
    // any group order, so the open list's own record of rows decides. Before any
    // open list was built, the one the counter would build answers.
    if (!openArenaRowsBuilt) {
        openArenaRows.clear();
        for (const ListRow& r : ArenaRows())
            if (arenaOpenGroupCounter >= r.row.GroupNumber()) openArenaRows.push_back(r.line);
        openArenaRowsBuilt = true;
    }
    if (num >= 0 && num < static_cast<int>(openArenaRows.size())) return openArenaRows[num];
    Log::Once(engine::LogLevel::Warning, Log::Concat("SaveManeger.ArenaRow.", num),
              Log::Concat("SaveManeger: arena ", num, " is not in the open arena list"));
    return -1;
}

namespace {
// Takes the -1 of a failed index lookup as well and turns it into nullopt, which lets the getters
// below use one test for a bad index and an unreadable row.
std::optional<StageRow> ArenaRowAt(const std::vector<std::string>& lines, int row) {
    if (row < 0 || row >= static_cast<int>(lines.size())) return std::nullopt;
    return StageRow::Parse(lines[row], StageRow::Kind::Arena);
}
}  // namespace

// num is a position in the open arena list, not a line of the arena file; the same holds for the
// three getters that follow.
int SaveManeger::ArenaBattleModeGet(int num) {
    const auto row = ArenaRowAt(allArenaStageInitDataBuffer, ArenaRowFromOpenIndex(num));
    return row ? row->BattleMode() : 0;
}

std::string SaveManeger::ArenaBattleModeBGMGet(int num) {
    const auto row = ArenaRowAt(allArenaStageInitDataBuffer, ArenaRowFromOpenIndex(num));
    return row ? row->Music() : std::string();
}

std::string SaveManeger::ArenaBattleStageNameGet(int num) {
    const auto row = ArenaRowAt(allArenaStageInitDataBuffer, ArenaRowFromOpenIndex(num));
    return row ? row->DisplayName() : std::string();
}

// Returns the same key that arenaNumberDictionary and the stage dictionaries use, so the result
// can be looked up there; empty means no such open arena.
std::string SaveManeger::ArenaUniqueNameGet(int num) {
    const auto row = ArenaRowAt(allArenaStageInitDataBuffer, ArenaRowFromOpenIndex(num));
    return row ? row->Key() : std::string();
}
