// The bonuses paid for with a rewarded advert: the heal point's gift, the continue
// after a game over, the reward boxes' double-up and show-item, and the two boost
// chances. Each request asks the advert service for the placement and returns at
// once; the grant waits for the handler, which the service calls when the advert
// closes. Only a finished advert grants: a failed or skipped one, like one that
// was never ready, only opens the request's error menu.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Adverts.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("ShowRewardedAdSpecialBonus", &UIManeger::ShowRewardedAdSpecialBonus);
    r.Method("HandleShowResultSpecialBonus", &UIManeger::HandleShowResultSpecialBonus);
    r.Method("AdsViewFameContinue", &UIManeger::AdsViewFameContinue);
    r.Method("HandleShowResultGameContinue", &UIManeger::HandleShowResultGameContinue);
    r.Method("AdsTreasureBoxDoubleUp", &UIManeger::AdsTreasureBoxDoubleUp);
    r.Method("HandleShowResultTreasureBox", &UIManeger::HandleShowResultTreasureBox);
    r.Method("AdsTreasureBoxShowItem", &UIManeger::AdsTreasureBoxShowItem);
    r.Method("HandleShowResultTreasureBoxShowItem", &UIManeger::HandleShowResultTreasureBoxShowItem);
    r.Method("AdsBoostChanceItemDropDouble", &UIManeger::AdsBoostChanceItemDropDouble);
    r.Method("HandleShowBoostChanceItemDropDouble", &UIManeger::HandleShowBoostChanceItemDropDouble);
    r.Method("AdsBoostChanceBattleRandUp", &UIManeger::AdsBoostChanceBattleRandUp);
    r.Method("HandleShowBoostChanceBattleRandUp", &UIManeger::HandleShowBoostChanceBattleRandUp);
    r.Method("RewardContinue", &UIManeger::RewardContinue);
}

namespace {
constexpr const char* kHealPointError = "Pet01HealingPointMenu000_netERR";
constexpr const char* kContinueError = "NetErrorGameOverContinue";
constexpr const char* kTreasureBoxError = "NetErrorRewardTreasureBoxDoubleUp";
constexpr const char* kBoostError = "NetErrorBoostChance";
constexpr const char* kTreasureBoxScreen = "RewardTreasureBoxItemGetMessage";
constexpr int kMostBoxPicks = 8;
constexpr int kBoostPlays = 3;
}  // namespace

void UIManeger::RunMenuScript(const std::string& name) {
    MenuPartsRead(name);
    MenuPartsInit();
}

void UIManeger::RequestRewardedAdvert(void (UIManeger::*handler)(int), const char* errorScript) {
    engine::Adverts& adverts = engine::Adverts::Get();
    if (!adverts.IsReady(kAdvertPlacement)) {
        RunMenuScript(errorScript);
        return;
    }
    // The result comes frames later: the UI manager may be gone by then.
    engine::Ref<UIManeger> self(this);
    adverts.Show(kAdvertPlacement, [self, handler](engine::ShowResult result) {
        if (UIManeger* ui = self.Get()) (ui->*handler)(static_cast<int>(result));
    });
}

bool UIManeger::AdvertFinished(int result, const char* errorScript) {
    switch (result) {
        case static_cast<int>(engine::ShowResult::Failed):
            engine::Log::Error("The ad failed to be shown.");
            RunMenuScript(errorScript);
            return false;
        case static_cast<int>(engine::ShowResult::Skipped):
            engine::Log::Warning("The ad was skipped before reaching the end.");
            RunMenuScript(errorScript);
            return false;
        case static_cast<int>(engine::ShowResult::Finished):
            engine::Log::Info("The ad was successfully shown.");
            return true;
        default: return false;
    }
}

// --- The heal point's gift ------------------------------------------------------------------------------------

void UIManeger::ShowRewardedAdSpecialBonus() {
    RequestRewardedAdvert(&UIManeger::HandleShowResultSpecialBonus, kHealPointError);
}

void UIManeger::HandleShowResultSpecialBonus(int result) {
    if (AdvertFinished(result, kHealPointError)) Pet01ItemHealPointItemPresent();
}

// --- The continue -----------------------------------------------------------------------------------------------

void UIManeger::AdsViewFameContinue() {
    RequestRewardedAdvert(&UIManeger::HandleShowResultGameContinue, kContinueError);
}

void UIManeger::HandleShowResultGameContinue(int result) {
    if (AdvertFinished(result, kContinueError)) RewardContinue();
}

void UIManeger::RewardContinue() {
    // Whatever share a continue item left, the advert's continue stands her up whole.
    if (GameMaster* hub = gameMasterScript.Get()) hub->recoverHP = 1.0;
    GameOverToContinue();
}

// --- The reward boxes --------------------------------------------------------------------------------------------

void UIManeger::AdsTreasureBoxDoubleUp() {
    RequestRewardedAdvert(&UIManeger::HandleShowResultTreasureBox, kTreasureBoxError);
}

void UIManeger::HandleShowResultTreasureBox(int result) {
    if (!AdvertFinished(result, kTreasureBoxError)) return;
    if (BlackBoard* board = Board()) {
        board->rewardTreasureBoxDoubleUpFlag = true;
        const int picks = std::max(board->rewardTreasureBoxMaxCount, 0);
        board->rewardTreasureBoxMaxCount = std::min(picks, kMostBoxPicks / 2) * 2;
    }
    RunMenuScript(kTreasureBoxScreen);
}

void UIManeger::AdsTreasureBoxShowItem() {
    RequestRewardedAdvert(&UIManeger::HandleShowResultTreasureBoxShowItem, kTreasureBoxError);
}

void UIManeger::HandleShowResultTreasureBoxShowItem(int result) {
    if (!AdvertFinished(result, kTreasureBoxError)) return;
    if (BlackBoard* board = Board()) board->rewardTreasureBoxShowItemFlag = true;
    RunMenuScript(kTreasureBoxScreen);
}

// --- The boost chances -------------------------------------------------------------------------------------------

void UIManeger::AdsBoostChanceItemDropDouble() {
    RequestRewardedAdvert(&UIManeger::HandleShowBoostChanceItemDropDouble, kBoostError);
}

// The offer's first advert is the SP-gain boost, whatever the operation's name says.
void UIManeger::HandleShowBoostChanceItemDropDouble(int result) {
    if (AdvertFinished(result, kBoostError)) BoostGranted(&BlackBoard::BoostChanceSPgetDouble);
}

void UIManeger::AdsBoostChanceBattleRandUp() {
    RequestRewardedAdvert(&UIManeger::HandleShowBoostChanceBattleRandUp, kBoostError);
}

void UIManeger::HandleShowBoostChanceBattleRandUp(int result) {
    if (AdvertFinished(result, kBoostError)) BoostGranted(&BlackBoard::BoostChanceBattleRandUp);
}

void UIManeger::BoostGranted(int BlackBoard::*counter) {
    // A boost is bought for three plays from now, not added to one still running.
    if (BlackBoard* board = Board()) board->*counter = kBoostPlays;
    boostChanceDispFlag = false;
    gameObject()->SendMessage("HomeMenuInit");
    if (SaveManeger* save = saveManegerScript.Get()) save->BoostChanceInformationSave();
}
