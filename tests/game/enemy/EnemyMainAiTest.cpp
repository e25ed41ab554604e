// An enemy's death: the hub's counters, the boss's weight, colliders off, the
// object gone 2.8 s later, and no second death.
#include "game/enemy/EnemyMainAi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/flow/GameMaster.h"

namespace {

// The hub is driven by direct calls here, with three small templates held in memory in place of
// the shipped ones.
class EnemyMainAiDeath : public ::testing::Test {
protected:
    void SetUp() override {
        auto& res = engine::Resources::Get();
        // The blade's trigger collider sits on a child object, so switching colliders off has to
        // reach below the enemy's own object.
        res.AddMemory("Prefab/SkeletonNormalAi", engine::Resources::Kind::Template,
                      R"({"name":"SkeletonNormalAi","tag":"Enemy","components":[
                          {"type":"CapsuleCollider","radius":0.3,"height":1.7},{"type":"EnemyMainAi"}],
                          "children":[{"name":"Blade","components":[{"type":"BoxCollider","isTrigger":true}]}]})");
        res.AddMemory("Prefab/BruceBossAiNormal", engine::Resources::Kind::Template,
                      R"({"name":"BruceBossAiNormal","tag":"Enemy","components":[
                          {"type":"EnemyMainAi","bossFlag":true,"areaBossFlag":true}]})");
        res.AddMemory("Prefab/Gazer_BossAiNormal", engine::Resources::Kind::Template,
                      R"({"name":"Gazer_BossAiNormal","tag":"Enemy","components":[
                          {"type":"EnemyMainAi","bossFlag":true}]})");
        hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        hub->waveScriptSource = "test";
        // The order of the names sets the template index that Spawn takes: 0 is the plain enemy, 1
        // the boss with both boss flags, 2 the one with bossFlag alone.
        hub->WaveEnemyObjectSet("SkeletonNormalAi,BruceBossAiNormal,Gazer_BossAiNormal");
        room = engine.world().CreateGameObject("b1");
        hub->areaCenterObject = room;
        hub->roomSizeX = 20;
        hub->roomSizeY = 20;
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override {
        // The sink writes to this fixture's log, which is destroyed before the engine member, so
        // it has to be taken away first.
        engine::Log::SetSink(nullptr);
        // In-memory resources and parsed templates are shared by the whole process. Left in place,
        // they would serve later tests under the same prefab names.
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
    }
    // Spawns `count` enemies of template `index` and lets them take their first frame.
    std::vector<EnemyMainAi*> Spawn(int index, int count) {
        hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine,0,1,0,3," + std::to_string(count) + "," +
                                   std::to_string(index) + ",0");
        engine.Step(1.0f / 60);
        std::vector<EnemyMainAi*> out;
        // The spawned enemies are children of the room. Bodies waiting to be removed are still
        // among them, so only living ones are returned, which lets a case spawn again straight
        // after a kill.
        for (engine::Transform* t : room->transform()->Children())
            if (auto* e = t->gameObject()->GetComponent<EnemyMainAi>(); e && e->isLife) out.push_back(e);
        return out;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Step(1.0f / 60);
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    engine::GameObject* room = nullptr;
    std::vector<std::string> log;
};

TEST_F(EnemyMainAiDeath, KillCountsDownAndTheBodyGoesAfterADelay) {
    const std::vector<EnemyMainAi*> enemies = Spawn(0, 2);
    ASSERT_EQ(enemies.size(), 2u);
    ASSERT_EQ(hub->appearEnemyCnt, 2);
    // Dying is what a kill does: a living enemy asked by name stays alive and counted.
    ASSERT_TRUE(engine::CallMethod(*enemies[1], "EnemyMainColliderOff", {}));
    EXPECT_EQ(hub->appearEnemyCnt, 2);
    EXPECT_FALSE(enemies[1]->deathStarted);
    EnemyMainAi* victim = enemies[0];
    // Taken before the kill, to compare with what the death adds to the hub's total.
    const int64_t maxHp = victim->enemyMaxHp;
    // This reference turns false once the object is destroyed, so it can be asked safely after the
    // body has gone, unlike the raw victim pointer.
    const engine::Ref<engine::GameObject> body = victim->gameObject();
    // The damage equals the HP left exactly, so reaching 0 is already enough to die.
    victim->EnemyDamageCheck(victim->enemyHpNow);
    EXPECT_FALSE(victim->isLife);
    EXPECT_EQ(hub->appearEnemyCnt, 1);
    EXPECT_EQ(hub->deathEnemyCnt, 1);
    EXPECT_EQ(hub->totalEnemyDeathHP, maxHp);
    for (engine::Collider* c : body->GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(c->IsEnabled());
    // Dead: further hits and a repeated death change nothing.
    const int64_t damageTotal = hub->totalEnemyDamageHP;
    victim->EnemyDamageCheck(50);
    victim->EnemyMainColliderOff();
    EXPECT_EQ(hub->totalEnemyDamageHP, damageTotal);
    EXPECT_EQ(hub->appearEnemyCnt, 1);
    EXPECT_EQ(hub->deathEnemyCnt, 1);
    // 2.7 and then 2.9 seconds after the kill enclose the 2.8 second delay without depending on
    // the exact frame.
    Seconds(2.7f);
    EXPECT_TRUE(body) << "the body stays for its death";
    Seconds(0.2f);
    EXPECT_FALSE(body) << "gone 2.8 s after the kill";
    EXPECT_TRUE(enemies[1]->isLife);
}

TEST_F(EnemyMainAiDeath, BossesWeighFiveTimesTheirHp) {
    const struct {
        int templateIndex;
        // Template 1 carries areaBossFlag as well as bossFlag and still weighs 5, so the two flags
        // do not add up.
        int64_t factor;
    } cases[] = {{0, 1}, {1, 5}, {2, 5}};
    for (const auto& c : cases) {
        const std::vector<EnemyMainAi*> enemies = Spawn(c.templateIndex, 1);
        ASSERT_EQ(enemies.size(), 1u) << c.templateIndex;
        // The hub's totals run on through the cases, so each case compares against the values just
        // before its own kill.
        const int64_t before = hub->totalEnemyDeathHP;
        const int appeared = hub->appearEnemyCnt;
        // The tutorial kill gives no points but is a death all the same.
        enemies[0]->TutorialEnemyDamageCheck(enemies[0]->enemyHpNow + 1);
        // The enemy can still be read here because its body stays for a while after death and no
        // frame has been stepped.
        EXPECT_EQ(hub->totalEnemyDeathHP - before, enemies[0]->enemyMaxHp * c.factor) << c.templateIndex;
        EXPECT_EQ(hub->appearEnemyCnt, appeared - 1);
    }
}

}  // namespace
