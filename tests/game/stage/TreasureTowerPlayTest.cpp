// A tower play on the shipped first floor of the Crumbling Spire: a treasure box
// and a rare box opened through their question, a potion used, the portal taken;
// the inventory and the box records come back after a reload of the save; and the
// portal's question by language, floor kind and battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Template.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/player/controller.h"
#include "game/stage/PortalMain.h"
#include "game/stage/RewadTreasureBox.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Plays one tower floor through the game's own managers, then checks that the save brings its
// results back in a newly built engine. The fixture finds the four managers by object name after
// each boot and fails if one is absent or the save is not loaded. The first test goes through
// boxes, potion, portal and save in that order, because the values noted before the write are
// compared after the second boot. The second test stays on the floor and sets hub and camera flags
// by hand, to let the portal's question open or to hold it back.
class TreasureTowerPlayTest : public gametest::MainSceneTest {
protected:
    // A new engine on the main scene (again after a reload), waiting for the top menu.
    void Boot() {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::Boot());
        // The pointers are fetched again on each boot, because components found in an earlier
        // engine do not belong to the new one.
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        items = On<ItemManeger>("ItemManeger");
        save = On<SaveManeger>("SaveManeger");
        ASSERT_TRUE(hub && ui && items && save);
        ReachTopMenu();
        ASSERT_TRUE(save->loadCompleteFlag);
    }
    // Collects the boxes in the order of the world's objects. The pointers are plain ones, good
    // only while the boxes live.
    std::vector<RewadTreasureBox*> Boxes() const {
        std::vector<RewadTreasureBox*> out;
        for (const auto& o : engine->world().Objects())
            if (auto* b = o->GetComponent<RewadTreasureBox>()) out.push_back(b);
        return out;
    }

    // Null until Boot has run, and replaced by the next Boot.
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    ItemManeger* items = nullptr;
    SaveManeger* save = nullptr;
};

// The potion's ID and the counts are plain values, so they can be compared across the second Boot,
// unlike the box and portal pointers.
TEST_F(TreasureTowerPlayTest, BoxesPotionAndPortalAndTheInventoryAfterAReload) {
    Boot();
    ui->MenuButtonAllScaleOut("dummy");
    // The tower is chosen by its index in the buffer. The commas on both sides keep a longer name
    // that merely contains RuinedSpire from matching; if several entries match, the last one wins.
    for (size_t i = 0; i < ui->stageAreaNameBuffer.size(); ++i)
        if (ui->stageAreaNameBuffer[i].find(",RuinedSpire,") != std::string::npos)
            ui->SelectTowerNumber = static_cast<int>(i);
    hub->waveModeFlag = 1;
    hub->isGamePlay = true;
    hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
    Run(0.5);
    ASSERT_TRUE(hub->playerObjectNow);
    // A battle would hold back the portal's question, which this test needs further down.
    hub->battleFlag = false;

    const int potion = items->GetItemIDfromitemName("HPポーションLv1");
    ASSERT_GE(potion, 0);
    const int potionsBefore = items->GetItemCountFromItemID(potion);
    std::vector<RewadTreasureBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (RewadTreasureBox* box : boxes) {
        // The trigger is called directly, so she need not walk there. Question, open call and item
        // call then follow in this order, with time between them for the opening to run before the
        // item is taken.
        box->OnTriggerEnter(nullptr);
        EXPECT_EQ(ui->MenuScriptName(), "TreasureBoxMessageMenu");
        ui->RewardTreasureBoxOpen();
        Run(3.5);
        ui->RewardTreasureBoxItemGetButtonPush();
        Run(0.5);
    }
    EXPECT_TRUE(SawStarting("treasure box 101 opened"));
    EXPECT_TRUE(SawStarting("treasure box 102 opened"));
    EXPECT_TRUE(SawStarting("treasure SP "));
    // Ordinary and rare boxes are asked about through different calls: 101 through the first, 102
    // through the second.
    EXPECT_TRUE(items->treasureOpenInformationGet(101));
    EXPECT_TRUE(items->RareTreasureOpenCheckGet(102));

    controller* she = hub->playerObjectNowScript.Get();
    ASSERT_NE(she, nullptr);
    // Sets the count instead of adding to it, so there is a potion to use whatever the boxes gave:
    // with 0 before, the count is now 1.
    items->ItemCountRewrite(potion, potionsBefore + 1);
    // Half of the maximum leaves room for healing; at full HP a rise could not be seen.
    she->playerHp = she->playerMaxHp / 2;
    ASSERT_EQ(items->ItemUseCallMethodCheck(potion), "");
    const int64_t hpBefore = she->playerHp;
    items->ItemUseCallMethod(potion);
    items->ItemUse(potion, 1);
    EXPECT_GT(she->playerHp, hpBefore);
    // Read after both calls, so this is the count that the save has to bring back, however many
    // ItemUse took away.
    const int potionsAfter = items->GetItemCountFromItemID(potion);

    // If the floor has several portals, the last one found is used.
    PortalMain* portal = nullptr;
    for (const auto& o : engine->world().Objects())
        if (auto* p = o->GetComponent<PortalMain>()) portal = p;
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->portalJumpAreaFileName, "Gallery");
    portal->OnTriggerEnter(nullptr);
    EXPECT_EQ(ui->MenuScriptName(), "PortalMessageMenu");
    // Stands for the answer "yes"; the log line with tower and area shows that the new floor
    // began.
    ui->NextAreaMove();
    Run(2.0);
    EXPECT_TRUE(SawStarting("play started RuinedSpire Gallery"));

    save->SaveDataWrite();
    Run(1.0);
    // This has to be a copy, because Boot points items at another manager before the comparison.
    const std::map<std::string, int> opened = items->treasureBoxOpenFlag;
    Boot();
    EXPECT_EQ(items->GetItemCountFromItemID(potion), potionsAfter);
    EXPECT_EQ(items->treasureBoxOpenFlag, opened);
    EXPECT_TRUE(items->RareTreasureOpenCheckGet(102));
}

// One portal is touched again and again, so each part must leave no open question and no camera
// focus behind for the next.
TEST_F(TreasureTowerPlayTest, ThePortalAsksOnlyOutsideABattleAndOnceAtATime) {
    Boot();
    ui->MenuButtonAllScaleOut("dummy");
    hub->waveModeFlag = 1;
    hub->isGamePlay = true;
    hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
    Run(0.5);
    hub->battleFlag = false;
    engine::Ref<PortalMain> portal;
    for (const auto& o : engine->world().Objects())
        if (auto* p = o->GetComponent<PortalMain>()) portal = p;
    ASSERT_TRUE(portal);
    engine::GameObject* camObj = hub->mainCameraObj.Get();
    ASSERT_TRUE(camObj);
    engine::Ref<ThirdPersonCamera> camera = camObj->GetComponent<ThirdPersonCamera>();
    ASSERT_TRUE(camera);
    // The script name alone would not tell whether the question is still open, so the flag is
    // asked too.
    auto asked = [&] { return ui->doubleCheckFlag && ui->MenuScriptName() == "PortalMessageMenu"; };

    // In a battle, or while the camera looks at something else, she walks through.
    hub->battleFlag = true;
    portal->OnTriggerEnter(nullptr);
    EXPECT_FALSE(asked());
    // The battle flag is cleared before the camera flag is set, so only one condition at a time
    // can hold the question back.
    hub->battleFlag = false;
    camera->viewFocusFlag = true;
    portal->OnTriggerEnter(nullptr);
    EXPECT_FALSE(asked());
    camera->viewFocusFlag = false;

    // Country 0 expects English and 1 Japanese. The third row differs from the first only in its
    // area, and that alone leaves the destination untranslated.
    const struct Case {
        int country;
        const char* area;
        const char* question;
        const char* answer;
    } cases[] = {
        {0, "Area1", "Target: Warp Portal\nDestination: Crumbling Spire: Fallen Gallery\n", "Move there?"},
        {1, "Area1", "ターゲット：移動ポータル\n移動先：朽ちた尖塔・崩れた回廊\n", "移動しますか？"},
        // A random floor's label is made at run time and shown as it is.
        {0, "RandomArea", "Target: Warp Portal\nDestination: 朽ちた尖塔・崩れた回廊\n", "Move there?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        hub->country = c.country;
        hub->nowPlayAreaName = c.area;
        portal->OnTriggerEnter(nullptr);
        ASSERT_TRUE(asked());
        EXPECT_EQ(ui->menuMessage1, c.question);
        EXPECT_EQ(ui->menuMessage2, c.answer);
        // Language and floor kind change only the words shown; the target of the move is the same
        // in each row.
        EXPECT_EQ(ui->nextDungeonName, "RuinedSpire");
        EXPECT_EQ(ui->nextAreaName, "Gallery");
        EXPECT_TRUE(camera->viewFocusFlag) << "the camera looks at the portal";
        // Touched again while the question is open: the same question stays.
        camera->viewFocusFlag = false;
        // Switches to the other language, 0 to 1 or 1 to 0, so a question built a second time
        // would show different text. The camera flag is down, so it cannot be what stops the
        // second touch.
        hub->country = 1 - c.country;
        portal->OnTriggerEnter(nullptr);
        EXPECT_EQ(ui->menuMessage1, c.question);
        // "No": the question closes and she stays on the floor.
        ui->MessageBackButton();
        Run(1.0);
        EXPECT_FALSE(ui->doubleCheckFlag);
        // A focus left on the portal would suppress the question of the next row.
        camera->ObjectFocusViewReset();
    }
    EXPECT_FALSE(Saw("play started RuinedSpire Gallery"));
}

}  // namespace
