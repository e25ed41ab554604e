// The 3D chest of the result's reward boxes on the shipped template: placed by
// the box screen's part line, it glides to its pose in front of the UI camera
// and its animator swings the lid open as the rewards are taken.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/Event3DObjectScript.h"
#include "game/ui/UIManeger.h"
#include "tests/engine/resources/LogCapture.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using RewardChestTest = gametest::MainSceneTest;

TEST_F(RewardChestTest, TheChestGlidesToItsPoseAndOpens) {
    Boot();
    ASSERT_TRUE(ReachTopMenu());
    GameMaster* hub = On<GameMaster>("GameMaster");
    UIManeger* ui = On<UIManeger>("UIManeger");
    ItemManeger* items = On<ItemManeger>("ItemManeger");
    BlackBoard* board = hub ? hub->gameMasterBaclCoardScript.Get() : nullptr;
    ASSERT_TRUE(hub && ui && items && board);
    ui->MenuButtonAllScaleOut("dummy");
    Run(0.6);

    engine::test::LogCapture log;
    items->tblData = {0};
    board->rewardTreasureBoxMaxCount = 8;
    board->pushButtonList.clear();
    ui->BattleResultTresureBoxOpen();
    Step(2);
    ui->RewardTreasureBoxItemGet();
    Step(2);
    EXPECT_EQ(log.Count("has no Event3DObjectScript"), 0u);

    engine::GameObject* chest = nullptr;
    for (const UIManeger::MenuObjectData& p : ui->menuSetObject)
        if (engine::GameObject* o = p.menuObject.Get(); o && o->name() == "BossTreasurBoxReward(Clone)") chest = o;
    ASSERT_NE(chest, nullptr);
    auto* glide = chest->GetComponent<Event3DObjectScript>();
    ASSERT_NE(glide, nullptr);
    Run(2.0);
    const engine::Vector3 end = ui->screenModeFlag ? glide->endPosV : glide->endPosH;
    const engine::Vector3 at = chest->transform()->LocalPosition();
    EXPECT_NEAR(at.x, end.x, 1e-3);
    EXPECT_NEAR(at.y, end.y, 1e-3);
    EXPECT_NEAR(at.z, end.z, 1e-3);

    engine::Ref<engine::Animator> anim = chest->GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(anim);
    EXPECT_TRUE(anim->GetBool("openchest"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Open"));
    // The lid has swung up off the box about its back edge.
    engine::Transform* lid = chest->transform()->Find("LidHinge/Lid");
    ASSERT_NE(lid, nullptr);
    const engine::Vector3 inChest = chest->transform()->InverseTransformPoint(lid->Position());
    EXPECT_GT(inChest.y, 1.2f);
    EXPECT_LT(inChest.z, -0.3f);
}

}  // namespace
