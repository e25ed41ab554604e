#pragma once
// The menu-script engine and the owner of the menu state, on the object
// "UIManeger" (beside `SystemMessageManeger` and `ShareManager`). Every public
// operation can be called by name from a menu script.
//
// The implementation is split by topic:
//   UIManeger.cpp            creation, start-up, the per-frame work, canvases, messages
//   UIManeger_Script.cpp     the script interpreter: reading, running, waits, words, buttons
//   UIManeger_Parts.cpp      the template registry and the shown parts (placing, scaling, turning)
//   UIManeger_Navigation.cpp opening and closing menus, the back table, overlays, in-play exits
//   UIManeger_Title.cpp      the title flow: the wait for the saved state, the play counter, result
//                            awards and new achievements, the title menu, the way back to the opening
//   UIManeger_FirstStart.cpp the first run's screen-orientation and controller choice
//   UIManeger_Play.cpp       starting a tower area or an arena, the end menus, the continue,
//                            the move to the next area and the return to the top
//   UIManeger_Prompts.cpp    the door, portal and treasure-box questions and the achievement reward
//   UIManeger_Home.cpp       the open tower and arena list getters, the arena lists, the restart,
//                            the home menu and the tower, area and arena selection openers
//   UIManeger_Banners.cpp    the in-play banners (wave, room battle start, boss)
//   UIManeger_Hud.cpp        the special-move name banner
//   UIManeger_Tutorial.cpp   the tutorial's start, boards, retry and success buttons
//   UIManeger_Adverts.cpp    the advert-paid bonuses: requests, result handlers and grants
//   UIManeger_Share.cpp      the result screens' share buttons
//   UIManeger_Exit.cpp       leaving the game from the home menu
//   UIManeger_World.cpp      the world selection: fixing the play world, world level up and reset
//   UIManeger_Help.cpp       the help boards of the selection, item and achievement screens
//   UIManeger_Rewards.cpp    the result's reward boxes, the end of a result and the boost chance
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

class AudioManeger;
class BlackBoard;
class EffectManeger;
class GameMaster;
class ItemManeger;
class LevelManeger;
class MiniMapManeger;
class SaveManeger;
class SystemMessageManeger;
class TapControll;
class TranslattionManeger;
class UIButtonScript;
namespace engine {
class Image;
}

class UIManeger : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TemplateRef = std::shared_ptr<const engine::Template>;

    // One shown menu part: its instance, landscape and portrait positions and type word.
    struct MenuObjectData {
        ObjectRef menuObject;
        engine::Vector2 VertiacalPosition{0, 0};  // landscape (field 2 of the part line)
        engine::Vector2 HorizonPosition{0, 0};    // portrait (field 3 of the part line)
        std::string partsType;
    };

    static constexpr int kMenuNumberCount = 28;  // menu numbers 0..27
    static constexpr int kInBattleMenuNumber = 3;
    static constexpr const char* kPartsListPath = "Text/UIprefabList";

    // Shared by the whole class; survives scene reloads within one run.
    static inline int playCounterStatic = 0;
    static inline float boostChanceBattleTimeStart = 0;
    // True while the boost chance is offered; stored under "BoostChanceDispFlag".
    static inline bool boostChanceDispFlag = false;

    // --- Scene objects --------------------------------------------------------------------------
    ObjectRef gameOverFadeBackImage;       // the full-screen cover image
    ObjectRef gameOverFadeBackImageBoard;  // its board, hidden at start
    ObjectRef TapEffectObjCamera;          // parent of 3D parts
    ObjectRef parameterCanvasObj;          // the battle HUD canvas, set by the hub
    ObjectRef menuCanvasObj;               // the scene object "MenuCanvas"
    ObjectRef survivalWindowObj;           // parent of fixed parts and balloons
    ObjectRef menuFieldUpObject;           // parent of every other part

    // --- References found at start ----------------------------------------------------------------
    ObjectRef gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<SystemMessageManeger> SystemMessageManegerScript;
    engine::Ref<EffectManeger> effectManegerScript;
    ObjectRef miniMapManeger;  // the object "MiniMapManeger"
    ObjectRef itemManegerObj;
    ObjectRef MenuManegerObj;  // the back-key service's object "MenuManeger"
    ObjectRef playerObjectNow;
    engine::Ref<TapControll> tapControllScript;  // fetched from the heroine when needed
    ObjectRef dummyPointerObj;                   // "TutorialPointer"

    // --- Orientation ---------------------------------------------------------------------------------
    bool screenModeFlag = false;  // true in portrait
    bool screenModeFlagOld = false;

    // --- Menu state ----------------------------------------------------------------------------------
    int nowMenuNumber = 0;
    int oldMenuNumber = 6;
    bool uiManegerStartFlag = false;
    double loopTimer = 0;
    bool doubleCheckFlag = false;
    int controllerMode = 0;

    // --- Script engine ---------------------------------------------------------------------------------
    std::vector<std::string> menuInfoData = std::vector<std::string>(70);  // lines of the current script
    std::vector<std::string> command;                                      // fields of the line being run
    int menuCommandIndex = 0;
    int menuCommandMode = 0;  // 1 while a script waits with lines left
    float waitNextTime = 0;
    std::array<std::string, 4> freeMessage;
    std::vector<ObjectRef> balloonObj;
    engine::Sequence seq;
    engine::Vector2 workV1{0, 0}, workV2{0, 0};
    engine::Vector3 workV3{0, 0, 0}, workV4{0, 0, 0}, workV5{0, 0, 0}, workV6{0, 0, 0};
    engine::Vector3 workV3zero{0, 0, 0}, workV3one{1, 1, 1};
    std::vector<std::string> positionD;
    TemplateRef setParts;
    ObjectRef parts;
    std::vector<std::string> menuAddPartsCommandBuffer;  // the overlay added last
    bool flagWowk = false;  // the hub's start board was showing when the special-move banner began
    float waitTime = 0;     // seconds the special-move banner holds

    // --- Parts and registry --------------------------------------------------------------------------------
    std::vector<MenuObjectData> menuSetObject;
    std::unordered_map<std::string, TemplateRef> menuPrefabDictionary;
    std::vector<std::string> menuPartsPrefabName;
    MenuObjectData work;

    // --- Tutorial templates and their single instances --------------------------------------------------------
    TemplateRef tutorialSuccessButton;
    ObjectRef tutorialSuccessButtonObj;
    TemplateRef timeCounterBoard;
    ObjectRef timeCounterBoardObj;
    TemplateRef tutorialCounterBoard;
    ObjectRef tutorialCounterBoardObj;
    TemplateRef Tutorial50ChainRetryButtonPLay;
    ObjectRef Tutorial50ChainRetryButtonPLayObj;

    // --- Messages ----------------------------------------------------------------------------------------------
    bool SPshotegeMessageFlag = false;
    std::string SPshotegeMessage1;
    std::string SPshotegeMessage2;
    std::string helpMessage;
    std::string menuMessage1;
    std::string menuMessage2;

    // --- The in-play questions -------------------------------------------------------------------------------
    ObjectRef parentObj;    // the room of the door asked about
    ObjectRef doorObj;      // the door asked about
    ObjectRef ChestObject;  // the treasure box asked about
    int boxKindbak = 0;
    std::string nextDungeonName;  // the portal's destination
    std::string nextAreaName;

    // --- Selection state shared by the home, world and workshop menus ---------------------------------------------
    int SelectTowerNumber = 0;
    int SelectAreaNumber = 0;
    float SelectAreaValue = 0;
    int AreaSelectMinimapCnt = 0;
    std::vector<std::string> stageAreaNameBuffer;  // the open tower list, ended by "EOF"
    int AllTowerCount = 0;
    std::vector<std::string> arenaStageNameBuffer;  // the open arena list, ended by "EOF"
    int AllArenaCount = 0;
    bool worldSelectButtonOKflag = false;
    // Home, tower, area and arena selection: the rows of the list being shown, its
    // centred row, the remembered positions and the fields of the row last read.
    int towerAllCount = 0;
    int nowMenuTopNumber = 0;
    int towerSelectNumberBak = 0;
    int arenaSelectNumberBak = 0;
    std::vector<std::string> para;

    // --- Arena lists, one entry per open arena ------------------------------------------------------------------------
    std::vector<TemplateRef> ArenaStageObject;
    std::vector<TemplateRef> ArenaBossObject;
    std::vector<std::string> ArenaBossName;
    std::vector<float> ArenaLimitTime;
    std::vector<float> ArenaTargetPoint;
    std::vector<std::string> ArenaOptionalCondition;

    // --- Item menu and exchange (UIManeger_Items.cpp) ----------------------------------------------------------
    // The equipped indices while a workshop shows another entry as current.
    int weaponEquipNumberBak = 0;
    int armorEquipNumberBak = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Start-up and title ---------------------------------------------------------------------------------------------
    void UIManegerInit();
    void MainTitleInfoInit();
    engine::Routine MainTitleSaveDataWait();
    // What the top shows, by the play counter: the first tower, the opening, or the menus.
    void PlayStartRTN();
    // Hands out the rewards of the first `rAchieveCnt` entries of the new-award list
    // and queues their descriptions.
    void ResultAchievementMenu(int rAchieveCnt);
    void ResultAchieveMessageSet();
    void UImanegerNewAwardCheck();
    void MainTitleStart();
    engine::Routine MainTitleInfoScaleOut();
    void AchievementToMainTitle();
    void SaveDataInitialize();
    void TopmenuLoopTimerReset();
    void OpeningBackButton();
    engine::Routine OpeningBack();
    // The first top after a new game, a return from a tutorial step and later returns.
    void MenuStart(std::string name);
    void GameOverMenuStart(std::string menuString);
    engine::Routine GameOverMenuStartWait(std::string menuString);

    // --- The first run's choices -------------------------------------------------------------------------------------
    void ScreenAdjustRetry();
    void FreeScreenRotaion();
    void PortraitScreenRotaion();
    void LandscapeScreenRotaion();
    void ControllerSelectMenuStart();
    void ControllerSelectSingleLeft();
    void ControllerSelectSingleRight();
    void ControllerSelectTwoHandsLeft();
    void ControllerSelectTwoHandsRight();

    // --- Settings pages and achievement records (UIManeger_Settings.cpp) -----------------------------------------
    // The openers start their Wait sequences: the saved state first, then the page.
    void SettingMenuInit();
    void SettingMenuEffectSettingInit();
    engine::Routine SettingMenuInitWait();
    engine::Routine SettingMenuEffectSettingInitWait();
    void ArchiveRecordsInit();

    // --- Starting, leaving and restarting a play ---------------------------------------------------------------------
    // The area of the chosen tower that the area slider points at.
    int AreaIndexFromSlider() const;
    void TowerModeGameStartNormal();
    void TowerModeGameStartRtn();
    engine::Routine gameStartInit();
    // Field 3 + 2 x `area` of row `num` of the open tower list (the area's folder).
    std::string AreaNameFolderNameGet(int num, int area);
    // The first area of row `towerNum` whose folder is `areaName`, or -1.
    int TowerAreaNumberGet(int towerNum, std::string areaName);
    void ArenaModeGameStartPush();
    engine::Routine ArenaGameStartInit();
    void ItemUseGameContinue();
    void GameOverToContinue();
    void GameContinueButtonpush();
    void ItemUseEffectStart();
    void NextAreaMove();
    engine::Routine NextAreaRestart();
    engine::Routine GameTopMenuRestart();
    // A play is being started, left or moved to its next area (tests and the demo read it).
    bool PlayTransitionRunning() const { return playStarting_ || playLeaving_ || areaMoving_; }

    // --- In-play questions ---------------------------------------------------------------------------------------------
    void DoorMessageInit(engine::GameObject* parent, engine::GameObject* door, std::string message,
                         std::string message2, int itemFlag);
    void UseDoorItem();
    engine::Routine WaitDoor();
    void PortalMessageInit(std::string message, std::string message2, std::string dungeon, std::string area);
    void RewardTreasureBoxMessageInit(std::string message, std::string message2, engine::GameObject* Obj, int boxKind);
    void RewardTreasureBoxOpen();
    void TreasureBoxOpen();
    engine::Routine RewardTreasureBoxOpenWait();
    void RewardTreasureBoxItemGetButtonPush();
    void MessageBackButton();
    void AchievementItemGetOkButtonPush();
    static int GetDoorNuber(std::string name);

    // --- The script interpreter -------------------------------------------------------------------------------------------
    void MenuPartsRead(std::string menuName);
    void MenuPartsInit();
    void MenuPartsCommandRun();
    void MenuPartsCommandGet();
    bool MenuPartsSetting(bool scaleFlag);
    void UImenuNextCommandGet();
    void MessageSkipButtonPush();
    // The press of a menu button (also called by other menu components).
    // `where` ("path:line" of the button's part line) goes into the log line of an unknown operation.
    void ButtonMethodRun(const std::string& methodString, const std::string& objName, const std::string& buttonType,
                         const std::string& where = {});
    void ButtonOptionMethodRun(std::string methodName);
    engine::Routine NextMenu(std::string methodString);
    // Calls `operation` by name on every component of the UI manager's object that has it;
    // `where` ("path:line") names the script line in the one log line of an unknown name.
    bool CallOperation(const std::string& operation, const std::string& where);
    // "UI/<name>:<line>" of the current script's line `index`.
    std::string ScriptWhere(int index) const;
    const std::string& MenuScriptName() const { return menuScriptName_; }

    // --- Parts ---------------------------------------------------------------------------------------------------------------
    void MenuPrefabInitialize();
    TemplateRef GetPartsObject(const std::string& getName);
    void MenuButtonAllScaleIn();
    void MenuPartsAdd(std::string menuAddCommand);
    void MenuPartsAddfalse(std::string menuAddCommand);
    void MenuPartsDestroy();
    int MenuDispPartsCountNow();
    bool Set3DUiObject();
    void Set3DUiObjectSet(TemplateRef setParts);
    void Set3DUiObjectOnly(TemplateRef setParts, const std::string& setCommand);
    // The 3D part of a menu line ("3DObject,<template>,..." with MenuScript::k3DObjectFields
    // fields) made under `camera`, named "<template>(Clone)" and posed for both screen
    // shapes; the menus and the pause menu both make theirs here. Null, logged at
    // `where`, when the line is short or the copy fails.
    static engine::GameObject* Make3DUiObject(const TemplateRef& setParts, const std::vector<std::string>& fields,
                                              engine::GameObject* camera, UIManeger* ui, const std::string& where);
    void MenuPartsPositionChange();
    void ScreenCheck();
    // The first shown part made from `templateName`, or null.
    engine::GameObject* FindShownPart(std::string_view templateName) const;

    // --- Opening and closing -----------------------------------------------------------------------------------------------
    // The opening procedure: previous number, camera colour, number, backdrop, script.
    void MenuOpen(const std::string& script, int menuNumber, const std::string& colour);
    // The same after waiting for the saved state (the openers whose names end in Wait).
    engine::Routine MenuOpenWait(std::string script, int menuNumber, std::string colour);
    void MenuButtonAllScaleOut(std::string objName);
    void AllMenuScaleOutNextMenu(std::string menuString);
    engine::Routine AllMenuScaleOutNextMenuWait(std::string menuString);
    void MenuBackButtonPush();
    void DataSaveToTopMenuInit();
    // The back table's operation for a previous menu number; "" where it does nothing.
    static const char* BackOperation(int menuNumber);
    // Whether the current script had malformed lines (the back key then falls back to the back table).
    bool MenuScriptDamaged() const { return scriptDamaged_; }

    // --- Overlays ---------------------------------------------------------------------------------------------------------------
    void HelpPartsAdd(std::string fileName);
    void HelpPartsDestroy();
    void HelpPartsDestroyAndBufferErase();

    // --- Canvases -------------------------------------------------------------------------------------------------------------------
    void MenuCanvasAccessON();
    void MenuCanvasAccessOFF();
    void ParameterCanvasAccessON();
    void ParameterCanvasAccessOFF();

    // --- Messages ---------------------------------------------------------------------------------------------------------------------
    void ShortMessageWindowSet(const std::string& mes1, const std::string& mes2);

    // --- Operations of the menu scripts --------------------------------------------------------------------------------------------------
    void BackStageSelectMiniMapScaleOut();
    void GameOverExitButtonPush();
    void ChargeGaugeFullSet();
    void Pet01ItemHealingPointExit();
    void Pet01ItemHealPointItemPresent();
    void Pet01ItemHealingPointExitWait();

    // --- Open tower and arena lists ----------------------------------------------------------------------------------------------------------
    std::string StageAreaNameGet(int num);
    std::string ArenaIDnameGet(int num);
    int ArenaStageAreaLevelGet(int num);
    float ArenaLimitTimeGet(int num);
    float ArenaTargetTimeGet(int num);
    std::string ArenaOptionalConditionGet(int num);
    std::string ArenaStageAreaNameGet(int num);
    TemplateRef BattleArenaMapObjectGet(int num);
    void BattleArenaMapSet();
    void BattleArenaBossInfoSet(int num);
    std::string StageAreaFolderNameGet(int num);
    int TowerAreaLevelGet(int num);
    std::string ArenaStageNameGet(int num);

    // --- Home, tower, area and arena selection ---------------------------------------------------------------------------
    void HomeMenuInit();
    void TopMenuInit();
    engine::Routine TopMenuInitWait();
    void BattleArenaSelectMenuInit();
    void TowerToArenaMode();
    void ArenaToTowerMode();
    void NextMenuPartsButtonPushTowerMode();
    void NextMenuPartsButtonPushArenaMode();
    void SurvivalModeMenuInit();
    void BattleArenaLevelSelectMenuInit();
    void BattleArenaSelectArrowRightButtonPush();
    void BattleArenaSelectArrowLeftButtonPush();

    // --- In-play banners -------------------------------------------------------------------------------------------------------------------------
    void WaveInfoInit();
    void AreaBattleStartInfoInit();
    void BossBattleInfoInit();
    void BossBattleStart();
    engine::Routine WaveInfoInitWait();
    engine::Routine AreaBattleStartInfoInitWait();

    // --- The special-move name banner ---------------------------------------------------------------------------------------
    void SpecialMoveNameStartInit();
    void SpecialMovenamePartsInit();
    void SpecialMoveNameAllScaleIn(float tweenTime, float firstScale, float firstAlfa, float delayTime);
    engine::Routine SpecialMoveNameScaleOut();

    // --- Tutorial -----------------------------------------------------------------------------------------------------------------
    void TutorialStartButtonPush();
    void TutorialCanselButtonPush();
    void TutorialBossTimeCounterInit();
    void TutorialAttributeCounterInit();
    void TutorialAttributeCounterDestroy();
    void Tutorial50ChainCheckRetryInit();
    void Tutorial50ChainCheckRetryDestroy();
    void Tutorial50CjainSuccessRewardSet();
    void Tutorial50FalseExit();
    void Tutorial50Restart();
    void TutorialSuccessButtonDestroy();
    void HitComboBoardDummyIn();
    void KillBoardDummyIn();

    // --- Equipment detail menus and the workshop level screens ------------------------------------------------------------------------
    // Each posts its detail code on the hub (`GameMaster.detailButtonFlag`) with the press click.
    void DetailMenuFlagSet();
    void DetailMenuFlagSetArmor();
    void DetailMenuFlagSetWeaponRegeneration();
    void DetailMenuFlagSetWeaponAddAtatus();
    void DetailMenuFlagSetWeaponAddAtatusMaterial();
    void DetailMenuFlagSetArmorRegeneration();
    void DetailMenuFlagSetArmorAddAtatus();
    void DetailMenuFlagSetArmorAddAtatusMaterial();
    // The equipment level-up menu (menu 26) and the weapon and armour workshops (menus 5 and 10).
    void REItemMenuLevelUp();
    engine::Routine REItemMenuLevelUpWait();
    void REItemMenuLevelUpReset();
    void PlayerLevelSelectInit();
    void WorkshopArmorInit();

    // --- Rewarded adverts: each request shows the placement "rewardedVideo" and its handler --------------------
    // --- takes the show result (0 failed, 1 skipped, 2 finished); only a finished advert grants. --------------
    static constexpr const char* kAdvertPlacement = "rewardedVideo";
    void ShowRewardedAdSpecialBonus();
    void HandleShowResultSpecialBonus(int result);
    void AdsViewFameContinue();
    void HandleShowResultGameContinue(int result);
    void AdsTreasureBoxDoubleUp();
    void HandleShowResultTreasureBox(int result);
    void AdsTreasureBoxShowItem();
    void HandleShowResultTreasureBoxShowItem(int result);
    void AdsBoostChanceItemDropDouble();
    void HandleShowBoostChanceItemDropDouble(int result);
    void AdsBoostChanceBattleRandUp();
    void HandleShowBoostChanceBattleRandUp(int result);
    // The advert's continue: she stands up with full HP.
    void RewardContinue();

    // --- Sharing from the result screens ------------------------------------------------------------------------
    void ResultPostShareButtonPush();
    void ResultRewartdPostShareButtonPush();
    engine::Routine ResultPostShareButtonPushRTN();
    engine::Routine ResultRewartdPostShareButtonPushRTN();

    // --- World selection --------------------------------------------------------------------------------------
    static constexpr const char* kWorldRuneItem = "世界のルーン";
    void BattleWorldSlectMenuInit();
    void WorldNumberFixButton();
    void WorldChangeStageDataInit();
    void BattleWorldLevelUpYesNo();
    engine::Routine BattleWorldLevelUpYesNoWait();
    void BattleWorldLevelReset();
    engine::Routine BattleWorldLevelresetYesNoWait();
    void WorldRuneUseWorldLevelUp();
    void WorldLevelReset();
    engine::Routine WorldRuneUse();

    // --- Help boards: each lays its screen's board over the screen with its help text ---------------------------
    void HomeMenuOperationGuide();
    void DungeonExploreHelp();
    void DungeonExploreAreaHelp();
    void DeepArenaHelp();
    void DeepArenaInformationHelp();
    void WorldSelectHelp();
    void ItemSelectMenuHelp();
    void AchievementRecordHelp();

    // --- Game exit ------------------------------------------------------------------------------------------------
    void HomeMenuGameExitBackKeyButton();
    void GameExitOkButtonPush();
    engine::Routine GameExit();
    // --- The result's reward boxes and the boost chance (UIManeger_Rewards.cpp) ---------------------------------------
    // The boxes and the pick count of a stage rank index (0 "S" .. 4 "D").
    static int RewardPickCount(int rankIndex);
    void TowerModeResultRewardPush();
    void BattleResultTresureBoxOpen();
    void RewardTreasureBoxRestart();
    void RewardTreasureBoxDoubleUpButtonPush();
    void RewardTreasureBoxDoubleUpInit();
    void RewardTreasureBoxShowItemButtonPush();
    void RewardTreasureBoxShowItemInit();
    void RewardTreasureBoxItemGet();
    void ReawardTreasureBoxOpen();
    engine::Routine RewardTreasureBoxItemGetRtn();
    void ResultMenuInit();
    void RewardTreasureBoxToResultMenuInit();
    engine::Routine ResultMenuInitEventWait();
    void SystemBoxOkButtonPush();
    void ResultBattleField3ItemNoSet();
    void ResultUnderWorldBattleField3ItemNoSet();
    // The offer check and the boost uses.
    void BoostChanceTimeCheck();
    void boostChanceDispFlagSet();
    void BoostChanceMessageMenu();
    void BoostChanceItemDropDoubleAdsMenu();
    void BoostChanceItemBattleRankUpAdsMenu();
    void BoostChanceSPGetDoubleCheck();
    engine::Routine BoostChanceSPGetDoubleCheckRTN();
    void BoostChanceAttackPowerHealthDoubleCheck();
    engine::Routine BoostChanceAttackPowerHealthDoubleCheckRTN();
    void BoostChanceEffectDestroy();
    engine::Routine BoostChanceEffectDestroyRTN();
    // The result is between its reward hand-over and the return to the menus.
    bool RewardResultRunning() const { return rewardResultRunning_; }

    // --- Settings -------------------------------------------------------------------------------------------------------------------------------------
    void ResetStartGame();
    // The play's field goes: every enemy and every stage chip (rooms and doors are chips too).
    void FieldObjectDestroy();

    // --- Item menu and its operations (UIManeger_Items.cpp), the exchange (UIManeger_Exchange.cpp) -------------------------------------------
    void ItemMenuInit();
    engine::Routine ItemMenuInitWait();
    void ItemMenuEquipmentSwitchPush();
    void ItemGearRemovedPush();
    void ItemMenuToWeaponChange();
    void ItemMenuToWeaponworkshop();
    void ItemMenuToArmorworkshop();
    void WeaponworkshopToItemMenu();
    void ArmorworkshopToItemMenu();
    void ItemMenuToWeaponworkshopToHome();
    void ItemMenuToArmorworkshopToHome();
    void HomeMenuSaveInit();
    void ParformanceStart();
    void ParformanceStartArmor();
    void ExchangesMenu();
    engine::Routine ExchangesMenuWait();
    engine::Routine ExchangesMenuRestart();
    void ExchangeSelectPush();
    void ExchangeSelectPushYesPush();
    void ExchangeSelectPushYesNoBack();
    // Pays `sc` soul coins (tens, fives, ones, with change); receives them.
    void SoulCointCountCheck(int sc);
    void SoulCointCountPlusCheck(int sc);
    // --- Synthesis workshop: hubs, add status, crystallisation, regeneration (UIManeger_Synthesis.cpp) ------------
    // While a synthesis screen is open the save's current indices name the work entry;
    // the equipped ones wait in weaponEquipNumberBak / armorEquipNumberBak and are written
    // back when the workshop is left.
    int weaponEquipNumberBackUp = 0;
    int armorEquipNumberBackUp = 0;
    int armorEquipNumberBackUpSynthesisMenu = 0;
    int targetWeaponNumberAddStatus = 0;
    int materialWeaponNumberAddStatus = 0;
    int targetArmorNumberAddStatus = 0;
    int materialArmorNumberAddStatus = 0;
    bool RegenerationEffectFlag = false;
    int RegenerationEffectNumber = 0;  // 0 regeneration, 1 weapon crystal, 2 armour crystal
    int crystalitemID = 0;
    int crystalitemCount = 0;
    bool WeaponRegenerationCrystalOkFlag = false;
    ObjectRef TargetWeaponBoard;
    static constexpr std::array<int, 5> limitLevelGradeTable{10, 20, 30, 50, 100};
    static constexpr std::array<float, 5> regenerationMinimumLevelTable{1.0f, 0.9f, 0.8f, 0.65f, 0.0f};
    static constexpr std::array<float, 5> regenerationRandomLevelTable{0.0f, 0.1f, 0.2f, 0.35f, 0.0f};
    static constexpr const char* kWeaponCrystalName = "武器結晶 GⅠ";
    static constexpr const char* kArmorCrystalName = "アーマー結晶 GⅠ";

    void ItemMenuToWorkshopSynthesisMenu();
    void ItemMenuToWorkshopArmorSynthesisMenu();
    engine::Routine ItemMenuToWorkshopSynthesisMenuWait();
    engine::Routine ItemMenuToWorkshopArmorSynthesisMenuWait();
    void WorkshopSynthesisInit();
    void WorkshopSynthesisWeaponCrystallizationInit();
    void WorkshopSynthesisWeaponCrystallizationInitRtn();
    void WorkshopSynthesisArmorCrystallizationInit();
    void WorkshopSynthesisArmorCrystallizationInitRtn();
    void WorkshopSynthesisWeaponAddStatusInit();
    void WorkshopSynthesisWeaponAddStatusMaterialSelectInit();
    void WorkshopSynthesisArmorAddStatusInit();
    void WeaponAddStatsReturnToTargetWeaponSelectMenu();
    void ArmorAddStatuShuffleReturnToWorkshopSynthesisMenu();
    // The add-status select checks and the step-wise target's next button.
    void PushAddStatusSelectButton();
    void PushAddStatusSelectButtonArmor();
    void WeaponAddStatusTargetSelectFixButton();
    // Crystallisation.
    void WeaponCrystallizationFixButton();
    void ArmorCrystallizationFixButton();
    void WeaponCrystallizationYesButtonPush();
    void ArmorCrystallizationYesButtonPush();
    void WorkshopSynthesisWeaponCrystallizationInitYesNoBack();
    engine::Routine WeaponCrystallizationFixButtonEffect();
    engine::Routine ArmorCrystallizationFixButtonEffect();
    // Which of the indices pointing into a list of `count` entries (after the erase of
    // `erased`) moves with the list; `equipped` is only lowered when the erase was before it.
    struct CrystalIndices {
        int current, equipped, backUp, setCounter, tagPush;
    };
    static CrystalIndices CrystallizationIndexCorrect(CrystalIndices in, int erased, int count);
    // Regeneration.
    void WorkshopSynthesisWeaponRegenerationInit();
    void WorkshopSynthesisArmorRegenerationInit();
    void WeaponRegenerationReturnToWorkshopSynthesisMenu();
    void ArmorRegenerationReturnToWorkshopSynthesisMenu();
    void ArmorRegenerationReturnToWorkshopSynthesisMenuRTN();
    void HomeMenuWeaponRegenerationSaveInit();
    void WeaponRegenerationYesNoButton();
    void WeaponRegenerationYesNoButtonArmor();
    void WorkshopSynthesisWeaponRegenerationInitYesNoBack();
    void WeaponRegenerationFixButton();
    void ArmorRegenerationFixButton();
    engine::Routine WeaponRegenerationFixButtonEffect();
    engine::Routine ArmorRegenerationFixButtonEffect();
    int limitLevelGradeTableGet(int grade);
    float regenerationMinimumLevelGet(int grade);
    // The level after a regeneration of an entry whose limit was `limit` before it,
    // with `r` the random share drawn from 0..regenerationRandomLevelTable[grade].
    static int RegenerationNewLevel(int64_t limit, int grade, float r);

private:
    // The synthesis screens' opening steps; `keepOld` leaves the previous menu number.
    void SynthesisOpen(const char* script, int menuNumber, bool keepOld);
    // A refusal: the refusal sound and two translated lines on the short message board.
    void SynthesisRefuse(const std::string& line1, const std::string& line2);
    void SynthesisSound(const char* name);
    void AddStatusSelectCheck(bool armour);
    void CrystallizationFix(bool armour);
    void CrystallizationYes(bool armour);
    engine::Routine CrystallizationEffect(bool armour);
    void RegenerationCheck(bool armour);
    void RegenerationFix(bool armour);
    engine::Routine RegenerationEffect(bool armour);
    ItemManeger* Items();
    void FindManagers();
    void FindSceneObjects();
    BlackBoard* Board();
    TapControll* HeroineTap();
    // Calls a no-argument or one-argument operation of the tutorial pointer by name.
    void PointerCall(const std::string& method, const engine::MessageArg& arg = {});
    // The run of lines shared by the first run and the continuation; `first` adds the scale-in passes.
    void RunLines(bool first);
    // A HUD board from `tpl` under the HUD canvas (its own layout kept); null (logged) without one.
    engine::GameObject* HudBoard(const TemplateRef& tpl, const char* what);
    bool RunWord(int word, bool scaleFlag);
    bool PlacePart(bool scaleFlag);
    void Typewriter();
    void AddPartFromCode(const std::string& line, bool pop);
    void PopPart(engine::Transform* t);
    void DestroyPart(size_t index, float delay);
    engine::Routine AllowPauseAfter(float seconds);
    engine::Routine NextMenuFrom(std::string methodString, std::string where);
    void RoomObstaclesStart();
    void HeroineTouchUnlock();
    // The full-screen cover image: its alpha tweened to `alpha` (shown first when it
    // is to cover), or its whole colour.
    engine::Image* CoverImage();
    void CoverFade(float alpha, float seconds, float delay = 0, bool unscaled = false);
    void CoverColour(engine::Color colour, float seconds);
    // Result award rewards that once did not fit and fit now are stocked, each
    // with a line in the message queue; those of the first `listed` entries of the
    // new-award list are left to the caller. Answers how many were given.
    int WaitingAwardRewardsGive(int listed);
    std::string AwardRewardLine(const std::string& item, int count, const char* notice);
    // The menu backdrop posed for `menuNumber` in the current orientation.
    void PoseBackdrop(int menuNumber);
    // Posts a detail code with the press click.
    void DetailCodePost(int code);
    // The opening steps of the workshop screens: mini maps away, then the menu.
    void WorkshopMenuOpen(const char* script, int menuNumber);
    void CameraFocusReset();
    // The mini map manager on the object "MiniMapManeger" (found on first use).
    MiniMapManeger* MiniMaps();
    // The door, portal and treasure questions: open, and the way back to play.
    void DialogSetUp();
    void DialogResume(bool clearGuard, bool allowPause);
    // Fields of row `num` of the open tower list; empty (logged) when there is no such row.
    std::vector<std::string> TowerRowFields(int num, const char* what);
    // Runs a first-run menu after storing the screen rotation (or the controller mode).
    void FirstStartRotation(int rotation, const char* script);
    void FirstStartController(int mode, const char* script);
    // Field `field` of row `num` of an open list; "" (logged) when either is missing.
    std::string OpenListField(const std::vector<std::string>& list, const char* listName, int num, size_t field);
    // The same for a field a row may lack: "" without a log line.
    std::string OpenListOptionalField(const std::vector<std::string>& list, int num, size_t field) const;

    // Rewarded adverts: asks for the placement, or runs `errorScript` when none is ready.
    void RequestRewardedAdvert(void (UIManeger::*handler)(int), const char* errorScript);
    // Logs the result; a failed or skipped advert runs `errorScript`. True only for a finished one.
    bool AdvertFinished(int result, const char* errorScript);
    void RunMenuScript(const std::string& name);
    void BoostGranted(int BlackBoard::*counter);
    // The world under the world selection's page view.
    int SelectedWorld() const;
    // The play world, in the hub and at once in the store.
    void PlayWorldSet(int world);
    void PlayUiSound(const char* sound);
    // Help boards: the badge put away and the queue emptied; then the lines, translated, as one message, and the board.
    void HelpBegin();
    void HelpShow(std::initializer_list<const char*> lines, const char* helpBoard);

    std::string menuScriptName_;
    std::vector<bool> badLines_;
    std::vector<bool> overlayBadLines_;
    bool scriptDamaged_ = false;
    bool registryBuilt_ = false;
    uint64_t scriptGeneration_ = 0;  // counts the scripts read
    int runDepth_ = 0;
    // One title wait at a time: a second top (a return while one waits) replaces it.
    engine::RoutineId titleWait_{};
    // A play is being handed to the hub, left for the top, or moved to its next area.
    bool playStarting_ = false;
    bool playLeaving_ = false;
    bool areaMoving_ = false;
    // The result's reward boxes and the boost chance.
    bool rewardResultRunning_ = false;
    // A boost use shown: the image `image` for `hold` s, then `counter` falls by one.
    engine::Routine BoostUseSequence(int BlackBoard::*counter, std::string image, double hold);
};
