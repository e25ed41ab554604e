#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

// The fit is remembered between frames; each row changes one thing it depends on
// after the previous fit, and the next frame must show it.
TEST_F(CanvasScalerCanvasTest, EveryChangeAfterAFitIsAppliedNextFrame) {
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1000, 800};
    Step();
    Canvas* c = canvas->GetComponent<Canvas>();
    auto* rt = RectTransform::Of(canvas->transform());
    ASSERT_FLOAT_EQ(c->ScaleFactor(), 1.0f);
    CanvasScaler* second = nullptr;
    struct Row {
        const char* change;
        std::function<void()> apply;
        float factor;
        int width;  // screen pixels
    };
    const Row rows[] = {
        {"screen resized", [] { ScreenSize::Set(2000, 1600); }, 2.0f, 2000},
        {"reference changed",
         [&] {
             scaler->referenceResolution = {500, 400};
         },
         4.0f, 2000},
        {"match changed",
         [&] {
             scaler->referenceResolution = {500, 800};
             scaler->matchWidthOrHeight = 1;
         },
         2.0f, 2000},
        {"match mode changed", [&] { scaler->screenMatchMode = ScreenMatchMode::Expand; }, 2.0f, 2000},
        {"shrink", [&] { scaler->screenMatchMode = ScreenMatchMode::Shrink; }, 4.0f, 2000},
        {"constant size",
         [&] {
             scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
             scaler->scaleFactor = 1.5f;
         },
         1.5f, 2000},
        {"constant factor changed", [&] { scaler->scaleFactor = 3; }, 3.0f, 2000},
        {"scaler disabled",
         [&] {
             scaler->SetEnabled(false);
             scaler->scaleFactor = 2;
         },
         3.0f, 2000},
        {"screen resized, scaler off", [] { ScreenSize::Set(1200, 900); }, 3.0f, 1200},
        {"scaler enabled", [&] { scaler->SetEnabled(true); }, 2.0f, 1200},
        // Destroyed at the end of the frame: it scales that frame, then nothing does.
        {"scaler destroyed",
         [&] {
             scaler->scaleFactor = 5;
             engine.world().Destroy(scaler);
         },
         5.0f, 1200},
        {"screen resized, no scaler", [] { ScreenSize::Set(1000, 800); }, 5.0f, 1000},
        {"another scaler added",
         [&] {
             second = canvas->AddComponent<CanvasScaler>();
             second->scaleFactor = 0.5f;
         },
         0.5f, 1000},
        {"its factor changed", [&] { second->scaleFactor = 0.25f; }, 0.25f, 1000},
    };
    for (const Row& r : rows) {
        r.apply();
        Step();
        EXPECT_FLOAT_EQ(c->ScaleFactor(), r.factor) << r.change;
        EXPECT_FLOAT_EQ(rt->rect().width, static_cast<float>(r.width) / r.factor) << r.change;
        EXPECT_FLOAT_EQ(rt->LocalScale().x, r.factor) << r.change;
    }
}

// GetComponent answers the first live one: a scaler or canvas behind the first
// takes over when the first is destroyed.
TEST_F(CanvasScalerCanvasTest, TheNextScalerOrCanvasOnTheObjectTakesOver) {
    auto* first = canvas->AddComponent<CanvasScaler>();
    auto* next = canvas->AddComponent<CanvasScaler>();
    first->scaleFactor = 2;
    next->scaleFactor = 4;
    Step();
    Canvas* c = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 2.0f);
    engine.world().Destroy(first);
    Step(2);
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 4.0f);

    // Two canvases on one object, the first switched off: the scaler still scales
    // the first, until it is destroyed and the second is the object's first.
    GameObject* o = engine.world().CreateGameObject("Twin");
    auto* a = o->AddComponent<Canvas>();
    auto* b = o->AddComponent<Canvas>();
    o->AddComponent<CanvasScaler>()->scaleFactor = 3;
    a->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(a->ScaleFactor(), 3.0f);
    EXPECT_FLOAT_EQ(b->ScaleFactor(), 1.0f);
    engine.world().Destroy(a);
    Step(2);
    EXPECT_FLOAT_EQ(b->ScaleFactor(), 3.0f);
}

}  // namespace
}  // namespace engine
