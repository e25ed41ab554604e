/*
 * Checks the enemy tables held by GameMaster and the calls that read them: action tables loaded
 * from text, spawn slots resolved to a kind's cells, routes turned into world points, shipped wave
 * scripts and an enemy's starting powers. The tables are flat arrays addressed by kind number
 * times a stride: 420 action cells, 20 init values, 3 sound names. The tests fill in fields of a
 * disabled hub, call its methods directly, and check the cells, the return values and the captured
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/flow/GameMaster.h"

namespace {

class EnemyDataTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override {
        // The sink captures this fixture, and log is destroyed before engine, since members go in
        // reverse order of declaration. Left in place, the sink could write into a dead vector
        // while the engine shuts down.
        engine::Log::SetSink(nullptr);
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string Table(int lines, const std::string& row = "label,true,EnemyIdolInit,1") {
        std::string t;
        for (int i = 0; i < lines; ++i) t += (i % 2 ? row : std::string("--")) + "\n";
        t.pop_back();
        return t;
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    std::vector<std::string> log;
};

TEST_F(EnemyDataTablesTest, KindsByPosition) {
    // The sizes tie the arrays together: 59 kinds times 20 init values is 1180, 59 times 3 sound
    // names is 177, and 12 routes of 7 floats (a count and two points) make 84.
    ASSERT_EQ(hub->EnemyAiTextData.size(), 59u);
    ASSERT_EQ(hub->EnemyNameToEnemyAiNumber.size(), 59u);
    ASSERT_EQ(hub->enemyInitParameter.size(), 1180u);
    ASSERT_EQ(hub->enemySEname.size(), 177u);
    ASSERT_EQ(hub->seaQuenceRouteInitData.size(), 84u);
    const struct {
        int ai;
        const char* name;
        const char* table;
        float baseHp;
        const char* hitSound;
    } rows[] = {
        {0, "SkeletonNormalAi", "000enemyDataSkeleton", 50, "fracture1short"},
        {18, "k7BossHAi_Normal", "018enemyDataK7HNormal", 2000, "DrawingSword&SharpenKnife03 - Mono"},
        {23, "k7BossHAiNormal", "023enemyDataK7HNormal", 1400, "DrawingSword&SharpenKnife03 - Mono"},
        {33, "UR_Ghost_WeakAi", "033enemyDataGhost_WeakAi", 320, "BreakingWoodBarrel10 - Mono"},
        {44, "UR_k7BossHAi_Normal", "044enemyUR_DataK7HNormal", 3400, "DrawingSword&SharpenKnife03 - Mono"},
        {47, "UR_k7BossHAi_Normal_Normal", "047enemyUR_DataK7HNormalnormal", 1600,
         "DrawingSword&SharpenKnife03 - Mono"},
        {58, "TutorialUR_Lich_ChaosBossAiNormal", "058enemyDataTutorialUR_Lich_ChaosBossAiNormal", 80000,
         "DropClothes05 - Mono"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(hub->EnemyNameToEnemyAiNumber.at(r.name), r.ai) << r.name;
        EXPECT_EQ(hub->EnemyAiTextData[r.ai], r.table) << r.name;
        EXPECT_FLOAT_EQ(hub->enemyInitParameter[r.ai * 20 + 8], r.baseHp) << r.name;
        EXPECT_EQ(hub->enemySEname[r.ai * 3 + 2], r.hitSound) << r.name;
    }
    EXPECT_FLOAT_EQ(hub->enemyInitParameter[6 * 20 + 0], 2.5f);
    EXPECT_FLOAT_EQ(hub->enemyInitParameter[23 * 20 + 19], 5.0f);
    EXPECT_EQ(hub->enemySEname[6 * 3 + 0], "MagicRunes07");
    // Route 11 is the last record: count 2, (0.3, 0, 0.7), (0.3, 0, 0.3).
    const float last[] = {2, 0.3f, 0, 0.7f, 0.3f, 0, 0.3f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(hub->seaQuenceRouteInitData[77 + i], last[i]);
    EXPECT_EQ(hub->specialMovenameAll[1][2], "Lv3 暗哭瀑死");
}

TEST_F(EnemyDataTablesTest, ShippedActionTablesAreWhole) {
    engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);
    for (int i = 0; i < GameMaster::kEnemyKindCount; ++i)
        EXPECT_TRUE(hub->EnemyActionTableRead(i, "text/" + hub->EnemyAiTextData[i])) << hub->EnemyAiTextData[i];
    // A cell's index is kind * 420 + row * 4 + field; field 1 is the true/false flag, field 2 the
    // command. The second check reads row 104 of kind 58, its last: 24360 + 416 + 2 = 24778.
    EXPECT_EQ(hub->EnemyActionDataWork[0 * 420 + 1], "true");
    EXPECT_EQ(hub->EnemyActionDataWork[58 * 420 + 104 * 4 + 2], "EnemyIdolInit");
}

TEST_F(EnemyDataTablesTest, BadTablesAreRefusedWithFileAndLine) {
    auto& res = engine::Resources::Get();
    res.AddMemory("text/Good", engine::Resources::Kind::Text, Table(210));
    res.AddMemory("text/Short", engine::Resources::Kind::Text, Table(12));
    res.AddMemory("text/Narrow", engine::Resources::Kind::Text,
                  Table(210).replace(Table(3).size() + 1, 26, "label,true,EnemyIdolInit"));
    ASSERT_TRUE(hub->EnemyActionTableRead(5, "text/Good"));
    EXPECT_EQ(hub->EnemyActionDataWork[5 * 420 + 2], "EnemyIdolInit");

    // A short file: refused, and none of the earlier cells stay behind.
    EXPECT_FALSE(hub->EnemyActionTableRead(5, "text/Short"));
    EXPECT_TRUE(Logged("text/Short:12:"));
    for (int c = 0; c < 420; ++c) ASSERT_TRUE(hub->EnemyActionDataWork[5 * 420 + c].empty()) << c;

    // A row of three fields (line 4): only that check is off.
    EXPECT_FALSE(hub->EnemyActionTableRead(5, "text/Narrow"));
    EXPECT_TRUE(Logged("text/Narrow:4:"));
    EXPECT_TRUE(hub->EnemyActionDataWork[5 * 420 + 4 + 1].empty());
    EXPECT_EQ(hub->EnemyActionDataWork[5 * 420 + 8 + 1], "true");

    EXPECT_FALSE(hub->EnemyActionTableRead(5, "text/Missing"));
}

TEST_F(EnemyDataTablesTest, RowsThatCannotRunAreRefusedOneByOne) {
    // Line 2: an unknown command; line 4: a time that is no number; line 6 a
    // choice with a bad branch; the rest of the table stays.
    std::string t = Table(210);
    std::size_t at = 0;
    const char* bad[] = {"label,true,EnemyDance,1", "label,true,EnemyIdolInit,1s",
                         "label,true,RandomActionChoice,EnemyIdolInit#1#Nope#2"};
    for (const char* b : bad) {
        at = t.find("label,true,EnemyIdolInit,1", at);
        t.replace(at, 26, b);
        at += std::string(b).size();
    }
    engine::Resources::Get().AddMemory("text/Bad", engine::Resources::Kind::Text, t);
    EXPECT_FALSE(hub->EnemyActionTableRead(7, "text/Bad"));
    EXPECT_TRUE(Logged("text/Bad:2: \"EnemyDance\" is no enemy command"));
    EXPECT_TRUE(Logged("text/Bad:4: EnemyIdolInit:"));
    EXPECT_TRUE(Logged("text/Bad:6: RandomActionChoice:"));
    for (int c = 0; c < 12; ++c) EXPECT_TRUE(hub->EnemyActionDataWork[7 * 420 + c].empty()) << c;
    EXPECT_EQ(hub->EnemyActionDataWork[7 * 420 + 12 + 2], "EnemyIdolInit");
}

TEST_F(EnemyDataTablesTest, TemplatesOfOneKindShareItsCells) {
    // A slot holds a kind's name, not its cells. GazerAi is kind 3, so slots 0 and 1 both resolve
    // to offset 3 * 420 = 1260 and read the probe written there once.
    hub->EnemyPopUpName[0] = "GazerAi";
    hub->EnemyPopUpName[1] = "GazerAi";
    hub->EnemyPopUpName[2] = "NoSuchKind";
    hub->EnemyActionDataWork[3 * 420 + 7] = "probe";
    EXPECT_EQ(hub->EnemyActionDataOffsetGet(0), 3 * 420);
    EXPECT_EQ(hub->EnemyActionDataOffsetGet(1), 3 * 420);
    EXPECT_EQ(hub->EnemyActionDataGet(1)[7], "probe");
    EXPECT_EQ(hub->EnemyActionDataOffsetGet(2), -1);
    EXPECT_EQ(hub->EnemyActionDataOffsetGet(40), -1);
    EXPECT_TRUE(hub->EnemyActionDataGet(2)[7].empty());  // no stale cells of the last kind
}

}  // namespace

#include "engine/core/Transform.h"
#include "game/enemy/EnemyMainAi.h"

namespace {

// Route points are fractions of the room, with z running backwards: x is centre + (fx - 0.5) *
// roomSizeX, z is centre + (0.5 - fz) * roomSizeY. For route 11's first point, (0.3, 0, 0.7), this
// gives 10 - 0.2 * 20 = 6 and 20 - 0.2 * 10 = 18.
TEST_F(EnemyDataTablesTest, RoutesBecomeWorldPointsOfTheRoom) {
    engine::GameObject* room = engine.world().CreateGameObject("b1");
    room->transform()->SetPosition({10, 0, 20});
    hub->areaCenterObject = room;
    hub->roomSizeX = 20;
    hub->roomSizeY = 10;
    auto* enemy = engine.world().CreateGameObject("e")->AddComponent<EnemyMainAi>();
    const struct {
        int route;
        int count;
        engine::Vector3 first, second;
    } cases[] = {
        {0, 2, {12, 0, 19}, {17, 0, 16.5f}},
        {11, 2, {6, 0, 18}, {6, 0, 22}},
        {4, 2, {4, 0, 23}, {16, 0, 23}},
        {12, 0, {}, {}},  // past the table: no route, logged
    };
    // The same enemy takes one route after another, so route 12 must also reset the count of 2
    // left by route 4.
    for (const auto& c : cases) {
        hub->EnemyRouteInitDataSet(enemy, c.route);
        ASSERT_EQ(enemy->sequenceRouteIndex, c.count) << c.route;
        if (!c.count) continue;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(enemy->sequenceRoutePos[0][k], c.first[k], 1e-4) << c.route;
            EXPECT_NEAR(enemy->sequenceRoutePos[1][k], c.second[k], 1e-4) << c.route;
        }
    }
}

TEST_F(EnemyDataTablesTest, ShippedWaveScriptsAreSound) {
    engine::Resources::Get().SetRoot(VORN_DEFAULT_ASSETS);
    for (const char* scene : {"RuinedSpireArea1", "RuinedSpireArea2", "ArenaStageArena01"}) {
        log.clear();
        hub->DungeonWaveInit(scene);
        EXPECT_TRUE(log.empty()) << scene << ": " << (log.empty() ? "" : log[0]);
        hub->MakeSceneDoorCondition();
        EXPECT_FALSE(hub->DoorConditionBuffer.empty()) << scene;
        // Every spawn command names a filled slot of a known kind.
        for (const std::string& line : hub->dungeonWaveWork) {
            if (line.rfind("time,", 0) != 0 && line.rfind("destroy,", 0) != 0) continue;
            std::vector<std::string> f;
            std::size_t from = 0;
            for (std::size_t at; (at = line.find(',', from)) != std::string::npos; from = at + 1)
                f.push_back(line.substr(from, at - from));
            // The loop stops at the last comma, so the field after it is added here. Empty fields
            // are kept as empty strings, which keeps the field numbers below right.
            f.push_back(line.substr(from));
            // Where the slot number stands depends on the command in field 2: field 8 for
            // EnemyPopCircleLine, field 11 for the others.
            const int slot = std::stoi(f[2] == "EnemyPopCircleLine" ? f[8] : f[11]);
            EXPECT_GE(hub->EnemyActionDataOffsetGet(slot), 0) << scene << ": " << line;
            EXPECT_TRUE(hub->survivalWaveEnemyTemplate[slot]) << scene << ": " << line;
        }
    }
}

}  // namespace

#include "game/data/LevelManeger.h"

namespace {

TEST_F(EnemyDataTablesTest, RouteFourOfTheDesignersRoomAndASkeletonsPowers) {
    engine::GameObject* room = engine.world().CreateGameObject("b2");
    room->transform()->SetPosition({100, 0, 50});
    hub->areaCenterObject = room;
    hub->roomSizeX = 20;
    hub->roomSizeY = 30;
    auto* enemy = engine.world().CreateGameObject("e")->AddComponent<EnemyMainAi>();
    hub->EnemyRouteInitDataSet(enemy, 4);
    ASSERT_EQ(enemy->sequenceRouteIndex, 2);
    EXPECT_EQ(enemy->sequenceRoutePos[0], (engine::Vector3{94, 0, 59}));
    EXPECT_EQ(enemy->sequenceRoutePos[1], (engine::Vector3{106, 0, 59}));

    hub->levelManegerScript = engine.world().CreateGameObject("LevelManeger")->AddComponent<LevelManeger>();
    hub->EnemyPopUpName[0] = "SkeletonNormalAi";
    hub->EnemyPopUpName[1] = "TutorialSkeletonBotNormalAi";
    const struct {
        int level;
        int64_t hp, attack;
    } cases[] = {{0, 50, 5}, {1, 135, 86}};
    for (const auto& c : cases) {
        hub->enemyHPbaseLevel = hub->enemyATKbaseLevel = c.level;
        hub->EnemyInitParameterSet(enemy, 0, 0);
        EXPECT_EQ(enemy->enemyMaxHp, c.hp) << c.level;
        for (int64_t a : enemy->enemyDamageData) EXPECT_EQ(a, c.attack) << c.level;
        EXPECT_FLOAT_EQ(enemy->speed, 1);
        EXPECT_FLOAT_EQ(enemy->rangeAttack, 2.3f);
        EXPECT_EQ(enemy->damageSEName, "fracture1short");
        // Slot 1 names the tutorial kind. The same enemy is reused, so at level 1 the call for
        // slot 0 must overwrite the zeros left here.
        hub->EnemyInitParameterSet(enemy, 1, 0);  // a tutorial enemy never hurts
        for (int64_t a : enemy->enemyDamageData) EXPECT_EQ(a, 0) << c.level;
        EXPECT_FLOAT_EQ(enemy->blackOutTimeInit, 3);
    }
}

}  // namespace
