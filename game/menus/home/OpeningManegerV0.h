#pragma once
// The older opening: one cut of ten seconds at 30 frames a second, then a
// slow fade to black while the direct scene loads in the background, shown
// once both the fade and at least 0.8 s of real time are over.
#include "game/menus/home/OpeningManeger.h"

class OpeningManegerV0 : public OpeningManeger {
public:
    static constexpr int kFrameRate = 30;
    static constexpr float kFilmLength = 10.0f;
    static constexpr double kLeaveWait = 5.5;
    static constexpr double kFadeWait = 0.5;
    static constexpr double kLeastLoadTime = 0.8;
    static constexpr const char* kDirectScene = "Scene/MainScene";

    OpeningManegerV0() { opTimeChart[0] = kFilmLength; }
    void Start() override;
    void Update() override;

protected:
    engine::Routine LeavingSequence() override;
};
