/*
 * Feeds spawn command lines to a bare hub with one empty room and checks where enemies appear,
 * which commands are refused and how the field is erased. SetUp registers templates in memory and
 * loads their names into the hub's slots; a command then picks a slot by number and a pattern by
 * name. Spawned enemies become children of the room, so their positions are read back from there,
 * while refusals are caught through the log sink. Resources, template cache and sink are shared by
 * the process, so TearDown clears them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/player/ThirdPersonCamera.h"

namespace {

class SpawnPatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& res = engine::Resources::Get();
        res.AddMemory("Prefab/SkeletonNormalAi", engine::Resources::Kind::Template,
                      R"({"name":"SkeletonNormalAi","tag":"Enemy","components":[{"type":"EnemyMainAi"}]})");
        res.AddMemory(
            "Prefab/BruceBossAiNormal", engine::Resources::Kind::Template,
            R"({"name":"BruceBossAiNormal","tag":"Enemy","components":[{"type":"EnemyMainAi","bossFlag":true}]})");
        res.AddMemory("Prefab/Gazer_DarkAi_single", engine::Resources::Kind::Template,
                      R"({"name":"Gazer_DarkAi_single","tag":"Enemy"})");  // no controller
        hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        hub->waveScriptSource = "test";
        // The order of the list gives the slot numbers: 0 is the plain enemy, 1 the boss and 2 the
        // template without a controller. The slots after them stay empty.
        hub->WaveEnemyObjectSet("SkeletonNormalAi,BruceBossAiNormal,Gazer_DarkAi_single");
        room = engine.world().CreateGameObject("b1");
        // Away from the origin, so that a position in world coordinates cannot pass for one in
        // room coordinates.
        room->transform()->SetPosition({100, 0, 50});
        hub->areaCenterObject = room;
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        engine::Log::SetSink(nullptr);
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
    }
    // Lists the room's children that carry an EnemyMainAi, in child order, which the tests compare
    // with the order of spawning.
    std::vector<engine::Vector3> Spawned() const {
        std::vector<engine::Vector3> out;
        for (engine::Transform* t : room->transform()->Children())
            if (t->gameObject()->GetComponent<EnemyMainAi>()) out.push_back(t->LocalPosition());
        return out;
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    engine::GameObject* room = nullptr;
    std::vector<std::string> log;
};

TEST_F(SpawnPatternTest, RingsAndGridsInRoomCoordinates) {
    // After the pattern name, a circle takes centre x, y, z, radius, count, slot and route; it
    // starts at +z and turns towards +x. A grid takes two corners, the counts along x and z, then
    // slot and route; its height comes from the first corner. So corners z -4 and 4 with three
    // rows give -4, 0 and 4, while a count of one stays on the first corner's x. A zero count or
    // an unknown pattern spawns nothing.
    const struct {
        const char* command;
        float roomX, roomY;
        std::vector<engine::Vector3> expected;
    } cases[] = {
        {"time,0,EnemyPopCircleLine,0,9,0,5,4,0,0", 20, 20, {{0, 9, 5}, {5, 9, 0}, {0, 9, -5}, {-5, 9, 0}}},
        // z clamps to 12 / 2 - 1.5.
        {"time,0,EnemyPopCircleLine,0,3,0,10,1,0,0", 12, 12, {{0, 3, 4.5f}}},
        {"destroy,0.0,EnemyPopCircleLine,-0.0,9.0,0.0,04.5,02,000,0", 20, 20, {{0, 9, 4.5f}, {0, 9, -4.5f}}},
        {"time,0,EnemyPopQuardFill,2,0,-4,6,0,4,1,3,0,0", 20, 20, {{2, 0, -4}, {2, 0, 0}, {2, 0, 4}}},
        {"time,0,EnemyPopQuardFill,-2,1,-2,2,7,2,2,2,0,0", 20, 20, {{-2, 1, -2}, {2, 1, -2}, {-2, 1, 2}, {2, 1, 2}}},
        {"time,0,EnemyPopQuardFill,2,0,-4,6,0,4,3,0,0,0", 20, 20, {}},
        {"time,0,EnemyPopQuardFill,2,0,-4,6,0,4,0,3,0,0", 20, 20, {}},
        {"time,0,EnemyPopCircleLine,0,9,0,5,0,0,0", 20, 20, {}},
        {"time,0,EnemyPopStar,0,9,0,5,4,0,0", 20, 20, {}},
        {"time,0,EnemyPopCircleLine,0,9", 20, 20, {}},  // too short: refused, never read past the end
    };
    for (const auto& c : cases) {
        // Copied first, because destroying a child changes the list that the loop would be
        // walking.
        const std::vector<engine::Transform*> old(room->transform()->Children().begin(),
                                                  room->transform()->Children().end());
        for (engine::Transform* t : old) engine.world().DestroyImmediate(t->gameObject());
        hub->appearEnemyCnt = 0;
        hub->roomSizeX = c.roomX;
        hub->roomSizeY = c.roomY;
        hub->EnemyPopUpCommandLine(c.command);
        const auto got = Spawned();
        // Has to be fatal, since the loop below indexes both lists by the same number.
        ASSERT_EQ(got.size(), c.expected.size()) << c.command;
        EXPECT_EQ(hub->appearEnemyCnt, static_cast<int>(c.expected.size())) << c.command;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The points on a circle come from floating-point trigonometry, so a coordinate meant
            // as 0 may be off by a tiny amount.
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-4) << c.command << " #" << i;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-4) << c.command << " #" << i;
            EXPECT_NEAR(got[i].z, c.expected[i].z, 1e-4) << c.command << " #" << i;
        }
    }
}

TEST_F(SpawnPatternTest, EnemySetUpAndBossCamera) {
    engine::GameObject* cam = engine.world().CreateGameObject("Main Camera");
    auto* follow = cam->AddComponent<ThirdPersonCamera>();
    follow->SetEnabled(false);
    hub->mainCameraObj = cam;
    hub->roomSizeX = hub->roomSizeY = 20;
    hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine,0,9,0,3,1,0,7");
    EXPECT_FALSE(follow->bossCameraFlag);
    // Both corners are equal and both counts are 1, so this places a single enemy: slot 1, the
    // boss, on route 2. The boss turns the camera flag on; the plain enemy before it must not.
    hub->EnemyPopUpCommandLine("time,0,EnemyPopQuardFill,0,9,0,0,9,0,1,1,1,2");
    EXPECT_TRUE(follow->bossCameraFlag);
    const auto children = room->transform()->Children();
    ASSERT_EQ(children.size(), 2u);
    auto* first = children[0]->gameObject()->GetComponent<EnemyMainAi>();
    EXPECT_EQ(children[0]->gameObject()->name(), "SkeletonNormalAi(Clone)");
    EXPECT_EQ(first->enemyNumber, 0);
    EXPECT_EQ(first->routeID, 7);
    // The field centre is the room's world position, unlike the enemy's own position, which is
    // local to the room.
    EXPECT_EQ(first->fieldCenterPositon, (engine::Vector3{100, 0, 50}));
    EXPECT_TRUE(first->isLife);
    EXPECT_EQ(follow->forcusBossObject.Get(), children[1]->gameObject());
}

TEST_F(SpawnPatternTest, UnusableSlotsAreRefused) {
    hub->roomSizeX = hub->roomSizeY = 20;
    // Only slots 0 to 2 were filled. The valid numbers end at 39, so 40 and -1 lie just outside on
    // either side.
    const char* commands[] = {
        "time,0,EnemyPopCircleLine,0,9,0,3,2,5,0",   // empty slot
        "time,0,EnemyPopCircleLine,0,9,0,3,2,40,0",  // past the 40 slots
        "time,0,EnemyPopCircleLine,0,9,0,3,2,-1,0",
        "time,0,EnemyPopCircleLine,0,9,0,3,2,2,0",  // a template without its controller
    };
    for (const char* c : commands) {
        // Emptied for each command, so the message found below belongs to this one and not to an
        // earlier refusal.
        log.clear();
        hub->EnemyPopUpCommandLine(c);
        EXPECT_EQ(hub->appearEnemyCnt, 0) << c;
        EXPECT_FALSE(log.empty()) << c;
    }
    hub->areaCenterObject = nullptr;
    // Slot 0 is usable and the command is complete, so only the absent room centre can stop it.
    hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine,0,9,0,3,2,0,0");
    EXPECT_EQ(hub->appearEnemyCnt, 0);
}

TEST_F(SpawnPatternTest, FieldEraseKillsWithoutScore) {
    hub->roomSizeX = hub->roomSizeY = 20;
    hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine,0,9,0,3,3,0,0");
    engine::GameObject* stray = engine.world().CreateGameObject("stray");
    // The tag alone marks it for the erase; it has no controller whose isLife could be cleared, so
    // it is expected to leave the world instead.
    stray->SetTag("Enemy");
    hub->FieldEnemyObjectAllErase();
    for (engine::Transform* t : room->transform()->Children())
        EXPECT_FALSE(t->gameObject()->GetComponent<EnemyMainAi>()->isLife);
    // One step gives a delayed removal time to take effect before the lookup by name.
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.world().Find("stray"), nullptr);
}

}  // namespace
