#include "game/stage/AreaBlockBaseMain.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/TapControll.h"
#include "game/stage/AreaDoorMainAdvance.h"
#include "game/stage/DoorLeafMotion.h"
#include "game/stage/StageMakeManeger.h"
#include "game/stage/StageMapCullingManeger.h"
#include "tests/game/TestSupport.h"
#include "tests/game/stage/StageFixture.h"

using stagetest::MapText;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kKeyItem = "錆びた塔の鍵";

// Two rooms joined by a road. b1 has two doors: 0 on the road to b2 (open),
// 1 on a dead-end road below, locked by a key item. b2 has one open door.
struct AreaBlockBaseMainTest : gametest::EngineTest {
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    StageMakeManeger* builder = nullptr;
    NavigationGridManeger* nav = nullptr;
    TapControll* tap = nullptr;
    AreaBlockBaseMain* b1 = nullptr;
    AreaBlockBaseMain* b2 = nullptr;

    bool logOption = false;

    void SetUp() override {
        // The hub silences the log at start unless the run asked for one.
        logOption = engine::Log::Requested();
        engine::Log::SetRequested(true);
        EngineTest::SetUp();
        stagetest::AddStageTemplates();

        engine::GameObject* hubObj = engine.world().CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        board = hubObj->AddComponent<BlackBoard>();
        hubObj->AddComponent<StageResultManeger>();
        engine::GameObject* navObj = engine.world().CreateGameObject("NavigationGridManeger");
        nav = navObj->AddComponent<NavigationGridManeger>();
        navObj->AddComponent<StageMapCullingManeger>();
        builder = engine.world().CreateGameObject("StageMakeManeger")->AddComponent<StageMakeManeger>();
        engine::GameObject* heroine = engine.world().CreateGameObject("Heroine(Clone)");
        tap = heroine->AddComponent<TapControll>();
        tap->tapOKflag = true;
        engine.Step(kFrame);  // the managers start and find each other

        hub->playerObjectNow = heroine;
        hub->navigationGridManeger = nav;
        hub->gameMasterBaclCoardScript = board;
        hub->nowPLayDungeonName = stagetest::kDungeon;
        hub->nowPlayAreaName = stagetest::kArea;
        SetScript({"b1", "none", kKeyItem, "none", "none", "areaBattleStartInfo", "EndAreaWave", "b2", "none", "none",
                   "none", "none", "areaBattleStartInfo", "EndAreaWave"});
    }
    void TearDown() override {
        engine::Log::SetRequested(logOption);
        EngineTest::TearDown();
    }

    // The floor's wave script (after its template line) and the door records
    // the hub makes from it.
    void SetScript(std::vector<std::string> sections) {
        hub->dungeonWaveWork = {"Skeleton"};
        hub->dungeonWaveWork.insert(hub->dungeonWaveWork.end(), sections.begin(), sections.end());
        hub->dungeonWaveWork.push_back("EOF");
        hub->DoorConditionBuffer.clear();
        for (size_t a = 1; a + 4 < hub->dungeonWaveWork.size(); ++a) {
            const std::string& line = hub->dungeonWaveWork[a];
            if (line.size() < 2 || line[0] != 'b') continue;
            bool open[4];
            std::string conditions[4];
            for (int j = 0; j < 4; ++j) {
                conditions[j] = hub->dungeonWaveWork[a + 1 + j];
                open[j] = conditions[j] == "none";
            }
            hub->DoorConditionBuffer.emplace_back(line, false, open, conditions);
        }
    }

    void BuildFloor() {
        MapText floor;
        floor.Fill(2, 2, 5, 4, "f").Fill(7, 3, 5, 1, "r").Fill(12, 1, 4, 5, "f").Set(4, 6, "r");
        MapText objects;
        objects.Set(2, 2, "b/1").Set(12, 1, "b/2").Set(6, 3, "d/1/12").Set(12, 3, "d/2/12").Set(4, 5, "d/1/15");
        stagetest::AddFloor(stagetest::InitFile(4, 1), floor, objects);
        builder->StageFloorInitialize(stagetest::kDungeon, stagetest::kArea);
        builder->StageFloorMake(stagetest::kDungeon, stagetest::kArea);
        builder->StageObjectMake(stagetest::kDungeon, stagetest::kArea);
        engine.Step(kFrame);  // rooms and doors start; the doors register
        b1 = builder->AreaObjectGet("b1")->GetComponent<AreaBlockBaseMain>();
        b2 = builder->AreaObjectGet("b2")->GetComponent<AreaBlockBaseMain>();
    }

    AreaDoorMainAdvance* Door(AreaBlockBaseMain* room, int slot) const {
        engine::GameObject* o = room->doorList[slot].Get();
        return o ? o->GetComponent<AreaDoorMainAdvance>() : nullptr;
    }
    static bool DoorTouchable(const AreaDoorMainAdvance* door) {
        return door->gameObject()->GetComponent<engine::BoxCollider>()->IsEnabled();
    }
    static bool Armed(const AreaBlockBaseMain* room) {
        for (auto* box : room->gameObject()->GetComponents<engine::BoxCollider>())
            if (box->IsEnabled()) return true;
        return false;
    }
    static bool InState(const AreaDoorMainAdvance* door, const char* state) {
        const auto* animator = door->gameObject()->GetComponent<engine::Animator>();
        return animator &&
               animator->GetCurrentAnimatorStateInfo(0).fullPathHash == engine::Animator::StringToHash(state);
    }
    static float LeafOpen(const AreaDoorMainAdvance* door) {
        return DoorLeafMotion::OpenAmount(*door->transform()->Find(DoorLeafMotion::kLeafName));
    }
    static bool LeafBars(const AreaDoorMainAdvance* door) {
        const auto* box =
            door->transform()->Find(DoorLeafMotion::kLeafName)->gameObject()->GetComponent<engine::BoxCollider>();
        return box && box->IsEnabled();
    }
    void Steps(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Step(kFrame);
    }
};

TEST_F(AreaBlockBaseMainTest, DoorsRegisterInStartOrderAndApplyTheirConditions) {
    BuildFloor();
    ASSERT_EQ(b1->setDoorNum, 2);
    ASSERT_NE(Door(b1, 0), nullptr);
    ASSERT_NE(Door(b1, 1), nullptr);
    EXPECT_EQ(Door(b1, 0)->doorNumber, 0);
    EXPECT_EQ(Door(b1, 1)->doorNumber, 1);
    // Door 0 is the one of cell (6, 3), read before (4, 5).
    const engine::Vector3 doorAt = builder->PartsPositionCalc(6, 3) + engine::Vector3{2, 0, 0};
    EXPECT_EQ(Door(b1, 0)->parent->transform()->Position(), doorAt);
    // Under the room, keeping their place.
    EXPECT_EQ(Door(b1, 0)->transform()->Parent(), b1->transform());
    EXPECT_TRUE(Door(b1, 0)->IsOpen());
    EXPECT_FALSE(Door(b1, 1)->IsOpen());
    EXPECT_TRUE(DoorTouchable(Door(b1, 1)));
    EXPECT_FALSE(DoorTouchable(Door(b1, 0)));  // an open door keeps its template's box
    // The open door's leaf slides into the wall; the locked one stays shut.
    Steps(1);
    EXPECT_TRUE(InState(Door(b1, 0), "Base Layer.Open"));
    EXPECT_FLOAT_EQ(LeafOpen(Door(b1, 0)), 1);
    EXPECT_TRUE(InState(Door(b1, 1), "Base Layer.Close"));
    EXPECT_FLOAT_EQ(LeafOpen(Door(b1, 1)), 0);
    // Only the shut leaf bars the way.
    EXPECT_FALSE(LeafBars(Door(b1, 0)));
    EXPECT_TRUE(LeafBars(Door(b1, 1)));
    EXPECT_EQ(b2->setDoorNum, 1);
}

// An open door asked to open again does not move; of two requests in one frame the last wins.
TEST_F(AreaBlockBaseMainTest, DoorMotionFollowsTheLastRequest) {
    BuildFloor();
    Steps(1);
    AreaDoorMainAdvance* open = Door(b1, 0);
    auto* animator = open->gameObject()->GetComponent<engine::Animator>();
    open->AreaDoorOpen();
    EXPECT_FALSE(animator->GetBool("OpenTrigger"));
    open->AreaDoorClose();
    open->AreaDoorOpen();
    EXPECT_FALSE(animator->GetBool("CloseTrigger"));
    Steps(1);
    EXPECT_TRUE(InState(open, "Base Layer.Open"));
    EXPECT_FLOAT_EQ(LeafOpen(open), 1);

    // A close cut short half way opens again from where the leaf stands.
    open->AreaDoorClose();
    Steps(0.3f);
    const float half = LeafOpen(open);
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    open->AreaDoorOpen();
    engine.Step(kFrame);
    EXPECT_GE(LeafOpen(open), half);
    Steps(1);
    EXPECT_FLOAT_EQ(LeafOpen(open), 1);
}

TEST_F(AreaBlockBaseMainTest, HeroineWalkingInTripsTheRoomTrigger) {
    BuildFloor();
    engine::GameObject* heroine = hub->playerObjectNow.Get();
    auto* body = heroine->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    heroine->AddComponent<engine::SphereCollider>();
    // On the road, outside every box; then into the room's middle.
    heroine->transform()->SetPosition(builder->PartsPositionCalc(9, 3) + engine::Vector3{0, 1, 0});
    Steps(0.1f);
    EXPECT_FALSE(hub->battleFlag);
    heroine->transform()->SetPosition(b1->transform()->Position() + engine::Vector3{0, 1, 0});
    Steps(0.1f);
    EXPECT_TRUE(hub->battleFlag);
    EXPECT_EQ(hub->areaCenterObject.Get(), b1->gameObject());
    EXPECT_FALSE(Armed(b1));
}

TEST_F(AreaBlockBaseMainTest, EnteringClosesTheRoomAndStartsItsBattleOnce) {
    BuildFloor();
    b1->OnTriggerEnter(nullptr);

    EXPECT_TRUE(hub->battleFlag);
    EXPECT_EQ(hub->areaCenterObject.Get(), b1->gameObject());
    EXPECT_FALSE(tap->tapOKflag);
    EXPECT_FALSE(Armed(b1));
    for (int slot : {0, 1}) {
        EXPECT_FALSE(Door(b1, slot)->IsOpen()) << slot;
        EXPECT_FALSE(DoorTouchable(Door(b1, slot))) << slot;
    }
    // The open door slides shut with the battle.
    Steps(1);
    EXPECT_TRUE(InState(Door(b1, 0), "Base Layer.Close"));
    EXPECT_FLOAT_EQ(LeafOpen(Door(b1, 0)), 0);
    EXPECT_FLOAT_EQ(nav->roomSizeX, 20);
    EXPECT_FLOAT_EQ(nav->roomSizeY, 16);
    EXPECT_EQ(nav->roomCenterPosition, b1->transform()->Position());
    EXPECT_FLOAT_EQ(hub->roomSizeX, 20);
    // The room and one cell around it stay; the rest of the stage is hidden.
    auto chip = [&](int x, int y) {
        for (const auto& e : builder->stageMapCullingManeger->stageObjectBuffer)
            if (e.cellX == x && e.cellY == y) return e.object.Get();
        return static_cast<engine::GameObject*>(nullptr);
    };
    EXPECT_TRUE(chip(7, 3)->activeSelf());
    EXPECT_FALSE(chip(8, 3)->activeSelf());
    EXPECT_FALSE(b2->gameObject()->activeSelf());

    // A second entry finds the boxes off and does nothing.
    hub->battleFlag = false;
    b1->OnTriggerEnter(nullptr);
    EXPECT_FALSE(hub->battleFlag);
}

// The key door stays shut without its item and opens when the key was used
// (its condition set open) before the clear.
struct AreaBlockBaseMainKeyDoorTest : AreaBlockBaseMainTest, ::testing::WithParamInterface<bool> {};

TEST_P(AreaBlockBaseMainKeyDoorTest, ClearReopensTheDoorsTheirConditionsAllow) {
    const bool keyUsed = GetParam();
    BuildFloor();
    b1->OnTriggerEnter(nullptr);
    if (keyUsed) hub->DoorConditionBuffer[0].openFlag[1] = true;
    board->parfectBattleFlag = true;  // hit during the battle: no perfect wait
    b1->AreaBattleClear();

    EXPECT_FALSE(hub->battleFlag);
    EXPECT_TRUE(Door(b1, 0)->IsOpen());
    EXPECT_EQ(Door(b1, 1)->IsOpen(), keyUsed);
    Steps(1);
    EXPECT_FLOAT_EQ(LeafOpen(Door(b1, 0)), 1);
    EXPECT_FLOAT_EQ(LeafOpen(Door(b1, 1)), keyUsed ? 1 : 0);
    // A locked door can be touched again for its key question.
    if (!keyUsed) { EXPECT_TRUE(DoorTouchable(Door(b1, 1))); }
    EXPECT_TRUE(b2->gameObject()->activeSelf());
    EXPECT_FALSE(Armed(b1));
}
INSTANTIATE_TEST_SUITE_P(KeyUsed, AreaBlockBaseMainKeyDoorTest, ::testing::Bool());

struct PerfectCase {
    int chains;
    const char* dungeon;
    bool perfect;
};
struct AreaBlockBaseMainPerfectTest : AreaBlockBaseMainTest, ::testing::WithParamInterface<PerfectCase> {};

TEST_P(AreaBlockBaseMainPerfectTest, PerfectBattleHoldsTheClearForItsMessage) {
    const PerfectCase& c = GetParam();
    hub->nowPLayDungeonName = c.dungeon;
    BuildFloor();
    b1->OnTriggerEnter(nullptr);
    tap->tapOKflag = true;  // the battle-start banner gave the input back
    board->parfectBattleFlag = false;
    board->parfectBattleExpCount = c.chains;
    b1->AreaBattleClear();
    if (!c.perfect) {
        EXPECT_TRUE(Door(b1, 0)->IsOpen());
        EXPECT_TRUE(tap->tapOKflag);
        return;
    }
    // Input locked for 1.5 s, doors open 2.3 s after the clear.
    EXPECT_FALSE(Door(b1, 0)->IsOpen());
    EXPECT_FALSE(tap->tapOKflag);
    Steps(1.45f);
    EXPECT_FALSE(tap->tapOKflag);
    Steps(0.1f);
    EXPECT_TRUE(tap->tapOKflag);
    EXPECT_TRUE(hub->battleFlag);
    Steps(0.7f);
    EXPECT_FALSE(Door(b1, 0)->IsOpen());
    Steps(0.1f);
    EXPECT_TRUE(Door(b1, 0)->IsOpen());
    EXPECT_FALSE(hub->battleFlag);
}
INSTANTIATE_TEST_SUITE_P(Chains, AreaBlockBaseMainPerfectTest,
                         ::testing::Values(PerfectCase{2, stagetest::kDungeon, true},
                                           PerfectCase{3, stagetest::kDungeon, false},
                                           PerfectCase{0, "TutorialScene", false}));

TEST_F(AreaBlockBaseMainTest, RoomWithoutWaveSectionClearsAtOnce) {
    SetScript({"b1", "none", kKeyItem, "none", "none", "areaBattleStartInfo", "EndAreaWave"});
    BuildFloor();
    // b2 has no section (nor door lines): its door stands open from the start.
    EXPECT_TRUE(Door(b2, 0)->IsOpen());
    b2->OnTriggerEnter(nullptr);
    EXPECT_FALSE(hub->battleFlag);
    EXPECT_FALSE(hub->areaCenterObject);
    EXPECT_TRUE(tap->tapOKflag);
    EXPECT_FALSE(Armed(b2));
    EXPECT_TRUE(Door(b2, 0)->IsOpen());
    EXPECT_TRUE(b1->gameObject()->activeSelf());
    EXPECT_EQ(log.Count("has no section for room b2"), 1u);
}

TEST_F(AreaBlockBaseMainTest, FifthDoorIsIgnoredAndStandsOpen) {
    engine::GameObject* roomObj = engine.world().CreateGameObject("b7");
    auto* room = roomObj->AddComponent<AreaBlockBaseMain>();
    std::vector<engine::GameObject*> doors;
    for (int i = 0; i < 5; ++i) doors.push_back(engine.world().CreateGameObject("Door" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(room->DoorObjectSet(doors[i]), i);
    EXPECT_EQ(room->DoorObjectSet(doors[4]), -1);
    EXPECT_EQ(room->setDoorNum, 4);
    EXPECT_EQ(room->doorList[3].Get(), doors[3]);
    EXPECT_EQ(log.Count("room b7 already has 4 doors; door \"Door4\" is ignored"), 1u);

    // A door left without a number (or a room) has no condition to wait for.
    auto* stray = doors[4]->AddComponent<AreaDoorMainAdvance>();
    stray->DoorInit();
    EXPECT_EQ(stray->doorNumber, -1);
    EXPECT_TRUE(stray->IsOpen());
}

}  // namespace
