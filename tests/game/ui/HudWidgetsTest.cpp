// The battle HUD's self-running widgets: the special-move rings, the turning
// image, the record text and the shortcut window's swipe.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BestRecord.h"
#include "game/ui/DamegeReactionBoardImage.h"
#include "game/ui/HpMagicCircle.h"
#include "game/ui/HpMagicCircleSprite.h"
#include "game/ui/ShortcutWindow.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {

// Runs the HUD widgets in fixed frames of 1/60 s and reads their scale, angle or effect after a
// set time. A ring gets one frame to start, is scaled in, measured while it pulses and scaled out
// again. The shortcut tests write the two ends of a drag by hand, release it and look in the probe
// for a call. The screen size is shared by the whole program, so the widget fixture puts it back
// after each test.
class HudWidgetsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::Reset(1280, 720); }
    void Step() { engine.Step(1.0f / 60); }
    void RunFor(double seconds) {
        // The small margin keeps rounding from adding a frame: 0.55 s is meant to be 33 frames.
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() + 1e-6 < end) Step();
    }
    engine::GameObject* Make(const char* name) { return engine.world().CreateGameObject(name); }
    engine::Engine engine;
};

TEST_F(HudWidgetsTest, TheSpriteRingBreathesByTheScreenShape) {
    // The full size is 1.25 times the resting size in both shapes (0.8 / 0.64 = 1.25); an upright
    // screen only makes the whole ring smaller.
    const struct {
        int w, h;
        float rest, full;
    } cases[] = {{1280, 720, 1.0f, 1.25f}, {720, 1280, 0.64f, 0.8f}};
    for (const auto& c : cases) {
        // Set before the ring is made, so that its first frame already sees this shape.
        engine::Screen::Reset(c.w, c.h);
        auto* ring = Make("HpMagicCircleSprite")->AddComponent<HpMagicCircleSprite>();
        Step();
        ring->SpMoveImageScaleIn();
        // The call itself drops the scale to zero; growth begins with the frames that follow.
        EXPECT_EQ(ring->transform()->LocalScale().x, 0.0f);
        RunFor(0.55);
        // Both start outside the range of the ring's scale, so the first sample replaces them. The
        // 150 frames last 2.5 s, so a whole breath with both its ends is sampled.
        float lo = 10, hi = 0;
        for (int i = 0; i < 150; ++i) {  // more than one breath (1.76 s)
            Step();
            lo = std::min(lo, ring->transform()->LocalScale().x);
            hi = std::max(hi, ring->transform()->LocalScale().x);
        }
        EXPECT_NEAR(lo, c.rest, 1e-3f) << c.w;
        // The peak can fall between two frames, hence the wider tolerance here.
        EXPECT_NEAR(hi, c.full, 0.01f) << c.w;
        ring->SpMoveImageScaleOut();
        RunFor(0.6);
        EXPECT_NEAR(ring->transform()->LocalScale().x, 0.0f, 1e-4f);
        EXPECT_FALSE(ring->startFlag);
    }
}

TEST_F(HudWidgetsTest, RingsTurnClockwiseAtTheirSpeed) {
    auto* ring = Make("Ring")->AddComponent<HpMagicCircle>();
    auto* sprite = Make("Sprite")->AddComponent<HpMagicCircleSprite>();
    Step();
    EXPECT_FLOAT_EQ(ring->newRotation.z, -45.0f);
    EXPECT_FLOAT_EQ(sprite->newRotation.z, -13.5f);
    RunFor(1.0);
    // Turning on screen: the angle about z moved the clockwise way.
    const float z = ring->transform()->EulerAngles().z;
    // A negative speed turns clockwise, and the angle is read as 0..360: a turn of -45 degrees
    // appears as 315.
    EXPECT_GT(z, 180.0f);
    EXPECT_LT(z, 359.0f);
}

TEST_F(HudWidgetsTest, TheUiRingPulsesUntilScaledOut) {
    auto* ring = Make("Ring")->AddComponent<HpMagicCircle>();
    Step();
    ring->SpMoveImageScaleIn();
    RunFor(0.55);
    EXPECT_NEAR(ring->transform()->LocalScale().x, 1.3f, 1e-3f);
    RunFor(1.55);  // the swell to 1.9 after 1.5 s
    EXPECT_NEAR(ring->transform()->LocalScale().x, 1.9f, 0.05f);
    ring->SpMoveImageScaleOut();
    // The wait is long enough to show a pulse that came back after the ring had shrunk.
    RunFor(3.0);
    EXPECT_NEAR(ring->transform()->LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(HudWidgetsTest, TheReactionBoardTurnsAtItsDelta) {
    auto* board = Make("Board")->AddComponent<DamegeReactionBoardImage>();
    board->delta = 90;
    Step();
    RunFor(5.0);
    // The angle is speed times game time, wrapped at 360: after 5 s, 90 * 5 = 450 becomes 90. One
    // frame turns it 1.5 degrees, so the tolerance of 2 allows for being one frame apart.
    EXPECT_NEAR(board->work, std::fmod(90.0f * static_cast<float>(engine::Time::GameTime()), 360.0f), 2.0f);
    EXPECT_GE(board->work, 0.0f);
    EXPECT_LT(board->work, 360.0f);
}

TEST_F(HudWidgetsTest, TheRecordColourFollowsItsCounter) {
    // Green and blue are sines shifted by 2.5 and 5 and squeezed into 0..1, about 0.80 and 0.02 at
    // counter 0. Alpha is the plain sine plus 0.5, which can leave that range and has to be
    // limited.
    const engine::Color c0 = BestRecord::ColorAt(0);
    EXPECT_FLOAT_EQ(c0.r, 1.0f);
    EXPECT_NEAR(c0.g, 0.5f * std::sin(2.5f) + 0.5f, 1e-5f);
    EXPECT_NEAR(c0.b, 0.5f * std::sin(5.0f) + 0.5f, 1e-5f);
    EXPECT_NEAR(c0.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(BestRecord::ColorAt(1.5708f).a, 1.0f);   // sin 1 + 0.5 is limited to 1
    EXPECT_FLOAT_EQ(BestRecord::ColorAt(-1.5708f).a, 0.0f);  // and -0.5 to 0
}

// Adds a shortcut window to the menu scene, with the option value at which swipes work and a board
// object for it to act on.
class ShortcutWindowTest : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        PutStandardParts();
        Build();
        board->tutorialSkipFlag = true;
        window = engine.world().CreateGameObject("Swipe")->AddComponent<ShortcutWindow>();
        window->prefabName = "B";
        // The window starts in this frame. The fields below are set afterwards, so that its start
        // cannot overwrite them.
        Step();
        window->shortCutMenuValue = 1;
        window->BoardObj = engine.world().CreateGameObject("B(Clone)");
        window->BoardObj->AddComponent<engine::RectTransform>();
        window->menuCanvas = canvas;
    }
    // Writes the two ends of a drag; positive x is a swipe to the right and the height stays the
    // same. The sides are crossed: a right swipe runs the method stored as left, and a left swipe
    // the one stored as right.
    void Drag(float x, const char* left, const char* right) {
        window->buttonPushMethodLeft = left;
        window->buttonPushMethodRight = right;
        window->startPos = {500, 300, 0};
        window->dragPos = {500 + x, 300, 0};
    }
    ShortcutWindow* window = nullptr;
};

TEST_F(ShortcutWindowTest, ReleaseThresholdsDifferBySide) {
    const struct {
        float x;
        const char* left;
        const char* right;
        bool runs;
    } cases[] = {
        {100, "ProbeA", "", true},                                // right swipe past 90
        {89, "ProbeA", "", false},  {-100, "", "ProbeA", false},  // left swipe needs 110
        {-111, "", "ProbeA", true}, {120, "", "", false},
    };
    for (const auto& c : cases) {
        // The probe keeps its calls, so one from an earlier row would count for this row too.
        probe->calls.clear();
        Drag(c.x, c.left, c.right);
        window->endDragShortcut();
        // The method may run some time after the release; for a refused swipe the same wait shows
        // that nothing arrives late.
        RunFor(0.7);
        EXPECT_EQ(!probe->calls.empty(), c.runs) << c.x;
    }
}

TEST_F(ShortcutWindowTest, OtherOptionValuesDisableEveryGesture) {
    window->shortCutMenuValue = 0;
    // 200 is past both thresholds and both methods are set, so only the option value can be what
    // stops the gesture.
    Drag(200, "ProbeA", "ProbeA");
    window->endDragShortcut();
    RunFor(0.7);
    EXPECT_TRUE(probe->calls.empty());
}

}  // namespace
