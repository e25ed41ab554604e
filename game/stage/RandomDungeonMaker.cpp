/*
 * Builds a random floor from a seed: rooms on a coarse block grid, corridors as door flags between
 * blocks, then a finer grid of chips and the script lines of the battles. RandomDungeonMakeInit
 * hands the scene's settings to Generate, which tries seeds until FloorProblem has nothing to
 * report. Attempt works on blocks first and MakeProducts derives cells, objects and wave lines
 * from them, so the doors must be final by then. The order of the random draws is part of the
 * result: a step moved or added changes the floor a seed gives.
 */
#include "game/stage/RandomDungeonMaker.h"

#include <algorithm>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ManegerLinks.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/WaveScript.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"

using engine::Log;

ENGINE_REGISTER(RandomDungeonMaker) {
    r.Method("RandomDungeonMakeInit", &RandomDungeonMaker::RandomDungeonMakeInit);
    r.Method("RoomAreaBufferDebugLog", &RandomDungeonMaker::RoomAreaBufferDebugLog);
}

namespace {
using BlockPosition = RandomDungeonMaker::BlockPosition;
constexpr int kBlocks = RandomDungeonMaker::kBlocks;
constexpr int kPitch = RandomDungeonMaker::kBlockPitch;
constexpr int kGrid = RandomDungeonMaker::kGridSize;
constexpr const char* kRandomArea = "RandomArea";
constexpr const char* kRandomBossArea = "RandomBossArea";
constexpr const char* kBossRoomLabel = "ボスの間";
// The door chip of every random room.
constexpr int kDoorChip = 12;
// Rooms a layout can hold: every block but the two the exit and the entry need.
constexpr int kMaxRooms = kBlocks * kBlocks - 2;

// A chip index as the chip list knows it, or -1.
int ChipIndexOf(std::string_view text) {
    const auto v = engine::TextUtil::ParseInt32(text);
    return v && *v >= 0 && *v < StageMakeManeger::kChipSlotCount ? *v : -1;
}

// The enemy names of the list line: k = its fields minus the keyword and one more,
// so a line ending in ',' names exactly its names and one without loses the last.
int EnemyNameCount(std::string_view line) { return static_cast<int>(engine::TextUtil::FieldCount(line, ',')) - 2; }

// A label goes into one '/' field of a ',' separated line: neither separator may
// stand in it.
std::string FieldSafe(std::string text) {
    // "A/B,C" becomes "A／B，C", and a line break becomes a space. Going byte by byte suits UTF-8,
    // where these ASCII bytes never occur inside a longer character.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ',') out += "，";
        else if (c == '/') out += "／";
        else if (c == '\n' || c == '\r') out += ' ';
        else out += c;
    }
    return out;
}
}  // namespace

// --- Blocks --------------------------------------------------------------------------------

int RandomDungeonMaker::RandomAreaBaseBlockData::Door(int direction) const {
    // Directions run clockwise from up, as in BufferPosFoward4Direction. An unknown direction
    // counts as no door.
    switch (direction) {
        case 0: return dirUp;
        case 1: return dirRight;
        case 2: return dirDown;
        case 3: return dirLeft;
        default: return 0;
    }
}

// Doors are only added here, so corridors that share a block merge; Attempt clears them by
// replacing the whole block.
void RandomDungeonMaker::RandomAreaBaseBlockData::SetDoor(int direction) {
    switch (direction) {
        case 0: dirUp = 1; break;
        case 1: dirRight = 1; break;
        case 2: dirDown = 1; break;
        case 3: dirLeft = 1; break;
        default: break;
    }
}

// The grids get "o" in every cell from the start, because FloorProblem reads the first character
// of a cell without asking whether there is one.
RandomDungeonMaker::RandomDungeonMaker() {
    for (int i = 0; i < kBlocks * kBlocks; ++i) randomRoomBuffer[i] = i;
    ClearProducts();
}

void RandomDungeonMaker::Start() { FindReferences(); }

// Called from Start and again from RandomDungeonMakeInit, so a floor can be made before Start has
// run. The flag is set before the search: a reference that was not found is reported once and not
// looked for again.
void RandomDungeonMaker::FindReferences() {
    if (referencesFound_) return;
    referencesFound_ = true;
    const ManegerLinks links("RandomDungeonMaker");
    stageMakeManegerScript = gameObject()->GetComponent<StageMakeManeger>();
    if (!stageMakeManegerScript) Log::Error("RandomDungeonMaker: no StageMakeManeger on the object \"", name(), "\"");
    links.Need(gameMasterScript, "GameMaster", "GameMaster");
    links.Need(gameMasterBaclCoardScript, "BlackBoard", "GameMaster");
    links.Need(uiManegerScript, "UIManeger", "UIManeger");
    links.Need(translattionManeger, "TranslattionManeger", "TranslattionManeger");
}

// --- Settings ---------------------------------------------------------------------------------

std::vector<std::string> RandomDungeonMaker::SettingsProblems(const Settings& s) {
    // Collects everything that would make the floor poorer, without changing the settings. None of
    // it stops the generation; the caller only logs it.
    std::vector<std::string> out;
    if (ChipIndexOf(s.portalChipID) < 0)
        out.push_back(Log::Concat("the portal chip \"", engine::TextUtil::Escape(s.portalChipID),
                                  "\" is not a chip index (0 to ", StageMakeManeger::kChipSlotCount - 1,
                                  "): the floor has no portal"));
    // An empty list is a valid choice of no boxes, so its empty field is not reported. In "5/x/7"
    // the "x" is reported and the other two tables count as good.
    const std::vector<std::string_view> tables = engine::TextUtil::Split(s.treasureBoxList, '/');
    int goodTables = 0;
    for (std::string_view t : tables) {
        if (engine::TextUtil::ParseInt32(t)) ++goodTables;
        else if (!s.treasureBoxList.empty())
            out.push_back(Log::Concat("the drop table \"", engine::TextUtil::Escape(t),
                                      "\" is not a whole number: no box takes it"));
    }
    // The box chip matters only when at least one table could fill a box.
    if (goodTables > 0 && ChipIndexOf(s.treasureBoxChipID) < 0)
        out.push_back(Log::Concat("the treasure box chip \"", engine::TextUtil::Escape(s.treasureBoxChipID),
                                  "\" is not a chip index: the floor has no treasure boxes"));
    const std::string_view list = s.enemyList;
    if (list.substr(0, kEnemyListKeyword.size()) != kEnemyListKeyword) {
        out.push_back("there is no \"RandomDungeonEnemyList\" line: the rooms have no enemies");
        return out;
    }
    // With two names, "RandomDungeonEnemyList,a,b," has four fields and gives 2; without the last
    // comma it has three and gives 1, so "b" is never drawn.
    const int names = EnemyNameCount(list);
    if (names < 1) {
        out.push_back("\"RandomDungeonEnemyList\" names no enemy that a room can draw (a line without a last ',' "
                      "loses its last name)");
        return out;
    }
    const std::vector<std::string_view> fields = engine::TextUtil::Split(list, ',');
    // Field 0 is the keyword, so enemy i stands in field i + 1. As names is the field count minus
    // two, the index stays inside the list.
    for (int i = 0; i < names; ++i)
        if (fields[static_cast<std::size_t>(i) + 1].empty())
            out.push_back(Log::Concat("enemy ", i, " of \"RandomDungeonEnemyList\" is empty: its rooms stay empty"));
    if (names > static_cast<int>(WaveScript::kTemplateSlots))
        out.push_back(Log::Concat("\"RandomDungeonEnemyList\" names ", names, " enemies; the wave runner holds ",
                                  WaveScript::kTemplateSlots));
    return out;
}

// Takes a copy of what the scene holds at this moment. A reference that was not found leaves its
// settings at their defaults, which SettingsProblems then judges like any others.
RandomDungeonMaker::Settings RandomDungeonMaker::SettingsFromScene() {
    Settings s;
    if (const BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        s.portalChipID = board->randomDungeonPortalChipID;
        s.treasureBoxChipID = board->randomDungeonTreasureBoxChipID;
        s.treasureBoxList = board->randomDungeonTreasureBoxList;
        s.enemyList = board->rondomDungeonEnemyList;
        s.goalAreaNo = board->goalRandomDungeonAreaNo;
        s.nowAreaNo = board->nowRandomDungeonAreaNo;
    }
    if (const GameMaster* hub = gameMasterScript.Get()) s.dungeon = hub->nowPLayDungeonName;
    auto translate = [this](const std::string& jp) {
        return translattionManeger ? translattionManeger->TranslationMessageToLocal(jp) : jp;
    };
    if (UIManeger* ui = uiManegerScript.Get()) s.towerLabel = translate(ui->StageAreaNameGet(ui->SelectTowerNumber));
    s.bossLabel = translate(kBossRoomLabel);
    return s;
}

// --- Generation ----------------------------------------------------------------------------------

void RandomDungeonMaker::RandomDungeonMakeInit() {
    FindReferences();
    const Settings s = SettingsFromScene();
    for (const std::string& p : SettingsProblems(s)) Log::Error("RandomDungeonMaker: ", s.dungeon, ": ", p);
    // A seed set from outside serves one floor only; the flag is cleared at once, and the next
    // floor draws its own seed again.
    const uint64_t seed = nextFloorSeedSet ? nextFloorSeed : engine::Random::NextU32();
    nextFloorSeedSet = false;
    const bool made = Generate(s, seed);
    // Area numbers count from zero, so nowAreaNo 0 is logged as 1F. The seed logged is floorSeed,
    // the one that made the floor after any retries.
    engine::EventLog::Emit(made ? Log::Concat("random floor ", s.dungeon, " ", std::to_string(s.nowAreaNo + 1),
                                              "F seed ", std::to_string(floorSeed), " rooms ",
                                              std::to_string(roomNumber))
                                : Log::Concat("random floor ", s.dungeon, " failed: ", failure));
}

// Tries consecutive seeds: with seed 100, a refused first attempt is followed by 101. Starting
// again from the floorSeed that succeeded, with the same settings, gives the same floor at the
// first attempt. Returns false, with the last reason in failure, when all attempts are used up.
bool RandomDungeonMaker::Generate(const Settings& settings, uint64_t seed) {
    failure.clear();
    floorMade = false;
    std::string why;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        floorSeed = seed + static_cast<uint64_t>(attempt);
        floorAttempts = attempt + 1;
        // Seeded anew for every attempt, so the result does not depend on how many draws the
        // refused attempt made.
        rng_.Seed(floorSeed);
        if (!Attempt(settings)) {
            why = Log::Concat("its rooms cannot be placed (", roomCountMin, " to ", roomCountMax - 1, " rooms on ",
                              kBlocks * kBlocks, " blocks, at most ", kMaxRooms, ")");
            continue;
        }
        // Attempt only says that the steps could be run; whether the finished floor can be walked
        // is asked here, on the cells.
        why = FloorProblem();
        if (why.empty()) {
            floorMade = true;
            if (attempt > 0)
                Log::Warning("RandomDungeonMaker: seed ", seed, " made no sound floor; seed ", floorSeed, " did (",
                             attempt, " retries)");
            return true;
        }
    }
    failure = Log::Concat("no floor after ", kMaxAttempts, " seeds from ", std::to_string(seed), ": ", why);
    Log::Error("RandomDungeonMaker: ", failure);
    // Nothing of a broken floor is handed out: no chips, no rooms, a script with no section.
    ClearProducts();
    // The room count goes to zero as well, so it agrees with the emptied grids and with a wave
    // script that holds just the name list and the end mark.
    roomNumber = 0;
    RandomStageMakeWaveDataBuffer.clear();
    RandomStageMakeWaveDataBuffer.push_back(
        settings.enemyList.size() > kEnemyListPrefix ? settings.enemyList.substr(kEnemyListPrefix) : std::string());
    RandomStageMakeWaveDataBuffer.emplace_back("EOF");
    return false;
}

void RandomDungeonMaker::ClearProducts() {
    for (auto& column : randomStageMakeBuffer) column.fill("o");
    for (auto& column : randomStageMakeObjetBuffer) column.fill("o");
}

// Runs the whole layout for the seed already set in rng_. False means that the drawn number of
// rooms does not fit; the products are then empty.
bool RandomDungeonMaker::Attempt(const Settings& settings) {
    // Steps 1 and 2: empty grids and blocks.
    ClearProducts();
    for (auto& column : randomAreaMakeBuffer) column.fill(RandomAreaBaseBlockData{});
    // A floor is its seed's alone: the last join target does not carry over from
    // the floor before, or one seed would give two floors.
    connectPosBak = {0, 0};

    // Step 3: the room table, shuffled.
    for (int k = 0; k < kBlocks * kBlocks; ++k) randomRoomBuffer[k] = k;
    // Swapping keeps each block number in the table exactly once, so the first n entries are n
    // different blocks. Draw excludes its upper bound, so 16 gives the indices 0 to 15.
    for (int k = 0; k < kBlocks * kBlocks; ++k) std::swap(randomRoomBuffer[k], randomRoomBuffer[Draw(0, 16)]);

    // Step 4: the rooms.
    const int n = Draw(roomCountMin, roomCountMax);
    // With 16 blocks the limit is 14 rooms, which leaves two blocks for the exit and the entry.
    // ExitEntryBlockMakeConnect relies on this when it draws from its lists.
    if (n < 1 || n > kMaxRooms) return false;
    for (int i = 0; i < n; ++i) {
        // A block number counts along the rows: on four columns, 6 is column 2, row 1. ID 0 is
        // what marks a block as a room in all later steps.
        const int c = randomRoomBuffer[i];
        randomAreaMakeBuffer[c % kBlocks][c / kBlocks] = RandomAreaBaseBlockData{0, 0, 0, 0, 0};
    }
    JoinRooms();
    // Steps 8 and 9: exit and entry, and a road between them.
    ExitEntryBlockMakeConnect();
    // The direct corridor is needed only when the joins so far give no way from the entry to the
    // exit. It runs before JoinUnreachable, which then has fewer blocks to connect.
    if (!EntryExitRouteCheck()) ConnectRoomToRoom(areaEntryPos.x, areaEntryPos.y, areaExitPos.x, areaExitPos.y);
    JoinUnreachable();
    MakeProducts(settings);
    return true;
}

// The order matters. Roads come before floors, so a room's own cells end up as floor whatever a
// road wrote there. The objects come before the wave lines because placing them counts the rooms,
// and the script needs that count.
void RandomDungeonMaker::MakeProducts(const Settings& settings) {
    ClearProducts();
    RandomStageMakeButtferToRoad();
    RandomStageMakeButtferToFloor();
    RandomStageMakeObjetBufferMake(settings);
    RandomStageMakeWaveDataMake(settings);
}

// Turns separate rooms into joined ones and sorts the remaining blocks for the exit and the entry.
// Both lists are taken after the last join, since each join can turn a blank block into a
// crossing.
void RandomDungeonMaker::JoinRooms() {
    // Step 5: joins along the rays from every room.
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            if (randomAreaMakeBuffer[bx][by].ID != 0) continue;
            // All eight rays are tried and each one that hits a room gives a corridor. A diagonal
            // ray only finds the partner; the corridor to it still runs straight along a row and a
            // column.
            for (int d = 0; d < 8; ++d)
                if (ConnectRoomToRoomCheck(d, bx, by)) ConnectRoomToRoom(bx, by, connectPos.x, connectPos.y);
        }

    // Step 6: rooms no ray reached are joined to the last block that has a door.
    BlockPosition anchor{0, 0};
    // The anchor is the last block with a door in row order and stays fixed for the loop below. If
    // no ray joined anything, it stays at (0, 0).
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx)
            if (randomAreaMakeBuffer[bx][by].DoorCount() > 0) anchor = {bx, by};
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            const RandomAreaBaseBlockData& b = randomAreaMakeBuffer[bx][by];
            // The doors are read at this moment: a lone room that an earlier corridor of this loop
            // has passed through already has some and needs no corridor of its own.
            if (b.ID == 0 && b.DoorCount() == 0) ConnectRoomToRoom(bx, by, anchor.x, anchor.y);
        }

    // Step 7: the blank and crossing lists.
    blankBlockList.clear();
    crossBlockList.clear();
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            const RandomAreaBaseBlockData& b = randomAreaMakeBuffer[bx][by];
            // A block without doors is blank. One with doors that is not a room is a crossing,
            // where a corridor passes or turns.
            if (b.DoorCount() == 0) blankBlockList.push_back({bx, by});
            else if (b.ID != 0) crossBlockList.push_back({bx, by});
        }
}

// Breadth-first walk over the doors from the entry. The result is indexed [x][y] and includes the
// entry itself.
std::array<std::array<bool, kBlocks>, kBlocks> RandomDungeonMaker::ReachableFromEntry() const {
    std::array<std::array<bool, kBlocks>, kBlocks> seen{};
    std::array<BlockPosition, kBlocks * kBlocks> queue{};
    std::size_t head = 0, tail = 0;
    queue[tail++] = areaEntryPos;
    seen[areaEntryPos.x][areaEntryPos.y] = true;
    while (head < tail) {
        const BlockPosition p = queue[head++];
        for (int d = 0; d < 4; ++d) {
            if (!Block(p).Door(d)) continue;
            const BlockPosition q = BufferPosFoward4Direction(d, p);
            if (!BufferPosCheck(q.x, q.y) || seen[q.x][q.y]) continue;
            // Marked when queued and not when taken out, so a block enters the queue once and
            // sixteen places are enough.
            seen[q.x][q.y] = true;
            queue[tail++] = q;
        }
    }
    return seen;
}

void RandomDungeonMaker::JoinUnreachable() {
    // The rays and the anchor join rooms in groups, and two groups can stay apart;
    // the route check only asks for the exit. Whatever the entry cannot reach is
    // joined to the nearest block it can, so every room of every floor is fought.
    auto join = [this](BlockPosition p) {
        // Worked out again for each block, because one join can make a whole group of rooms
        // reachable and spare the others theirs.
        const auto seen = ReachableFromEntry();
        if (seen[p.x][p.y]) return;
        // The entry is reachable by definition, so there is a target even if nothing else has been
        // reached.
        BlockPosition best = areaEntryPos;
        int bestDistance = 1 << 30;
        for (int by = 0; by < kBlocks; ++by)
            for (int bx = 0; bx < kBlocks; ++bx) {
                if (!seen[bx][by]) continue;
                const int dist = (bx - p.x) * (bx - p.x) + (by - p.y) * (by - p.y);
                // Squared distances are enough for comparing. On a tie the block found first, in
                // row order, stays.
                if (dist < bestDistance) {
                    bestDistance = dist;
                    best = {bx, by};
                }
            }
        ConnectRoomToRoom(p.x, p.y, best.x, best.y);
    };
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx)
            if (randomAreaMakeBuffer[bx][by].ID == 0) join({bx, by});
    // The exit is not a room in general, so the loop over ID 0 does not cover it.
    join(areaExitPos);
}

// --- Joins and rays --------------------------------------------------------------------------------

BlockPosition RandomDungeonMaker::BufferPosFoward(int direction, BlockPosition p) {
    // Eight directions clockwise from up: even numbers are straight, odd ones diagonal. They are
    // not door numbers: right is 2 here but 1 for Door and SetDoor. y grows downwards, so up is
    // -1.
    static constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    if (direction < 0 || direction > 7) return p;
    return {p.x + dx[direction], p.y + dy[direction]};
}

// The four-way counterpart, with the numbers that Door and SetDoor use. The result may lie outside
// the grid; callers test it with BufferPosCheck before they read the block.
BlockPosition RandomDungeonMaker::BufferPosFoward4Direction(int direction, BlockPosition p) {
    static constexpr int dx[4] = {0, 1, 0, -1};
    static constexpr int dy[4] = {-1, 0, 1, 0};
    if (direction < 0 || direction > 3) return p;
    return {p.x + dx[direction], p.y + dy[direction]};
}

// Answers in door directions: from column 3 to column 1 it gives 3, left. -1 means that the column
// is already right.
int RandomDungeonMaker::PosToDirectionX(int startX, int targetX) {
    if (startX == targetX) return -1;
    return targetX < startX ? 3 : 1;
}

// The same for rows: from row 0 to row 2 it gives 2, down, since y grows downwards.
int RandomDungeonMaker::PosToDirectionY(int startY, int targetY) {
    if (startY == targetY) return -1;
    return startY < targetY ? 2 : 0;
}

// Follows a ray to the first room on it. On 1 that room is in connectPos, which the next
// successful call overwrites; on 0 connectPos keeps its old value and must not be used. The start
// block itself is not tested.
int RandomDungeonMaker::ConnectRoomToRoomCheck(int direction, int startX, int startY) {
    // A direction outside the eight would never leave the start block.
    if (direction < 0 || direction > 7) return 0;
    BlockPosition p{startX, startY};
    for (;;) {
        p = BufferPosFoward(direction, p);
        if (!BufferPosCheck(p.x, p.y)) return 0;
        if (Block(p).ID == 0) {
            connectPos = p;
            return 1;
        }
    }
}

// Lays an L-shaped corridor by setting doors on both sides of each border it crosses. From (0, 0)
// to (2, 1), block (0, 0) opens right, (1, 0) left and right, (2, 0) left and down, and (2, 1) up.
// Equal start and target set nothing.
void RandomDungeonMaker::ConnectRoomToRoom(int startX, int startY, int targetX, int targetY) {
    if (!BufferPosCheck(startX, startY) || !BufferPosCheck(targetX, targetY)) return;
    const BlockPosition t{targetX, targetY};
    BlockPosition c{startX, startY};
    // Along the start's row, then along the target's column; every block passed
    // gets the doors the corridor goes through.
    auto run = [&](int direction, auto reached) {
        // The first step is taken before the end is tested, so this may run only when start and
        // target differ on its axis; the two conditions below see to that.
        Block(c).SetDoor(direction);
        c = BufferPosFoward4Direction(direction, c);
        while (!reached(c)) {
            Block(c).SetDoor(direction);
            Block(c).SetDoor(DirectionNegative(direction));
            c = BufferPosFoward4Direction(direction, c);
        }
        Block(c).SetDoor(DirectionNegative(direction));
    };
    if (c.x != t.x) run(t.x > c.x ? 1 : 3, [&](BlockPosition p) { return p.x == t.x; });
    // Starts where the first leg ended, because c is shared by both runs. The corner block so gets
    // one door from each leg.
    if (c.y != t.y) run(t.y > c.y ? 2 : 0, [&](BlockPosition p) { return p.y == t.y; });
}

// Picks the closest of the rooms the eight rays hit, by squared distance. From (0, 0), a room at
// (2, 2) with 8 beats one at (3, 0) with 9.
BlockPosition RandomDungeonMaker::NearestRoomByRay(BlockPosition from) {
    int best = 999999999;
    BlockPosition target = connectPosBak;
    for (int d = 0; d < 8; ++d) {
        if (!ConnectRoomToRoomCheck(d, from.x, from.y)) continue;
        const int dist =
            (from.x - connectPos.x) * (from.x - connectPos.x) + (from.y - connectPos.y) * (from.y - connectPos.y);
        if (dist < best) {
            best = dist;
            target = connectPos;
        }
    }
    // The target is remembered as the fallback for a later block whose rays all miss. For the
    // first block of a floor that fallback is (0, 0).
    connectPosBak = target;
    return target;
}

// Needs the lists from JoinRooms and sets areaExitPos and areaEntryPos. Blank blocks are
// preferred, as they become dead ends off the corridors; crossings serve when no blank one is
// left.
void RandomDungeonMaker::ExitEntryBlockMakeConnect() {
    if (!blankBlockList.empty()) {
        const int i = Draw(0, static_cast<int>(blankBlockList.size()));
        areaExitPos = blankBlockList[static_cast<std::size_t>(i)];
        const BlockPosition target = NearestRoomByRay(areaExitPos);
        ConnectRoomToRoom(areaExitPos.x, areaExitPos.y, target.x, target.y);
        // Taken off the list so that the entry cannot choose the same block.
        blankBlockList.erase(blankBlockList.begin() + i);
    } else {
        // With no blank block left, the two or more blocks that are not rooms are all crossings,
        // so there is one to draw here and another for the entry.
        const int i = Draw(0, static_cast<int>(crossBlockList.size()));
        areaExitPos = crossBlockList[static_cast<std::size_t>(i)];
        crossBlockList.erase(crossBlockList.begin() + i);
        if (!crossBlockList.empty()) {
            const BlockPosition to =
                crossBlockList[static_cast<std::size_t>(Draw(0, static_cast<int>(crossBlockList.size())))];
            ConnectRoomToRoom(areaExitPos.x, areaExitPos.y, to.x, to.y);
        }
    }
    // The entry takes the blank block farthest from the exit, which makes the way through the
    // floor long. With the exit at (0, 0), block (3, 3) with 18 beats (3, 0) with 9. No draw is
    // made here.
    if (!blankBlockList.empty()) {
        int farthest = -1;
        for (const BlockPosition& b : blankBlockList) {
            const int dist =
                (b.x - areaExitPos.x) * (b.x - areaExitPos.x) + (b.y - areaExitPos.y) * (b.y - areaExitPos.y);
            if (dist > farthest) {
                farthest = dist;
                areaEntryPos = b;
            }
        }
        const BlockPosition target = NearestRoomByRay(areaEntryPos);
        ConnectRoomToRoom(areaEntryPos.x, areaEntryPos.y, target.x, target.y);
    } else if (!crossBlockList.empty()) {
        // A crossing already lies on a corridor, so no new one is laid for it here.
        areaEntryPos = crossBlockList[static_cast<std::size_t>(Draw(0, static_cast<int>(crossBlockList.size())))];
    } else {
        // No block is left for the entry (a layout of more rooms than it can hold):
        // the floor check refuses it.
        areaEntryPos = areaExitPos;
    }
}

// --- Route check ------------------------------------------------------------------------------------

int RandomDungeonMaker::FormardBlockRouteCheck(BlockPosition p) const {
    // Gives the first direction, clockwise from up, that leads through a door to a block not yet
    // visited, or -1. A 0 in RouteCheckBuffer means not visited.
    for (int d = 0; d < 4; ++d) {
        if (!Block(p).Door(d)) continue;
        const BlockPosition q = BufferPosFoward4Direction(d, p);
        if (BufferPosCheck(q.x, q.y) && RouteCheckBuffer[q.x][q.y] == 0) return d;
    }
    return -1;
}

// Counts the same open ways that FormardBlockRouteCheck looks for, so a count above zero goes with
// a direction that is not -1.
int RandomDungeonMaker::EntryExitRoadCountCheck(BlockPosition p) const {
    int count = 0;
    for (int d = 0; d < 4; ++d) {
        if (!Block(p).Door(d)) continue;
        const BlockPosition q = BufferPosFoward4Direction(d, p);
        if (BufferPosCheck(q.x, q.y) && RouteCheckBuffer[q.x][q.y] == 0) ++count;
    }
    return count;
}

// Depth-first walk from the entry, one move or one step back per pass. True means that the exit
// was met or the passes ran out; false means that all reachable blocks were tried without it.
bool RandomDungeonMaker::EntryExitRouteCheck() {
    for (auto& column : RouteCheckBuffer) column.fill(0);
    checkPosStack.clear();
    blockCheckPos = areaEntryPos;
    RouteCheckBuffer[blockCheckPos.x][blockCheckPos.y] = 1;
    checkRodeCount = EntryExitRoadCountCheck(blockCheckPos);
    auto back = [this] {
        if (checkPosStack.empty()) return false;
        blockCheckPos = checkPosStack.back();
        checkPosStack.pop_back();
        return true;
    };
    for (int pass = 0; pass < 200; ++pass) {
        if (blockCheckPos == areaExitPos) return true;
        RouteCheckBuffer[blockCheckPos.x][blockCheckPos.y] = 1;
        checkDirection = FormardBlockRouteCheck(blockCheckPos);
        // Only a block with another way left is put on the stack. With a single way the walk just
        // moves on, since coming back there would offer nothing new.
        if (checkRodeCount >= 2 && checkDirection >= 0) {
            checkPosStack.push_back(blockCheckPos);
            blockCheckPos = BufferPosFoward4Direction(checkDirection, blockCheckPos);
        } else if (checkRodeCount == 1 && checkDirection >= 0) {
            blockCheckPos = BufferPosFoward4Direction(checkDirection, blockCheckPos);
        } else if (!back()) {
            return false;
        }
        // Counted again after a step back as well, because ways that were open at the first visit
        // may have been walked since.
        checkRodeCount = EntryExitRoadCountCheck(blockCheckPos);
    }
    // The walk ends long before this on a 4 x 4 grid; the floor check still asks
    // for the road itself.
    return true;
}

// Doors are printed in the order up, right, down, left: 1010 is a block open at the top and the
// bottom.
void RandomDungeonMaker::RoomAreaBufferDebugLog() {
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            const RandomAreaBaseBlockData& b = randomAreaMakeBuffer[bx][by];
            Log::Info("RandomDungeonMaker: block (", bx, ", ", by, ") ID ", b.ID, " doors ", b.dirUp, b.dirRight,
                      b.dirDown, b.dirLeft);
        }
}

// --- Cells ----------------------------------------------------------------------------------------------

void RandomDungeonMaker::RoadChipWrite(int px, int py) {
    // assign(1, c) rather than = "c": GCC 12 at -O3 warns falsely (-Wrestrict) on the literal.
    for (int x = px; x < px + chipSize; ++x)
        for (int y = py; y < py + chipSize; ++y)
            if (x >= 0 && x < kGrid && y >= 0 && y < kGrid) randomStageMakeBuffer[x][y].assign(1, 'r');
}

// Lays the piece of road just outside the block for each of its doors. The block on the other side
// of the border does the same towards this one. The offset of 1 puts the road in line with the
// middle of a crossing.
void RandomDungeonMaker::FloorToRoadSet(BlockPosition p) {
    const int x0 = p.x * kPitch, y0 = p.y * kPitch;
    const RandomAreaBaseBlockData& b = Block(p);
    if (b.dirUp) RoadChipWrite(x0 + 1, y0 - blockOffsetSize);
    if (b.dirRight) RoadChipWrite(x0 + blockSize, y0 + 1);
    if (b.dirDown) RoadChipWrite(x0 + 1, y0 + blockSize);
    if (b.dirLeft) RoadChipWrite(x0 - blockOffsetSize, y0 + 1);
}

// Draws the road inside a block that is not a room: a centre square plus a copy of it moved one
// cell towards each door. With a chipSize of 2, the left door adds column x0 and the right door
// column x0 + 3.
void RandomDungeonMaker::CrossRoadToRoadSet(BlockPosition p) {
    const RandomAreaBaseBlockData& b = Block(p);
    // A block no corridor touches stays empty, without even a centre square.
    if (b.DoorCount() == 0) return;
    const int x0 = p.x * kPitch, y0 = p.y * kPitch;
    crossRoadCenterPos = {x0 + 1, y0 + 1};
    RoadChipWrite(x0 + 1, y0 + 1);
    if (b.dirUp) RoadChipWrite(x0 + 1, y0);
    if (b.dirRight) RoadChipWrite(x0 + 2, y0 + 1);
    if (b.dirDown) RoadChipWrite(x0 + 1, y0 + 2);
    if (b.dirLeft) RoadChipWrite(x0, y0 + 1);
}

// Rooms get just the outer pieces here; their inside is written by the floor step that follows.
void RandomDungeonMaker::RandomStageMakeButtferToRoad() {
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            FloorToRoadSet({bx, by});
            if (randomAreaMakeBuffer[bx][by].ID != 0) CrossRoadToRoadSet({bx, by});
        }
}

// Writes without a range check, unlike RoadChipWrite, so p must be a block of the grid.
void RandomDungeonMaker::RandomStageFloorWrite(BlockPosition p) {
    roomStartPos = {p.x * kPitch, p.y * kPitch};
    for (int x = roomStartPos.x; x < roomStartPos.x + blockSize; ++x)
        for (int y = roomStartPos.y; y < roomStartPos.y + blockSize; ++y) randomStageMakeBuffer[x][y].assign(1, 'f');
}

void RandomDungeonMaker::RandomStageMakeButtferToFloor() {
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx)
            if (randomAreaMakeBuffer[bx][by].ID == 0) RandomStageFloorWrite({bx, by});
}

// --- Objects ----------------------------------------------------------------------------------------------

void RandomDungeonMaker::DoorChipMake(BlockPosition p, int room) {
    // Puts one door text on the room's edge for each open side. Room 3 with a chipSize of 2 gives
    // "d2/3/12". The text goes into the first cell of the opening only, the one that FloorProblem
    // tests for a road next to it.
    const int x0 = p.x * kPitch, y0 = p.y * kPitch;
    const RandomAreaBaseBlockData& b = Block(p);
    strWork = engine::StrCat("d", std::to_string(chipSize), "/", std::to_string(room), "/", std::to_string(kDoorChip));
    if (b.dirUp) randomStageMakeObjetBuffer[x0 + 1][y0] = strWork;
    if (b.dirDown) randomStageMakeObjetBuffer[x0 + 1][y0 + blockSize - 1] = strWork;
    if (b.dirRight) randomStageMakeObjetBuffer[x0 + blockSize - 1][y0 + 1] = strWork;
    if (b.dirLeft) randomStageMakeObjetBuffer[x0][y0 + 1] = strWork;
}

void RandomDungeonMaker::RandomStageMakeObjetBufferMake(const Settings& settings) {
    // Numbers the rooms from 0 in row order. The number in "b/2" is the one in the script line
    // "b2", so this loop and RandomStageMakeWaveDataMake must keep counting alike.
    roomNumber = 0;
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            if (randomAreaMakeBuffer[bx][by].ID != 0) continue;
            randomStageMakeObjetBuffer[bx * kPitch][by * kPitch] = engine::StrCat("b/", std::to_string(roomNumber));
            DoorChipMake({bx, by}, roomNumber);
            ++roomNumber;
        }
    // These come after the doors and keep their order, since the treasure boxes draw from the same
    // random sequence as the enemies later on.
    PortalChipMake(settings);
    RandomTreasureBoxSetting(settings);
}

void RandomDungeonMaker::PortalChipMake(const Settings& s) {
    const int chip = ChipIndexOf(s.portalChipID);
    // The floor is still made, just without a portal; SettingsProblems names the cause.
    if (chip < 0) return;
    const RandomAreaBaseBlockData& exit = Block(areaExitPos);
    // The portal is turned by 90 degrees when the corridor passes the exit sideways.
    const int angle = exit.dirRight || exit.dirLeft ? 90 : 0;
    // A floor number past the goal would lead on to random floors for ever: it
    // leads to the boss as the goal does.
    const bool boss = s.nowAreaNo >= s.goalAreaNo;
    // nowAreaNo counts from zero: on area 0 the heroine stands on 1F and the label names 2F. With
    // a goal of 3, area 3 already gets the boss label. Both texts can hold separators, hence
    // FieldSafe.
    const std::string label =
        FieldSafe(s.towerLabel + "・" + (boss ? s.bossLabel : std::to_string(s.nowAreaNo + 2) + "F"));
    // (chipSize - 1) x 0.5: onto the corner the crossing's four cells share.
    constexpr const char* h = "0.5";
    // The last three fields are label, dungeon and area, the order in which PortalJunpAreaSet
    // takes them.
    randomStageMakeObjetBuffer[areaExitPos.x * kPitch + 1][areaExitPos.y * kPitch + 1] =
        engine::StrCat("p/", std::to_string(chip), "/", std::to_string(angle), "/", h, "/0/-", h, "/", label, "/",
                       FieldSafe(s.dungeon), "/", boss ? kRandomBossArea : kRandomArea);
}

void RandomDungeonMaker::BlockAreaSet() {
    blockList.clear();
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            // Leaves out whole rows and columns, not just the two blocks. With the exit at (0, 0)
            // and the entry at (3, 3), only the four middle blocks remain, so a box is never in
            // line with either.
            if (bx == areaExitPos.x || bx == areaEntryPos.x || by == areaExitPos.y || by == areaEntryPos.y) continue;
            const RandomAreaBaseBlockData& b = randomAreaMakeBuffer[bx][by];
            // A block that is neither room nor crossing has no walkable cell; a box there would
            // make FloorProblem refuse the floor.
            if (b.ID == 0 || b.DoorCount() > 0) blockList.push_back({bx, by});
        }
}

void RandomDungeonMaker::RandomTreasureBoxSetting(const Settings& s) {
    treasureBoxItemIDArray.clear();
    for (std::string_view t : engine::TextUtil::Split(s.treasureBoxList, '/'))
        if (auto v = engine::TextUtil::ParseInt32(t)) treasureBoxItemIDArray.push_back(*v);
    const int chip = ChipIndexOf(s.treasureBoxChipID);
    BlockAreaSet();
    // Returns before any draw. The enemies are drawn afterwards from the same sequence, so one
    // seed can give other enemies when the box settings change.
    if (treasureBoxItemIDArray.empty() || chip < 0) return;
    // Fewer than four free blocks give one box; otherwise the draw gives one or two, as 3 is
    // excluded. With no free block the loop places nothing.
    const int boxes = blockList.size() < 4 ? 1 : Draw(1, 3);
    for (int i = 0; i < boxes && !blockList.empty(); ++i) {
        const int table =
            treasureBoxItemIDArray[static_cast<std::size_t>(Draw(0, static_cast<int>(treasureBoxItemIDArray.size())))];
        const int at = Draw(0, static_cast<int>(blockList.size()));
        const BlockPosition b = blockList[static_cast<std::size_t>(at)];
        randomStageMakeObjetBuffer[b.x * kPitch + 1][b.y * kPitch + 1] =
            engine::StrCat("c/", std::to_string(chip), "/180/0.5/0/-0.5/", std::to_string(table), "/1/999");
        // A block is used once, while a drop table may be drawn again for the next box.
        blockList.erase(blockList.begin() + at);
    }
}

// --- Wave lines ----------------------------------------------------------------------------------------------

void RandomDungeonMaker::RandomStageMakeWaveDataMake(const Settings& s) {
    // Writes the battle script: the enemy names first, then eight lines for each room, then the
    // end mark. Three rooms give 1 + 3 x 8 + 1 = 26 lines.
    std::vector<std::string>& out = RandomStageMakeWaveDataBuffer;
    out.clear();
    // Pushed even when it is empty, so the room sections begin at the second line in any case.
    out.push_back(s.enemyList.size() > kEnemyListPrefix ? s.enemyList.substr(kEnemyListPrefix) : std::string());
    const int k = EnemyNameCount(s.enemyList);
    // roomNumber must already be set by RandomStageMakeObjetBufferMake, and i matches the numbers
    // in the room and door texts.
    for (int i = 0; i < roomNumber; ++i) {
        out.push_back(engine::StrCat("b", std::to_string(i)));
        for (int d = 0; d < 4; ++d) out.emplace_back("none");
        out.emplace_back("areaBattleStartInfo");
        out.push_back(
            engine::StrCat("destroy,0.0,EnemyPopCircleLine,0.0,9.0,0.0,5.5,6,", std::to_string(Draw(0, k)), ",0"));
        out.emplace_back("EndAreaWave");
    }
    out.emplace_back("EOF");
}

// --- Checking a floor -------------------------------------------------------------------------------------------

std::string RandomDungeonMaker::FloorProblem() const {
    // Judges the finished cells and not the doors, so it also catches a corridor that the block
    // steps believe in but that was not drawn. Returns the first problem as text, or an empty text
    // for a sound floor.
    if (roomNumber < 1 || roomNumber > kMaxRooms) return Log::Concat(roomNumber, " rooms");
    if (areaEntryPos == areaExitPos) return "the entry is the exit";
    // Walk the cells from the heroine's start over floor and road.
    auto walkable = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= kGrid || y >= kGrid) return false;
        const char c = randomStageMakeBuffer[x][y][0];
        return c == 'f' || c == 'r';
    };
    // The same cell in which CrossRoadToRoadSet starts its centre square.
    const int sx = areaEntryPos.x * kPitch + 1, sy = areaEntryPos.y * kPitch + 1;
    if (!walkable(sx, sy)) return "the heroine's start is not on a road";
    std::array<std::array<bool, kGrid>, kGrid> seen{};
    std::vector<std::pair<int, int>> queue;
    queue.reserve(kGrid * kGrid);
    queue.emplace_back(sx, sy);
    seen[sx][sy] = true;
    // The list serves as its own queue: head moves on while new cells are added behind it. The
    // pair is copied out, as adding may move the elements.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto [x, y] = queue[head];
        const int nx[4] = {x, x + 1, x, x - 1}, ny[4] = {y - 1, y, y + 1, y};
        for (int d = 0; d < 4; ++d)
            if (walkable(nx[d], ny[d]) && !seen[nx[d]][ny[d]]) {
                seen[nx[d]][ny[d]] = true;
                queue.emplace_back(nx[d], ny[d]);
            }
    }
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            const std::string& cell = randomStageMakeObjetBuffer[x][y];
            const char code = cell[0];
            if (code == 'o') continue;
            // Applies to every object text, room corners included, so a room cut off from the
            // entry is enough to refuse the floor.
            if (!seen[x][y]) return Log::Concat("\"", cell, "\" at (", x, ", ", y, ") cannot be reached");
            if (code == 'd') {
                // Being reachable is not enough for a door: it could be reached from inside the
                // room and still face a wall. One of its four neighbours must be road.
                const bool road = (y > 0 && randomStageMakeBuffer[x][y - 1] == "r") ||
                                  (x + 1 < kGrid && randomStageMakeBuffer[x + 1][y] == "r") ||
                                  (y + 1 < kGrid && randomStageMakeBuffer[x][y + 1] == "r") ||
                                  (x > 0 && randomStageMakeBuffer[x - 1][y] == "r");
                if (!road) return Log::Concat("the door at (", x, ", ", y, ") opens on no road");
            }
        }
    return {};
}

// --- Getters -------------------------------------------------------------------------------------------------------

std::vector<std::string> RandomDungeonMaker::MakeDungeonObjectCsvGet() const {
    // One line per row, although the grid is stored as [x][y]; hence y is the outer loop. Every
    // cell ends with a comma, the last one too, so a split gives an empty field at the end.
    std::vector<std::string> lines(kGrid);
    for (int y = 0; y < kGrid; ++y) {
        std::string& line = lines[static_cast<std::size_t>(y)];
        line.reserve(kGrid * 2);
        for (int x = 0; x < kGrid; ++x) {
            line += randomStageMakeObjetBuffer[x][y];
            line += ',';
        }
    }
    return lines;
}

// Gives the world position of the start in the entry block, two chips in from its corner. Rows run
// towards negative z: for block (0, 0), with a chip size of 1 and an offset of 10, the result is
// (2, 0, -12).
engine::Vector3 RandomDungeonMaker::MakeDungeonPlayerStartPosGet() {
    const StageMakeManeger* stage = stageMakeManegerScript.Get();
    const float s = stage ? stage->ChipBaseSize : 1.0f;
    const float offsetZ = stage ? stage->mapOffsetZ : 10.0f;
    workV3 = {static_cast<float>(areaEntryPos.x * kPitch + 2) * s, 0,
              -offsetZ - static_cast<float>(areaEntryPos.y * kPitch + 2) * s};
    return workV3;
}
