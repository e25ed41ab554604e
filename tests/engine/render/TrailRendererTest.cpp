/*
 * Drives one TrailRenderer through steps of 1/60 s and checks which points it holds. Each phase
 * sets the position or a flag, steps the engine and then reads the trail. The phases share the
 * trail, so each starts from the points the one before it left.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

TEST(TrailRendererTest, PointsFollowTheMoveAndFadeOut) {
    Engine engine;
    auto* trail = engine.world().CreateGameObject("Blade")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    trail->startWidth = 1;
    trail->endWidth = 0;
    Transform* t = trail->transform();
    engine.Step(1.0f / 60);
    EXPECT_EQ(trail->positionCount(), 1);

    // Small moves only drag the head; a point is laid every 0.5 units.
    for (int i = 1; i <= 10; ++i) {
        t->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        engine.Step(1.0f / 60);
    }
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_NEAR(trail->GetPosition(1).x, 0.5f, 1e-5f);
    EXPECT_NEAR(trail->GetPosition(2).x, 1.0f, 1e-5f);
    EXPECT_EQ(trail->WidthAt(2), 1.0f);
    // Ten steps are about 0.167 s of the 0.5 s lifetime, so a linear fade from 1 to 0 leaves the
    // oldest point near 0.67, just over this bound.
    EXPECT_GT(trail->WidthAt(0), 0.6f);
    EXPECT_LT(trail->WidthAt(0), trail->WidthAt(1));

    t->SetPosition({1.2f, 0, 0});
    engine.Step(1.0f / 60);
    // 1.2 lies 0.2 past the point at 1.0, too near for a laid point, so the fourth one is the
    // head.
    ASSERT_EQ(trail->positionCount(), 4);
    EXPECT_NEAR(trail->GetPosition(3).x, 1.2f, 1e-5f) << "the head is where the object is";

    // Standing still, every laid point ages out; only the current place stays.
    for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(trail->positionCount(), 1);

    trail->emitting = false;
    t->SetPosition({5, 0, 0});
    for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    engine.Step(1.0f / 60);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace engine
