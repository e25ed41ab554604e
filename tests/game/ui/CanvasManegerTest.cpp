// The canvas reference: chosen once from the device's own shape, then following
// the orientation every frame.
#include "game/ui/CanvasManeger.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/BlackBoard.h"

namespace {

// Checks how the canvas picks a pair of reference sizes and passes one of them to the scaler.
// canvasStartParaInit takes the recorded device size from BlackBoard and fixes the portrait and
// landscape pair; later frames follow the current Screen size and switch between the two. Without
// that call a frame leaves the scaler as it was. BlackBoard and Screen are shared by the whole
// program, so TearDown resets both.
class CanvasManegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* c = engine.world().CreateGameObject("MenuCanvas");
        c->AddComponent<engine::RectTransform>();
        c->AddComponent<engine::Canvas>();
        scaler = c->AddComponent<engine::CanvasScaler>();
        // Added last, so the scaler it drives is already on the same object.
        canvas = c->AddComponent<CanvasManeger>();
    }
    void TearDown() override {
        BlackBoard::originalWidth = 0;
        BlackBoard::originalHeight = 0;
        engine::Screen::Reset(1280, 720);
    }
    engine::Engine engine;
    engine::CanvasScaler* scaler = nullptr;
    CanvasManeger* canvas = nullptr;
};

TEST_F(CanvasManegerTest, VeryTallScreensGetTheTallerReferencePair) {
    struct Case {
        int w, h;
        engine::Vector2 portrait, landscape;
    };
    // The shorter side is divided by the longer, so holding the device the other way changes
    // nothing. Below 0.51 the tall pair applies: 509/1000 = 0.509 gets it, 510/1000 = 0.51 does
    // not.
    const Case cases[] = {
        {1080, 2280, {1100, 2261}, {2261, 1100}},  // aspect 0.47
        {2280, 1080, {1100, 2261}, {2261, 1100}},  // the same device held the other way
        {1080, 1920, {1080, 1920}, {1920, 1080}},  // aspect 0.5625
        {510, 1000, {1080, 1920}, {1920, 1080}},   // 0.51 itself is the standard pair
        {509, 1000, {1100, 2261}, {2261, 1100}},  {0, 0, {1080, 1920}, {1920, 1080}},  // nothing recorded
    };
    for (const Case& c : cases) {
        BlackBoard::originalWidth = c.w;
        BlackBoard::originalHeight = c.h;
        canvas->canvasStartParaInit();
        EXPECT_EQ(canvas->sizePortlait, c.portrait) << c.w << "x" << c.h;
        EXPECT_EQ(canvas->sizeLandscape, c.landscape) << c.w << "x" << c.h;
    }
}

TEST_F(CanvasManegerTest, TurningSwitchesReferenceAndMatchInTheNextFrame) {
    BlackBoard::originalWidth = 1280;
    BlackBoard::originalHeight = 720;
    engine::Screen::SetSize(1280, 720);
    // The call applies the landscape reference at once; no frame is needed before the checks.
    canvas->canvasStartParaInit();
    EXPECT_EQ(scaler->referenceResolution, (engine::Vector2{1920, 1080}));
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    // Only the current screen changes, not the recorded size. The pair therefore stays and the
    // next frame takes its portrait half, while the match value goes from 0 (width) to 1 (height).
    engine::Screen::SetSize(720, 1280);
    engine.Step(1.0f / 60);
    EXPECT_EQ(scaler->referenceResolution, (engine::Vector2{1080, 1920}));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    // 720 pixels wide show 1080 units at the portrait reference matched on height.
    EXPECT_NEAR(scaler->ComputeScaleFactor(720, 1280), 1280.0f / 1920.0f, 1e-5);
}

TEST_F(CanvasManegerTest, BeforeTheScreenIsSetUpNothingIsScaled) {
    engine::Screen::SetSize(720, 1280);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(canvas->updateStart);
    EXPECT_EQ(scaler->uiScaleMode, engine::ScaleMode::ConstantPixelSize);
}

}  // namespace
