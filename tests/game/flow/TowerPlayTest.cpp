// A tower play of the shipped first tower on the real main scene: the top menu,
// the tower start, every room of both areas entered and fought by killing its
// enemies through their damage entry, and the floor's clear word at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/AreaDoorMainAdvance.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIButtonScript.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

constexpr int kRoomFrameLimit = 60 * 120;  // two minutes of game time per room at most
constexpr int kKillEveryFrames = 30;

class TowerPlayTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
    }

    // The rooms of the floor now built, by room number.
    std::vector<AreaBlockBaseMain*> Rooms() const {
        std::vector<AreaBlockBaseMain*> rooms;
        for (const auto& ref : On<StageMakeManeger>("StageMakeManeger")->areaObject)
            if (engine::GameObject* o = ref.Get()) rooms.push_back(o->GetComponent<AreaBlockBaseMain>());
        std::sort(rooms.begin(), rooms.end(), [](auto* a, auto* b) { return a->roomNumber < b->roomNumber; });
        return rooms;
    }

    static bool Armed(AreaBlockBaseMain* room) {
        for (auto* box : room->gameObject()->GetComponents<engine::BoxCollider>())
            if (box->IsEnabled()) return true;
        return false;
    }

    static std::vector<AreaDoorMainAdvance*> Doors(AreaBlockBaseMain* room) {
        std::vector<AreaDoorMainAdvance*> doors;
        for (const auto& ref : room->doorList)
            if (engine::GameObject* d = ref.Get()) doors.push_back(d->GetComponent<AreaDoorMainAdvance>());
        return doors;
    }

    // Puts the heroine in the room, checks it closes, then kills its enemies one
    // by one until `until` is reported.
    void FightRoom(GameMaster* hub, UIManeger* ui, AreaBlockBaseMain* room, const std::string& until) {
        const engine::Vector3 c = room->transform()->Position();
        hub->playerObjectNow->transform()->SetPosition({c.x, c.y + 0.5f, c.z});
        for (int i = 0; i < 10 && !hub->battleFlag; ++i) Step();
        ASSERT_TRUE(hub->battleFlag) << room->name() << " did not start its battle";
        EXPECT_TRUE(Saw("room entered " + room->name()));
        EXPECT_FALSE(Armed(room)) << room->name();
        for (AreaDoorMainAdvance* door : Doors(room))
            EXPECT_FALSE(door->IsOpen()) << room->name() << " left a door open";

        for (int f = 0; f < kRoomFrameLimit && !Saw(until); ++f) {
            if (engine::GameObject* start = ui->FindShownPart("BossBattleStartButton"))
                if (auto* button = start->GetComponent<UIButtonScript>()) button->PushButton();
            if (f % kKillEveryFrames == 0)
                for (EnemyMainAi* enemy : engine->world().FindObjectsOfType<EnemyMainAi>())
                    if (enemy->isLife && !enemy->deathStarted) {
                        enemy->EnemyDamageCheck(std::max<int64_t>(enemy->enemyHpNow, enemy->enemyMaxHp));
                        break;
                    }
            Step();
        }
        ASSERT_TRUE(Saw(until)) << room->name() << " never reached \"" << until << "\"";
    }

    // On to the next area as the portal's question does when answered.
    void NextArea(GameMaster* hub, const std::string& dungeon, const std::string& area) {
        UIManeger* ui = On<UIManeger>("UIManeger");
        ui->nextDungeonName = dungeon;
        ui->nextAreaName = area;
        hub->areaCenterObject = nullptr;
        events.clear();  // the new floor's rooms have the old ones' names
        ui->NextAreaMove();
        const std::string started = "play started " + dungeon + " " + area + " level 3";
        for (int i = 0; i < 60 * 20 && !(Saw(started) && !ui->PlayTransitionRunning()); ++i) Step();
        // The new floor's doors take their numbers in their first frame.
        for (int i = 0; i < 3; ++i) Step();
    }
};

TEST_F(TowerPlayTest, FirstTowerPlaysRoomByRoomToItsClear) {
    GameMaster* hub = On<GameMaster>("GameMaster");
    UIManeger* ui = On<UIManeger>("UIManeger");
    ASSERT_TRUE(hub && ui);
    ASSERT_TRUE(ReachTopMenu(600));

    hub->waveModeFlag = 1;
    hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
    Step();
    EXPECT_TRUE(Saw("play started RuinedSpire Area1 level 3"));
    EXPECT_TRUE(hub->isGamePlay);
    EXPECT_EQ(hub->gameMode, 2);
    EXPECT_FALSE(hub->HeroineMenuBackObj);  // the menu heroine makes way for the play
    ASSERT_TRUE(hub->playerObjectNow);

    const std::vector<AreaBlockBaseMain*> area1 = Rooms();
    ASSERT_EQ(area1.size(), 4u);
    for (AreaBlockBaseMain* room : area1) {
        FightRoom(hub, ui, room, "room cleared " + room->name());
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_FALSE(hub->battleFlag) << room->name();
        // A door opens at the clear unless its key item has not been used.
        const auto doors = Doors(room);
        for (size_t d = 0; d < doors.size(); ++d) {
            const bool keyed = hub->DoorConditionStringGet(room->name(), static_cast<int>(d)) != "none";
            EXPECT_EQ(doors[d]->IsOpen(), !keyed) << room->name() << " door " << d;
        }
    }
    // The key door of the second room is there, and stays shut.
    EXPECT_EQ(hub->DoorConditionStringGet("b2", 0), "朽ちた尖塔の鍵");

    // A room that has fought does not fight again.
    const size_t entered = std::count(events.begin(), events.end(), "room entered b1");
    const engine::Vector3 c = area1[0]->transform()->Position();
    hub->playerObjectNow->transform()->SetPosition({c.x, c.y + 0.5f, c.z});
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), "room entered b1"), static_cast<long>(entered));
    EXPECT_FALSE(hub->battleFlag);

    NextArea(hub, "RuinedSpire", "Area2");
    EXPECT_TRUE(Saw("play started RuinedSpire Area2 level 3"));
    const std::vector<AreaBlockBaseMain*> area2 = Rooms();
    ASSERT_EQ(area2.size(), 3u);
    FightRoom(hub, ui, area2[0], "room cleared b1");
    FightRoom(hub, ui, area2[1], "room cleared b2");
    // The boss's death ends the floor with its result, not with the clear word.
    const std::string bossKey = "RuinedSpireArea2" + hub->nowBossName;
    FightRoom(hub, ui, area2[2], "boss result menu " + bossKey);
    EXPECT_TRUE(Saw("boss battle"));
    EXPECT_FALSE(Saw("floor cleared RuinedSpireArea2"));
    EXPECT_TRUE(hub->resultChk);
    EXPECT_FALSE(hub->battleFlag);
    EXPECT_EQ(hub->waveCommandMode, 0);
    EXPECT_EQ(hub->appearEnemyCnt, 0);
    EXPECT_EQ(ui->MenuScriptName(), "TowerBattleResulrMenu");
    // The rooms, both areas and the boss are in the records.
    const SaveManeger* save = On<SaveManeger>("SaveManeger");
    for (const char* room : {"b1", "b2", "b3"})
        EXPECT_TRUE(save->allTowerAreaRoomClearDictionary.count(std::string("RuinedSpireArea2") + room)) << room;
    EXPECT_TRUE(save->allAreaClearFlagDictionary.count("RuinedSpireArea1"));
    EXPECT_TRUE(save->allAreaClearFlagDictionary.count("RuinedSpireArea2"));
    EXPECT_TRUE(save->allBossKillFlag.count(bossKey));
    EXPECT_EQ(save->nowBossKill, bossKey);
}

TEST_F(TowerPlayTest, ALockedDoorAsksForItsKeyOutsideABattle) {
    GameMaster* hub = On<GameMaster>("GameMaster");
    UIManeger* ui = On<UIManeger>("UIManeger");
    ItemManeger* items = On<ItemManeger>("ItemManeger");
    ASSERT_TRUE(hub && ui && items);
    ASSERT_TRUE(ReachTopMenu(600));
    hub->waveModeFlag = 1;
    hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
    for (int i = 0; i < 5; ++i) Step();
    AreaBlockBaseMain* room = nullptr;
    for (AreaBlockBaseMain* r : Rooms())
        if (r->name() == "b2") room = r;
    ASSERT_TRUE(room);
    const auto doors = Doors(room);
    ASSERT_FALSE(doors.empty());
    engine::Ref<AreaDoorMainAdvance> door = doors[0];
    ASSERT_FALSE(door->IsOpen());
    const std::string key = hub->DoorConditionStringGet("b2", door->doorNumber);
    const int keyID = items->GetItemIDfromitemName(key);
    ASSERT_GE(keyID, 0) << key;

    // During a battle a touch asks nothing.
    hub->battleFlag = true;
    door->OnTriggerEnter(nullptr);
    EXPECT_FALSE(ui->doubleCheckFlag);
    hub->battleFlag = false;

    const struct {
        int held;
        const char* menu;
    } cases[] = {{0, "DoorMessageMenuNoItem"}, {2, "DoorMessageMenu"}};
    for (const auto& c : cases) {
        items->ItemCountRewrite(keyID, c.held);
        door->OnTriggerEnter(nullptr);
        Step();
        EXPECT_EQ(ui->MenuScriptName(), c.menu);
        EXPECT_EQ(hub->itemPreviewNumberNow, keyID);
        EXPECT_NE(door->DoorMessage1.find(std::to_string(c.held) + ")\n"), std::string::npos) << door->DoorMessage1;
        // A second touch while the question is open is ignored.
        door->OnTriggerEnter(nullptr);
        if (c.held == 0) {
            ui->MessageBackButton();
            for (int i = 0; i < 30; ++i) Step();
        }
    }
    ui->UseDoorItem();
    for (int i = 0; i < 90; ++i) Step();
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(items->InventoryItemCheck(keyID), 1);
    EXPECT_TRUE(hub->DoorConditionGet("b2", door->doorNumber));
}

}  // namespace
