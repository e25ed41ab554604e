// The enemies of a shipped tower floor on the real main scene: in the room with
// the stone blocks they land, act by their tables (each command an event line),
// keep off the blocks and close in on the heroine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Plays one room of a tower floor on the booted main scene and judges the enemies by where they
// end up. The test starts survival mode, puts the heroine in room b2 and waits for the battle and
// for the first wave to land. It then measures the mean distance to her before and after six
// seconds of play, checking every frame that living enemies stand on free grid points. The same
// enemy list serves both measurements, so they compare like with like.
class EnemyTowerPlayTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        // A fatal assertion inside a called function leaves only that function, so the macro is
        // needed to stop here when the scene fails to come up.
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
    }
    std::vector<EnemyMainAi*> Living() const {
        std::vector<EnemyMainAi*> out;
        for (EnemyMainAi* e : engine->world().FindObjectsOfType<EnemyMainAi>())
            if (e->isLife) out.push_back(e);
        return out;
    }
    // Height is left out, so only movement across the floor counts. An empty list gives 0 instead
    // of a division by zero.
    float MeanDistance(const std::vector<EnemyMainAi*>& enemies, engine::Vector3 to) const {
        float sum = 0;
        for (EnemyMainAi* e : enemies) {
            const engine::Vector3 d = e->transform()->Position() - to;
            sum += std::sqrt(d.x * d.x + d.z * d.z);
        }
        return enemies.empty() ? 0 : sum / static_cast<float>(enemies.size());
    }
};

TEST_F(EnemyTowerPlayTest, EnemiesActByTheirTablesAndCloseInRoundTheBlocks) {
    GameMaster* hub = engine::Find("GameMaster")->GetComponent<GameMaster>();
    UIManeger* ui = engine::Find("UIManeger")->GetComponent<UIManeger>();
    // Boot alone is not enough: the menu object and the stage names appear some frames later, and
    // the loop gives them up to 600 frames.
    for (int i = 0; i < 600 && !(hub->HeroineMenuBackSytheObj && !ui->stageAreaNameBuffer.empty()); ++i) Step();
    hub->waveModeFlag = 1;
    hub->SurvivalModeStart("RuinedSpire", "Area2", 3);
    Step();
    ASSERT_TRUE(hub->playerObjectNow);
    AreaBlockBaseMain* room = nullptr;
    for (const auto& ref : engine::Find("StageMakeManeger")->GetComponent<StageMakeManeger>()->areaObject)
        if (engine::GameObject* o = ref.Get())
            if (o->name() == "b2") room = o->GetComponent<AreaBlockBaseMain>();
    ASSERT_NE(room, nullptr);
    const engine::Vector3 c = room->transform()->Position();
    const engine::Vector3 stand{c.x - 3, c.y + 0.5f, c.z + 3};
    hub->playerObjectNow->transform()->SetPosition(stand);
    for (int i = 0; i < 10 && !hub->battleFlag; ++i) Step();
    ASSERT_TRUE(hub->battleFlag);
    NavigationGridManeger* grid = hub->navigationGridManeger.Get();
    ASSERT_NE(grid, nullptr);

    // The first wave falls in and lands.
    std::vector<EnemyMainAi*> enemies;
    for (int i = 0; i < 60 * 8; ++i) {
        // She is put back every frame, so any change in distance comes from the enemies.
        hub->playerObjectNow->transform()->SetPosition(stand);
        Step();
        enemies = Living();
        // The empty check matters because all_of is true for an empty list, which would end the
        // wait before anyone had spawned.
        if (!enemies.empty() && std::all_of(enemies.begin(), enemies.end(),
                                            [](EnemyMainAi* e) { return e->actionType != EnemyMainAi::kFalling; }))
            break;
    }
    ASSERT_FALSE(enemies.empty());
    const float before = MeanDistance(enemies, stand);
    events.clear();
    for (int i = 0; i < 60 * 6; ++i) {
        hub->playerObjectNow->transform()->SetPosition(stand);
        Step();
        for (EnemyMainAi* e : enemies)
            if (e->isLife) { ASSERT_TRUE(grid->MoverPointFree(e->transform()->Position())) << e->name(); }
    }
    const float after = MeanDistance(enemies, stand);
    EXPECT_LT(after, before - 1.0f) << "from " << before << " to " << after;
    // rfind from position 0 tests for a prefix. The count is the total over all enemies since the
    // events were cleared.
    const auto acted = std::count_if(events.begin(), events.end(),
                                     [](const std::string& l) { return l.rfind("enemy action ", 0) == 0; });
    EXPECT_GE(acted, static_cast<long>(enemies.size()));
}

}  // namespace
