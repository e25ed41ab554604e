#pragma once
// The single owner of everything the game remembers between runs, on the object
// "SaveManeger" (beside `EquipOptionManeger` and `EquipItemControll`). At start
// it reads the static lists, examines the save store and either loads every
// save key or writes a new game; afterwards any menu can ask for a full write.
//
// The implementation is split by topic:
//   SaveManeger.cpp           creation, start-up, version check, registration
//   SaveManeger_SaveKeys.cpp  the save key table and the key moves made by it
//   SaveManeger_Load.cpp      the load sequence
//   SaveManeger_NewGame.cpp   the new game, the stage dictionaries, the stage refresh
//   SaveManeger_Write.cpp     the full write and the boost keys
//   SaveManeger_Lists.cpp     init file, world list, tower and arena lists, open lists
//   SaveManeger_Options.cpp   option settings, language, graphics switches
//   SaveManeger_Equip.cpp     equipment records and the equipment line, the gear table
//   SaveManeger_Progress.cpp  stage progress records, unlocks, arena bests, walked maps, help switches
//   SaveManeger_Awards.cpp    the award sheet, award conditions and lists, story events, counters, boss kills
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TextReader.h"
#include "engine/save/SaveStore.h"
#include "engine/time/Routine.h"
#include "game/data/EquipGearItemData.h"
#include "game/data/StageRow.h"
#include "game/data/WorldInitData.h"

class AudioManeger;
class BlackBoard;
class EquipOptionManeger;
class GameMaster;
class ItemManeger;
class LevelManeger;
class MiniMapManeger;
class TranslattionManeger;
class UIManeger;

class SaveManeger : public engine::Component {
public:
    static constexpr const char* kVersionTime = "2018/03/18/01:54";
    static constexpr const char* kInitFilePath = "QRVInitFile";
    static constexpr const char* kWorldListPath = "AllWorldInitData";
    static constexpr const char* kArenaListPath = "Text/AllArenaStageInit";
    static constexpr const char* kEquipSheetPath = "Text/HeroineItemDataSheet - EquipItemInitialDataAll";
    static constexpr const char* kInitialWeaponName = "ヴォルンホロウ GⅠ";
    static constexpr const char* kInitialArmorName = "ヴォルンホロウアーマー GⅠ";
    static constexpr const char* kArenaGradeKey = "ArenaStage";
    static constexpr int kGearSlotCount = 4;

    // --- The save key table ------------------------------------------------------
    // One row per key (SaveManeger_SaveKeys.cpp): its stored type, the member it
    // fills, the value a new game writes, how the load treats it and who writes it.
    // The load, the new game and the full write name the keys they move, in their
    // own order, and take everything else from the row.
    // How a load treats a key:
    //   Required             read without a test; a damaged store that lacks it gets
    //                        the key's new-game value (logged);
    //   Defaulted            absent: the new-game value is used and written back;
    //   WrittenIfAbsent      present: loaded; absent: the new-game value is written
    //                        and the member is left as it is;
    //   EmptiedThenOptional  the member takes the new-game value, then the key is
    //                        read when present;
    //   Optional             absent: the member keeps its value;
    //   OwnReader            read by its owner's own reader (the version check, the
    //                        equipment lists, the inventory);
    //   WriteOnly            never read back.
    enum class SaveKeyRule {
        Required,
        Defaulted,
        WrittenIfAbsent,
        EmptiedThenOptional,
        Optional,
        OwnReader,
        WriteOnly
    };
    // FullWrite: stored by every full write. Own: only by the new game and the
    // key's own setters (world menus, remembered positions, the play counter).
    enum class SaveKeyWriter { FullWrite, Own };
    using SaveValue = engine::SaveStore::Value;
    struct SaveKeyInfo {
        const char* key;
        std::size_t typeIndex;  // index into engine::SaveStore::Value
        SaveKeyRule rule;
        SaveKeyWriter writer;
        // The value a new game writes; empty where it is drawn (`drawn`), made by
        // its owner (the two equipment lists, the inventory) or never written by a
        // new game ("TotalPlayCount").
        std::function<std::optional<SaveValue>(const SaveManeger&)> newGame;
        // The member the key fills: `get` answers nullopt, and `set` false, when
        // the manager that holds it is missing. Both empty for a key with no member.
        std::function<std::optional<SaveValue>(const SaveManeger&)> get;
        std::function<bool(SaveManeger&, const SaveValue&)> set;
        // Drawn anew each time a new game or a default needs it ("Pet01appearTopCounter").
        std::function<SaveValue()> drawn;
        // Keys stored through their owner's saver rather than from `get`.
        std::function<void(SaveManeger&)> ownSaver;
    };
    // Every key of the saved state, in table order (54 keys).
    static const std::vector<SaveKeyInfo>& SaveKeyTable();
    static const SaveKeyInfo* FindSaveKey(const std::string& key);
    // The keys the full write stores before the five boost keys, in its order,
    // and the boost keys (`BoostChanceInformationSave`).
    static const std::vector<const char*>& FullWriteOrder();
    static const std::vector<const char*>& BoostKeys();
    // The new-game value of a key for the lists and sheets read so far.
    std::optional<SaveValue> SaveKeyNewGameValue(const std::string& key) const;

    // --- Equipment records -------------------------------------------------------------
    struct EquipItemData {
        int ID = 0;
        std::string name;
        int64_t nowLevel = 0;
        int64_t limitLevel = 0;
        float attackPower = 0;
        float bonusPower = 0;
        int option1ID = 0;
        int option1Level = 0;
        int option2ID = 0;
        int option2Level = 0;
        int option3ID = 0;
        int option3Level = 0;
        int ItemGrade = 0;
        float SMGspeed = 0;
        friend bool operator==(const EquipItemData&, const EquipItemData&) = default;
    };
    static constexpr std::size_t kEquipLineFields = 14;
    // The equipment line: the 14 fields in record order joined by ',', decimals
    // in the "%.7G" form. Parse answers nullopt (and `problem`) for a short or
    // non-numeric line.
    static std::string EquipLineMake(const EquipItemData& d);
    static std::optional<EquipItemData> EquipLineParse(std::string_view line, std::string* problem = nullptr);

    // --- Flags and versions --------------------------------------------------------------
    std::string versionTime = kVersionTime;
    bool initFileOK = false;
    bool saveFileInitOK = false;
    bool loadCompleteFlag = false;
    bool saveDataCompleteFlag = true;
    std::string towerStageVersion;
    std::string arenaStageVersion;
    bool AutoPlayFlag = false;
    bool AutoRecoverFlag = true;
    bool AutoMoveFlag = false;

    // --- References found at start -------------------------------------------------------
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<MiniMapManeger> miniMapManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<EquipOptionManeger> equipOptionManegerScript;
    engine::Ref<engine::GameObject> mainCameraObj;
    engine::Ref<engine::GameObject> directionalLightObj;

    // --- Progress records (SaveManeger_Progress.cpp) ---------------------------------------
    // Keys: stage key (a tower's folder), unique key (an arena), area key (stage
    // key + area folder), room-clear key (area key + room object name "b<n>").
    std::map<std::string, int> stageClearDictionary;
    std::map<std::string, bool> newStageFlagDictionary;
    std::map<std::string, int> groupNumberDictionary;
    std::map<std::string, bool> chekcStageFlagDictionary;
    std::map<std::string, bool> allTowerAreaRoomClearDictionary;
    std::map<std::string, bool> allAreaClearFlagDictionary;
    std::map<std::string, bool> allTowerAreaClearDictionary;
    std::vector<int> towerOpenGroupCounter;  // one per world
    int arenaOpenGroupCounter = 1;
    std::map<std::string, float> arenaBestTimeDictionary;
    std::map<std::string, std::string> arenaBestTimeEquipItemDictionary;
    std::map<std::string, int64_t> arenaBestBattleScoreDictionary;
    std::map<std::string, std::string> arenaBestBattleScoreEquipITemDictionary;
    std::map<std::string, std::string> allWalkMinimapDictionary;
    std::map<std::string, bool> helpTutorialFlagDictionary;
    std::vector<std::string> AllRoomNumberList;

    // --- Award records (SaveManeger_Awards.cpp) ---------------------------------------------------
    static constexpr const char* kAwardSheetPath = "Text/HeroineItemDataSheet - AwardData";
    static constexpr std::size_t kAwardSheetColumns = 8;
    static constexpr std::size_t kAwardSheetHeaderLines = 2;
    // One row of the award sheet. `awardType`: 0 result awards, 1 and 2 story
    // events at a stage's start and result, 3 and 990 a method's answer, 4 towers
    // cleared, 5 bosses killed, 6 items held, 7 a counter reached; any other never.
    struct AwardData {
        int awardPoint = 0;
        std::string awardKey;
        std::string awardDescription;
        int awardType = 0;
        std::string awardCheckData;
        std::string awardMethod;
        int awardItemCount = 0;
        std::string awardItemName;
        friend bool operator==(const AwardData&, const AwardData&) = default;
    };
    static constexpr int kNeverAwardType = -1;  // what a type that does not parse reads as
    struct AwardSheetProblem {
        std::size_t line;  // 0-based line of the reader
        std::string message;
    };
    // Reads the rows of an award sheet: two header lines, then one row per line up
    // to the line whose first column is "EOF". A row with too few columns is left
    // out; a number that does not parse reads as 0 (a type as kNeverAwardType).
    // Each such fault, and a missing "EOF", goes to `problems` when given.
    static std::vector<AwardData> AwardSheetParse(const engine::TextReader& reader,
                                                  std::vector<AwardSheetProblem>* problems = nullptr);
    // The twelve gift awards hand out an item the player holds none of; each key is
    // "「" + item name + "」入手".
    static const std::vector<std::string>& GiftItemNames();
    static std::string GiftAwardKey(const std::string& itemName);
    // The item of a gift award key, or "" for any other key.
    static std::string GiftItemOfKey(const std::string& awardKey);
    static constexpr const char* kVornhollowRuneAward = "ヴォルンホロウ世界のルーン";
    static constexpr const char* kUnderworldRuneAward = "裏世界世界のルーン";

    std::vector<AwardData> AwardDataAllBuffer;
    std::vector<AwardData> checkAchiveData;  // the new-award list of the last list operation
    std::map<std::string, bool> allBossKillFlag;
    std::map<std::string, bool> awardFlagDictionary;
    std::map<std::string, bool> awardItemGetFlagDictionary;
    std::map<std::string, int> awardValueDictionary;
    std::string nowBossKill;
    int nowAwardNumer = 0;
    bool methodReturnFlag = false;

    // --- Gear slots: -1 for an empty slot ----------------------------------------------------
    std::vector<int> gearEquipNumber = std::vector<int>(kGearSlotCount, 0);
    // Item menu: the gear tag's last selected position (kept for the run, never saved).
    int gearTagPushNumber = 0;
    // The gear table, read with the equipment sheet; key "<category>/<sub-category>/<gear item ID>".
    using EquipGearItemData = ::EquipGearItemData;
    std::map<std::string, EquipGearItemData> equipGearItemInitDataDictionary;
    std::string gearWorkString;
    EquipGearItemData gWork;
    engine::Vector3 workV3{0, 0, 0};

    // --- Options ---------------------------------------------------------------------------------
    std::map<std::string, int> optionSettingValueDictionary;
    // What the graphics options last asked of the light and the camera profile;
    // pushed to the "Directional Light" and the engine's post-processing settings.
    struct GraphicsSwitches {
        bool postProcessing = false;
        int shadowType = 0;  // 0 none, 1 hard shadows
        bool bloom = false;
        bool antialiasing = false;
        bool motionBlur = false;
    };
    GraphicsSwitches graphicsSwitches;

    // --- Static lists ------------------------------------------------------------------------------
    std::vector<std::string> allWorldInitDataBuffer;
    int selectWorldMaxCnt = 0;
    std::vector<std::vector<std::string>> allWorldAllTowerDataBuffer;
    std::vector<std::string> allArenaStageInitDataBuffer;
    std::vector<std::string> allStageAreaInitDataBuffer;
    std::map<std::string, int> towerNumberDictionary;
    std::map<std::string, int> arenaNumberDictionary;
    // Sprites are held as texture resource paths ("" when missing) until the
    // render module has sprites.
    std::vector<std::string> allWorldThumbnailImageData;
    std::array<std::string, StageRow::kTowerThumbnailCount> TowerThumnail;
    std::vector<int> allWorldConditionData;       // one per world: 1 open, 0 sealed
    std::vector<int> allWorldConditionLevelData;  // one per world
    std::map<std::string, int> equipGradeNumberWorldDictionary;
    std::vector<int> towerSelectNumberBak;  // one per world
    std::vector<std::string> openStageAreaDataBuffer;
    std::vector<std::string> stageDataR;
    std::vector<std::string> stageDataR2;

    // --- Equipment ---------------------------------------------------------------------------------
    std::vector<EquipItemData> weaponEquipList;
    std::vector<std::string> saveWeaponEquipList;
    int weaponEquipNumber = 0;
    std::vector<EquipItemData> armorEquipList;
    std::vector<std::string> saveArmorEquipList;
    int armorEquipNumber = 0;
    std::map<std::string, EquipItemData> equipItemDataDictionary;

    // --- Lifecycle ---------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The store in the data folder (--save-dir, else the user's data folder).
    engine::SaveStore& Store() { return saveStore; }
    const engine::SaveStore& Store() const { return saveStore; }
    // How the store opened; a damaged file was moved aside and a new game follows.
    engine::SaveStore::OpenResult SaveStoreOpenResult() const { return saveStore.LastOpenResult(); }
    // Counts full writes that reached the disk (tests and the headless demo read it).
    int saveDataWriteCount = 0;
    // Asks for a full write and answers its ticket; SaveDataWriteDone(ticket) is
    // true once that write (and every one asked for before it) has ended. Writes
    // wait their turn, so a caller that must see its own write land waits for
    // its ticket rather than for the first moment no write runs.
    uint64_t SaveDataWriteTicket();
    bool SaveDataWriteDone(uint64_t ticket) const { return saveDataWritesEnded >= ticket; }
    // The data that a new game, a load or a write is made from: the init file,
    // the world, tower and arena lists and the item, equipment and option sheets.
    // Answers what is missing ("" when nothing is). With anything missing the
    // save manager neither loads nor writes, so no play can start either: a state
    // built from missing data would replace the saved one for good.
    std::string MissingContent() const;
    bool ContentMissing() const { return contentMissing; }
    // Flushes the store; a write that cannot land is said once on stderr
    // ("progress will not be kept: ...") and answers false.
    bool FlushSave();

    // --- Start-up, version check, the three whole-state sequences ----------------------------------
    engine::Routine StartWait();
    void StartInit();
    void DataFileCheck();
    void SaveDataRead();
    void SaveDataInit();
    void SaveDataWrite();
    void AllStageDataUpdate();
    void AllStageDataInit();
    void StageClearInformationInit();
    void BoostChanceInformationSave();
    void SaveTotalPlayCount(int cnt);
    engine::Routine SaveDataReadWait();
    engine::Routine SaveDataInitWait();
    engine::Routine SaveDataWriteWait();
    engine::Routine AllStageDataUpdateWait();

    // --- Init file, world list, tower and arena lists ---------------------------------------------
    void GameInitFileLoad();
    void AllWorldInitDataRead();
    int TowerSelectNumberBakLoad();
    void AllWorldThumbnailImageBufferGet();
    void AllStageAreaInitDataRead();
    void AllTowerStageInitDataRead();
    void AllAreaInitDataRead();
    void AllAwardDataFileRead();
    std::vector<std::string> OpenStageAreaDataMakeInit();
    std::vector<std::string> OpenStageAreaDataMake(int groupNo);
    std::vector<std::string> OpenArenaStageDataMakeInit();
    std::vector<std::string> OpenArenaStageDataMake(int groupNo);
    void AllWorldConditionDataSet();
    void TowerSelectNumberBakSave(int selectNo);
    void ArenaSelectNumberBakSave(int selectNo);
    int ArenaSelectNumberBakLoad();
    void WorldConditionLevelValueDataSet(int worldNumber, int upLevel);
    void WorldConditionLevelDataSet(int worldNumber, int upLevel);
    int NowWorldEquipGradeMaxGet(std::string worldName);

    std::string WorldInitDataGet(int worldNo);
    std::vector<std::string> WorldToRowerDataGet(int worldNo);
    std::string worldNameGet(int worldNo);
    int WorldInitLevelGet(int worldNumber);
    std::string worldBGMNameGet(int worldNo);
    std::string WorldThumbnailImageGet(int worldNumber);
    int WorldConditionDataGet(int worldNumber);
    int WorldConditionLevelDataGet(int worldNumber);
    int WorldNameToWorldIDget(std::string worldName);
    // `num` is a row of the open arena list last built (`GameMaster.nowArenaStageNumber`).
    int ArenaBattleModeGet(int num);
    std::string ArenaBattleModeBGMGet(int num);
    std::string ArenaBattleStageNameGet(int num);
    std::string ArenaUniqueNameGet(int num);
    // The arena list row behind row `num` of the open arena list; -1 when none.
    int ArenaRowFromOpenIndex(int num);

    // --- Options ------------------------------------------------------------------------------------------
    struct OptionDefault {
        const char* key;
        int newGame;                    // for "Country" the device language is used instead
        std::optional<int> loadAbsent;  // added at load when absent; nullopt: not added
        bool soundStep;                 // 0..10, anything else loads as 7
    };
    static constexpr int kSoundStepDefault = 7;
    static constexpr int kSoundStepMax = 10;
    static constexpr int kLanguageCount = 5;  // EN, JP, KOR, CHN, CHNH
    static const std::vector<OptionDefault>& OptionDefaults();
    void OptionSettingValueSet(std::string key, int val);
    int OptionSettingValueRead(std::string key);
    int GetInitCountry();
    void EffectInitialize();
    void ShadowSet(int val);
    void BloomEffectSet(int val);
    void AntialiatingEffectSet(int val);
    void MotionBlurEffectSet(int val);
    void PostProcessingSet(int val);
    bool settingParaExchange(int val);
    // The new-game option dictionary (language from the device).
    std::map<std::string, int> OptionSettingNewGameValue() const;
    // Load's completion of a stored dictionary (sound steps, language, map scale).
    void OptionSettingLoadComplete();

    // --- Equipment ------------------------------------------------------------------------------------------
    void ALlEquipItemInitialDataRead();
    void EquipItemInitialDataRead(const std::string& path, const std::string& text);
    EquipItemData EquipWeaponInitData();
    EquipItemData EquipArmorInitData();
    EquipItemData OptiondataInit(EquipItemData work);
    void GetEquipWeaponDataSet(std::string itemName);
    void GetEquipArmorDataSet(std::string itemName);
    std::string SaveWeaponEquipListPartMake(int num);
    std::string SaveArmorEquipListPartMake(int num);
    void SaveWeaponEquipListMake();
    void SaveArmorEquipListMake();
    void LoadWeaponEquipListMake();
    void LoadArmorEquipListMake();
    void NowWeaponParameterSet();
    void NowArmorParameterSet();
    // --- Equipment accessors and changes (SaveManeger_EquipAccess.cpp) ----------------------------
    // `Now...` act on the equipped entry, `target...`/`Target...` on the position passed.
    // Positions come from the lists the menus show, but a damaged save or a stale
    // menu index must not crash: a read outside the list is clamped into it
    // (logged once per operation), a change outside it is dropped (logged), and an
    // empty list reads as a default entry.
    static constexpr int kWeaponKinds = 3;
    static constexpr int kItemGrades = 5;
    std::array<std::array<std::string, kItemGrades>, kWeaponKinds> VHEffectUVColor{{
        {"#00000000", "#695C48FF", "#7A6B53FF", "#A19E9EFF", "#FFA400FF"},
        {"#00000000", "#38223CFF", "#7F4487FF", "#681A72FF", "#FFA400FF"},
        {"#00000000", "#4D221DFF", "#742B20FF", "#850000FF", "#FFA400FF"},
    }};
    std::array<std::array<std::string, kItemGrades>, kWeaponKinds> VHEffectFogColor{{
        {"#00000000", "#695C48FF", "#7A6B53FF", "#A19E9EFF", "#FFC400FF"},
        {"#00000000", "#493E54CB", "#301849CB", "#130027CB", "#000000CB"},
        {"#00000000", "#4D221DFF", "#742B20FF", "#850000FF", "#C31717FF"},
    }};
    std::array<std::array<float, kItemGrades>, kWeaponKinds> VHFogMaxSize{{
        {0.3f, 0.35f, 0.45f, 0.7f, 1.0f},
        {0.01f, 0.02f, 0.04f, 0.08f, 0.15f},
        {0.3f, 0.4f, 0.55f, 0.8f, 1.2f},
    }};
    // Entry `index` clamped into its list (logged once per `what`); null only for an empty list.
    const EquipItemData* WeaponEntry(int index, const char* what) const;
    const EquipItemData* ArmorEntry(int index, const char* what) const;
    int64_t NowWeaponLevelGet();
    int64_t NowArmorLevelGet();
    int64_t NowWeaponLimitLevelGet();
    int64_t NowArmorLimitLevelGet();
    int64_t targetWeaponLeveNumlGet(int No);
    int64_t targetArmorLeveNumlGet(int No);
    int64_t targetWeaponLimitLevelNumGet(int No);
    int64_t targetArmorLimitLevelNumGet(int No);
    std::string targetWeaponLevelGet(int No);
    std::string targetArmorLevelGet(int No);
    std::string targetWeaponLimitLevelGet(int No);
    std::string targetArmorLimitLevelGet(int No);
    std::string targetWeaponNameOnlyGet(int No);
    std::string targetArmorNameOnlyGet(int No);
    std::string NowWeaponNameGet();
    std::string NowArmorNameGet();
    std::string targetWeaponNameGet(int No);
    std::string targetArmorNameGet(int num);
    int NowWeaponIDGet();
    int NowArmorIDGet();
    int TargetWeaponIDNumberGet(int num);
    int TargetArmorIDNumberGet(int num);
    int NowWaponPushIDGet();
    int NowWeaponItemGradeGet();
    int NowWeaponGradeGet();
    int NowArmorItemGradeGet();
    int NowArmorGradeGet();
    int64_t targetWeaponGradeNumGet(int No);
    float NowWeaponAttackPowerGet();
    float NowArmorDeffencePowerGet();
    float WeaponAttackPowerGetIndex(int Index);
    float ArmorAttackPowerGetIndex(int Index);
    float SPecialMoveGaugeMagnificationCalc();
    int NowArmorItemIDget();
    int targetWeaponItemIDget(int num);
    int targetArmorItemIDget(int num);
    std::vector<int> GetItemListWeaponEquipList();
    std::vector<int> GetItemListArmorEquipList();
    int WeaponEquipCountGet();
    int WeaponEquipListCountGet();
    int ArmorEquipCountGet();
    int ArmorEquipListCountGet();
    std::vector<int> targetWeaponOptionID(int No);
    std::vector<int> targetArmorOptionID(int No);
    std::vector<int> targetWeaponOptionValue(int No);
    std::vector<int> targetArmorOptionValue(int No);
    void targetWeaponOptionIDSet(int No, std::vector<int> optionID);
    void targetArmorOptionIDSet(int No, std::vector<int> optionID);
    void targetWeaponOptionValueSet(int No, std::vector<int> optionID);
    void targetArmorOptionValueSet(int No, std::vector<int> optionID);
    void NowWeaponLevelSet(int64_t level);
    void NowArmorLevelSet(int64_t level);
    void TargetWeaponLevelSet(int num, int64_t level);
    void TargetArmorLevelSet(int num, int64_t level);
    void NowWeaponLimitLevelSet(int64_t level);
    void TargetWeaponLimitLevelSet(int num, int64_t level);
    void TargetArmorLimitLevelSet(int num, int64_t level);
    void NowWeaponLimitLevelAdd(int64_t level);
    void NowArmorLimitLevelAdd(int64_t level);
    void EraseWeaponEquipData(int num);
    void EraseArmorEquipData(int num);
    std::string NowWeaponUVcolorGet();
    std::string TargetWeaponUVcolorGet(int num);
    std::string ItemPreviewWeaponUVcolorGet(int ID, int grade);
    std::string NowWeaponFogColorGet();
    std::string TargetWeaponFogColorGet(int num);
    std::string ItemPreviewWeaponFogColorGet(int ID, int grade);
    float NowWeaponFogMaxSizeGet();
    float TargetWeaponFogMaxSizeGet(int num);
    float ItemPreviewWeaponFogMaxSizeGet(int ID, int grade);
    void NowWeaponNumberMinus();
    void NowWeaponNumberPlus();
    void NowArmorNumberMinus();
    void NowArmorNumberPlus();
    bool targetGearEquipCheck(int itemID);
    void gearItemEquipSet(int itemID, int subCategory);
    // Gear lookups for armour list entry `armorEquipNum` wearing `gearItemID`; each
    // copies the row into `gWork`. A missing row reads as an empty record, whose
    // empty template name tells the dresser to skip that gear.
    std::string equipGearDictionaryKeyGet(int armorEquipNum, int gearItemID);
    int equipGearItemInitDataGearTypeGet(int armorEquipNum, int gearItemID);
    std::string equipGearItemInitDataParentObjectNameGet(int armorEquipNum, int gearItemID);
    engine::Vector3 equipGearItemInitDataPositionV3Get(int armorEquipNum, int gearItemID);
    engine::Vector3 equipGearItemInitDataRotationV3Get(int armorEquipNum, int gearItemID);
    engine::Vector3 equipGearItemInitDataScaleV3Get(int armorEquipNum, int gearItemID);
    std::string equipGearItemInitDataObjectNameGet(int armorEquipNum, int gearItemID);

    // --- Awards and achievements (SaveManeger_Awards.cpp) --------------------------------------------
    // Award numbers are positions in `AwardDataAllBuffer`, indexes positions in the
    // new-award list; one outside its list reads as no award (false, "", 0).
    int ResultAwardListGet();
    bool ResultAwatrdConditionCheck(int awardNumber);
    int NewAwardCheck();
    bool AwardConditionCheckFlag(int awardNumber);
    int NowAwardListGet();
    void StageStartBeforIventCheck();
    void StageResultBeforIventCheck();
    bool AeardConditionCheckDungeonAllClear(int awardNumber);
    bool BossKillConditoinCheck(int awardNumber);
    bool ItemInventryCheck(int awardNumber);
    bool AwardValueDictionaryCheck(int awardNumber);
    bool AeardConditionCheckDungeonClear(int awardNumber);
    bool WeaponEquipListHaveCheck(std::string itemName);
    bool ArmorEquipListHaveCheck(std::string itemName);
    int NewAwardCountCheck();
    std::string NewAwardNameGet(int index);
    int NewAwardPointGet(int index);
    std::string NewAwardDescriptionGet(int index);
    std::string NewAwardRewardItemNameGet(int index);
    int NewAwardRewardItemCountGet(int index);
    std::string NewAwardMethodGet(int index);
    int TorophyRankCalc(int index);
    bool AwardConditionCheck(std::string awardKey);
    void AwardConditionFlagSet(std::string awardKey, bool flag);
    bool AwardGetItemConditionCheck(std::string awardKey);
    void AwardGetItemConditionSet(std::string awardKey);
    // Adds `value` to the achievement counter `key`, creating it with the value.
    void AchivementValuePlus(std::string key, int value);
    void AchivementValueWrite(std::string key, int value);
    int AchivementValueRead(std::string key);
    void BossKillFlagSet(std::string key);
    void BossKillFlagValueSet(std::string key, bool flag);
    bool BossKillFlagCheck(std::string key);
    // Condition and effect methods that award rows name.
    void CompleteDungeonCheck();
    void G3EquipItemOpen();
    void TheTheUnderworldOpen();

    // --- Stage progress records (SaveManeger_Progress.cpp) -----------------------------------------
    // None of these writes to the store: the next full write takes them along.
    static constexpr float kNoBestTime = 1e11f;
    static constexpr const char* kRandomAreaName = "RandomArea";
    void ClearStageUpdate(std::string name);
    int ClearStageDataGet(std::string name);
    bool newStageFlagGet(std::string stageName);
    void newStageFlagReset(std::string stageName);
    int TowerGroupNoGet(std::string name);
    void AllTowerAreaRoomClearFlagSet(std::string key);
    void AllRoomNumberInit();
    void AllRoomNumberSet(std::string roonName);
    bool AllRoomClearCheck();
    bool AreaClearFlagGet(std::string key);
    void AllTowerAreaClearCheck(std::string towerName);
    bool AllAreaClearFlagGet(std::string name);
    // The tower's thumbnail (a texture path, "" when none).
    std::string TowerAreaThumnailGet(std::string towerName);
    void TowerOpenGroupCounterChk(std::string stageName);
    void ArenaOpenGroupCounterChk(std::string stageName);
    void TowerOpenGroupStageNameGet(int groupeNo);
    void ArenaOpenGroupStageNameGet(int groupeNo);
    float ArenaBattleBestTimeGet(std::string stageName);
    void ArenaBattleBestTimeSet(float battleTime);
    int64_t ArenaBattleBestScoreGet(std::string stageName);
    void ArenaBattleBestScoreSet(int64_t battleScore);
    // "<base level>/<equipped weapon line>/<equipped armour line>".
    std::string ArenaRecordLineMake();
    // The unique name of the arena being played, or "" (logged for `caller`) when none is.
    std::string NowArenaRecordKey(const char* caller);
    void WalkMinimapDataSave(std::string stageName);
    std::string WalkMinimapDataGet(std::string stageName);
    void TowerAreaWalkMiniMapReset();
    // Every stored walked-cells map brought to the length of a whole map (done at load).
    void WalkMinimapDataFit();
    void HelpTutorialFlagSet(std::string flagName);
    void HelpTutorialFlagReset(std::string flagName);
    bool HelpTutorialFlagCheck(std::string flagName);

private:
    // Table-driven key moves (SaveManeger_SaveKeys.cpp), each by its row.
    // LoadKeys applies each key's load rule and answers the value it settled on
    // (nullopt for a key it does not read); NewGameKeys writes each key's new-game
    // value into the store and the member; WriteKeys stores each member's live value.
    std::optional<SaveValue> LoadKey(const char* key);
    void LoadKeys(std::initializer_list<const char*> keys);
    void NewGameKeys(std::initializer_list<const char*> keys);
    void WriteKeys(std::initializer_list<const char*> keys);
    void WriteKey(const char* key);
    void NewGameKey(const char* key);
    std::optional<SaveValue> NewGameValueOf(const SaveKeyInfo& info) const;
    static const SaveKeyInfo& KeyRow(const char* key);

    // The world the player plays in (`GameMaster.playWorldNumber`, 0 without a hub).
    int PlayWorldNumber() const;
    void SetPlayWorldNumber(int world);
    bool ValidWorld(int world) const { return world >= 0 && world < selectWorldMaxCnt; }
    // Per-world lists read from a save made with another world count get one entry per world.
    void FitPerWorldLists();
    void EnsureStageRowsRead();
    // Parsed rows of one world's tower list (or of the arena list), every line but the last.
    struct ListRow {
        int line;  // 0-based position in its list
        StageRow row;
    };
    std::vector<ListRow> TowerRows(int world) const;
    std::vector<ListRow> ArenaRows() const;
    std::vector<ListRow> ListRows(const engine::TextReader& reader, const std::vector<std::string>& lines,
                                  StageRow::Kind kind) const;
    // What a new game builds from the lists: the four stage dictionaries and the
    // four per-world records. Shared by the new game, the stage refresh and the
    // key table's new-game values.
    struct StageDictionaries {
        std::map<std::string, bool> newFlag;
        std::map<std::string, int> group;
        std::map<std::string, bool> check;
        std::map<std::string, bool> allClear;
    };
    StageDictionaries NewGameStageDictionaries() const;
    struct WorldRecords {
        std::vector<int> condition;
        std::vector<int> level;
        std::map<std::string, int> incarnation;
        std::map<std::string, int> grade;
    };
    WorldRecords NewGameWorldRecords() const;
    std::map<std::string, int> NewGameInventory() const;
    // The language number for the device's language (no log).
    static int CountryFromSystemLanguage();
    std::optional<WorldInitData> WorldLine(int world) const;
    void LoadEquipList(bool weapon);
    void SaveEquipList(bool weapon);
    // Accessor helpers (SaveManeger_EquipAccess.cpp).
    const EquipItemData* EquipEntry(bool weapon, int index, const char* what) const;
    EquipItemData* EquipEntryForChange(bool weapon, int index, const char* what);
    int NowEquipIndex(bool weapon);
    std::string EquipDisplayName(const EquipItemData* d);
    int EquipItemID(const EquipItemData* d);
    void EquipNumberStep(bool weapon, int step);
    static const EquipItemData& EmptyEquip();
    static std::pair<int, int> TintCell(int kind, int grade);
    static std::string JoinInts(const std::vector<int>& values);
    void ApplyGraphicsSwitches();
    // Award helpers (SaveManeger_Awards.cpp).
    const AwardData* Award(int awardNumber, const char* what) const;
    const AwardData* NewAward(int index, const char* what) const;
    // The story-event walk for `type` (1 at a stage's start, 2 at its result).
    void StoryEventCheck(int type);
    // Calls an award row's method by name on this object for award `awardNumber`.
    void AwardMethodCall(int awardNumber, const std::string& method);
    ItemManeger* Items(const char* what);
    // Progress helpers (SaveManeger_Progress.cpp).
    const GameMaster* Hub(const char* what) const;
    std::optional<StageRow> TowerRowOf(const std::string& stageKey) const;
    const EquipGearItemData& GearRow(int armorEquipNum, int gearItemID);
    bool GroupUnlock(const std::string& stageName, bool arena);
    void GroupMessages(int groupNo, bool arena);
    std::string Translate(const std::string& jp) const;
    void FindManagers();
    void OpenSaveStore();
    void CreationReset();

    engine::SaveStore saveStore;
    uint64_t saveDataWritesAsked = 0;
    uint64_t saveDataWritesEnded = 0;
    bool contentMissing = false;
    bool newGameFlushed = false;
    // The readers keep each list's resource path for `path:line:` messages.
    engine::TextReader worldListReader;
    std::vector<engine::TextReader> towerListReaders;
    engine::TextReader arenaListReader;
    bool stageRowsRead = false;
    // Arena list rows of the open arena list last built, in its order.
    std::vector<int> openArenaRows;
    bool openArenaRowsBuilt = false;
};
