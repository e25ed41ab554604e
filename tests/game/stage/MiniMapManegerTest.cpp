// The stage mini map: squares of the floor's occupied cells with shared corners,
// road cells marked as the heroine walks them, a cleared room's rectangle, the
// walked-cells string and its trip through the save, the showing switches and
// the treasure-box icons.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/stage/AllMiniMapMain.h"
#include "game/stage/MiniMapManeger.h"

namespace {

using Grid = MiniMapManeger::TextGrid;

Grid EmptyGrid() {
    // The grid is indexed g[x][y], column first, and "o" is an empty cell.
    Grid g;
    for (auto& column : g) column.fill("o");
    return g;
}

// World position of the centre of cell (x, y) on a floor of chip size s.
engine::Vector3 CellCentre(int x, int y, float s) {
    // Rows run towards negative z and start 10 units in, whatever the chip size. With s = 5, cell
    // (9, 3) has its centre at x = 47.5 and z = -27.5.
    return {static_cast<float>(x) * s + s / 2, 0, -static_cast<float>(y) * s - 10 - s / 2};
}

// Sets up by hand the objects the mini map works with: hub, board, save, heroine, the two map
// objects and the icon parent. The engine member is declared before the references into its world,
// so it is built first and destroyed last.
class MiniMapManegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World& w = engine.world();
        engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        // The hub, board and save are switched off to serve as plain holders of data, which the
        // tests write to directly.
        hub->SetEnabled(false);
        board = hubObj->AddComponent<BlackBoard>();
        board->SetEnabled(false);
        engine::GameObject* saveObj = w.CreateGameObject("SaveManeger");
        save = saveObj->AddComponent<SaveManeger>();
        save->SetEnabled(false);
        save->gameMasterScript = hub;
        heroine = w.CreateGameObject("Heroine");
        hub->playerObjectNow = heroine;
        // The dungeon and area names joined together make the key of the stored walk map, here
        // "TowerAArea1".
        hub->nowPLayDungeonName = "TowerA";
        hub->nowPlayAreaName = "Area1";
        // The map objects are made before the manager and its first frame, so that they exist by
        // the time it starts.
        for (const char* name : {"MinimapAllObj", "MinimapWalkObj"}) {
            engine::GameObject* map = w.CreateGameObject(name);
            map->AddComponent<engine::MeshRenderer>();
            map->AddComponent<AllMiniMapMain>();
        }
        w.CreateGameObject("MinimapAllIconObj", engine::Find("MinimapAllObj")->transform());
        maps = w.CreateGameObject("MiniMapManeger")->AddComponent<MiniMapManeger>();
        engine.Step(1.0f / 60);
    }

    engine::MeshRenderer* Renderer(const char* name) {
        return engine::Find(name)->GetComponent<engine::MeshRenderer>();
    }
    size_t WalkTriangles() {
        const auto& m = Renderer("MinimapWalkObj")->mesh;
        // A missing mesh counts as zero triangles, so a map not yet drawn and an emptied one read
        // alike.
        return m ? m->TriangleCount() : 0;
    }
    // A floor: a 4 x 3 room at (2, 2) .. (5, 4) and a road from (6, 3) to (9, 3).
    void BuildFloor(float s = 5) {
        Grid g = EmptyGrid();
        for (int x = 2; x < 6; ++x)
            for (int y = 2; y < 5; ++y) g[x][y] = "f";
        for (int x = 6; x < 10; ++x) g[x][3] = "r1";
        // She is placed before WalkMiniMapInit, which draws the road cell she stands on. Placed
        // later, the walk map would start from wherever she was before.
        heroine->transform()->SetPosition(CellCentre(9, 3, s));
        maps->MakeMiniMap(g, s);
        maps->WalkMiniMapInit(s);
    }

    engine::Engine engine;
    engine::Ref<GameMaster> hub;
    engine::Ref<BlackBoard> board;
    engine::Ref<SaveManeger> save;
    engine::GameObject* heroine = nullptr;
    engine::Ref<MiniMapManeger> maps;
};

TEST_F(MiniMapManegerTest, StageMapHasOneSquarePerOccupiedCellWithSharedCorners) {
    BuildFloor();
    const auto& mesh = Renderer("MinimapAllObj")->mesh;
    ASSERT_TRUE(mesh);
    // Twelve room cells and four road cells, two triangles each.
    EXPECT_EQ(mesh->TriangleCount(), 2u * (12 + 4));
    // The room's 5 x 4 corners and the road's 2 x 5 less the two it shares.
    EXPECT_EQ(mesh->VertexCount(), 20u + 10u - 2u);
    // The corner of cell (2, 2) at chip size 5. The mesh lies in x and y and leaves out the 10
    // units by which the floor itself is set back in z.
    EXPECT_EQ(mesh->vertices[0], (engine::Vector3{10, -10, 0}));
    // These bounds include the last occupied column and row, unlike the end values of a cleared
    // room's rectangle.
    EXPECT_EQ((std::array{maps->leftX, maps->leftY, maps->rightX, maps->rightY}), (std::array{2, 2, 9, 4}));
}

TEST_F(MiniMapManegerTest, TheStartCellIsDrawnAtSetUpAndRoadsAsSheWalksThem) {
    BuildFloor();
    // One square: the road cell (9, 3) under the heroine, drawn by WalkMiniMapInit.
    EXPECT_EQ(WalkTriangles(), 2u);
    EXPECT_EQ(maps->miniMapWalkBuffer[9][3], "r1");
    // The same cell again, and a room cell before its clear, add nothing.
    maps->WalkMiniMapMake(CellCentre(9, 3, 5));
    maps->WalkMiniMapMake(CellCentre(3, 3, 5));
    EXPECT_EQ(WalkTriangles(), 2u);
    maps->WalkMiniMapMake(CellCentre(8, 3, 5));
    EXPECT_EQ(WalkTriangles(), 4u);
    // The string runs row by row, so cell (x, y) is character 40 * y + x although the grid is
    // indexed column first. The four characters from 126 are columns 6 to 9 of row 3, of which 8
    // and 9 have been walked.
    EXPECT_EQ(maps->MiniMapWalkBufferSerialize().substr(3 * 40 + 6, 4), "oorr");
}

TEST_F(MiniMapManegerTest, CellNumbersOfTheStringForm) {
    BuildFloor();
    maps->WalkMiniMapMake(CellCentre(6, 3, 5));
    const std::string text = maps->MiniMapWalkBufferSerialize();
    // 40 by 40 cells at one character each, so a road "r1" is stored as just its letter.
    ASSERT_EQ(text.size(), 1600u);
    EXPECT_EQ(text[40 * 3 + 6], 'r');
    EXPECT_EQ(text[40 * 3 + 9], 'r');
    EXPECT_EQ(text[40 * 3 + 7], 'o');
    // Cell (3, 5) is character 203.
    std::string stored(1600, 'o');
    // Character 203 is 5 * 40 + 3. A reading with x and y swapped would fill cell (5, 3) instead.
    stored[203] = 'f';
    maps->MiniMapWalkBufferDeSerialize(stored);
    EXPECT_EQ(maps->miniMapWalkBuffer[3][5], "f");
}

TEST_F(MiniMapManegerTest, AClearedIrregularRoomMarksTheRectangleOfItsRuns) {
    Grid g = EmptyGrid();
    // An L: a 3 x 3 block with an arm of two cells east along row 2.
    for (int x = 2; x < 5; ++x)
        for (int y = 2; y < 5; ++y) g[x][y] = "f";
    g[5][2] = g[6][2] = "f";
    heroine->transform()->SetPosition(CellCentre(3, 3, 5));
    maps->MakeMiniMap(g, 5);
    maps->WalkMiniMapInit(5);
    // She stands in a room, and a room cell is not drawn before the room is cleared.
    EXPECT_EQ(WalkTriangles(), 0u);
    maps->WalkMiniMapFloorMake(CellCentre(3, 3, 5));
    // The end values lie one past the last cell: columns and rows 2 to 4 end at 5. The arm along
    // row 2 falls outside, although its cells are floor.
    EXPECT_EQ((std::array{maps->roomXSt, maps->roomYSt, maps->roomXEd, maps->roomYEd}), (std::array{2, 2, 5, 5}));
    // The whole rectangle is drawn as one square of two triangles, not as nine cells.
    EXPECT_EQ(WalkTriangles(), 2u);
    EXPECT_EQ(maps->miniMapWalkBuffer[4][4], "f");
    EXPECT_EQ(maps->miniMapWalkBuffer[5][2], "o");
    // Cleared again, it adds nothing.
    maps->WalkMiniMapFloorMake(CellCentre(3, 3, 5));
    EXPECT_EQ(WalkTriangles(), 2u);
}

TEST_F(MiniMapManegerTest, PositionsOffTheGridAreNoCell) {
    BuildFloor();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In turn: left of the grid, right of it, below it, far too large, and not a number.
    // Converting the last two to int is undefined in C++, so a range check has to come before the
    // conversion.
    for (const engine::Vector3 p :
         {engine::Vector3{-30, 0, -20}, engine::Vector3{500, 0, -20}, engine::Vector3{20, 0, -900},
          engine::Vector3{1e30f, 0, 1e30f}, engine::Vector3{nan, 0, nan}}) {
        EXPECT_EQ(maps->GetPlayerPosChip(p), "o");
        maps->WalkMiniMapMake(p);
        maps->WalkMiniMapFloorMake(p);
    }
    EXPECT_EQ(WalkTriangles(), 2u);
    // -1 and 40 are the first columns outside the valid range of 0 to 39.
    EXPECT_EQ(maps->PartsPosGetCommand(-1, 3), 'o');
    EXPECT_EQ(maps->PartsPosGetCommand(40, 3), 'o');
}

TEST_F(MiniMapManegerTest, AStoredMapIsReadBackAndARandomFloorStartsAfresh) {
    std::string stored(1600, 'o');
    stored[40 * 3 + 6] = 'r';
    stored[40 * 2 + 2] = 'f';
    // Stored before BuildFloor, because WalkMiniMapInit is where the stored map is read back.
    save->allWalkMinimapDictionary["TowerAArea1"] = stored;
    BuildFloor();
    // The stored map is drawn as it is: her start cell waits for her next report.
    EXPECT_EQ(WalkTriangles(), 4u);
    EXPECT_EQ(maps->miniMapWalkBuffer[9][3], "o");
    maps->WalkMiniMapMake(heroine->transform()->Position());
    EXPECT_EQ(maps->miniMapWalkBuffer[9][3], "r1");
    save->WalkMinimapDataSave("TowerAArea1");
    EXPECT_EQ(save->WalkMinimapDataGet("TowerAArea1")[40 * 3 + 9], 'r');

    hub->nowPlayAreaName = "RandomArea";
    save->allWalkMinimapDictionary["TowerARandomArea"] = stored;
    BuildFloor();
    // The stored map had two cells, which would give 4 triangles. Only her start cell is drawn, so
    // it was ignored.
    EXPECT_EQ(WalkTriangles(), 2u);
    save->WalkMinimapDataSave("TowerARandomArea");
    // Saving a random floor leaves the existing entry as it was, without her start cell.
    EXPECT_EQ(save->WalkMinimapDataGet("TowerARandomArea"), stored);
}

TEST_F(MiniMapManegerTest, ShowingIsRefusedInBattleAndInTheArena) {
    BuildFloor();
    // Switched off first, so that a map still off after MiniMapON proves the refusal.
    maps->MiniMapOFF();
    EXPECT_FALSE(Renderer("MinimapAllObj")->IsEnabled());
    hub->battleFlag = true;
    maps->MiniMapON();
    EXPECT_FALSE(Renderer("MinimapWalkObj")->IsEnabled());
    // Lifted again before the arena is tried, so that each refusal is tested by itself.
    hub->battleFlag = false;
    hub->nowPLayDungeonName = "ArenaStage";
    maps->MiniMapON();
    EXPECT_FALSE(Renderer("MinimapWalkObj")->IsEnabled());
    hub->nowPLayDungeonName = "TowerA";
    // Both refusals are lifted by now; the icon parent is checked with this flag set.
    board->TreasureHuntFlag = true;
    maps->MiniMapON();
    EXPECT_TRUE(Renderer("MinimapAllObj")->IsEnabled());
    EXPECT_TRUE(Renderer("MinimapWalkObj")->IsEnabled());
    EXPECT_TRUE(engine::Find("MinimapAllIconObj")->activeSelf());
    maps->MiniMapAllReset();
    EXPECT_EQ(WalkTriangles(), 0u);
    // The reset empties the walked map and also clears startF on the component that follows the
    // heroine.
    EXPECT_FALSE(engine::Find("MinimapAllObj")->GetComponent<AllMiniMapMain>()->startF);
}

TEST_F(MiniMapManegerTest, TheMapsFollowHerAtTheSizeOfTheOption) {
    BuildFloor();
    auto* follow = engine::Find("MinimapAllObj")->GetComponent<AllMiniMapMain>();
    for (const float option : {0.0f, 1.0f}) {
        board->minimapScale = option;
        follow->MeshRendrerON();
        // The option's range of 0 to 1 becomes 0.5 to 1, so the smallest setting still shows a map
        // at half size. The loop ends on option 1, which leaves scaleSetting at 1 for the position
        // check below.
        EXPECT_FLOAT_EQ(follow->scaleSetting, option * 0.5f + 0.5f);
    }
    heroine->transform()->SetPosition({20, 0, -30});
    engine.Step(1.0f / 60);
    const engine::Vector3 p = follow->transform()->Position();
    const float k = 0.1f * follow->scaleSetting * follow->scale;
    // The map moves against her. With scaleSetting 1 she is 19.375 along x from the reference
    // point, which moves the map 1.9375 * scale to the left of 100. Along z she is at -15 from it,
    // which moves the map 1.5 * scale above -100.
    EXPECT_NEAR(p.x, 100 - k * (20 - 5 * 0.125f), 1e-4f);
    EXPECT_NEAR(p.y, -100 - k * (-30 + 15), 1e-4f);
}

TEST_F(MiniMapManegerTest, OneTreasureIconPerCellAndTheOpenedOneGoes) {
    std::string error;
    // A template with nothing but a name is enough here, since the test looks at the icon's count,
    // key and position.
    maps->MiniMapTreasureBoxIconObj = engine::Template::Parse("Icon", R"({"name": "Icon"})", error);
    ASSERT_TRUE(maps->MiniMapTreasureBoxIconObj) << error;
    BuildFloor();
    maps->MiniMapTreasureBoxIconSet(3, 4, {1, 0, 0});
    // The same cell again: no second icon is made and the first keeps its offset, which the + 1 in
    // the expected position shows.
    maps->MiniMapTreasureBoxIconSet(3, 4, {});
    maps->MiniMapTreasureBoxIconSet(12, 0, {});
    ASSERT_EQ(maps->MiniMapTreasureBoxIconObjDictionary.size(), 2u);
    const engine::GameObject* icon = maps->MiniMapTreasureBoxIconObjDictionary.at("3/4").Get();
    ASSERT_TRUE(icon);
    // The cell's centre plus the offset: x = 15 + 2.5 + 1 = 18.5 and y = -20 - 2.5 = -22.5.
    EXPECT_EQ(icon->transform()->LocalPosition(), (engine::Vector3{3 * 5 + 2.5f + 1, -4 * 5 - 2.5f, -5}));
    maps->MiniMapTreasureBoxIconOpenDestroy(3, 4);
    EXPECT_EQ(maps->MiniMapTreasureBoxIconObjDictionary.count("3/4"), 0u);
    maps->MiniMapTreasureBoxIconAllDestroy();
    EXPECT_TRUE(maps->MiniMapTreasureBoxIconObjDictionary.empty());
}

}  // namespace
