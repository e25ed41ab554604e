/*
 * Generates dungeon floors from seeds and checks them both as finished products and step by step.
 * Rooms and crossings lie on a small grid of blocks with doors between them; MakeProducts turns
 * that into a grid of cells, a grid of object strings and the lines of a wave script. The tests of
 * single steps set the blocks by hand through Rooms and then call one stage at a time, while the
 * tests of whole floors call Generate and read what it produced. FloorFault holds the rules of a
 * sound floor and Dump turns a floor into text for comparing two of them.
 */
#include "game/stage/RandomDungeonMaker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/resources/TextUtil.h"
#include "game/flow/WaveScript.h"
#include "tests/game/TestSupport.h"

namespace {

using Maker = RandomDungeonMaker;
using Block = Maker::RandomAreaBaseBlockData;
// Cells from the start of one block to the start of the next. The literal cells in the tests rest
// on a pitch of 6: block (1, 2) starts at cell (6, 12).
constexpr int kPitch = Maker::kBlockPitch;

Maker::Settings GoodSettings() {
    Maker::Settings s;
    s.portalChipID = "14";
    s.treasureBoxChipID = "16";
    s.treasureBoxList = "5/6/7";
    // A heading, three names and a trailing comma. The comma matters: the generator counts fields
    // and takes off two, so without it the last name would not be drawn.
    s.enemyList = "RandomDungeonEnemyList,SkeletonNormalAi,GoblinAi,GazerAi,";
    s.goalAreaNo = 2;
    s.nowAreaNo = 0;
    s.dungeon = "SoulCatacomb";
    s.towerLabel = "Catacombs";
    s.bossLabel = "Boss Chamber";
    return s;
}

struct RandomDungeonMakerTest : gametest::EngineTest {
    Maker* maker = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        maker = engine.world().CreateGameObject("StageMakeManeger")->AddComponent<Maker>();
    }
    Maker* Another() { return engine.world().CreateGameObject("Another")->AddComponent<Maker>(); }
    // The first character tells the kind of cell: 'f' floor, 'r' road, 'o' nothing. The buffers
    // are indexed column first.
    char Cell(int x, int y) const { return maker->randomStageMakeBuffer[x][y][0]; }
    const std::string& Obj(int x, int y) const { return maker->randomStageMakeObjetBuffer[x][y]; }
    // Sets the listed blocks as rooms and every other block blank.
    void Rooms(std::initializer_list<Maker::BlockPosition> rooms) {
        for (auto& column : maker->randomAreaMakeBuffer) column.fill(Block{});
        // ID 0 makes a block a room. The line before also clears the doors, so nothing carries
        // over from an earlier layout in the same test.
        for (const auto& p : rooms) maker->randomAreaMakeBuffer[p.x][p.y].ID = 0;
    }
};

// The start cell of the heroine: the entry block's crossing.
std::pair<int, int> StartCell(const Maker& m) { return {m.areaEntryPos.x * kPitch + 1, m.areaEntryPos.y * kPitch + 1}; }

// Everything the properties need to know of one generated floor, read only from
// its products (the grids and the wave lines), as the builder and runner read them.
std::string FloorFault(const Maker& m, const Maker::Settings& s) {
    std::ostringstream why;
    // Cells outside the grid read as empty, so the scans below can look past an edge without
    // bounds checks of their own.
    auto kind = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= 40 || y >= 40) return 'o';
        return m.randomStageMakeBuffer[x][y][0];
    };
    // Reachable cells from the start over floor and road.
    std::set<std::pair<int, int>> seen;
    // A breadth-first search in which the vector serves as the queue: it grows at the end while i
    // moves through it.
    std::vector<std::pair<int, int>> queue{StartCell(m)};
    if (kind(queue[0].first, queue[0].second) != 'r') return "the start is not on a road";
    seen.insert(queue[0]);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // This is a copy of the pair. A reference would be left dangling when push_back below
        // moves the vector's storage.
        const auto [x, y] = queue[i];
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const char c = kind(x + dx, y + dy);
            // The insert reports whether the cell is new, so each one is queued once and the
            // search ends.
            if ((c == 'f' || c == 'r') && seen.insert({x + dx, y + dy}).second) queue.push_back({x + dx, y + dy});
        }
    }
    // Rooms: "b/n" on the top-left of a 4 x 4 floor that touches no other floor.
    struct Rect {
        int x, y;
    };
    std::vector<Rect> rooms;
    int portals = 0, boxes = 0;
    // Rows form the outer loop, so rooms are met from top to bottom and from left to right within
    // a row. The numbering check relies on this order: the room found n-th must be "b/n", counting
    // from 0.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const std::string& cell = m.randomStageMakeObjetBuffer[x][y];
            if (cell[0] == 'b') {
                if (cell != "b/" + std::to_string(rooms.size())) return "room numbered out of order: " + cell;
                // Measures the floor rightwards and downwards from the room's corner. Two rooms
                // side by side without a gap would measure 8 wide, so touching rooms are caught as
                // a wrong size.
                int w = 1, h = 0;
                while (kind(x + w, y) == 'f') ++w;
                while (kind(x, y + h) == 'f') ++h;
                if (w != 4 || h != 4) return "room " + cell + " is not 4 by 4: rooms touch or overlap";
                // Two 4 by 4 squares overlap exactly when their corners are less than 4 apart in
                // both directions.
                for (const Rect& r : rooms)
                    if (std::abs(r.x - x) < 4 && std::abs(r.y - y) < 4) return "rooms overlap";
                rooms.push_back({x, y});
            }
            // Applies to everything placed on the floor: room names, doors, the portal and boxes.
            if (cell[0] != 'o' && !seen.count({x, y})) return "\"" + cell + "\" cannot be reached";
            if (cell[0] == 'p') ++portals;
            if (cell[0] == 'c') ++boxes;
            if (cell[0] == 'd') {
                // A door stands on its room's edge, facing a road cell outside the room.
                const auto f = engine::TextUtil::Split(cell, '/');
                if (f.size() != 3 || f[0] != "d2" || f[2] != "12") return "door cell " + cell;
                const int n = engine::TextUtil::ParseInt32Or(f[1], -1);
                if (n < 0 || n >= static_cast<int>(rooms.size()) + 1) return "door of no room " + cell;
                // A number one past the rooms found so far gets through the check above. It is
                // given a rectangle at -100 that holds no cell on the grid, so it fails as a door
                // outside its room.
                const Rect r = n < static_cast<int>(rooms.size()) ? rooms[n] : Rect{-100, -100};
                const bool inside = x >= r.x && x < r.x + 4 && y >= r.y && y < r.y + 4;
                if (!inside) return "door outside its room " + cell;
                // Looks up, right, down and left, in that order, for a road cell next to the door.
                int dir = kind(x, y - 1) == 'r'   ? 0
                          : kind(x + 1, y) == 'r' ? 1
                          : kind(x, y + 1) == 'r' ? 2
                          : kind(x - 1, y) == 'r' ? 3
                                                  : -1;
                if (dir < 0) return "a door on no road at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    if (rooms.size() < 4 || rooms.size() > 7) return "room count " + std::to_string(rooms.size());
    if (portals != 1) return "portals: " + std::to_string(portals);
    if (boxes > 2) return "boxes: " + std::to_string(boxes);
    const auto [ex, ey] = std::pair{m.areaExitPos.x * kPitch + 1, m.areaExitPos.y * kPitch + 1};
    if (m.randomStageMakeObjetBuffer[ex][ey][0] != 'p') return "the portal is not on the exit";

    // Wave lines: the names, one section per room in number order, "EOF".
    const std::vector<std::string> w = m.MakeWaveDataGet();
    // Takes off the heading and the empty field after the last comma: the list of GoodSettings has
    // 5 fields and so 3 names.
    const int names = static_cast<int>(engine::TextUtil::FieldCount(s.enemyList, ',')) - 2;
    // The line of names, "EOF", and 8 lines for each room: its name, four door lines, the battle
    // start word, the spawn line and the section end.
    if (w.size() != 2 + 8 * rooms.size()) return "wave lines: " + std::to_string(w.size());
    // The heading is 22 letters and its comma makes 23; the rest of the list must be the script's
    // first line unchanged.
    if (w.front() != s.enemyList.substr(23) || w.back() != "EOF") return "wave script ends";
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const std::size_t a = 1 + 8 * i;
        if (w[a] != "b" + std::to_string(i)) return "section name " + w[a];
        for (int d = 1; d <= 4; ++d)
            if (w[a + d] != "none") return "door line " + w[a + d];
        if (w[a + 5] != "areaBattleStartInfo" || w[a + 7] != WaveScript::kSectionEnd) return "section words";
        const auto f = engine::TextUtil::Split(w[a + 6], ',');
        // The third field selects the spawn layout, which in turn tells how many fields the line
        // must have and which one holds the enemy's index. A line too short for it is looked up as
        // an empty name.
        const auto layout = WaveScript::SpawnLayoutOf(f.size() > 2 ? f[2] : "");
        if (WaveScript::WordOf(f[0]) != WaveScript::Word::Destroy || layout.pattern != WaveScript::Pattern::Ring ||
            f.size() != layout.fields)
            return "spawn line " + w[a + 6];
        const int t = engine::TextUtil::ParseInt32Or(f[layout.templateField], -1);
        // The index points into the line of names, so it must be below their count. Text that is
        // not a number became -1 and fails here as well.
        if (t < 0 || t >= names) return "template " + std::to_string(t);
    }
    return {};
}

// A floor's whole text: grid, objects and wave lines.
std::string Dump(const Maker& m) {
    std::string out;
    // Four blocks at a pitch of 6 reach as far as cell 21, where a room in the last block ends.
    // Objects are still looked for over the whole grid of 40.
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) out += m.randomStageMakeBuffer[x][y][0];
        out += '\n';
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (m.randomStageMakeObjetBuffer[x][y] != "o")
                out += std::to_string(x) + "," + std::to_string(y) + " " + m.randomStageMakeObjetBuffer[x][y] + "\n";
    for (const std::string& line : m.MakeWaveDataGet()) out += line + "\n";
    return out;
}

TEST_F(RandomDungeonMakerTest, TwoThousandSeedsKeepEveryRuleOfAFloor) {
    const Maker::Settings s = GoodSettings();
    Maker* again = Another();
    std::set<int> templatesSeen;
    int retried = 0;
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        ASSERT_TRUE(maker->Generate(s, seed)) << seed << ": " << maker->failure;
        // The seed a floor was really made from differs from the one asked for when earlier
        // layouts had to be dropped.
        if (maker->floorSeed != seed) ++retried;
        ASSERT_EQ(FloorFault(*maker, s), "") << "seed " << seed << "\n" << Dump(*maker);
        ASSERT_NE(maker->areaEntryPos, maker->areaExitPos);
        // The same seed on another generator, and after other floors, gives the same floor.
        ASSERT_TRUE(again->Generate(s, seed));
        // The second generator has already made the floors of the earlier seeds, so state left
        // over from one of them would show up as a difference here.
        ASSERT_EQ(Dump(*again), Dump(*maker)) << seed;
        // The enemy's index is the third character from the end of a spawn line. Reading a single
        // character works because there are fewer than ten names.
        for (const std::string& line : maker->MakeWaveDataGet())
            if (line.rfind("destroy", 0) == 0) templatesSeen.insert(line[line.size() - 3] - '0');
    }
    // A sound layout is never thrown away.
    EXPECT_EQ(retried, 0);
    EXPECT_EQ(templatesSeen, (std::set<int>{0, 1, 2}));
}

TEST_F(RandomDungeonMakerTest, TwoSeedsMatchTheirFloorsCellByCell) {
    for (const char* name : {"seed7", "seed2024"}) {
        // Skips the four letters of "seed", so "seed2024" gives 2024.
        const uint64_t seed = std::strtoull(name + 4, nullptr, 10);
        ASSERT_TRUE(maker->Generate(GoodSettings(), seed));
        const std::string path = std::string(VORN_TEST_FIXTURES) + "/stage/random/" + name + ".txt";
        // With this variable set, the floor is written out and then read back below, so the
        // comparison matches itself; it tests something only without the variable. The temporary
        // stream closes at the end of the statement, before the file is opened for reading.
        if (std::getenv("VORN_WRITE_FIXTURES")) std::ofstream(path) << Dump(*maker);
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(Dump(*maker), expected.str()) << name;
    }
}

TEST_F(RandomDungeonMakerTest, RaysJoinRoomsAlongRowsAndAcrossDiagonals) {
    // Rooms on one row with non-rooms between: one straight corridor.
    Rooms({{0, 1}, {3, 1}});
    maker->JoinRooms();
    // Writes a block's doors as four digits in the order up, right, down, left. "0101" is a piece
    // of corridor running from left to right.
    auto doors = [&](int x, int y) {
        const Block& b = maker->randomAreaMakeBuffer[x][y];
        return std::to_string(b.dirUp) + std::to_string(b.dirRight) + std::to_string(b.dirDown) +
               std::to_string(b.dirLeft);
    };
    EXPECT_EQ(doors(0, 1), "0100");
    EXPECT_EQ(doors(1, 1), "0101");
    EXPECT_EQ(doors(2, 1), "0101");
    EXPECT_EQ(doors(3, 1), "0001");

    // A diagonal pair: each joins the other by its own row-then-column path, a loop.
    Rooms({{0, 0}, {2, 2}});
    maker->JoinRooms();
    // From (0, 0) the path goes along row 0 and then down column 2; from (2, 2) it goes along row
    // 2 and then up column 0. Together they form a ring, which is why the middle block (1, 1)
    // stays without doors.
    EXPECT_EQ(doors(0, 0), "0110");
    EXPECT_EQ(doors(1, 0), "0101");
    EXPECT_EQ(doors(2, 0), "0011");
    EXPECT_EQ(doors(2, 1), "1010");
    EXPECT_EQ(doors(2, 2), "1001");
    EXPECT_EQ(doors(1, 2), "0101");
    EXPECT_EQ(doors(0, 2), "1100");
    EXPECT_EQ(doors(0, 1), "1010");
    EXPECT_EQ(doors(1, 1), "0000");

    // A room behind another on the same ray is not hit; rays pass over crossings.
    Rooms({{0, 3}, {1, 3}, {3, 3}});
    // Direction 2 looks along positive x. From (0, 3) it meets the room at (1, 3) first and stops
    // there, with (3, 3) hidden behind it.
    EXPECT_EQ(maker->ConnectRoomToRoomCheck(2, 0, 3), 1);
    EXPECT_EQ(maker->connectPos, (Maker::BlockPosition{1, 3}));
    // An ID of 1 together with a door makes the block a crossing, so the same ray now goes on to
    // (3, 3).
    maker->randomAreaMakeBuffer[1][3].ID = 1;
    maker->randomAreaMakeBuffer[1][3].dirLeft = 1;
    EXPECT_EQ(maker->ConnectRoomToRoomCheck(2, 0, 3), 1);
    EXPECT_EQ(maker->connectPos, (Maker::BlockPosition{3, 3}));
    // A direction outside the eight never hits.
    EXPECT_EQ(maker->ConnectRoomToRoomCheck(8, 0, 3), 0);
    EXPECT_EQ(maker->ConnectRoomToRoomCheck(-1, 0, 3), 0);
}

TEST_F(RandomDungeonMakerTest, RoomsNoRayReachesAreJoinedToTheAnchor) {
    // No two of these share a row, column or diagonal.
    Rooms({{1, 0}, {3, 1}, {0, 2}, {2, 3}});
    // Since the rays find no pair here, a door on one of these rooms can only come from the
    // joining that follows them.
    maker->JoinRooms();
    for (auto p : {Maker::BlockPosition{1, 0}, {3, 1}, {0, 2}, {2, 3}})
        EXPECT_GT(maker->randomAreaMakeBuffer[p.x][p.y].DoorCount(), 0) << p.x << "," << p.y;
}

TEST_F(RandomDungeonMakerTest, TwoGroupsOfRoomsThatTheRouteCheckLeavesApartAreJoined) {
    // Two pairs the rays join among themselves and never to each other.
    Rooms({{1, 0}, {2, 0}, {0, 3}, {3, 3}});
    maker->JoinRooms();
    maker->areaEntryPos = {0, 0};
    maker->areaExitPos = {3, 0};
    // Ties the entry and the exit to the upper pair. The way between them then runs along row 0
    // alone, so the route check passes while the lower pair is still cut off.
    maker->ConnectRoomToRoom(0, 0, 1, 0);
    maker->ConnectRoomToRoom(3, 0, 2, 0);
    ASSERT_TRUE(maker->EntryExitRouteCheck());
    EXPECT_FALSE(maker->ReachableFromEntry()[0][3]) << "the layout as the rays leave it";
    // Here the rooms themselves are looked at, not just the way from entry to exit, and the lower
    // pair is brought in.
    maker->JoinUnreachable();
    const auto seen = maker->ReachableFromEntry();
    for (auto p : {Maker::BlockPosition{1, 0}, {2, 0}, {0, 3}, {3, 3}, {3, 0}}) EXPECT_TRUE(seen[p.x][p.y]);
}

TEST_F(RandomDungeonMakerTest, AFailedRouteCheckJoinsTheEntryToTheExit) {
    Rooms({{0, 0}, {3, 3}});
    maker->areaEntryPos = {0, 3};
    maker->areaExitPos = {3, 0};
    // JoinRooms has not been called, so no block has a door and the check has no way to follow.
    EXPECT_FALSE(maker->EntryExitRouteCheck());
    maker->ConnectRoomToRoom(0, 3, 3, 0);
    EXPECT_TRUE(maker->EntryExitRouteCheck());
}

TEST_F(RandomDungeonMakerTest, BlocksBecomeRoadsFloorsDoorsPortalAndBoxes) {
    Rooms({{1, 2}});
    // Doors are set by hand on one side only. MakeProducts works from the flags of each block and
    // does not need a neighbour with the matching door.
    maker->randomAreaMakeBuffer[1][2].dirUp = 1;
    maker->randomAreaMakeBuffer[1][2].dirRight = 1;
    // A crossing with doors left and down, the exit; the entry far away.
    Block& crossing = maker->randomAreaMakeBuffer[2][0];
    crossing.dirLeft = crossing.dirDown = 1;
    maker->areaExitPos = {2, 0};
    maker->areaEntryPos = {0, 3};
    maker->MakeProducts(GoodSettings());
    // The room: floor, its name, its doors and the road patches in the gaps.
    for (int x = 6; x <= 9; ++x)
        for (int y = 12; y <= 15; ++y) EXPECT_EQ(Cell(x, y), 'f');
    EXPECT_EQ(Obj(6, 12), "b/0");
    // The block starts at (6, 12). The upward door is one cell in along the top edge at (7, 12),
    // and the right one is one cell down on the last column at (9, 13).
    EXPECT_EQ(Obj(7, 12), "d2/0/12");
    EXPECT_EQ(Obj(9, 13), "d2/0/12");
    // A pitch of 6 leaves two cells between rooms of 4: rows 10 and 11 above this room, and
    // columns 10 and 11 to its right.
    for (auto [x, y] : {std::pair{7, 10}, {8, 11}, {10, 13}, {11, 14}}) EXPECT_EQ(Cell(x, y), 'r') << x << "," << y;
    // The crossing and its arms; the gap patches beside it.
    for (int x = 12; x <= 14; ++x)
        for (int y = 1; y <= 2; ++y) EXPECT_EQ(Cell(x, y), 'r');
    for (auto [x, y] : {std::pair{13, 3}, {14, 3}, {10, 1}, {11, 2}, {13, 4}, {14, 5}}) EXPECT_EQ(Cell(x, y), 'r');
    // The crossing has no door up or right, so no road leaves it on those sides.
    EXPECT_EQ(Cell(12, 0), 'o');
    EXPECT_EQ(Cell(15, 1), 'o');
    // A door left turns the portal by 90 degrees; floor 0 of goal 2 leads to floor 2.
    EXPECT_EQ(Obj(13, 1), "p/14/90/0.5/0/-0.5/Catacombs・2F/SoulCatacomb/RandomArea");
    // The line of names, 8 lines for the one room, and "EOF".
    EXPECT_EQ(maker->MakeWaveDataGet().size(), 10u);
}

TEST_F(RandomDungeonMakerTest, ThePortalLeadsOnUntilTheGoalAndThenToTheBoss) {
    struct Case {
        int now, goal;
        bool up;
        std::string cell;
    };
    // The label shows the floor being entered, counted from 1, so area 0 leads to 2F and area 1 to
    // 3F. From the goal area onwards the target is the boss area.
    const Case cases[] = {
        {0, 2, true, "p/14/0/0.5/0/-0.5/Catacombs・2F/SoulCatacomb/RandomArea"},
        {1, 2, true, "p/14/0/0.5/0/-0.5/Catacombs・3F/SoulCatacomb/RandomArea"},
        {2, 2, true, "p/14/0/0.5/0/-0.5/Catacombs・Boss Chamber/SoulCatacomb/RandomBossArea"},
        // Past its goal a floor still leads to the boss, never to floors without end.
        {5, 2, true, "p/14/0/0.5/0/-0.5/Catacombs・Boss Chamber/SoulCatacomb/RandomBossArea"},
        {0, 2, false, "p/14/90/0.5/0/-0.5/Catacombs・2F/SoulCatacomb/RandomArea"},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, since the door flags of the previous one would otherwise stay set
        // and change the portal's angle.
        Rooms({{1, 1}});
        Block& exit = maker->randomAreaMakeBuffer[1][0];
        // With doors up and down the portal is expected at 0 degrees; with one to the right, at
        // 90.
        if (c.up) exit.dirUp = exit.dirDown = 1;
        else exit.dirRight = 1;
        maker->areaExitPos = {1, 0};
        maker->areaEntryPos = {3, 3};
        Maker::Settings s = GoodSettings();
        s.nowAreaNo = c.now;
        s.goalAreaNo = c.goal;
        maker->MakeProducts(s);
        EXPECT_EQ(Obj(7, 1), c.cell) << c.now << "/" << c.goal;
    }
    // A label never breaks the cell's fields.
    Maker::Settings s = GoodSettings();
    // A comma would split the line of cells and a slash would split this cell. The label is
    // expected with their full-width forms, which leaves the cell at its nine fields.
    s.towerLabel = "Tower, of/Souls";
    maker->MakeProducts(s);
    EXPECT_EQ(engine::TextUtil::FieldCount(Obj(7, 1), '/'), 9u) << Obj(7, 1);
    EXPECT_NE(Obj(7, 1).find("Tower， of／Souls"), std::string::npos);
}

TEST_F(RandomDungeonMakerTest, TreasureBoxesStandOnlyOffTheExitAndEntryLines) {
    // Every block off row 0, row 3, column 0 and column 3 is blank: no box.
    Rooms({{0, 0}});
    // The exit takes up row 0 and column 3, the entry row 3 and column 0. That leaves the four
    // middle blocks as places for a box, and they are blank here.
    maker->areaExitPos = {3, 0};
    maker->areaEntryPos = {0, 3};
    maker->MakeProducts(GoodSettings());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) EXPECT_NE(Obj(x, y)[0], 'c');
    // Four candidates give one or two boxes, never two in one block.
    std::set<int> counts;
    for (uint64_t seed = 0; seed < 64; ++seed) {
        Rooms({{1, 1}, {2, 1}, {1, 2}, {2, 2}});
        // MakeProducts draws from this random stream. Seeding it anew gives each round its own
        // draw, and 64 of them are enough to see both one box and two.
        maker->SeedStream(seed);
        maker->MakeProducts(GoodSettings());
        int boxes = 0;
        for (int bx = 1; bx <= 2; ++bx)
            for (int by = 1; by <= 2; ++by) {
                // A box stands on the second cell of its room in both directions, so in block (1,
                // 1) at cell (7, 7). Its drop table is drawn from the list "5/6/7".
                const std::string& cell = Obj(bx * kPitch + 1, by * kPitch + 1);
                if (cell[0] != 'c') continue;
                ++boxes;
                EXPECT_TRUE(cell == "c/16/180/0.5/0/-0.5/5/1/999" || cell == "c/16/180/0.5/0/-0.5/6/1/999" ||
                            cell == "c/16/180/0.5/0/-0.5/7/1/999")
                    << cell;
            }
        counts.insert(boxes);
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2}));
}

TEST_F(RandomDungeonMakerTest, EnemyListWithoutItsLastCommaLosesItsLastName) {
    Maker::Settings s = GoodSettings();
    // Four fields less two leave two names to draw from. The script's first line still carries all
    // three, but index 2 is never used.
    s.enemyList = "RandomDungeonEnemyList,SkeletonNormalAi,GoblinAi,GazerAi";
    std::set<char> drawn;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        ASSERT_TRUE(maker->Generate(s, seed));
        EXPECT_EQ(maker->MakeWaveDataGet()[0], "SkeletonNormalAi,GoblinAi,GazerAi");
        for (const std::string& line : maker->MakeWaveDataGet())
            if (line.rfind("destroy", 0) == 0) drawn.insert(line[line.size() - 3]);
    }
    EXPECT_EQ(drawn, (std::set<char>{'0', '1'}));
}

TEST_F(RandomDungeonMakerTest, ThreeRoomsMakeAScriptOfTwentySixLines) {
    Rooms({{0, 0}, {2, 0}, {0, 2}});
    maker->areaExitPos = {3, 3};
    maker->areaEntryPos = {3, 0};
    maker->MakeProducts(GoodSettings());
    // Three sections of 8 lines, plus the line of names and "EOF".
    EXPECT_EQ(maker->MakeWaveDataGet().size(), 26u);
}

TEST_F(RandomDungeonMakerTest, RoomsThatCannotBePlacedTryTheNextSeedThenFail) {
    // Room counts drawn from 0 to 19: the ones a grid cannot hold move on to the next seed.
    maker->roomCountMin = 0;
    // The upper limit itself is not drawn, so 20 means at most 19 rooms.
    maker->roomCountMax = 20;
    int retried = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        ASSERT_TRUE(maker->Generate(GoodSettings(), seed)) << maker->failure;
        // Attempts walk through consecutive seeds: a floor that succeeds on its third attempt from
        // seed 5 reports floorSeed 7.
        EXPECT_EQ(maker->floorSeed, seed + static_cast<uint64_t>(maker->floorAttempts - 1));
        if (maker->floorAttempts > 1) ++retried;
    }
    EXPECT_GT(retried, 0);
    // A count no grid holds: a bounded number of seeds, then a clear failure and no floor.
    maker->roomCountMin = 15;
    maker->roomCountMax = 18;
    // Draws 15 to 17 rooms on a grid of 16 blocks that also has to hold the entry and the exit, so
    // each attempt fails.
    EXPECT_FALSE(maker->Generate(GoodSettings(), 77));
    EXPECT_EQ(maker->floorAttempts, Maker::kMaxAttempts);
    EXPECT_NE(maker->failure.find("no floor after 8 seeds from 77"), std::string::npos) << maker->failure;
    EXPECT_NE(maker->failure.find("cannot be placed"), std::string::npos) << maker->failure;
    // One message for the whole call, not one for each seed tried.
    EXPECT_EQ(log.Count("no floor after 8 seeds"), 1u);
    // The generator held a finished floor from the loop above. Failure must leave both grids empty
    // and the script without sections, so that the old floor cannot be taken for the new one.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(Cell(x, y), 'o');
            EXPECT_EQ(Obj(x, y), "o");
        }
    EXPECT_EQ(maker->MakeWaveDataGet(), (std::vector<std::string>{"SkeletonNormalAi,GoblinAi,GazerAi,", "EOF"}));
}

TEST_F(RandomDungeonMakerTest, SettingsProblemsNameWhatAFloorWouldLack) {
    struct Case {
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(Maker::Settings&);
        const char* problem;  // "" for none
    };
    // Each case spoils one setting of GoodSettings. The two portal cases differ: "x" is not a
    // number, while "25" is one but still yields no portal.
    const Case cases[] = {
        {[](Maker::Settings&) {}, ""},
        {[](Maker::Settings& s) { s.portalChipID = "x"; }, "the floor has no portal"},
        {[](Maker::Settings& s) { s.portalChipID = "25"; }, "the floor has no portal"},
        {[](Maker::Settings& s) { s.treasureBoxChipID = ""; }, "no treasure boxes"},
        {[](Maker::Settings& s) { s.treasureBoxList = "5/x"; }, "drop table \"x\""},
        {[](Maker::Settings& s) { s.enemyList = ""; }, "no \"RandomDungeonEnemyList\" line"},
        {[](Maker::Settings& s) { s.enemyList = "RandomDungeonEnemyList,Goblin"; }, "names no enemy"},
        {[](Maker::Settings& s) { s.enemyList = "RandomDungeonEnemyList,,Goblin,"; }, "enemy 0"},
    };
    for (const Case& c : cases) {
        Maker::Settings s = GoodSettings();
        c.change(s);
        const std::vector<std::string> problems = Maker::SettingsProblems(s);
        if (*c.problem == 0) {
            // front() is evaluated only when the check fails, and then the list has an element.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        // Exactly one, so a single bad setting must not bring further messages about its
        // consequences.
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // A floor is still made, without what the settings lack.
        EXPECT_TRUE(maker->Generate(s, 3)) << maker->failure;
    }
}

TEST_F(RandomDungeonMakerTest, TheHeroineStartsOnTheEntryCrossingsMiddle) {
    ASSERT_TRUE(maker->Generate(GoodSettings(), 11));
    const engine::Vector3 p = maker->MakeDungeonPlayerStartPosGet();
    // The crossing's roads are two cells wide, cells 1 and 2 of the block, so their middle is the
    // line at 2. With cells of size 1, an entry at block (1, 2) gives x = 8 and z = -24, counting
    // the 10 units before the first row.
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(maker->areaEntryPos.x * kPitch + 2));
    EXPECT_FLOAT_EQ(p.z, -10.0f - static_cast<float>(maker->areaEntryPos.y * kPitch + 2));
    const auto lines = maker->MakeDungeonObjectCsvGet();
    ASSERT_EQ(lines.size(), 40u);
    for (const std::string& line : lines) {
        // Forty cells, each followed by a comma, so a split finds one more field, which is empty.
        EXPECT_EQ(engine::TextUtil::FieldCount(line, ','), 41u);
        EXPECT_EQ(line.back(), ',');
    }
}

}  // namespace
