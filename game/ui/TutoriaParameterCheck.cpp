/*
 * Runs a three-part lesson as a state machine stepped once per frame. A stage copies the enemy's
 * hit count to the board and, at the pass count, raises tutorialSuccessFlag and enters a wait; the
 * wait ends when the flag is found lowered or, for the knock back, also at the automatic press.
 * The counters live on the enemy, so leftovers are cleared here before the next stage reads them.
 * After the last wait the enemy is dealt its final damage and the hub is told to start the boss
 * battle.
 */
#include "game/ui/TutoriaParameterCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/TutorialSuccessButton.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(TutoriaParameterCheck) {}

namespace {
// Hits to pass a stage, and hits after which the check presses the success button itself.
constexpr int kBlowPass = 7, kBlowAutoPress = 13;
constexpr int kKnockBackPass = 3, kKnockBackAutoPress = 4;
constexpr int kBlackOutPass = 4, kBlackOutAutoPress = 7;
// What the counter board shows as the target of each stage.
constexpr int kBlowTarget = 6, kKnockBackTarget = 3, kBlackOutTarget = 4;
// Values for the enemy's tutorialAttackAttribute, a numbering apart from the stage numbers: the
// blow is attribute 1 but stage 0.
constexpr int kBlow = 1, kKnockBack = 2, kBlackOut = 3;
}  // namespace

void TutoriaParameterCheck::Start() {
    engine::GameObject* hub = engine::Find("GameMaster");
    gameMasterScript = hub ? hub->GetComponent<GameMaster>() : nullptr;
    gameMasterBaclCoardScript = hub ? hub->GetComponent<BlackBoard>() : nullptr;
    if (engine::GameObject* ui = engine::Find("UIManeger")) uiManegerScript = ui->GetComponent<UIManeger>();
    enemyMainAi = gameObject()->GetComponent<EnemyMainAi>();
    // Only logged: Update returns early while either is missing, so the lesson stays at its first
    // stage.
    if (!enemyMainAi || !gameMasterBaclCoardScript)
        engine::Log::Error("TutoriaParameterCheck: \"", name(), "\" needs its EnemyMainAi and the hub's BlackBoard");
    checkNumber = kBlowStage;
    if (EnemyMainAi* enemy = enemyMainAi.Get()) enemy->tutorialAttackAttribute = kBlow;
    blackoutCounter = 3;
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        board->tutorialAttibuteTargetCounter = kBlowTarget;
        board->attributgeNameText = "Blow";
    }
}

void TutoriaParameterCheck::Update() {
    EnemyMainAi* enemy = enemyMainAi.Get();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!enemy || !board || checkNumber == kDone) return;
    switch (checkNumber) {
        case kBlowStage:
            // Copied before the test, so the board shows the passing hit in the same frame.
            board->tutorialAttibuteNowCounter = enemy->tutorialBlow;
            enemy->tutorialAttackAttribute = kBlow;
            if (enemy->tutorialBlow >= kBlowPass) {
                board->tutorialSuccessFlag = true;
                // Knock backs landed during the blow stage must not count towards the next one.
                enemy->tutorialKnockBack = 0;
                checkNumber = kBlowWait;
            }
            break;
        case kBlowWait:
            board->tutorialAttibuteNowCounter = enemy->tutorialBlow;
            // At 13 blows, six past the pass, the button is pressed for the player. Zeroing the
            // count keeps the next frame from pressing again.
            if (board->tutorialSuccessFlag && enemy->tutorialBlow >= kBlowAutoPress) {
                TutorialSuccessButton::PressShown("TutoriaParameterCheck", board);
                enemy->tutorialBlow = 0;
            }
            // A separate test, not an else: a press that lowers the flag moves the lesson on in
            // the same frame.
            if (!board->tutorialSuccessFlag) {
                // Cleared again, for knock backs landed during the wait.
                enemy->tutorialKnockBack = 0;
                board->tutorialAttibuteTargetCounter = kKnockBackTarget;
                checkNumber = kKnockBackStage;
            }
            break;
        case kKnockBackStage:
            board->tutorialAttibuteNowCounter = enemy->tutorialKnockBack;
            board->attributgeNameText = "Knock Back";
            enemy->tutorialAttackAttribute = kKnockBack;
            if (enemy->tutorialKnockBack >= kKnockBackPass) {
                board->tutorialSuccessFlag = true;
                enemy->tutorialblackout = 0;
                checkNumber = kKnockBackWait;
            }
            break;
        case kKnockBackWait:
            board->tutorialAttibuteNowCounter = enemy->tutorialKnockBack;
            // Three cases: a lowered flag moves on, the fourth knock back presses the button and
            // moves on without reading the flag again, and anything else stays in this wait.
            if (!board->tutorialSuccessFlag) {
                enemy->tutorialblackout = 0;
            } else if (enemy->tutorialKnockBack >= kKnockBackAutoPress) {
                TutorialSuccessButton::PressShown("TutoriaParameterCheck", board);
            } else {
                break;
            }
            board->tutorialAttibuteTargetCounter = kBlackOutTarget;
            checkNumber = kBlackOutStage;
            break;
        case kBlackOutStage:
            board->tutorialAttibuteNowCounter = enemy->tutorialblackout;
            board->attributgeNameText = "BlackOut";
            enemy->tutorialAttackAttribute = kBlackOut;
            blackoutCounter -= engine::Time::DeltaTime();
            if (enemy->tutorialblackout >= kBlackOutPass) {
                board->tutorialSuccessFlag = true;
                checkNumber = kBlackOutWait;
            }
            break;
        case kBlackOutWait:
            board->tutorialAttibuteNowCounter = enemy->tutorialblackout;
            if (board->tutorialSuccessFlag && enemy->tutorialblackout >= kBlackOutAutoPress)
                TutorialSuccessButton::PressShown("TutoriaParameterCheck", board);
            if (!board->tutorialSuccessFlag) {
                // One more than the HP left, so 250 HP gives 251.
                enemy->TutorialEnemyDamageZero(enemy->enemyHpNow + 1);
                if (GameMaster* hub = gameMasterScript.Get()) hub->BossBattleStartInit();
                if (UIManeger* ui = uiManegerScript.Get()) ui->TutorialAttributeCounterDestroy();
                // Update returns at once from now on, so the calls above run a single time.
                checkNumber = kDone;
            }
            break;
        default: break;
    }
}
