/*
 * Turns text into a playable tower floor. The init file is read first, since it loads the chip
 * templates and sets the cell size that later steps multiply by. The floor step then fills
 * `stageMakeBuffer`, picks a chip for each floor or road cell from its neighbours and lays it
 * down. The object step comes last, because room sizes and door directions are measured on that
 * finished grid. A random floor takes the same path: the lines come from `RandomDungeonMaker`
 * instead of a file and pass the same checks.
 */
#include "game/stage/StageMakeManeger.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ItemManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/DoorParentChip.h"
#include "game/stage/MiniMapManeger.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/stage/PortalMain.h"
#include "game/stage/StageMapCullingManeger.h"
#include "game/stage/StageMapData.h"

using engine::Log;
using engine::TextUtil::ParseFloat;
using engine::TextUtil::ParseInt32;

ENGINE_REGISTER(StageMakeManeger) {
    r.Field("ChipBaseSize", &StageMakeManeger::ChipBaseSize);
    r.Field("DoorOffset", &StageMakeManeger::DoorOffset);
}

namespace {
constexpr int kSize = StageMakeManeger::kStageSize;

// An empty cell reads as 'o', nothing there, so the lookups below need no case of their own for
// it.
char FirstChar(std::string_view s) { return s.empty() ? 'o' : s.front(); }

engine::Quaternion Yaw(float degrees) { return engine::math::Euler(0, degrees, 0); }
}  // namespace

// At angle 0 chip 1 has an open north side, chip 2 north and east, chip 3 north
// and south, chip 4 all but south; the angle turns them onto the sides that are
// really open.
const std::array<int, 32> StageMakeManeger::kPartsSetTable{
    0, 0, 1, 0, 1, 90, 2, 0, 1, 180, 3, 0, 2, 90, 4, 90, 1, 270, 2, 270, 3, 90, 4, 0, 2, 180, 4, 270, 4, 180, 11, 0,
};

// Each mask owns two table entries, chip index and then angle. Mask 6 (nothing to the east and
// south) reads entries 12 and 13: chip 2 turned by 90 degrees. A road cell shifts the index and
// keeps the angle. Masking with 15 keeps the lookup inside the 32 entries.
int StageMakeManeger::FloorChipIndex(const std::array<int, 32>& table, char kind, int mask) {
    return table[(mask & 15) * 2] + (kind == 'r' ? kRoadChipShift : 0);
}

// The first letter alone decides, so "d" and "d2" share the door layout; the rest of the first
// field is left to the placing method.
StageMakeManeger::ObjectCellLayout StageMakeManeger::ObjectCellLayoutOf(std::string_view cell) {
    switch (FirstChar(cell)) {
        case 'o': return {ObjectKind::Nothing};
        case 'b': return kRoomCell;
        case 'd': return kDoorCell;
        case 'c': return kTreasureCell;
        case 'h': return kHealCell;
        case 'p': return kPortalCell;
        case 's': return kObstacleCell;
        default: return {};
    }
}

StageMakeManeger::StageMakeManeger() {
    mapOffsetZ = 10;
    partsSetTable = kPartsSetTable;
    // Both grids start as 'o', so a lookup before the first floor is built answers "nothing
    // there".
    for (auto& column : stageMakeBuffer) column.fill("o");
    for (auto& column : routeNavigationBuffer) column.fill('o');
}

void StageMakeManeger::Start() { FindReferences(); }

// Called from `Start` and again by the three building steps, so a floor can be asked for before
// this component's first frame. The flag lets the work run once.
void StageMakeManeger::FindReferences() {
    if (referencesFound_) return;
    referencesFound_ = true;
    const ManegerLinks links("StageMakeManeger");
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterObj = hub;
    links.Need(gameMasterScript, "GameMaster", "GameMaster");
    links.Need(stageResultManegerScript, "StageResultManeger", "GameMaster");
    links.Need(gameMasterBaclCoardScript, "BlackBoard", "GameMaster");
    links.Need(navigationGridManeger, "NavigationGridManeger", "NavigationGridManeger");
    links.Need(stageMapCullingManeger, "StageMapCullingManeger", "NavigationGridManeger");
    links.Need(itemManegerScript, "ItemManeger", "ItemManeger");
    links.Need(saveManegerScript, "SaveManeger", "SaveManeger");
    // The generator is looked for on this same object, unlike the managers above, which are found
    // by object name.
    randomDungeonMakerScript = gameObject()->GetComponent<RandomDungeonMaker>();
    if (!battleAreaObj) battleAreaObj = engine::Template::Load(kBattleAreaTemplatePath);
    if (!battleAreaObj) Log::Error("StageMakeManeger: no room template \"", kBattleAreaTemplatePath, "\"");
}

// --- Paths -------------------------------------------------------------------------

std::string StageMakeManeger::StageInitPath(const std::string& dungeon, const std::string& area) {
    // The name is used twice, as folder and as file: dungeon "Tower" and area "Area3" give
    // "StageData/Tower/Area3Init/Area3Init".
    return "StageData/" + dungeon + "/" + area + "Init/" + area + "Init";
}

std::string StageMakeManeger::FloorMapPath(const std::string& dungeon, const std::string& area) {
    return "StageData/" + dungeon + "/" + area + "/" + area;
}

// Not a path to load: it is the source name given to the map data of a generated floor.
std::string StageMakeManeger::RandomFloorSource(const std::string& dungeon) { return "random floor of " + dungeon; }

std::string StageMakeManeger::ObjectMapPath(const std::string& dungeon, const std::string& area) {
    return "StageData/" + dungeon + "/" + area + "Obj/" + area + "Obj";
}

// --- Stage init file -----------------------------------------------------------------

void StageMakeManeger::StageFloorInitialize(std::string areaName, std::string stageName) {
    // `areaName` is the dungeon folder here and `stageName` the area inside it. The values below
    // go back to their defaults because a file may leave their keywords out. `ChipBaseSize`,
    // `DoorOffset` and the chip slots are not reset and hold until a line replaces them.
    FindReferences();
    areaObject.clear();
    if (SaveManeger* save = saveManegerScript.Get()) save->AllRoomNumberInit();
    if (stageResultManegerScript) stageResultManegerScript->stageRankMagnification = 1;
    roadLength = 1;
    // 0 stands for "not given" while the file is read; the last line of this method turns it into
    // the default 6. A file that states 0 therefore ends with 6 too.
    if (navigationGridManeger) navigationGridManeger->pStressSize = 0;

    engine::TextReader reader = engine::TextReader::FromResource(StageInitPath(areaName, stageName));
    std::string chipFolder;
    // The folder and the slot counter carry over from line to line, but start afresh with each
    // file.
    int chipSlot = 0;
    std::vector<std::string_view> fields;
    for (size_t i = 0; i < reader.LineCount(); ++i) {
        reader.FieldsInto(i, ',', fields);
        if (fields[0] == "EOF") break;
        ApplyInitLine(fields, reader.Line(i), reader.Where(i), chipFolder, chipSlot);
    }
    if (navigationGridManeger && navigationGridManeger->pStressSize == 0) navigationGridManeger->pStressSize = 6;
}

// Applies one line of the init file: a keyword, then fields read by position. Line order matters
// in two places: a chip folder applies to the chip lines after it, and the boss boards must come
// before the boss names. Chip lines fill the slots in the order they stand.
void StageMakeManeger::ApplyInitLine(const std::vector<std::string_view>& f, std::string_view line,
                                     const std::string& where, std::string& chipFolder, int& chipSlot) {
    const std::string_view key = f[0];
    auto warn = [&](std::string_view message) { Log::Warning(where, ": ", key, ": ", message); };
    // Field i as text; a missing one is logged and the line does nothing.
    auto text = [&](size_t i) -> std::optional<std::string> {
        if (i < f.size()) return std::string(f[i]);
        warn(Log::Concat("field ", i, " is missing; line ignored"));
        return std::nullopt;
    };
    // This and the next helper log the reason themselves, so a branch that gets an empty result
    // has nothing left to report.
    auto number = [&](size_t i) -> std::optional<float> {
        if (i >= f.size()) {
            warn(Log::Concat("field ", i, " is missing; line ignored"));
            return std::nullopt;
        }
        auto v = ParseFloat(f[i]);
        if (!v)
            warn(Log::Concat("field ", i, " \"", engine::TextUtil::Escape(f[i]), "\" is not a number; line ignored"));
        return v;
    };
    auto integer = [&](size_t i) -> std::optional<int> {
        if (i >= f.size()) {
            warn(Log::Concat("field ", i, " is missing; line ignored"));
            return std::nullopt;
        }
        auto v = ParseInt32(f[i]);
        if (!v)
            warn(Log::Concat("field ", i, " \"", engine::TextUtil::Escape(f[i]),
                             "\" is not a whole number; line ignored"));
        return v;
    };
    GameMaster* hub = gameMasterScript.Get();
    BlackBoard* board = gameMasterBaclCoardScript.Get();

    if (key == "RoadLength") {
        if (auto n = integer(1)) roadLength = *n;
    } else if (key == "PlayerStartPosition") {
        // All three are read before the test, so one pass reports each missing or malformed
        // coordinate.
        auto px = number(1), py = number(2), pz = number(3);
        if (!px || !py || !pz) return;
        engine::GameObject* heroine = hub ? hub->playerObjectNow.Get() : nullptr;
        if (!heroine) {
            warn("there is no heroine to place");
            return;
        }
        heroine->transform()->SetPosition(engine::Vector3{*px, *py, *pz});
        if (auto* c = heroine->GetComponent<controller>()) c->PlayerParameterInitAreaStart();
    } else if (key == "StageChipPrefabPath") {
        // The folder is put straight in front of the file name with nothing between them, so it
        // has to end with its own '/': "Cave/" and "Floor" load
        // "Prefab/StageChipPrefab/Cave/Floor".
        if (auto folder = text(1)) chipFolder = *folder;
    } else if (key == "ChipBaseSize") {
        if (auto s = number(1)) {
            // The size multiplies cell positions: 0 would stack the whole floor on one spot, and a
            // negative size would mirror it.
            if (*s > 0) ChipBaseSize = *s;
            else warn("the chip size must be above 0; line ignored");
        }
    } else if (key == "ChipPrefabFile") {
        auto name = text(1);
        if (!name) return;
        if (chipSlot >= kChipSlotCount) {
            warn(Log::Concat("the chip list holds ", kChipSlotCount, " templates; line ignored"));
            return;
        }
        // A name without a template empties its slot rather than leaving the
        // previous floor's chip there under a new floor's index.
        stageChipObject[chipSlot] = engine::Template::Load("Prefab/StageChipPrefab/" + chipFolder + *name);
        if (!stageChipObject[chipSlot]) warn(Log::Concat("no template for chip ", chipSlot, "; the slot stays empty"));
        // The slot moves on even when the template was not found. The parts table and the map
        // cells address chips by slot number, so skipping one would shift the chips after it.
        ++chipSlot;
    } else if (key == "DoorOffset") {
        if (auto d = number(1)) DoorOffset = *d;
    } else if (key == "LightColor") {
        auto value = text(1);
        if (!value) return;
        auto color = engine::TextUtil::ParseHtmlColor(*value);
        if (!color) {
            warn("not a colour; line ignored");
            return;
        }
        engine::GameObject* light = hub ? hub->directionLightColor.Get() : nullptr;
        if (auto* l = light ? light->GetComponent<engine::Light>() : nullptr) l->color = *color;
    } else if (key == "StressAreaSize") {
        if (auto n = integer(1))
            if (navigationGridManeger) navigationGridManeger->pStressSize = *n;
    } else if (key == "AreaBossUIobjName") {
        if (auto name = text(1))
            if (hub) hub->nowBossUIobj = engine::Template::Load("UI/" + *name);
    } else if (key == "AreaBossName") {
        if (auto name = text(1))
            if (hub) hub->nowBossName = *name;
    } else if (key == "BossDropItemTable") {
        // The five entries are taken one by one: a bad field leaves its own entry unchanged and
        // the others are still stored.
        for (size_t i = 0; i < 5; ++i)
            if (auto v = integer(i + 1))
                if (hub) hub->bossDropItemTable[i] = *v;
    } else if (key == "StageRankMagnification") {
        // The file gives the factor in ten-thousandths: 15000 becomes 1.5.
        if (auto v = number(1))
            if (stageResultManegerScript) stageResultManegerScript->stageRankMagnification = *v / 10000.0f;
    } else if (key == "RandomDummyChestID") {
        auto chipIndex = integer(1), drop = integer(2);
        if (chipIndex) randomDummyChestID = *chipIndex;
        if (drop) randomDummyChestDropID = *drop;
    } else if (key == "RandomDungeonGoalArea") {
        if (auto n = integer(1))
            if (board) board->goalRandomDungeonAreaNo = *n;
    } else if (key == "RandomDungeonEnemyList") {
        // The whole line is kept, keyword and commas included, because the generator's settings
        // expect it in that form. The other random floor keywords store a single field.
        if (board) board->rondomDungeonEnemyList = std::string(line);
    } else if (key == "RandomDungeonTreasureBoxList") {
        if (auto v = text(1))
            if (board) board->randomDungeonTreasureBoxList = *v;
    } else if (key == "RandomDungeonTreasureBoxChipID") {
        if (auto v = text(1))
            if (board) board->randomDungeonTreasureBoxChipID = *v;
    } else if (key == "RandomDungeonPortalChipID") {
        if (auto v = text(1))
            if (board) board->randomDungeonPortalChipID = *v;
    } else if (key == "RandomDungeonAreaBossUIobjName") {
        auto names = text(1);
        if (!names) return;
        std::vector<std::string_view> boards = engine::TextUtil::Split(*names, '/');
        // The drawn index is kept for the name line: with boards "A/B/C" and index 1, board B is
        // loaded here and field 2, the second name, is taken there. Boards are split by '/', names
        // by ','.
        randomBossIndex = engine::Random::Range(0, static_cast<int>(boards.size()));
        if (hub) hub->nowBossUIobj = engine::Template::Load(engine::StrCat("UI/", boards[randomBossIndex]));
    } else if (key == "RandomDungeonAreaBossName") {
        // The names stand in the order of the boards drawn by the line before.
        if (auto name = text(static_cast<size_t>(randomBossIndex) + 1))
            if (hub) hub->nowBossName = *name;
    }
    // Any other keyword, an empty line included, is not ours to read.
}

// --- Floor chips -------------------------------------------------------------------------

std::string StageMakeManeger::CheckedFloorCell(const StageMapData& map, int x, int y) const {
    const std::string& cell = map.Cell(x, y);
    const char kind = FirstChar(cell);
    // A plain cell such as "f" passes as it is and gets its chip from its neighbours. "f/0/5/90"
    // names chip 5 turned by 90 degrees and goes through the checks below.
    if ((kind != 'f' && kind != 'r') || cell.find('/') == std::string::npos) return cell;
    // A cell that names its own chip: kind / (unused) / chip index / angle.
    std::vector<std::string_view> f = engine::TextUtil::Split(cell, '/');
    if (f.size() < 4) {
        map.Warn(x, y, Log::Concat("\"", cell, "\" needs four '/' fields; read as \"o\""));
        return "o";
    }
    // `BuildFloor` parses these two fields again and uses the results without a test, so anything
    // that would not parse, or lies outside the slots, has to become "o" here.
    auto index = ParseInt32(f[2]);
    if (!index || *index < 0 || *index >= kChipSlotCount) {
        map.Warn(x, y, Log::Concat("\"", cell, "\": chip index must be 0 to ", kChipSlotCount - 1, "; read as \"o\""));
        return "o";
    }
    if (!ParseFloat(f[3])) {
        map.Warn(x, y, Log::Concat("\"", cell, "\": the angle is not a number; read as \"o\""));
        return "o";
    }
    return cell;
}

void StageMakeManeger::StageFloorMake(std::string areaName, std::string stageName) {
    FindReferences();
    if (IsRandomFloor(stageName)) {
        RandomDungeonMaker* maker = randomDungeonMakerScript.Get();
        if (!maker) {
            Log::Error("StageMakeManeger: no RandomDungeonMaker on the object \"", name(), "\"; \"", areaName, "/",
                       stageName, "\" is built empty");
            // Building from an empty map replaces the former floor's cells, which would otherwise
            // stay in the grid for later lookups.
            BuildFloor(StageMapData());
            return;
        }
        // The generator's grid, read through the same checks as a floor map.
        const RandomDungeonMaker::CellGrid& grid = maker->MakeDungeonFloorGet();
        // The generator's grid is indexed [x][y], while a map line is one row, so line y collects
        // the cells (0, y), (1, y) and so on, with commas between them.
        std::vector<std::string> lines(kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (x) lines[static_cast<size_t>(y)] += ',';
                lines[static_cast<size_t>(y)] += grid[x][y];
            }
        BuildFloor(StageMapData::FromLines(RandomFloorSource(areaName), lines));
        // The start of a generated floor is known only to the generator, so the heroine is moved
        // here and not by a line of the init file.
        if (GameMaster* hub = gameMasterScript.Get())
            if (engine::GameObject* heroine = hub->playerObjectNow.Get())
                heroine->transform()->SetPosition(maker->MakeDungeonPlayerStartPosGet());
        MiniMapsMake();
        return;
    }
    BuildFloor(StageMapData(engine::TextReader::FromResource(FloorMapPath(areaName, stageName))));
    MiniMapsMake();
}

void StageMakeManeger::MiniMapsMake() {
    // After the heroine stands where the floor starts: the walked map marks her cell.
    GameMaster* hub = gameMasterScript.Get();
    MiniMapManeger* maps = hub ? hub->miniMapManeger.Get() : nullptr;
    if (!maps) return;
    maps->MiniMapTreasureBoxIconAllDestroy();
    maps->MakeMiniMap(stageMakeBuffer, ChipBaseSize);
    maps->WalkMiniMapInit(ChipBaseSize);
}

void StageMakeManeger::BuildFloor(const StageMapData& floor) {
    // The grid is filled in a pass of its own: choosing a chip looks at the neighbours to the east
    // and south, which would still hold the former floor if cells were built while being read.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) stageMakeBuffer[x][y] = CheckedFloorCell(floor, x, y);

    // Reset before the first chip is made, because `MakeChip` registers its objects with the
    // culling manager as it goes.
    if (stageMapCullingManeger) stageMapCullingManeger->StageMapCullingManegerInit();

    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::string& cell = stageMakeBuffer[x][y];
            const char kind = FirstChar(cell);
            // Keeps the bare kind letter of the cell, 'o' and unknown letters included, so this
            // goes before the test that skips them.
            routeNavigationBuffer[x][y] = kind;
            if (kind != 'r' && kind != 'f') continue;
            int index = 0;
            float angle = 0;
            if (cell.find('/') == std::string::npos) {
                // A floor cell in the north-west corner of a room has nothing to the north and
                // west, so its mask is 1 + 8 = 9, which gives chip 2 turned by 270 degrees.
                const int mask = GetPartsNum(x, y);
                index = FloorChipIndex(partsSetTable, kind, mask);
                angle = static_cast<float>(partsSetTable[mask * 2 + 1]);
            } else {
                // Checked when the grid was filled.
                std::vector<std::string_view> f = engine::TextUtil::Split(cell, '/');
                // A named chip index is used as written: the road shift is not added, even for an
                // 'r' cell.
                index = *ParseInt32(f[2]);
                angle = *ParseFloat(f[3]);
            }
            MakeChip(floor, index, x, y, PartsPositionCalc(x, y), angle);
        }
    }
}

// The shared way to make floor chips, doors, portals and obstacles. It returns null after a
// warning when the index is out of range or the slot is empty, so a caller that goes on to use the
// object must test it. What it makes is registered for culling under the given cell, even when the
// position is offset from that cell.
engine::GameObject* StageMakeManeger::MakeChip(const StageMapData& map, int index, int x, int y,
                                               engine::Vector3 position, float angle) {
    if (index < 0 || index >= kChipSlotCount) {
        map.Warn(x, y, Log::Concat("chip index ", index, " is outside the chip list; nothing made"));
        return nullptr;
    }
    const TemplateRef& t = stageChipObject[index];
    if (!t) {
        map.Warn(x, y, Log::Concat("chip slot ", index, " holds no template; nothing made"));
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(*t, position, Yaw(angle));
    chip = obj;
    RegisterForCulling(x, y, obj);
    return obj;
}

void StageMakeManeger::RegisterForCulling(int x, int y, engine::GameObject* obj) {
    if (stageMapCullingManeger) stageMapCullingManeger->StageMapCullingGameObjectSet(x, y, obj);
}

// --- Objects --------------------------------------------------------------------------------

void StageMakeManeger::StageObjectMake(std::string areaName, std::string stageName) {
    // Needs the grid of the floor that was just built: room sizes and door directions are read
    // from it, not from the object map.
    FindReferences();
    // Cleared before the branches, so the former floor's obstacles are gone even when no generator
    // is found and nothing is placed.
    if (navigationGridManeger) navigationGridManeger->ObstacleListClear();
    if (IsRandomFloor(stageName)) {
        RandomDungeonMaker* maker = randomDungeonMakerScript.Get();
        if (!maker) {
            Log::Error("StageMakeManeger: no RandomDungeonMaker; no objects on \"", areaName, "/", stageName, "\"");
            return;
        }
        PlaceObjects(
            StageMapData::FromLines(RandomFloorSource(areaName) + " objects", maker->MakeDungeonObjectCsvGet()));
        return;
    }
    PlaceObjects(StageMapData(engine::TextReader::FromResource(ObjectMapPath(areaName, stageName))));
}

// Places the objects row by row from y = 0, and from left to right within a row. A door looks for
// its room among those already placed, so the room cell must come first in this order: a room at
// (5, 3) is found by a door at (7, 3) or in row 4, but not by one at (5, 2).
void StageMakeManeger::PlaceObjects(const StageMapData& objects) {
    std::vector<std::string_view> f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::string& cell = objects.Cell(x, y);
            // The fields are views into the cell's text and stay valid only as long as the map
            // data does; whatever has to outlive this call must be copied into a string.
            engine::TextUtil::SplitInto(cell, '/', f);
            switch (ObjectCellLayoutOf(cell).kind) {
                case ObjectKind::Room: PlaceRoom(objects, x, y, f); break;
                case ObjectKind::Door: PlaceDoor(objects, x, y, f); break;
                case ObjectKind::Portal: PlacePortal(objects, x, y, f); break;
                case ObjectKind::Obstacle: PlaceObstacle(objects, x, y, f); break;
                case ObjectKind::TreasureBox: PlaceTreasureBox(objects, x, y, f); break;
                case ObjectKind::HealPoint: PlaceHealPoint(objects, x, y, f); break;
                default: break;
            }
        }
    }
}

// The cell marks the room's corner with the lowest x and y. The size is not written in the cell
// but measured on the floor grid to the right and downwards.
void StageMakeManeger::PlaceRoom(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f) {
    constexpr ObjectCellLayout L = kRoomCell;
    auto number = f.size() >= L.fields ? ParseInt32(f[L.roomField]) : std::nullopt;
    if (!number) {
        map.Warn(x, y, Log::Concat("room cell \"", map.Cell(x, y), "\" needs a room number (b/n); nothing made"));
        return;
    }
    RoomSizeCheck(x, y);
    // The downward count starts at the cell itself, so 0 means the cell is not room floor. The
    // width starts at 1 and cannot show this.
    if (roomSizeY == 0) {
        map.Warn(x, y, Log::Concat("room cell \"", map.Cell(x, y), "\" is not on room floor ('f'); nothing made"));
        return;
    }
    if (!battleAreaObj) {
        map.Warn(x, y, "there is no room template; nothing made");
        return;
    }
    const float s = ChipBaseSize;
    const int w = roomSizeX;
    const int h = roomSizeY;
    // The name is built from the number's text, not its value, and doors build theirs the same
    // way. Both cells must spell it alike: "b/07" makes "b07", which a door with room "7" does not
    // find.
    const std::string roomName = engine::StrCat("b", f[L.roomField]);
    // World x grows with the column and z falls with the row. With a chip size of 2 and an offset
    // of 10, a 4 by 4 room at cell (3, 4) is centred at x = 6 + 4 = 10 and z = -8 - 10 - 4 = -22.
    const engine::Vector3 centre{x * s + w * s / 2, 0, -y * s - mapOffsetZ - h * s / 2};
    engine::GameObject* room = engine::Instantiate(*battleAreaObj, centre, engine::math::Identity());
    chip = room;
    RegisterForCulling(x, y, room);
    room->SetName(roomName);

    // Box 0 covers the room's floor away from the walls; boxes 1 to 4 its corner
    // cells, so that stepping in from any side starts the battle.
    const float a = (w - 1) * s / 2;
    const float c = (h - 1) * s / 2;
    const std::array<engine::Vector3, 5> centres{engine::Vector3{0, 0, 0}, engine::Vector3{-a, 0, c},
                                                 engine::Vector3{a, 0, c}, engine::Vector3{a, 0, -c},
                                                 engine::Vector3{-a, 0, -c}};
    std::vector<engine::BoxCollider*> boxes = room->GetComponents<engine::BoxCollider>();
    if (boxes.size() < centres.size())
        map.Warn(x, y, Log::Concat("the room template has ", boxes.size(), " box colliders of 5"));
    // Bounded by both counts: a template with fewer boxes gets those it has set, and boxes beyond
    // the fifth keep the template's own shape.
    for (size_t i = 0; i < boxes.size() && i < centres.size(); ++i) {
        boxes[i]->size = i == 0 ? engine::Vector3{(w - 1) * s, 20, (h - 1) * s} : engine::Vector3{s, 20, s};
        boxes[i]->center = centres[i];
    }

    if (auto* block = room->GetComponent<AreaBlockBaseMain>()) {
        block->gameMasterObj = gameMasterObj;
        block->gameMasterScript = gameMasterScript;
        // The first two sizes are in world units, while the fields ending in `naviG` count cells,
        // with the position being the corner cell.
        block->roomSizeX = static_cast<float>(w) * s;
        block->roomSizeY = static_cast<float>(h) * s;
        block->ChipBaseSize = s;
        block->roomSizeXnaviG = w;
        block->roomSizeYnaviG = h;
        block->roomPosXnaviG = x;
        block->roomPosYnaviG = y;
        block->roomNumber = *number;
    } else {
        map.Warn(x, y, "the room template carries no AreaBlockBaseMain");
    }
    // Added even when the block component is missing, so the room's doors can still find it by
    // name.
    areaObject.push_back(room);
    if (SaveManeger* save = saveManegerScript.Get()) save->AllRoomNumberSet(roomName);
}

void StageMakeManeger::PlaceDoor(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f) {
    constexpr ObjectCellLayout L = kDoorCell;
    auto index = f.size() >= L.fields ? ParseInt32(f[L.chipField]) : std::nullopt;
    if (!index) {
        map.Warn(x, y, Log::Concat("door cell \"", map.Cell(x, y), "\" needs d/room/chip; nothing made"));
        return;
    }
    // The side on which the road touches the door cell; it sets both the shift and the turn of the
    // door.
    const int dir = DoorDirectionCheck(x, y);
    // "d" stands on a cell centre; "d2" and the like on the line between two
    // cells, the middle of a road two cells wide.
    const float k = f[0] == "d" ? 0.0f : 1.0f;
    const float s = ChipBaseSize;
    const float o = DoorOffset;
    engine::Vector3 offset{0, 0, 0};
    // `DoorOffset` pushes the door towards the road in half cells, so 1 puts it on the cell's
    // edge, while `k` slides it half a cell along the wall. With a chip size of 2 and an offset of
    // 1, a "d2" door facing north is moved by (1, 0, 1).
    switch (dir) {
        case 0: offset = {k * s / 2, 0, o * s / 2}; break;
        case 1: offset = {o * s / 2, 0, -k * s / 2}; break;
        case 2: offset = {k * s / 2, 0, -o * s / 2}; break;
        default: offset = {-o * s / 2, 0, -k * s / 2}; break;
    }
    engine::GameObject* door = MakeChip(map, *index, x, y, PartsPositionCalc(x, y) + offset, dir * 90.0f);
    if (!door) return;
    auto* parentChip = door->GetComponent<DoorParentChip>();
    if (!parentChip) {
        map.Warn(x, y, "the door template carries no DoorParentChip");
        return;
    }
    // A door whose room is not found still stands on the floor, but with an empty room reference.
    parentChip->areaObject = AreaObjectGet(engine::StrCat("b", f[L.roomField]));
    if (!parentChip->areaObject)
        map.Warn(x, y,
                 Log::Concat("door of room b", f[L.roomField], " comes before its room (or the room is missing)"));
}

void StageMakeManeger::PlacePortal(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f) {
    constexpr ObjectCellLayout L = kPortalCell;
    // One count test guards all the fields read below, so a cell that is too short ends in the
    // warning and not in a read past its end.
    const bool enough = f.size() >= L.fields;
    auto index = enough ? ParseInt32(f[L.chipField]) : std::nullopt;
    auto angle = enough ? ParseFloat(f[L.firstNumber]) : std::nullopt;
    auto ox = enough ? ParseFloat(f[L.firstNumber + 1]) : std::nullopt;
    auto oy = enough ? ParseFloat(f[L.firstNumber + 2]) : std::nullopt;
    auto oz = enough ? ParseFloat(f[L.firstNumber + 3]) : std::nullopt;
    if (!index || !angle || !ox || !oy || !oz) {
        map.Warn(x, y,
                 Log::Concat("portal cell \"", map.Cell(x, y),
                             "\" needs p/chip/angle/ox/oy/oz/label/dungeon/area; nothing made"));
        return;
    }
    const float s = ChipBaseSize;
    // The offsets are written in cells and scaled here: an `oy` of 0.5 with a chip size of 2 lifts
    // the portal by 1 unit. The angle is used as given.
    engine::GameObject* portal =
        MakeChip(map, *index, x, y, PartsPositionCalc(x, y) + engine::Vector3{*ox, *oy, *oz} * s, *angle);
    if (!portal) return;
    if (auto* main = portal->GetComponentInChildren<PortalMain>())
        main->PortalJunpAreaSet(std::string(f[6]), std::string(f[7]), std::string(f[8]));
    else map.Warn(x, y, "the portal template carries no PortalMain");
}

// Makes the obstacle's chip and reports it to the navigation grid under the room number in the
// cell. The room itself is not looked up, so the order of room and obstacle cells does not matter
// here.
void StageMakeManeger::PlaceObstacle(const StageMapData& map, int x, int y, const std::vector<std::string_view>& f) {
    constexpr ObjectCellLayout L = kObstacleCell;
    std::array<std::optional<float>, L.lastNumber - L.firstNumber + 1> v;  // angle, ox, oy, oz, size x, size y
    const bool enough = f.size() >= L.fields;
    auto index = enough ? ParseInt32(f[L.chipField]) : std::nullopt;
    auto room = enough ? ParseInt32(f[L.roomField]) : std::nullopt;
    bool ok = index && room;
    // Stops at the first field that is not a number. The values are read further down only when
    // `ok` held to the end, which means all six are filled.
    for (size_t i = 0; ok && i < v.size(); ++i) {
        v[i] = ParseFloat(f[L.firstNumber + i]);
        ok = v[i].has_value();
    }
    if (!ok) {
        map.Warn(x, y,
                 Log::Concat("obstacle cell \"", map.Cell(x, y),
                             "\" needs s/chip/room/angle/ox/oy/oz/size x/size y; nothing made"));
        return;
    }
    const float s = ChipBaseSize;
    engine::GameObject* obstacle =
        MakeChip(map, *index, x, y, PartsPositionCalc(x, y) + engine::Vector3{*v[1], *v[2], *v[3]} * s, *v[0]);
    // The last two numbers are passed on as written, not multiplied by the chip size as the
    // offsets are.
    if (obstacle && navigationGridManeger)
        navigationGridManeger->ObstacleBufferDataSet(*room, obstacle, engine::Vector2{*v[4], *v[5]});
}

// --- Cell lookups -------------------------------------------------------------------------------

char StageMakeManeger::PartsPosGetCommand(int x, int y) const {
    // Outside the grid counts as nothing, so a floor cell on the rim gets an open side there and
    // neighbour lookups need no range test of their own.
    if (!StageMapData::InRange(x, y)) return 'o';
    return FirstChar(stageMakeBuffer[x][y]);
}

// Reads the letters `BuildFloor` stored for route finding, with the same answer outside the grid
// as the lookup above.
char StageMakeManeger::PositionBufferGet(int x, int y) const {
    if (!StageMapData::InRange(x, y)) return 'o';
    return routeNavigationBuffer[x][y];
}

// Only 'o' and empty cells count as nothing. Any other letter, even one that makes no chip, counts
// as a neighbour.
int StageMakeManeger::PartsPosChk(int x, int y) const { return PartsPosGetCommand(x, y) == 'o' ? 1 : 0; }

// A set bit means nothing lies on that side: 1 north, 2 east, 4 south, 8 west. A road running east
// to west has nothing to the north and south, so 1 + 4 = 5, the straight piece at angle 0.
int StageMakeManeger::GetPartsNum(int x, int y) const {
    return PartsPosChk(x, y - 1) | PartsPosChk(x + 1, y) << 1 | PartsPosChk(x, y + 1) << 2 | PartsPosChk(x - 1, y) << 3;
}

// The centre of the cell at floor height. With a chip size of 2 and an offset of 10, cell (0, 0)
// lies at (1, 0, -11) and the next row at z = -13.
engine::Vector3 StageMakeManeger::PartsPositionCalc(int x, int y) const {
    const float s = ChipBaseSize;
    return {x * s + s / 2, 0, -y * s - mapOffsetZ - s / 2};
}

// The first road found wins, in the order north, east, south, west, so a cell with roads to the
// north and east faces north. With no road beside it the answer is 0 as well.
int StageMakeManeger::DoorDirectionCheck(int x, int y) const {
    if (PartsPosGetCommand(x, y - 1) == 'r') return 0;
    if (PartsPosGetCommand(x + 1, y) == 'r') return 1;
    if (PartsPosGetCommand(x, y + 1) == 'r') return 2;
    if (PartsPosGetCommand(x - 1, y) == 'r') return 3;
    return 0;
}

// Leaves the size in `roomSizeX` and `roomSizeY`, which the next call overwrites. Just the row and
// the column through the given cell are walked, up to the first cell that is not 'f', so rooms
// that touch without a gap would be measured as one.
void StageMakeManeger::RoomSizeCheck(int x, int y) {
    roomSizeX = 1;
    for (int i = x + 1; i < kSize && PartsPosGetCommand(i, y) == 'f'; ++i) ++roomSizeX;
    roomSizeY = 0;
    for (int j = y; j < kSize && PartsPosGetCommand(x, j) == 'f'; ++j) ++roomSizeY;
}

// Returns the first room of that name in the order of placing, skipping references whose object is
// gone, and null when there is none.
engine::GameObject* StageMakeManeger::AreaObjectGet(const std::string& name) const {
    for (const ObjectRef& room : areaObject)
        if (room && room->name() == name) return room.Get();
    return nullptr;
}
