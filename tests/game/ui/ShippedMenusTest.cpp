// Every menu script the game ships, opened in the real main scene through the
// operation that opens it in play, in all five languages and both
// orientations: no lookup or script error is logged and every text fits its box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Screen.h"
#include "engine/services/ScriptedAdverts.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestDriver.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/TestSupport.h"

namespace {

// One row of the script table. The name is compared twice, with the shipped file names and with
// MenuScriptName() after the run, so it has to match letter for letter, case included. The
// callback gets the live UI manager and the heroine, because some scripts depend on her state.
struct Opener {
    const char* script;
    std::function<void(UIManeger&, controller&)> open;
    // RunFor turns this into steps of 1/60 s, so 2.9 means 174 steps. A menu that closes itself or
    // moves on needs a time shorter than that, since the script must still be the current one when
    // it is checked.
    double seconds;  // how long the script runs before it is checked and closed
};

// For scripts that have no single operation to call here, or whose operation would do more than
// open the menu. The read comes first, because the init call takes no name and places what was
// read last.
void ReadAndRun(UIManeger& ui, const char* script) {
    ui.MenuPartsRead(script);
    ui.MenuPartsInit();
}

// Gives null when the scene has no object of that name or the object lacks the component. The
// callers below mostly use the result at once, so they need the main scene to be loaded.
template <typename T>
T* On(const char* objectName) {
    engine::GameObject* o = engine::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

// The openers call this while they run, not while the table is built. The table is built once but
// hub->country changes between passes, so the text has to be asked for again at each opening.
std::string Local(const char* jp) {
    return On<TranslattionManeger>("TranslattionManeger")->TranslationMessageToLocal(jp);
}

// The longest texts the questions are asked with.
const char* kLongText1 = "プレイしたことのないエリアは選択できません。";
// Also closes the third line of the achievement message box, where it follows an item name and a
// count and makes the longest line of the three.
const char* kLongText2 = "所持数の上限を超えたため、この報酬は次にメニューへ戻ったときに届けます。";

// The in-play questions open once at a time; each opener starts a fresh one.
// Runs an advert request while no advert is ready, so its error menu opens.
void NoAdvert(const std::function<void()>& request) {
    // With another kind of advert service the cast gives null. The request still runs then, but
    // whether an advert is ready is left to that service.
    auto* adverts = dynamic_cast<engine::ScriptedAdverts*>(&engine::Services::Get().adverts());
    // Readiness is off only while the request itself runs, so the request has to look for an
    // advert before it returns. It is switched on again below so that later rows do not meet the
    // error menus by accident.
    if (adverts) adverts->SetReady(UIManeger::kAdvertPlacement, false);
    request();
    if (adverts) adverts->SetReady(UIManeger::kAdvertPlacement, true);
}

// A help board read as a script over a one-line help text.
void HelpBoard(UIManeger& ui, const char* script) {
    // The message queue is a component of the UIManeger object; it has no object of its own name.
    auto* queue = On<SystemMessageManeger>("UIManeger");
    // The queue is initialised, then filled, and only then is the board read, so the text is
    // already waiting when the board's parts are placed. The same help text serves each board,
    // which keeps the boards comparable.
    queue->SystemMessageManegerInit();
    queue->SystemMessageSet(Local("ここを左右にスライドさせるとプレイエリアを選べるよ。"));
    ReadAndRun(ui, script);
}

// Clearing doubleCheckFlag gives each question the same starting state, whichever question came
// before it in the table or in the previous language. The callback runs before this returns, so
// the callers may capture their locals by reference.
void Question(UIManeger& ui, const std::function<void()>& open) {
    ui.doubleCheckFlag = false;
    open();
}

// A story event of the award sheet fires once per save: it is made new again first.
void Story(const char* dungeon, const char* area, const char* key, bool atResult) {
    // The dungeon and area names are set before the check is called, because the check takes no
    // arguments and has to find the place in the hub. The check itself opens the story menu; the
    // story rows do not touch the UI manager.
    GameMaster* hub = On<GameMaster>("GameMaster");
    SaveManeger* save = On<SaveManeger>("SaveManeger");
    hub->nowPLayDungeonName = dungeon;
    hub->nowPlayAreaName = area;
    // The flag is cleared on each call because the ten passes of the table share one save. Without
    // it the event would fire in the first language only.
    save->AwardConditionFlagSet(key, false);
    // Two moments can tell a story: atResult true takes the check after a stage, as for
    // StoryRuinedSpireResult, and false the one before it, as for StoryTutorialSceneStart.
    if (atResult) save->StageResultBeforIventCheck();
    else save->StageStartBeforIventCheck();
}

// The operation that opens each script in the game.
const std::vector<Opener>& Openers() {
    // Built on the first call and shared by the coverage check and the opening loop. The rows run
    // from top to bottom in one scene, ten times over (two screen sizes by five languages), so a
    // value that a row sets stays for the rows after it. A row that depends on such a value should
    // set it itself.
    static const std::vector<Opener> openers{
        {"WaveInfoMenu", [](UIManeger& ui, controller&) { ui.WaveInfoInit(); }, 1.0},
        {"AreaBattleStartInfoMenu", [](UIManeger& ui, controller&) { ui.AreaBattleStartInfoInit(); }, 0.5},
        {"BossInfoMenu", [](UIManeger& ui, controller&) { ui.BossBattleInfoInit(); }, 1.0},
        // The item menu.
        {"ItemMenu", [](UIManeger& ui, controller&) { ui.ItemMenuInit(); }, 1.0},
        // The exchange, and its confirmation placed as a script of its own.
        {"ExchangesItemMenu", [](UIManeger& ui, controller&) { ui.ExchangesMenu(); }, 1.0},
        {"ExchangeSelectPushYesNo", [](UIManeger& ui, controller&) { ReadAndRun(ui, "ExchangeSelectPushYesNo"); }, 0.5},
        // A perfect room clear and the heal point's trigger read and run their scripts themselves.
        {"PerfectMessageMenu", [](UIManeger& ui, controller&) { ReadAndRun(ui, "PerfectMessageMenu"); }, 0.5},
        {"Pet01HealingPointMenu001", [](UIManeger& ui, controller&) { ReadAndRun(ui, "Pet01HealingPointMenu001"); },
         2.5},
        {"GameClearMenu", [](UIManeger& ui, controller&) { ui.GameOverMenuStart("GameClearMenu"); }, 2.6},
        {"GameOverMenu", [](UIManeger& ui, controller&) { ui.GameOverMenuStart("GameOverMenu"); }, 2.6},
        {"GameOverMenuNoContinueItem",
         [](UIManeger& ui, controller&) { ui.GameOverMenuStart("GameOverMenuNoContinueItem"); }, 2.6},
        {"GameOverMenuDamageOver", [](UIManeger& ui, controller&) { ui.GameOverMenuStart("GameOverMenuDamageOver"); },
         2.6},
        {"GameOverMenuTimeOver", [](UIManeger& ui, controller&) { ui.GameOverMenuStart("GameOverMenuTimeOver"); }, 2.6},
        // The end of the boss result reads and runs its menu itself.
        {"TowerBattleResulrMenu", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TowerBattleResulrMenu"); }, 0.5},
        {"Pet01HealingPointMenu003_01",
         [](UIManeger& ui, controller& hero) {
             // The exit call chooses its script by the gauge: 0 leads to
             // Pet01HealingPointMenu003_01, while the next row makes the same call with 999 and
             // gets 003_02. Each row sets the gauge itself, so their order does not matter.
             hero.chargeGaugeParameter = 0;
             ui.Pet01ItemHealingPointExit();
         },
         2.9},
        {"Pet01HealingPointMenu003_02",
         [](UIManeger& ui, controller& hero) {
             // The other side of the choice: a high gauge makes the same exit call read 003_02.
             hero.chargeGaugeParameter = 999;
             ui.Pet01ItemHealingPointExit();
         },
         2.9},
        {"Pet01HealingPointMenu004", [](UIManeger& ui, controller&) { ui.Pet01ItemHealPointItemPresent(); }, 2.9},
        // The advert errors, as a request meets no advert ready, and the exit question.
        {"Pet01HealingPointMenu000_netERR",
         [](UIManeger& ui, controller&) { NoAdvert([&] { ui.ShowRewardedAdSpecialBonus(); }); }, 2.9},
        {"NetErrorGameOverContinue", [](UIManeger& ui, controller&) { NoAdvert([&] { ui.AdsViewFameContinue(); }); },
         0.5},
        {"NetErrorRewardTreasureBoxDoubleUp",
         [](UIManeger& ui, controller&) { NoAdvert([&] { ui.AdsTreasureBoxDoubleUp(); }); }, 0.5},
        {"NetErrorBoostChance", [](UIManeger& ui, controller&) { NoAdvert([&] { ui.AdsBoostChanceBattleRandUp(); }); },
         0.5},
        {"GameExitmenu", [](UIManeger& ui, controller&) { ui.HomeMenuGameExitBackKeyButton(); }, 0.5},
        // The world selection and its two questions.
        {"WorldSelect", [](UIManeger& ui, controller&) { ui.BattleWorldSlectMenuInit(); }, 1.0},
        {"BattleWorldLevelUpYesNo", [](UIManeger& ui, controller&) { ReadAndRun(ui, "BattleWorldLevelUpYesNo"); }, 0.5},
        {"BattleWorldLevelResetYesNo", [](UIManeger& ui, controller&) { ReadAndRun(ui, "BattleWorldLevelResetYesNo"); },
         0.5},
        // The help boards, read alone over a help text.
        {"HelpBoardPartsAchievementScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsAchievementScene"); }, 1.2},
        {"HelpBoardPartsDeepArenaInformationMenuScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsDeepArenaInformationMenuScene"); }, 1.2},
        {"HelpBoardPartsDeepArenaMenuScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsDeepArenaMenuScene"); }, 1.2},
        {"HelpBoardPartsDungeonAreaSelectMenuScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsDungeonAreaSelectMenuScene"); }, 1.2},
        {"HelpBoardPartsDungeonSelectMenuScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsDungeonSelectMenuScene"); }, 1.2},
        {"HelpBoardPartsHomeMenuScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsHomeMenuScene"); }, 1.2},
        {"HelpBoardPartsItemSelectMenuScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsItemSelectMenuScene"); }, 1.2},
        {"HelpBoardPartsItemSelectMenuWeaponArmorScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsItemSelectMenuWeaponArmorScene"); }, 1.2},
        {"HelpBoardPartsWorldLevelUpScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsWorldLevelUpScene"); }, 1.2},
        {"HelpBoardPartsWorldSelectMenuScene",
         [](UIManeger& ui, controller&) { HelpBoard(ui, "HelpBoardPartsWorldSelectMenuScene"); }, 1.2},
        // The special-move banners, by weapon, placed as the banner places them.
        {"SpecialMoveName001",
         [](UIManeger& ui, controller&) {
             // ReadAndRun does not fit here, because the banner's parts are placed by
             // SpecialMovenamePartsInit in place of MenuPartsInit. The read still has to come
             // first, and the scale-in last, since it works on the placed parts.
             ui.MenuPartsRead("SpecialMoveName001");
             ui.SpecialMovenamePartsInit();
             // The three banners differ only in these numbers. This one is the base: the second
             // banner changes the last value to 0.03 and the third changes the second value to
             // 0.5.
             ui.SpecialMoveNameAllScaleIn(0.13f, 5.0f, 0.0f, 0.08f);
         },
         1.0},
        {"SpecialMoveName002",
         [](UIManeger& ui, controller&) {
             ui.MenuPartsRead("SpecialMoveName002");
             ui.SpecialMovenamePartsInit();
             // Same as the first banner except for the last value, 0.03 against 0.08.
             ui.SpecialMoveNameAllScaleIn(0.13f, 5.0f, 0.0f, 0.03f);
         },
         1.0},
        {"SpecialMoveName003",
         [](UIManeger& ui, controller&) {
             ui.MenuPartsRead("SpecialMoveName003");
             ui.SpecialMovenamePartsInit();
             // Same as the first banner except for the second value, 0.5 against 5.0.
             ui.SpecialMoveNameAllScaleIn(0.13f, 0.5f, 0.0f, 0.08f);
         },
         1.0},
        // The first run's choices. The fixed orientations are read as the title's
        // buttons would run them, without turning the test's screen.
        {"ScreenAdjustSelectMenu", [](UIManeger& ui, controller&) { ui.ScreenAdjustRetry(); }, 0.5},
        {"ScreenAdjustSelectMenuFree", [](UIManeger& ui, controller&) { ui.FreeScreenRotaion(); }, 0.5},
        {"ScreenAdjustSelectMenuVertical",
         [](UIManeger& ui, controller&) { ReadAndRun(ui, "ScreenAdjustSelectMenuVertical"); }, 0.5},
        {"ScreenAdjustSelectMenuLandscape",
         [](UIManeger& ui, controller&) { ReadAndRun(ui, "ScreenAdjustSelectMenuLandscape"); }, 0.5},
        {"ControllerSelectSelectMenu", [](UIManeger& ui, controller&) { ui.ControllerSelectMenuStart(); }, 0.5},
        {"ControllerSelectYesNoSingleLeft", [](UIManeger& ui, controller&) { ui.ControllerSelectSingleLeft(); }, 0.5},
        {"ControllerSelectYesNoSingleRight", [](UIManeger& ui, controller&) { ui.ControllerSelectSingleRight(); }, 0.5},
        {"ControllerSelectYesNoTwoHandsLeft", [](UIManeger& ui, controller&) { ui.ControllerSelectTwoHandsLeft(); },
         0.5},
        {"ControllerSelectYesNoTwoHandsRight", [](UIManeger& ui, controller&) { ui.ControllerSelectTwoHandsRight(); },
         0.5},
        // The title menu goes on to the home menu by itself; its script is read alone.
        {"MainTitleMenu", [](UIManeger& ui, controller&) { ReadAndRun(ui, "MainTitleMenu"); }, 0.5},
        {"AchievementSystemMessageBoxMenu",
         [](UIManeger& ui, controller&) {
             // The box is filled before it is opened: the queue is initialised, three messages go
             // in, and ResultAchieveMessageSet then shows them. Messages set after that call would
             // come too late for the opening.
             auto* queue = On<SystemMessageManeger>("UIManeger");
             queue->SystemMessageManegerInit();
             queue->SystemMessageSet(Local("ヴォルンホロウ世界の最奥に座す主を討ち、世界のルーンを授かった。"));
             queue->SystemMessageSet(Local("贈り物「うさぐるみカチューシャ白β」を受け取った。"));
             // The item name and the sentence are looked up separately and joined afterwards,
             // because the lookup is by whole Japanese text and the joined line is not one of
             // those texts. The result reads as name, count and notice in one line.
             queue->SystemMessageSet(Local("うさぐるみカチューシャ白β") + " × 1 — " + Local(kLongText2));
             ui.ResultAchieveMessageSet();
         },
         1.2},
        {"AchievementMenu", [](UIManeger& ui, controller&) { ReadAndRun(ui, "AchievementMenu"); }, 0.5},
        // The equipment level-up menu and the two workshops.
        {"REItemMenuLevelUP", [](UIManeger& ui, controller&) { ui.REItemMenuLevelUp(); }, 0.5},
        {"SettingLevelSelectMenu", [](UIManeger& ui, controller&) { ui.PlayerLevelSelectInit(); }, 0.5},
        {"WorkshopArmorMenu", [](UIManeger& ui, controller&) { ui.WorkshopArmorInit(); }, 0.5},
        // The settings pages and the achievement records, through their openers.
        {"SettingMenuTopMenu", [](UIManeger& ui, controller&) { ui.SettingMenuInit(); }, 0.6},
        {"SettingMenuPage2Menu", [](UIManeger& ui, controller&) { ui.SettingMenuEffectSettingInit(); }, 0.6},
        {"ArchiveRecordsMenu", [](UIManeger& ui, controller&) { ui.ArchiveRecordsInit(); }, 0.8},
        // The home menu and the tower, area and arena selection.
        {"HomeMenuTopMenu", [](UIManeger& ui, controller&) { ui.HomeMenuInit(); }, 0.5},
        {"ModeSelect", [](UIManeger& ui, controller&) { ui.TopMenuInit(); }, 0.5},
        {"SurvivalModeSelect", [](UIManeger& ui, controller&) { ui.SurvivalModeMenuInit(); }, 0.5},
        {"BattleArenaSelectMenu", [](UIManeger& ui, controller&) { ui.BattleArenaSelectMenuInit(); }, 0.5},
        {"BattleArenaLevelSelectMenu", [](UIManeger& ui, controller&) { ui.BattleArenaLevelSelectMenuInit(); }, 0.5},
        {"DoorMessageMenu",
         [](UIManeger& ui, controller&) {
             // The last argument picks the script: 0 opens DoorMessageMenu, and 1 in the next row
             // opens DoorMessageMenuNoItem. The two null arguments are enough because the question
             // is only shown and closed, not answered.
             Question(ui, [&] { ui.DoorMessageInit(nullptr, nullptr, Local(kLongText1), Local(kLongText2), 0); });
         },
         0.5},
        {"DoorMessageMenuNoItem",
         [](UIManeger& ui, controller&) {
             // Same question as above with 1 as the last argument, which leads to the script for
             // the case without the item.
             Question(ui, [&] { ui.DoorMessageInit(nullptr, nullptr, Local(kLongText1), Local(kLongText2), 1); });
         },
         0.5},
        {"PortalMessageMenu",
         [](UIManeger& ui, controller&) {
             // The two messages are translated, but the dungeon and area are passed as plain
             // identifiers, the same form that the story rows give to the hub.
             Question(ui, [&] { ui.PortalMessageInit(Local(kLongText1), Local(kLongText2), "RuinedSpire", "Area2"); });
         },
         0.5},
        {"TreasureBoxMessageMenu",
         [](UIManeger& ui, controller&) {
             // No box object is passed, since the question is closed without an answer and no
             // reward is taken.
             Question(ui, [&] { ui.RewardTreasureBoxMessageInit(Local(kLongText1), Local(kLongText2), nullptr, 0); });
         },
         0.5},
        {"RewardTreasureBoxItemGetMessageGamePlay",
         [](UIManeger& ui, controller&) {
             // Set before the box is opened, so that the opening already works with it. This test
             // does not put the old value back, so later rows and passes start from it too.
             On<ItemManeger>("ItemManeger")->maxItem = 1;
             ui.TreasureBoxOpen();
         },
         2.8},
        {"StoryTutorialSceneStart",
         [](UIManeger&, controller&) { Story("TutorialScene", "Area1", "はじまりの塔の伝承", false); }, 2.9},
        {"StoryRuinedSpireResult", [](UIManeger&, controller&) { Story("RuinedSpire", "Area2", "岩巨人の残響", true); },
         2.9},
        // The tutorial's lessons: the wave script's "tutorialStart" reads and runs them (the
        // first through the start question's button), the hub the combination combo's
        // closing one and the chain exercise's two.
        {"TutorialMenu0", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu0"); }, 2.9},
        {"TutorialStartMenu", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialStartMenu"); }, 2.9},
        {"TutorialMenu0TwoHands", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu0TwoHands"); }, 2.9},
        {"TutorialMenu1", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu1"); }, 2.9},
        {"TutorialMenu1TwoHands", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu1TwoHands"); }, 2.9},
        {"TutorialMenu2", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu2"); }, 2.9},
        {"TutorialMenu2TwoHands", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu2TwoHands"); }, 2.9},
        {"TutorialMenu3", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu3"); }, 2.9},
        {"TutorialMenu3_0", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu3_0"); }, 2.9},
        {"TutorialMenu3_1", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu3_1"); }, 2.9},
        {"TutorialMenu3_2", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu3_2"); }, 2.9},
        {"TutorialMenu4", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu4"); }, 2.9},
        {"TutorialMenu4TwoHands", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu4TwoHands"); }, 2.9},
        {"TutorialMenu5", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu5"); }, 2.9},
        {"TutorialMenu6", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu6"); }, 2.9},
        {"TutorialMenu6TwoHands", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu6TwoHands"); }, 2.9},
        {"TutorialMenu7", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu7"); }, 2.9},
        {"TutorialMenu8", [](UIManeger& ui, controller&) { ReadAndRun(ui, "TutorialMenu8"); }, 2.9},
        {"Tutorial50ChainSuccessMessage",
         [](UIManeger& ui, controller&) { ReadAndRun(ui, "Tutorial50ChainSuccessMessage"); }, 2.2},
        {"Tutorial50FalseMenu", [](UIManeger& ui, controller&) { ReadAndRun(ui, "Tutorial50FalseMenu"); }, 2.9},
        // The result's reward boxes, their advert questions and the boost chance's offer.
        {"TowerBattleResulrTreasureMenu", [](UIManeger& ui, controller&) { ui.BoostChanceEffectDestroy(); }, 0.5},
        {"RewardTreasureBoxItemGetMessage", [](UIManeger& ui, controller&) { ui.BattleResultTresureBoxOpen(); }, 0.5},
        {"RewardTreasureBoxDoubleUpmenu", [](UIManeger& ui, controller&) { ui.RewardTreasureBoxDoubleUpButtonPush(); },
         0.5},
        {"RewardTreasureBoxShowItemmenu", [](UIManeger& ui, controller&) { ui.RewardTreasureBoxShowItemButtonPush(); },
         0.5},
        {"BoostChanceMessageMenu", [](UIManeger& ui, controller&) { ui.BoostChanceMessageMenu(); }, 0.5},
        {"BoostChanceItemDropDoubleAdsMenu", [](UIManeger& ui, controller&) { ui.BoostChanceItemDropDoubleAdsMenu(); },
         0.5},
        {"BoostChanceItemBattleRankUpAdsMenu",
         [](UIManeger& ui, controller&) { ui.BoostChanceItemBattleRankUpAdsMenu(); }, 0.5},
        // The synthesis workshop: its screens through their openers, the performance and the
        // confirmations read as the add-status start and the fix buttons read them.
        {"ItemMenuToWorkshopSynthesisMenu", [](UIManeger& ui, controller&) { ui.ItemMenuToWorkshopSynthesisMenu(); },
         0.4},
        {"ItemMenuToWorkshopArmorSynthesisMenu",
         [](UIManeger& ui, controller&) { ui.ItemMenuToWorkshopArmorSynthesisMenu(); }, 0.4},
        {"WorkshopSynthesisMenu", [](UIManeger& ui, controller&) { ui.WorkshopSynthesisInit(); }, 0.4},
        {"WorkshopSynthesisWeaponCrystallizationMenu",
         [](UIManeger& ui, controller&) { ui.WorkshopSynthesisWeaponCrystallizationInit(); }, 0.4},
        {"WorkshopSynthesisArmorCrystallizationMenu",
         [](UIManeger& ui, controller&) { ui.WorkshopSynthesisArmorCrystallizationInit(); }, 0.4},
        {"WorkshopSynthesisWeaponAddStatusMenu",
         [](UIManeger& ui, controller&) { ui.WorkshopSynthesisWeaponAddStatusInit(); }, 0.4},
        {"WorkshopSynthesisWeaponAddStatusMaterialSelectMenu",
         [](UIManeger& ui, controller&) { ui.WorkshopSynthesisWeaponAddStatusMaterialSelectInit(); }, 0.4},
        {"WorkshopSynthesisArmorAddStatusMenu",
         [](UIManeger& ui, controller&) { ui.WorkshopSynthesisArmorAddStatusInit(); }, 0.4},
        {"WorkshopSynthesisWeaponRegenerationMenu",
         [](UIManeger& ui, controller&) { ui.WorkshopSynthesisWeaponRegenerationInit(); }, 0.4},
        {"WorkshopSynthesisArmorRegenerationMenu",
         [](UIManeger& ui, controller&) { ui.WorkshopSynthesisArmorRegenerationInit(); }, 0.4},
        {"AddStatusMaterialParformanceStartMenu",
         [](UIManeger& ui, controller&) { ReadAndRun(ui, "AddStatusMaterialParformanceStartMenu"); }, 0.4},
        {"AddStatusMaterialParformanceStartMenuArmor",
         [](UIManeger& ui, controller&) { ReadAndRun(ui, "AddStatusMaterialParformanceStartMenuArmor"); }, 0.4},
        {"WeaponCrystalizationYesNo", [](UIManeger& ui, controller&) { ReadAndRun(ui, "WeaponCrystalizationYesNo"); },
         0.4},
        {"WeaponCrystalizationYesNoArmor",
         [](UIManeger& ui, controller&) { ReadAndRun(ui, "WeaponCrystalizationYesNoArmor"); }, 0.4},
        {"WeaponRegenerationYesNo", [](UIManeger& ui, controller&) { ReadAndRun(ui, "WeaponRegenerationYesNo"); }, 0.4},
        {"WeaponRegenerationYesNoArmor",
         [](UIManeger& ui, controller&) { ReadAndRun(ui, "WeaponRegenerationYesNoArmor"); }, 0.4},
        {"SettingLvSPShortageOnly", [](UIManeger& ui, controller&) { ReadAndRun(ui, "SettingLvSPShortageOnly"); }, 0.4},
    };
    // The table is static, so the reference stays good after the call and the loops can walk it
    // without a copy.
    return openers;
}

// The pause pages, each opened by the pause operation that reads it.
struct PauseOpener {
    // The name is a constant of the pause manager, not a literal, so a renamed page reaches this
    // table by itself. It feeds the coverage check and labels failures.
    const char* script;
    // A plain member pointer is enough, because the pause operations need no arguments and no
    // preparation, unlike the rows of Opener.
    void (PauseMenuManeger::*open)();
};
// Kept apart from Openers() because these pages are opened and closed by PauseMenuManeger, which
// has its own part list. The coverage check joins both tables.
const std::vector<PauseOpener>& PauseOpeners() {
    static const std::vector<PauseOpener> openers{
        {PauseMenuManeger::kTopPage, &PauseMenuManeger::PauseTopMenu},
        {PauseMenuManeger::kItemPage, &PauseMenuManeger::UseItemSelect},
        {PauseMenuManeger::kSoundPage, &PauseMenuManeger::SoundEffectSettingMenu},
        {PauseMenuManeger::kExitPage, &PauseMenuManeger::GameExitMenu},
    };
    return openers;
}

// Each test gets a fresh engine with the main scene, a save folder of its own and a heroine
// registered with the hub. The tests then drive time by hand through Step and RunFor and read the
// captured log for faults.
class ShippedMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The save folder is redirected before the engine exists, so the scene already loads from
        // the empty temporary folder and the player's own saves stay out of the result.
        dir = gametest::MakeTempDir("vorn-menus");
        ASSERT_FALSE(dir.empty());
        // Holds the settings as they were before the redirection; TearDown hands them back.
        options = gametest::UseSaveDir(dir);
        // Resources and the screen are global and outlive a test, so both are reset before the new
        // engine reads them.
        engine::Resources::Get().ClearMemory();
        engine::Screen::Reset(1280, 720);
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(engine->scenes().LoadSceneImmediate(engine->world(), "Scene/MainScene"));
        // Starting up takes several frames. The loop ends as soon as the manager reports that it
        // has started, and gives up after 600 steps, which is 10 s of game time.
        for (int i = 0; i < 600 && !Ui()->uiManegerStartFlag; ++i) Step();
        // A fatal failure here makes the test framework skip the test body but still run TearDown,
        // so the save folder is restored in that case as well.
        ASSERT_TRUE(Ui()->uiManegerStartFlag) << "the UI manager never started";
        hub = engine::Find("GameMaster")->GetComponent<GameMaster>();
        // The menus are opened without a stage, so no player has been spawned. A bare object with
        // the two player components takes that role.
        engine::GameObject* heroine = engine->world().CreateGameObject("PlayerObject(Clone)");
        hero = heroine->AddComponent<controller>();
        heroine->AddComponent<TapControll>();
        // The hub keeps the object and its script separately, so both have to be set to the same
        // heroine.
        hub->playerObjectNow = heroine;
        hub->playerObjectNowScript = hero;
        // Capturing begins when the fixture is constructed, so the log already holds the lines of
        // the scene load. They are dropped so that MenuFaults reports only what the menus cause.
        log.lines.clear();
    }
    void TearDown() override {
        // The engine goes first, while the temporary folder is still in use, so anything written
        // during shutdown lands there and not in the real saves. The hub and hero pointers are
        // dead from here on.
        engine.reset();
        engine::Screen::Reset(1280, 720);
        gametest::RestoreSaveDir(options, dir);
        // A static counter survives the engine, so it is set back by hand for the next test.
        UIManeger::playCounterStatic = 0;
    }
    // Looks the manager up on each call and uses the result unchecked, so it may be called only
    // between the scene load and TearDown.
    UIManeger* Ui() const { return engine::Find("UIManeger")->GetComponent<UIManeger>(); }
    // A fixed step keeps the timings below independent of how fast the machine runs.
    void Step() { engine->Step(1.0f / 60); }
    // The half rounds to the nearest whole step, which also saves a step when a product falls just
    // under a whole number. For example, 0.62 s gives 37.2 and runs 37 steps; 0.7 s runs 42.
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Step();
    }
    // Lines of the log that tell of a fault in a menu script, its templates or their texts.
    std::vector<std::string> MenuFaults() const {
        // The marks are plain substrings, so a changed log wording has to be changed here too, or
        // that fault would pass unnoticed. Other log lines are left out, since running the scene
        // may log things that have nothing to do with menus.
        std::vector<std::string> out;
        for (const std::string& l : log.lines)
            for (const char* mark : {"UI/", "UIparameter/", "UIprefabList", "翻訳ERR", "no part template",
                                     "no operation", "has no UIButtonScript", "is not shown", "menu script"})
                if (l.find(mark) != std::string::npos) {
                    out.push_back(l);
                    // One mark is enough. A line that holds two, such as a path under UI/ together
                    // with "no part template", is listed once.
                    break;
                }
        return out;
    }

    std::filesystem::path dir;
    gametest::RunSettings options;
    std::unique_ptr<engine::Engine> engine;
    engine::test::LogCapture log;
    GameMaster* hub = nullptr;
    controller* hero = nullptr;
};

// First compares the tables with the shipped files, then opens each row of Openers() in each
// language and screen shape, lets it run, checks it and closes it. The pause pages take part only
// in the comparison; the next test opens them.
TEST_F(ShippedMenusTest, EveryScriptOpensThroughItsOpenerAndFitsInEveryLanguageAndOrientation) {
    // Every script the game ships has its opener here.
    std::set<std::string> shipped, opened;
    // The folder prefix is matched without regard to case, but the name is cut from the original
    // text, so UI/ItemMenu becomes ItemMenu with its capitals kept.
    for (const std::string& t : engine::Resources::Get().List(engine::Resources::Kind::Text))
        if (engine::TextUtil::ToLowerAscii(t).rfind("ui/", 0) == 0) shipped.insert(t.substr(3));
    for (const Opener& o : Openers()) opened.insert(o.script);
    for (const PauseOpener& o : PauseOpeners()) opened.insert(o.script);
    // Fails in both directions: for a new script without an opener and for an opener whose script
    // is gone. The check is not fatal, so the menus are still opened and report their own faults.
    EXPECT_EQ(opened, shipped);

    // Labels for the failure trace only. The position in the list is the number given to
    // hub->country.
    const char* languages[] = {"EN", "JP", "KOR", "CHN", "CHNH"};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 720}, {720, 1280}}) {
        // The step after the resize lets the scene take up the new shape before the first menu is
        // placed in it.
        engine::Screen::SetSize(w, h);
        Step();
        for (int lang = 0; lang < 5; ++lang) {
            // Set before the opener runs, because the menus look up their texts as they are
            // placed.
            hub->country = lang;
            for (const Opener& o : Openers()) {
                // Without this a failure in the shared loop would not tell its case. It reads, for
                // example, "ItemMenu KOR 720x1280".
                SCOPED_TRACE(std::string(o.script) + " " + languages[lang] + " " + std::to_string(w) + "x" +
                             std::to_string(h));
                UIManeger* ui = Ui();
                o.open(*ui, *hero);
                RunFor(o.seconds);
                // Shows that the operation led to the script of its row and that the script is
                // still current. PerfectMessageMenu, which closes itself after 1.5 s, is therefore
                // given only 0.5 s.
                EXPECT_EQ(ui->MenuScriptName(), o.script);
                // The name alone would not do: a script whose parts have already gone would let
                // the text loop below pass with nothing to look at.
                EXPECT_GT(ui->MenuDispPartsCountNow(), 0);
                // The last step may have moved or changed parts, so the UI is brought up to date
                // before the texts are measured against their boxes.
                engine::Engine::Current().System<engine::UISystem>().RefreshNow();
                for (const UIManeger::MenuObjectData& part : ui->menuSetObject) {
                    const engine::GameObject* obj = part.menuObject.Get();
                    // Fatal, because the next line uses the object; a part still listed here must
                    // not have been destroyed.
                    ASSERT_NE(obj, nullptr);
                    for (const engine::Text* t : obj->GetComponentsInChildren<engine::Text>(true))
                        EXPECT_TRUE(t->Fits()) << t->gameObject()->name() << ": \"" << t->text() << "\"";
                }
                ui->MenuButtonAllScaleOut("dummy");
                // 42 steps let the shrinking finish before the next row opens its menu. The log is
                // read only afterwards, so faults during closing count for this script as well.
                RunFor(0.7);
                // The message part is evaluated only when the check fails, so front() is not
                // called on an empty list.
                EXPECT_TRUE(MenuFaults().empty()) << MenuFaults().front();
                // Each script answers only for its own lines; otherwise one fault would fail all
                // the rows after it.
                log.lines.clear();
            }
        }
    }
}

// The same text check for the pause pages. They need their own loop because the parts lie in the
// pause manager's list and closing a page also has to lift the pause.
TEST_F(ShippedMenusTest, EveryPausePageFitsInEveryLanguageAndOrientation) {
    PauseMenuManeger* pause = engine::Find("PauseMenuManeger")->GetComponent<PauseMenuManeger>();
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 720}, {720, 1280}}) {
        engine::Screen::SetSize(w, h);
        Step();
        for (int lang = 0; lang < 5; ++lang) {
            hub->country = lang;
            for (const PauseOpener& o : PauseOpeners()) {
                SCOPED_TRACE(std::string(o.script) + " " + std::to_string(lang) + " " + std::to_string(w));
                (pause->*o.open)();
                RunFor(0.5);
                // Fatal, since an empty list would let the text loop pass without having checked a
                // page.
                ASSERT_FALSE(pause->menuSetObject.empty());
                engine::Engine::Current().System<engine::UISystem>().RefreshNow();
                for (const UIManeger::MenuObjectData& part : pause->menuSetObject) {
                    const engine::GameObject* obj = part.menuObject.Get();
                    ASSERT_NE(obj, nullptr);
                    for (const engine::Text* t : obj->GetComponentsInChildren<engine::Text>(true))
                        EXPECT_TRUE(t->Fits()) << t->gameObject()->name() << ": \"" << t->text() << "\"";
                }
                // The page's parts are removed first and the pause is lifted afterwards, so the
                // next page opens from the running game again. The short run that follows, 6
                // steps, lets the game settle before the log is read.
                pause->MenuPartsDestroy();
                pause->PauseRecover();
                RunFor(0.1);
                EXPECT_TRUE(MenuFaults().empty()) << MenuFaults().front();
                log.lines.clear();
            }
        }
    }
}

TEST_F(ShippedMenusTest, PausingComesBackWhenThePerfectMessageCloses) {
    UIManeger* ui = Ui();
    // Starts from true, so that the false after the script has run is known to come from the
    // script.
    hub->pauseOKFlag = true;
    ReadAndRun(*ui, "PerfectMessageMenu");
    // Checked before any step: the script blocks pausing at once, not a frame later.
    EXPECT_FALSE(hub->pauseOKFlag);
    // 96 steps end just after the message has closed. Its parts are gone by then but pausing is
    // still blocked, so the release comes later than the closing.
    RunFor(1.6);
    EXPECT_FALSE(hub->pauseOKFlag);  // the message closes itself after 1.5 s
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
    // 18 more steps make 1.9 s in total, which puts the release somewhere between 1.6 s and 1.9 s
    // after the start.
    RunFor(0.3);
    EXPECT_TRUE(hub->pauseOKFlag);
}

TEST_F(ShippedMenusTest, TheBossBannersButtonStartsTheBattleAfterTheMenuShrinks) {
    UIManeger* ui = Ui();
    // Starts from 0, so the 2 at the end can only have come after the banner was opened.
    hub->waveCommandMode = 0;
    ui->BossBattleInfoInit();
    // The banner's parts appear over time, so the button is looked for after 12 steps.
    RunFor(0.2);
    engine::GameObject* start = ui->FindShownPart("BossBattleStartButton");
    ASSERT_NE(start, nullptr);
    // Clicks through the UI by the object's actual name, so the press takes the player's way to
    // the button and does not call its operation directly.
    ASSERT_TRUE(engine::UITestDriver(*engine).Click(start->name()));
    // The menu counts as closed as soon as the click has been handled, while the wave mode must
    // not change yet: the battle waits for the shrinking.
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
    EXPECT_EQ(hub->waveCommandMode, 0);
    // Runs 37 steps, a little over 0.6 s, by which time the delayed start must have happened.
    RunFor(0.62);
    EXPECT_EQ(hub->waveCommandMode, 2);
    EXPECT_TRUE(hub->battleFlag);
}

}  // namespace
