// Stage progress records: room, area and tower clears, unlocks with their
// messages, arena bests, walked-cells maps, help switches, and their trip
// through a full write and a reload.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "game/data/EquipGearItemTable.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "tests/game/data/SaveManegerFixture.h"

namespace savetest {
namespace {

using Lines = std::vector<std::string>;

class SaveManegerProgress : public SaveManegerFixture {
protected:
    void Ready() {
        StartAndSettle();
        messages = engine->world().CreateGameObject("UIManeger")->AddComponent<SystemMessageManeger>();
        engine::GameObject* maps = engine->world().CreateGameObject("MiniMapManeger");
        walkedMap = maps->AddComponent<MiniMapManeger>();
        walkedMap->MiniMapWalkBufferDeSerialize(Walked());
    }
    // A map whose first road row and one cleared room cell are explored.
    static std::string Walked() {
        std::string text(MiniMapManeger::kWalkCellCount, 'o');
        text.replace(0, 3, "rrr");
        text[MiniMapManeger::kSize + 2] = 'f';
        return text;
    }
    void PlayArea(const std::string& dungeon, const std::string& area) {
        gameMaster->nowPLayDungeonName = dungeon;
        gameMaster->nowPlayAreaName = area;
    }
    SystemMessageManeger* messages = nullptr;
    MiniMapManeger* walkedMap = nullptr;
};

TEST_F(SaveManegerProgress, AreaCheckOverTheRoomList) {
    Ready();
    const struct {
        Lines rooms;
        Lines cleared;
        bool expected;
    } cases[] = {
        {{}, {}, true},  // no rooms recorded: cleared
        {{"b1", "b2", "b3"}, {"b1", "b3"}, false},
        {{"b1", "b2", "b3"}, {"b2", "b3"}, false},
        {{"b1", "b2"}, {"b1", "b2"}, true},
    };
    PlayArea("TowerB", "Area1");
    for (const auto& c : cases) {
        save->allTowerAreaRoomClearDictionary.clear();
        save->allAreaClearFlagDictionary.clear();
        save->AllRoomNumberInit();
        for (const std::string& r : c.rooms) save->AllRoomNumberSet(r);
        for (const std::string& r : c.cleared) save->AllTowerAreaRoomClearFlagSet("TowerBArea1" + r);
        EXPECT_EQ(save->AllRoomClearCheck(), c.expected) << c.rooms.size() << " rooms";
        EXPECT_EQ(save->AreaClearFlagGet("TowerBArea1"), c.expected);
        EXPECT_EQ(save->allAreaClearFlagDictionary.count("TowerBArea1"), c.expected ? 1u : 0u);
    }
    // A failed check never takes back an area already cleared.
    save->allAreaClearFlagDictionary["TowerBArea1"] = true;
    save->AllRoomNumberSet("b9");
    EXPECT_FALSE(save->AllRoomClearCheck());
    EXPECT_TRUE(save->AreaClearFlagGet("TowerBArea1"));
}

TEST_F(SaveManegerProgress, TowerCheckOverItsAreas) {
    // World 1's first tower has another area than world 0's first tower.
    Put("Text/TowersB", "3,true,1,false/塔D,TowerD,5,Crypt,2.5,\n4,true,2,true/塔E,TowerE,9,Area1,2.5,");
    Ready();
    EXPECT_FALSE(save->AllAreaClearFlagGet("TowerB"));
    save->allAreaClearFlagDictionary["TowerBArea1"] = true;
    save->AllTowerAreaClearCheck("TowerB");
    EXPECT_FALSE(save->allTowerAreaClearDictionary.at("TowerB"));
    save->allAreaClearFlagDictionary["TowerBArea2"] = true;
    save->AllTowerAreaClearCheck("TowerB");
    EXPECT_TRUE(save->AllAreaClearFlagGet("TowerB"));
    // Recomputed each time: an area falling out of the record makes the tower uncleared again.
    save->allAreaClearFlagDictionary.erase("TowerBArea1");
    save->AllTowerAreaClearCheck("TowerB");
    EXPECT_FALSE(save->AllAreaClearFlagGet("TowerB"));
    // A tower of another world is checked against its own row.
    save->allAreaClearFlagDictionary["TowerDCrypt"] = true;
    save->AllTowerAreaClearCheck("TowerD");
    EXPECT_TRUE(save->AllAreaClearFlagGet("TowerD"));
    // A tower no list holds is left alone.
    save->AllTowerAreaClearCheck("Nowhere");
    EXPECT_EQ(save->allTowerAreaClearDictionary.count("Nowhere"), 0u);
}

TEST_F(SaveManegerProgress, GroupUnlocks) {
    Ready();
    const struct {
        bool arena;
        const char* stage;
        int group;  // written into the record first; 0 keeps the list's
        int counterBefore;
        int counterAfter;
        Lines messages;
    } cases[] = {
        {false, "TowerA", 0, 1, 2, {"ダンジョン更新情報!", "新たなダンジョン\n塔C\n開放されました！"}},
        {false, "TowerA", 0, 2, 2, {}},  // 2 >= 1 + 1: nothing more
        {false, "TowerB", 0, 1, 1, {}},  // not a check stage
        {false, "TowerC", 5, 3, 3, {}},  // counter above 2: clears open nothing in this world
        {false, "TowerC", 5, 2, 6, {"ダンジョン更新情報!"}},
        {true, "ArenaKeyC", 1000, 999, 999, {}},
        {true, "ArenaKeyC", 1000, 998, 1001, {"アリーナ更新情報!"}},
        {true, "ArenaKeyC", 1, 1, 2, {"アリーナ更新情報!", "新たなアリーナ\n闘技場甲\n開放されました！"}},
        {true, "ArenaKeyB", 0, 1, 1, {}},
    };
    for (const auto& c : cases) {
        if (c.group) save->groupNumberDictionary[c.stage] = c.group;
        int& counter = c.arena ? save->arenaOpenGroupCounter : save->towerOpenGroupCounter[0];
        counter = c.counterBefore;
        messages->SystemMessageSet("left over");
        // A stale open tower list shows whether the selection maps' copy was rebuilt.
        walkedMap->stageAreaNameBuffer = {"stale"};
        c.arena ? save->ArenaOpenGroupCounterChk(c.stage) : save->TowerOpenGroupCounterChk(c.stage);
        EXPECT_EQ(counter, c.counterAfter) << c.stage << " from " << c.counterBefore;
        // The queue is emptied on every call, also when nothing opens.
        EXPECT_EQ(messages->systemMessageText, c.messages) << c.stage << " from " << c.counterBefore;
        const bool opened = c.counterAfter != c.counterBefore;
        EXPECT_EQ(walkedMap->stageAreaNameBuffer != std::vector<std::string>{"stale"}, opened && !c.arena) << c.stage;
    }
}

TEST_F(SaveManegerProgress, CountsMarksAndSwitches) {
    Ready();
    save->ClearStageUpdate("TowerAArea1");
    save->ClearStageUpdate("TowerAArea1");
    EXPECT_EQ(save->ClearStageDataGet("TowerAArea1"), 2);
    EXPECT_EQ(save->ClearStageDataGet("TowerAArea2"), 0);
    EXPECT_TRUE(save->newStageFlagGet("TowerA"));
    save->newStageFlagReset("TowerA");
    EXPECT_FALSE(save->newStageFlagGet("TowerA"));
    EXPECT_EQ(save->TowerGroupNoGet("TowerC"), 2);
    EXPECT_EQ(save->TowerGroupNoGet("ArenaKeyA"), 2);
    // A help switch asked about before it was ever set is off, and remembered as off.
    EXPECT_FALSE(save->HelpTutorialFlagCheck("HelpBoardDescription"));
    EXPECT_EQ(save->helpTutorialFlagDictionary, (std::map<std::string, bool>{{"HelpBoardDescription", false}}));
    save->HelpTutorialFlagSet("HelpBoardDescription");
    EXPECT_TRUE(save->HelpTutorialFlagCheck("HelpBoardDescription"));
    save->HelpTutorialFlagReset("HelpBoardDescription");
    EXPECT_FALSE(save->HelpTutorialFlagCheck("HelpBoardDescription"));
    // The stage builder and the rooms reach these by name.
    engine::MessageResult result;
    ASSERT_TRUE(engine::CallMethod(*save, "AllRoomNumberInit", {}));
    ASSERT_TRUE(engine::CallMethod(*save, "AllRoomNumberSet", std::string("b1")));
    ASSERT_TRUE(engine::CallMethod(*save, "AllTowerAreaRoomClearFlagSet", std::string("TowerAArea1b1")));
    PlayArea("TowerA", "Area1");
    ASSERT_TRUE(engine::CallMethod(*save, "AllRoomClearCheck", {}, &result));
    ASSERT_NE(std::get_if<bool>(&result), nullptr);
    EXPECT_TRUE(std::get<bool>(result));
    ASSERT_TRUE(engine::CallMethod(*save, "AllTowerAreaClearCheck", std::string("TowerA")));
    EXPECT_TRUE(save->AllAreaClearFlagGet("TowerA"));
}

TEST_F(SaveManegerProgress, ArenaBestsWithTheRecordLine) {
    Ready();
    EXPECT_EQ(save->ArenaBattleBestTimeGet("ArenaKeyB"), 1e11f);
    EXPECT_EQ(save->ArenaBattleBestScoreGet("ArenaKeyB"), 0);
    level->playerBaseLavel = 42;
    // Row 0 of the open arena list: the arena list's rows of group 1 come first there.
    gameMaster->nowArenaStageNumber = 0;
    save->ArenaBattleBestTimeSet(95.5f);
    save->ArenaBattleBestScoreSet(int64_t{9000000000});
    const std::string line = "42/" + SaveManeger::EquipLineMake(save->weaponEquipList[0]) + "/" +
                             SaveManeger::EquipLineMake(save->armorEquipList[0]);
    EXPECT_EQ(save->ArenaBattleBestTimeGet("ArenaKeyB"), 95.5f);
    EXPECT_EQ(save->arenaBestTimeEquipItemDictionary.at("ArenaKeyB"), line);
    EXPECT_EQ(save->ArenaBattleBestScoreGet("ArenaKeyB"), int64_t{9000000000});
    EXPECT_EQ(save->arenaBestBattleScoreEquipITemDictionary.at("ArenaKeyB"), line);
    // The setters replace whatever was there; the result board decides what is better.
    save->ArenaBattleBestTimeSet(120.0f);
    EXPECT_EQ(save->ArenaBattleBestTimeGet("ArenaKeyB"), 120.0f);
    // No arena behind the number: nothing is recorded, not even under an empty key.
    gameMaster->nowArenaStageNumber = 7;
    save->ArenaBattleBestTimeSet(1.0f);
    save->ArenaBattleBestScoreSet(1);
    EXPECT_EQ(save->arenaBestTimeDictionary.size(), 1u);
    EXPECT_EQ(save->arenaBestBattleScoreDictionary.size(), 1u);
}

TEST_F(SaveManegerProgress, WalkedMapsPerArea) {
    Ready();
    PlayArea("TowerB", "Area1");
    save->WalkMinimapDataSave("TowerBArea1");
    EXPECT_EQ(save->WalkMinimapDataGet("TowerBArea1"), Walked());
    EXPECT_EQ(save->WalkMinimapDataGet("TowerBArea2"), "");
    PlayArea("TowerC", "RandomArea");
    save->WalkMinimapDataSave("TowerCRandomArea");
    EXPECT_EQ(save->allWalkMinimapDictionary.count("TowerCRandomArea"), 0u);
    // Without a mini map the stored map stays as it was.
    PlayArea("TowerB", "Area1");
    engine->world().DestroyImmediate(walkedMap->gameObject());
    save->WalkMinimapDataSave("TowerBArea1");
    EXPECT_EQ(save->WalkMinimapDataGet("TowerBArea1"), Walked());
    // The reset clears every area of the play world's towers and nothing else.
    save->allWalkMinimapDictionary = {
        {"TowerAArea1", "a"}, {"TowerBArea1", "b"}, {"TowerBArea2", "c"}, {"TowerDArea1", "d"}, {"Other", "e"}};
    save->TowerAreaWalkMiniMapReset();
    EXPECT_EQ(save->allWalkMinimapDictionary,
              (std::map<std::string, std::string>{{"TowerDArea1", "d"}, {"Other", "e"}}));
}

TEST_F(SaveManegerProgress, AWalkedMapOfTheWrongSizeIsResizedAndKeptAtLoad) {
    Ready();
    const std::string longer = Walked() + "rrff";
    save->allWalkMinimapDictionary = {{"TowerAArea1", "rrf"}, {"TowerAArea2", longer}, {"TowerAArea3", ""}};
    save->SaveDataWrite();
    Frames(2);
    Restart();
    const std::string shortMap = save->WalkMinimapDataGet("TowerAArea1");
    ASSERT_EQ(shortMap.size(), static_cast<size_t>(MiniMapManeger::kWalkCellCount));
    EXPECT_EQ(shortMap.substr(0, 4), "rrfo");
    EXPECT_EQ(save->WalkMinimapDataGet("TowerAArea2"), Walked());
    EXPECT_EQ(save->WalkMinimapDataGet("TowerAArea3"), std::string(MiniMapManeger::kWalkCellCount, 'o'));
    // The mini map reads a short one as far as it goes.
    auto* maps = engine->world().CreateGameObject("Maps")->AddComponent<MiniMapManeger>();
    maps->MiniMapWalkBufferDeSerialize("rf");
    EXPECT_EQ(maps->MiniMapWalkBufferSerialize().substr(0, 3), "rfo");
}

TEST_F(SaveManegerProgress, RecordsSurviveAWriteAndAReload) {
    Ready();
    save->ClearStageUpdate("TowerAArea1");
    save->newStageFlagReset("TowerA");
    save->AllTowerAreaRoomClearFlagSet("TowerAArea1b1");
    PlayArea("TowerA", "Area1");
    save->AllRoomClearCheck();
    save->AllTowerAreaClearCheck("TowerA");
    // Row 1 of the open arena list while only group 1 is open.
    gameMaster->nowArenaStageNumber = 1;
    save->ArenaBattleBestTimeSet(61.25f);
    save->ArenaBattleBestScoreSet(int64_t{5000000000});
    save->TowerOpenGroupCounterChk("TowerA");
    save->ArenaOpenGroupCounterChk("ArenaKeyC");
    save->WalkMinimapDataSave("TowerAArea1");
    save->HelpTutorialFlagSet("HelpBoardDescription");
    save->SaveDataWrite();
    Frames(2);
    Restart();
    EXPECT_EQ(save->ClearStageDataGet("TowerAArea1"), 1);
    EXPECT_FALSE(save->newStageFlagGet("TowerA"));
    EXPECT_TRUE(save->allTowerAreaRoomClearDictionary.at("TowerAArea1b1"));
    EXPECT_TRUE(save->AreaClearFlagGet("TowerAArea1"));
    EXPECT_TRUE(save->AllAreaClearFlagGet("TowerA"));
    EXPECT_EQ(save->towerOpenGroupCounter, (std::vector<int>{2, 1}));
    EXPECT_EQ(save->arenaOpenGroupCounter, 2);
    EXPECT_EQ(save->ArenaBattleBestTimeGet("ArenaKeyC"), 61.25f);
    EXPECT_EQ(save->ArenaBattleBestScoreGet("ArenaKeyC"), int64_t{5000000000});
    EXPECT_FALSE(save->arenaBestTimeEquipItemDictionary.at("ArenaKeyC").empty());
    EXPECT_EQ(save->WalkMinimapDataGet("TowerAArea1"), Walked());
    EXPECT_TRUE(save->HelpTutorialFlagCheck("HelpBoardDescription"));
}

TEST_F(SaveManegerProgress, GearTableReadWithTheEquipmentSheet) {
    Put(EquipGearItemTable::kSheetPath, "ID,key,type,parent,pos,rot,scale,opt,lv,prefab\n"
                                        "0,5/1/120,1,Head,0/0.1/0,-90/0/0,1/1/1,0,0,Horn\n"
                                        "1,5/2/120,1,Back,0/0.2/0,0/0/0,2/2/2,0,0,Horn");
    Ready();
    ASSERT_EQ(save->equipGearItemInitDataDictionary.size(), 2u);
    EXPECT_EQ(save->equipGearItemInitDataDictionary.at("5/1/120").parentObjectName, "Head");
    EXPECT_EQ(save->workV3, (engine::Vector3{2, 2, 2}));
    // The armour of the new game is not in this item sheet: no key, an empty record, no gear drawn.
    EXPECT_EQ(save->equipGearItemInitDataObjectNameGet(0, 120), "");
    EXPECT_EQ(save->gearEquipNumber, (std::vector<int>{-1, -1, -1, -1}));
}

}  // namespace
}  // namespace savetest
