/*
 * Uses limitTime for two countdowns in turn: the length of the exercise, then, reloaded with
 * kButtonWaitSeconds, the wait for the success button. The first ends by raising the board's
 * tutorialSuccessFlag; the second ends when that flag is found lowered, which deals the enemy its
 * final damage and starts the boss battle on the hub.
 */
#include "game/ui/TutoriaTimerCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/TutorialSuccessButton.h"

ENGINE_REGISTER(TutoriaTimerCheck) { r.Field("limitTime", &TutoriaTimerCheck::limitTime); }

void TutoriaTimerCheck::Start() {
    engine::GameObject* hub = engine::Find("GameMaster");
    gameMasterScript = hub ? hub->GetComponent<GameMaster>() : nullptr;
    gameMasterBaclCoardScript = hub ? hub->GetComponent<BlackBoard>() : nullptr;
    enemyMainAi = gameObject()->GetComponent<EnemyMainAi>();
    if (!enemyMainAi || !gameMasterBaclCoardScript)
        engine::Log::Error("TutoriaTimerCheck: \"", name(), "\" needs its EnemyMainAi and the hub's BlackBoard");
    checkNumber = kFirstWait;
}

void TutoriaTimerCheck::Update() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board || checkNumber == kDone) return;
    limitTime -= engine::Time::DeltaTime();
    if (checkNumber == kFirstWait) {
        if (limitTime < 0) {
            board->tutorialSuccessFlag = true;
            limitTime = kButtonWaitSeconds;
            checkNumber = kButtonWait;
        }
        return;
    }
    // The flag is read again just below, so a press that lowers it ends the lesson in this frame;
    // while it stays up, the press is repeated on the next.
    if (limitTime < 0 && board->tutorialSuccessFlag) TutorialSuccessButton::PressShown("TutoriaTimerCheck", board);
    if (board->tutorialSuccessFlag) return;
    if (EnemyMainAi* enemy = enemyMainAi.Get()) enemy->TutorialEnemyDamageZero(enemy->enemyHpNow + 1);
    if (GameMaster* hub = gameMasterScript.Get()) hub->BossBattleStartInit();
    checkNumber = kDone;
}
