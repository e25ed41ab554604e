// The route search on floors drawn as text ('.' nothing, 'f' room floor, 'r'
// road), with chips of one unit and no map offset: cell (x, y) has its centre at
// (x + 0.5, 0, -y - 0.5).
#include "game/player/AutoNavigationManeger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/stage/StageMakeManeger.h"

namespace {

using Points = std::vector<engine::Vector3>;

class AutoNavigationManegerTest : public ::testing::Test {
protected:
    void Floor(const std::vector<std::string>& rows, int roadWidth = 1) {
        for (auto& column : stage->routeNavigationBuffer) column.fill('o');
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                stage->routeNavigationBuffer[x][y] = rows[y][x] == '.' ? 'o' : rows[y][x];
        stage->ChipBaseSize = 1;
        stage->mapOffsetZ = 0;
        stage->roadLength = roadWidth;
    }
    static engine::Vector3 Centre(int x, int y) {
        return {static_cast<float>(x) + 0.5f, 0, -static_cast<float>(y) - 0.5f};
    }
    // She stands at the centre of (x, y) and the pad is shown.
    void StandAt(int x, int y) {
        heroine->transform()->SetPosition(Centre(x, y));
        search->AutoNavigationManegerInit();
    }
    Points Search(int direction) { return search->AutoNaviRouteSearch(direction); }

    engine::Engine engine;
    engine::GameObject* stageObj = engine.world().CreateGameObject("StageMakeManeger");
    StageMakeManeger* stage = stageObj->AddComponent<StageMakeManeger>();
    AutoNavigationManeger* search = stageObj->AddComponent<AutoNavigationManeger>();
    engine::GameObject* heroine = [this] {
        engine::GameObject* h = engine.world().CreateGameObject("Heroine");
        search->playerObjectNowObj = h;
        return h;
    }();
};

std::string Show(const Points& points) {
    std::string s;
    for (const engine::Vector3& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.z) + ")";
    return s;
}

TEST_F(AutoNavigationManegerTest, FromARoomAlongABendToABranch) {
    Floor({
        "..........",
        "......r...",
        "..rrrrrr..",
        "..r.......",
        "..r.......",
        ".fff......",
        ".fffr.....",
        ".fff......",
    });
    StandAt(1, 6);
    EXPECT_EQ(search->firstDIrectionFlag, (std::array<bool, 4>{true, true, false, false})) << "the room's exits";
    const Points route = Search(0);
    // Her position, lined up under the room's centre, the bend, the junction.
    const Points expected{Centre(1, 6), {2.5f, 0, -6.5f}, Centre(2, 2), Centre(6, 2)};
    EXPECT_EQ(route, expected) << Show(route);
}

TEST_F(AutoNavigationManegerTest, RoomsOnTheWay) {
    struct Case {
        const char* why;
        std::vector<std::string> rows;
        int x, y;
        Points expected;
    };
    const Case cases[] = {
        {"exits facing each other: straight through, no point inside",
         {"....r.....", "....r.....", "...fff....", "...fff....", "...fff....", "....r.....", "....r.....",
          "....r.....", "...rrr...."},
         4,
         6,
         {Centre(4, 6), Centre(4, 6), Centre(4, 0)}},
        {"exits on adjacent walls: a turn at the room's centre",
         {"........", ".fff....", ".fffrrr.", ".fff....", "..r.....", "..r.....", "..r....."},
         2,
         6,
         {Centre(2, 6), Centre(2, 6), Centre(2, 2), Centre(6, 2)}},
        {"a room with one exit: the route ends at its centre",
         {"........", ".fff....", ".fff....", ".fff....", "..r.....", "..r.....", "..r....."},
         2,
         6,
         {Centre(2, 6), Centre(2, 6), Centre(2, 2)}},
        {"a room with three exits: the route ends at its centre",
         {"..r.....", ".fff....", "rfff....", ".fff....", "..r.....", "..r.....", "..r....."},
         2,
         6,
         {Centre(2, 6), Centre(2, 6), Centre(2, 2)}},
    };
    for (const Case& c : cases) {
        Floor(c.rows);
        StandAt(c.x, c.y);
        const Points route = Search(0);
        EXPECT_EQ(route, c.expected) << c.why << ": " << Show(route);
    }
}

TEST_F(AutoNavigationManegerTest, LeavingARoomSheLinesUpWithAnExitOffItsCentreLine) {
    Floor({
        ".......",
        ".fffrr.",
        ".fff...",
        ".fff...",
        ".fff...",
        ".fff...",
    });
    StandAt(2, 4);
    const Points route = Search(1);
    // Lined up with the road's row, not the room's centre (row 3.5 of 6), so the
    // way on does not run into the wall under the exit.
    ASSERT_GE(route.size(), 3u) << Show(route);
    EXPECT_EQ(route[1], (engine::Vector3{2.5f, 0, -1.5f}));
    EXPECT_EQ(route.back(), Centre(5, 1));
}

TEST_F(AutoNavigationManegerTest, ARoadCellOffersOnlyTheDirectionsItsRunsReach) {
    Floor({"........", ".fff....", ".fff....", ".fff....", "..r.....", "..r.....", "..r....."});
    StandAt(2, 5);
    EXPECT_EQ(search->firstChara, 'r');
    EXPECT_EQ(search->firstDIrectionFlag, (std::array<bool, 4>{true, false, true, false}));
}

TEST_F(AutoNavigationManegerTest, ARingOfRoadsEndsWhereTheWalkComesRoundAgain) {
    Floor({
        ".......",
        ".rrrrr.",
        ".r...r.",
        ".r...r.",
        ".rrrrr.",
    });
    StandAt(1, 3);
    const Points route = Search(0);
    const Points expected{Centre(1, 3), Centre(1, 3), Centre(1, 1), Centre(5, 1),
                          Centre(5, 4), Centre(1, 4), Centre(1, 2)};
    EXPECT_EQ(route, expected) << Show(route);
}

TEST_F(AutoNavigationManegerTest, ATwoCellRoadWalksBetweenItsLanes) {
    Floor({"......", ".rr...", ".rr...", ".rr...", ".rr...", ".rr..."}, 2);
    StandAt(1, 5);
    const Points route = Search(0);
    // She starts two cells ahead of her own, with no lining-up point; the other
    // lane lies on the right, so the point is half a cell right of the left lane.
    ASSERT_EQ(route.size(), 2u) << Show(route);
    EXPECT_EQ(route[0], Centre(1, 5));
    EXPECT_EQ(route[1], (engine::Vector3{2.0f, 0, -2.5f}));
}

TEST_F(AutoNavigationManegerTest, ACorridorTurningOnTheCellOutsideTheWallIsNotSeen) {
    Floor({"........", "..rrr...", ".fff....", ".fff...."});
    StandAt(2, 3);
    const Points route = Search(0);
    // She lines up with the middle of the two road cells; the walk steps on from
    // the road cell before it looks, crosses the empty row and ends at the first
    // cell outside the grid.
    const Points expected{Centre(2, 3), {3.0f, 0, -3.5f}, Centre(3, -1)};
    EXPECT_EQ(route, expected) << Show(route);
    ASSERT_EQ(search->autoNavigationRoutePos.size(), 1u);
    EXPECT_EQ(search->autoNavigationRoutePos[0], (AutoNavigationManeger::Cell{3, -1}));
}

TEST_F(AutoNavigationManegerTest, ARoomOfARandomFloorIsLeftAlongItsMiddleLine) {
    // A 4 x 4 room with a two-cell road on the middle of its top wall: random
    // floors put a room's treasure box on its centre, (3, -4) here.
    Floor({"..rr..", "..rr..", ".ffff.", ".ffff.", ".ffff.", ".ffff."}, 2);
    StandAt(2, 4);
    const Points route = Search(0);
    const Points expected{Centre(2, 4), {3.0f, 0, -4.5f}, {3.0f, 0, -0.5f}};
    ASSERT_EQ(route, expected) << Show(route);
    // The leg from the lining-up point to the road runs over the centre, so a
    // box there stops the walk until she is steered round it.
    EXPECT_EQ(route[1].x, search->roomCenterWorldPos.x);
    EXPECT_LT(route[1].z, search->roomCenterWorldPos.z);
    EXPECT_GT(route[2].z, search->roomCenterWorldPos.z);
}

TEST_F(AutoNavigationManegerTest, ATwoCellRoadsDeadEndIsACellShortOfItsLastRow) {
    // The road runs down to row 8; the run from row 7 is one cell, shorter than
    // the road is wide, so row 7 is the dead end and a portal at the road's end
    // lies beyond the last way-point.
    Floor({".ffff.", ".ffff.", ".ffff.", ".ffff.", "..rr..", "..rr..", "..rr..", "..rr..", "..rr.."}, 2);
    StandAt(2, 1);
    const Points route = Search(2);
    const Points expected{Centre(2, 1), {3.0f, 0, -1.5f}, {3.0f, 0, -7.5f}};
    EXPECT_EQ(route, expected) << Show(route);
}

TEST_F(AutoNavigationManegerTest, CellMappingAndTurns) {
    Floor({"f"});
    stage->ChipBaseSize = 2;
    stage->mapOffsetZ = 10;
    search->AutoNavigationManegerInit();
    EXPECT_EQ(search->AutoNavigationWorldPosToBufferPosition({5.5f, 0, -17.0f}), (AutoNavigationManeger::Cell{2, 3}));
    EXPECT_EQ(AutoNavigationManeger::DirectionTurnRight(3), 0);
    EXPECT_EQ(AutoNavigationManeger::DirectionTurnLeft(0), 3);
    EXPECT_EQ(AutoNavigationManeger::DirectionTurnBack(1), 3);
}

}  // namespace
