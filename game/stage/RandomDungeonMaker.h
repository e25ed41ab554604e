#pragma once
// The random floor generator, on the stage builder's object "StageMakeManeger".
// A tower area named "RandomArea" has no maps of its own: each time it opens, the
// hub asks for a new floor (`RandomDungeonMakeInit`) after the area's stage init
// file has been read. The floor is laid out on a 4 x 4 grid of blocks - 4 to 7
// rooms, L-shaped corridors between them, an exit block holding the portal and an
// entry block holding the heroine's start - and then written out as the same floor
// grid, object lines and wave script that a hand-made floor gives the builder and
// the wave runner.
//
// Every floor comes from one seed. A layout that breaks a rule of the floor (a
// room or the exit that cannot be reached, rooms that cannot be placed) is not
// handed out: the next seed is tried, a bounded number of times, and then the
// generation fails with a message saying why, leaving an empty floor.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class BlackBoard;
class GameMaster;
class StageMakeManeger;
class TranslattionManeger;
class UIManeger;

class RandomDungeonMaker : public engine::Component {
public:
    static constexpr int kGridSize = 40;
    static constexpr int kBlocks = 4;
    // Cells from one block's top-left cell to the next one's: 4 of block, 2 of gap.
    static constexpr int kBlockPitch = 6;
    // Seeds tried for one floor before the generation gives up.
    static constexpr int kMaxAttempts = 8;
    // The keyword the enemy list line starts with, and the comma after it.
    static constexpr std::string_view kEnemyListKeyword = "RandomDungeonEnemyList";
    static constexpr std::size_t kEnemyListPrefix = 23;

    // One block: a room (ID 0) or not (ID 1), and the sides a corridor leaves by.
    struct RandomAreaBaseBlockData {
        int ID = 1;
        int dirUp = 0;
        int dirRight = 0;
        int dirDown = 0;
        int dirLeft = 0;
        int Door(int direction) const;
        void SetDoor(int direction);
        int DoorCount() const { return dirUp + dirRight + dirDown + dirLeft; }
    };
    struct BlockPosition {
        int x = 0;
        int y = 0;
        bool operator==(const BlockPosition&) const = default;
    };
    // Cell grids are indexed [x][y], as the stage builder's.
    using CellGrid = std::array<std::array<std::string, kGridSize>, kGridSize>;

    // What the floor takes from the random area's stage init file (through the
    // flag board) and from the hub: the texts as they were read.
    struct Settings {
        std::string portalChipID;       // "RandomDungeonPortalChipID"
        std::string treasureBoxChipID;  // "RandomDungeonTreasureBoxChipID"
        std::string treasureBoxList;    // drop tables joined by '/'
        std::string enemyList;          // the whole "RandomDungeonEnemyList" line
        int goalAreaNo = 0;             // the random floor whose portal leads to the boss floor
        int nowAreaNo = 0;              // this floor's number, 0 for the first
        std::string dungeon;            // the tower's folder
        std::string towerLabel;         // the tower's name, translated
        std::string bossLabel;          // "ボスの間", translated
    };
    // What is wrong with settings that a floor cannot be made well from, one text
    // each; empty when they are sound. Read without generating (the content checker).
    static std::vector<std::string> SettingsProblems(const Settings& settings);

    // --- Block layout ------------------------------------------------------------
    std::array<std::array<RandomAreaBaseBlockData, kBlocks>, kBlocks> randomAreaMakeBuffer{};
    RandomAreaBaseBlockData workBlockBuffer;
    int bufferMaxX = kBlocks;
    int bufferMaxY = kBlocks;
    int blockSize = 4;
    int blockOffsetSize = 2;
    int chipSize = 2;
    int roomCountMin = 4;
    int roomCountMax = 8;
    std::array<int, kBlocks * kBlocks> randomRoomBuffer{};
    BlockPosition areaExitPos;
    BlockPosition areaEntryPos;
    BlockPosition connectPos;
    BlockPosition connectPosBak;
    BlockPosition vector2IntWork;
    std::vector<BlockPosition> blankBlockList;
    std::vector<BlockPosition> crossBlockList;
    std::array<std::array<int, kBlocks>, kBlocks> RouteCheckBuffer{};
    std::vector<BlockPosition> checkPosStack;
    BlockPosition blockCheckPos;
    int checkDirection = 0;
    int checkRodeCount = 0;

    // --- Products ------------------------------------------------------------------
    CellGrid randomStageMakeBuffer;       // "o", "f" or "r"
    CellGrid randomStageMakeObjetBuffer;  // "o" or an object cell
    std::vector<std::string> RandomStageMakeWaveDataBuffer;
    int roomNumber = 0;
    std::vector<int> treasureBoxItemIDArray;
    std::vector<BlockPosition> blockList;
    BlockPosition roomStartPos;
    BlockPosition crossRoadCenterPos;
    std::string strWork;
    engine::Vector3 workV3{0, 0, 0};

    // The seed of the floor made last, after any retries; the seed the next floor
    // starts from when one was asked for (the command line's), else the next one
    // is drawn from the engine's random source.
    uint64_t floorSeed = 0;
    int floorAttempts = 0;
    bool floorMade = false;
    bool nextFloorSeedSet = false;
    uint64_t nextFloorSeed = 0;
    // Why the last generation failed; empty when it did not.
    std::string failure;

    // --- References (found at the first frame) ---------------------------------------
    engine::Ref<StageMakeManeger> stageMakeManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;

    RandomDungeonMaker();
    void Start() override;

    // Makes one floor from the flag board's settings; the hub calls it for the
    // area "RandomArea" between the init file and the floor.
    void RandomDungeonMakeInit();
    // The same from given settings and a first seed: true when a floor was made
    // (perhaps from a later seed), false after every attempt failed.
    bool Generate(const Settings& settings, uint64_t seed);

    // --- Getters of the stage builder and the hub --------------------------------------
    const CellGrid& MakeDungeonFloorGet() const { return randomStageMakeBuffer; }
    // Line y holds the cells (0, y) .. (39, y), each followed by ','.
    std::vector<std::string> MakeDungeonObjectCsvGet() const;
    // The middle of the entry block's crossing, in world units.
    engine::Vector3 MakeDungeonPlayerStartPosGet();
    std::vector<std::string> MakeWaveDataGet() const { return RandomStageMakeWaveDataBuffer; }

    // --- Layout steps -----------------------------------------------------------------
    void ConnectRoomToRoom(int startX, int startY, int targetX, int targetY);
    int ConnectRoomToRoomCheck(int direction, int startX, int startY);
    static BlockPosition BufferPosFoward(int direction, BlockPosition p);
    static BlockPosition BufferPosFoward4Direction(int direction, BlockPosition p);
    bool BufferPosCheck(int x, int y) const { return x >= 0 && x < bufferMaxX && y >= 0 && y < bufferMaxY; }
    static int PosToDirectionX(int startX, int targetX);
    static int PosToDirectionY(int startY, int targetY);
    static int DirectionNegative(int d) { return d + 2 <= 3 ? d + 2 : d - 2; }
    static int RoadCountCheck(const RandomAreaBaseBlockData& block) { return block.DoorCount(); }
    int FormardBlockRouteCheck(BlockPosition p) const;
    int EntryExitRoadCountCheck(BlockPosition p) const;
    bool EntryExitRouteCheck();
    void ExitEntryBlockMakeConnect();
    void RoomAreaBufferDebugLog();

    RandomAreaBaseBlockData& Block(BlockPosition p) { return randomAreaMakeBuffer[p.x][p.y]; }
    const RandomAreaBaseBlockData& Block(BlockPosition p) const { return randomAreaMakeBuffer[p.x][p.y]; }
    // Blocks that the doors join to the entry's, walking every way (not only toward the exit).
    std::array<std::array<bool, kBlocks>, kBlocks> ReachableFromEntry() const;
    // Why the floor made last breaks a rule of a floor; empty when it keeps them all.
    std::string FloorProblem() const;

    // The steps of one floor after the rooms are chosen, in their order; each
    // works on the block grid as it stands.
    // Joins along the rays, then the rooms no ray reached; fills the two lists.
    void JoinRooms();
    // Joins every room the entry cannot reach, and the exit, to the nearest block it can.
    void JoinUnreachable();
    // Roads, floors, objects and wave lines from the block grid, exit and entry.
    void MakeProducts(const Settings& settings);
    // The random stream the steps draw from.
    void SeedStream(uint64_t seed) { rng_.Seed(seed); }

private:
    void FindReferences();
    Settings SettingsFromScene();
    // One floor from the current random stream: false when its rooms cannot be placed.
    bool Attempt(const Settings& settings);
    void ClearProducts();
    void RandomStageMakeButtferToRoad();
    void FloorToRoadSet(BlockPosition p);
    void CrossRoadToRoadSet(BlockPosition p);
    void RoadChipWrite(int px, int py);
    void RandomStageMakeButtferToFloor();
    void RandomStageFloorWrite(BlockPosition p);
    void RandomStageMakeObjetBufferMake(const Settings& settings);
    void DoorChipMake(BlockPosition p, int room);
    void PortalChipMake(const Settings& settings);
    void RandomTreasureBoxSetting(const Settings& settings);
    void BlockAreaSet();
    void RandomStageMakeWaveDataMake(const Settings& settings);
    // The join target of the exit or the entry: the nearest room a ray hits, else
    // the last one chosen.
    BlockPosition NearestRoomByRay(BlockPosition from);
    int Draw(int min, int max) { return rng_.Range(min, max); }

    engine::Pcg32 rng_;
    bool referencesFound_ = false;
};
