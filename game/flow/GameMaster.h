#pragma once
// The hub of the main scene, on the object "GameMaster" beside `BlackBoard` and
// `StageResultManeger`. It finds the managers once at start, holds the heroine of
// the current play and the play state every subsystem consults, and owns nothing
// that is saved: all of it is rebuilt at start or at the next mode start.
//
// The implementation is split by topic:
//   GameMaster.cpp            creation, start-up, return to the top, small services
//   GameMaster_Wave.cpp       the per-frame wave gate, the wave script and its runner
//   GameMaster_Spawn.cpp      enemy rings and grids, the enemy counters
//   GameMaster_EnemyData.cpp  the enemy tables and the enemy set-up lookups
//   GameMaster_Screen.cpp     screen orientation and resolution
//   GameMaster_MenuBack.cpp   the menu backdrop
//   GameMaster_ModeStart.cpp  level correction, arena conditions, the tower and arena starts
//   GameMaster_PlayEnd.cpp    the clear menu and the auto-battle switches of a room battle
//   GameMaster_SpecialMove.cpp the special-move name board, names and descriptions, the weapon sub-level
#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"
#include "game/flow/WaveScript.h"

namespace engine {
class Animator;
class Camera;
class CanvasGroup;
}
class AudioManeger;
class AutoPlayControll;
class AutoRecoverHp;
class BlackBoard;
class EffectManeger;
class EquipItemControll;
class EquipOptionManeger;
class GameMessageBackBoardManeger;
class ItemListSelectMenu;
class ItemManeger;
class LevelManeger;
class MiniMapManeger;
class NavigationGridManeger;
class PauseMenuManeger;
class PlayMessage;
class RandomDungeonMaker;
class SaveManeger;
class StageMakeManeger;
class StageResultManeger;
class TapControll;
class TranslattionManeger;
class UIManeger;
class controller;
class EnemyMainAi;

class GameMaster : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TemplateRef = std::shared_ptr<const engine::Template>;

    // One area section's doors, built from the wave script. Every record owns its
    // arrays, so a caller may reuse its own for the next record.
    struct DoorCondition {
        std::string areaName;
        bool clearFlag = false;
        std::array<bool, 4> openFlag{};
        std::array<std::string, 4> condition;

        DoorCondition() = default;
        DoorCondition(std::string area, bool clear, const bool* open, const std::string* conditions);
    };

    // --- Manager and scene references ---------------------------------------
    engine::Ref<GameMessageBackBoardManeger> gameMessageBackBoardManeger;
    ObjectRef survivalModeStartBoard;  // scene
    engine::Ref<AudioManeger> audioManegerScript;
    ObjectRef parameterCanvas;
    ObjectRef MenuCanvasObj;
    // The pause button's image object (its touch target follows the HUD).
    ObjectRef TopSettingButtonImage;
    ObjectRef mainCameraObj;               // scene
    engine::Ref<engine::Camera> m_camera;  // the camera of `mainCameraObj`
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<StageMakeManeger> stageMakeManegerScript;  // scene
    engine::Ref<MiniMapManeger> miniMapManeger;            // scene
    engine::Ref<NavigationGridManeger> navigationGridManeger;
    engine::Ref<TranslattionManeger> translattionManeger;  // scene
    engine::Ref<PauseMenuManeger> pauseMenuManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    ObjectRef playMessageObj;
    engine::Ref<PlayMessage> playMessageScript;
    engine::Ref<EquipItemControll> equipItemControllScript;
    engine::Ref<EquipOptionManeger> EquipOptionManegerScript;
    engine::Ref<StageResultManeger> StageResultManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<RandomDungeonMaker> RandomDungeonMakerScript;

    // --- Current heroine ----------------------------------------------------
    TemplateRef playerObjectPrefab;
    ObjectRef playerObjectNow;
    engine::Ref<controller> playerObjectNowScript;
    engine::Ref<AutoPlayControll> autoPlayControllScript;
    engine::Ref<AutoRecoverHp> autoRecoverControllScript;
    std::array<ObjectRef, 3> chageStockMeter;
    engine::Ref<TapControll> tapControllScript;
    int64_t playerHitDamageNow = 0;
    int64_t playerMaxHp = 0;
    double recoverHP = 1.0;
    ObjectRef WeaponParticleObjLv;
    int WeaponSubLevel = 0;
    float totalSPpoint = 0;
    std::array<int, 5> WeaponSubLevelEffCnt{0, 3, 100, 300, 1000};
    bool SpecialMoveReadyFlag = true;
    ObjectRef specialMoveNameText;
    ObjectRef specialMoveNameRect;
    int specialMoveLv = 0;
    int controllerMode = 0;
    engine::Vector3 playerCheckPosition{0, 0, 0};

    // --- Play state ---------------------------------------------------------
    bool isGamePlay = false;
    bool battleFlag = false;
    static constexpr int kGameModeMenus = 0;
    static constexpr int kGameModeStage = 2;  // a stage has been opened
    static constexpr int kTowerMode = 0;      // `gameModeNuber`
    static constexpr int kArenaMode = 1;
    int gameMode = kGameModeMenus;
    int gameModeNuber = kTowerMode;
    int waveModeFlag = 0;
    bool resultChk = false;
    bool pauseFlag = false;
    bool pauseOKFlag = true;
    bool pauseImagePushFlag = false;
    int country = 0;  // 0 EN, 1 JP, 2 KOR, 3 CHN, 4 CHNH

    // --- Stage of the current play --------------------------------------------
    ObjectRef areaCenterObject;
    float roomSizeX = 0;
    float roomSizeY = 0;
    std::string nowPLayDungeonName;
    std::string nowPlayAreaName;
    int playWorldNumber = 0;
    float selectWorldValue = 0;
    int nowWorldEquipGradeMax = 0;
    int nowWorldIncarnationCount = 0;
    std::string nowBossName;
    TemplateRef nowBossUIobj;
    std::array<int, 5> bossDropItemTable{};
    int nowArenaStageNumber = 0;
    int ArenaStageNumberMax = 2;
    std::string BGMname;
    std::string playSceneName;

    // --- Levels ---------------------------------------------------------------
    int64_t towerAreaLevel = 0;
    int64_t startTowerAreaLevel = 0;
    int64_t playerAvaregeLevel = 0;
    int64_t enemyHPbaseLevel = 0;
    int64_t enemyATKbaseLevel = 0;
    int64_t nowWeaponLevel = 0;

    // --- Wave runner ----------------------------------------------------------
    // What the runner does each frame (`waveCommandMode`, `continueWaveCommandMode`).
    static constexpr int kWaveStopped = 0;          // a menu, a banner or the room's end holds it
    static constexpr int kWaveNextCommand = 2;      // reads the next command line when its time comes
    static constexpr int kWaveAwaitEmptyField = 3;  // waits for the field to empty, then acts on the end word
    static constexpr int kWaveDashTutorial = 4;
    static constexpr int kWaveSpecialMoveTutorial = 5;
    static constexpr int kWaveComboTutorial = 6;
    std::vector<std::string> dungeonWaveWork;
    std::vector<std::string> workString = std::vector<std::string>(WaveScript::kCommandLines);
    std::vector<std::string> survivalWaveDataWork;
    int survivalWaveIndex = 0;
    float nextWaveTime = 0;
    float continueNextWaveTime = 0;
    int continueWaveCommandMode = 0;
    int waveCommandMode = 0;
    int nowWave = 0;
    std::array<ObjectRef, WaveScript::kTemplateSlots> survivalWaveEnemyObject;
    std::array<std::string, WaveScript::kTemplateSlots> EnemyPopUpName;
    int Tutorial50RestartIndex = 0;
    std::vector<DoorCondition> DoorConditionBuffer;
    ObjectRef nowWaveObj;
    ObjectRef nowWaveRect;
    ObjectRef WaveNumBonusBoardObj;
    TemplateRef ArenaTreasureBoxObj;

    // The templates behind `survivalWaveEnemyObject`: spawns copy these, so every
    // enemy is named "<kind>(Clone)". A slot without a template is empty.
    std::array<TemplateRef, WaveScript::kTemplateSlots> survivalWaveEnemyTemplate;
    // The resource the floor's script came from, for file:line messages.
    std::string waveScriptSource;

    // --- Enemy tables (made at creation; the action cells at every `GameMasterInit`) ---
    static constexpr int kEnemyKindCount = 59;
    static constexpr int kEnemyActionCellCount = 420;   // 105 rows of 4 fields per kind
    static constexpr int kEnemyActionTableLines = 210;  // rows sit on the odd lines 1..209
    // The fixed tables (AI names, resources, parameters, sounds, routes, special
    // moves) are built by the factories in GameMaster_EnemyData.cpp.
    static std::vector<std::string> EnemyAiTextDataMake();
    static std::map<std::string, int> EnemyNameToEnemyAiNumberMake();
    static std::vector<float> enemyInitParameterMake();
    static std::vector<std::string> enemySEnameMake();
    static std::vector<float> seaQuenceRouteInitDataMake();
    static std::array<std::array<std::string, 3>, 3> specialMovenameAllMake();
    static std::array<std::string, 3> specialMoveNameOnlyMake();
    static std::array<std::string, 3> specialMoveDescriptionMake();
    std::vector<std::string> EnemyAiTextData = EnemyAiTextDataMake();
    std::map<std::string, int> EnemyNameToEnemyAiNumber = EnemyNameToEnemyAiNumberMake();
    std::vector<float> enemyInitParameter = enemyInitParameterMake();
    std::vector<std::string> enemySEname = enemySEnameMake();
    std::vector<float> seaQuenceRouteInitData = seaQuenceRouteInitDataMake();
    std::vector<std::string> EnemyActionDataWork = std::vector<std::string>(25200);
    std::vector<std::string> EnemyActionReadDataWork;
    std::vector<std::string> eData = std::vector<std::string>(420);
    std::array<std::array<std::string, 3>, 3> specialMovenameAll = specialMovenameAllMake();
    std::array<std::string, 3> specialMoveNameOnly = specialMoveNameOnlyMake();
    std::array<std::string, 3> specialMoveDescription = specialMoveDescriptionMake();
    std::array<std::string, 3> specialMoveName;

    // --- Enemy counters and targeting --------------------------------------------
    int appearEnemyCnt = 0;
    int deathEnemyCnt = 0;
    int64_t totalEnemyDeathHP = 0;
    int64_t totalEnemyDamageHP = 0;
    ObjectRef NearEnemyObj;
    float enemyPlayerDistance = 0;
    float enemyPlayerMaximumDistance = 0;
    float nearDistanceEnemy = 0;
    float disF = 0;
    engine::Vector3 offsetPos{0, 0, 0};
    engine::Vector3 offsetPosWork{0, 0, 0};

    // --- Arena conditions -------------------------------------------------------
    ObjectRef timeCounterBoardObj;
    bool arenaBattleTimeLimitFlag = false;
    float arenaBattleTimeLimit = 0;
    bool recoverItemUse = false;
    bool abilityItemUse = false;
    int otherConditionFlag = 0;
    std::string otherCondition;

    // --- Item-menu selection state -------------------------------------------------
    int itemPreviewNumberNow = 0;
    int useItemNumber = 0;
    int itemMainCategory = 0;
    int itemSubCategory = 0;
    int setCounter = 0;
    bool equippedFlag = false;
    ObjectRef pushButtonObj;
    ObjectRef equippedButtonObj;
    int itemMenuSelectTag = 0;
    int itemTagPushNumber = 0;
    int weaponTagPushNumber = 0;
    int armorTagPushNumber = 0;
    bool DiscardButtonFlag = false;
    engine::Ref<ItemListSelectMenu> itemListSelectMenuScript;
    int detailButtonFlag = 0;
    int detailButtonFlagBak = 0;
    int addStatusButtonFlag = 0;
    engine::Vector3 itemPreviewObjectPos{0, 0, 0};

    // --- Menu backdrop --------------------------------------------------------------
    ObjectRef HeroineMenuBackObj;
    // The weapon in the menu heroine's hand; its appearance ends the start-up wait.
    ObjectRef HeroineMenuBackSytheObj;
    engine::Ref<engine::Animator> animHeroineBack;  // its integer "animation" selects her pose
    TemplateRef sacredGroundObj;                    // scene
    // The ground effect placed last; the next one takes its place.
    ObjectRef sacredGroundNowObj;
    ObjectRef directionLightColor;  // scene: the directional light's object
    engine::Color color;

    // --- HUD and effect objects -------------------------------------------------------
    TemplateRef MultipleDigitsObj;
    ObjectRef MultipleDigitsInstantObj;
    TemplateRef ComboGageObj;  // scene
    TemplateRef heailngRitualObj;
    ObjectRef gameOverFadeBackImage;       // scene
    ObjectRef gameOverFadeBackImageBoard;  // scene

    // --- Path-finding work of the enemies ------------------------------------------------
    TemplateRef enemyNavObstacleObj;  // scene
    std::array<ObjectRef, 60> enemyNavObstacleObjPool;
    std::array<ObjectRef, 60> fieldObjectPool;
    std::array<ObjectRef, 60> fieldObjectObstaclePool;
    std::array<ObjectRef, 60> fieldObjectAgentPool;
    int objectPoolCounter = 1;

    // --- Work values ------------------------------------------------------------------------
    engine::Vector3 workV3{0, 0, 0};
    engine::Vector3 workV4{0, 0, 0};
    engine::Vector3 scaleOne{1, 1, 1};
    engine::Vector3 scaleZero{0, 0, 0};

    static inline int screenInitCnt = 0;
    static inline int enemyActionRtnBlock = 0;

    // --- Lifecycle -----------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Start-up and the top menu -----------------------------------------------------------
    void ParameterCanvasInit();
    void GameMasterInit();
    engine::Routine InitOKCheck();
    void GameTopMenuInit();

    void TopSettingButtonImageSet();
    void survivalModeStartBoardOn();
    void survivalModeStartBoardOff();
    bool survivalModeStartBoardFlagGet();
    void survivalModeStartBoardFlagSet(bool flag);
    // Parses an HTML colour ("#RRGGBBAA") into `color` and hands it to the camera.
    void MainCameraBackGroundColorSet(std::string col);
    // The heroine of the current play (both enemy controllers take her from here).
    engine::GameObject* PlayerObjectNowGet();

    // The HUD canvas and the pause button stop / start answering touches.
    void ParameterCanvasIntractiveOFF();
    void ParameterCanvasIntractiveON();

    // --- Screen orientation and resolution -------------------------------------------------
    // Applies the option "ScreenRotation" (0 free, 1 portrait, 2 landscape); the
    // first call of a program run also records the screen and caps its height.
    void CanvasRotationInit();
    void ScreenRotationFree();
    void screenRotationPortrait();
    void screenRotationLandscape();
    engine::Routine PortraitResolutionSetWait();
    engine::Routine LandscapeRsolutionSetWait();
    void PortraitResolutionSet();
    void LandscapeRsolutionSet();
    void TestScreenChange();

    // --- Wave gate ----------------------------------------------------------------------------
    // A stage is playing, a stage is open, no special move or banner holds the
    // battle, time runs at exactly 1.0 and a room has started its battle.
    bool WaveGateOpen() const;
    void WaveCommandRun();

    // --- Wave script -------------------------------------------------------------------------------
    // Reads "text/" + sceneName + "Wave" into `dungeonWaveWork` and makes its templates.
    void DungeonWaveInit(std::string sceneName);
    // The same with the random floor's generated lines.
    void RandomDungeonWaveGet(std::string sceneName);
    // Takes a floor's script lines (checked: sections, end words, the 80-line
    // buffer); `where` names their source in the log. Answers false when refused.
    bool WaveScriptSet(std::vector<std::string> lines, const std::string& where);
    void WaveEnemyObjectSet(std::string para);
    void MakeSceneDoorCondition();
    bool DoorConditionGet(const std::string& areaName, int doorNo);
    std::string DoorConditionStringGet(const std::string& areaName, int doorNo);
    void DoorConditionSet(const std::string& areaName, int doorNo);
    void DungeonAreaWaveInit(std::string areaName);
    void SurvivalWaveInit();
    void waveCommandGet();
    void BossBattleStartInit();
    void WaveInformationOut();
    engine::Routine WaveInformationOutRTN();

    // --- Enemy spawning -----------------------------------------------------------------------------
    void EnemyPopUpCommand(const std::vector<std::string>& para);
    // Menu scripts hand over the whole line.
    void EnemyPopUpCommandLine(std::string line);
    void EnemyPopCircleLine(engine::Vector3 centerPos, float radius, int splitCnt, TemplateRef enemyObj,
                            engine::GameObject* fieldCenterObj, int enemyNum, int routeID);
    void EnemyPopQuardFill(engine::Vector3 leftPos, engine::Vector3 rightPos, int splitX, int splitZ,
                           TemplateRef enemyObj, engine::GameObject* fieldCenterObj, int enemyNum, int routeID);
    engine::Vector3 EnemySummonClippingChk(engine::Vector3 popPos);
    void EnemySummonCircleLine(engine::Vector3 centerPos, float radius, int splitCnt, int enemyNum, int routeID);
    void EnemyCounterMinus();
    void DeathEnemyCounterPlus();
    void DeathEnemyHPAdd(int64_t hp);
    void FieldEnemyObjectAllErase();

    // --- Enemy tables ----------------------------------------------------------------------------
    void EnemyActionDataLoad();
    // Reads one kind's action table; a table shorter than its fixed length is
    // refused whole, a row with fewer than four fields, a command no enemy has or
    // an argument of the wrong shape only that row, each with file:line; refused
    // cells stay empty. Answers whether the table was whole.
    bool EnemyActionTableRead(int aiNumber, const std::string& path);
    // AI number of wave template `num`, or -1 (logged) when the slot is empty or
    // its name is no enemy kind.
    int EnemyAiNumberGet(int num);
    std::vector<std::string>& EnemyActionDataGet(int num);
    int EnemyActionDataOffsetGet(int num);
    // The enemy set-up's lookups: parameter row, HP and attack powers by level,
    // sounds; and patrol route `routeID` as world points of the running room.
    void EnemyInitParameterSet(EnemyMainAi* enemy, int num, int routeID);
    void EnemyRouteInitDataSet(EnemyMainAi* enemy, int routeID);
    // Nearest-enemy tracking: every living enemy reports itself each frame, the
    // heroine's controller her lock-on target (squared distances to `playerCheckPosition`).
    void NearEnemyCheck(engine::Vector3 pos, engine::GameObject* enemyObj, float nearDistanceData);

    // --- Mode start ------------------------------------------------------------------------------------
    // Sets the stage level and derives the enemies' HP and attack level bases
    // from it, the equipped weapon's level and the heroine's base level.
    void LevelCorrectionInit(int stageLevel);
    void ArenaModeConditionValueInit();
    // Removes a remaining time-limit board, resets the arena conditions and applies
    // the condition list of arena `nowArenaStageNumber`.
    void ArenaModeConditionInit();
    void ArenaModeGameStart();
    void SurvivalModeStart(std::string dungeon, std::string area, int level);
    void ModeStart(std::string dungeon, std::string area);
    // Builds and opens one floor; also the entry of a tower's next area.
    void DungeonPlayinit(std::string dungeon, std::string area);
    // dungeon + area, the key prefix of per-floor saved data.
    std::string NowPlayTowerAndAreaNameGet();

    // --- End of a play ---------------------------------------------------------------------------------
    // The continue items: main category 3, sub-category 0 of the item sheet.
    static constexpr int kContinueItemCategory = 3;
    static constexpr int kContinueItemSubCategory = 0;
    static constexpr const char* kArenaDungeonName = "ArenaStage";
    // The heroine died (no revive brought her back), was hit where the arena
    // forbids it, or the arena's time ran out: the battle stops, keeping its wave
    // state for a continue, and the game-over menu opens.
    void GameOverMenuInit();
    void DamageOverMenuInit();
    void TimeOverMenuInit();
    void GameClearMenuInit();
    // A lost battle picks up where it stopped, the heroine back on her feet.
    void ContinueGameInit();
    // The floor's boss `bossName` died: the other enemies die, the room clears and
    // the result sequence runs to the result menu.
    void BattleResult(std::string bossName);
    engine::Routine BattleResultStart();
    void AutoBattleInitChk();
    void AutoBattleEndChk();

    // --- Tutorial floor -----------------------------------------------------------------------------
    // The running dash, special-move or combination-combo check is passed.
    void NowTutorialClear();
    // The script moves past the passed step; the field is emptied and the runner
    // goes on once it is (the combination-combo check first opens its closing menu).
    void TutorialSuccessToOver();
    // The heroine's chain reached 50: counted, the try ends and the room clears 3 s later.
    void Tutorial50CjainSuccess();
    engine::Routine ChainSuccess();
    // The player gives the try up: the waves stop, the field empties, the retry menu follows.
    void Tutorial50FalseMenuRetryButtonPlay();
    void Tutorial50FalseMenu();
    engine::Routine ChainFalse();
    // Reached by the script's "method" line: a restart runs that line again.
    void Tutorial50RestartIndexGet();
    void Tutorial50Restart();
    void Tutorial50FalseExit();

    // --- Special moves and the weapon sub-level ------------------------------------------------------
    void SpecialMoveBoardInit();
    // Shows the name of gauge level `level` (1 to 3) on the name board.
    void SpecialMoveNameSet(int level);
    void SpecialMoveNameSetNew();
    void SpecialMoveNameOut();
    // The translated name and description of weapon `ID`'s special move ("" for no such weapon).
    std::string SpecialMoveNameOnlyGet(int ID);
    std::string SpecialMoveDescriptionGet(int ID);
    void PlayerWeaponSubLvSet();
    void PlayerWeaponSubLvInit();

    // --- Menu backdrop ------------------------------------------------------------------------------
    // One staging: where the camera stands and looks, the heroine's pose animation,
    // where she stands and how her weapon sits in her hand.
    struct MenuBackStaging {
        enum class HeroinePlace { Origin, Lean };
        enum class WeaponPose { Hand, Arena, Setting, Hidden };
        const char* name;
        engine::Vector3 cameraPosition;
        engine::Vector3 cameraRotation;
        int animation;
        HeroinePlace heroine;
        WeaponPose weapon;
        bool miniMap;  // the selection mini map is placed again for the orientation
    };
    static constexpr int kMenuBackFirstNumber = 1;
    static constexpr int kMenuBackLastNumber = 27;
    // Seconds the ground effect stays before it removes itself.
    static constexpr float kGroundEffectLife = 3.0f;

    void HeroineMenuBackObjInstant();
    engine::Routine HeroineMenuBackObjInstantWait();
    // Takes `heroine` as the menu heroine: her animator, and her weapon and gear put on.
    void MenuBackHeroineTake(engine::GameObject* heroine);
    void MenuBackHeroineVertical(int number);
    void MenuBackHeroineHorizon(int number);
    void TowerModeMenuBackV();
    void ArenaModeMenuBackV();
    void SettingModeMenuBackV();
    void WorldSelectMenuBackV();
    void WorkshopArmorBackV();
    void WorkshopSynthesisBackV();
    void WorkshopSynthesisWeaponRegenerationBackV();
    void ResultAchievementMenuBackV();
    void HomeMenuBackV();
    void TowerModeMenuBackH();
    void ArenaModeMenuBackH();
    void SettingModeMenuBackH();
    void HomeMenuBackH();
    void WorldSeleceMenuBackH();
    void WorkshopArmorBackH();
    void WorkshopSynthesisBackH();
    void WorkshopSynthesisWeaponRegenerationBackH();
    void ResultAchievementMenuBackH();
    void HeroineBackEffectSet();
    // The staging a menu number selects in an orientation; null where it selects none.
    static const MenuBackStaging* MenuBackStagingFor(int number, bool portrait);
    // The staging of that name; null for none.
    static const MenuBackStaging* MenuBackStagingNamed(std::string_view name);
    // The weapon's local pose of a staging row.
    static void MenuBackWeaponPose(MenuBackStaging::WeaponPose pose, engine::Vector3& position,
                                   engine::Vector3& rotation);
    void MenuBackStage(const MenuBackStaging& staging);

private:
    // The retry button goes and touch input is locked while a try ends.
    void ChainTryStop();
    // The exercise's room clears and touch input comes back.
    void ChainRoomClear();
    void CreationReset();
    // One enemy of a spawn command, set up in the designed order.
    void WaveInfoRun(const std::vector<std::string>& fields);
    void EnemySpawnOne(const engine::Template& enemyObj, engine::Vector3 localPos, int enemyNum, int routeID);
    // Whether template slot `enemyNum` may be spawned from (logs the refusal).
    bool EnemySlotUsable(int enemyNum, const char* what);
    engine::CanvasGroup* HudGroup();
    // The component T on the object `objectName`; logs an error naming the object
    // (or the component) and answers null when either is missing.
    template <typename T>
    T* FindManager(const std::string& objectName, const char* typeName);
    ObjectRef InstantiateOrStandIn(const std::string& templatePath, TemplateRef* keep);
    // One word of an arena condition list.
    void ArenaConditionWordApply(const std::string& word);
    // Destroys `timeCounterBoardObj` when one is left and forgets it.
    void TimeCounterBoardRemove();
    // The heroine of a new play from the equipped armour's template, with her parts
    // taken; false (reported) when her template, animator or weapon is unfit to play.
    bool PlayerObjectCreate();
    // Fades the HUD canvas group to `alpha` over `seconds`; `done` runs at the end.
    void HudFade(float alpha, float seconds, std::function<void()> done = {});

    // Which end of the play is open; one at a time, until a continue or the next floor.
    enum class PlayEnding { None, Lost, Cleared };
    PlayEnding playEnding_ = PlayEnding::None;
    // A boss that fell while the heroine lay dead: its result runs at the continue.
    std::string pendingBossResult_;
    // The steps every losing end shares; false when it opens no menu.
    bool LosingEndBegin(const char* what);
    void LosingMenuOpen(const std::string& menu);
    bool ContinueItemHeld();
    void BattleResultEnemiesClear(const std::string& bossName);
    void PlayEndingReset();
};
