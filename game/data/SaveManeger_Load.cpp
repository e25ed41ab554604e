// The load sequence: every save key into memory, in the order the rest of the
// game relies on.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/UIManeger.h"

using engine::Log;
using StringIntMap = std::map<std::string, int>;
using StringBoolMap = std::map<std::string, bool>;
using StringStringMap = std::map<std::string, std::string>;

std::string SaveManeger::JoinInts(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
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

    // Levels and pools.
    const int64_t baseLevel = LoadRequired<int64_t>("playerBaseLavel");
    const int64_t armorLevel = LoadRequired<int64_t>("playerAvanceDeffenceLavel");
    const int64_t exp = LoadRequired<int64_t>("totalSPExpPoint");
    const int64_t sp = LoadRequired<int64_t>("expSPpoint");
    if (LevelManeger* level = levelManegerScript.Get()) {
        level->playerBaseLavel = baseLevel;
        level->playerAvanceDeffenceLavel = armorLevel;
        level->totalSPExpPoint = exp;
        level->expSPpoint = sp;
    }
    SetPlayWorldNumber(LoadDefaulted<int>("PlayWorldNumber", 0));
    AutoPlayFlag = LoadDefaulted<bool>("AutoPlayFlag", false);
    AutoRecoverFlag = LoadDefaulted<bool>("AutoRecoverFlag", true);
    AutoMoveFlag = LoadDefaulted<bool>("AutoMoveFlag", false);

    BlackBoard* board = gameMasterBaclCoardScript.Get();
    {
        const std::string petTime = LoadDefaulted<std::string>("Pet01appearTime", "");
        // Drawn only when absent, so a load never moves the random sequence otherwise.
        int petCounter = 0;
        if (saveStore.Exists("Pet01appearTopCounter")) {
            petCounter = saveStore.Load<int>("Pet01appearTopCounter", 8);
        } else {
            petCounter = engine::Random::Range(8, 12);
            saveStore.Save("Pet01appearTopCounter", petCounter);
        }
        if (board) {
            board->pet01appearTime = petTime;
            board->pet01appearTopCounter = petCounter;
        }
    }
    allWalkMinimapDictionary = LoadDefaulted<StringStringMap>("AllWalkMinimapDictionary", {});
    allBossKillFlag = LoadDefaulted<StringBoolMap>("AllBossKillFlag", {});
    awardFlagDictionary = LoadDefaulted<StringBoolMap>("AwardFlagDictionary", {});
    awardItemGetFlagDictionary = LoadDefaulted<StringBoolMap>("AwardItemGetFlagDictionary", {});
    awardValueDictionary = LoadDefaulted<StringIntMap>("AwardValueDictionary", {});

    // Boost keys: absent ones are written, the live values stay as they are.
    {
        if (saveStore.Exists("BoostChanceDispFlag")) {
            UIManeger::boostChanceDispFlag = saveStore.Load<bool>("BoostChanceDispFlag", false);
        } else {
            saveStore.Save("BoostChanceDispFlag", false);
        }
        const auto boost = [&](const char* key, int BlackBoard::*field) {
            const bool present = saveStore.Exists(key);
            const int v = LoadDefaulted<int>(key, 0);
            if (present && board) board->*field = v;
        };
        boost("BoostChanceItemDropDouble", &BlackBoard::BoostChanceItemDropDouble);
        boost("BoostChanceBattleRandUp", &BlackBoard::BoostChanceBattleRandUp);
        boost("BoostChanceAttackPowerHealthDouble", &BlackBoard::BoostChanceAttackPowerHealthDouble);
        boost("BoostChanceSPgetDouble", &BlackBoard::BoostChanceSPgetDouble);
    }
    UIManeger::playCounterStatic = 10;

    // Progress records.
    stageClearDictionary.clear();
    LoadOptional("StageClearDictionary", stageClearDictionary);
    newStageFlagDictionary = LoadRequired<StringBoolMap>("NewStageFlagDictionary");
    groupNumberDictionary = LoadRequired<StringIntMap>("GroupNumberDictionary");
    chekcStageFlagDictionary = LoadRequired<StringBoolMap>("ChekcStageFlagDictionary");
    allTowerAreaClearDictionary = LoadRequired<StringBoolMap>("AllTowerAreaClearDictionary");
    allTowerAreaRoomClearDictionary = LoadDefaulted<StringBoolMap>("AllTowerAreaRoomClearDictionary", {});
    allAreaClearFlagDictionary = LoadDefaulted<StringBoolMap>("AllAreaClearFlagDictionary", {});
    towerOpenGroupCounter = LoadRequired<std::vector<int>>("TowerOpenGroupCounter");
    arenaOpenGroupCounter = LoadRequired<int>("ArenaOpenGroupCounter");

    // Opened boxes and the inventory.
    if (ItemManeger* items = ItemManegerScript.Get()) {
        items->treasureBoxOpenFlag = LoadDefaulted<StringIntMap>("TreasureOpenFlag", {});
        items->rareTreasureBoxOpenFlag = LoadDefaulted<StringBoolMap>("RareTreasureOpenFlag", {});
        items->InventryDataLoad();
    } else {
        Log::Error("SaveManeger: no item manager; the inventory and the opened boxes are not loaded");
    }

    // World records: all four, or all four rebuilt.
    if (saveStore.Exists("AllWorldConditionDataList")) {
        allWorldConditionData = saveStore.Load<std::vector<int>>("AllWorldConditionDataList");
        allWorldConditionLevelData = LoadRequired<std::vector<int>>("AllWorldConditionLevelData");
        const StringIntMap incarnation = LoadRequired<StringIntMap>("AllWorldIncarnationCount");
        if (ItemManeger* items = ItemManegerScript.Get()) items->allWorldIncarnationCount = incarnation;
        equipGradeNumberWorldDictionary = LoadRequired<StringIntMap>("EquipGradeNumberWorld");
    } else {
        AllWorldConditionDataSet();
    }
    // A save made when the world list was shorter or longer holds other counts.
    FitPerWorldLists();
    Log::Info("タワー開放番号 ", JoinInts(towerOpenGroupCounter));

    LoadOptional("ArenaBestTime", arenaBestTimeDictionary);
    LoadOptional("ArenaBestTimeEquipItem", arenaBestTimeEquipItemDictionary);
    LoadOptional("ArenaBestBattleScore", arenaBestBattleScoreDictionary);
    LoadOptional("ArenaBestBattleScoreEquipITem", arenaBestBattleScoreEquipITemDictionary);
    LoadOptional("HelpTutorialFlag", helpTutorialFlagDictionary);
    LoadOptional("OptionSettingValue", optionSettingValueDictionary);
    OptionSettingLoadComplete();

    // Gear slots: an older save held three.
    if (saveStore.Exists("GearEquipNumber")) {
        gearEquipNumber = saveStore.Load<std::vector<int>>("GearEquipNumber", std::vector<int>(kGearSlotCount, -1));
        if (gearEquipNumber.size() == 3) {
            Log::Info("＝＝＝＝＝＝＝＝＝＝旧データ　ギア装備の個数　", gearEquipNumber.size());
            gearEquipNumber.push_back(-1);
        }
    } else {
        gearEquipNumber.assign(kGearSlotCount, -1);
        saveStore.Save("GearEquipNumber", gearEquipNumber);
    }

    if (AudioManeger* audio = audioManegerScript.Get()) audio->AudioVolumeInit();
    LoadWeaponEquipListMake();
    LoadArmorEquipListMake();
    if (GameMaster* gm = gameMasterScript.Get()) gm->CanvasRotationInit();

    // Keys written back as defaults reach the disk with the load.
    if (saveStore.PendingCount() > 0) saveStore.Flush();
    Log::Info("データをロードしました！！");
    loadCompleteFlag = true;
    engine::EventLog::Emit("save loaded");
}
