#pragma once
// The per-room navigation grid of 100 x 100 one-unit cells, on the object
// "NavigationGridManeger": the room fields, the room preparation
// (`NavigationGridInit`: origin, cleared cells, wall stress band), the occupancy
// marks, the obstacle list with the stamping of footprints and the obstacles'
// start and stop, the cell and stress lookups, target clipping
// (`RoomScaleClippingCalc`) and the route finder (`NavigationGridRouteGet`,
// `RouteStressCalc`, in NavigationGridManeger_Route.cpp).
//
// Every world point becomes a cell through one clamped conversion, so a point
// far outside the grid (a knocked-back enemy, a room wider than 100 units, a
// broken stage file) lands on a cell just outside it and reads as free; nothing
// is ever read or written outside the 100 x 100 cells.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;

class NavigationGridManeger : public engine::Component {
public:
    static constexpr int maxBufferSize = 100;
    static constexpr uint8_t kBlocked = 99;

    // One obstacle placed on the floor: its room and footprint in world units.
    struct ObstacleBufferData {
        int roomNumber = 0;
        engine::Ref<engine::GameObject> ObstacleObject;
        engine::Vector2 ObstacleSize{0, 0};
    };

    float roomSizeX = 0;
    float roomSizeY = 0;
    float ChipBaseSize = 0;  // written by the room start; the grid does not need it
    engine::Vector3 roomCenterPosition{0, 0, 0};
    float originX = 0;
    float originY = 0;
    int pStressSize = 6;

    void Start() override;

    void NavigationGridInit();
    void EnemyPositionWrte(engine::Vector3 eOldPos, engine::Vector3 ePos);
    void EnemyPositionWrte(engine::Vector3 eOldPos);
    engine::Vector2 WorldPosToRoomScalePos(float x, float y) const;
    float GetStressGridParameter(float x, float y) const;
    engine::Vector3 RoomScaleClippingCalc(engine::Vector3 startPos, engine::Vector3 targetPos, bool& cutflag);
    void ObstacleListClear();
    void ObstacleBufferDataSet(int rNumber, engine::GameObject* targetObj, engine::Vector2 size);
    void ObstacleSizeSet(int roomNumber);
    void ObstacleObjectStart(int roomNumber);
    void ObstacleObjectStop(int roomNumber);

    // Route finding. The first form fills `route` (its capacity is kept, so a
    // mover that re-plans often allocates nothing); the second returns a new array.
    void NavigationGridRouteGet(engine::Vector3 enemyPos, engine::Vector3 target, std::vector<engine::Vector3>& route);
    std::vector<engine::Vector3> NavigationGridRouteGet(engine::Vector3 enemyPos, engine::Vector3 target);
    float RouteStressCalc(const std::vector<engine::Vector3>& route);
    // State of the last request: 0, or 4 when a detour failed.
    int NavigationErr() const { return navigationErr; }
    // A grid cell of the route finder (whole numbers, as the cell rule gives them).
    struct Cell {
        int x = 0;
        int y = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    // The raw route of the last request, in cells (before shortening).
    const std::vector<Cell>& RawRoute() const { return routePosBuffer; }

    // Cell reads: occupancy + obstacle, 0 outside the grid.
    int NaviGridBufferGet(int x, int y) const {
        if (!Inside(x, y)) return 0;
        return NavigationGridBuffer[x][y] + ObstacleNavigationGridBuffer[x][y];
    }
    // The same, but 255 outside the room's inner area: the border counts as wall.
    int NavigationGridBufferGet(int x, int y) const;
    float StressAt(int x, int y) const { return Inside(x, y) ? StressNavigationGridBuffer[x][y] : 0.0f; }
    // Whether a mover may stand at the world point: inside the room's inner area
    // (where the routes and the clipped targets lie) and off every obstacle
    // footprint. Before any room is prepared every point is allowed.
    bool MoverPointFree(engine::Vector3 p) const;
    // The cell of a world point (x east of the origin, y south of it).
    void CellOf(engine::Vector3 p, int& x, int& y) const;
    engine::Vector3 CellWayPoint(int x, int y) const {
        return {static_cast<float>(x) + originX + 0.5f, 0.0f, originY - static_cast<float>(y) - 0.5f};
    }
    // Room width and depth in whole cells (the integer parts of the sizes).
    int RoomCellsX() const { return roomCellsX_; }
    int RoomCellsY() const { return roomCellsY_; }
    const std::vector<ObstacleBufferData>& ObstacleBufferWork() const { return obstacleBufferWork_; }
    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < maxBufferSize && y < maxBufferSize; }

private:
    template <typename T>
    using Grid = std::array<std::array<T, maxBufferSize>, maxBufferSize>;

    // Route finder steps.
    bool Bresenham(Cell startPos, Cell endPos);
    int SearchRightHandRound(Cell routePos);
    int SearchLeftHandRound(Cell routePos);
    int SearchHandRound(Cell routePos, bool rightHand, std::vector<Cell>& corners);
    int ForwardCheck(int x, int y, int dir) const;
    Cell ForwardPosition(Cell routePos) const;
    int RightWallCheck(Cell routePos) const;
    int LeftWallCheck(Cell routePos) const;
    float BresenhamStressCalc(Cell startPos, Cell endPos);

    engine::Ref<GameMaster> gameMasterScript;
    Grid<uint8_t> NavigationGridBuffer{};
    Grid<uint8_t> ObstacleNavigationGridBuffer{};
    Grid<float> StressNavigationGridBuffer{};
    std::vector<ObstacleBufferData> obstacleBufferWork_;
    int roomCellsX_ = 0;
    int roomCellsY_ = 0;

    // Route finder working fields, reused by every request.
    int direction = 0;
    int searchDirection = 0;
    bool hit = false;
    Cell firsthit;
    Cell firsthitin;
    Cell firsthitout;
    Cell OKpointer;
    int navigationErr = 0;
    std::vector<Cell> routePosBuffer;
    std::vector<Cell> routePosRightBuffer;
    std::vector<Cell> routePosLeftBuffer;
    std::vector<Cell> shortRoutePosBuffer;
};
