/*
 * Builds the mini maps of the stage select from a comma-separated row and checks both ways of
 * showing them: stacked for choosing a tower, and as spokes of a wheel for choosing an area. SetUp
 * stores the same small floor for four areas, Build hands a row to the manager, and Steps lets the
 * movements finish before positions are read. StageSelectMiniMapInit has to run first, since
 * AreaSelectMiniMap and the turns act on the maps it made. The screen's shape picks the pose, so
 * the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Screen.h"
#include "game/stage/MiniMapManeger.h"
#include "game/stage/StageMakeManeger.h"
#include "tests/game/TestSupport.h"
#include "tests/game/stage/StageFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Two angles in degrees that name the same turn.
::testing::AssertionResult SameAngle(float a, float b) {
    // std::remainder brings the difference into -180 to 180, so -346 and 14, which lie 360 apart,
    // compare as equal. A plain subtraction would report a full turn as an error.
    const float d = std::remainder(a - b, 360.0f);
    if (std::fabs(d) < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d << " degrees";
}

struct MiniMapManegerSelectTest : gametest::EngineTest {
    MiniMapManeger* maps = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset(1280, 720);
        maps = engine.world().CreateGameObject("MiniMapManeger")->AddComponent<MiniMapManeger>();
        engine.Step(kFrame);
        // Every area of the tower "Spire" is a 3 x 2 room at (5, 3).
        stagetest::MapText floor;
        // Columns 5 to 7 and rows 3 to 4, six cells in all. The triangle counts and bounds
        // expected below follow from this shape.
        floor.Fill(5, 3, 3, 2, "f");
        for (const char* area : {"Area1", "Area2", "Area3", "Area4"})
            stagetest::AddText(StageMakeManeger::FloorMapPath("Spire", area), floor.Text());
    }
    void TearDown() override {
        // The size is set through static functions and would outlive a test that turned the
        // screen, so it is put back here too.
        engine::Screen::Reset(1280, 720);
        EngineTest::TearDown();
    }
    void Steps(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Step(kFrame);
    }
    engine::Transform* Holder(int i) const {
        return maps->AreaSelectMinimapCenterObj[static_cast<size_t>(i)]->transform();
    }
    engine::Transform* Wheel() const { return maps->AreaSelectMinimapCenterParentObj->transform(); }
    void Build(const std::string& row) {
        // Replaces the whole buffer, so index 0 in the next call is the row under test.
        maps->stageAreaNameBuffer = {row};
        maps->StageSelectMiniMapInit(0);
    }
};

struct RowCase {
    const char* row;
    int count;
};
// Prints the row in quotes, which keeps the empty row and a trailing comma visible in failure
// messages.
void PrintTo(const RowCase& c, std::ostream* os) { *os << '"' << c.row << '"'; }
struct MiniMapRowTest : MiniMapManegerSelectTest, ::testing::WithParamInterface<RowCase> {};

// One map per (area, chip size) pair, stacked and grown in one after another.
TEST_P(MiniMapRowTest, OneMapPerAreaStackedForTheTowerSelect) {
    Build(GetParam().row);
    const int count = GetParam().count;
    EXPECT_EQ(maps->AreaSelectMinimapCnt, count);
    EXPECT_EQ(maps->selectMiniMapFlag, 1);
    // Runs over all the holders, not just the first count, to show that the unused ones are
    // switched off.
    for (int i = 0; i < MiniMapManeger::kSelectMapCount; ++i)
        EXPECT_EQ(Holder(i)->gameObject()->activeSelf(), i < count) << i;
    // Short enough to catch the growth midway, when the first holder is ahead of the second; a
    // second later they are equal.
    Steps(0.1f);
    if (count > 1) {
        EXPECT_GT(Holder(0)->LocalScale().x, Holder(1)->LocalScale().x);  // the first grows first
    }
    Steps(1);
    for (int i = 0; i < count; ++i) {
        // Holders are 0.32 apart from -0.5 upwards: -0.5, -0.18 and 0.14 for three maps.
        EXPECT_FLOAT_EQ(Holder(i)->LocalPosition().y, 0.32f * static_cast<float>(i) - 0.5f) << i;
        EXPECT_FLOAT_EQ(Holder(i)->LocalScale().x, 1) << i;
        auto* r = maps->AreaSelectMinimapObj[static_cast<size_t>(i)]->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(r->mesh) << i;
        // Six cells with two triangles each.
        EXPECT_EQ(r->mesh->TriangleCount(), 12u) << i;
    }
    // Landscape: the tower-select pose.
    EXPECT_NEAR(Wheel()->Position().y, 0.85f, 1e-4f);
}
// The count comes from the area and chip size pairs, not from the third field: a row with 3 there
// and one pair gives one map. A trailing comma adds none, and a row without pairs or an empty row
// gives zero.
INSTANTIATE_TEST_SUITE_P(Rows, MiniMapRowTest,
                         ::testing::Values(RowCase{"尖塔,Spire,3,Area1,4,Area2,4,Area3,4", 3},
                                           RowCase{"尖塔,Spire,3,Area1,4,Area2,4,Area3,4,", 3},
                                           RowCase{"尖塔,Spire,3,Area1,4", 1}, RowCase{"尖塔,Spire,3", 0},
                                           RowCase{"", 0}));

// Columns 5..7 and rows 3..4 at chip size 2: shifted by (-(5 + 1 + 1) 2, (3 + 0 + 1) 2).
TEST_F(MiniMapManegerSelectTest, TheMapIsCentredOnItsHolder) {
    Build("尖塔,Spire,3,Area1,2");
    EXPECT_EQ(maps->leftX, 5);
    EXPECT_EQ(maps->rightX, 7);
    EXPECT_EQ(maps->leftY, 3);
    EXPECT_EQ(maps->rightY, 4);
    auto* r = maps->AreaSelectMinimapObj[0]->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r->mesh);
    // The shift in x is -14, so the left edge goes from 10 to -4 and the right edge from 16 to 2.
    // In y it is +8, so the top goes from -6 to 2 and the bottom from -10 to -2.
    EXPECT_FLOAT_EQ(r->mesh->bounds().min().x, (5 - 7) * 2.0f);
    EXPECT_FLOAT_EQ(r->mesh->bounds().max().x, (8 - 7) * 2.0f);
    EXPECT_FLOAT_EQ(r->mesh->bounds().max().y, (-3 + 4) * 2.0f);
    EXPECT_FLOAT_EQ(r->mesh->bounds().min().y, (-5 + 4) * 2.0f);
}

// The wheel: spokes at rolls 0, -120, -240; a turn sets the wheel's roll.
TEST_F(MiniMapManegerSelectTest, TheAreaSelectWheelTurnsToTheChosenArea) {
    Build("尖塔,Spire,3,Area1,4,Area2,4,Area3,4");
    Steps(1);
    maps->AreaSelectMiniMap();
    EXPECT_EQ(maps->selectMiniMapFlag, 2);
    // Checked before a frame has run: the wheel takes its resting roll of 14 within the call,
    // while the holders get a second to reach their spokes.
    EXPECT_TRUE(SameAngle(Wheel()->LocalEulerAngles().z, 14));
    Steps(1);
    for (int i = 0; i < 3; ++i) {
        // The stack's spacing is gone here; the spokes share one centre and differ in roll alone.
        EXPECT_NEAR(Holder(i)->LocalPosition().y, 0, 1e-5f) << i;
        EXPECT_TRUE(SameAngle(Holder(i)->LocalEulerAngles().z, -120.0f * static_cast<float>(i))) << i;
    }
    struct {
        float value;
        float roll;
    } turns[] = {{1, 14 - 360}, {0, 14 - 120}, {0.5f, 14 - 240 * 0.5f - 120}};
    // For three areas the roll is 14 - 120 - 240 * value. Value 0 gives -106, 0.5 gives -226, and
    // 1 gives -346, which is the resting roll of 14 again. The order 1, 0, 0.5 shows that the
    // result does not depend on the previous turn.
    for (const auto& t : turns) {
        maps->AreaSelectMiniMapTurn(t.value);
        EXPECT_FLOAT_EQ(maps->SelectAreaValue, t.value);
        EXPECT_TRUE(SameAngle(Wheel()->LocalEulerAngles().z, t.roll)) << t.value;
    }
}

TEST_F(MiniMapManegerSelectTest, FourAreasAtHalfTurnStandAtMinus211) {
    Build("尖塔,Spire,3,Area1,4,Area2,4,Area3,4,Area4,4");
    maps->AreaSelectMiniMap();
    Steps(1);
    maps->AreaSelectMiniMapTurn(0.5f);
    // With n areas a spoke covers 360 / n, and the roll is 14 less one spoke less value times the
    // remaining turn. Four areas at 0.5 give 14 - 90 - 135 = -211.
    EXPECT_TRUE(SameAngle(Wheel()->LocalEulerAngles().z, -211));
}

TEST_F(MiniMapManegerSelectTest, WithNoAreaTheWheelDoesNotTurn) {
    Build("尖塔,Spire,3");
    maps->AreaSelectMiniMap();
    Steps(1);
    maps->AreaSelectMiniMapTurn(0.5f);
    // The value 0.5 is not even stored, and the wheel keeps its resting roll.
    EXPECT_FLOAT_EQ(maps->SelectAreaValue, 0);
    EXPECT_TRUE(SameAngle(Wheel()->LocalEulerAngles().z, 14));
}

// A turned screen re-poses the presentation shown; the wheel keeps its turn.
TEST_F(MiniMapManegerSelectTest, ATurnedScreenReposesTheShownPresentation) {
    Build("尖塔,Spire,3,Area1,4,Area2,4");
    Steps(1);
    engine::Screen::SetSize(720, 1280);
    // Called after the size is set, because the pose it chooses depends on the new shape: 720 by
    // 1280 is portrait. The step that follows gives the move time to end.
    maps->SelectMiniMapVHChenge();
    Steps(1);
    EXPECT_NEAR(Wheel()->Position().x, 0.178f, 1e-4f);
    EXPECT_TRUE(SameAngle(Wheel()->EulerAngles().z, 3.6f));

    maps->AreaSelectMiniMap();
    Steps(1);
    maps->AreaSelectMiniMapTurn(0.25f);
    engine::Screen::SetSize(1280, 720);
    maps->SelectMiniMapVHChenge();
    Steps(1);
    EXPECT_NEAR(Wheel()->Position().y, 0.85f, 1e-4f);
    // Two areas at 0.25 give 14 - 45 - 180 = -211. The turn was made in portrait and must survive
    // the change to landscape.
    EXPECT_TRUE(SameAngle(Wheel()->LocalEulerAngles().z, 14 - 180 * 0.25f - 180));
}

TEST_F(MiniMapManegerSelectTest, HoldersShrinkAndGrowBack) {
    Build("尖塔,Spire,3,Area1,4,Area2,4");
    Steps(1);
    maps->BackStageSelectMiniMapScaleOut();
    Steps(0.3f);
    // Shrinking ends at 0.01, not at zero, and 18 frames are enough in either direction.
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(Holder(i)->LocalScale().x, 0.01f, 1e-5f) << i;
    maps->BackStageSelectMiniMapScaleIn();
    Steps(0.3f);
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(Holder(i)->LocalScale().x, 1) << i;
}

}  // namespace
