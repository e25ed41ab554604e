// Creation, start-up, the version check and the call-by-name table of the save manager.
#include "game/data/SaveManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/services/DataFolder.h"
#include "engine/services/UserNotice.h"
#include "engine/ui/Image.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/UIManeger.h"

using engine::Log;

// The string is what a call by name looks for, so renaming a C++ method is harmless as long as its
// string stays, while a changed string cuts off its callers.
ENGINE_REGISTER(SaveManeger) {
    r.Method("StartWait", &SaveManeger::StartWait);
    r.Method("StartInit", &SaveManeger::StartInit);
    r.Method("DataFileCheck", &SaveManeger::DataFileCheck);
    r.Method("SaveDataRead", &SaveManeger::SaveDataRead);
    r.Method("SaveDataInit", &SaveManeger::SaveDataInit);
    r.Method("SaveDataWrite", &SaveManeger::SaveDataWrite);
    r.Method("AllStageDataUpdate", &SaveManeger::AllStageDataUpdate);
    r.Method("AllStageDataInit", &SaveManeger::AllStageDataInit);
    r.Method("StageClearInformationInit", &SaveManeger::StageClearInformationInit);
    r.Method("BoostChanceInformationSave", &SaveManeger::BoostChanceInformationSave);
    r.Method("SaveTotalPlayCount", &SaveManeger::SaveTotalPlayCount);
    r.Method("GameInitFileLoad", &SaveManeger::GameInitFileLoad);
    r.Method("TowerSelectNumberBakLoad", &SaveManeger::TowerSelectNumberBakLoad);
    r.Method("TowerSelectNumberBakSave", &SaveManeger::TowerSelectNumberBakSave);
    r.Method("ArenaSelectNumberBakSave", &SaveManeger::ArenaSelectNumberBakSave);
    r.Method("ArenaSelectNumberBakLoad", &SaveManeger::ArenaSelectNumberBakLoad);
    r.Method("AllWorldConditionDataSet", &SaveManeger::AllWorldConditionDataSet);
    r.Method("NowWorldEquipGradeMaxGet", &SaveManeger::NowWorldEquipGradeMaxGet);
    r.Method("WorldInitDataGet", &SaveManeger::WorldInitDataGet);
    r.Method("worldNameGet", &SaveManeger::worldNameGet);
    r.Method("WorldInitLevelGet", &SaveManeger::WorldInitLevelGet);
    r.Method("worldBGMNameGet", &SaveManeger::worldBGMNameGet);
    r.Method("WorldConditionDataGet", &SaveManeger::WorldConditionDataGet);
    r.Method("WorldConditionLevelDataGet", &SaveManeger::WorldConditionLevelDataGet);
    r.Method("WorldNameToWorldIDget", &SaveManeger::WorldNameToWorldIDget);
    r.Method("ArenaBattleModeGet", &SaveManeger::ArenaBattleModeGet);
    r.Method("ArenaBattleModeBGMGet", &SaveManeger::ArenaBattleModeBGMGet);
    r.Method("ArenaBattleStageNameGet", &SaveManeger::ArenaBattleStageNameGet);
    r.Method("ArenaUniqueNameGet", &SaveManeger::ArenaUniqueNameGet);
    r.Method("OptionSettingValueRead", &SaveManeger::OptionSettingValueRead);
    r.Method("GetInitCountry", &SaveManeger::GetInitCountry);
    r.Method("EffectInitialize", &SaveManeger::EffectInitialize);
    r.Method("ShadowSet", &SaveManeger::ShadowSet);
    r.Method("BloomEffectSet", &SaveManeger::BloomEffectSet);
    r.Method("AntialiatingEffectSet", &SaveManeger::AntialiatingEffectSet);
    r.Method("MotionBlurEffectSet", &SaveManeger::MotionBlurEffectSet);
    r.Method("PostProcessingSet", &SaveManeger::PostProcessingSet);
    r.Method("settingParaExchange", &SaveManeger::settingParaExchange);
    r.Method("SaveWeaponEquipListMake", &SaveManeger::SaveWeaponEquipListMake);
    r.Method("SaveArmorEquipListMake", &SaveManeger::SaveArmorEquipListMake);
    r.Method("LoadWeaponEquipListMake", &SaveManeger::LoadWeaponEquipListMake);
    r.Method("LoadArmorEquipListMake", &SaveManeger::LoadArmorEquipListMake);
    r.Method("SaveWeaponEquipListPartMake", &SaveManeger::SaveWeaponEquipListPartMake);
    r.Method("SaveArmorEquipListPartMake", &SaveManeger::SaveArmorEquipListPartMake);
    r.Method("GetEquipWeaponDataSet", &SaveManeger::GetEquipWeaponDataSet);
    r.Method("GetEquipArmorDataSet", &SaveManeger::GetEquipArmorDataSet);
    // Progress records. `ArenaBattleBestScoreSet` takes a 64-bit score, which no call by name carries.
    r.Method("ClearStageUpdate", &SaveManeger::ClearStageUpdate);
    r.Method("ClearStageDataGet", &SaveManeger::ClearStageDataGet);
    r.Method("newStageFlagGet", &SaveManeger::newStageFlagGet);
    r.Method("newStageFlagReset", &SaveManeger::newStageFlagReset);
    r.Method("TowerGroupNoGet", &SaveManeger::TowerGroupNoGet);
    r.Method("AllTowerAreaRoomClearFlagSet", &SaveManeger::AllTowerAreaRoomClearFlagSet);
    r.Method("AllRoomNumberInit", &SaveManeger::AllRoomNumberInit);
    r.Method("AllRoomNumberSet", &SaveManeger::AllRoomNumberSet);
    r.Method("AllRoomClearCheck", &SaveManeger::AllRoomClearCheck);
    r.Method("AreaClearFlagGet", &SaveManeger::AreaClearFlagGet);
    r.Method("AllTowerAreaClearCheck", &SaveManeger::AllTowerAreaClearCheck);
    r.Method("AllAreaClearFlagGet", &SaveManeger::AllAreaClearFlagGet);
    r.Method("TowerAreaThumnailGet", &SaveManeger::TowerAreaThumnailGet);
    r.Method("TowerOpenGroupCounterChk", &SaveManeger::TowerOpenGroupCounterChk);
    r.Method("ArenaOpenGroupCounterChk", &SaveManeger::ArenaOpenGroupCounterChk);
    r.Method("TowerOpenGroupStageNameGet", &SaveManeger::TowerOpenGroupStageNameGet);
    r.Method("ArenaOpenGroupStageNameGet", &SaveManeger::ArenaOpenGroupStageNameGet);
    r.Method("ArenaBattleBestTimeGet", &SaveManeger::ArenaBattleBestTimeGet);
    r.Method("ArenaBattleBestTimeSet", &SaveManeger::ArenaBattleBestTimeSet);
    r.Method("ArenaBattleBestScoreGet", &SaveManeger::ArenaBattleBestScoreGet);
    r.Method("ArenaRecordLineMake", &SaveManeger::ArenaRecordLineMake);
    r.Method("WalkMinimapDataSave", &SaveManeger::WalkMinimapDataSave);
    r.Method("WalkMinimapDataGet", &SaveManeger::WalkMinimapDataGet);
    r.Method("TowerAreaWalkMiniMapReset", &SaveManeger::TowerAreaWalkMiniMapReset);
    r.Method("HelpTutorialFlagSet", &SaveManeger::HelpTutorialFlagSet);
    r.Method("HelpTutorialFlagReset", &SaveManeger::HelpTutorialFlagReset);
    r.Method("HelpTutorialFlagCheck", &SaveManeger::HelpTutorialFlagCheck);
}

// The reset comes first, so the flags and lists have their starting values before the store is
// opened.
void SaveManeger::Awake() {
    CreationReset();
    // Opened at creation so that every other manager's start can already read it.
    OpenSaveStore();
}

// `initFileOK`, `saveFileInitOK` and `loadCompleteFlag` are the gates that `StartWait` polls; they
// must start as false or the start-up would run ahead of its data.
void SaveManeger::CreationReset() {
    saveFileInitOK = false;
    initFileOK = false;
    versionTime = kVersionTime;
    saveDataCompleteFlag = true;
    loadCompleteFlag = false;
    nowBossKill.clear();
    // Sets the length as well as the values: the list has one entry for each gear slot, all 0,
    // whatever it held before.
    gearEquipNumber.assign(kGearSlotCount, 0);
}

// No result stops the game. The outcome decides just what is reported, and the later steps work on
// the store in whatever state it was left.
void SaveManeger::OpenSaveStore() {
    const std::string dir = engine::DataFolder::Path();
    using R = engine::SaveStore::OpenResult;
    const R result = saveStore.Open(dir);
    // The player is told about the two outcomes in which nothing reaches the disk; a reset or a
    // recovery from the backup goes to the log alone.
    if (result == R::Failed || result == R::ReadOnly)
        engine::UserNotice::Post("save", "progress will not be kept: " + saveStore.WriteProblem());
    switch (result) {
        case R::ReadOnly:
            Log::Error("SaveManeger: the save file cannot be written; this run keeps its progress in memory only (",
                       saveStore.OpenMessage(), ")");
            break;
        case R::ResetAfterCorruption:
            // The store moved the damaged file aside; with no version key the
            // version check starts a new game.
            Log::Error("SaveManeger: the save file was damaged and has been set aside; a new game starts (",
                       saveStore.OpenMessage(), ")");
            break;
        case R::RecoveredFromBackup:
            Log::Warning("SaveManeger: the save file was damaged; continuing from its backup (",
                         saveStore.OpenMessage(), ")");
            break;
        case R::Failed:
            Log::Error("SaveManeger: no save file can be used; this run keeps its progress in memory only (",
                       saveStore.OpenMessage(), ")");
            break;
        default: break;
    }
}

// The store is closed in every case, but pending entries are written first if it is open.
// `contentMissing` is tested here too, since `FlushSave` would refuse and log an error at each
// such exit.
void SaveManeger::OnDestroy() {
    // Whatever a sequence left pending reaches the disk before the store closes.
    if (!contentMissing && saveStore.IsOpen() && saveStore.PendingCount() > 0) FlushSave();
    saveStore.Close();
}

// Returns true when the store has written its pending entries. On failure the player gets a notice
// and the caller gets false; nothing is tried again here.
bool SaveManeger::FlushSave() {
    // With sheets missing, the state in memory may be incomplete, and writing it could replace
    // good progress.
    if (contentMissing) {
        Log::Error("SaveManeger: the game's data is missing; nothing is written");
        return false;
    }
    if (saveStore.Flush()) return true;
    engine::UserNotice::Post("save", "progress will not be kept: " + saveStore.WriteProblem());
    return false;
}

// Gives the missing sheets as one line, such as "a, b", or an empty string when all are there. It
// uses the world count and the world lines, so the world list must have been read before the call.
std::string SaveManeger::MissingContent() const {
    std::vector<std::string> missing;
    engine::Resources& res = engine::Resources::Get();
    // An empty file is as missing as no file: a sheet without rows would still
    // give a new game (or a load) with nothing in it.
    const auto need = [&](const std::string& path) {
        // No value means there is no such file; a text of nothing but spaces, tabs and line breaks
        // counts as empty and is listed with that remark.
        const std::optional<std::string> text = res.LoadText(path, engine::Resources::Kind::Text);
        if (!text) {
            missing.push_back(path);
        } else if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
            missing.push_back(path + " (empty)");
        }
    };
    need(kInitFilePath);
    need(kWorldListPath);
    // The world list was checked last, so if it failed it is the last entry, with or without "
    // (empty)" behind its path; `rfind` from position 0 tests for that beginning. It is then not
    // listed a second time for having no world.
    if (missing.empty() || missing.back().rfind(kWorldListPath, 0) != 0)
        if (selectWorldMaxCnt <= 0) missing.push_back(std::string(kWorldListPath) + " (no world in it)");
    // Each world names its own tower list, so the number of files checked grows with the world
    // list. With no world the loop does nothing.
    for (int w = 0; w < selectWorldMaxCnt; ++w) need(WorldLine(w)->TowerListPath());
    need(kArenaListPath);
    need(ItemManeger::kItemSheetPath);
    need(kEquipSheetPath);
    need(EquipOptionManeger::kOptionSheetPath);
    std::string out;
    for (const std::string& m : missing) out += (out.empty() ? "" : ", ") + m;
    return out;
}

// An absent object and an object without the component give the same error line and the same null,
// so users of these references must test them.
template <typename T>
static T* FindOn(const char* objectName) {
    engine::GameObject* o = engine::Find(objectName);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) Log::Error("SaveManeger: no object \"", objectName, "\" with its manager found at start");
    return c;
}

// Runs at start and not at creation, so the searches come after this object's `Awake`. The hub and
// the blackboard are two components of one object, "GameMaster".
void SaveManeger::FindManagers() {
    gameMasterScript = FindOn<GameMaster>("GameMaster");
    gameMasterBaclCoardScript = FindOn<BlackBoard>("GameMaster");
    ItemManegerScript = FindOn<ItemManeger>("ItemManeger");
    levelManegerScript = FindOn<LevelManeger>("LevelManeger");
    uiManegerScript = FindOn<UIManeger>("UIManeger");
    // `miniMapManegerScript` is taken when a walked map is first stored.
    translattionManeger = FindOn<TranslattionManeger>("TranslattionManeger");
    audioManegerScript = FindOn<AudioManeger>("AudioManeger");
    // The camera and the light are taken without an error line; either may stay null.
    mainCameraObj = engine::Find("Main Camera");
    directionalLightObj = engine::Find("Directional Light");
    // The option manager sits on this same object, so it is fetched directly and not by a search
    // for a name.
    equipOptionManegerScript = gameObject()->GetComponent<EquipOptionManeger>();
    if (!equipOptionManegerScript)
        Log::Error(
            "SaveManeger: no EquipOptionManeger beside the save manager; the save does not wait for the option sheet");
}

// The managers are found first because the later steps use them. The routine is started last and
// waits for `initFileOK` by itself, so the file load need not be finished when this returns.
void SaveManeger::Start() {
    FindManagers();
    // Hub, image object and image component are tested one after the other, so a scene without a
    // fade image still starts.
    if (GameMaster* gm = gameMasterScript.Get())
        if (gm->gameOverFadeBackImage)
            if (auto* image = gm->gameOverFadeBackImage->GetComponent<engine::Image>())
                image->SetColor(engine::Color::Black());
    GameInitFileLoad();
    TowerSelectNumberBakLoad();
    StartRoutine(StartWait());
}

// Runs the start-up routine again without the manager search and the initial file load of `Start`;
// it relies on those having been done.
void SaveManeger::StartInit() { StartRoutine(StartWait()); }

// The start-up in its fixed order: wait for the initial file, read the world and stage data, check
// that no sheet is missing, check the save, wait for the load, then build the menus. Each wait
// gives the frame back, so the game keeps running meanwhile.
engine::Routine SaveManeger::StartWait() {
    while (!initFileOK) co_await engine::NextFrame();
    AllWorldThumbnailImageBufferGet();
    AllStageAreaInitDataRead();
    // Has to come before `DataFileCheck`, which may start a new game: without its sheets that game
    // would be empty and could take the place of the player's save.
    if (const std::string missing = MissingContent(); !missing.empty()) {
        // Set before anything else can write, because `FlushSave` and `OnDestroy` refuse to write
        // from this moment on.
        contentMissing = true;
        const std::string root = engine::Resources::Get().Root().string();
        engine::UserNotice::Post("content",
                                 "the game cannot start: its data is missing from the assets folder " +
                                     (root.empty() ? std::string("(none)") : root) + ": " + missing +
                                     "; the save is left as it is",
                                 engine::UserNotice::Kind::Fatal);
        // Ends the routine with the save neither read nor reset and the menus not set up.
        co_return;
    }
    // Sets `saveFileInitOK` before it returns, so the wait below is in practice for
    // `loadCompleteFlag`, which this routine does not set itself.
    DataFileCheck();
    while (!(saveFileInitOK && loadCompleteFlag)) co_await engine::NextFrame();
    // The menu objects come after the wait, so they are built from loaded data; the heroine's
    // background is made before the UI is set up.
    if (GameMaster* gm = gameMasterScript.Get()) gm->HeroineMenuBackObjInstant();
    if (UIManeger* ui = uiManegerScript.Get()) ui->UIManegerInit();
}

// Decides between going on with the save and starting a new game. The stored version must equal
// `versionTime` exactly: a missing key, an older version and a newer one all lead to a new game.
// Changing the version constant therefore gives up existing saves.
void SaveManeger::DataFileCheck() {
    const bool exists = saveStore.Exists("SaveFileVersion");
    // The key is tested first, so no load is tried on a store without a version.
    if (exists && saveStore.Load<std::string>("SaveFileVersion") == versionTime) {
        SaveDataRead();
        // Runs after the read, so it works on the progress just loaded.
        AllStageDataUpdate();
    } else {
        // The two cases differ in their log text alone; a changed version and a first start both
        // go through the same new-game steps below.
        if (exists) {
            Log::Info("データファイルが更新されたので新規にデータを書き換えます!");
        } else {
            Log::Info("ファイルがないよー!");
            Log::Info("新規作成するよー");
        }
        NewGameKeys({"TreasureOpenFlag", "RareTreasureOpenFlag"});
        SaveDataInit();
    }
    // Reached from both branches, so a new game opens this gate of `StartWait` just as a loaded
    // one does.
    saveFileInitOK = true;
}
