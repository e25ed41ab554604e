// The pause top page's information board on the first tower floor of the real
// main scene: the world's name in the player's language, the tower's name, both
// levels, and the arena's part of the board hidden.
#include "game/ui/PauseMenuBoardScript.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class PauseMenuBoardScriptTest : public gametest::MainSceneTest {};

TEST_F(PauseMenuBoardScriptTest, ATowerPlayShowsItsWorldTowerAndLevelsInThePlayersLanguage) {
    Boot();
    ASSERT_TRUE(ReachTopMenu());
    GameMaster* hub = On<GameMaster>("GameMaster");
    UIManeger* ui = On<UIManeger>("UIManeger");
    SaveManeger* save = On<SaveManeger>("SaveManeger");
    ASSERT_TRUE(hub && ui && save);
    // The top menu is closed before the play starts.
    ui->MenuButtonAllScaleOut("dummy");
    hub->waveModeFlag = 1;
    hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
    // Pausing is refused until the floor allows it, so the press has to wait for the flag. The
    // limit of 600 frames turns a start that never finishes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 600 && !hub->pauseOKFlag; ++i) Step();
    ASSERT_TRUE(hub->pauseOKFlag);
    hub->pauseMenuManegerScript->PauseButtonPush();
    Run(1.0);
    PauseMenuBoardScript* board = nullptr;
    // Keeps the last board found; the pointer stays null if there is none, which the next
    // assertion reports.
    for (PauseMenuBoardScript* b : engine->world().FindObjectsOfType<PauseMenuBoardScript>()) board = b;
    ASSERT_TRUE(board) << "the pause top page's board";
    ASSERT_TRUE(board->worldNameText && board->towerNameTextJP && board->towerLevelNumText);
    const std::string world = board->worldNameText->text();
    EXPECT_EQ(world, save->worldNameGet(hub->playWorldNumber));
    // The comparison above would also pass if both sides held the same untranslated text, so the
    // error prefix is ruled out separately.
    EXPECT_EQ(world.find(TranslattionManeger::kMissingPrefix), std::string::npos) << world;
    EXPECT_FALSE(board->towerNameTextJP->text().empty());
    EXPECT_EQ(board->towerNameTextJP->text().find(TranslattionManeger::kMissingPrefix), std::string::npos);
    // Compared with the hub's own level rather than a fixed number, so the check follows what the
    // play really set.
    EXPECT_EQ(board->towerLevelNumText->text(), std::to_string(hub->towerAreaLevel));
    ASSERT_TRUE(board->arenaBoardObj && board->dungeonBoardObj);
    EXPECT_FALSE(board->arenaBoardObj->activeSelf()) << "the arena's part in a tower";
    EXPECT_TRUE(board->dungeonBoardObj->activeSelf());
}

}  // namespace
