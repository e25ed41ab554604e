// The open tower and arena lists as the home and selection screens read them,
// the arena lists, the restart from the beginning, and the openers of the home
// menu and of the tower, area and arena selection.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

// Open towers and arenas are kept as comma-separated rows; the getters pick fields out on demand,
// while BattleArenaMapSet turns the arena rows into preview lists. Each screen opener records the
// previous menu number, sets its own number, colour and backdrop, then runs its menu script.
// Towers and arenas share SelectTowerNumber and towerAllCount, so a switch between them has to
// save the current number before the other side's opener loads its own.
ENGINE_REGISTER(UIManeger) {
    r.Method("HomeMenuInit", &UIManeger::HomeMenuInit);
    r.Method("TopMenuInit", &UIManeger::TopMenuInit);
    r.Method("TopMenuInitWait", &UIManeger::TopMenuInitWait);
    r.Method("BattleArenaSelectMenuInit", &UIManeger::BattleArenaSelectMenuInit);
    r.Method("TowerToArenaMode", &UIManeger::TowerToArenaMode);
    r.Method("ArenaToTowerMode", &UIManeger::ArenaToTowerMode);
    r.Method("NextMenuPartsButtonPushTowerMode", &UIManeger::NextMenuPartsButtonPushTowerMode);
    r.Method("NextMenuPartsButtonPushArenaMode", &UIManeger::NextMenuPartsButtonPushArenaMode);
    r.Method("SurvivalModeMenuInit", &UIManeger::SurvivalModeMenuInit);
    r.Method("BattleArenaLevelSelectMenuInit", &UIManeger::BattleArenaLevelSelectMenuInit);
    r.Method("BattleArenaSelectArrowRightButtonPush", &UIManeger::BattleArenaSelectArrowRightButtonPush);
    r.Method("BattleArenaSelectArrowLeftButtonPush", &UIManeger::BattleArenaSelectArrowLeftButtonPush);
}

namespace {
constexpr int kTowerSelectMenu = 1;
constexpr int kAreaSelectMenu = 2;
constexpr int kArenaSelectMenu = 4;
constexpr int kHomeMenu = 6;
constexpr int kArenaInformationMenu = 8;
constexpr const char* kHomeColour = "#8D8787FF";
constexpr const char* kTowerColour = "#00E6C9FF";
constexpr const char* kArenaColour = "#9395AEFF";
// Seconds until TopMenuInitWait allows the world selection button.
constexpr double kWorldSignsAfter = 0.8;
}  // namespace

// Reads one field of one row. A bad row number or a missing field is logged and gives an empty
// string, which the numeric getters then turn into 0. The field is copied out, so the result stays
// valid when the list is rebuilt.
std::string UIManeger::OpenListField(const std::vector<std::string>& list, const char* listName, int num,
                                     size_t field) {
    if (num < 0 || num >= static_cast<int>(list.size())) {
        engine::Log::Warning("UIManeger: row ", num, " is outside the ", listName, " (", list.size(), " rows)");
        return {};
    }
    const auto f = engine::TextUtil::FieldAt(list[num], ',', field);
    if (!f) {
        engine::Log::Warning("UIManeger: row ", num, " of the ", listName, " has no field ", field);
        return {};
    }
    return std::string(*f);
}

// An open tower row holds the area name in field 0, its folder in field 1 and its level in field
// 2.
std::string UIManeger::StageAreaNameGet(int num) {
    return OpenListField(stageAreaNameBuffer, "open tower list", num, 0);
}

std::string UIManeger::StageAreaFolderNameGet(int num) {
    return OpenListField(stageAreaNameBuffer, "open tower list", num, 1);
}

int UIManeger::TowerAreaLevelGet(int num) {
    return engine::TextUtil::ParseInt32Or(OpenListField(stageAreaNameBuffer, "open tower list", num, 2), 0);
}

// An open arena row holds, from field 0: stage name, preview stage template, area name, boss
// template, boss name, level, ID name, limit time, target, and an optional condition in field 9.
// The getters and BattleArenaMapSet index the same layout, so a moved column must be changed in
// both.
std::string UIManeger::ArenaStageNameGet(int num) {
    return OpenListField(arenaStageNameBuffer, "open arena list", num, 0);
}

std::string UIManeger::ArenaIDnameGet(int num) {
    return OpenListField(arenaStageNameBuffer, "open arena list", num, 6);
}

int UIManeger::ArenaStageAreaLevelGet(int num) {
    return engine::TextUtil::ParseInt32Or(OpenListField(arenaStageNameBuffer, "open arena list", num, 5), 0);
}

// The quiet counterpart of OpenListField: a missing row or field gives an empty string without a
// warning. The caller cannot tell a missing field from an empty one.
std::string UIManeger::OpenListOptionalField(const std::vector<std::string>& list, int num, size_t field) const {
    if (num < 0 || num >= static_cast<int>(list.size())) return {};
    const auto f = engine::TextUtil::FieldAt(list[num], ',', field);
    return f ? std::string(*f) : std::string();
}

// The limit and the condition list are read from the open arena row itself: the
// preview lists skip malformed rows, so their positions need not match the row numbers.
float UIManeger::ArenaLimitTimeGet(int num) {
    // A missing or unreadable limit comes back as 0.
    return engine::TextUtil::ParseFloatOr(OpenListOptionalField(arenaStageNameBuffer, num, 7), 0.0f);
}

// Field 8 is the same value that BattleArenaMapSet stores in ArenaTargetPoint.
float UIManeger::ArenaTargetTimeGet(int num) {
    return engine::TextUtil::ParseFloatOr(OpenListOptionalField(arenaStageNameBuffer, num, 8), 0.0f);
}

std::string UIManeger::ArenaOptionalConditionGet(int num) {
    return OpenListOptionalField(arenaStageNameBuffer, num, 9);
}

std::string UIManeger::ArenaStageAreaNameGet(int num) {
    return OpenListField(arenaStageNameBuffer, "open arena list", num, 2);
}

// An index outside the list falls back to the first preview, so null comes back for a bad index
// only when no arena row was loaded.
UIManeger::TemplateRef UIManeger::BattleArenaMapObjectGet(int num) {
    if (num >= 0 && num < static_cast<int>(ArenaStageObject.size())) return ArenaStageObject[num];
    return ArenaStageObject.empty() ? nullptr : ArenaStageObject[0];
}

// Rebuilds six parallel lists: each accepted row adds one entry to every list, so one index
// describes one arena throughout. If the second of three rows is malformed, the third row lands at
// index 1.
void UIManeger::BattleArenaMapSet() {
    ArenaStageObject.clear();
    ArenaBossObject.clear();
    ArenaBossName.clear();
    ArenaLimitTime.clear();
    ArenaTargetPoint.clear();
    ArenaOptionalCondition.clear();
    for (const std::string& row : arenaStageNameBuffer) {
        // This marker row ends the list; rows after it are ignored.
        if (row == "EOF") break;
        const auto f = engine::TextUtil::Split(row, ',');
        // Fields up to index 8 are read without further checks, so nine is the least a row may
        // have.
        if (f.size() < 9) {
            engine::Log::Warning("UIManeger: an open arena row has ", f.size(),
                                 " fields where 9 are needed: ", engine::TextUtil::Escape(row));
            continue;
        }
        ArenaStageObject.push_back(engine::Template::Load(engine::StrCat("ArenaPreviewStagePrefab/", f[1])));
        ArenaBossObject.push_back(engine::Template::Load(engine::StrCat("UI/", f[3])));
        ArenaBossName.emplace_back(f[4]);
        ArenaLimitTime.push_back(engine::TextUtil::ParseFloatOr(f[7], 0.0f));
        ArenaTargetPoint.push_back(engine::TextUtil::ParseFloatOr(f[8], 0.0f));
        // A row without a condition still adds an empty entry, which keeps this list as long as
        // the others.
        ArenaOptionalCondition.emplace_back(f.size() > 9 ? f[9] : std::string_view());
    }
}

void UIManeger::BattleArenaBossInfoSet(int num) {
    // Checking the name list covers the object list too, since both grow together. A number out of
    // range leaves the previous boss in place.
    if (!gameMasterScript || num < 0 || num >= static_cast<int>(ArenaBossName.size())) return;
    gameMasterScript->nowBossUIobj = ArenaBossObject[num];
    gameMasterScript->nowBossName = ArenaBossName[num];
}

// Puts levels and points back to their starting values in the store and in the running level
// manager, then clears the stage progress and the remembered selections. Each manager is optional,
// and its part is skipped when it is absent.
void UIManeger::ResetStartGame() {
    if (saveManegerScript) {
        engine::SaveStore& store = saveManegerScript->Store();
        store.Save<int64_t>("playerBaseLavel", 1);
        store.Save<int64_t>("playerAvanceDeffenceLavel", 1);
        store.Save<int64_t>("playerAvanceWeaponLavel", 1);
        store.Save<int64_t>("totalSPExpPoint", 0);
        store.Save<int64_t>("expSPpoint", 0);
    }
    // The live values must match those just stored, or the running game would go on with the old
    // levels.
    if (levelManegerScript) {
        levelManegerScript->playerBaseLavel = 1;
        levelManegerScript->playerAvanceDeffenceLavel = 1;
        levelManegerScript->playerAvanceWeaponLavel = 1;
        levelManegerScript->totalSPExpPoint = 0;
        levelManegerScript->expSPpoint = 0;
    }
    if (saveManegerScript) {
        saveManegerScript->StageClearInformationInit();
        saveManegerScript->ArenaSelectNumberBakSave(0);
    }
    if (gameMasterScript) gameMasterScript->playWorldNumber = 0;
    if (saveManegerScript) {
        saveManegerScript->Store().Save("PlayWorldNumber", 0);
        saveManegerScript->TowerSelectNumberBakSave(0);
        // The wiped progress must hold across a relaunch even if no full write follows.
        saveManegerScript->FlushSave();
    }
    playCounterStatic = 0;
    // Initialisation comes last, so whatever it reads has already been reset.
    UIManegerInit();
}

// --- Home, tower, area and arena selection ---------------------------------------------------------------------

void UIManeger::HomeMenuInit() {
    // Taken before nowMenuNumber is overwritten; later, both would hold the home menu's number.
    oldMenuNumber = nowMenuNumber;
    if (MiniMapManeger* maps = MiniMaps()) maps->BackStageSelectMiniMapScaleOut();
    if (GameMaster* hub = gameMasterScript.Get()) hub->MainCameraBackGroundColorSet(kHomeColour);
    nowMenuNumber = kHomeMenu;
    PoseBackdrop(nowMenuNumber);
    // Brings back the help badge that HelpBegin put away.
    if (BlackBoard* board = Board()) board->budButtonFlag = true;
    engine::EventLog::Emit("home menu");
    MenuPartsRead("HomeMenuTopMenu");
    MenuPartsInit();
}

// The world selection button is locked first and released by TopMenuInitWait 0.8 seconds later.
// The selected number is replaced by the tower number in the save, so a caller that still needs
// the old one has to store it beforehand.
void UIManeger::TopMenuInit() {
    worldSelectButtonOKflag = false;
    oldMenuNumber = nowMenuNumber;
    if (SaveManeger* save = saveManegerScript.Get()) SelectTowerNumber = save->TowerSelectNumberBakLoad();
    towerAllCount = AllTowerCount;
    if (GameMaster* hub = gameMasterScript.Get()) hub->MainCameraBackGroundColorSet(kTowerColour);
    nowMenuNumber = kTowerSelectMenu;
    PoseBackdrop(nowMenuNumber);
    engine::EventLog::Emit("tower selection");
    MenuPartsRead("ModeSelect");
    MenuPartsInit();
    StartRoutine(TopMenuInitWait());
}

engine::Routine UIManeger::TopMenuInitWait() {
    co_await engine::Wait(kWorldSignsAfter);
    worldSelectButtonOKflag = true;
}

void UIManeger::BattleArenaSelectMenuInit() {
    oldMenuNumber = nowMenuNumber;
    // The shared total now counts arenas; TopMenuInit sets it back to the number of towers.
    towerAllCount = AllArenaCount;
    if (MiniMapManeger* maps = MiniMaps()) maps->BackStageSelectMiniMapScaleOut();
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->MainCameraBackGroundColorSet(kArenaColour);
    nowMenuNumber = kArenaSelectMenu;
    PoseBackdrop(nowMenuNumber);
    // From here SelectTowerNumber holds an arena number, despite its name.
    if (SaveManeger* save = saveManegerScript.Get()) SelectTowerNumber = save->ArenaSelectNumberBakLoad();
    // The boss shown follows the hub's arena number, not the selection loaded above.
    if (hub) BattleArenaBossInfoSet(hub->nowArenaStageNumber);
    engine::EventLog::Emit("arena selection");
    MenuPartsRead("BattleArenaSelectMenu");
    MenuPartsInit();
}

void UIManeger::TowerToArenaMode() {
    // Must come before the opener, which loads the arena number over this one. With tower 5
    // selected and arena 2 remembered, 5 is stored and the selection then becomes 2.
    if (SaveManeger* save = saveManegerScript.Get()) save->TowerSelectNumberBakSave(SelectTowerNumber);
    BattleArenaSelectMenuInit();
}

void UIManeger::ArenaToTowerMode() {
    // The mirror of TowerToArenaMode: the arena number is stored before TopMenuInit loads the
    // tower number over it.
    if (SaveManeger* save = saveManegerScript.Get()) save->ArenaSelectNumberBakSave(SelectTowerNumber);
    TopMenuInit();
}

void UIManeger::NextMenuPartsButtonPushTowerMode() {
    // The entry at the top of the menu becomes the selection first, because the opener saves and
    // logs SelectTowerNumber.
    SelectTowerNumber = nowMenuTopNumber;
    SurvivalModeMenuInit();
}

void UIManeger::NextMenuPartsButtonPushArenaMode() {
    // Set before the opener for the same reason: it saves this number as the arena selection.
    SelectTowerNumber = nowMenuTopNumber;
    BattleArenaLevelSelectMenuInit();
}

void UIManeger::SurvivalModeMenuInit() {
    oldMenuNumber = nowMenuNumber;
    if (SaveManeger* save = saveManegerScript.Get()) save->TowerSelectNumberBakSave(SelectTowerNumber);
    if (GameMaster* hub = gameMasterScript.Get()) hub->MainCameraBackGroundColorSet(kTowerColour);
    if (MiniMapManeger* maps = MiniMaps()) {
        // The area map is selected before it is scaled in. The home and arena screens scale it out
        // instead.
        maps->AreaSelectMiniMap();
        maps->BackStageSelectMiniMapScaleIn();
    }
    nowMenuNumber = kAreaSelectMenu;
    PoseBackdrop(nowMenuNumber);
    engine::EventLog::Emit(engine::Log::Concat("area selection ", SelectTowerNumber));
    MenuPartsRead("SurvivalModeSelect");
    MenuPartsInit();
}

void UIManeger::BattleArenaLevelSelectMenuInit() {
    GameMaster* hub = gameMasterScript.Get();
    // The arena conditions are initialised before the information screen is built.
    if (hub) hub->ArenaModeConditionInit();
    oldMenuNumber = nowMenuNumber;
    nowMenuNumber = kArenaInformationMenu;
    if (hub) hub->MainCameraBackGroundColorSet(kArenaColour);
    if (SaveManeger* save = saveManegerScript.Get()) save->ArenaSelectNumberBakSave(SelectTowerNumber);
    PoseBackdrop(nowMenuNumber);
    if (hub) BattleArenaBossInfoSet(hub->nowArenaStageNumber);
    // Without a hub the event reports arena 0.
    engine::EventLog::Emit(engine::Log::Concat("arena information ", hub ? hub->nowArenaStageNumber : 0));
    MenuPartsRead("BattleArenaLevelSelectMenu");
    MenuPartsInit();
}

void UIManeger::BattleArenaSelectArrowRightButtonPush() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    ++hub->nowArenaStageNumber;
    // Past the last arena the number wraps to the first: with three arenas, 2 becomes 3 and then
    // 0. With a maximum of 0 it also ends at 0. Only the number changes here; the boss information
    // is not refreshed.
    if (hub->nowArenaStageNumber >= hub->ArenaStageNumberMax) hub->nowArenaStageNumber = 0;
}

void UIManeger::BattleArenaSelectArrowLeftButtonPush() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    --hub->nowArenaStageNumber;
    // Going left from the first arena wraps to the last: with three arenas, 0 becomes -1 and then
    // 2. The lower bound keeps the number at 0 when the maximum is 0, where the subtraction alone
    // would give -1.
    if (hub->nowArenaStageNumber < 0) hub->nowArenaStageNumber = std::max(hub->ArenaStageNumberMax - 1, 0);
}
