#include "game/enemy/NavigationGridManeger.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace {

class NavigationGridManegerTest : public ::testing::Test {
protected:
    // The 24 by 18 room centred at (100, 0, -40).
    void Room(int stress) {
        grid->roomSizeX = 24;
        grid->roomSizeY = 18;
        grid->roomCenterPosition = {100, 0, -40};
        grid->pStressSize = stress;
        grid->NavigationGridInit();
    }

    engine::Engine engine;
    NavigationGridManeger* grid =
        engine.world().CreateGameObject("NavigationGridManeger")->AddComponent<NavigationGridManeger>();
};

TEST_F(NavigationGridManegerTest, RoomOriginAndCells) {
    Room(6);
    EXPECT_FLOAT_EQ(grid->originX, 88);
    EXPECT_FLOAT_EQ(grid->originY, -31);
    EXPECT_EQ(grid->WorldPosToRoomScalePos(88.2f, -31.9f), (engine::Vector2{0, 0}));
    EXPECT_EQ(grid->WorldPosToRoomScalePos(111.9f, -48.5f), (engine::Vector2{23, 17}));
}

TEST_F(NavigationGridManegerTest, WallStressBand) {
    Room(6);
    const struct {
        int x, y;
        float stress;
    } cases[] = {{5, 9, 20},    {6, 9, 0},    {0, 9, 120}, {23, 9, 120},
                 {12, 17, 120}, {12, 0, 120}, {0, 0, 240}, {1, 0, 220}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(grid->StressAt(c.x, c.y), c.stress) << c.x << "," << c.y;
    Room(0);
    EXPECT_FLOAT_EQ(grid->StressAt(0, 0), 0);
    EXPECT_FLOAT_EQ(grid->StressAt(23, 17), 0);
}

TEST_F(NavigationGridManegerTest, EnemiesMarkTheirCell) {
    Room(6);
    grid->EnemyPositionWrte({100.5f, 0, -40.5f}, {100.5f, 0, -40.5f});
    EXPECT_EQ(grid->NaviGridBufferGet(12, 9), NavigationGridManeger::kBlocked);
    grid->EnemyPositionWrte({100.5f, 0, -40.5f}, {101.5f, 0, -40.5f});
    EXPECT_EQ(grid->NaviGridBufferGet(12, 9), 0);
    EXPECT_EQ(grid->NaviGridBufferGet(13, 9), NavigationGridManeger::kBlocked);
    grid->EnemyPositionWrte({101.5f, 0, -40.5f});
    EXPECT_EQ(grid->NaviGridBufferGet(13, 9), 0);
    // A point outside the grid changes nothing and reads as free.
    grid->EnemyPositionWrte({-500, 0, 500}, {500, 0, -500});
    EXPECT_EQ(grid->NaviGridBufferGet(-1, 200), 0);
}

TEST_F(NavigationGridManegerTest, ObstacleFootprintOfItsRoomOnly) {
    grid->roomSizeX = 40;
    grid->roomSizeY = 40;
    grid->roomCenterPosition = {20, 0, -10};  // origin (0, 10)
    grid->NavigationGridInit();
    engine::GameObject* rock = engine.world().CreateGameObject("Rock");
    rock->transform()->SetPosition({10, 0, -20});
    engine::GameObject* other = engine.world().CreateGameObject("Other");
    other->transform()->SetPosition({30, 0, 0});
    grid->ObstacleBufferDataSet(3, rock, {3, 2});
    grid->ObstacleBufferDataSet(4, other, {2, 2});
    grid->ObstacleSizeSet(3);
    int stamped = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            if (grid->NaviGridBufferGet(x, y) != 0) {
                ++stamped;
                EXPECT_TRUE(x >= 8 && x <= 10 && y >= 29 && y <= 30) << x << "," << y;
            }
    EXPECT_EQ(stamped, 6);
    grid->ObstacleListClear();
    EXPECT_TRUE(grid->ObstacleBufferWork().empty());
    // The next room preparation clears the footprints.
    grid->NavigationGridInit();
    EXPECT_EQ(grid->NaviGridBufferGet(9, 29), 0);
}

}  // namespace
