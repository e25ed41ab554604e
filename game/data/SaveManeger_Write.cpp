// The full write of the saved state and the keys written on their own.
#include "engine/core/Log.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/ui/UIManeger.h"

using engine::Log;

void SaveManeger::SaveDataWrite() { StartRoutine(SaveDataWriteWait()); }

engine::Routine SaveManeger::SaveDataWriteWait() {
    // Writes never interleave: a request made while one runs waits its turn.
    while (!saveDataCompleteFlag) co_await engine::NextFrame();
    saveDataCompleteFlag = false;

    const LevelManeger* level = levelManegerScript.Get();
    if (level) {
        saveStore.Save("playerBaseLavel", level->playerBaseLavel);
        saveStore.Save("playerAvanceDeffenceLavel", level->playerAvanceDeffenceLavel);
        saveStore.Save("playerAvanceWeaponLavel", level->playerAvanceWeaponLavel);
        saveStore.Save("totalSPExpPoint", level->totalSPExpPoint);
        saveStore.Save("expSPpoint", level->expSPpoint);
    } else {
        // Better to keep the stored levels than to overwrite them with nothing.
        Log::Error("SaveManeger: no level manager; the stored levels are left as they are");
    }
    saveStore.Save("AutoPlayFlag", AutoPlayFlag);
    saveStore.Save("AutoRecoverFlag", AutoRecoverFlag);
    saveStore.Save("AutoMoveFlag", AutoMoveFlag);
    saveStore.Save("StageClearDictionary", stageClearDictionary);
    saveStore.Save("NewStageFlagDictionary", newStageFlagDictionary);
    saveStore.Save("GroupNumberDictionary", groupNumberDictionary);
    saveStore.Save("ChekcStageFlagDictionary", chekcStageFlagDictionary);
    saveStore.Save("AllTowerAreaClearDictionary", allTowerAreaClearDictionary);
    saveStore.Save("AllTowerAreaRoomClearDictionary", allTowerAreaRoomClearDictionary);
    saveStore.Save("AllAreaClearFlagDictionary", allAreaClearFlagDictionary);
    saveStore.Save("TowerOpenGroupCounter", towerOpenGroupCounter);
    Log::Info("タワー開放番号 ", JoinInts(towerOpenGroupCounter));
    saveStore.Save("ArenaOpenGroupCounter", arenaOpenGroupCounter);
    if (ItemManeger* items = ItemManegerScript.Get()) {
        saveStore.Save("TreasureOpenFlag", items->treasureBoxOpenFlag);
        saveStore.Save("RareTreasureOpenFlag", items->rareTreasureBoxOpenFlag);
        saveStore.Save("AllWorldIncarnationCount", items->allWorldIncarnationCount);
        items->InventryDataSave();
    } else {
        Log::Error("SaveManeger: no item manager; the inventory and the opened boxes are left as they are");
    }
    saveStore.Save("AllWorldConditionDataList", allWorldConditionData);
    saveStore.Save("EquipGradeNumberWorld", equipGradeNumberWorldDictionary);
    SaveWeaponEquipListMake();
    SaveArmorEquipListMake();
    saveStore.Save("WeaponEquipNumber", weaponEquipNumber);
    saveStore.Save("ArmorEquipNumber", armorEquipNumber);
    saveStore.Save("ArenaBestTime", arenaBestTimeDictionary);
    saveStore.Save("ArenaBestTimeEquipItem", arenaBestTimeEquipItemDictionary);
    saveStore.Save("ArenaBestBattleScore", arenaBestBattleScoreDictionary);
    saveStore.Save("ArenaBestBattleScoreEquipITem", arenaBestBattleScoreEquipITemDictionary);
    saveStore.Save("HelpTutorialFlag", helpTutorialFlagDictionary);
    saveStore.Save("OptionSettingValue", optionSettingValueDictionary);
    saveStore.Save("AllBossKillFlag", allBossKillFlag);
    saveStore.Save("AwardFlagDictionary", awardFlagDictionary);
    saveStore.Save("AwardItemGetFlagDictionary", awardItemGetFlagDictionary);
    saveStore.Save("AwardValueDictionary", awardValueDictionary);
    if (const BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        saveStore.Save("Pet01appearTime", board->pet01appearTime);
        saveStore.Save("Pet01appearTopCounter", board->pet01appearTopCounter);
    }
    saveStore.Save("AllWalkMinimapDictionary", allWalkMinimapDictionary);
    saveStore.Save("GearEquipNumber", gearEquipNumber);
    BoostChanceInformationSave();

    Log::Info("データをセーブしました！！");
    // A failed flush leaves the file as the last good write left it and keeps
    // these changes pending, so the next write carries them too.
    if (saveStore.Flush()) {
        ++saveDataWriteCount;
        engine::EventLog::Emit("save written");
    } else {
        Log::Error("SaveManeger: the save could not be written; the last saved state is kept");
    }
    saveDataCompleteFlag = true;
}

void SaveManeger::BoostChanceInformationSave() {
    saveStore.Save("BoostChanceDispFlag", UIManeger::boostChanceDispFlag);
    if (const BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        saveStore.Save("BoostChanceItemDropDouble", board->BoostChanceItemDropDouble);
        saveStore.Save("BoostChanceBattleRandUp", board->BoostChanceBattleRandUp);
        saveStore.Save("BoostChanceAttackPowerHealthDouble", board->BoostChanceAttackPowerHealthDouble);
        saveStore.Save("BoostChanceSPgetDouble", board->BoostChanceSPgetDouble);
    }
}

void SaveManeger::SaveTotalPlayCount(int cnt) {
    saveStore.Save("TotalPlayCount", cnt);
    Log::Info("トータル回数更新！！");
}
