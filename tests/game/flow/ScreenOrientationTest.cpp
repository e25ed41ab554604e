// The hub's screen set-up: the once-per-run measurement and cap to 1080 pixels
// high, the three settings of "ScreenRotation" and the resolution swap one frame
// after an orientation request.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Screen.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

namespace {

using engine::Screen;
using engine::ScreenOrientation;

// Builds a hub, a board and a save component by hand in a bare engine. Each test picks a screen
// size, stores an option and runs CanvasRotationInit() directly.
class ScreenOrientationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These statics outlive a single test. A count of 0 makes the next set-up the first of the
        // run, the one that measures and caps.
        GameMaster::screenInitCnt = 0;
        BlackBoard::originalWidth = 0;
        BlackBoard::originalHeight = 0;
        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);  // its start-up needs the whole scene; only the screen set-up runs
        board = hubObj->AddComponent<BlackBoard>();
        save = engine.world().CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        save->SetEnabled(false);
        // The links are set by hand, as the disabled hub does not find them for itself here.
        hub->gameMasterBaclCoardScript = board;
        hub->saveManegerScript = save;
    }
    // The screen and the counter are shared by the whole process, so they are put back for
    // whichever test runs next.
    void TearDown() override {
        GameMaster::screenInitCnt = 0;
        Screen::Reset(1280, 720);
    }
    // The option chosen, then the set-up, then one frame for the swap.
    void Apply(int rotation) {
        save->OptionSettingValueSet("ScreenRotation", rotation);
        hub->CanvasRotationInit();
        engine.Step(1.0f / 60);
    }
    static std::pair<int, int> Size() { return {Screen::Width(), Screen::Height()}; }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    SaveManeger* save = nullptr;
};

TEST_F(ScreenOrientationTest, TheFirstSetUpRecordsTheScreenAndCapsItsHeightAt1080) {
    // A height above 1080 is brought down and the width follows in proportion, with the fraction
    // cut off: 720 x 1280 gives 1080 / 1280 x 720 = 607.5, so 607. Heights of 1080 or less stay as
    // they are, even at a width of 1920.
    const struct {
        int w, h;
        std::pair<int, int> capped;
    } cases[] = {
        {1440, 2560, {607, 1080}},  // 1080 / 2560 x 1440 = 607.5
        {2560, 1440, {1920, 1080}}, {540, 960, {540, 960}},     {1280, 720, {1280, 720}},
        {720, 1280, {607, 1080}},   {1920, 1080, {1920, 1080}},
    };
    for (const auto& c : cases) {
        // Back to 0 for each case, or only the first would be measured and capped.
        GameMaster::screenInitCnt = 0;
        Screen::Reset(c.w, c.h);
        Apply(0);  // free: the device decides, no swap
        EXPECT_EQ(BlackBoard::originalWidth, c.w);
        EXPECT_EQ(BlackBoard::originalHeight, c.h);
        EXPECT_EQ(Size(), c.capped) << c.w << "x" << c.h;
        EXPECT_TRUE(Screen::FullScreen());
        EXPECT_EQ(GameMaster::screenInitCnt, 1);
        EXPECT_TRUE(board->initScreenFlag);
    }
}

TEST_F(ScreenOrientationTest, AChoiceOfShapeSwapsTheResolutionOneFrameLater) {
    // Setting 1 allows the two portrait directions, 2 the two landscape ones and 0 all four. A
    // swap exchanges width and height, and only when the present shape differs from the chosen
    // one.
    const struct {
        int rotation;
        std::pair<int, int> start, after;
        bool portraitAllowed, landscapeAllowed;
    } cases[] = {
        {1, {1920, 1080}, {1080, 1920}, true, false},
        {2, {1080, 1920}, {1920, 1080}, false, true},
        {1, {1080, 1920}, {1080, 1920}, true, false},  // already that shape
        {0, {1920, 1080}, {1920, 1080}, true, true},
    };
    for (const auto& c : cases) {
        // With the count at 0 the cap would spoil the sizes: 1080 x 1920 would come down to 607 x
        // 1080.
        GameMaster::screenInitCnt = 1;  // a later choice in the run: no cap
        Screen::Reset(c.start.first, c.start.second);
        // Apply() is not used because it also steps, and the size has to be seen between the
        // request and the swap.
        save->OptionSettingValueSet("ScreenRotation", c.rotation);
        hub->CanvasRotationInit();
        EXPECT_EQ(Size(), c.start) << "rotation " << c.rotation << ": the swap waits a frame";
        engine.Step(1.0f / 60);
        EXPECT_EQ(Size(), c.after) << "rotation " << c.rotation;
        // The choice does not lock one direction. Auto-rotation stays on, and the four flags below
        // limit where it may turn.
        EXPECT_EQ(Screen::Orientation(), ScreenOrientation::AutoRotation);
        EXPECT_EQ(Screen::AutorotateTo(ScreenOrientation::Portrait), c.portraitAllowed);
        EXPECT_EQ(Screen::AutorotateTo(ScreenOrientation::PortraitUpsideDown), c.portraitAllowed);
        EXPECT_EQ(Screen::AutorotateTo(ScreenOrientation::LandscapeLeft), c.landscapeAllowed);
        EXPECT_EQ(Screen::AutorotateTo(ScreenOrientation::LandscapeRight), c.landscapeAllowed);
    }
}

// With setting 0 the swap depends on the reported orientation against the current shape: a tall
// 1080 x 1920 reported as landscape turns into 1920 x 1080, and a portrait report turns it back.
TEST_F(ScreenOrientationTest, FreeTurningSwapsByTheOrientationTheDeviceReports) {
    GameMaster::screenInitCnt = 1;
    Screen::Reset(1080, 1920);
    Apply(0);
    EXPECT_EQ(Size(), (std::pair{1080, 1920}));                 // no orientation reported: no swap
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);  // the device turned; its size not yet
    Apply(0);
    EXPECT_EQ(Size(), (std::pair{1920, 1080}));
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Apply(0);
    EXPECT_EQ(Size(), (std::pair{1080, 1920}));
}

// The second size would betray either mistake: a new measurement would record 2160 and 3840, and a
// new cap would give 607 x 1080. The screen is already tall, so setting 1 causes no swap that
// could blur the result.
TEST_F(ScreenOrientationTest, ASecondSetUpInTheRunNeitherMeasuresNorCaps) {
    Screen::Reset(1440, 2560);
    Apply(1);
    ASSERT_EQ(Size(), (std::pair{607, 1080}));
    Screen::SetSize(2160, 3840);  // a taller screen now, as a window resized by hand
    Apply(1);
    EXPECT_EQ(BlackBoard::originalWidth, 1440);
    EXPECT_EQ(BlackBoard::originalHeight, 2560);
    EXPECT_EQ(Size(), (std::pair{2160, 3840}));
    EXPECT_EQ(GameMaster::screenInitCnt, 1);
}

TEST_F(ScreenOrientationTest, AnOptionOutsideItsRangeChangesNothingButMarksTheSetUp) {
    Screen::Reset(1280, 720);
    // A valid set-up first allows every direction and raises the flag. Portrait and the flag are
    // then turned off by hand, so whatever the bad option changes can be seen.
    Apply(0);
    Screen::SetAutorotateToPortrait(false);
    board->initScreenFlag = false;
    Apply(7);
    EXPECT_EQ(Size(), (std::pair{1280, 720}));
    // Treating 7 as the free setting would have allowed portrait again.
    EXPECT_FALSE(Screen::AutorotateTo(ScreenOrientation::Portrait));
    EXPECT_TRUE(board->initScreenFlag);
}

}  // namespace
