/*
 * Checks how registered stage objects are switched off and on by grid cell. The fixture registers
 * each object under a cell and its name; OFF then hides registered objects outside a room
 * rectangle widened by one cell, and ON activates what is registered. State lives in
 * stageObjectBuffer, which the tests also read directly to see what a duplicate, a destroyed
 * object or a re-initialisation leaves behind.
 */
#include "game/stage/StageMapCullingManeger.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/resources/LogCapture.h"

namespace {

struct StageMapCullingManegerTest : ::testing::Test {
    engine::Engine engine;
    StageMapCullingManeger* culling = nullptr;

    void SetUp() override {
        culling = engine.world().CreateGameObject("NavigationGridManeger")->AddComponent<StageMapCullingManeger>();
    }
    // The object is returned even when its registration is refused as a duplicate, so the caller
    // can still check its active state.
    engine::GameObject* Put(int x, int y, const std::string& name = "Chip0(Clone)") {
        engine::GameObject* o = engine.world().CreateGameObject(name);
        culling->StageMapCullingGameObjectSet(x, y, o);
        return o;
    }
};

TEST_F(StageMapCullingManegerTest, KeepsTheRoomAndItsOneCellRingAndHidesTheRest) {
    // A room at (10, 4) of 5 x 3 cells keeps cells 9..15 x 3..7.
    struct Case {
        int x, y;
        bool kept;
    };
    const Case cases[] = {
        {10, 4, true}, {14, 6, true},  {9, 3, true},   {15, 7, true},  {9, 7, true},  {15, 3, true},
        {8, 4, false}, {16, 4, false}, {12, 2, false}, {12, 8, false}, {0, 0, false}, {39, 39, false},
    };
    std::vector<engine::GameObject*> objects;
    // Objects are pushed in case order, because the loop below pairs objects[i] with cases[i].
    for (const Case& c : cases) objects.push_back(Put(c.x, c.y));
    culling->StageMapCullingGameObjectOFF(10, 4, 5, 3);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->activeSelf(), cases[i].kept) << cases[i].x << "/" << cases[i].y;

    culling->StageMapCullingGameObjectON();
    for (engine::GameObject* o : objects) EXPECT_TRUE(o->activeSelf());
}

TEST_F(StageMapCullingManegerTest, JudgesByRegistrationCellAndSkipsDestroyedObjects) {
    engine::GameObject* near = Put(1, 1);
    engine::GameObject* far = Put(30, 30);
    engine::GameObject* gone = Put(20, 20, "Chip5(Clone)");
    // Moving an object does not move its registration.
    far->transform()->SetPosition({0, 0, 0});
    engine.world().DestroyImmediate(gone);
    // The kept range is -1..2 on both axes, so cell 1/1 stays. The object registered at 30/30 is
    // hidden although its transform now sits at the origin.
    culling->StageMapCullingGameObjectOFF(0, 0, 2, 2);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_FALSE(far->activeSelf());
    culling->StageMapCullingGameObjectON();
    EXPECT_TRUE(far->activeSelf());
    // The destroyed object keeps its entry, so the buffer still counts three. Code that walks the
    // buffer must expect entries whose object is gone.
    EXPECT_EQ(culling->stageObjectBuffer.size(), 3u);
}

TEST_F(StageMapCullingManegerTest, ShowingAlsoWakesObjectsThatWereOffBefore) {
    engine::GameObject* trigger = Put(3, 3, "BattleStartTriggerArea");
    trigger->SetActive(false);
    culling->StageMapCullingGameObjectON();
    EXPECT_TRUE(trigger->activeSelf());
}

TEST_F(StageMapCullingManegerTest, DuplicateKeyKeepsTheFirstObjectAndLogs) {
    engine::test::LogCapture log;
    engine::GameObject* first = Put(4, 5);
    engine::GameObject* second = Put(4, 5);
    Put(4, 5, "Chip12(Clone)");  // another template on the same cell is fine
    EXPECT_EQ(culling->stageObjectBuffer.size(), 2u);
    EXPECT_EQ(culling->stageObjectBuffer[0].object.Get(), first);
    EXPECT_EQ(log.Count("\"4/5/Chip0(Clone)\" is already registered"), 1u);
    // Cell 4/5 lies outside the kept 19..22, so both objects would go dark if both were
    // registered.
    culling->StageMapCullingGameObjectOFF(20, 20, 2, 2);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());  // never registered, never hidden

    // Init empties the buffer, and with it the keys already taken: the same cell and name can be
    // registered again.
    culling->StageMapCullingManegerInit();
    EXPECT_TRUE(culling->stageObjectBuffer.empty());
    Put(4, 5);
    EXPECT_EQ(culling->stageObjectBuffer.size(), 1u);
}

}  // namespace
