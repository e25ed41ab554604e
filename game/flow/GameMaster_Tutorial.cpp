// The hub's side of the tutorial floor: a passed exercise moves the wave script
// on, and the 50-hit chain exercise succeeds, gives up a try, restarts from the
// line it marked or is left.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/player/TapControll.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/ui/UIManeger.h"

// Moves the tutorial on by changing two values shared with the wave script: survivalWaveIndex, the
// line it stands on, and waveCommandMode, what it does next. A passed exercise steps the index
// forward and clears the field. The chain exercise stops the script instead, blocks taps and waits
// in a routine, then either clears the room or opens the retry menu. From there Tutorial50Restart
// jumps back to the line that Tutorial50RestartIndexGet marked, and Tutorial50FalseExit clears the
// room without a success.
ENGINE_REGISTER(GameMaster) {
    r.Method("NowTutorialClear", &GameMaster::NowTutorialClear);
    r.Method("TutorialSuccessToOver", &GameMaster::TutorialSuccessToOver);
    r.Method("Tutorial50CjainSuccess", &GameMaster::Tutorial50CjainSuccess);
    r.Method("ChainSuccess", &GameMaster::ChainSuccess);
    r.Method("Tutorial50FalseMenuRetryButtonPlay", &GameMaster::Tutorial50FalseMenuRetryButtonPlay);
    r.Method("Tutorial50FalseMenu", &GameMaster::Tutorial50FalseMenu);
    r.Method("ChainFalse", &GameMaster::ChainFalse);
    r.Method("Tutorial50RestartIndexGet", &GameMaster::Tutorial50RestartIndexGet);
    r.Method("Tutorial50Restart", &GameMaster::Tutorial50Restart);
    r.Method("Tutorial50FalseExit", &GameMaster::Tutorial50FalseExit);
}

namespace {
constexpr float kSuccessButtonOut = 0.2f;
constexpr float kSuccessButtonGone = 0.5f;
constexpr float kChainSuccessWait = 3.0f;
constexpr float kChainFalseWait = 1.0f;
constexpr const char* kComboLessonEndMenu = "TutorialMenu7";
constexpr const char* kChainSuccessMenu = "Tutorial50ChainSuccessMessage";
constexpr const char* kChainFalseMenu = "Tutorial50FalseMenu";
constexpr const char* kChainAchievement = "Chain50";
constexpr const char* kChainSuccessSound = "QuestComplete02 - Stereo";
}  // namespace

// Takes the success button off the screen and passes the exercise. The button is fetched once at
// the start, so the object that shrinks is also the one destroyed at the end.
void GameMaster::NowTutorialClear() {
    UIManeger* ui = uiManegerScript.Get();
    engine::GameObject* button = ui ? ui->tutorialSuccessButtonObj.Get() : nullptr;
    if (button) engine::Tween::Scale(button->transform(), 0.0f, kSuccessButtonOut);
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->tutorialSuccessFlag = false;
    TutorialSuccessToOver();
    // The delay of 0.5 s outlasts the 0.2 s shrink, so the tween does not lose its target halfway.
    if (button) engine::Destroy(button, kSuccessButtonGone);
}

void GameMaster::TutorialSuccessToOver() {
    // The dummy word that started the check did not move the index on.
    ++survivalWaveIndex;
    FieldEnemyObjectAllErase();
    // Has to be tested before the mode is overwritten below, as it is what tells the combo lesson
    // from the other exercises.
    if (waveCommandMode == kWaveComboTutorial) {
        if (UIManeger* ui = uiManegerScript.Get()) {
            ui->MenuPartsRead(kComboLessonEndMenu);
            ui->MenuPartsInit();
        }
    }
    waveCommandMode = kWaveAwaitEmptyField;
    engine::EventLog::Emit(engine::Log::Concat("tutorial step passed ", survivalWaveIndex));
}

// Ends the running try on the HUD and blocks taps. Each path from here must open them again:
// ChainRoomClear and Tutorial50Restart both do.
void GameMaster::ChainTryStop() {
    if (UIManeger* ui = uiManegerScript.Get()) ui->Tutorial50ChainCheckRetryDestroy();
    if (TapControll* tap = tapControllScript.Get()) tap->TapNGflagSet();
}

// Ends the exercise for success and for leaving alike. Taps are opened even when no room is found,
// so the player is not left without input.
void GameMaster::ChainRoomClear() {
    engine::GameObject* room = areaCenterObject.Get();
    if (AreaBlockBaseMain* area = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr) area->AreaBattleClear();
    else engine::Log::Error("GameMaster: the chain exercise has no room to clear");
    if (TapControll* tap = tapControllScript.Get()) tap->TapOKflagSet();
}

void GameMaster::Tutorial50CjainSuccess() {
    if (SaveManeger* save = saveManegerScript.Get()) save->AchivementValuePlus(kChainAchievement, 1);
    ChainTryStop();
    // The script is stopped before the enemies are erased, so it is no longer in a running mode
    // while they die.
    waveCommandMode = kWaveStopped;
    FieldEnemyObjectAllErase();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(kChainSuccessSound, {0, 0, 0});
    if (UIManeger* ui = uiManegerScript.Get()) {
        ui->MenuPartsRead(kChainSuccessMenu);
        ui->MenuPartsInit();
    }
    engine::EventLog::Emit("tutorial chain success");
    StartRoutine(ChainSuccess());
}

// Leaves the success message up for 3 seconds before the room is cleared; taps stay blocked until
// then.
engine::Routine GameMaster::ChainSuccess() {
    co_await engine::Wait(kChainSuccessWait);
    ChainRoomClear();
}

// Gives up the current try: stops the script and clears the field itself, because
// Tutorial50FalseMenu does neither.
void GameMaster::Tutorial50FalseMenuRetryButtonPlay() {
    waveCommandMode = kWaveStopped;
    FieldEnemyObjectAllErase();
    Tutorial50FalseMenu();
}

// Blocks input at once, while the menu follows a second later through ChainFalse.
void GameMaster::Tutorial50FalseMenu() {
    ChainTryStop();
    StartRoutine(ChainFalse());
}

engine::Routine GameMaster::ChainFalse() {
    co_await engine::Wait(kChainFalseWait);
    if (UIManeger* ui = uiManegerScript.Get()) {
        ui->MenuPartsRead(kChainFalseMenu);
        ui->MenuPartsInit();
    }
    engine::EventLog::Emit("tutorial chain retry menu");
}

// Marks the line to come back to. Marked at 12, a try that fails at 15 restarts at 12, so this
// must run before the first restart.
void GameMaster::Tutorial50RestartIndexGet() { Tutorial50RestartIndex = survivalWaveIndex; }

void GameMaster::Tutorial50Restart() {
    if (UIManeger* ui = uiManegerScript.Get()) ui->Tutorial50ChainCheckRetryInit();
    survivalWaveIndex = Tutorial50RestartIndex;
    // Set after the index is back, so the script goes on from the marked line.
    waveCommandMode = kWaveNextCommand;
    if (TapControll* tap = tapControllScript.Get()) tap->TapOKflagSet();
    engine::EventLog::Emit("tutorial chain restart");
}

// Clears the room straight away, without the wait, the message or the achievement of a success.
void GameMaster::Tutorial50FalseExit() {
    ChainRoomClear();
    engine::EventLog::Emit("tutorial chain left");
}
