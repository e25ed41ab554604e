// The three auto switches on the battle HUD of the first tower floor's heroine:
// each sets its saved field, in a room battle auto play and auto recover reach
// her at once, and auto move outside battles shows or hides the pad.
#include "game/player/AutoPlayToggle.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"
#include "game/flow/BlackBoard.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/AutoRecoverHp.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

// The board is looked up as a child of the pad button that the heroine's tap script holds, so the
// set-up asserts each link of that chain before a test uses its toggles. The tests call SetIsOn
// and check the results without stepping a frame, so a switch has to do its work inside that call.
class AutoPlayToggleTest : public HeroinePlay {
protected:
    void SetUp() override {
        HeroinePlay::SetUp();
        // A fatal assertion in the base set-up only returns from that function. Without this check
        // the lines below would still run on a play that was not fully built.
        if (HasFatalFailure()) return;
        engine::GameObject* pad = tap->AutoNaviButtonObj.Get();
        ASSERT_TRUE(pad);
        engine::Transform* b = pad->transform()->Find("AutoPlayToggleBoard");
        ASSERT_TRUE(b);
        board = b->gameObject()->GetComponent<AutoPlayToggle>();
        ASSERT_TRUE(board && board->autoPlayToggle && board->autoRecoverToggle && board->autoMoveToggle);
    }
    AutoPlayToggle* board = nullptr;
};

TEST_F(AutoPlayToggleTest, SwitchesShowTheSaveAndChangeIt) {
    // Compared before anything is switched, so this checks the value the board took from the save,
    // not one the test wrote.
    EXPECT_EQ(board->autoPlayToggle->isOn(), save->AutoPlayFlag);
    EXPECT_EQ(board->autoRecoverToggle->isOn(), save->AutoRecoverFlag);
    board->autoPlayToggle->SetIsOn(true);
    board->autoRecoverToggle->SetIsOn(false);
    EXPECT_TRUE(save->AutoPlayFlag);
    EXPECT_FALSE(save->AutoRecoverFlag);
}

TEST_F(AutoPlayToggleTest, InARoomBattleAutoPlayStartsAndStopsAtOnce) {
    AutoPlayControll* driver = hub->autoPlayControllScript.Get();
    AutoRecoverHp* recover = hub->autoRecoverControllScript.Get();
    ASSERT_TRUE(driver && recover);
    hub->battleFlag = true;
    // Any value other than 0 would do: the check for 0 below then shows that switching on has
    // reset the driver's state.
    driver->playerAutoActionNumber = 3;
    board->autoPlayToggle->SetIsOn(true);
    EXPECT_TRUE(driver->playAutoFlag);
    EXPECT_EQ(driver->playerAutoActionNumber, 0) << "from its waiting state";
    board->autoPlayToggle->SetIsOn(false);
    EXPECT_FALSE(driver->playAutoFlag);
    board->autoRecoverToggle->SetIsOn(false);
    EXPECT_FALSE(recover->AutoRecoverFlag);
    hub->battleFlag = false;
}

TEST_F(AutoPlayToggleTest, AutoMoveOutsideABattleShowsThePadAndInABattleOnlyChangesTheSave) {
    BlackBoard* bag = hub->gameMasterBaclCoardScript.Get();
    ASSERT_TRUE(bag);
    board->autoMoveToggle->SetIsOn(true);
    EXPECT_TRUE(save->AutoMoveFlag);
    EXPECT_TRUE(bag->autoNavigationDispFlag);
    hub->battleFlag = true;
    bag->autoNavigationDispFlag = false;
    board->autoMoveToggle->SetIsOn(false);
    EXPECT_FALSE(save->AutoMoveFlag);
    EXPECT_FALSE(bag->autoNavigationDispFlag);
    hub->battleFlag = false;
}

}  // namespace
}  // namespace heroinetest
