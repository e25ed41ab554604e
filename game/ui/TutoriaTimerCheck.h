#pragma once
// A timed lesson's check, on its enemy: the exercise is passed after
// `limitTime` seconds, and the success button is pressed for the player 30 s
// later if they have not pressed it; then the enemy goes and the wave script
// reads on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;
class EnemyMainAi;
class GameMaster;

class TutoriaTimerCheck : public engine::Component {
public:
    static constexpr int kFirstWait = 0, kButtonWait = 1, kDone = 2;
    static constexpr float kButtonWaitSeconds = 30.0f;

    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<GameMaster> gameMasterScript;
    float limitTime = 0;
    int checkNumber = 0;
    engine::Ref<EnemyMainAi> enemyMainAi;

    void Start() override;
    void Update() override;
};
