// The tutorial's exercise checks: the attribute lesson's stages with the
// player's presses and the check's own, the timed lesson, and the counter board.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/TutoriaParameterCheck.h"
#include "game/ui/TutoriaTimerCheck.h"
#include "game/ui/TutorialAttributeCounter.h"
#include "game/ui/TutorialSuccessButton.h"

namespace {

// The enemy and the hub are disabled, so the tests set the attack counts and the wave mode by
// hand. The board sits on the hub's object, while each check under test is added to the enemy's
// object. Frames move on only when a test steps the engine.
class TutorialChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World& w = engine.world();
        engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        board = hubObj->AddComponent<BlackBoard>();
        enemyObj = w.CreateGameObject("TutorialEnemy");
        enemy = enemyObj->AddComponent<EnemyMainAi>();
        enemy->SetEnabled(false);
        // Any value other than -1 serves, as -1 is what the tests take as the mark of a removed
        // enemy.
        enemy->enemyHpNow = 100;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60);
    }
    void RunFor(double seconds) {
        // The end is taken on game time, and the small tolerance in the loop keeps rounding from
        // adding one more frame.
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() + 1e-6 < end) Step();
    }
    // The exercise's menu script puts the success button up.
    TutorialSuccessButton* NewButton() {
        engine::GameObject* o = engine.world().CreateGameObject(TutorialSuccessButton::kObjectName);
        auto* button = o->AddComponent<TutorialSuccessButton>();
        button->battleAttributeFlag = true;
        return button;
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    engine::GameObject* enemyObj = nullptr;
    EnemyMainAi* enemy = nullptr;
};

// The count must go past the shown target here: 6 of 6 does not pass, 7 does, and the board then
// shows 7. The later stages differ, passing when the count equals their target.
TEST_F(TutorialChecksTest, TheBlowStagePassesAtSevenAgainstATargetOfSix) {
    enemyObj->AddComponent<TutoriaParameterCheck>();
    NewButton();
    Step();
    EXPECT_EQ(enemy->tutorialAttackAttribute, 1);
    EXPECT_EQ(board->tutorialAttibuteTargetCounter, 6);
    EXPECT_EQ(board->attributgeNameText, "Blow");
    enemy->tutorialBlow = 6;
    Step();
    EXPECT_FALSE(board->tutorialSuccessFlag);
    enemy->tutorialBlow = 7;
    Step();
    EXPECT_TRUE(board->tutorialSuccessFlag);
    EXPECT_EQ(board->tutorialAttibuteNowCounter, 7);
}

// Walks all the stages without a player press. Each stage passes at one count and ends by itself
// at a higher one: blow ends at 13, knock back passes at 3 and ends at 4, blackout passes at 4 and
// has ended at 7. checkNumber rises by two per stage, reading 2, 4 and 6.
TEST_F(TutorialChecksTest, UnpressedStagesEndByThemselvesAtTheirLimits) {
    auto* check = enemyObj->AddComponent<TutoriaParameterCheck>();
    NewButton();
    Step();
    // 12 is the last count at which the passed stage still waits for a press.
    enemy->tutorialBlow = 12;
    Step(2);
    ASSERT_TRUE(board->tutorialSuccessFlag);
    enemy->tutorialBlow = 13;  // the 13th blow presses the button
    Step(2);
    // The check's own press clears the blow count, unlike a press by the player.
    EXPECT_EQ(enemy->tutorialBlow, 0);
    EXPECT_EQ(check->checkNumber, 2);
    EXPECT_EQ(enemy->tutorialAttackAttribute, 2);
    EXPECT_EQ(board->attributgeNameText, "Knock Back");
    EXPECT_EQ(board->tutorialAttibuteTargetCounter, 3);

    // A new button goes up for each stage before its count is raised.
    NewButton();
    Step();
    enemy->tutorialKnockBack = 3;
    Step(2);
    ASSERT_TRUE(board->tutorialSuccessFlag);
    enemy->tutorialKnockBack = 4;
    Step(2);
    EXPECT_EQ(check->checkNumber, 4);
    EXPECT_EQ(enemy->tutorialAttackAttribute, 3);
    EXPECT_EQ(board->tutorialAttibuteTargetCounter, 4);

    NewButton();
    Step();
    enemy->tutorialblackout = 4;
    Step(2);
    ASSERT_TRUE(board->tutorialSuccessFlag);
    // Cleared so that the 2 expected below can only come from the end of this last stage.
    hub->waveCommandMode = 0;
    enemy->tutorialblackout = 7;
    Step(2);
    EXPECT_EQ(check->checkNumber, 6);
    EXPECT_EQ(hub->waveCommandMode, 2);  // the wave script reads its next command
    EXPECT_EQ(enemy->enemyHpNow, -1);    // removed without score
}

TEST_F(TutorialChecksTest, APlayerPressMovesOnToTheNextStage) {
    auto* check = enemyObj->AddComponent<TutoriaParameterCheck>();
    TutorialSuccessButton* button = NewButton();
    Step();
    // 8 lies between the passing count of 7 and the limit of 13, so only the player's press can
    // end the stage.
    enemy->tutorialBlow = 8;
    Step(2);
    button->NowTutorialSkipButtonPush();
    Step(2);
    EXPECT_EQ(check->checkNumber, 2);
    EXPECT_EQ(enemy->tutorialBlow, 8) << "only the check's own press clears the count";
}

// No button is put up here. The stage number must still move on to 2, or a missing button would
// hold the lesson in its first stage.
TEST_F(TutorialChecksTest, AnAutoPressWithoutItsButtonStillEndsTheStage) {
    auto* check = enemyObj->AddComponent<TutoriaParameterCheck>();
    Step();
    enemy->tutorialBlow = 7;
    Step(2);
    enemy->tutorialBlow = 13;
    Step(2);
    EXPECT_FALSE(board->tutorialSuccessFlag);
    EXPECT_EQ(check->checkNumber, 2);
}

TEST_F(TutorialChecksTest, TheTimedLessonPassesAfterItsWaitAndEndsThirtySecondsLater) {
    auto* check = enemyObj->AddComponent<TutoriaTimerCheck>();
    // The wait is cut to 2 s. The lesson is then due to pass at 2 s and to end at 32 s, and the
    // checks look just before and just after each: 1.9 and 2.1 s, then 31.9 and 32.2 s.
    check->limitTime = 2.0f;
    NewButton();
    Step();
    RunFor(1.9);
    EXPECT_FALSE(board->tutorialSuccessFlag);
    RunFor(0.2);
    EXPECT_TRUE(board->tutorialSuccessFlag);
    hub->waveCommandMode = 0;
    RunFor(29.8);
    EXPECT_TRUE(board->tutorialSuccessFlag);
    EXPECT_EQ(hub->waveCommandMode, 0);
    RunFor(0.3);
    EXPECT_FALSE(board->tutorialSuccessFlag);
    EXPECT_EQ(hub->waveCommandMode, 2);
    EXPECT_EQ(enemy->enemyHpNow, -1);
    // With the mode put back to 0, a second resume within the next second would show as 2.
    hub->waveCommandMode = 0;
    RunFor(1.0);
    EXPECT_EQ(hub->waveCommandMode, 0) << "the check resumes the waves once";
}

TEST_F(TutorialChecksTest, TheCounterBoardShowsProgressAndName) {
    engine::GameObject* o = engine.world().CreateGameObject("Counter");
    auto* counter = o->AddComponent<TutorialAttributeCounter>();
    engine::GameObject* count = engine.world().CreateGameObject("Count", o->transform());
    auto* countText = count->AddComponent<engine::Text>();
    engine::GameObject* label = engine.world().CreateGameObject("Name", o->transform());
    auto* nameText = label->AddComponent<engine::Text>();
    // The two text parts are linked by hand, but the board is not: the counter gets to it by
    // itself.
    counter->counterText = countText;
    counter->attributgeNameText = nameText;
    board->tutorialAttibuteNowCounter = 2;
    board->tutorialAttibuteTargetCounter = 6;
    board->attributgeNameText = "Blow";
    Step(2);
    EXPECT_EQ(countText->text(), "2/6");
    EXPECT_EQ(nameText->text(), "Blow");
}

}  // namespace
