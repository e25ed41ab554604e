#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

TEST(CanvasScalerTest, ScaleFactorsForPortraitAndLandscapeScreens) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    struct Case {
        Vector2 reference;
        float match;
        ScreenMatchMode mode;
        float w, h;
        float scale;
    };
    const Case cases[] = {
        // Portrait reference matched on height, landscape matched on width.
        {{1080, 1920}, 1, ScreenMatchMode::MatchWidthOrHeight, 1080, 1920, 1.0f},
        {{1080, 1920}, 1, ScreenMatchMode::MatchWidthOrHeight, 720, 1280, 2.0f / 3.0f},
        {{1080, 1920}, 1, ScreenMatchMode::MatchWidthOrHeight, 1080, 2280, 2280.0f / 1920.0f},
        {{1920, 1080}, 0, ScreenMatchMode::MatchWidthOrHeight, 1280, 720, 2.0f / 3.0f},
        {{1920, 1080}, 0, ScreenMatchMode::MatchWidthOrHeight, 2280, 1080, 2280.0f / 1920.0f},
        // Halfway blends in log space: the geometric mean of 0.5 and 2.
        {{1000, 1000}, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 500, 2000, 1.0f},
        {{1000, 1000}, 0.25f, ScreenMatchMode::MatchWidthOrHeight, 500, 2000, std::exp2(-0.5f)},
        {{1080, 1920}, 0, ScreenMatchMode::Expand, 1920, 1080, 1080.0f / 1920.0f},
        {{1080, 1920}, 0, ScreenMatchMode::Shrink, 1920, 1080, 1920.0f / 1080.0f},
    };
    for (const Case& c : cases) {
        s.referenceResolution = c.reference;
        s.matchWidthOrHeight = c.match;
        s.screenMatchMode = c.mode;
        EXPECT_NEAR(s.ComputeScaleFactor(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h;
    }
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(10, 10), 1.5f);
}

class CanvasScalerCanvasTest : public test::UIFixture {};

TEST_F(CanvasScalerCanvasTest, CanvasFollowsTheScreenAndItsOrientation) {
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0;
    ScreenSize::Set(1280, 720);
    Step();
    auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(rt->rect().width, 1920.0f, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 1080.0f, 1e-3f);
    // Turned to portrait: a game script switches the reference and match, the next frame applies it.
    ScreenSize::Set(720, 1280);
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 1;
    Step();
    EXPECT_NEAR(rt->rect().width, 1080.0f, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 1920.0f, 1e-3f);
    // A box at the canvas's top-right corner sits at the screen's top-right pixel.
    RectTransform* box = Box("Corner", canvas, 0, 0, 108, 192);
    box->SetAnchors({1, 1}, {1, 1});
    box->SetPivot({1, 1});
    box->SetAnchoredPosition({0, 0});
    const auto c = box->GetWorldCorners();
    EXPECT_NEAR(c[2].x, 720.0f, 1e-3f);
    EXPECT_NEAR(c[2].y, 1280.0f, 1e-3f);
    EXPECT_NEAR(c[0].x, 720.0f - 72.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
