#pragma once
// The touch controller on the heroine: owns her input lock and the controller
// mode: the lock (`TapNGflagSet` locks, `TapOKflagSet` unlocks, the pause
// menu's save and restore), the tutorial pointer switch and `tapControllerInit`.
#include "engine/core/Component.h"

class TapControll : public engine::Component {
public:
    int tapMode = 0;  // 0 no touch in progress, 1 a touch is in progress
    int counter = 3;  // countdown of the tap-effect refresh
    bool tapOKflag = false;
    bool dummyPointerFlag = false;
    bool tapFlagBak = false;
    int controllerMode = 0;  // 0 one hand right, 1 one hand left, 2 two hands left, 3 two hands right

    void TapNGflagSet();
    void TapOKflagSet();
    void TapFlagOFFGet();
    void TapFlagRecover();
    bool TapflagGet();
    void tapControllerInit();
    void DummyPointerON();
    void DummyPointerOFF();
};
