// Thirty enemies of the shipped kinds, with their shipped action tables, in a
// walled room with two obstacles while the heroine moves about: over many seeds
// no enemy leaves the room, stands inside a wall or an obstacle, or reaches a
// position that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace {

using enemytest::EnemyRoom;

// The room is built from these sizes and the limits checked later are derived from them, so the
// two cannot drift apart.
constexpr float kWidth = 24;
constexpr float kDepth = 20;

struct EnemyRoomSeeds : EnemyRoom, ::testing::WithParamInterface<int> {
    void SetUp() override {
        EnemyRoom::SetUp();
        // The base set-up has to run first. What it placed in memory is then dropped, so that the
        // names resolve to the shipped files under the root set below.
        engine::Resources::Get().ClearMemory();  // the shipped templates and tables
        engine::Template::ClearCache();
        // The root is shared by the whole process, so the old one is kept and put back at
        // tear-down.
        oldRoot = engine::Resources::Get().Root();
        engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);
        engine::Log::SetRequested(false);  // thirty enemies' commands are not the point here
    }
    void TearDown() override {
        engine::Resources::Get().SetRoot(oldRoot);
        EnemyRoom::TearDown();
    }
    std::filesystem::path oldRoot;
};

// Height is ignored, and the box is 0.05 smaller on each side so that touching a face is not
// counted as inside. For a width of 4, x must be within 1.95 of the centre.
bool InsideBox(engine::Vector3 p, engine::Vector3 centre, float sx, float sz) {
    return std::fabs(p.x - centre.x) < sx / 2 - 0.05f && std::fabs(p.z - centre.z) < sz / 2 - 0.05f;
}

TEST_P(EnemyRoomSeeds, NoEnemyLeavesTheRoomOrStandsInAWall) {
    // All draws below follow from the seed, so a failing parameter can be run again with the same
    // course.
    engine::Random::Seed(static_cast<uint64_t>(GetParam()));
    Room(kWidth, kDepth);
    const engine::Vector3 rock{-5, 0, 3}, pillar{6, 0, -3};
    Obstacle(rock, 4, 2);
    Obstacle(pillar, 2, 2);
    hub->EnemyActionDataLoad();
    hub->WaveEnemyObjectSet(
        "SkeletonNormalAi,GoblinAi,GazerAi,RockGiantAi,Lich_ChaosAi,Ghost_WeakAi,VehimorseAi,GargoyleAi,"
        "IceMagicianAi,Gazer_DarkAi,UR_SkeletonNormalAi,Gazer_RedAi");
    heroine->transform()->SetPosition({0, 0, 0});
    // Thirty places in the room, none above an obstacle (an enemy lands only on the ground).
    int spawned = 0;
    while (spawned < 30) {
        const engine::Vector3 p{engine::Random::Range(-9.5f, 9.5f), 4, engine::Random::Range(-7.5f, 7.5f)};
        // The obstacles are tested 2 units larger in each direction, which leaves about 1 unit of
        // clearance per side. Places within 2 units of the heroine are refused too, and a refused
        // place does not count towards the thirty.
        if (InsideBox(p, rock, 6, 4) || InsideBox(p, pillar, 4, 4) ||
            engine::math::Magnitude(p - engine::Vector3{0, 4, 0}) < 2)
            continue;
        hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine," + std::to_string(p.x) + ",4," + std::to_string(p.z) +
                                   ",0,1," + std::to_string(engine::Random::Range(0, 12)) + "," +
                                   std::to_string(engine::Random::Range(0, 12)));
        ++spawned;
    }
    ASSERT_EQ(hub->appearEnemyCnt, 30);
    // The walls' inner faces.
    const float hx = kWidth / 2 - kWall, hz = kDepth / 2 - kWall;
    engine::Vector3 goal{0, 0, 0};
    int landed = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (frame % 120 == 0)
            goal = {engine::Random::Range(-hx + 1, hx - 1), 0, engine::Random::Range(-hz + 1, hz - 1)};
        const engine::Vector3 at = heroine->transform()->Position();
        // She moves at 3 units a second, and the smaller of that step and the distance left keeps
        // her from overshooting the goal.
        heroine->transform()->SetPosition(at +
                                          engine::math::Normalize(goal - at) *
                                              std::fmin(3.0f * enemytest::kFrame, engine::math::Distance(goal, at)));
        Step();
        // Every tenth frame is checked, starting with frame 9. The last of the 1200 frames, 1199,
        // is among them, so the landed count left after the loop describes the end of the run.
        if (frame % 10 != 9) continue;
        landed = 0;
        for (engine::Transform* t : room->transform()->Children()) {
            const EnemyMainAi* e = t->gameObject()->GetComponent<EnemyMainAi>();
            if (!e || !e->isLife) continue;
            const engine::Vector3 p = t->Position();
            // This has to come before the box checks: comparisons with a NaN are false, so
            // InsideBox would report such a position as outside.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << t->gameObject()->name();
            ASSERT_LE(std::fabs(p.x), hx) << t->gameObject()->name() << " frame " << frame;
            ASSERT_LE(std::fabs(p.z), hz) << t->gameObject()->name() << " frame " << frame;
            ASSERT_FALSE(InsideBox(p, rock, 4, 2)) << t->gameObject()->name() << " frame " << frame << " type "
                                                   << e->actionType << " at " << p.x << "," << p.z;
            ASSERT_FALSE(InsideBox(p, pillar, 2, 2)) << t->gameObject()->name() << " frame " << frame << " type "
                                                     << e->actionType << " at " << p.x << "," << p.z;
            landed += e->actionType != EnemyMainAi::kFalling;
        }
    }
    // Dead enemies are skipped in the count, so equality also means that all thirty are still
    // alive.
    EXPECT_EQ(landed, spawned) << "every enemy landed and acts";
}

// The end of the range is excluded, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, EnemyRoomSeeds, ::testing::Range(1, 9));

}  // namespace
