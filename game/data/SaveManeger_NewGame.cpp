// The new game, the stage dictionaries built from the lists, and the stage
// refresh for towers and arenas added to the lists after a save was made.
#include "engine/core/Log.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

using engine::Log;

void SaveManeger::SaveDataInit() {
    if (contentMissing) {
        Log::Error("SaveManeger: the game's data is missing; no new game is written");
        return;
    }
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

    // Every key below takes its new-game value from its row of the key table,
    // in the store and in the member it fills.
    NewGameKeys({"SaveFileVersion"});
    Log::Info("書き込みタイムスタンプ ", versionTime);
    Log::Info("読み込みタイムスタンプ ", saveStore.Load<std::string>("SaveFileVersion"));
    // A progress reset from the menus must not carry the old pet and boost state
    // into the next full write, so the live values follow what is written.
    NewGameKeys({"TowerStageVersion", "ArenaStageVersion", "playerBaseLavel", "playerAvanceDeffenceLavel",
                 "playerAvanceWeaponLavel", "totalSPExpPoint", "expSPpoint", "AutoPlayFlag", "AutoRecoverFlag",
                 "AutoMoveFlag", "Pet01appearTime", "Pet01appearTopCounter", "AllWalkMinimapDictionary",
                 "StageClearDictionary"});

    weaponEquipList.clear();
    weaponEquipList.push_back(EquipWeaponInitData());
    SaveWeaponEquipListMake();
    armorEquipList.clear();
    armorEquipList.push_back(EquipArmorInitData());
    SaveArmorEquipListMake();
    NewGameKeys({"WeaponEquipNumber", "ArmorEquipNumber"});
    // The level manager plays with the pieces now equipped, not a reset's old ones.
    NowWeaponParameterSet();
    NowArmorParameterSet();

    NewGameKeys({"ArenaBestTime", "ArenaBestTimeEquipItem", "ArenaBestBattleScore", "ArenaBestBattleScoreEquipITem",
                 "HelpTutorialFlag", "OptionSettingValue"});
    const int country = GetInitCountry();
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->minimapScale = 1.0f;
    if (GameMaster* gm = gameMasterScript.Get()) gm->country = country;

    NewGameKeys({"AllBossKillFlag", "AwardFlagDictionary", "AwardItemGetFlagDictionary", "AwardValueDictionary"});
    for (const char* key : BoostKeys()) NewGameKey(key);
    // The version check empties the opened-box records before a first new game;
    // a reset from the menus must empty them as well.
    NewGameKeys({"TreasureOpenFlag", "RareTreasureOpenFlag", "GearEquipNumber"});

    if (GameMaster* gm = gameMasterScript.Get()) gm->CanvasRotationInit();
    UIManeger::playCounterStatic = 0;

    AllStageDataInit();
    // Said only of a new game that reached the disk.
    if (newGameFlushed) engine::EventLog::Emit("new game written");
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
    NewGameKeys({"NewStageFlagDictionary", "GroupNumberDictionary", "ChekcStageFlagDictionary",
                 "AllTowerAreaClearDictionary", "AllTowerAreaRoomClearDictionary", "AllAreaClearFlagDictionary",
                 "TowerOpenGroupCounter", "ArenaOpenGroupCounter"});
    AllWorldConditionDataSet();
    ArenaSelectNumberBakSave(0);
    NewGameKeys({"PlayWorldNumber"});
    TowerSelectNumberBakSave(0);
    newGameFlushed = FlushSave();
    if (newGameFlushed) ++saveDataWriteCount;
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
    WriteKeys(
        {"NewStageFlagDictionary", "GroupNumberDictionary", "ChekcStageFlagDictionary", "AllTowerAreaClearDictionary"});
}

void SaveManeger::StageClearInformationInit() {
    NewGameKeys({"StageClearDictionary", "TowerOpenGroupCounter", "ArenaOpenGroupCounter"});
}
