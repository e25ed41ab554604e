#pragma once
// The stage builder, on the object "StageMakeManeger". A tower floor is read from
// three texts under "StageData/" - the stage init file (keyword lines), the floor
// map and the object map (40 x 40 cells each) - and built in three steps that the
// hub calls when it opens a floor: `StageFloorInitialize`, `StageFloorMake`,
// `StageObjectMake`. Every object made is filed with the culling manager under
// its cell. The builder keeps the chip grid (cell texts) and the stage route grid
// (their first characters) for the auto navigation and the mini map. A random
// floor ("RandomArea") reads only its init file; its floor and objects come from
// the `RandomDungeonMaker` on the same object, through the same placing steps.
//
// Bad stage data never stops a build: a missing file, a short map, an empty or
// unreadable cell, or a chip index outside the list is logged with its resource
// and line, and the cell counts as 'o' (nothing).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"

class BlackBoard;
class GameMaster;
class ItemManeger;
class NavigationGridManeger;
class RandomDungeonMaker;
class SaveManeger;
class StageMapCullingManeger;
class StageMapData;
class StageResultManeger;

class StageMakeManeger : public engine::Component {
public:
    static constexpr int kStageSize = 40;
    static constexpr int kChipSlotCount = 25;
    // The room template, made with the scene (the room's trigger boxes and
    // `AreaBlockBaseMain`); loaded from here when nothing set it before the first frame.
    static constexpr const char* kBattleAreaTemplatePath = "Prefab/StageChipPrefab/BattleAreaObj";

    using TemplateRef = std::shared_ptr<const engine::Template>;
    using ObjectRef = engine::Ref<engine::GameObject>;
    // Both grids are indexed [x][y]: column x grows east, row y grows south.
    using ChipGrid = std::array<std::array<std::string, kStageSize>, kStageSize>;
    using RouteGrid = std::array<std::array<char, kStageSize>, kStageSize>;

    // --- Floor data ---------------------------------------------------------
    ChipGrid stageMakeBuffer;
    // Read by the auto navigation, which keeps a reference to this very grid.
    RouteGrid routeNavigationBuffer;
    // Chip templates by chip index; a slot whose name had no template is empty.
    std::array<TemplateRef, kChipSlotCount> stageChipObject;
    // 16 pairs (chip index, angle) by neighbour mask.
    std::array<int, 32> partsSetTable{};
    // Rooms of the current floor in the order they were made.
    std::vector<ObjectRef> areaObject;
    float ChipBaseSize = 1;
    float DoorOffset = 0;
    float mapOffsetZ = 10;
    int roadLength = 1;
    int roomSizeX = 0;
    int roomSizeY = 0;
    int randomDummyChestID = 0;
    int randomDummyChestDropID = 0;
    int randomBossIndex = 0;
    TemplateRef battleAreaObj;
    ObjectRef chip;

    // --- References (found at the first frame) --------------------------------
    ObjectRef gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<StageResultManeger> stageResultManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<NavigationGridManeger> navigationGridManeger;
    engine::Ref<StageMapCullingManeger> stageMapCullingManeger;
    engine::Ref<ItemManeger> itemManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<RandomDungeonMaker> randomDungeonMakerScript;

    StageMakeManeger();
    void Start() override;

    // --- The three build steps ---------------------------------------------------
    // areaName is the tower's folder (the hub's dungeon), stageName the floor.
    void StageFloorInitialize(std::string areaName, std::string stageName);
    void StageFloorMake(std::string areaName, std::string stageName);
    void StageObjectMake(std::string areaName, std::string stageName);

    // --- Cell lookups --------------------------------------------------------------
    // Neighbour mask: bit 0 up empty, bit 1 right, bit 2 down, bit 3 left.
    int GetPartsNum(int x, int y) const;
    // 1 when (x, y) is outside the grid or holds nothing ('o'), else 0.
    int PartsPosChk(int x, int y) const;
    // First character of the chip grid cell; 'o' outside the grid.
    char PartsPosGetCommand(int x, int y) const;
    // The stage route grid; 'o' outside the grid.
    char PositionBufferGet(int x, int y) const;
    // World centre of cell (x, y).
    engine::Vector3 PartsPositionCalc(int x, int y) const;
    // 0 road above, 1 right, 2 below, 3 left, checked in that order; 0 with no road.
    int DoorDirectionCheck(int x, int y) const;
    // Width (east) and depth (south) in cells of the room floor whose top-left is (x, y).
    void RoomSizeCheck(int x, int y);
    // The first room of this floor with that object name, or null.
    engine::GameObject* AreaObjectGet(const std::string& name) const;

    // --- Reading the stage data, parse only (the builder and the content checker) ---
    // Neighbour mask -> (chip index, angle) of a floor or road cell that names no chip.
    static const std::array<int, 32> kPartsSetTable;
    // Road chips sit this many slots after their floor twins.
    static constexpr int kRoadChipShift = 6;
    // The chip a cell of kind 'f' (floor) or 'r' (road) that names none takes.
    static int FloorChipIndex(const std::array<int, 32>& table, char kind, int mask);

    // An object map cell: its first letter names what stands there, the '/'
    // fields after it say how. A cell with fewer fields than its kind needs, or
    // with text where a number belongs, places nothing.
    enum class ObjectKind { Nothing, Room, Door, TreasureBox, HealPoint, Portal, Obstacle, Unknown };
    struct ObjectCellLayout {
        ObjectKind kind = ObjectKind::Unknown;
        std::size_t fields = 0;       // fields the cell needs, its letter included
        std::size_t roomField = 0;    // the room number (0: none)
        std::size_t chipField = 0;    // the chip list index (0: none)
        std::size_t firstNumber = 0;  // fields firstNumber..lastNumber are numbers (0: none)
        std::size_t lastNumber = 0;
    };
    static constexpr ObjectCellLayout kRoomCell{ObjectKind::Room, 2, 1, 0, 0, 0};  // b/room
    static constexpr ObjectCellLayout kDoorCell{ObjectKind::Door, 3, 1, 2, 0, 0};  // d/room/chip
    static constexpr ObjectCellLayout kTreasureCell{
        ObjectKind::TreasureBox, 9, 0, 1, 2, 5};                                        // c/chip/angle/ox/oy/oz/...
    static constexpr ObjectCellLayout kHealCell{ObjectKind::HealPoint, 6, 0, 1, 2, 5};  // h/chip/angle/ox/oy/oz
    // p/chip/angle/ox/oy/oz/label/dungeon/area
    static constexpr ObjectCellLayout kPortalCell{ObjectKind::Portal, 9, 0, 1, 2, 5};
    // s/chip/room/angle/ox/oy/oz/size x/size y
    static constexpr ObjectCellLayout kObstacleCell{ObjectKind::Obstacle, 9, 2, 1, 3, 8};
    // The layout a cell's first letter calls for; "o" (and an empty cell) is Nothing.
    static ObjectCellLayout ObjectCellLayoutOf(std::string_view cell);

    // --- Treasure boxes and heal points (placed by their own rules) ------------------
    // Both act on the cell StageObjectMake is reading.
    void TreasureChestSet(int x, int y);
    void RandomDummyChestSet(int x, int y);
    bool HealPointPopConditionCheck();
    void HealPointSet();
    float HealPointTimeCheck();
    float HealPointBattleClearAreaCheck();
    float HealPointHealItemCheck();
    // The time text "yyyy/MM/dd/HH/mm/ss" (24-hour clock) as seconds of the
    // calendar, date included, so checks across noon, midnight and days compare
    // right; a text that does not parse reads as 0.
    static double DateToSecond(const std::string& time);
    static std::string LocalTimeText();
    // The dummy box of a rare box that was ever opened rolls this drop table.
    static constexpr int kDummyChestDropTable = 69;

    // Resource paths of a floor's stage data.
    static std::string StageInitPath(const std::string& dungeon, const std::string& area);
    static std::string FloorMapPath(const std::string& dungeon, const std::string& area);
    static std::string ObjectMapPath(const std::string& dungeon, const std::string& area);
    // The name a random floor's maps carry in warnings.
    static std::string RandomFloorSource(const std::string& dungeon);

private:
    void FindReferences();
    void ApplyInitLine(const std::vector<std::string_view>& fields, std::string_view line, const std::string& where,
                       std::string& chipFolder, int& chipSlot);
    // Chip grid cell as read from the floor map, or "o" when it cannot be built.
    std::string CheckedFloorCell(const StageMapData& map, int x, int y) const;
    void BuildFloor(const StageMapData& floor);
    // The mini maps of the floor just laid (icons cleared, stage map, walked map).
    void MiniMapsMake();
    void PlaceObjects(const StageMapData& objects);
    void PlaceRoom(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f);
    void PlaceDoor(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f);
    void PlacePortal(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f);
    void PlaceObstacle(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f);
    void PlaceTreasureBox(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f);
    void PlaceHealPoint(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f);
    // The box of the current cell made from chip `index`, or null.
    engine::GameObject* MakeTreasureBox(int index, int x, int y);
    // The cell StageObjectMake is reading: its map, cell and parsed fields.
    const StageMapData* cellMap_ = nullptr;
    int cellX_ = 0, cellY_ = 0;
    std::array<float, 4> cellPose_{};   // angle, ox, oy, oz
    std::array<int, 4> cellNumbers_{};  // chip, drop table, kind, box ID
    // Makes the chip list's template `index` at a pose and files it under (x, y);
    // null (and a warning on `map`) for an index outside the list or an empty slot.
    engine::GameObject* MakeChip(const StageMapData& map, int index, int x, int y, engine::Vector3 position,
                                 float angle);
    void RegisterForCulling(int x, int y, engine::GameObject* obj);
    static bool IsRandomFloor(const std::string& stageName) { return stageName == "RandomArea"; }

    bool referencesFound_ = false;
};
