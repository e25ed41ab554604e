/*
 * Checks the easing functions by sampling Easing::Evaluate: exact end points and clamping, absence
 * of jumps, and known values in between. Two of the tests loop over the enum by number up to
 * Easing::Count, so a newly added ease is covered without being listed here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

using namespace engine;

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < Easing::Count; ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Out of range progress is clamped, never extrapolated.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 2.0f), 1.0f);
    }
}

TEST(EasingTest, CurvesAreContinuousAndInOutMeetInTheMiddle) {
    for (int i = 0; i < Easing::Count; ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Easing::Name(e)));
        // No jumps: neighbouring samples stay close (the steepest curves rise ~0.02 per step).
        float prev = Easing::Evaluate(e, 0.0f);
        for (int k = 1; k <= 1000; ++k) {
            const float v = Easing::Evaluate(e, k / 1000.0f);
            // A limit of 0.05 per 0.001 step allows a slope of 50, well above the steepest curve
            // yet small enough to catch a break between two pieces.
            ASSERT_LT(std::fabs(v - prev), 0.05f) << "at " << k / 1000.0f;
            prev = v;
        }
        // Matching on the name prefix picks out the symmetric curves, whose halves must join at
        // (0.5, 0.5).
        if (Easing::Name(e).substr(0, 5) == "InOut") { EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f); }
    }
}

TEST(EasingTest, KnownMidpointsAndOvershoot) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Follows from the formulas: InCubic gives 0.5^3 = 0.125 and OutCubic 1 - 0.125. OutBounce
    // first touches 1 at 1 / 2.75, where its first arc ends.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease);
    // Back curves swing past their ends by about 10 %.
    float maxOut = 0, minIn = 0;
    for (int k = 0; k <= 100; ++k) {
        maxOut = std::max(maxOut, Easing::Evaluate(Ease::OutBack, k / 100.0f));
        minIn = std::min(minIn, Easing::Evaluate(Ease::InBack, k / 100.0f));
    }
    EXPECT_NEAR(maxOut, 1.1f, 0.01f);
    EXPECT_NEAR(minIn, -0.1f, 0.01f);
}
