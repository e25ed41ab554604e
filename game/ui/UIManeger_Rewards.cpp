// The end of a boss result: the stage rank turned into picks, the boss reward
// rolled into eight closed boxes, the chosen boxes opened and their items and
// bonus SP handed over, then the clears recorded and the way back to the menus.
// Beside it, the boost chance: when an offer is made, and the short sequences
// that show a boost being used at a play's start and at the result.
#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/MultipleDigits.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"

// Drives the boss reward screens through menu scripts, script lines added from code, and routines
// that wait. TowerModeResultRewardPush evaluates the rank, sets the number of picks and has the
// items rolled, and its last step leads to the treasure menu. RewardTreasureBoxItemGet checks the
// choice, ReawardTreasureBoxOpen shows the chest and starts the hand-over, and the OK button
// placed at the end names ResultMenuInit, which records the clear and leaves. The steps share
// flags and counts on the BlackBoard, so the order matters. The boost methods share one sequence
// that shows an image, then lowers a counter.
ENGINE_REGISTER(UIManeger) {
    r.Method("TowerModeResultRewardPush", &UIManeger::TowerModeResultRewardPush);
    r.Method("BattleResultTresureBoxOpen", &UIManeger::BattleResultTresureBoxOpen);
    r.Method("RewardTreasureBoxRestart", &UIManeger::RewardTreasureBoxRestart);
    r.Method("RewardTreasureBoxDoubleUpButtonPush", &UIManeger::RewardTreasureBoxDoubleUpButtonPush);
    r.Method("RewardTreasureBoxDoubleUpInit", &UIManeger::RewardTreasureBoxDoubleUpInit);
    r.Method("RewardTreasureBoxShowItemButtonPush", &UIManeger::RewardTreasureBoxShowItemButtonPush);
    r.Method("RewardTreasureBoxShowItemInit", &UIManeger::RewardTreasureBoxShowItemInit);
    r.Method("RewardTreasureBoxItemGet", &UIManeger::RewardTreasureBoxItemGet);
    r.Method("ReawardTreasureBoxOpen", &UIManeger::ReawardTreasureBoxOpen);
    r.Method("RewardTreasureBoxItemGetRtn", &UIManeger::RewardTreasureBoxItemGetRtn);
    r.Method("ResultMenuInit", &UIManeger::ResultMenuInit);
    r.Method("RewardTreasureBoxToResultMenuInit", &UIManeger::RewardTreasureBoxToResultMenuInit);
    r.Method("ResultMenuInitEventWait", &UIManeger::ResultMenuInitEventWait);
    r.Method("SystemBoxOkButtonPush", &UIManeger::SystemBoxOkButtonPush);
    r.Method("ResultBattleField3ItemNoSet", &UIManeger::ResultBattleField3ItemNoSet);
    r.Method("ResultUnderWorldBattleField3ItemNoSet", &UIManeger::ResultUnderWorldBattleField3ItemNoSet);
    r.Method("BoostChanceTimeCheck", &UIManeger::BoostChanceTimeCheck);
    r.Method("boostChanceDispFlagSet", &UIManeger::boostChanceDispFlagSet);
    r.Method("BoostChanceMessageMenu", &UIManeger::BoostChanceMessageMenu);
    r.Method("BoostChanceItemDropDoubleAdsMenu", &UIManeger::BoostChanceItemDropDoubleAdsMenu);
    r.Method("BoostChanceItemBattleRankUpAdsMenu", &UIManeger::BoostChanceItemBattleRankUpAdsMenu);
    r.Method("BoostChanceSPGetDoubleCheck", &UIManeger::BoostChanceSPGetDoubleCheck);
    r.Method("BoostChanceSPGetDoubleCheckRTN", &UIManeger::BoostChanceSPGetDoubleCheckRTN);
    r.Method("BoostChanceAttackPowerHealthDoubleCheck", &UIManeger::BoostChanceAttackPowerHealthDoubleCheck);
    r.Method("BoostChanceAttackPowerHealthDoubleCheckRTN", &UIManeger::BoostChanceAttackPowerHealthDoubleCheckRTN);
    r.Method("BoostChanceEffectDestroy", &UIManeger::BoostChanceEffectDestroy);
    r.Method("BoostChanceEffectDestroyRTN", &UIManeger::BoostChanceEffectDestroyRTN);
}

namespace {
// Bounds the rank index, 0 for the best and 4 for the worst; the same index picks the row of
// bossDropItemTable.
constexpr int kRankCount = 5;  // S, A, B, C, D
constexpr int kItemBoard28 = 28;
constexpr const char* kTreasureMenu = "TowerBattleResulrTreasureMenu";
constexpr const char* kBoxScreen = "RewardTreasureBoxItemGetMessage";
// This and the next two lines use the comma-separated form of a menu script line, because
// MenuPartsAdd places them as if a script held them.
constexpr const char* kChestLine =
    "3DObject,BossTreasurBoxReward,1,1.8/-20.7/21.7,36.132/-161.191/4.923,3.12/-0.24/99.75,36.132/-161.191/4.923,2,"
    "7.1/-21.1/30.9,356.4/180/344.8,1.1/1.1/30.8,40.62/-194.424/-20.166,1.4";
constexpr const char* kBonusSpLine =
    "fixImage,MultipleDigitsSPGetBonusSPLineImage,524 / 556 / 0,524 / 556 / 0,dummy,dummy";
// Names the operation to run and the button type. "menuScaleOut" is the word ButtonMethodRun
// compares, so the menu shrinks away before ResultMenuInit is called.
constexpr const char* kOkButtonLine =
    "fixButton,RewardTreasureBoxItemOKButton,268 / 17 / 0,268 / 17 / 0,ResultMenuInit,menuScaleOut,";
constexpr const char* kArenaDungeon = "ArenaStage";
constexpr const char* kBattleTime = "BattleTime";
constexpr const char* kBoostSound = "LowMana01 - Stereo";
}  // namespace

// --- The result's hand-over -------------------------------------------------------------------------------------

int UIManeger::RewardPickCount(int rankIndex) { return kRankCount - std::clamp(rankIndex, 0, kRankCount - 1); }

void UIManeger::TowerModeResultRewardPush() {
    GameMaster* hub = gameMasterScript.Get();
    BlackBoard* board = Board();
    if (!hub || !board) return;
    // Stays set through the whole reward result until ResultMenuInitEventWait clears it. The early
    // return above leaves it unchanged.
    rewardResultRunning_ = true;
    board->BossTreasureBoxOpenFlag = false;
    // Pushes kept from an earlier result must not count as choices in this one.
    board->pushButtonList.clear();
    ParameterCanvasAccessOFF();
    StageResultManeger* result = hub->StageResultManegerScript.Get();
    // Has to run before stageBattleRankValue is read below. With no result manager the worst rank,
    // index 4, is used.
    if (result) result->StageBattleRankEvaluateInit();
    // A rank index the evaluation cannot give is read as the nearest it can.
    const int rank = std::clamp(result ? result->stageBattleRankValue : kRankCount - 1, 0, kRankCount - 1);
    // Index 0 gives 5 - 0 = 5 picks, index 1 gives 4, and index 4 still gives 1, so the player
    // gets at least one box.
    board->rewardTreasureBoxMaxCount = RewardPickCount(rank);
    // The items are rolled here, before the boxes are shown; the clamped rank selects the drop
    // table, and any non-zero drop boost is passed on as true.
    if (ItemManeger* items = hub->ItemManegerScript.Get())
        items->GetItemListFromBossTreasureBoxItemSetBossOly(hub->bossDropItemTable[static_cast<std::size_t>(rank)],
                                                            board->BoostChanceItemDropDouble != 0);
    engine::EventLog::Emit(engine::Log::Concat("result rank ", rank, ": ", board->rewardTreasureBoxMaxCount, " picks"));
    // Comes last because the routine it starts opens the treasure menu, which needs the pick count
    // and the rolled items in place.
    BoostChanceEffectDestroy();
}

// Opens the box screen for a new round. The three flags cleared here are the ones
// ReawardTreasureBoxOpen sets, so boxes can be opened again afterwards.
void UIManeger::BattleResultTresureBoxOpen() {
    MenuPartsRead(kBoxScreen);
    MenuPartsInit();
    if (BlackBoard* board = Board()) {
        board->rewardTreasureBoxItemGetFlag = false;
        board->rewardTreasureBoxDoubleUpFlag = false;
        board->rewardTreasureBoxShowItemFlag = false;
    }
}

// Shows the same screen as BattleResultTresureBoxOpen but keeps the three flags, so boxes already
// opened stay guarded against a second opening.
void UIManeger::RewardTreasureBoxRestart() {
    MenuPartsRead(kBoxScreen);
    MenuPartsInit();
}

void UIManeger::RewardTreasureBoxDoubleUpButtonPush() {
    MenuPartsRead("RewardTreasureBoxDoubleUpmenu");
    MenuPartsInit();
}

// Looks the operation up by name among the components on this object; the second text only tells
// the log where the call came from.
void UIManeger::RewardTreasureBoxDoubleUpInit() {
    CallOperation("AdsTreasureBoxDoubleUp", "UIManeger: the reward boxes' double-up");
}

void UIManeger::RewardTreasureBoxShowItemButtonPush() {
    MenuPartsRead("RewardTreasureBoxShowItemmenu");
    MenuPartsInit();
}

void UIManeger::RewardTreasureBoxShowItemInit() {
    CallOperation("AdsTreasureBoxShowItem", "UIManeger: the reward boxes' show-item");
}

// --- Choosing and opening ---------------------------------------------------------------------------------------

void UIManeger::RewardTreasureBoxItemGet() {
    BlackBoard* board = Board();
    if (!board) return;
    // A second press while the boxes open (the button shrinks away) opens nothing twice.
    if (board->rewardTreasureBoxItemGetFlag) return;
    // With as many picks as slots there is nothing to choose, so the boxes are pushed for the
    // player and the count check below is skipped.
    if (board->rewardTreasureBoxMaxCount >= BlackBoard::kRewardSlotCount) {
        board->RewardTreasureAllButtonPush();
        ReawardTreasureBoxOpen();
        return;
    }
    // With 3 picks and 2 boxes chosen the player gets a message and the screen stays; the third
    // choice lets the opening go on.
    if (board->rewardTreasureBoxSelectCount < board->rewardTreasureBoxMaxCount) {
        ShortMessageWindowSet("まだ宝箱を選択できます！", "選択している宝箱の数が足りません。");
        return;
    }
    ReawardTreasureBoxOpen();
}

// Does the immediate part of the opening and leaves the timed part to the routine. It does not
// test rewardTreasureBoxItemGetFlag itself; RewardTreasureBoxItemGet does that before calling it.
void UIManeger::ReawardTreasureBoxOpen() {
    BlackBoard* board = Board();
    GameMaster* hub = gameMasterScript.Get();
    if (!board || !hub) return;
    for (const char* part : {"ItemGettMenuButton", "RewardTreasureBoxNumberImage"}) {
        // MenuPartsDestroy takes its target from the shared command fields, so they are filled as
        // a script line would fill them.
        command = {"menuPartsDestroy", part};
        MenuPartsDestroy();
    }
    // Set before the routine starts waiting, since this flag is what turns away a second press
    // during those waits.
    board->rewardTreasureBoxItemGetFlag = true;
    board->rewardTreasureBoxDoubleUpFlag = true;
    board->rewardTreasureBoxShowItemFlag = true;
    if (ItemManeger* items = hub->ItemManegerScript.Get()) items->SetItemListFromBossTreasureBoxItem();
    MenuPartsAdd(kChestLine);
    StartRoutine(RewardTreasureBoxItemGetRtn());
}

// Hands the items over 0.6 + 1.0 = 1.6 seconds after the chest appears. The hub is fetched again
// after each wait, because it may have gone in the meantime.
engine::Routine UIManeger::RewardTreasureBoxItemGetRtn() {
    if (BlackBoard* board = Board()) board->BossTreasureBoxOpenFlag = true;
    co_await engine::Wait(0.6);
    // ButtonMethodRun copies this number into useItemNumber on a "menuScaleOut" press, so an older
    // preview must not remain here.
    if (GameMaster* hub = gameMasterScript.Get()) hub->itemPreviewNumberNow = -1;
    co_await engine::Wait(1.0);
    GameMaster* hub = gameMasterScript.Get();
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    if (items) {
        // The items are handed over first; the item list and rewardBonusSP are read for the log
        // and the display only after this call.
        items->BossResultSelectItemAllGet();
        engine::EventLog::Emit(engine::Log::Concat("reward boxes opened: ", items->tblData.size(), " items, ",
                                                   items->rewardBonusSP, " bonus SP"));
        // A bonus of zero shows no line and adds no SP.
        if (items->rewardBonusSP != 0) {
            // The line is placed before the digits object is searched for, so that the search can
            // find what the line brings in.
            MenuPartsAdd(kBonusSpLine);
            if (engine::GameObject* o = engine::Find("MultipleDigitsSPGetBonusSP"))
                if (auto* digits = o->GetComponent<MultipleDigits>()) {
                    digits->MultipleDigitsInit();
                    digits->MultipleDigitsSet(items->rewardBonusSP);
                }
            // The SP is added even if the digits object was not found; the display and the credit
            // do not depend on each other.
            if (LevelManeger* levels = levelManegerScript.Get()) levels->ExpSPpointAddTreasureBox(items->rewardBonusSP);
        }
    }
    // Added outside the check for the item manager, so the player can leave even when nothing was
    // handed over, and after the hand-over, so nobody leaves before it.
    MenuPartsAdd(kOkButtonLine);
}

// --- The end of the result --------------------------------------------------------------------------------------

void UIManeger::ResultMenuInit() {
    ParameterCanvasAccessOFF();
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (hub && save) {
        // An arena clear is recorded under an id made from the stage number, because all arena
        // stages share one dungeon name. Other dungeons are recorded by their own name.
        if (hub->nowPLayDungeonName == kArenaDungeon) {
            const std::string id = ArenaIDnameGet(hub->nowArenaStageNumber);
            save->ClearStageUpdate(id);
            save->ArenaOpenGroupCounterChk(id);
        } else {
            save->TowerOpenGroupCounterChk(hub->nowPLayDungeonName);
            save->AllTowerAreaClearCheck(hub->nowPLayDungeonName);
        }
        // Runs after the clears are recorded and before the wait below, so the check works with
        // the updated save.
        save->StageResultBeforIventCheck();
    }
    StartRoutine(ResultMenuInitEventWait());
}

void UIManeger::RewardTreasureBoxToResultMenuInit() { ResultMenuInit(); }

// Holds the exit while resultEventWiatFlag is set; the script word resultEventWiatFlagFalse
// releases it. The board is fetched each frame, and a missing board ends the wait instead of
// blocking the exit.
engine::Routine UIManeger::ResultMenuInitEventWait() {
    while (true) {
        const BlackBoard* board = Board();
        if (!board || !board->resultEventWiatFlag) break;
        co_await engine::NextFrame();
    }
    co_await engine::Wait(0.5);
    // Newly opened stages stay queued for the menus; anything else is cleared.
    if (SystemMessageManeger* queue = SystemMessageManegerScript.Get(); queue && queue->systemMessageText.empty())
        queue->SystemMessageManegerInit();
    rewardResultRunning_ = false;
    GameOverExitButtonPush();
}

void UIManeger::SystemBoxOkButtonPush() { GameOverExitButtonPush(); }

// Sets the preview number that ButtonMethodRun later copies into useItemNumber on a "menuScaleOut"
// press.
void UIManeger::ResultBattleField3ItemNoSet() {
    if (GameMaster* hub = gameMasterScript.Get()) hub->itemPreviewNumberNow = kItemBoard28;
}

void UIManeger::ResultUnderWorldBattleField3ItemNoSet() { ResultBattleField3ItemNoSet(); }

// --- The boost chance -------------------------------------------------------------------------------------------

void UIManeger::BoostChanceTimeCheck() {
    const BlackBoard* board = Board();
    // Only these two counters hold back an offer; a waiting item-drop or attack and health boost
    // does not.
    const bool boostRuns = board && (board->BoostChanceSPgetDouble != 0 || board->BoostChanceBattleRandUp != 0);
    if (boostRuns || boostChanceDispFlag) return;
    // Zero means no start time has been recorded, so the first check makes the offer without a
    // roll.
    if (boostChanceBattleTimeStart == 0) {
        boostChanceDispFlagSet();
        return;
    }
    const float r = engine::Random::Range(0.0f, 1.0f);
    SaveManeger* save = saveManegerScript.Get();
    const float now = save ? static_cast<float>(save->AchivementValueRead(kBattleTime)) : 0.0f;
    // With a start of 1000, a BattleTime of 2900 gives 1900 and a certain offer, 2000 gives 1000
    // and about 75 percent, and 1500 gives 500 and about 15 percent. Exactly 1800 or 900 falls
    // into the lower band.
    const float d = now - boostChanceBattleTimeStart;
    bool offer = false;
    if (d > 1800) offer = true;
    else if (d > 900) offer = r > 0.25f;
    else offer = r < 0.15f;
    if (offer) boostChanceDispFlagSet();
}

// Marks the offer and restarts the interval from the present BattleTime. Without a save manager
// the old start time stays.
void UIManeger::boostChanceDispFlagSet() {
    boostChanceDispFlag = true;
    if (SaveManeger* save = saveManegerScript.Get())
        boostChanceBattleTimeStart = static_cast<float>(save->AchivementValueRead(kBattleTime));
}

void UIManeger::BoostChanceMessageMenu() {
    MenuPartsRead("BoostChanceMessageMenu");
    MenuPartsInit();
}

void UIManeger::BoostChanceItemDropDoubleAdsMenu() {
    MenuPartsRead("BoostChanceItemDropDoubleAdsMenu");
    MenuPartsInit();
}

void UIManeger::BoostChanceItemBattleRankUpAdsMenu() {
    MenuPartsRead("BoostChanceItemBattleRankUpAdsMenu");
    MenuPartsInit();
}

// Shared by the three boosts; the member pointer selects which counter is used up. A zero counter
// ends it at once, without image or wait. The image name is held by value because the routine
// outlives the call that started it.
engine::Routine UIManeger::BoostUseSequence(int BlackBoard::*counter, std::string image, double hold) {
    if (const BlackBoard* board = Board(); !board || board->*counter == 0) co_return;
    MenuPartsAdd("fixImage," + image + ",0 / 0 / 0,0 / 0 / 0,dummy,dummy");
    co_await engine::Wait(0.5);
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(kBoostSound, transform()->Position());
    co_await engine::Wait(hold);
    // The fields are filled only after the waits, since a script line run in between would have
    // replaced them.
    command = {"menuPartsDestroy", image};
    MenuPartsDestroy();
    // The counter may have changed during the waits, so it is tested again and does not drop below
    // zero. A counter of 2 becomes 1.
    if (BlackBoard* board = Board(); board && board->*counter > 0) --(board->*counter);
    // The interval for the next offer counts from the end of this use.
    if (SaveManeger* save = saveManegerScript.Get())
        boostChanceBattleTimeStart = static_cast<float>(save->AchivementValueRead(kBattleTime));
}

void UIManeger::BoostChanceSPGetDoubleCheck() { StartRoutine(BoostChanceSPGetDoubleCheckRTN()); }

engine::Routine UIManeger::BoostChanceSPGetDoubleCheckRTN() {
    co_await BoostUseSequence(&BlackBoard::BoostChanceSPgetDouble, "BoostChanceEffectATKHealthDounle", 2.2);
}

void UIManeger::BoostChanceAttackPowerHealthDoubleCheck() {
    StartRoutine(BoostChanceAttackPowerHealthDoubleCheckRTN());
}

engine::Routine UIManeger::BoostChanceAttackPowerHealthDoubleCheckRTN() {
    co_await BoostUseSequence(&BlackBoard::BoostChanceAttackPowerHealthDouble, "BoostChanceEffectATKHealthDounle", 2.2);
}

void UIManeger::BoostChanceEffectDestroy() { StartRoutine(BoostChanceEffectDestroyRTN()); }

// With a rank boost the treasure menu opens after 0.5 + 2.5 = 3 seconds; with none it opens at
// once. The menu is read in both cases, so the result goes on either way.
engine::Routine UIManeger::BoostChanceEffectDestroyRTN() {
    co_await BoostUseSequence(&BlackBoard::BoostChanceBattleRandUp, "BoostChanceEffect", 2.5);
    MenuPartsRead(kTreasureMenu);
    MenuPartsInit();
}
