#pragma once
// The mini map of a play, on the scene object "MiniMapManeger". Two flat meshes
// of the current floor sit far from the stage, where a camera of their own
// draws them into a corner of the screen: the stage map, one square for every
// occupied chip-grid cell, and over it the walked map, only what the heroine
// has explored (the roads she stepped on and the rooms she cleared). The
// explored cells form the walked-cells map, a 40 x 40 grid the save keeps per
// tower area as a 1600-character string, so a floor shows its explored part
// again when it is played later. Both maps move every frame so that her point
// stays at one place of the view (`AllMiniMapMain`); treasure-box icons blink
// above the stage map while the treasure hunter effect lasts.
//
// On the tower and area selection screens the same manager shows one small map
// of every area of the chosen tower (at most eight), each on its holder under a
// common parent: a vertical stack for the tower select, spokes of a wheel that
// turns to the chosen area for the area select (MiniMapManeger_Select.cpp).
//
// Map space: corner (cx, cy) of the grid is the vertex (cx s, -cy s, 0), x to
// the east and y to the north, s the chip size.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Mesh;
}
class BlackBoard;
class GameMaster;
class SaveManeger;
class StageMakeManeger;
class UIManeger;

class MiniMapManeger : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TemplateRef = std::shared_ptr<const engine::Template>;

    static constexpr int kSize = 40;
    static constexpr int kWalkCellCount = kSize * kSize;  // characters of the string form
    // The layer of the map objects: only the mini map's camera draws it.
    static constexpr int kMiniMapLayer = 13;
    // Where the maps are held in the world, far from every floor.
    static constexpr engine::Vector3 kCenterPos{100, -100, 50};
    static constexpr const char* kRandomArea = "RandomArea";
    static constexpr const char* kArenaDungeon = "ArenaStage";

    // Index [x][y], as the stage builder's chip grid.
    using TextGrid = std::array<std::array<std::string, kSize>, kSize>;

    TextGrid stageMakeWorkBuffer;
    TextGrid miniMapWalkBuffer;
    std::vector<engine::Vector3> verticesBuffer;
    std::vector<int> trianglesBuffer;
    std::vector<engine::Vector3> verticesBufferWalk;
    std::vector<int> trianglesBufferWalk;
    int verticesNumber = 0;
    int verticesNumberWalk = 0;
    std::array<int, 4> pointBuffer{};
    std::vector<engine::Vector3> verticesData;
    std::vector<int> trianglesData;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Mesh> walkMinimapMesh;
    float chipBaseSize = 1;
    float mapOffsetZ = 10;
    int leftX = 999999;
    int leftY = 999999;
    int rightX = 0;
    int rightY = 0;
    float xPos = 0;
    float zPos = 0;
    int pPosX = 0;
    int pPosY = 0;
    std::string nowPosChip;
    int roomXSt = 0;
    int roomYSt = 0;
    int roomXEd = 0;
    int roomYEd = 0;

    // --- Selection maps -------------------------------------------------------------
    static constexpr int kSelectMapCount = 8;
    // The open tower list of the current world: "name,folder,level,area0,size0,...".
    std::vector<std::string> stageAreaNameBuffer;
    std::array<ObjectRef, kSelectMapCount> AreaSelectMinimapObj;
    std::array<ObjectRef, kSelectMapCount> AreaSelectMinimapCenterObj;
    ObjectRef AreaSelectMinimapCenterParentObj;
    int AreaSelectMinimapCnt = 0;
    float SelectAreaValue = 0;
    // 1 the tower-select stack, 2 the area-select wheel, 0 before either.
    int selectMiniMapFlag = 0;
    int AreaSelectMinimapNumberNow = 0;
    int AreaSelectMinimapNumberOld = 0;
    // The floor map being turned into a selection map.
    TextGrid stageBuffer;

    // --- Scene objects ------------------------------------------------------------
    ObjectRef MinimapAllObj;
    ObjectRef MinimapWalkObj;
    ObjectRef MinimapAllIconObj;
    TemplateRef MiniMapTreasureBoxIconObj;
    std::map<std::string, ObjectRef> MiniMapTreasureBoxIconObjDictionary;
    // The camera that draws the map layer into its corner of the screen.
    ObjectRef miniMapCameraObj;

    // --- References -------------------------------------------------------------------
    ObjectRef gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<StageMakeManeger> stageMakeManegerScript;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // --- Building the maps -----------------------------------------------------------
    void MakeMiniMap(const TextGrid& grid, float chipSize);
    void WalkMiniMapInit(float chipSize);
    // The heroine's report outside a room battle: a new road cell is drawn.
    void WalkMiniMapMake(engine::Vector3 pos);
    // A room cleared with her in it: its floor counts as walked.
    void WalkMiniMapFloorMake(engine::Vector3 pos);
    // One square per occupied cell of `grid`, corners shared; the bounding box of
    // those cells goes into `leftX` .. `rightY`. Also the selection maps' mesh.
    std::shared_ptr<engine::Mesh> MakeMiniMapMesh(const TextGrid& grid, float chipSize);

    // --- The walked-cells string ----------------------------------------------------------
    std::string MiniMapWalkBufferSerialize();
    void MiniMapWalkBufferDeSerialize(std::string text);
    void WalkMiniMapInitMake();
    // The grid a string form stands for: character 40 y + x is cell (x, y). A
    // string of another length is read as far as it goes; missing cells are "o".
    static TextGrid WalkCellsFromString(std::string_view text);
    static std::string WalkCellsToString(const TextGrid& grid);
    // A stored string cut or padded with "o" to the 1600 characters of a map.
    static std::string WalkCellsResize(std::string text);

    // --- Cell lookups ------------------------------------------------------------------------
    void GetPlayerPos(engine::Vector3 pos);
    std::string GetPlayerPosChip(engine::Vector3 pos);
    // First character of the stage map's cell; 'o' outside the grid.
    char PartsPosGetCommand(int x, int y) const;
    // Whether `pPosX`, `pPosY` is a cell of the grid (a position off the floor is not).
    bool PlayerCellInGrid() const;

    // --- Showing ---------------------------------------------------------------------------------
    void MiniMapON();
    void MiniMapOFF();
    void MiniMapAllReset();

    // --- Treasure-box icons ---------------------------------------------------------------------------
    void MiniMapTreasureBoxIconSet(int x, int y, engine::Vector3 offset);
    void MiniMapTreasureBoxIconOpenDestroy(int x, int y);
    void MiniMapTreasureBoxIconAllDestroy();

    // --- Selection maps ----------------------------------------------------------------------------
    void MiniMapOpenStageAreaInit();
    // The maps of the tower in row `towerNumber` of the open list, then the stack.
    void StageSelectMiniMapInit(int towerNumber);
    void MakeMiniMapSelectMenu(const std::string& tower, const std::string& area, engine::GameObject* mapObject,
                               float chipSize);
    // The last mesh moved so that its occupied part is centred.
    std::shared_ptr<engine::Mesh> MakeCenterMesh(float chipSize);
    void StageSelectMiniMap();
    void AreaSelectMiniMap();
    // 1 turns the wheel to area 0, 0 to the last area.
    void AreaSelectMiniMapTurn(float value);
    void SelectMiniMapVHChenge();
    void BackStageSelectMiniMapScaleOut();
    void BackStageSelectMiniMapScaleIn();
    void StageSelectMapVposVertical();
    void StageSelectMapVposHorizon();
    void AreaSelectMapVposVertical();
    void AreaSelectMapVposHorizon();
    void AreaSelectMapVposVerticalNonZ();
    void AreaSelectMapVposHorizonNonZ();

    void bufferPrint();

private:
    // The holders, maps and wheel of the menu scene, made here when the scene has none.
    void SelectObjectsFind();
    void ParentPose(engine::Vector3 position, engine::Vector3 rotation);
    engine::Routine OpenStageAreaInitWait();

    void FindReferences();
    // Corner index in the list, added when new (`grid` holds the indices by corner).
    static int CornerIndex(std::vector<engine::Vector3>& vertices, std::vector<int>& cornerIndex, int& count, int cx,
                           int cy, float s);
    // The square (x0, y0) .. (x1, y1) in corner units, two triangles.
    void AddRect(std::vector<engine::Vector3>& vertices, std::vector<int>& triangles, std::vector<int>& cornerIndex,
                 int& count, int x0, int y0, int x1, int y1);
    std::shared_ptr<engine::Mesh> MeshFrom(const std::vector<engine::Vector3>& vertices,
                                           const std::vector<int>& triangles, const char* name);
    void WalkMeshNew();
    void WalkMeshSet();
    void MapRenderersSet(bool on);
    static void GiveMesh(engine::GameObject* mapObject, std::shared_ptr<engine::Mesh> m);
    static std::string IconKey(int x, int y);
    // The chip size as the maps can use it (a broken one is logged and taken as 1).
    static float UsableChipSize(float s);
    // The corner view of the map camera for the screen's shape.
    void CameraViewFit();

    // Corner -> vertex index of the two meshes under construction (-1: none yet).
    std::vector<int> cornerIndex_;
    std::vector<int> cornerIndexWalk_;
    bool referencesFound_ = false;
};
