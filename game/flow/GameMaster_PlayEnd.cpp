// The ends of a play: the heroine's death (game over, or damage over in an arena
// that forbids damage), the arena's time over, the boss result and the wave
// script's clear word; the continue that picks a lost battle up again; and the
// auto-battle switches that every room battle turns on and off.
#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/AutoRecoverHp.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(GameMaster) {
    r.Method("GameOverMenuInit", &GameMaster::GameOverMenuInit);
    r.Method("DamageOverMenuInit", &GameMaster::DamageOverMenuInit);
    r.Method("TimeOverMenuInit", &GameMaster::TimeOverMenuInit);
    r.Method("GameClearMenuInit", &GameMaster::GameClearMenuInit);
    r.Method("ContinueGameInit", &GameMaster::ContinueGameInit);
    r.Method("BattleResult", &GameMaster::BattleResult);
    r.Method("AutoBattleInitChk", &GameMaster::AutoBattleInitChk);
    r.Method("AutoBattleEndChk", &GameMaster::AutoBattleEndChk);
}

namespace {

constexpr float kHudFadeTime = 0.3f;
constexpr const char* kVictoryMusic = "MVR1_Group_019_a";
constexpr float kMutedDb = -80.0f;

}  // namespace

// --- Losing ends ----------------------------------------------------------------------------------------------

bool GameMaster::LosingEndBegin(const char* what) {
    // A second end in the same moment (she and the boss fall together, the time
    // runs out as she dies) must not overwrite the continue values with the
    // stopped state the first one left, or the continue would resume nothing.
    if (playEnding_ != PlayEnding::None) {
        engine::Log::Info("GameMaster: ", what, " while the play is already ending; ignored");
        return false;
    }
    ParameterCanvasIntractiveOFF();
    HudFade(0.0f, kHudFadeTime);
    continueNextWaveTime = nextWaveTime;
    continueWaveCommandMode = waveCommandMode;
    // The boss result goes on; its own menu ends the play.
    if (resultChk) return false;
    playEnding_ = PlayEnding::Lost;
    waveCommandMode = kWaveStopped;
    if (MiniMapManeger* maps = miniMapManeger.Get()) maps->MiniMapOFF();
    return true;
}

void GameMaster::LosingMenuOpen(const std::string& menu) {
    engine::EventLog::Emit("game over " + menu);
    if (UIManeger* ui = uiManegerScript.Get()) ui->GameOverMenuStart(menu);
}

bool GameMaster::ContinueItemHeld() {
    ItemManeger* items = ItemManegerScript.Get();
    return items && !items->GetItemListFromItemCategoryPeace(kContinueItemCategory, kContinueItemSubCategory).empty();
}

void GameMaster::GameOverMenuInit() {
    if (!LosingEndBegin("a game over")) return;
    LosingMenuOpen(recoverItemUse && ContinueItemHeld() ? "GameOverMenu" : "GameOverMenuNoContinueItem");
}

void GameMaster::DamageOverMenuInit() {
    if (LosingEndBegin("a damage over")) LosingMenuOpen("GameOverMenuDamageOver");
}

void GameMaster::TimeOverMenuInit() {
    if (LosingEndBegin("a time over")) LosingMenuOpen("GameOverMenuTimeOver");
}

void GameMaster::ContinueGameInit() {
    if (playEnding_ != PlayEnding::Lost) {
        engine::Log::Warning("GameMaster: a continue with no lost battle to pick up; ignored");
        return;
    }
    playEnding_ = PlayEnding::None;
    nextWaveTime = continueNextWaveTime;
    waveCommandMode = continueWaveCommandMode;
    AutoBattleInitChk();
    HudFade(1.0f, kHudFadeTime, [this] { ParameterCanvasIntractiveON(); });
    isGamePlay = true;
    if (controller* heroine = playerObjectNowScript.Get()) {
        heroine->reviveFlag = false;
        heroine->PlayerRebornContinue();
    }
    engine::EventLog::Emit("play continued");
    // The boss fell while she lay dead: its result was held for her return.
    if (!pendingBossResult_.empty()) BattleResult(std::exchange(pendingBossResult_, std::string()));
}

// --- The clear word -------------------------------------------------------------------------------------------

void GameMaster::GameClearMenuInit() {
    if (playEnding_ != PlayEnding::None || resultChk) {
        engine::Log::Info("GameMaster: the clear word while the play is already ending; ignored");
        return;
    }
    playEnding_ = PlayEnding::Cleared;
    // The wave runner has already ended the play and the heroine's life flag.
    waveCommandMode = kWaveStopped;
    ParameterCanvasIntractiveOFF();
    HudFade(0.0f, kHudFadeTime);
    if (UIManeger* ui = uiManegerScript.Get()) ui->GameOverMenuStart("GameClearMenu");
    engine::EventLog::Emit("floor cleared " + NowPlayTowerAndAreaNameGet());
}

// --- The boss result ------------------------------------------------------------------------------------------

void GameMaster::BattleResult(std::string bossName) {
    if (resultChk || playEnding_ == PlayEnding::Cleared) return;
    const controller* heroine = playerObjectNowScript.Get();
    if (playEnding_ == PlayEnding::Lost || (heroine && !heroine->isLife)) {
        // Her death has the game-over menu open. Marking the result as running
        // now would leave it set through a continue and silence her next death;
        // the result waits for the continue instead.
        pendingBossResult_ = std::move(bossName);
        continueWaveCommandMode = kWaveStopped;
        engine::EventLog::Emit("boss result held " + pendingBossResult_);
        return;
    }
    battleFlag = false;
    waveCommandMode = kWaveStopped;
    resultChk = true;
    pauseOKFlag = false;
    engine::EventLog::Emit("boss result " + bossName);
    BattleResultEnemiesClear(bossName);
    StartRoutine(BattleResultStart());
}

void GameMaster::BattleResultEnemiesClear(const std::string& bossName) {
    for (engine::GameObject* o : engine::FindGameObjectsWithTag("Enemy")) {
        if (EnemyMainAi* enemy = o->GetComponent<EnemyMainAi>()) {
            // Exactly what it has left: it dies through its own death, with its
            // kill score, however strong it is. The boss and the others already
            // dying are past it; the living are told apart by life, not by name,
            // so a minion of the boss's own kind (and name) dies too.
            if (enemy->isLife) enemy->EnemyDamageCheck(std::max<int64_t>(enemy->enemyHpNow, 1));
        } else if (o->name() != bossName) {
            engine::Destroy(o);
        }
    }
}

engine::Routine GameMaster::BattleResultStart() {
    if (UIManeger* ui = uiManegerScript.Get()) {
        ui->ParameterCanvasAccessOFF();
        ui->MenuButtonAllScaleOut("dummy");
    }
    if (nowPLayDungeonName != kArenaDungeonName) {
        engine::GameObject* room = areaCenterObject.Get();
        if (AreaBlockBaseMain* area = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr) area->AreaBattleClear();
        else engine::Log::Warning("GameMaster: the boss result has no room to clear");
        if (SaveManeger* save = saveManegerScript.Get()) save->AllRoomClearCheck();
    }
    co_await engine::Wait(2.7);
    // The room's perfect-battle message and a special move finish first.
    while (!SpecialMoveReadyFlag || (uiManegerScript && uiManegerScript->MenuDispPartsCountNow() != 0))
        co_await engine::NextFrame();
    if (TapControll* tap = tapControllScript.Get()) tap->TapNGflagSet();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->StartRoutine(audio->MasterVolumeFadeOut(1.5f));
    co_await engine::Wait(1.7);
    if (AudioManeger* audio = audioManegerScript.Get()) {
        audio->BGMStop();
        audio->VoiceVolumeSet(kMutedDb);
        audio->SEVolumeSet(kMutedDb);
        audio->SE2VolumeSet(kMutedDb);
        audio->MasterVolumeSet(AudioManeger::MasterVolume);
        audio->BGMPlayNoLoop(kVictoryMusic);
    }
    co_await engine::Wait(3.7);
    if (AudioManeger* audio = audioManegerScript.Get()) {
        audio->VoiceVolumeSet(0);
        audio->SEVolumeSet(0);
        audio->SE2VolumeSet(0);
    }
    const std::string bossKey = nowPLayDungeonName + nowPlayAreaName + nowBossName;
    if (SaveManeger* save = saveManegerScript.Get()) {
        save->BossKillFlagSet(bossKey);
        save->nowBossKill = bossKey;
    }
    survivalModeStartBoardOn();
    engine::EventLog::Emit("boss result menu " + bossKey);
    if (UIManeger* ui = uiManegerScript.Get()) {
        ui->MenuPartsRead("TowerBattleResulrMenu");
        ui->MenuPartsInit();
    }
}

// --- Auto battle ----------------------------------------------------------------------------------------------

void GameMaster::AutoBattleInitChk() {
    const SaveManeger* save = saveManegerScript.Get();
    if (AutoPlayControll* autoPlay = autoPlayControllScript.Get()) {
        // The tutorial teaches the moves by hand: never auto play there.
        autoPlay->playAutoFlag = save && save->AutoPlayFlag && nowPLayDungeonName != "TutorialScene";
        autoPlay->AutoPlayVarInit();
    }
    if (AutoRecoverHp* recover = autoRecoverControllScript.Get())
        recover->AutoRecoverFlag = save && save->AutoRecoverFlag;
}

void GameMaster::AutoBattleEndChk() {
    if (AutoPlayControll* autoPlay = autoPlayControllScript.Get()) {
        autoPlay->playAutoFlag = false;
        autoPlay->AutoPlayVarInit();
    }
    if (AutoRecoverHp* recover = autoRecoverControllScript.Get()) recover->AutoRecoverFlag = false;
}

void GameMaster::PlayEndingReset() {
    playEnding_ = PlayEnding::None;
    pendingBossResult_.clear();
}
