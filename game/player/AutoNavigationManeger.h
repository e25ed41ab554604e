#pragma once
// The auto-navigation route search, on the object "StageMakeManeger". It reads the
// stage builder's route grid of the current floor ('o' nothing, 'f' room floor,
// 'r' road) and answers two questions: in which directions the heroine can set
// off from where she stands (the pad's buttons), and, for a chosen direction,
// the way-points along the roads and rooms up to the next place where the player
// must choose again: a dead end, a branch, or a room that is no simple
// pass-through. It never looks for a goal.
//
// Directions: 0 up (row - 1, world +z), 1 right (column + 1, world +x), 2 down
// (row + 1, world -z), 3 left (column - 1, world -x).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AutoNavigationControllerButton;
class GameMaster;
class StageMakeManeger;

class AutoNavigationManeger : public engine::Component {
public:
    static constexpr int kGridSize = 40;
    // A walk of more steps than the grid has cells is going round a ring.
    static constexpr int kMaxSearchSteps = kGridSize * kGridSize;

    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell&) const = default;
    };

    engine::Ref<StageMakeManeger> StageMakeManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<AutoNavigationControllerButton> AutoNavigationControllerButtonScript;
    std::array<bool, 4> firstDIrectionFlag{};
    std::array<bool, 4> firstDIrectionFlagBak{};
    std::array<Cell, 4> firstDIrectionPos{};
    engine::Ref<engine::GameObject> playerObjectNowObj;
    int roomSizeX = 0;
    int roomSizeY = 0;
    char firstChara = 'o';
    int checkFloorRoadCount = 0;
    int roadLength = 1;
    std::vector<Cell> autoNavigationRoutePos;
    std::vector<engine::Vector3> autoNavigationRouteWorldsPos;
    float chipBaseSize = 1;
    float mapOffsetZ = 0;
    engine::Vector3 playerPos{0, 0, 0};
    Cell bufferPos1;
    Cell oldPos;
    Cell roomStartPos;
    Cell roomCenterPos;
    engine::Vector3 roomCenterWorldPos{0, 0, 0};
    float roadOffsetX = 0;
    float roadOffsetY = 0;
    Cell branchiEndkPos;

    void Start() override;

    void AutoNavigationManegerInit();
    const std::vector<engine::Vector3>& AutoNaviRouteSearch(int direction);
    void AutoNavigatiomButtonInit(AutoNavigationControllerButton* pad);
    void AutoNavigationButtonFadeOut();
    void AutoNavigationFirstCursorCheck();

    // Grid operations.
    static int DirectionTurnRight(int d) { return (d + 1) & 3; }
    static int DirectionTurnLeft(int d) { return (d + 3) & 3; }
    static int DirectionTurnBack(int d) { return (d + 2) & 3; }
    static Cell AutoNavigationBufferForward(Cell c, int d);
    static bool AutoNavigationBufferClipping(Cell c);
    Cell AutoNavigationWorldPosToBufferPosition(engine::Vector3 p) const;
    engine::Vector3 CellCenter(Cell c) const;
    // The grid character at a cell; 'o' outside the grid or without a floor.
    char At(Cell c) const;
    // The last non-'o' cell reached walking from `c` in direction `d`, and how many steps that took.
    Cell AutoNavigationBufferForwardStopGet(Cell c, int d, int& runLength) const;
    Cell AutoNavigationBufferForwardFloorEndGet(Cell c, int d, char chara) const;
    bool RightSideRoadCheck(Cell c, int d) const;
    bool LeftSideRoadCheck(Cell c, int d) const;
    int NextDirection(int d) const;
    static int NaviDistanceCalc(Cell a, Cell b);
    void RoomSizeCheck(Cell p);
    void RoundWallCheckFloor();
    int AutoNavigationBranchRoadCheck(Cell c, int d);
    void RoadStartStopPosCheck(Cell p);
    int RouteBranchCheck(Cell p, int d);
    void RoadOffsetCalc(Cell c, int d);
    void autoNavigationRouteWorldsPosAppend(Cell c);

private:
    void FindReferences();
    // Per side of the last measured room: the sum of the road cells' columns (up,
    // down) or rows (right, left) just outside that wall, and how many there are.
    std::array<int, 4> sideRoadSum_{};
    std::array<int, 4> sideRoadCount_{};
    // The floor values of the stage builder at the time of the call.
    void FloorValuesTake();
};
