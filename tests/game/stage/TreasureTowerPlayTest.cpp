// A tower play on the shipped first floor of the Crumbling Spire: a treasure box
// and a rare box opened through their question, a potion used, the portal taken;
// the inventory and the box records come back after a reload of the save.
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
#include "game/player/controller.h"
#include "game/stage/PortalMain.h"
#include "game/stage/RewadTreasureBox.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class TreasureTowerPlayTest : public gametest::MainSceneTest {
protected:
    // A new engine on the main scene (again after a reload), waiting for the top menu.
    void Boot() {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        items = On<ItemManeger>("ItemManeger");
        save = On<SaveManeger>("SaveManeger");
        ASSERT_TRUE(hub && ui && items && save);
        ReachTopMenu();
        ASSERT_TRUE(save->loadCompleteFlag);
    }
    std::vector<RewadTreasureBox*> Boxes() const {
        std::vector<RewadTreasureBox*> out;
        for (const auto& o : engine->world().Objects())
            if (auto* b = o->GetComponent<RewadTreasureBox>()) out.push_back(b);
        return out;
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    ItemManeger* items = nullptr;
    SaveManeger* save = nullptr;
};

TEST_F(TreasureTowerPlayTest, BoxesPotionAndPortalAndTheInventoryAfterAReload) {
    Boot();
    ui->MenuButtonAllScaleOut("dummy");
    for (size_t i = 0; i < ui->stageAreaNameBuffer.size(); ++i)
        if (ui->stageAreaNameBuffer[i].find(",RuinedSpire,") != std::string::npos)
            ui->SelectTowerNumber = static_cast<int>(i);
    hub->waveModeFlag = 1;
    hub->isGamePlay = true;
    hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
    Run(0.5);
    ASSERT_TRUE(hub->playerObjectNow);
    hub->battleFlag = false;

    const int potion = items->GetItemIDfromitemName("HPポーションLv1");
    ASSERT_GE(potion, 0);
    const int potionsBefore = items->GetItemCountFromItemID(potion);
    std::vector<RewadTreasureBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (RewadTreasureBox* box : boxes) {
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
    EXPECT_TRUE(items->treasureOpenInformationGet(101));
    EXPECT_TRUE(items->RareTreasureOpenCheckGet(102));

    controller* she = hub->playerObjectNowScript.Get();
    ASSERT_NE(she, nullptr);
    items->ItemCountRewrite(potion, potionsBefore + 1);
    she->playerHp = she->playerMaxHp / 2;
    ASSERT_EQ(items->ItemUseCallMethodCheck(potion), "");
    const int64_t hpBefore = she->playerHp;
    items->ItemUseCallMethod(potion);
    items->ItemUse(potion, 1);
    EXPECT_GT(she->playerHp, hpBefore);
    const int potionsAfter = items->GetItemCountFromItemID(potion);

    PortalMain* portal = nullptr;
    for (const auto& o : engine->world().Objects())
        if (auto* p = o->GetComponent<PortalMain>()) portal = p;
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->portalJumpAreaFileName, "Gallery");
    portal->OnTriggerEnter(nullptr);
    EXPECT_EQ(ui->MenuScriptName(), "PortalMessageMenu");
    ui->NextAreaMove();
    Run(2.0);
    EXPECT_TRUE(SawStarting("play started RuinedSpire Gallery"));

    save->SaveDataWrite();
    Run(1.0);
    const std::map<std::string, int> opened = items->treasureBoxOpenFlag;
    Boot();
    EXPECT_EQ(items->GetItemCountFromItemID(potion), potionsAfter);
    EXPECT_EQ(items->treasureBoxOpenFlag, opened);
    EXPECT_TRUE(items->RareTreasureOpenCheckGet(102));
}

}  // namespace
