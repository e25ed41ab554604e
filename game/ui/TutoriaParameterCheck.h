#pragma once
// The attribute lesson's check, on its enemy: the heroine must blow the enemy
// away 7 times, then knock it back 3 times, then stun it 4 times. Each passed
// stage shows the success button; a player who never presses it is moved on
// after a few more hits. The progress is shown on the attribute counter board.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;
class EnemyMainAi;
class GameMaster;
class UIManeger;

class TutoriaParameterCheck : public engine::Component {
public:
    // Stages: a count to reach, then the wait for the success button, three times.
    static constexpr int kBlowStage = 0, kBlowWait = 1, kKnockBackStage = 2, kKnockBackWait = 3, kBlackOutStage = 4,
                         kBlackOutWait = 5, kDone = 6;

    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<EnemyMainAi> enemyMainAi;
    int checkNumber = 0;
    bool blowEndCheck = false;
    bool knockbackEndCheck = false;
    float blackoutCounter = 0;

    void Start() override;
    void Update() override;
};
