#pragma once
// The board of the 50-hit chain exercise: it scales in 3 s after it appears,
// and once the heroine's hit chain reaches 50 it hands the success to the hub.
// Its retry button gives up the current try.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;
class controller;

class Tutorial50ChainSuccess : public engine::Component {
public:
    static constexpr int kChainGoal = 50;

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<controller> playerObjectNowScript;
    bool inFlag = false;
    bool inFlagScale = false;
    engine::Vector3 workOne{1, 1, 1};
    float scaleInTime = 0;

    void Awake() override;
    // The template's retry button (a button below the board) gives the try up.
    void Start() override;
    void Update() override;

    void RetryButtonPush();
};
