/*
 * Reads the stage's character grid to find which ways the heroine can leave her cell, and follows
 * a chosen way to the next branch, dead end or room that is not a plain passage.
 * AutoNavigationFirstCursorCheck must run before AutoNaviRouteSearch, because it sets playerPos
 * and bufferPos1, where the search starts. Both write firstDIrectionFlag: the check hands it to
 * the pad, then the search reuses it for the cells it visits. Cells are 'f' for room floor, 'r'
 * for road and 'o' for blocked; grid y grows as world z falls.
 */
#include "game/player/AutoNavigationManeger.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoNavigationControllerButton.h"
#include "game/stage/StageMakeManeger.h"

ENGINE_REGISTER(AutoNavigationManeger) {
    r.Field("chipBaseSize", &AutoNavigationManeger::chipBaseSize);
    r.Field("mapOffsetZ", &AutoNavigationManeger::mapOffsetZ);
    r.Field("roadLength", &AutoNavigationManeger::roadLength);
    r.Method("AutoNavigationManegerInit", &AutoNavigationManeger::AutoNavigationManegerInit);
    r.Method("AutoNavigationButtonFadeOut", &AutoNavigationManeger::AutoNavigationButtonFadeOut);
}

using Cell = AutoNavigationManeger::Cell;

void AutoNavigationManeger::Start() { FindReferences(); }

void AutoNavigationManeger::FindReferences() {
    if (!StageMakeManegerScript) StageMakeManegerScript = gameObject()->GetComponent<StageMakeManeger>();
    if (!gameMasterScript)
        if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
}

void AutoNavigationManeger::FloorValuesTake() {
    FindReferences();
    // The sizes are copied on each call, so a change of stage values reaches the next check or
    // search. Without a stage the previous values stay.
    if (const StageMakeManeger* stage = StageMakeManegerScript.Get()) {
        chipBaseSize = stage->ChipBaseSize;
        mapOffsetZ = stage->mapOffsetZ;
        roadLength = stage->roadLength;
    }
    // A road is one or two cells wide; anything else would make every run too short or count no exit.
    roadLength = std::clamp(roadLength, 1, 2);
}

// --- Interfaces ---------------------------------------------------------------------------------------------

void AutoNavigationManeger::AutoNavigationManegerInit() {
    FloorValuesTake();
    AutoNavigationFirstCursorCheck();
}

void AutoNavigationManeger::AutoNavigatiomButtonInit(AutoNavigationControllerButton* pad) {
    AutoNavigationControllerButtonScript = pad;
    FindReferences();
    if (const GameMaster* hub = gameMasterScript.Get()) playerObjectNowObj = hub->playerObjectNow;
}

void AutoNavigationManeger::AutoNavigationButtonFadeOut() {
    if (AutoNavigationControllerButton* pad = AutoNavigationControllerButtonScript.Get())
        pad->AutoNavigationButtonFadeOut();
}

void AutoNavigationManeger::AutoNavigationFirstCursorCheck() {
    FloorValuesTake();
    if (!playerObjectNowObj)
        if (const GameMaster* hub = gameMasterScript.Get()) playerObjectNowObj = hub->playerObjectNow;
    if (const engine::GameObject* heroine = playerObjectNowObj.Get()) {
        const engine::Vector3 p = heroine->transform()->LocalPosition();
        // Height is dropped: route points lie on the plane y = 0.
        playerPos = {p.x, 0, p.z};
    }
    bufferPos1 = AutoNavigationWorldPosToBufferPosition(playerPos);
    engine::Log::Info("実座標：", playerPos.x, "/", playerPos.z, "、バッファ座標：", bufferPos1.x, "/", bufferPos1.y);
    firstChara = At(bufferPos1);
    engine::Log::Info("バッファのキャラクタ ", std::string(1, firstChara));
    // A room offers the sides of its wall that touch a road, while a road offers the directions
    // with a long enough run ahead.
    if (firstChara == 'f') {
        RoomSizeCheck(bufferPos1);
        engine::Log::Info("部屋の左上座標 ", roomStartPos.x, "/", roomStartPos.y, "、サイズ ", roomSizeX, "/",
                          roomSizeY);
        RoundWallCheckFloor();
    } else if (firstChara == 'r') {
        RoadStartStopPosCheck(bufferPos1);
    }
    if (AutoNavigationControllerButton* pad = AutoNavigationControllerButtonScript.Get())
        pad->AutoNavigationButtonFloorInitSet(firstDIrectionFlag);
}

// --- Grid operations ------------------------------------------------------------------------------------------

Cell AutoNavigationManeger::AutoNavigationBufferForward(Cell c, int d) {
    // Up lowers y: from {3, 5}, direction 0 gives {3, 4} and direction 1 gives {4, 5}. Another
    // direction returns the cell unchanged, and the run loops use that to stop instead of spinning
    // forever.
    switch (d) {
        case 0: --c.y; break;
        case 1: ++c.x; break;
        case 2: ++c.y; break;
        case 3: --c.x; break;
        default: break;
    }
    return c;
}

bool AutoNavigationManeger::AutoNavigationBufferClipping(Cell c) {
    return c.x >= 0 && c.x < kGridSize && c.y >= 0 && c.y < kGridSize;
}

char AutoNavigationManeger::At(Cell c) const {
    const StageMakeManeger* stage = StageMakeManegerScript.Get();
    // Outside the grid, or without a stage, a cell reads as blocked, so callers may ask about
    // neighbours past the edge. The buffer is indexed x first, then y.
    if (!stage || !AutoNavigationBufferClipping(c)) return 'o';
    return stage->routeNavigationBuffer[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)];
}

Cell AutoNavigationManeger::AutoNavigationWorldPosToBufferPosition(engine::Vector3 p) const {
    float s = chipBaseSize;
    float offset = mapOffsetZ;
    if (const StageMakeManeger* stage = StageMakeManegerScript.Get()) {
        s = stage->ChipBaseSize;
        offset = stage->mapOffsetZ;
    }
    // A chip size of 0 would put every point in one cell past any integer.
    if (!(s > 0)) return {-1, -1};
    // With a chip size of 2 and no offset, world x 5 and z -3 give 2.5 and 1.5, which the cast
    // cuts to cell {2, 1}.
    const float cx = p.x / s;
    const float cy = -((p.z + offset) / s);
    // Far outside the floor is outside the grid, whatever the cast would make of it.
    if (!(std::abs(cx) < 1e6f) || !(std::abs(cy) < 1e6f)) return {-1, -1};
    return {static_cast<int>(cx), static_cast<int>(cy)};
}

engine::Vector3 AutoNavigationManeger::CellCenter(Cell c) const {
    const float s = chipBaseSize;
    // The reverse of the conversion above, aimed at the middle of the cell: {2, 1} with chip size
    // 2 and no offset gives x 5 and z -3.
    return {static_cast<float>(c.x) * s + s * 0.5f, 0, -static_cast<float>(c.y) * s - mapOffsetZ - s * 0.5f};
}

Cell AutoNavigationManeger::AutoNavigationBufferForwardStopGet(Cell c, int d, int& runLength) const {
    runLength = 0;
    for (;;) {
        // Walks over road and floor alike until the next cell is blocked or outside. In a row
        // "rrro", starting on the first cell, it returns the third with a run of 2; the start cell
        // is not counted.
        const Cell next = AutoNavigationBufferForward(c, d);
        if (next == c || !AutoNavigationBufferClipping(next) || At(next) == 'o') return c;
        c = next;
        ++runLength;
    }
}

Cell AutoNavigationManeger::AutoNavigationBufferForwardFloorEndGet(Cell c, int d, char chara) const {
    for (;;) {
        const Cell next = AutoNavigationBufferForward(c, d);
        // Unlike the run above, this stops at a change of character, so a walk over 'f' ends at
        // the room's wall or at a road.
        if (next == c || !AutoNavigationBufferClipping(next) || At(next) != chara) return c;
        c = next;
    }
}

bool AutoNavigationManeger::RightSideRoadCheck(Cell c, int d) const {
    // Right is seen in the travel direction, so when she goes up this looks at the cell with the
    // next higher x.
    const Cell n = AutoNavigationBufferForward(c, DirectionTurnRight(d));
    return AutoNavigationBufferClipping(n) && At(n) == 'r';
}

bool AutoNavigationManeger::LeftSideRoadCheck(Cell c, int d) const {
    const Cell n = AutoNavigationBufferForward(c, DirectionTurnLeft(d));
    return AutoNavigationBufferClipping(n) && At(n) == 'r';
}

int AutoNavigationManeger::NextDirection(int d) const {
    // The answer -1 means no turn is needed because the way ahead is open, or that there is no way
    // but back. Heading right (1) with 2 and 3 open, the result is 2, since 3 is the way she came.
    if (d >= 0 && d < 4 && firstDIrectionFlag[static_cast<size_t>(d)]) return -1;
    for (int i = 0; i < 4; ++i)
        if (firstDIrectionFlag[static_cast<size_t>(i)] && i != DirectionTurnBack(d)) return i;
    return -1;
}

int AutoNavigationManeger::NaviDistanceCalc(Cell a, Cell b) {
    // The larger of the two axis distances: {2, 3} to {5, 4} gives 3. For cells on one row or
    // column it is the number of steps between them.
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// --- Rooms and roads ------------------------------------------------------------------------------------------

void AutoNavigationManeger::RoomSizeCheck(Cell p) {
    // Going up and left from the given cell finds the corner, and the sizes are then counted along
    // the top row and left column. This relies on rooms being rectangular.
    const Cell top = AutoNavigationBufferForwardFloorEndGet(p, 0, 'f');
    const Cell left = AutoNavigationBufferForwardFloorEndGet(p, 3, 'f');
    roomStartPos = {left.x, top.y};
    roomSizeX = 0;
    for (Cell c = roomStartPos; AutoNavigationBufferClipping(c) && At(c) == 'f'; ++c.x) ++roomSizeX;
    roomSizeY = 0;
    for (Cell c = roomStartPos; AutoNavigationBufferClipping(c) && At(c) == 'f'; ++c.y) ++roomSizeY;
    // For a start of 4 and a size of 4 the centre cell is 6, while the world centre below lies on
    // the border between cells 5 and 6.
    roomCenterPos = {roomStartPos.x + roomSizeX / 2, roomStartPos.y + roomSizeY / 2};
    const float s = chipBaseSize;
    roomCenterWorldPos = {static_cast<float>(roomStartPos.x) * s + s * static_cast<float>(roomSizeX) * 0.5f, 0,
                          -mapOffsetZ - static_cast<float>(roomStartPos.y) * s -
                              s * static_cast<float>(roomSizeY) * 0.5f};
}

void AutoNavigationManeger::RoundWallCheckFloor() {
    checkFloorRoadCount = 0;
    // Needs roomStartPos and the sizes from RoomSizeCheck for the same room, as the scans run
    // along the cells just outside its four walls.
    const Cell start = roomStartPos;
    auto scan = [&](int side, bool scanned, int count, auto cellAt) {
        // Cleared before the early return, so a wall at the grid's edge does not keep the exit of
        // a room checked earlier.
        firstDIrectionFlag[static_cast<size_t>(side)] = false;
        sideRoadSum_[static_cast<size_t>(side)] = 0;
        sideRoadCount_[static_cast<size_t>(side)] = 0;
        if (!scanned) return;
        for (int i = 0; i < count; ++i) {
            const Cell c = cellAt(i);
            if (At(c) != 'r') continue;
            firstDIrectionFlag[static_cast<size_t>(side)] = true;
            // Later road cells overwrite earlier ones, so for a two-wide road this holds the one
            // with the higher coordinate.
            firstDIrectionPos[static_cast<size_t>(side)] = c;
            // Adds the coordinate that runs along the wall, x for the top and bottom and y for the
            // sides. Sum and count later give the middle of the road.
            sideRoadSum_[static_cast<size_t>(side)] += side == 0 || side == 2 ? c.x : c.y;
            ++sideRoadCount_[static_cast<size_t>(side)];
            ++checkFloorRoadCount;
        }
    };
    scan(0, start.y >= 1 && roomSizeX >= 1, roomSizeX, [&](int i) { return Cell{start.x + i, start.y - 1}; });
    scan(1, start.x + roomSizeX <= kGridSize - 1 && roomSizeY >= 1, roomSizeY, [&](int i) {
        return Cell{start.x + roomSizeX, start.y + i};
    });
    scan(2, start.y + roomSizeY <= kGridSize - 1 && roomSizeX >= 1, roomSizeX, [&](int i) {
        return Cell{start.x + i, start.y + roomSizeY};
    });
    scan(3, start.x >= 1 && roomSizeY >= 1, roomSizeY, [&](int i) { return Cell{start.x - 1, start.y + i}; });
}

int AutoNavigationManeger::RouteBranchCheck(Cell p, int d) {
    int run = 0;
    // The end cell is kept in a member, and the length of the run is the result.
    branchiEndkPos = AutoNavigationBufferForwardStopGet(p, d, run);
    return run;
}

void AutoNavigationManeger::RoadStartStopPosCheck(Cell p) {
    for (int d = 0; d < 4; ++d) {
        const int run = RouteBranchCheck(p, d);
        // On a two-wide road, stepping across to the other lane is a run of 1, which is less than
        // 2, so the lane beside her is not offered as an exit.
        firstDIrectionFlag[static_cast<size_t>(d)] = run >= roadLength;
        engine::Log::Info("座標 ", p.x, "/", p.y, "、方向 ", d, "、距離 ", run);
    }
}

int AutoNavigationManeger::AutoNavigationBranchRoadCheck(Cell c, int d) {
    // Starts from no open directions, since the flags still hold the result of the previous cell
    // or room.
    firstDIrectionFlag = {};
    int count = 0;
    // The way back is counted too. A result of 1 is therefore usually a dead end, 2 a straight
    // piece or a bend, and 3 or more a branch.
    for (const int dir : {d, DirectionTurnLeft(d), DirectionTurnRight(d), DirectionTurnBack(d)}) {
        int run = 0;
        AutoNavigationBufferForwardStopGet(c, dir, run);
        if (run < roadLength) continue;
        firstDIrectionFlag[static_cast<size_t>(dir)] = true;
        ++count;
    }
    return count;
}

void AutoNavigationManeger::RoadOffsetCalc(Cell c, int d) {
    // The offset that puts a point on the line between the two lanes, by travel direction.
    static constexpr float kRight[4][2] = {{0.5f, 0}, {0, 0.5f}, {-0.5f, 0}, {0, -0.5f}};
    const size_t i = static_cast<size_t>(d & 3);
    // If neither neighbour is road, the previous offset stays in force. Going right with the
    // second lane on the right sets roadOffsetY to 0.5, which at chip size 2 lowers z by 1.
    if (RightSideRoadCheck(c, d)) {
        roadOffsetX = kRight[i][0];
        roadOffsetY = kRight[i][1];
    } else if (LeftSideRoadCheck(c, d)) {
        roadOffsetX = -kRight[i][0];
        roadOffsetY = -kRight[i][1];
    }
}

void AutoNavigationManeger::autoNavigationRouteWorldsPosAppend(Cell c) {
    engine::Vector3 p = CellCenter(c);
    // On a one-wide road the cell's centre is already the middle of the road.
    if (roadLength != 1) {
        p.x += chipBaseSize * roadOffsetX;
        p.z -= chipBaseSize * roadOffsetY;
    }
    autoNavigationRouteWorldsPos.push_back(p);
}

// --- The route search -----------------------------------------------------------------------------------------

const std::vector<engine::Vector3>& AutoNavigationManeger::AutoNaviRouteSearch(int direction) {
    // Builds the list of world points to walk through and returns a reference to the member, so
    // the next search overwrites what the caller sees. Points are added at the start, at turns and
    // at the end; straight stretches add none.
    FloorValuesTake();
    int d = direction & 3;
    roadOffsetX = roadOffsetY = 0;
    autoNavigationRouteWorldsPos.clear();
    autoNavigationRoutePos.clear();
    autoNavigationRouteWorldsPos.push_back(playerPos);
    Cell c = bufferPos1;

    const char first = At(c);
    if (first == 'r' && roadLength > 1) {
        // On a two-wide road the walk begins one cell ahead, so the first cell the loop checks is
        // two cells from her.
        c = AutoNavigationBufferForward(c, d);
    } else if (first == 'f') {
        RoomSizeCheck(c);
        engine::Log::Info("開始部屋の左上座標 ", roomStartPos.x, "/", roomStartPos.y, "、サイズ ", roomSizeX, "/",
                          roomSizeY);
        RoundWallCheckFloor();
        // She lines up with the middle of the road beyond the wall she leaves by. Lining
        // up with the room's centre, as rooms with their exits on their centre lines
        // allow, would walk her into the wall beside an exit that lies off that line.
        engine::Vector3 align = d == 0 || d == 2 ? engine::Vector3{roomCenterWorldPos.x, 0, playerPos.z}
                                                 : engine::Vector3{playerPos.x, 0, roomCenterWorldPos.z};
        if (const int n = sideRoadCount_[static_cast<size_t>(d)]; n > 0) {
            // Road cells at x 6 and 7 give 13 / 2 + 0.5 = 7, the line between the two lanes. A
            // single cell at 6 gives 6.5, its centre.
            const float middle =
                static_cast<float>(sideRoadSum_[static_cast<size_t>(d)]) / static_cast<float>(n) + 0.5f;
            if (d == 0 || d == 2) align.x = middle * chipBaseSize;
            else align.z = -mapOffsetZ - middle * chipBaseSize;
        }
        autoNavigationRouteWorldsPos.push_back(align);
        engine::Log::Info("最初の座標 ", align.x, "/", align.z);
        // A wall with no road has nowhere to lead: she only lines up with the room's centre.
        if (!firstDIrectionFlag[static_cast<size_t>(d)]) return autoNavigationRouteWorldsPos;
        // The loop steps forward before it looks, so the first cell checked is the one beyond this
        // exit cell.
        c = firstDIrectionPos[static_cast<size_t>(d)];
        engine::Log::Info("部屋の外通路座標 ", c.x, "/", c.y);
    } else {
        engine::Vector3 p = CellCenter(c);
        // Moves her onto the road's centre line sideways and keeps her position along the travel
        // direction, so she does not step back first.
        if (d == 1 || d == 3) p.x = playerPos.x;
        else p.z = playerPos.z;
        autoNavigationRouteWorldsPos.push_back(p);
        engine::Log::Info("自キャラ道中央座標：", p.x, "/", p.z, "、方向：", d);
    }

    // Each cell is entered in one of four directions; entering one a second way
    // the same as before means the walk goes round a ring of roads and pass-through
    // rooms with no branch or end, so it stops there as at a dead end.
    std::vector<bool> seen(static_cast<size_t>(kGridSize * kGridSize * 4), false);
    for (int step = 0; step < kMaxSearchSteps; ++step) {
        // Both ways of moving on, straight ahead and after a turn, rely on this step: the code
        // below just sets c and d for the next round.
        c = AutoNavigationBufferForward(c, d);
        if (!AutoNavigationBufferClipping(c)) {
            autoNavigationRoutePos.push_back(c);
            autoNavigationRouteWorldsPosAppend(c);
            return autoNavigationRouteWorldsPos;
        }
        // Gives each pair of cell and direction its own index: {1, 0} entered downward (2) is 1 *
        // 4 + 2 = 6. The clipping test above keeps it inside the vector.
        const size_t state =
            (static_cast<size_t>(c.y) * kGridSize + static_cast<size_t>(c.x)) * 4 + static_cast<size_t>(d);
        if (seen[state]) {
            engine::Log::Info("AutoNavigationManeger: the road goes round in a ring; the route ends at ", c.x, "/",
                              c.y);
            autoNavigationRouteWorldsPosAppend(c);
            return autoNavigationRouteWorldsPos;
        }
        seen[state] = true;
        oldPos = c;
        const char chara = At(c);
        if (chara == 'f') {
            RoomSizeCheck(c);
            engine::Log::Info("到達した部屋の左上座標 ", roomStartPos.x, "/", roomStartPos.y, "、サイズ ", roomSizeX,
                              "/", roomSizeY);
            RoundWallCheckFloor();
            // The scan counted cells, so dividing by the road width gives roads: four cells on
            // two-wide roads are two roads.
            checkFloorRoadCount /= roadLength;
            // Two roads mean one in and one out, so the walk goes on through the room. With
            // another number she stops at the centre, where a choice is needed or the way ends.
            if (checkFloorRoadCount != 2) {
                autoNavigationRouteWorldsPos.push_back(roomCenterWorldPos);
                engine::Log::Info("行き止まりor分岐の部屋座標 ", roomCenterWorldPos.x, "/", roomCenterWorldPos.z,
                                  "、分岐 ", checkFloorRoadCount);
                return autoNavigationRouteWorldsPos;
            }
            engine::Log::Info("通り抜けられる部屋！！！ ");
            const int n = NextDirection(d);
            if (n < 0) {
                // The exit is in the wall ahead, so no turning point is added and the walk resumes
                // behind it.
                c = firstDIrectionPos[static_cast<size_t>(d)];
            } else {
                // A turn inside a room is made at its centre, and the exit cell then takes the
                // place of the current one.
                autoNavigationRouteWorldsPos.push_back(roomCenterWorldPos);
                engine::Log::Info("転換座標：", roomCenterWorldPos.x, "/", roomCenterWorldPos.z, "、方向：", n);
                c = firstDIrectionPos[static_cast<size_t>(n)];
                d = n;
            }
            continue;
        }
        if (chara != 'r') continue;
        const int e = AutoNavigationBranchRoadCheck(c, d);
        engine::Log::Info("チェック座標：", c.x, "/", c.y, "、分岐：", e);
        // With no run long enough in any direction the walk simply takes another step.
        if (e == 0) continue;
        if (e == 1) {
            // If the one open way is ahead, this is the start of a road and not its end.
            if (firstDIrectionFlag[static_cast<size_t>(d)]) continue;
            // The offset must be fresh before the point is added, or the end of the route would
            // miss the line between the lanes.
            if (roadLength == 2) RoadOffsetCalc(c, d);
            autoNavigationRouteWorldsPosAppend(c);
            engine::Log::Info("通路行き止まり座標：", c.x, "/", c.y, "、方向：", d);
            return autoNavigationRouteWorldsPos;
        }
        if (e >= 3) {
            // At a branch the route ends, because the next direction is the player's choice.
            autoNavigationRouteWorldsPosAppend(c);
            engine::Log::Info("通路分岐座標：", c.x, "/", c.y, "、方向：", d);
            return autoNavigationRouteWorldsPos;
        }
        const int n = NextDirection(d);
        // Two ways are open here, so -1 can only mean that the way ahead is one of them.
        if (n < 0) {
            engine::Log::Info("直進！！！");
            // Kept up to date on straight cells because a bend adds its point with the offset last
            // stored.
            if (roadLength == 2) RoadOffsetCalc(c, d);
            continue;
        }
        engine::Log::Info("転換座標：", c.x, "/", c.y, "、方向：", n);
        // The corner is added before d changes; the next step then leaves this cell in the new
        // direction.
        autoNavigationRouteWorldsPosAppend(c);
        d = n;
    }
    engine::Log::Warning("AutoNavigationManeger: the route search stopped after ", kMaxSearchSteps, " steps at ", c.x,
                         "/", c.y);
    // Reaching the step limit still yields a usable list that ends at the last cell visited.
    autoNavigationRouteWorldsPosAppend(c);
    return autoNavigationRouteWorldsPos;
}
