// The room grid: cells, stress band, occupancy, obstacle footprints, target
// clipping and the route finder, on rooms drawn as text ('#' an obstacle
// footprint cell, 'e' a cell an enemy stands on, '.' free).
#include "game/enemy/NavigationGridManeger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

using Cell = NavigationGridManeger::Cell;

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

    // A room of the text's size with its origin at (0, 0): cell (x, y) is the
    // world square from (x, -y) to (x + 1, -y - 1).
    void AsciiRoom(const std::vector<std::string>& rows, int stress = 6) {
        grid->roomSizeX = static_cast<float>(rows.empty() ? 0 : rows[0].size());
        grid->roomSizeY = static_cast<float>(rows.size());
        grid->roomCenterPosition = {grid->roomSizeX * 0.5f, 0, -grid->roomSizeY * 0.5f};
        grid->pStressSize = stress;
        grid->ObstacleListClear();
        grid->NavigationGridInit();
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                if (rows[y][x] == '#') {
                    engine::GameObject* block = engine.world().CreateGameObject("Block");
                    block->transform()->SetPosition(Centre(x, y));
                    grid->ObstacleBufferDataSet(1, block, {1, 1});
                } else if (rows[y][x] == 'e') {
                    grid->EnemyPositionWrte(Centre(x, y), Centre(x, y));
                }
            }
        grid->ObstacleSizeSet(1);
    }
    // An empty room w x h with footprints on the given cell rectangles.
    static std::vector<std::string> Rows(int w, int h) { return std::vector<std::string>(h, std::string(w, '.')); }
    static void Block(std::vector<std::string>& rows, int x0, int x1, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) rows[y][x] = '#';
    }
    static engine::Vector3 Centre(int x, int y) {
        return {static_cast<float>(x) + 0.5f, 0, -static_cast<float>(y) - 0.5f};
    }
    std::vector<Cell> Route(Cell from, Cell to) {
        std::vector<Cell> cells;
        for (const engine::Vector3& p : grid->NavigationGridRouteGet(Centre(from.x, from.y), Centre(to.x, to.y))) {
            EXPECT_EQ(p.y, 0);
            int x = 0, y = 0;
            grid->CellOf(p, x, y);
            EXPECT_EQ(grid->CellWayPoint(x, y), p);
            cells.push_back({x, y});
        }
        return cells;
    }

    engine::Engine engine;
    NavigationGridManeger* grid =
        engine.world().CreateGameObject("NavigationGridManeger")->AddComponent<NavigationGridManeger>();
};

std::string Show(const std::vector<Cell>& cells) {
    std::string s;
    for (const Cell& c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

TEST_F(NavigationGridManegerTest, RoomOriginAndCells) {
    Room(6);
    EXPECT_FLOAT_EQ(grid->originX, 88);
    EXPECT_FLOAT_EQ(grid->originY, -31);
    EXPECT_EQ(grid->WorldPosToRoomScalePos(88.2f, -31.9f), (engine::Vector2{0, 0}));
    EXPECT_EQ(grid->WorldPosToRoomScalePos(111.9f, -48.5f), (engine::Vector2{23, 17}));
    EXPECT_EQ(grid->CellWayPoint(23, 17), (engine::Vector3{111.5f, 0, -48.5f}));
}

TEST_F(NavigationGridManegerTest, WallStressBand) {
    Room(6);
    const struct {
        int x, y;
        float stress;
    } cases[] = {{5, 9, 20},    {6, 9, 0},    {0, 9, 120}, {23, 9, 120},
                 {12, 17, 120}, {12, 0, 120}, {0, 0, 240}, {1, 0, 220}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(grid->StressAt(c.x, c.y), c.stress) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(grid->GetStressGridParameter(88.5f, -40), 120);
    Room(0);
    EXPECT_FLOAT_EQ(grid->StressAt(0, 0), 0);
    EXPECT_FLOAT_EQ(grid->StressAt(23, 17), 0);
}

TEST_F(NavigationGridManegerTest, WallBandOfANarrowRoomStaysInsideIt) {
    // A 4 by 3 room with a band of 6: every cell is near two walls; the bands
    // overlap and nothing is written past the room's cells.
    grid->roomSizeX = 40;
    grid->roomSizeY = 40;
    grid->roomCenterPosition = {20, 0, -20};
    grid->pStressSize = 0;
    grid->NavigationGridInit();
    grid->roomSizeX = 4;
    grid->roomSizeY = 3;
    grid->roomCenterPosition = {2, 0, -1.5f};
    grid->pStressSize = 6;
    grid->NavigationGridInit();
    // Rows (later writes win): y 0 and 2 end at 80 (i = 2), y 1 at 100. Columns
    // add: every column gets two bands, 120 + 60 or 100 + 80.
    const float expected[3][4] = {{260, 260, 260, 260}, {280, 280, 280, 280}, {260, 260, 260, 260}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(grid->StressAt(x, y), expected[y][x]) << x << "," << y;
    for (int x = 4; x < 40; ++x)
        for (int y = 0; y < 40; ++y) ASSERT_FLOAT_EQ(grid->StressAt(x, y), 0) << x << "," << y;
    for (int y = 3; y < 40; ++y) ASSERT_FLOAT_EQ(grid->StressAt(0, y), 0) << y;
}

TEST_F(NavigationGridManegerTest, RoomsLargerThanTheGridAndHugeBandsAreBounded) {
    // A stage file may ask for any band width and any chip size: the set-up
    // walks at most the grid's own cells and converts nothing out of range.
    const struct {
        float size;
        int stress;
    } cases[] = {{24, 2000000000},   {1e30f, 6}, {std::numeric_limits<float>::infinity(), 6},
                 {std::nanf(""), 6}, {-50, 6},   {150, 3}};
    for (const auto& c : cases) {
        grid->roomSizeX = c.size;
        grid->roomSizeY = c.size;
        grid->roomCenterPosition = {0, 0, 0};
        grid->pStressSize = c.stress;
        grid->NavigationGridInit();
        grid->EnemyPositionWrte({1e30f, 0, -1e30f}, {std::nanf(""), 0, 1e38f});
        EXPECT_EQ(grid->NavigationGridRouteGet({0, 0, 0}, {1e30f, 0, 1e30f}).size() >= 2, true) << c.size;
    }
    // The 150-unit room: its near walls are banded, its far walls lie past the grid.
    EXPECT_FLOAT_EQ(grid->StressAt(0, 50), 60);
    EXPECT_FLOAT_EQ(grid->StressAt(99, 50), 0);
    // The huge band in a 24-unit room: every row is at most 23 cells from a wall.
    grid->roomSizeX = 24;
    grid->roomSizeY = 24;
    grid->roomCenterPosition = {12, 0, -12};
    grid->pStressSize = 2000000000;
    grid->NavigationGridInit();
    // The corner: the last row write (i = 23, from the far wall), then both columns.
    const int p = 2000000000;
    float corner = 20.0f * static_cast<float>(p - 23);
    corner += 20.0f * static_cast<float>(p);
    corner += 20.0f * static_cast<float>(p - 23);
    EXPECT_FLOAT_EQ(grid->StressAt(0, 0), corner);
}

TEST_F(NavigationGridManegerTest, EnemiesMarkTheirCell) {
    Room(6);
    grid->EnemyPositionWrte({100.5f, 0, -40.5f}, {100.5f, 0, -40.5f});
    EXPECT_EQ(grid->NaviGridBufferGet(12, 9), NavigationGridManeger::kBlocked);
    grid->EnemyPositionWrte({100.5f, 0, -40.5f}, {101.5f, 0, -40.5f});
    EXPECT_EQ(grid->NaviGridBufferGet(12, 9), 0);
    EXPECT_EQ(grid->NaviGridBufferGet(13, 9), NavigationGridManeger::kBlocked);
    // Two enemies on one cell: the one that leaves clears it.
    grid->EnemyPositionWrte({101.5f, 0, -40.5f}, {101.5f, 0, -40.5f});
    grid->EnemyPositionWrte({101.5f, 0, -40.5f}, {102.5f, 0, -40.5f});
    EXPECT_EQ(grid->NaviGridBufferGet(13, 9), 0);
    grid->EnemyPositionWrte({102.5f, 0, -40.5f});
    EXPECT_EQ(grid->NaviGridBufferGet(14, 9), 0);
    // A point outside the grid changes nothing and reads as free.
    grid->EnemyPositionWrte({-500, 0, 500}, {500, 0, -500});
    EXPECT_EQ(grid->NaviGridBufferGet(-1, 200), 0);
    // The border counts as wall for the outline searches only.
    EXPECT_EQ(grid->NavigationGridBufferGet(0, 5), 255);
    EXPECT_EQ(grid->NavigationGridBufferGet(23, 5), 255);
    EXPECT_EQ(grid->NavigationGridBufferGet(5, 17), 255);
    EXPECT_EQ(grid->NavigationGridBufferGet(22, 16), 0);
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

TEST_F(NavigationGridManegerTest, FootprintsOfAnySizeOrPlaceStampOnlyTheGrid) {
    grid->roomSizeX = 40;
    grid->roomSizeY = 40;
    grid->roomCenterPosition = {20, 0, -20};  // origin (0, 0)
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        engine::Vector3 at;
        engine::Vector2 size;
        int stamped;
    } cases[] = {
        {{20, 0, -20}, {1000000, 1000000}, 100 * 100},  // covers the whole grid
        {{20, 0, -20}, {2.5f, 2.5f}, 9},                // 2.5 stamps three cells a side
        {{3e38f, 0, -20}, {2, 2}, 0},                   // far east of every room
        {{inf, 0, -20}, {2, 2}, 0},
        {{20, 0, -20}, {inf, 2}, 0},  // an endless footprint has no first cell
        {{20, 0, -20}, {std::nanf(""), 2}, 0},
        {{-4e9f, 0, -20}, {1e10f, 1}, 100},  // far west, but long enough to reach in
    };
    for (const auto& c : cases) {
        grid->NavigationGridInit();
        for (int x = 0; x < 100; ++x)  // a larger room before left cells behind
            for (int y = 0; y < 100; ++y) ASSERT_LE(grid->NaviGridBufferGet(x, y), 0);
        grid->ObstacleListClear();
        engine::GameObject* rock = engine.world().CreateGameObject("Rock");
        rock->transform()->SetPosition(c.at);
        grid->ObstacleBufferDataSet(7, rock, c.size);
        grid->ObstacleSizeSet(7);
        int stamped = 0;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) stamped += grid->NaviGridBufferGet(x, y) != 0;
        EXPECT_EQ(stamped, c.stamped) << c.at.x << " " << c.size.x;
        // Clear the whole grid for the next case.
        grid->roomSizeX = 100;
        grid->roomSizeY = 100;
        grid->roomCenterPosition = {50, 0, -50};
        grid->NavigationGridInit();
        grid->roomSizeX = 40;
        grid->roomSizeY = 40;
        grid->roomCenterPosition = {20, 0, -20};
    }
}

TEST_F(NavigationGridManegerTest, TargetsAreClippedToTheInnerArea) {
    Room(6);
    const struct {
        engine::Vector3 from, to, expected;
        bool cut;
    } cases[] = {
        {{100, 0, -40}, {148, 0, -40}, {110, 0, -40}, true},
        {{100, 0, -40}, {130, 0, -11}, {110, 0, -32}, true},
        {{100, 0, -40}, {95, 3, -35}, {95, 0, -35}, false},
        {{100, 0, -40}, {100, 0, -100}, {100, 0, -47}, true},  // south: cut at y = 16
        {{60, 0, -40}, {40, 0, -40}, {89, 0, -40}, true},      // start pulled in first, then the cut
    };
    for (const auto& c : cases) {
        bool cut = !c.cut;
        const engine::Vector3 got = grid->RoomScaleClippingCalc(c.from, c.to, cut);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4) << c.to.x << "," << c.to.z;
        EXPECT_EQ(got.y, 0);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4) << c.to.x << "," << c.to.z;
        EXPECT_EQ(cut, c.cut) << c.to.x << "," << c.to.z;
    }
    // A room narrower than its walls: no division by a zero run, the result is a number.
    grid->roomSizeX = 2;
    grid->roomSizeY = 2;
    grid->roomCenterPosition = {0, 0, 0};
    grid->NavigationGridInit();
    bool cut = false;
    const engine::Vector3 got = grid->RoomScaleClippingCalc({0, 0, 0}, {0, 0, 0}, cut);
    EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.z));
}

TEST_F(NavigationGridManegerTest, StraightRoutes) {
    AsciiRoom(Rows(20, 20));
    // Empty room: the line is clear; the target is appended once by the line
    // test and once by the shortening.
    EXPECT_EQ(Show(Route({5, 5}, {10, 12})), "(5,5)(10,12)(10,12)");
    EXPECT_EQ(grid->RawRoute().size(), 2u);
    EXPECT_EQ(Show(Route({7, 7}, {7, 7})), "(7,7)(7,7)(7,7)");
    EXPECT_EQ(grid->NavigationErr(), 0);
}

TEST_F(NavigationGridManegerTest, DetourAroundABlockTakesTheRightHandOnATie) {
    std::vector<std::string> rows = Rows(20, 20);
    Block(rows, 3, 7, 10, 12);
    AsciiRoom(rows);
    EXPECT_EQ(Show(Route({5, 5}, {5, 18})), "(5,5)(8,9)(8,13)(5,18)");
    EXPECT_EQ(Show(grid->RawRoute()), "(5,5)(5,9)(8,9)(8,13)(5,18)");
    EXPECT_EQ(grid->NavigationErr(), 0);
}

TEST_F(NavigationGridManegerTest, TooLongDetourEndsAtItsCornersAndTheShorteningStillReachesTheTarget) {
    std::vector<std::string> rows = Rows(30, 30);
    Block(rows, 2, 27, 10, 10);
    AsciiRoom(rows);
    EXPECT_EQ(Show(Route({15, 5}, {15, 20})), "(15,5)(28,9)(28,11)(15,20)");
    EXPECT_EQ(Show(grid->RawRoute()), "(15,5)(15,9)(28,9)(28,11)(23,11)");
    EXPECT_EQ(grid->NavigationErr(), 4);
}

TEST_F(NavigationGridManegerTest, LineTestRules) {
    std::vector<std::string> rows = Rows(20, 20);
    rows[10][5] = 'e';  // an enemy on the target cell
    AsciiRoom(rows);
    // The end cell is never tested: a target an enemy stands on is in clear line.
    EXPECT_EQ(Show(Route({5, 5}, {5, 10})), "(5,5)(5,10)(5,10)");
    // A free border cell does not stop a line.
    EXPECT_EQ(Show(Route({0, 3}, {0, 15})), "(0,3)(0,15)(0,15)");
    // The mover's own mark is cleared by its request.
    rows = Rows(20, 20);
    rows[4][4] = 'e';
    AsciiRoom(rows);
    EXPECT_EQ(Show(Route({4, 4}, {4, 12})), "(4,4)(4,12)(4,12)");
    EXPECT_EQ(grid->NaviGridBufferGet(4, 4), 0);
}

TEST_F(NavigationGridManegerTest, MoverOnAFootprintIsBoxedInOnItsOwnCell) {
    std::vector<std::string> rows = Rows(20, 20);
    Block(rows, 4, 6, 4, 6);
    AsciiRoom(rows);
    // The line's first hit is the start cell itself; from inside the footprint
    // both hands are boxed in, so the route stays on that cell until physics
    // pushes the mover out and it plans again.
    EXPECT_EQ(Show(Route({5, 5}, {5, 15})), "(5,5)(5,5)");
    EXPECT_EQ(Show(grid->RawRoute()), "(5,5)(5,5)");
    EXPECT_EQ(grid->NavigationErr(), 4);
}

TEST_F(NavigationGridManegerTest, UnreachableTargetsGiveABoundedPartialRoute) {
    // A target inside a footprint, a target walled in, and a mover walled in:
    // each request ends, returns at least two way-points and stays in the grid.
    std::vector<std::string> inside = Rows(30, 30);
    Block(inside, 10, 20, 10, 20);
    std::vector<std::string> walledTarget = Rows(30, 30);
    Block(walledTarget, 12, 18, 12, 12);
    Block(walledTarget, 12, 18, 18, 18);
    Block(walledTarget, 12, 12, 12, 18);
    Block(walledTarget, 18, 18, 12, 18);
    const struct {
        std::vector<std::string> rows;
        Cell from, to;
    } cases[] = {{inside, {3, 3}, {15, 15}}, {walledTarget, {3, 3}, {15, 15}}, {walledTarget, {15, 15}, {3, 3}}};
    for (const auto& c : cases) {
        AsciiRoom(c.rows);
        const std::vector<Cell> route = Route(c.from, c.to);
        ASSERT_GE(route.size(), 2u) << Show(route);
        EXPECT_LE(route.size(), 12u) << Show(route);
        EXPECT_EQ(route[0], c.from);
        for (const Cell& cell : route) EXPECT_TRUE(NavigationGridManeger::Inside(cell.x, cell.y)) << Show(route);
    }
}

TEST_F(NavigationGridManegerTest, RandomRoomsAlwaysGiveShortBoundedRoutes) {
    engine::Random::Seed(17);
    for (int room = 0; room < 40; ++room) {
        std::vector<std::string> rows = Rows(40, 30);
        for (int b = 0; b < 8; ++b) {
            const int x = engine::Random::Range(2, 34), y = engine::Random::Range(2, 24);
            Block(rows, x, x + engine::Random::Range(0, 5), y, y + engine::Random::Range(0, 5));
        }
        AsciiRoom(rows);
        for (int k = 0; k < 25; ++k) {
            const Cell from{engine::Random::Range(1, 39), engine::Random::Range(1, 29)};
            const Cell to{engine::Random::Range(1, 39), engine::Random::Range(1, 29)};
            const std::vector<Cell> route = Route(from, to);
            ASSERT_GE(route.size(), 2u);
            ASSERT_LE(route.size(), 12u);
            EXPECT_EQ(route[0], from);
        }
    }
}

TEST_F(NavigationGridManegerTest, RouteStressSumsTheCellsWalked) {
    AsciiRoom(Rows(24, 18), 6);
    // Along row 9 from x = 0 to x = 6: 120 + 100 + 80 + 60 + 40 + 20 (the end cell is not counted).
    const std::vector<engine::Vector3> route = {Centre(0, 9), Centre(6, 9), Centre(6, 9)};
    EXPECT_FLOAT_EQ(grid->RouteStressCalc(route), 420);
    EXPECT_FLOAT_EQ(grid->RouteStressCalc({Centre(3, 3)}), 0);
}

}  // namespace
