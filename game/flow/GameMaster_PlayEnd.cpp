// The end of a play that the wave script reaches by itself (the clear word), and
// the auto-battle switches that every room battle turns on and off.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/AutoRecoverHp.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(GameMaster) {
    r.Method("GameClearMenuInit", &GameMaster::GameClearMenuInit);
    r.Method("AutoBattleInitChk", &GameMaster::AutoBattleInitChk);
    r.Method("AutoBattleEndChk", &GameMaster::AutoBattleEndChk);
}

void GameMaster::GameClearMenuInit() {
    // The wave runner has already ended the play and the heroine's life flag.
    waveCommandMode = kWaveStopped;
    ParameterCanvasIntractiveOFF();
    HudFade(0.0f, 0.3f);
    if (UIManeger* ui = uiManegerScript.Get()) ui->GameOverMenuStart("GameClearMenu");
    engine::EventLog::Emit("floor cleared " + NowPlayTowerAndAreaNameGet());
}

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
