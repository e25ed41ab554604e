#include "game/player/AutoPlayControll.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(AutoPlayControll) {
    r.Method("AutoNavigationOFF", &AutoPlayControll::AutoNavigationOFF);
    r.Method("AutoPlayVarInit", &AutoPlayControll::AutoPlayVarInit);
    r.Method("AutoPlayVarContinue", &AutoPlayControll::AutoPlayVarContinue);
}

void AutoPlayControll::AutoNavigationOFF() {
    autoNavigtionFlag = false;
    autoTapButton = false;
}

void AutoPlayControll::AutoPlayVarInit() {
    attackDelay = 0.2f;
    attackDelayBak = 0.2f;
    playerAutoActionNumber = 0;
    autoTapButton = false;
    autoTapTime = 0;
}

void AutoPlayControll::AutoPlayVarContinue() {
    AutoPlayVarInit();
    playerAutoActionNumber = 1;
}
