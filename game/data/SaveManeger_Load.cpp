// The load sequence: every save key into memory, in the order the rest of the
// game relies on.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

using engine::Log;

std::string SaveManeger::JoinInts(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += engine::StrCat(i ? "," : "", std::to_string(values[i]));
    return out;
}

void SaveManeger::WalkMinimapDataFit() {
    // A map of another length (a damaged or hand-edited save) is cut or padded
    // with unexplored cells to a whole map: what it holds stays explored.
    for (auto& [key, walked] : allWalkMinimapDictionary) {
        if (walked.size() == static_cast<size_t>(MiniMapManeger::kWalkCellCount)) continue;
        Log::Warning("SaveManeger: the walked-cells map of ", key, " has ", walked.size(), " characters, not ",
                     MiniMapManeger::kWalkCellCount, "; it is resized and kept");
        walked = MiniMapManeger::WalkCellsResize(std::move(walked));
    }
}

void SaveManeger::SaveDataRead() { StartRoutine(SaveDataReadWait()); }

engine::Routine SaveManeger::SaveDataReadWait() {
    const auto optionSheetRead = [this] {
        const EquipOptionManeger* options = equipOptionManegerScript.Get();
        return !options || options->EquipItemOptuonDataInitFlag;
    };
    while (!(saveFileInitOK && optionSheetRead())) {
        Log::Debug("データセーブ待ち発生中！！！！！！！！！！！！");
        co_await engine::NextFrame();
    }
    loadCompleteFlag = false;
    if (engine::GameObject* o = engine::Find("LevelManeger")) levelManegerScript = o->GetComponent<LevelManeger>();
    if (!levelManegerScript) Log::Error("SaveManeger: no LevelManeger to load the levels into");

    // Every key below is read by its row of the key table, in the load's order.
    LoadKeys({"playerBaseLavel", "playerAvanceDeffenceLavel", "totalSPExpPoint", "expSPpoint", "PlayWorldNumber",
              "AutoPlayFlag", "AutoRecoverFlag", "AutoMoveFlag", "Pet01appearTime", "Pet01appearTopCounter",
              "AllWalkMinimapDictionary", "AllBossKillFlag", "AwardFlagDictionary", "AwardItemGetFlagDictionary",
              "AwardValueDictionary"});
    WalkMinimapDataFit();
    // Absent boost keys are written, the live values stay as they are.
    for (const char* key : BoostKeys()) LoadKey(key);
    UIManeger::playCounterStatic = 10;

    // Progress records.
    LoadKeys({"StageClearDictionary", "NewStageFlagDictionary", "GroupNumberDictionary", "ChekcStageFlagDictionary",
              "AllTowerAreaClearDictionary", "AllTowerAreaRoomClearDictionary", "AllAreaClearFlagDictionary",
              "TowerOpenGroupCounter", "ArenaOpenGroupCounter"});

    // Opened boxes and the inventory.
    LoadKeys({"TreasureOpenFlag", "RareTreasureOpenFlag"});
    if (ItemManeger* items = ItemManegerScript.Get()) {
        items->InventryDataLoad();
    } else {
        Log::Error("SaveManeger: no item manager; the inventory is not loaded");
    }

    // World records: all four, or all four rebuilt.
    if (saveStore.Exists("AllWorldConditionDataList")) {
        LoadKeys({"AllWorldConditionDataList", "AllWorldConditionLevelData", "AllWorldIncarnationCount",
                  "EquipGradeNumberWorld"});
    } else {
        AllWorldConditionDataSet();
    }
    // A save made when the world list was shorter or longer holds other counts.
    FitPerWorldLists();
    Log::Info("タワー開放番号 ", JoinInts(towerOpenGroupCounter));

    LoadKeys({"ArenaBestTime", "ArenaBestTimeEquipItem", "ArenaBestBattleScore", "ArenaBestBattleScoreEquipITem",
              "HelpTutorialFlag", "OptionSettingValue"});
    OptionSettingLoadComplete();

    // Gear slots: an older save held three.
    LoadKeys({"GearEquipNumber"});
    if (gearEquipNumber.size() == 3) {
        Log::Info("＝＝＝＝＝＝＝＝＝＝旧データ　ギア装備の個数　", gearEquipNumber.size());
        gearEquipNumber.push_back(-1);
    }

    if (AudioManeger* audio = audioManegerScript.Get()) audio->AudioVolumeInit();
    LoadWeaponEquipListMake();
    LoadArmorEquipListMake();
    if (GameMaster* gm = gameMasterScript.Get()) gm->CanvasRotationInit();

    // Keys written back as defaults reach the disk with the load.
    if (saveStore.PendingCount() > 0) FlushSave();
    Log::Info("データをロードしました！！");
    loadCompleteFlag = true;
    engine::EventLog::Emit("save loaded");
}
