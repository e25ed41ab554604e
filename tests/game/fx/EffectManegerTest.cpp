#include "game/fx/EffectManeger.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace {

TEST(EffectManegerTest, RingIsDrainedOncePerRunningFrame) {
    engine::Engine engine;
    auto* fx = engine.world().CreateGameObject("EffectManeger")->AddComponent<EffectManeger>();
    engine::GameObject* spark = engine.world().CreateGameObject("Spark(Clone)");
    fx->EffectObjectEntry(spark);
    EXPECT_EQ(fx->EffectObjectNumberGet("Spark"), 0);
    EXPECT_EQ(fx->EffectObjectNumberGet("Unknown"), -1);
    engine.Step(1.0f / 60);

    engine::Time::SetTimeScale(0);
    fx->EffectObjectQueSet("Spark", {1, 2, 3});
    fx->EffectObjectQueSet("Unknown", {9, 9, 9});  // skipped, the drain goes on
    fx->EffectObjectQueSet("Spark", {4, 5, 6});
    engine.Step(1.0f / 60);
    EXPECT_EQ(fx->cnt, 0);  // paused: the requests wait
    engine::Time::SetTimeScale(1);
    engine.Step(1.0f / 60);
    EXPECT_EQ(fx->cnt, fx->effectObjectQueIndex);
    EXPECT_EQ(spark->transform()->Position(), (engine::Vector3{4, 5, 6}));
    fx->EffectObjectSetNow("Spark", 7, 8, 9);
    EXPECT_EQ(spark->transform()->Position(), (engine::Vector3{7, 8, 9}));
}

}  // namespace
