/*
 * Builds two flat meshes over one grid of cells, the whole floor and the part walked so far, and
 * keeps a corner camera on the heroine's place in them. MakeMiniMap copies the grid into
 * stageMakeWorkBuffer, which the walking methods read to tell road from floor, so it has to run
 * before them. WalkMiniMapInit starts the walked map blank or from a saved string; WalkMiniMapMake
 * and WalkMiniMapFloorMake then add to it. Both maps share chipBaseSize, and a cell whose text
 * starts with 'o' is nothing.
 */
#include "game/stage/MiniMapManeger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Screen.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/stage/AllMiniMapMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"

using engine::Log;

ENGINE_REGISTER(MiniMapManeger) {
    r.Method("MiniMapON", &MiniMapManeger::MiniMapON);
    r.Method("MiniMapOFF", &MiniMapManeger::MiniMapOFF);
    r.Method("MiniMapAllReset", &MiniMapManeger::MiniMapAllReset);
    r.Method("MiniMapWalkBufferSerialize", &MiniMapManeger::MiniMapWalkBufferSerialize);
    r.Method("MiniMapWalkBufferDeSerialize", &MiniMapManeger::MiniMapWalkBufferDeSerialize);
    r.Method("WalkMiniMapInitMake", &MiniMapManeger::WalkMiniMapInitMake);
    r.Method("WalkMiniMapInit", &MiniMapManeger::WalkMiniMapInit);
    r.Method("MiniMapTreasureBoxIconAllDestroy", &MiniMapManeger::MiniMapTreasureBoxIconAllDestroy);
    r.Method("bufferPrint", &MiniMapManeger::bufferPrint);
    r.Method("MiniMapOpenStageAreaInit", &MiniMapManeger::MiniMapOpenStageAreaInit);
    r.Method("StageSelectMiniMapInit", &MiniMapManeger::StageSelectMiniMapInit);
    r.Method("StageSelectMiniMap", &MiniMapManeger::StageSelectMiniMap);
    r.Method("AreaSelectMiniMap", &MiniMapManeger::AreaSelectMiniMap);
    r.Method("AreaSelectMiniMapTurn", &MiniMapManeger::AreaSelectMiniMapTurn);
    r.Method("SelectMiniMapVHChenge", &MiniMapManeger::SelectMiniMapVHChenge);
    r.Method("BackStageSelectMiniMapScaleOut", &MiniMapManeger::BackStageSelectMiniMapScaleOut);
    r.Method("BackStageSelectMiniMapScaleIn", &MiniMapManeger::BackStageSelectMiniMapScaleIn);
}

namespace {

// Corners per side: a row of n cells has n + 1 corner points, so the corner tables are kCorners
// squared, not kSize squared.
constexpr int kCorners = MiniMapManeger::kSize + 1;

// A cell's kind is its first character; an empty text counts as nothing, like "o".
char FirstChar(const std::string& cell) { return cell.empty() ? 'o' : cell[0]; }

// A map coordinate over the chip size, as an int cell index; far outside the
// int range (or not a number) it is a cell no grid has.
int CellIndex(float v) {
    // Casting a float beyond the int range is undefined, hence the limit of 1e9, which an int
    // still holds. Other values are cut toward zero: 2.7 gives 2. The minimum int fails InGrid's
    // test for negatives.
    if (!std::isfinite(v) || std::fabs(v) > 1e9f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool InGrid(int x, int y) { return x >= 0 && y >= 0 && x < MiniMapManeger::kSize && y < MiniMapManeger::kSize; }

// The mini map's corner of the screen: a square of this share of the shorter
// side, this far from the right and top edges (below the pause button).
constexpr float kViewShare = 0.30f;
// A share of the screen's width, while the top margin below is a share of its height.
constexpr float kViewMarginRight = 0.015f;
constexpr float kViewMarginTop = 0.14f;
// Half the height of what the view shows, in map-holder units.
constexpr float kViewHalfHeight = 2.4f;

}  // namespace

// Sizes the corner tables, with -1 for a corner that has no vertex yet. The mesh builders refill
// these tables but never resize them, so this has to run before a map is made.
void MiniMapManeger::Awake() {
    for (auto& column : stageMakeWorkBuffer) column.fill("o");
    for (auto& column : miniMapWalkBuffer) column.fill("o");
    cornerIndex_.assign(kCorners * kCorners, -1);
    cornerIndexWalk_.assign(kCorners * kCorners, -1);
    mapOffsetZ = 10;
}

void MiniMapManeger::Start() {
    FindReferences();
    StartRoutine(OpenStageAreaInitWait());
}

void MiniMapManeger::FindReferences() {
    // Set before the search, so a lookup that fails is not repeated on later calls. Methods that
    // may run before Start call this first.
    if (referencesFound_) return;
    referencesFound_ = true;
    const ManegerLinks links("MiniMapManeger");
    gameMasterObj = links.Find("GameMaster");
    links.Need(gameMasterScript, "GameMaster", "GameMaster");
    links.Need(gameMasterBaclCoardScript, "BlackBoard", "GameMaster");
    links.Need(uiManegerScript, "UIManeger", "UIManeger");
    links.Need(saveManegerScript, "SaveManeger", "SaveManeger");
    links.Need(stageMakeManegerScript, "StageMakeManeger", "StageMakeManeger");
    // Objects assigned beforehand are kept; the search by name fills in the empty ones.
    if (!MinimapAllIconObj) MinimapAllIconObj = engine::Find("MinimapAllIconObj");
    if (!MinimapAllObj) MinimapAllObj = engine::Find("MinimapAllObj");
    if (!MinimapWalkObj) MinimapWalkObj = engine::Find("MinimapWalkObj");
    if (!miniMapCameraObj) miniMapCameraObj = engine::Find("MiniMapCamera");
}

float MiniMapManeger::UsableChipSize(float s) {
    // Cell indices come from dividing by this size, and it scales every corner, so zero, negative,
    // infinite and NaN sizes are all replaced by 1.
    if (std::isfinite(s) && s > 0) return s;
    Log::Once(engine::LogLevel::Warning, "MiniMapManeger:chipsize",
              Log::Concat("MiniMapManeger: chip size ", s, " cannot be drawn; the maps take 1"));
    return 1.0f;
}

// --- Meshes ---------------------------------------------------------------------------------------------

int MiniMapManeger::CornerIndex(std::vector<engine::Vector3>& vertices, std::vector<int>& cornerIndex, int& count,
                                int cx, int cy, float s) {
    // Every corner has its own place in the table, so this finds the vertex the
    // search from the list's start would find: the only one at that point.
    int& slot = cornerIndex[static_cast<size_t>(cy * kCorners + cx)];
    if (slot >= 0) return slot;
    // Rows grow downward, so y is negated: corner (2, 3) at chip size 4 lies at (8, -12, 0). Cells
    // that touch share vertices through the table; two side by side need 6, not 8.
    vertices.push_back({static_cast<float>(cx) * s, -static_cast<float>(cy) * s, 0});
    slot = count++;
    return slot;
}

void MiniMapManeger::AddRect(std::vector<engine::Vector3>& vertices, std::vector<int>& triangles,
                             std::vector<int>& cornerIndex, int& count, int x0, int y0, int x1, int y1) {
    // Corners go round the rectangle from (x0, y0) to (x1, y0), (x1, y1) and (x0, y1). x1 and y1
    // are exclusive cell bounds, so one cell passes x + 1 and y + 1.
    pointBuffer[0] = CornerIndex(vertices, cornerIndex, count, x0, y0, chipBaseSize);
    pointBuffer[1] = CornerIndex(vertices, cornerIndex, count, x1, y0, chipBaseSize);
    pointBuffer[2] = CornerIndex(vertices, cornerIndex, count, x1, y1, chipBaseSize);
    pointBuffer[3] = CornerIndex(vertices, cornerIndex, count, x0, y1, chipBaseSize);
    // Two triangles that share the diagonal from corner 0 to corner 2, both wound the same way.
    for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(pointBuffer[static_cast<size_t>(i)]);
}

std::shared_ptr<engine::Mesh> MiniMapManeger::MeshFrom(const std::vector<engine::Vector3>& vertices,
                                                       const std::vector<int>& triangles, const char* name) {
    // Works on copies, so the walked map's lists stay intact and can grow by the next square.
    // These two members therefore hold whichever map was built last.
    verticesData = vertices;
    trianglesData = triangles;
    std::vector<uint32_t> indices(triangles.begin(), triangles.end());
    return engine::Mesh::Create(name, verticesData, std::move(indices));
}

void MiniMapManeger::GiveMesh(engine::GameObject* mapObject, std::shared_ptr<engine::Mesh> m) {
    if (!mapObject) return;
    if (auto* r = mapObject->GetComponent<engine::MeshRenderer>()) r->mesh = std::move(m);
}

std::shared_ptr<engine::Mesh> MiniMapManeger::MakeMiniMapMesh(const TextGrid& grid, float chipSize) {
    // The bounds start inside out so that the first drawn cell sets them: a lone cell (5, 7) gives
    // 5, 7, 5, 7. A grid with nothing in it leaves 999999 on the left and 0 on the right.
    leftX = leftY = 999999;
    rightX = rightY = 0;
    chipBaseSize = UsableChipSize(chipSize);
    verticesBuffer.clear();
    trianglesBuffer.clear();
    verticesNumber = 0;
    std::fill(cornerIndex_.begin(), cornerIndex_.end(), -1);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Copied before the test for nothing, so that empty cells overwrite those of the floor
            // before; the walking methods look cells up here.
            stageMakeWorkBuffer[x][y] = grid[x][y];
            if (FirstChar(grid[x][y]) == 'o') continue;
            AddRect(verticesBuffer, trianglesBuffer, cornerIndex_, verticesNumber, x, y, x + 1, y + 1);
            leftX = std::min(leftX, x);
            leftY = std::min(leftY, y);
            rightX = std::max(rightX, x);
            rightY = std::max(rightY, y);
        }
    }
    mesh = MeshFrom(verticesBuffer, trianglesBuffer, "MiniMapAll");
    return mesh;
}

void MiniMapManeger::MakeMiniMap(const TextGrid& grid, float chipSize) {
    FindReferences();
    GiveMesh(MinimapAllObj.Get(), MakeMiniMapMesh(grid, chipSize));
    if (engine::GameObject* map = MinimapAllObj.Get())
        if (auto* follow = map->GetComponent<AllMiniMapMain>()) {
            const GameMaster* hub = gameMasterScript.Get();
            // Passes on the checked chipBaseSize rather than the raw argument, so the follower and
            // the mesh agree on the scale.
            follow->AllMiniMapStart(hub ? hub->playerObjectNow.Get() : nullptr, chipBaseSize);
        }
}

// Lets go of this component's reference to the mesh; the vertex and triangle lists stay, and
// WalkMeshSet builds the next mesh from them.
void MiniMapManeger::WalkMeshNew() { walkMinimapMesh.reset(); }

void MiniMapManeger::WalkMeshSet() {
    walkMinimapMesh = MeshFrom(verticesBufferWalk, trianglesBufferWalk, "MiniMapWalk");
    GiveMesh(MinimapWalkObj.Get(), walkMinimapMesh);
}

// Starts the walked map of a floor. The full map must already be in stageMakeWorkBuffer, because
// the blank start below looks up the heroine's cell there.
void MiniMapManeger::WalkMiniMapInit(float chipSize) {
    FindReferences();
    chipBaseSize = UsableChipSize(chipSize);
    WalkMeshNew();
    verticesBufferWalk.clear();
    trianglesBufferWalk.clear();
    verticesNumberWalk = 0;
    std::fill(cornerIndexWalk_.begin(), cornerIndexWalk_.end(), -1);

    GameMaster* hub = gameMasterScript.Get();
    std::string stored;
    // In the random area no saved map is asked for, so stored stays empty and the walk begins
    // blank.
    if (hub && hub->nowPlayAreaName != kRandomArea)
        if (SaveManeger* save = saveManegerScript.Get())
            stored = save->WalkMinimapDataGet(hub->NowPlayTowerAndAreaNameGet());
    engine::GameObject* heroine = hub ? hub->playerObjectNow.Get() : nullptr;
    if (stored.empty()) {
        for (auto& column : miniMapWalkBuffer) column.fill("o");
        // Puts the empty mesh on the object first; the call after it returns without touching the
        // mesh unless the heroine stands on a road.
        WalkMeshSet();
        if (heroine) WalkMiniMapMake(heroine->transform()->Position());
    } else {
        MiniMapWalkBufferDeSerialize(stored);
        WalkMiniMapInitMake();
    }
    if (engine::GameObject* map = MinimapWalkObj.Get())
        if (auto* follow = map->GetComponent<AllMiniMapMain>()) follow->AllMiniMapStart(heroine, chipBaseSize);
}

// Rebuilds the walked mesh from miniMapWalkBuffer with one square per cell. A room that
// WalkMiniMapFloorMake drew as a single rectangle comes back as many squares covering the same
// area.
void MiniMapManeger::WalkMiniMapInitMake() {
    verticesBufferWalk.clear();
    trianglesBufferWalk.clear();
    verticesNumberWalk = 0;
    std::fill(cornerIndexWalk_.begin(), cornerIndexWalk_.end(), -1);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (miniMapWalkBuffer[x][y] != "o")
                AddRect(verticesBufferWalk, trianglesBufferWalk, cornerIndexWalk_, verticesNumberWalk, x, y, x + 1,
                        y + 1);
    WalkMeshSet();
}

void MiniMapManeger::WalkMiniMapMake(engine::Vector3 pos) {
    // Sets pPosX, pPosY and nowPosChip, which the rest of the method uses.
    GetPlayerPosChip(pos);
    // The grid test has to come first, as it guards the array access. A cell already walked adds
    // nothing, so no square is drawn twice.
    if (!PlayerCellInGrid() || miniMapWalkBuffer[pPosX][pPosY] != "o") return;
    // Only a road adds a square; on any other unexplored cell the walked mesh
    // stays the one it is, with no new upload every frame she stands there.
    if (FirstChar(nowPosChip) != 'r') return;
    WalkMeshNew();
    // Keeps the whole cell text; the string form later saves just its first character.
    miniMapWalkBuffer[pPosX][pPosY] = nowPosChip;
    AddRect(verticesBufferWalk, trianglesBufferWalk, cornerIndexWalk_, verticesNumberWalk, pPosX, pPosY, pPosX + 1,
            pPosY + 1);
    WalkMeshSet();
}

void MiniMapManeger::WalkMiniMapFloorMake(engine::Vector3 pos) {
    GetPlayerPosChip(pos);
    if (!PlayerCellInGrid() || miniMapWalkBuffer[pPosX][pPosY] != "o") return;
    // Rooms are handled here and roads in WalkMiniMapMake; a cell of another kind leaves the
    // walked map as it is.
    if (PartsPosGetCommand(pPosX, pPosY) != 'f') return;
    WalkMeshNew();
    // The room is the rectangle spanned by the floor runs through her row and column.
    roomXSt = pPosX;
    while (PartsPosGetCommand(roomXSt - 1, pPosY) == 'f') --roomXSt;
    // The start is inclusive and the end exclusive: with floor in columns 3 to 6 and the heroine
    // in 4, the start becomes 3 and the end 7. Beyond the grid PartsPosGetCommand answers 'o',
    // which stops each scan at the edge.
    roomXEd = pPosX;
    while (PartsPosGetCommand(roomXEd, pPosY) == 'f') ++roomXEd;
    roomYSt = pPosY;
    while (PartsPosGetCommand(pPosX, roomYSt - 1) == 'f') --roomYSt;
    roomYEd = pPosY;
    while (PartsPosGetCommand(pPosX, roomYEd) == 'f') ++roomYEd;
    AddRect(verticesBufferWalk, trianglesBufferWalk, cornerIndexWalk_, verticesNumberWalk, roomXSt, roomYSt, roomXEd,
            roomYEd);
    // assign(1, c) rather than = "c": GCC 12 at -O3 warns falsely (-Wrestrict) on the literal.
    for (int y = roomYSt; y < roomYEd; ++y)
        for (int x = roomXSt; x < roomXEd; ++x) miniMapWalkBuffer[x][y].assign(1, 'f');
    // The whole room is marked by now, so her next steps inside it return at the first test.
    WalkMeshSet();
}

// --- The string form --------------------------------------------------------------------------------------

MiniMapManeger::TextGrid MiniMapManeger::WalkCellsFromString(std::string_view text) {
    TextGrid grid;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Characters run row by row, so index kSize + 2 is the cell x 2, y 1. A short text
            // leaves the remaining cells as nothing, and characters past the last cell are
            // ignored.
            const size_t i = static_cast<size_t>(y * kSize + x);
            grid[x][y] = std::string(1, i < text.size() ? text[i] : 'o');
        }
    return grid;
}

std::string MiniMapManeger::WalkCellsToString(const TextGrid& grid) {
    std::string text;
    text.reserve(kWalkCellCount);
    // Rows must stay the outer loop, to match the index WalkCellsFromString reads by. Each cell
    // gives exactly one character, even an empty one, or all later cells would shift.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) text += FirstChar(grid[x][y]);
    return text;
}

std::string MiniMapManeger::WalkCellsResize(std::string text) {
    // Pads a short text with nothing and cuts a long one off at the end; cells already there keep
    // their index.
    text.resize(kWalkCellCount, 'o');
    return text;
}

std::string MiniMapManeger::MiniMapWalkBufferSerialize() { return WalkCellsToString(miniMapWalkBuffer); }

// Changes the buffer and not the mesh; WalkMiniMapInitMake has to follow for the walked map to
// show it.
void MiniMapManeger::MiniMapWalkBufferDeSerialize(std::string text) {
    if (text.size() != static_cast<size_t>(kWalkCellCount))
        Log::Warning("MiniMapManeger: a walked-cells map of ", text.size(), " characters (not ", kWalkCellCount,
                     ") is read as far as it goes");
    miniMapWalkBuffer = WalkCellsFromString(text);
}

void MiniMapManeger::bufferPrint() {
    const std::string text = MiniMapWalkBufferSerialize();
    // One log line for each row of the grid, top row first.
    for (int y = 0; y < kSize; ++y) Log::Info(text.substr(static_cast<size_t>(y * kSize), kSize));
}

// --- Cells ------------------------------------------------------------------------------------------------------

void MiniMapManeger::GetPlayerPos(engine::Vector3 pos) {
    const float s = chipBaseSize;
    xPos = pos.x;
    // Rows run toward negative z from the offset, 10 as Awake sets it. At chip size 5, x 12.5 and
    // z -33 give 12.5 / 5 = 2.5, column 2, and (-33 + 10) / 5 = -4.6, cut to -4, row 4.
    zPos = pos.z + mapOffsetZ;
    pPosX = CellIndex(xPos / s);
    const int row = CellIndex(zPos / s);
    // The minimum int has no positive counterpart, so abs would overflow on it; it is passed
    // through and fails the grid test.
    pPosY = row == std::numeric_limits<int>::min() ? row : std::abs(row);
}

bool MiniMapManeger::PlayerCellInGrid() const { return InGrid(pPosX, pPosY); }

// Besides returning the cell's text, leaves her cell in pPosX and pPosY for the callers, which may
// lie off the grid; they test PlayerCellInGrid before using them as indices.
std::string MiniMapManeger::GetPlayerPosChip(engine::Vector3 pos) {
    GetPlayerPos(pos);
    // Off the grid (she stands beyond the floor's edge) is nothing: "o".
    nowPosChip = PlayerCellInGrid() ? stageMakeWorkBuffer[pPosX][pPosY] : std::string("o");
    return nowPosChip;
}

char MiniMapManeger::PartsPosGetCommand(int x, int y) const {
    return InGrid(x, y) ? FirstChar(stageMakeWorkBuffer[x][y]) : 'o';
}

// --- Showing ----------------------------------------------------------------------------------------------------

void MiniMapManeger::MapRenderersSet(bool on) {
    for (const ObjectRef& ref : {MinimapAllObj, MinimapWalkObj})
        if (engine::GameObject* map = ref.Get())
            if (auto* follow = map->GetComponent<AllMiniMapMain>()) {
                if (on) follow->MeshRendrerON();
                else follow->MeshRendrerOFF();
            }
}

void MiniMapManeger::MiniMapOFF() {
    FindReferences();
    MapRenderersSet(false);
    if (engine::GameObject* icons = MinimapAllIconObj.Get()) icons->SetActive(false);
}

void MiniMapManeger::MiniMapON() {
    FindReferences();
    const GameMaster* hub = gameMasterScript.Get();
    // In the arena or during a battle it returns before changing anything, so a hidden map stays
    // hidden.
    if (hub && (hub->nowPLayDungeonName == kArenaDungeon || hub->battleFlag)) return;
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    // The icons need the hunt flag as well; without a board they stay off.
    if (engine::GameObject* icons = MinimapAllIconObj.Get()) icons->SetActive(board && board->TreasureHuntFlag);
    MapRenderersSet(true);
}

void MiniMapManeger::MiniMapAllReset() {
    FindReferences();
    for (const ObjectRef& ref : {MinimapAllObj, MinimapWalkObj})
        if (engine::GameObject* map = ref.Get()) {
            // Empties what is shown but not the walked cells or their lists; WalkMiniMapInit
            // clears those for the next floor.
            GiveMesh(map, engine::Mesh::Create("MiniMapEmpty", {}, {}));
            if (auto* follow = map->GetComponent<AllMiniMapMain>()) follow->MiniMapStop();
        }
    if (engine::GameObject* icons = MinimapAllIconObj.Get()) icons->SetActive(false);
}

// --- Treasure-box icons ----------------------------------------------------------------------------------------

std::string MiniMapManeger::IconKey(int x, int y) { return std::to_string(x) + "/" + std::to_string(y); }

void MiniMapManeger::MiniMapTreasureBoxIconSet(int x, int y, engine::Vector3 offset) {
    FindReferences();
    // The slash keeps cells apart: (1, 12) and (11, 2) would both read 112 without it.
    const std::string key = IconKey(x, y);
    if (MiniMapTreasureBoxIconObjDictionary.count(key)) {
        Log::Warning("MiniMapManeger: cell ", key, " already has a treasure-box icon; no second one");
        return;
    }
    engine::GameObject* layer = MinimapAllIconObj.Get();
    // Returns before the cell is recorded, so a later call can still place its icon.
    if (!layer || !MiniMapTreasureBoxIconObj) return;
    const StageMakeManeger* stage = stageMakeManegerScript.Get();
    const float s = stage ? stage->ChipBaseSize : chipBaseSize;
    engine::GameObject* icon = engine::Instantiate(*MiniMapTreasureBoxIconObj, layer->transform());
    // The middle of the cell, with y negated as in the meshes: cell (2, 3) at size 4 with no
    // offset lands at (10, -14, -5).
    icon->transform()->SetLocalPosition(
        {static_cast<float>(x) * s + s / 2 + offset.x, -static_cast<float>(y) * s - s / 2 + offset.y, -5 + offset.z});
    MiniMapTreasureBoxIconObjDictionary[key] = icon;
}

void MiniMapManeger::MiniMapTreasureBoxIconOpenDestroy(int x, int y) {
    const auto it = MiniMapTreasureBoxIconObjDictionary.find(IconKey(x, y));
    if (it == MiniMapTreasureBoxIconObjDictionary.end()) return;
    if (engine::GameObject* icon = it->second.Get()) engine::Destroy(icon);
    // Erased even if the icon object is already gone, so that the cell can take a new icon.
    MiniMapTreasureBoxIconObjDictionary.erase(it);
}

void MiniMapManeger::MiniMapTreasureBoxIconAllDestroy() {
    FindReferences();
    if (engine::GameObject* layer = MinimapAllIconObj.Get())
        for (engine::Transform* child : layer->transform()->Children()) engine::Destroy(child->gameObject());
    // Has to go with the objects, or the old keys would refuse icons on the same cells later.
    MiniMapTreasureBoxIconObjDictionary.clear();
}

// --- The view ----------------------------------------------------------------------------------------------------

void MiniMapManeger::LateUpdate() { CameraViewFit(); }

void MiniMapManeger::CameraViewFit() {
    engine::GameObject* cameraObj = miniMapCameraObj.Get();
    auto* view = cameraObj ? cameraObj->GetComponent<engine::Camera>() : nullptr;
    if (!view) return;
    // At least 1, because both are divisors below.
    const float w = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::Height()));
    const float side = kViewShare * std::min(w, h);
    // Square in pixels, so the shares of width and height differ. At 1920 by 1080 the side is 324
    // pixels, giving x 0.81625, y 0.56, width 0.16875 and height 0.3.
    view->rect = {1.0f - kViewMarginRight - side / w, 1.0f - kViewMarginTop - side / h, side / w, side / h};
    view->orthographicSize = kViewHalfHeight;
    // The heroine's point of the map is the middle of the view.
    const GameMaster* hub = gameMasterScript.Get();
    const engine::GameObject* heroine = hub ? hub->playerObjectNow.Get() : nullptr;
    const engine::GameObject* map = MinimapAllObj.Get();
    engine::Vector3 at = kCenterPos;
    if (heroine && map) {
        const engine::Vector3 p = heroine->transform()->Position();
        // World z plus the same offset as in GetPlayerPos becomes the map's y, so the view's
        // centre falls on the square of her cell. Without a heroine or a map the camera rests at
        // kCenterPos.
        at = map->transform()->TransformPoint({p.x, p.z + mapOffsetZ, 0});
    }
    // Depth comes from kCenterPos rather than the map point, so the camera moves in x and y alone.
    cameraObj->transform()->SetPosition({at.x, at.y, kCenterPos.z - 20});
}
