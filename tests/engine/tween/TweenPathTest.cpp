/*
 * Checks that TweenPath turns a fraction of its total length into a position, for straight and
 * Catmull-Rom paths and for input too small to form a path. Build must come before Evaluate, and
 * calling it again replaces the earlier points.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenPath.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TweenPathTest, LinearPathMovesAtConstantSpeedThroughCorners) {
    const Vector3 pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};
    TweenPath p;
    p.Build(pts, 3, PathType::Linear);
    EXPECT_FLOAT_EQ(p.Length(), 4.0f);
    struct Case {
        float f;
        Vector3 at;
    };
    // Fractions measure length, not points: 0.625 of 4 is 2.5, so 1 along the first leg and 1.5 up
    // the second. Values outside 0-1 stop at the ends.
    const Case cases[] = {{0.0f, {0, 0, 0}}, {0.125f, {0.5f, 0, 0}}, {0.25f, {1, 0, 0}}, {0.625f, {1, 1.5f, 0}},
                          {1.0f, {1, 3, 0}}, {-1.0f, {0, 0, 0}},     {7.0f, {1, 3, 0}}};
    for (const Case& c : cases) ExpectNear(p.Evaluate(c.f), c.at);
}

TEST(TweenPathTest, CatmullRomSamplesTenPerSegmentAndPassesThroughPoints) {
    const Vector3 pts[] = {{0, 0, 0}, {2, 1, 0}, {4, 0, 1}, {6, 2, 0}};
    TweenPath p;
    p.Build(pts, 4, PathType::CatmullRom);
    const auto& s = p.Samples();
    // Neighbouring segments share their joint, so three segments need one sample more than three
    // times the segment count.
    ASSERT_EQ(s.size(), 3u * TweenPath::SamplesPerSegment + 1);
    for (int i = 0; i < 4; ++i) ExpectNear(s[static_cast<size_t>(i) * TweenPath::SamplesPerSegment], pts[i]);
    // Constant speed: equal steps in fraction cover equal lengths of the polyline.
    const int n = 40;
    float walked = 0;
    Vector3 prev = p.Evaluate(0);
    for (int k = 1; k <= n; ++k) {
        const Vector3 cur = p.Evaluate(static_cast<float>(k) / n);
        const float step = glm::length(cur - prev);
        // A straight step between two positions cannot be longer than the path between them; steps
        // across bends come out shorter, hence the 99 % below.
        EXPECT_LE(step, p.Length() / n + 1e-4f);
        walked += step;
        prev = cur;
    }
    EXPECT_GT(walked, p.Length() * 0.99f);
    ExpectNear(p.Evaluate(1.0f), pts[3]);
}

TEST(TweenPathTest, DegeneratePathsDoNotFail) {
    TweenPath p;
    p.Build(nullptr, 0, PathType::CatmullRom);
    ExpectNear(p.Evaluate(0.5f), {0, 0, 0});
    const Vector3 one[] = {{1, 2, 3}};
    p.Build(one, 1, PathType::CatmullRom);
    ExpectNear(p.Evaluate(0.5f), {1, 2, 3});
    // Coincident points give a path of zero length, which must not turn into a division by zero.
    const Vector3 same[] = {{1, 1, 1}, {1, 1, 1}};
    p.Build(same, 2, PathType::CatmullRom);
    ExpectNear(p.Evaluate(0.5f), {1, 1, 1});
}
