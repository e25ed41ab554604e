// The new game, the stage dictionaries built from the lists, and the stage
// refresh for towers and arenas added to the lists after a save was made.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

using engine::Log;

void SaveManeger::SaveDataInit() {
    if (ItemManeger* items = ItemManegerScript.Get()) {
        items->InventryDataInit();
    } else {
        Log::Error("SaveManeger: no item manager; the new game has no inventory");
    }
    StartRoutine(SaveDataInitWait());
}

engine::Routine SaveManeger::SaveDataInitWait() {
    const auto optionSheetRead = [this] {
        const EquipOptionManeger* options = equipOptionManegerScript.Get();
        return !options || options->EquipItemOptuonDataInitFlag;
    };
    while (!optionSheetRead()) {
        Log::Debug("オプションデータファイルの読み込み待ち　　　　　　　　　　　　　　　　！");
        co_await engine::NextFrame();
    }
    // From here to the end everything happens in this one frame.
    loadCompleteFlag = true;

    saveStore.Save("SaveFileVersion", versionTime);
    Log::Info("書き込みタイムスタンプ ", versionTime);
    Log::Info("読み込みタイムスタンプ ", saveStore.Load<std::string>("SaveFileVersion"));
    saveStore.Save("TowerStageVersion", towerStageVersion);
    saveStore.Save("ArenaStageVersion", arenaStageVersion);

    saveStore.Save<int64_t>("playerBaseLavel", 1);
    saveStore.Save<int64_t>("playerAvanceDeffenceLavel", 1);
    saveStore.Save<int64_t>("playerAvanceWeaponLavel", 1);
    LevelManeger* level = levelManegerScript.Get();
    if (level) {
        level->playerBaseLavel = 1;
        level->playerAvanceDeffenceLavel = 1;
        level->playerAvanceWeaponLavel = 1;
    }
    saveStore.Save<int64_t>("totalSPExpPoint", 0);
    saveStore.Save<int64_t>("expSPpoint", 0);

    AutoPlayFlag = false;
    AutoRecoverFlag = true;
    AutoMoveFlag = false;
    saveStore.Save("AutoPlayFlag", AutoPlayFlag);
    saveStore.Save("AutoRecoverFlag", AutoRecoverFlag);
    saveStore.Save("AutoMoveFlag", AutoMoveFlag);

    // A progress reset from the menus must not carry the old pet and boost
    // state into the next full write, so the live values follow what is written.
    const int petCounter = engine::Random::Range(8, 12);
    saveStore.Save("Pet01appearTime", std::string());
    saveStore.Save("Pet01appearTopCounter", petCounter);
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (board) {
        board->pet01appearTime.clear();
        board->pet01appearTopCounter = petCounter;
    }

    allWalkMinimapDictionary.clear();
    saveStore.Save("AllWalkMinimapDictionary", allWalkMinimapDictionary);
    if (level) {
        level->totalSPExpPoint = 0;
        level->expSPpoint = 0;
    }
    stageClearDictionary.clear();
    saveStore.Save("StageClearDictionary", stageClearDictionary);

    weaponEquipList.clear();
    weaponEquipList.push_back(EquipWeaponInitData());
    SaveWeaponEquipListMake();
    armorEquipList.clear();
    armorEquipList.push_back(EquipArmorInitData());
    SaveArmorEquipListMake();
    weaponEquipNumber = 0;
    armorEquipNumber = 0;
    saveStore.Save("WeaponEquipNumber", 0);
    saveStore.Save("ArmorEquipNumber", 0);
    // The level manager plays with the pieces now equipped, not a reset's old ones.
    NowWeaponParameterSet();
    NowArmorParameterSet();

    arenaBestTimeDictionary.clear();
    arenaBestTimeEquipItemDictionary.clear();
    arenaBestBattleScoreDictionary.clear();
    arenaBestBattleScoreEquipITemDictionary.clear();
    saveStore.Save("ArenaBestTime", arenaBestTimeDictionary);
    saveStore.Save("ArenaBestTimeEquipItem", arenaBestTimeEquipItemDictionary);
    saveStore.Save("ArenaBestBattleScore", arenaBestBattleScoreDictionary);
    saveStore.Save("ArenaBestBattleScoreEquipITem", arenaBestBattleScoreEquipITemDictionary);
    helpTutorialFlagDictionary.clear();
    saveStore.Save("HelpTutorialFlag", helpTutorialFlagDictionary);

    const int country = GetInitCountry();
    optionSettingValueDictionary = OptionSettingNewGameValue();
    optionSettingValueDictionary["Country"] = country;
    if (board) board->minimapScale = 1.0f;
    if (GameMaster* gm = gameMasterScript.Get()) gm->country = country;
    saveStore.Save("OptionSettingValue", optionSettingValueDictionary);

    allBossKillFlag.clear();
    awardFlagDictionary.clear();
    awardItemGetFlagDictionary.clear();
    awardValueDictionary.clear();
    saveStore.Save("AllBossKillFlag", allBossKillFlag);
    saveStore.Save("AwardFlagDictionary", awardFlagDictionary);
    saveStore.Save("AwardItemGetFlagDictionary", awardItemGetFlagDictionary);
    saveStore.Save("AwardValueDictionary", awardValueDictionary);

    UIManeger::boostChanceDispFlag = false;
    if (board) {
        board->BoostChanceItemDropDouble = 0;
        board->BoostChanceBattleRandUp = 0;
        board->BoostChanceAttackPowerHealthDouble = 0;
        board->BoostChanceSPgetDouble = 0;
    }
    saveStore.Save("BoostChanceDispFlag", false);
    saveStore.Save("BoostChanceItemDropDouble", 0);
    saveStore.Save("BoostChanceBattleRandUp", 0);
    saveStore.Save("BoostChanceAttackPowerHealthDouble", 0);
    saveStore.Save("BoostChanceSPgetDouble", 0);

    // The version check empties the opened-box records before a first new game;
    // a reset from the menus must empty them as well.
    if (ItemManeger* items = ItemManegerScript.Get()) {
        items->treasureBoxOpenFlag.clear();
        items->rareTreasureBoxOpenFlag.clear();
        saveStore.Save("TreasureOpenFlag", items->treasureBoxOpenFlag);
        saveStore.Save("RareTreasureOpenFlag", items->rareTreasureBoxOpenFlag);
    }

    gearEquipNumber.assign(kGearSlotCount, -1);
    saveStore.Save("GearEquipNumber", gearEquipNumber);

    if (GameMaster* gm = gameMasterScript.Get()) gm->CanvasRotationInit();
    UIManeger::playCounterStatic = 0;

    AllStageDataInit();
    engine::EventLog::Emit("new game written");
}

SaveManeger::StageDictionaries SaveManeger::NewGameStageDictionaries() const {
    StageDictionaries d;
    for (int w = 0; w < static_cast<int>(allWorldAllTowerDataBuffer.size()); ++w) {
        for (const ListRow& r : TowerRows(w)) {
            // A key met twice keeps its first row, as the tower lookup does.
            if (d.newFlag.count(r.row.Key())) continue;
            d.newFlag[r.row.Key()] = r.row.NewFlag();
            d.group[r.row.Key()] = r.row.GroupNumber();
            d.check[r.row.Key()] = r.row.CheckFlag();
            d.allClear[r.row.Key()] = false;
        }
    }
    for (const ListRow& r : ArenaRows()) {
        if (d.newFlag.count(r.row.Key())) continue;
        d.newFlag[r.row.Key()] = true;
        d.group[r.row.Key()] = r.row.GroupNumber();
        d.check[r.row.Key()] = r.row.CheckFlag();
    }
    return d;
}

void SaveManeger::AllStageDataInit() {
    EnsureStageRowsRead();
    StageDictionaries d = NewGameStageDictionaries();
    newStageFlagDictionary = std::move(d.newFlag);
    groupNumberDictionary = std::move(d.group);
    chekcStageFlagDictionary = std::move(d.check);
    allTowerAreaClearDictionary = std::move(d.allClear);
    saveStore.Save("NewStageFlagDictionary", newStageFlagDictionary);
    saveStore.Save("GroupNumberDictionary", groupNumberDictionary);
    saveStore.Save("ChekcStageFlagDictionary", chekcStageFlagDictionary);
    saveStore.Save("AllTowerAreaClearDictionary", allTowerAreaClearDictionary);

    allTowerAreaRoomClearDictionary.clear();
    allAreaClearFlagDictionary.clear();
    saveStore.Save("AllTowerAreaRoomClearDictionary", allTowerAreaRoomClearDictionary);
    saveStore.Save("AllAreaClearFlagDictionary", allAreaClearFlagDictionary);

    towerOpenGroupCounter.assign(static_cast<std::size_t>(std::max(selectWorldMaxCnt, 0)), 1);
    saveStore.Save("TowerOpenGroupCounter", towerOpenGroupCounter);
    arenaOpenGroupCounter = 1;
    saveStore.Save("ArenaOpenGroupCounter", arenaOpenGroupCounter);

    AllWorldConditionDataSet();
    ArenaSelectNumberBakSave(0);
    SetPlayWorldNumber(0);
    saveStore.Save("PlayWorldNumber", 0);
    TowerSelectNumberBakSave(0);
    if (saveStore.Flush()) ++saveDataWriteCount;
}

void SaveManeger::AllStageDataUpdate() { StartRoutine(AllStageDataUpdateWait()); }

engine::Routine SaveManeger::AllStageDataUpdateWait() {
    while (!loadCompleteFlag) co_await engine::NextFrame();
    EnsureStageRowsRead();
    for (int w = 0; w < static_cast<int>(allWorldAllTowerDataBuffer.size()); ++w) {
        for (const ListRow& r : TowerRows(w)) {
            const std::string& key = r.row.Key();
            if (newStageFlagDictionary.count(key)) continue;
            newStageFlagDictionary[key] = r.row.NewFlag();
            groupNumberDictionary[key] = r.row.GroupNumber();
            chekcStageFlagDictionary[key] = r.row.CheckFlag();
            allTowerAreaClearDictionary[key] = false;
        }
    }
    for (const ListRow& r : ArenaRows()) {
        const std::string& key = r.row.Key();
        if (newStageFlagDictionary.count(key)) continue;
        Log::Info("セーブキー ", key);
        newStageFlagDictionary[key] = true;
        groupNumberDictionary[key] = r.row.GroupNumber();
        chekcStageFlagDictionary[key] = r.row.CheckFlag();
    }
    saveStore.Save("NewStageFlagDictionary", newStageFlagDictionary);
    saveStore.Save("GroupNumberDictionary", groupNumberDictionary);
    saveStore.Save("ChekcStageFlagDictionary", chekcStageFlagDictionary);
    saveStore.Save("AllTowerAreaClearDictionary", allTowerAreaClearDictionary);
}

void SaveManeger::StageClearInformationInit() {
    stageClearDictionary.clear();
    saveStore.Save("StageClearDictionary", stageClearDictionary);
    towerOpenGroupCounter.assign(static_cast<std::size_t>(std::max(selectWorldMaxCnt, 0)), 1);
    saveStore.Save("TowerOpenGroupCounter", towerOpenGroupCounter);
    arenaOpenGroupCounter = 1;
    saveStore.Save("ArenaOpenGroupCounter", arenaOpenGroupCounter);
}
