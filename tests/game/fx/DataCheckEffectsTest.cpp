/*
 * Runs the effect and sound checker twice, over the shipped assets and over a handful of broken
 * ones held in memory. The first run turns each reported problem into a failure with its own text;
 * the second asks the report whether it holds given pieces of text. The template cache outlives a
 * single test, so the in-memory fixture empties it on both sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "tests/game/TestSupport.h"
#include "tools/datacheck/CheckEffects.h"

namespace {

using Kind = engine::Resources::Kind;

TEST(DataCheckEffects, TheShippedEffectsAndSoundsAreClean) {
    datacheck::Report report;
    datacheck::effects::CheckEffects(report);
    for (const datacheck::Problem& p : report.Problems()) ADD_FAILURE() << p.text;
}

class DataCheckEffectsMemory : public gametest::MemoryResourcesTest {
protected:
    // Templates loaded from the assets by other tests must not answer for these.
    void SetUp() override {
        gametest::MemoryResourcesTest::SetUp();
        engine::Template::ClearCache();
    }
    void TearDown() override {
        // Mirrors SetUp in reverse: the templates of this test leave the cache while the memory
        // resources still stand, and the base goes last.
        engine::Template::ClearCache();
        gametest::MemoryResourcesTest::TearDown();
    }
    static void PutTemplate(const std::string& path, const std::string& json) {
        engine::Resources::Get().AddMemory(path, Kind::Template, json);
    }
};

TEST_F(DataCheckEffectsMemory, BadTemplatesAndSoundsAreReportedWithTheirPaths) {
    PutTemplate("Prefab/Effect/slash",
                R"({"name": "slash", "components": [{"type": "ParticleSystem", "startSpeeed": 3}]})");
    PutTemplate("Prefab/Effect/Spark", R"({"name": "Spark", "components": [{"type": "ParticleSystem"}]})");
    // Cut off inside the children array, so reading the JSON fails before any field can be looked
    // at.
    PutTemplate("Prefab/Effect/HitEffect1Flash", R"({"name": "HitEffect1Flash", "children": [)");
    PutTemplate("Prefab/Effect/ExpStar", R"({"name": "NotExpStar", "components": [{"type": "ParticleSystem",
                "bursts": [[0, 1]]}]})");
    engine::Resources::Get().AddMemory("SE/walk01", Kind::Audio, "RIFF\x04\0\0\0WAVE");
    engine::Resources::Get().AddMemory("SE/walk02", Kind::Audio, "");
    datacheck::Report report;
    datacheck::effects::CheckEffects(report);
    EXPECT_TRUE(report.Has("Prefab/Effect/slash.json: ")) << "the field that does not exist";
    EXPECT_TRUE(report.Has("startSpeeed"));
    EXPECT_TRUE(report.Has("Prefab/Effect/Spark.json: the first particle system has no burst"));
    EXPECT_TRUE(report.Has("Prefab/Effect/HitEffect1Flash.json"));
    // Nothing above adds HolySparkle, the sword-gesture1 sound or the enemyHP picture: these
    // expectations rest on their absence. The missing sound is worded as a warning, the others are
    // not.
    EXPECT_TRUE(report.Has("Prefab/Effect/HolySparkle.json: the template is missing"));
    EXPECT_TRUE(report.Has("the game requests the effect \"ExpStar\""));
    EXPECT_TRUE(report.Has("SE/walk01: not a readable WAV or Ogg sound"));
    EXPECT_TRUE(report.Has("SE/walk02: the file is empty"));
    EXPECT_TRUE(report.Has("SE/sword-gesture1: warning: no sound file"));
    EXPECT_TRUE(report.Has("Sprite/enemyHP.png: the picture is missing"));
    EXPECT_GT(report.ErrorCount(), 0u);
}

}  // namespace
