#pragma once
// The auto-battle and auto-navigation driver on the heroine: the switches
// others read (`playAutoFlag`, `autoNavigtionFlag`, `autoTapButton`),
// `AutoNavigationOFF`, `AutoPlayVarInit` and `AutoPlayVarContinue`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AutoPlayControll : public engine::Component {
public:
    bool playAutoFlag = false;
    int playerAutoActionNumber = 0;
    float attackDelay = 0;
    float attackDelayBak = 0;
    bool autoTapButton = false;
    float autoTapTime = 0;
    bool autoNavigtionFlag = false;
    // The driver's stick end point in screen pixels, from the screen origin; the
    // touch controller reads it instead of the screen while the driver touches.
    engine::Vector3 autoControllPosition{0, 0, 0};

    void AutoNavigationOFF();
    void AutoPlayVarInit();
    void AutoPlayVarContinue();
};
