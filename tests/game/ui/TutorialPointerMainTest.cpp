/*
 * Drives the tutorial's dummy finger on a portrait canvas and checks where it stands, where its
 * touch lands and when its button counts as pressed. Placement calls move the anchored rectangle,
 * from which a frame step works out the touch position. Press and slide calls only start a
 * timeline, so the tests step game time and read the button just before and just after each
 * change.
 */
#include "game/ui/TutorialPointerMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class TutorialPointerMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen and canvas share one size, so a canvas unit equals a pixel in the expected
        // numbers.
        engine::Screen::Reset(1080, 1920);
        engine::World& w = engine.world();
        engine::GameObject* canvasObj = w.CreateGameObject("Canvas");
        canvas = canvasObj->AddComponent<engine::RectTransform>();
        canvasObj->AddComponent<engine::Canvas>();
        canvas->SetSizeDelta({1080, 1920});
        engine::GameObject* o = w.CreateGameObject("TutorialPointer", canvasObj->transform());
        rect = o->AddComponent<engine::RectTransform>();
        image = o->AddComponent<engine::Image>();
        pointer = o->AddComponent<TutorialPointerMain>();
        pointer->CanvasRect = canvas;
        // One frame runs before the tests call the pointer.
        Step();
    }
    // The screen size is shared state that outlives the fixture, so it is set again for the tests
    // that follow.
    void TearDown() override { engine::Screen::Reset(1280, 720); }
    void Step() { engine.Step(1.0f / 60); }
    void RunFor(double seconds) {
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() + 1e-6 < end) Step();
    }

    engine::Engine engine;
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    TutorialPointerMain* pointer = nullptr;
};

// Anchored at 0/0 the pointer stands at the canvas centre, 540/960. The touch is 60.5 left of it
// and 50.5 below: 479.5/909.5.
TEST_F(TutorialPointerMainTest, TheTouchLandsLeftOfAndBelowTheAnchor) {
    rect->SetAnchoredPosition({0, 0});
    Step();
    EXPECT_NEAR(pointer->tutorialPointerPosition.x, 479.5f, 1e-3f);
    EXPECT_NEAR(pointer->tutorialPointerPosition.y, 909.5f, 1e-3f);
    EXPECT_EQ(pointer->tutorialPointerPosition.z, 0.0f);
}

TEST_F(TutorialPointerMainTest, ViewPositionsAreFractionsOfTheCanvas) {
    // The canvas centre is the origin, so 0.25 gives 270 - 540 = -270 and 0.75 gives 1440 - 960 =
    // 480. The depth of 9 is dropped.
    const engine::Vector3 p = pointer->viewPositionToCanvasPosition(0.25f, 0.75f, 9);
    EXPECT_NEAR(p.x, 0.25f * 1080 - 540, 1e-3f);
    EXPECT_NEAR(p.y, 0.75f * 1920 - 960, 1e-3f);
    EXPECT_EQ(p.z, 0.0f);
    // Without a saved controller layout the right-hand fields (1 and 4) hold.
    pointer->SetDummyCursorViewPosition({"setDummyCursorView", "0.5", "0.5", "0", "0.25", "0.5", "0", "0.9", "0.9"});
    // Field 4 gives 0.25 x 1080 - 540 = -270; field 1 would give 0 and field 7 would give 432.
    EXPECT_NEAR(rect->AnchoredPosition().x, -270.0f, 1e-3f);  // portrait: field 4
    EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(image->color().a, 1.0f);
}

TEST_F(TutorialPointerMainTest, PlacedPerOrientationAndMovedOneFrameAfterATurn) {
    // Fields 1 and 2 hold the landscape place, 4 and 5 the portrait one. Both must be kept, as a
    // later turn needs the other pair.
    pointer->SetDummyCursor({"setDummyCursor", "100", "200", "0", "-300", "-400", "0"});
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{-300, -400}));  // portrait now
    engine::Screen::Reset(1920, 1080);
    Step();  // the turn is seen
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{-300, -400}));
    Step();  // and applied
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{100, 200}));
    pointer->DummyCursorOFF();
    EXPECT_EQ(image->color().a, 0.0f);
}

TEST_F(TutorialPointerMainTest, ALongPressHoldsAfterItsWait) {
    pointer->DummyCursorButtonPushStart(1.0f, "true");
    // With a wait of 1 s the press begins between 1.35 and 1.45 s, and the release falls between
    // 2.3 and 2.45 s.
    RunFor(1.35);
    EXPECT_EQ(pointer->tutorialPointerButton, 0);
    RunFor(0.1);
    EXPECT_EQ(pointer->tutorialPointerButton, 1);
    RunFor(0.85);
    EXPECT_EQ(pointer->tutorialPointerButton, 1);
    RunFor(0.15);
    EXPECT_EQ(pointer->tutorialPointerButton, 0);
    // The release turns the pointer back to rotation 0 in 0.1 s.
    RunFor(0.15);
    const engine::Vector3 e = pointer->transform()->LocalEulerAngles();
    // The angle is brought into 0 to 360 and then measured from the nearer end, so that 359.8
    // counts as 0.2 off.
    const float a = std::fmod(e.z + 360.0f, 360.0f);
    EXPECT_LT(std::min(a, 360.0f - a), 0.5f);
}

TEST_F(TutorialPointerMainTest, PressTimelinesTable) {
    struct Case {
        bool fast;
        double before;
        double during;
    };
    // The plain press goes down between 0.85 and 0.95 s, the fast one between 0.05 and 0.15 s.
    const Case cases[] = {{false, 0.85, 0.95}, {true, 0.05, 0.15}};
    for (const Case& c : cases) {
        const double start = engine::Time::GameTime();
        if (c.fast) pointer->DummyCursorButtonPushfast(0.5f);
        else pointer->DummyCursorButtonPush(0.5f);
        RunFor(c.before);
        EXPECT_EQ(pointer->tutorialPointerButton, 0) << c.before;
        // Only the time left since the start is run, so both checks of a row are measured from the
        // call.
        RunFor(c.during - (engine::Time::GameTime() - start));
        EXPECT_EQ(pointer->tutorialPointerButton, 1) << c.during;
        // The extra second also leaves the button released for the next row.
        RunFor(1.0);
        EXPECT_EQ(pointer->tutorialPointerButton, 0);
    }
}

TEST_F(TutorialPointerMainTest, TheSlideHoldsWhileItMovesAndEndsSixtyUnitsRight) {
    rect->SetAnchoredPosition({10, 20});
    Step();
    // Taken once and kept for both slides, so the second check expects 60 + 60 = 120.
    const float startX = pointer->transform()->Position().x;
    pointer->DummyCursorMoveSlide();
    RunFor(0.85);
    EXPECT_EQ(pointer->tutorialPointerButton, 0);
    RunFor(0.2);
    EXPECT_EQ(pointer->tutorialPointerButton, 1);
    RunFor(2.3);  // 3.35 s
    EXPECT_EQ(pointer->tutorialPointerButton, 1);
    RunFor(0.15);
    EXPECT_EQ(pointer->tutorialPointerButton, 0);
    EXPECT_NEAR(pointer->transform()->Position().x - startX, 60.0f, 0.01f);
    // A second slide starts from there.
    pointer->DummyCursorMoveSlide();
    // Longer than the 3.5 s by which the first slide had let go.
    RunFor(3.6);
    EXPECT_NEAR(pointer->transform()->Position().x - startX, 120.0f, 0.01f);
}

TEST_F(TutorialPointerMainTest, ScreenTurnSwitches) {
    pointer->TutorialScreenTurnNG();
    EXPECT_FALSE(pointer->turnF);
    EXPECT_FALSE(engine::Screen::AutorotateTo(engine::ScreenOrientation::Portrait));
    pointer->dummytest();
    // The call undoes both halves of the lock: the pointer's own flag and the engine's portrait
    // setting.
    EXPECT_TRUE(pointer->turnF);
    EXPECT_TRUE(engine::Screen::AutorotateTo(engine::ScreenOrientation::Portrait));
}

}  // namespace
